/*
 * Turns JSON text into checked book records and hands faults back as text instead of letting
 * exceptions out. read_file loads the text and passes it to read_text, which builds the books one
 * at a time through book_from and word_from; a broken rule or a missing key throws there.
 * read_text and as_listed catch the exception and return its message with an empty list, so a
 * caller gets all the books or none. as_listed works on books that were read before and checks
 * again each one it changes.
 */
#include "tools/content/demo_book_list.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "runtime/fs/storage.h"
#include "tools/content/sentence_words.h"

namespace content {

namespace {

using nlohmann::json;

// regex_match wants the whole text to fit, so the patterns need no ^ or $: "12a" fails "[0-9]+",
// and a pattern built on + also refuses an empty text.
bool matches(const std::string& text, const char* pattern) {
  return std::regex_match(text, std::regex(pattern));
}

void require(bool holds, const std::string& fault) {
  if (!holds) throw std::invalid_argument(fault);
}

// A missing text, file or color throws from at(), while the keys read with value() may be left out
// and fall back to "" or false.
DemoWord word_from(const json& item) {
  DemoWord word;
  word.text = item.at("text").get<std::string>();
  word.file = item.at("file").get<std::string>();
  word.meaning = item.value("meaning", "");
  word.shape = item.value("shape", "");
  word.color = item.at("color").get<std::string>();
  word.empty_picture = item.value("empty_picture", false);
  // Only the first word counts: "The cat" gives "the". A text such as "123" yields no words, so
  // front() must not be called on it; the empty result is refused below.
  auto said = SentenceWords::of(word.text);
  word.said = said.empty() ? "" : said.front();
  static const std::set<std::string> shapes = {"", "circle", "square", "triangle"};
  require(matches(word.file, "[a-z0-9_]+"),
          "word \"" + word.text + "\": file is not lower-case letters, digits or _");
  require(!word.said.empty(), "word \"" + word.text + "\" says no word");
  require(shapes.contains(word.shape), "word " + word.text + ": unknown shape " + word.shape);
  require(!(word.has_picture() && word.empty_picture), "word " + word.text + ": a picture that is empty");
  require(matches(word.color, "#[0-9a-fA-F]{6}"), "word " + word.text + ": colour is not #rrggbb");
  return word;
}

// Pages are counted from 1.
void check_page(const DemoBook& book, int page) {
  // With 12 pages, 1 and 12 pass while 0 and 13 throw.
  require(page >= 1 && page <= static_cast<int>(book.pages.size()),
          "book " + book.id + ": no page " + std::to_string(page));
}

void check(const DemoBook& book) {
  require(matches(book.id, "[0-9]+"), "book id \"" + book.id + "\" is not a number");
  // No slash and no dot but the one before "zip" gets through, so `folder / file` in make_packs
  // stays directly inside its folder.
  require(matches(book.file, "[A-Za-z0-9_]+\\.zip"), "book " + book.id + ": file is not a plain zip name");
  // The title names the audio player's tracks, whose names it splits at "_".
  require(matches(book.title, "[^/\\\\_[:cntrl:]]+"), "book " + book.id + ": the title cannot name a track");
  require(book.level >= 0 && book.level <= 6 && book.unit >= 1 && book.unit <= 10,
          "book " + book.id + ": level or unit out of range");
  require(!book.pages.empty() && !book.words.empty(), "book " + book.id + " has no pages or no words");
  require(book.conversations.size() <= book.pages.size(), "book " + book.id + ": more conversations than pages");
  std::set<std::string> files, said;
  for (const auto& word : book.words) {
    // insert().second is false for a value already in the set. Words with the texts "Cat" and
    // "cat!" collide even when their files differ, because both are said as "cat".
    require(files.insert(word.file).second && said.insert(word.said).second,
            "book " + book.id + ": two words of file or word " + word.file);
  }
  static const std::set<std::string> kinds = {"Read", "Song", "Music", "Listen"};
  std::set<std::string> tracks(book.tracks.begin(), book.tracks.end());
  // The set drops repeats, so {"Read", "Read"} leaves one entry against two in the list.
  require(tracks.size() == book.tracks.size(), "book " + book.id + ": a track kind twice");
  for (const auto& kind : tracks)
    require(kinds.contains(kind), "book " + book.id + ": no track kind " + kind);
  for (const auto& sound : book.extra_sounds) check_page(book, sound.page);
  for (const auto& instruction : book.instructions) check_page(book, instruction.page);
  static const std::set<std::string> theme_songs = {"", "two_clips", "two_videos", "own_background", "no_background"};
  require(theme_songs.contains(book.theme_song), "book " + book.id + ": no theme-song form " + book.theme_song);
}

DemoBook book_from(const json& item) {
  DemoBook book;
  book.id = item.at("id").get<std::string>();
  book.level = item.at("level").get<int>();
  book.unit = item.at("unit").get<int>();
  book.file = item.at("file").get<std::string>();
  book.title = item.at("title").get<std::string>();
  book.pages = item.at("pages").get<std::vector<std::string>>();
  for (const auto& word : item.at("words")) book.words.push_back(word_from(word));
  book.tracks = item.value("tracks", std::vector<std::string>{});
  // An absent key gives an empty array and no pass through the loop. value() returns a new object,
  // which the loop keeps alive until it ends.
  for (const auto& sound : item.value("extra_sounds", json::array())) {
    book.extra_sounds.push_back({sound.at("page").get<int>(), sound.at("text").get<std::string>()});
  }
  for (const auto& instruction : item.value("instructions", json::array())) {
    book.instructions.push_back(
        {instruction.at("page").get<int>(), instruction.value("inner_animation", false)});
  }
  book.song_writing = item.value("song_writing", false);
  book.theme_song = item.value("theme_song", "");
  book.song_unmarked_page = item.value("song_unmarked_page", 0);
  book.conversations = item.value("conversations", std::vector<std::string>{});
  for (const auto& edit : item.value("song_edits", json::array())) {
    book.song_edits.push_back(
        {edit.at("word").get<std::string>(), edit.at("help").get<std::vector<std::string>>()});
  }
  // Comes last because it compares fields with one another, such as the pages of sounds and
  // instructions with the number of pages.
  check(book);
  return book;
}

}  // namespace

std::filesystem::path DemoBookList::default_file() {
  return std::filesystem::path(BOOKCLUB_SOURCE_DIR) / "tools" / "content" / "demo_books.json";
}

DemoBookList::Read DemoBookList::read_file(const std::filesystem::path& file) {
  auto text = rt::fs::read_text(file);
  if (!text) return {{}, "cannot read " + file.string()};
  auto read = read_text(*text);
  // read_text does not know where its text came from, so the file name is added here.
  if (!read.error.empty()) read.error = file.string() + ": " + read.error;
  return read;
}

// Works on its own copy of the books, so a fault halfway through leaves the caller with no
// half-changed list.
DemoBookList::Read DemoBookList::as_listed(std::vector<DemoBook> books,
                                           const std::filesystem::path& school_file) {
  auto text = rt::fs::read_text(school_file);
  if (!text) return {std::move(books), ""};
  try {
    const auto school = json::parse(*text);
    for (const auto& category : school.at("categories")) {
      for (const auto& listed : category.at("books")) {
        // There is no break: every book with the entry's level and unit takes it. Neither of those
        // fields is changed, so when two entries share them, the later one wins.
        for (auto& book : books) {
          if (book.level != listed.at("level").get<int>() || book.unit != listed.at("unit").get<int>()) {
            continue;
          }
          book.id = listed.at("id").get<std::string>();
          book.file = listed.at("file").get<std::string>();
          book.title = listed.at("title").get<std::string>();
          // The new id, file and title have not been through the rules yet, and they end up in
          // file names.
          check(book);
        }
      }
    }
  } catch (const std::exception& error) {
    return {{}, school_file.string() + ": " + error.what()};
  }
  return {std::move(books), ""};
}

DemoBookList::Read DemoBookList::read_text(const std::string& text) {
  Read read;
  try {
    auto document = json::parse(text);
    // A fault in the third book also drops the two read before it, since the catch returns a fresh
    // empty list. It takes the JSON library's exceptions and those of require alike, as both
    // derive from std::exception.
    for (const auto& book : document.at("books")) read.books.push_back(book_from(book));
  } catch (const std::exception& error) {
    return {{}, error.what()};
  }
  return read;
}

}  // namespace content
