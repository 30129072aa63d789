// The application folder the build lays out: the whole installed CMU dictionary, a unit list without
// units and the seven files of the installed acoustic model, which a first speech exercise copies.

#include <gtest/gtest.h>

#include <pugixml.hpp>

#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/loop/loop.h"
#include "tests/app/temporary_storage_root.h"

namespace {

const rt::fs::Path shipped = rt::fs::Path(BOOKCLUB_APPLICATION_FOLDER) / "SR";
const rt::fs::Path installed = "/usr/share/pocketsphinx/model/en-us";

TEST(ApplicationFolder, HoldsTheDictionaryAnEmptyUnitListAndTheAcousticModel) {
  EXPECT_EQ(rt::fs::read_bytes(shipped / "main.dict"), rt::fs::read_bytes(installed / "cmudict-en-us.dict"));
  pugi::xml_document list;
  ASSERT_TRUE(list.load_file((shipped / "app1/SRList.xml").c_str()));
  EXPECT_STREQ(list.document_element().name(), "list");
  EXPECT_FALSE(list.document_element().first_child());
  for (const auto& model : app::SRGlobal::ACOUSTIC_MODEL_FILE_NAME_LIST) {
    EXPECT_EQ(rt::fs::file_size(shipped / "AMFiles" / model), rt::fs::file_size(installed / "en-us" / model))
        << model;
  }
  EXPECT_EQ(rt::fs::list(shipped / "AMFiles").size(), 7u);
}

TEST(ApplicationFolder, AFirstExerciseCopiesItIntoStorage) {
  app_test::temporary_storage_root storage;
  rt::fs::set_application_folder(shipped.parent_path());
  rt::Loop loop(std::make_unique<rt::ManualClock>());
  app::SRFilesManager manager;
  std::optional<bool> answer;
  manager.CopyBasicFiles(1, [&](bool copied) { answer = copied; });
  // Megabytes are copied and synced on the worker; the answer waits for a turn of the loop.
  EXPECT_FALSE(answer);
  ASSERT_TRUE(loop.pump_until([&] { return answer.has_value(); }, 60));
  EXPECT_TRUE(*answer);
  rt::fs::set_application_folder({});
  EXPECT_EQ(rt::fs::file_size(app::SRGlobal::GetMainDictDir()), rt::fs::file_size(shipped / "main.dict"));
  EXPECT_TRUE(rt::fs::exists(app::SRGlobal::GetListFileDir(1)));
  EXPECT_EQ(rt::fs::list(app::SRGlobal::GetAMFolderDir()).size(), 7u);
}

}  // namespace
