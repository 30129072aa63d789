/*
 * Fills a school's files folder in three steps, stopping at the first step that reports a fault:
 * book packs, speech units with their units.json, then worksheet media. The first two spread the
 * books over threads through for_each_book. All three work under one temporary folder, and the
 * worker folders in it are used by both threaded steps; that works because for_each_book joins its
 * threads before it returns.
 */
#include "tools/content/demo_school_maker.h"

#include <algorithm>
#include <atomic>
#include <functional>
#include <nlohmann/json.hpp>
#include <thread>

#include "runtime/fs/storage.h"
#include "tools/content/book_pack_maker.h"
#include "tools/content/cmu_dictionary.h"
#include "tools/content/speech_unit_maker.h"
#include "tools/content/temporary_folder.h"
#include "tools/content/worksheet_media_maker.h"

namespace content {

namespace {

// Runs `make_one(book index, work folder)` for every book on a few threads, each with a work folder of its
// own; the first fault in book order is the answer.
std::string for_each_book(
    std::size_t count, const std::filesystem::path& work,
    const std::function<std::string(std::size_t, const std::filesystem::path&)>& make_one) {
  // Has one slot per book before any thread starts. Each index goes to a single worker, so the
  // slots are written without a lock and the vector never grows under them.
  std::vector<std::string> errors(count);
  std::atomic<std::size_t> next{0};
  // hardware_concurrency may answer 0 when the count is unknown; the clamp makes that 1 thread,
  // and 16 becomes 8.
  const unsigned threads = std::clamp(std::thread::hardware_concurrency(), 1u, 8u);
  std::vector<std::thread> workers;
  for (unsigned t = 0; t < threads; ++t) {
    auto folder = work / ("worker" + std::to_string(t));
    rt::fs::create_folders(folder);
    // The folder is captured by copy because it goes out of scope at the end of this pass while
    // the thread runs on. The rest is captured by reference, which holds only because of the join
    // below.
    workers.emplace_back([&, folder] {
      // The atomic next++ gives out each index once, and a worker leaves when its index reaches
      // count. A fault does not stop the run: the remaining books are still made.
      for (std::size_t i; (i = next++) < count;) errors[i] = make_one(i, folder);
    });
  }
  for (auto& worker : workers) worker.join();
  // Searching the slots in order makes the reported fault independent of which thread finished
  // first.
  auto fault =
      std::find_if(errors.begin(), errors.end(), [](const std::string& error) { return !error.empty(); });
  return fault == errors.end() ? "" : *fault;
}

std::string make_packs(const std::vector<DemoBook>& books, const std::filesystem::path& folder,
                       const std::filesystem::path& work) {
  return for_each_book(books.size(), work, [&](std::size_t i, const std::filesystem::path& own_work) {
    auto error = BookPackMaker(own_work).make(books[i], folder / books[i].file);
    return error.empty() ? error : books[i].file + ": " + error;
  });
}

std::string make_speech(const std::vector<DemoBook>& books, const std::filesystem::path& folder,
                        const std::filesystem::path& work) {
  // Loaded once before the threads start, so an unreadable dictionary ends the step before any
  // book is worked on.
  auto dictionary = CmuDictionary::load(CmuDictionary::installed_file());
  if (dictionary.empty()) return "cannot read " + CmuDictionary::installed_file().string();
  std::vector<nlohmann::json> made_units(books.size());
  auto error = for_each_book(books.size(), work, [&](std::size_t i, const std::filesystem::path& own_work) {
    auto made = SpeechUnitMaker(own_work, dictionary).make(books[i], folder, "speech/");
    // Stored by book index, so units.json keeps the order of the books whatever the thread timing.
    made_units[i] = std::move(made.unit);
    return made.error.empty() ? made.error : "speech units of book " + books[i].id + ": " + made.error;
  });
  // Must come before the write: units.json is written only when every book's units were made.
  if (!error.empty()) return error;
  nlohmann::json units = nlohmann::json::array();
  for (auto& unit : made_units) units.push_back(std::move(unit));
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
  if (auto error = make_speech(books, files_folder / "speech", work.path()); !error.empty()) return error;
  // For ".../demo_school/files" the first argument is ".../demo_school", the folder that holds
  // school.json.
  return WorksheetMediaMaker::make(files_folder.parent_path(), files_folder / "media", work.path());
}

}  // namespace content
