#include "tools/content/demo_school_maker.h"

#include <nlohmann/json.hpp>

#include "runtime/fs/storage.h"
#include "tools/content/book_pack_maker.h"
#include "tools/content/cmu_dictionary.h"
#include "tools/content/speech_unit_maker.h"
#include "tools/content/temporary_folder.h"

namespace content {

namespace {

std::string make_packs(const std::vector<DemoBook>& books, const std::filesystem::path& folder,
                       const std::filesystem::path& work) {
  BookPackMaker maker(work);
  for (const auto& book : books) {
    if (auto error = maker.make(book, folder / book.file); !error.empty()) return book.file + ": " + error;
  }
  return "";
}

std::string make_speech(const std::vector<DemoBook>& books, const std::filesystem::path& folder,
                        const std::filesystem::path& work) {
  auto dictionary = CmuDictionary::load(CmuDictionary::installed_file());
  if (dictionary.empty()) return "cannot read " + CmuDictionary::installed_file().string();
  SpeechUnitMaker maker(work, dictionary);
  nlohmann::json units = nlohmann::json::array();
  for (const auto& book : books) {
    auto made = maker.make(book, folder, "speech/");
    if (!made.error.empty()) return "speech units of book " + book.id + ": " + made.error;
    units.push_back(std::move(made.unit));
  }
  if (!rt::fs::write_text(folder / "units.json", nlohmann::json{{"units", units}}.dump(2) + "\n")) {
    return "cannot write into " + folder.string();
  }
  return "";
}

}  // namespace

std::filesystem::path DemoSchoolMaker::default_folder() {
  return std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "tools" / "school_server" / "demo_school" / "files";
}

std::string DemoSchoolMaker::make(const std::vector<DemoBook>& books,
                                  const std::filesystem::path& files_folder) {
  TemporaryFolder work("content_school_");
  for (const auto* folder : {"books", "speech"}) {
    if (!rt::fs::create_folders(files_folder / folder)) {
      return "cannot make " + (files_folder / folder).string();
    }
  }
  if (auto error = make_packs(books, files_folder / "books", work.path()); !error.empty()) return error;
  return make_speech(books, files_folder / "speech", work.path());
}

}  // namespace content
