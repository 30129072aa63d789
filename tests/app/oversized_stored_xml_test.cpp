// A stored XML file larger than a document may be is refused by its size on disk, whichever reader meets
// it: nothing of it is read, so a huge file costs no memory.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "app/XMLManager.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/sr_manager_package/SRFilesManager.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "tests/app/temporary_storage_root.h"

namespace {

using app::xml_processing_class;

// The most resident memory the process has held since it was made, in bytes.
class memory_peak {
 public:
  memory_peak() {
    // Starts the peak again from what is resident now.
    std::ofstream("/proc/self/clear_refs") << "5";
    start_ = peak();
  }
  long long growth() const { return peak() - start_; }

 private:
  static long long peak() {
    std::ifstream status("/proc/self/status");
    for (std::string line; std::getline(status, line);) {
      if (line.starts_with("VmHWM:")) return std::stoll(line.substr(6)) * 1024;
    }
    ADD_FAILURE() << "no VmHWM";
    return 0;
  }

  long long start_ = 0;
};

TEST(OversizedStoredXml, EveryReaderRefusesAHugeFileWithoutReadingIt) {
  app_test::temporary_storage_root storage;
  const std::filesystem::path score_file = app::SRGlobal::GetScoreXMLFileDir("student", "S", 1001);
  struct reader {
    std::string what;
    std::filesystem::path file;
    std::string whole_document;
    std::function<bool()> reads;
  };
  const std::vector<reader> readers{
      {"the account file", storage.root() / "xml/user_data.xml",
       R"(<bookClub><userData userid="kid"/></bookClub>)",
       [] { return xml_processing_class::load_into_project_function("xml/user_data.xml") != nullptr; }},
      {"a book's document named by its pack", storage.root() / "rain_again/reader_data.xml", "<reader/>",
       [] {
         return xml_processing_class::load_into_project_function("rain_again.zip/reader_data.xml") != nullptr;
       }},
      {"the speech score file", score_file,
       R"(<user><wordList unitName="1_1"><wordScore scoreid="7">2</wordScore></wordList></user>)",
       [] { return !app::SRFilesManager::GetAllScoresInALevel(1, 1001, "student", 1, "S").empty(); }},
      {"any file through XMLManager", storage.root() / "SR/app1/SRList.xml", "<list/>",
       [&storage] {
         return app::XMLManager().ReadXmlFile((storage.root() / "SR/app1/SRList.xml").string());
       }},
  };
  for (const auto& r : readers) {
    SCOPED_TRACE(r.what);
    ASSERT_TRUE(rt::fs::write_text(r.file, r.whole_document));
    EXPECT_TRUE(r.reads()) << "a whole document of a few bytes is read";

    // Sparse: it takes no disk, but reading it would take 256 MB, 32 times what a document may hold.
    std::filesystem::resize_file(r.file, 256 << 20);
    memory_peak memory;
    EXPECT_FALSE(r.reads());
    EXPECT_LT(memory.growth(), 32 << 20);
  }
}

}  // namespace
