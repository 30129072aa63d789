// The content program.
//   content sounds [FOLDER]   every built-in sound, the demo books' extra sounds too, as
//                             FOLDER/<class name>.mp3 (default: assets/sounds)
//   content school [FOLDER]   the demo school's book packs and speech units into FOLDER (default: the demo
//                             school's files/), from tools/content/demo_books.json
//   content clips [FILE]      the demo books' page clips as an asset library document (default:
//                             assets/library/reader_books.json)
//   content covers [FILE]     the demo books' covers and preview texts as an asset library document (default:
//                             assets/library/book_covers.json)

#include <filesystem>
#include <iostream>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"
#include "tools/content/book_clip_document.h"
#include "tools/content/book_cover_document.h"
#include "tools/content/built_in_sound_table.h"
#include "tools/content/demo_book_list.h"
#include "tools/content/demo_school_maker.h"
#include "tools/content/sound_maker.h"
#include "tools/content/temporary_folder.h"

namespace {

// Empty, with the reason printed, when the demo books cannot be read.
std::vector<content::DemoBook> demo_books() {
  auto read = content::DemoBookList::read_file(content::DemoBookList::default_file());
  if (!read.error.empty()) std::cerr << "content: " << read.error << "\n";
  return read.books;
}

int make_sounds(const std::filesystem::path& folder) {
  auto books = demo_books();
  if (books.empty()) return 1;
  std::filesystem::create_directories(folder);
  content::TemporaryFolder work("content_sounds_");
  content::SoundMaker maker(work.path());
  int failures = 0;
  for (const auto& sound : content::BuiltInSoundTable::with_extra_sounds(books)) {
    if (auto error = maker.make(sound, folder / (sound.name + ".mp3")); !error.empty()) {
      std::cerr << "content: " << sound.name << ": " << error << "\n";
      ++failures;
    }
  }
  return failures == 0 ? 0 : 1;
}

// The school's data file lies beside its files folder.
int make_school(const std::filesystem::path& folder) {
  auto listed = content::DemoBookList::as_listed(demo_books(), folder.parent_path() / "school.json");
  if (!listed.error.empty()) std::cerr << "content: " << listed.error << "\n";
  auto books = std::move(listed.books);
  if (books.empty()) return 1;
  if (auto error = content::DemoSchoolMaker::make(books, folder); !error.empty()) {
    std::cerr << "content: " << error << "\n";
    return 1;
  }
  return 0;
}

int write_document(const std::filesystem::path& file,
                   std::string (*document_of)(const std::vector<content::DemoBook>&)) {
  auto books = demo_books();
  if (books.empty()) return 1;
  if (!rt::fs::write_text(file, document_of(books))) {
    std::cerr << "content: cannot write " << file << "\n";
    return 1;
  }
  return 0;
}

int usage() {
  std::cerr << "usage: content sounds [FOLDER]\n"
               "       content school [FOLDER]\n"
               "       content clips [FILE]\n"
               "       content covers [FILE]\n";
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> arguments(argv + 1, argv + argc);
  if (arguments.empty() || arguments.size() > 2) return usage();
  try {
    if (arguments[0] == "sounds") {
      return make_sounds(arguments.size() == 2
                             ? std::filesystem::path(arguments[1])
                             : std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "assets" / "sounds");
    }
    if (arguments[0] == "school") {
      return make_school(arguments.size() == 2 ? std::filesystem::path(arguments[1])
                                               : content::DemoSchoolMaker::default_folder());
    }
    if (arguments[0] == "clips") {
      return write_document(arguments.size() == 2 ? arguments[1] : content::BookClipDocument::default_file(),
                            content::BookClipDocument::of);
    }
    if (arguments[0] == "covers") {
      return write_document(arguments.size() == 2 ? arguments[1] : content::BookCoverDocument::default_file(),
                            content::BookCoverDocument::of);
    }
  } catch (const std::filesystem::filesystem_error& error) {
    std::cerr << "content: " << error.what() << "\n";
    return 1;
  }
  return usage();
}
