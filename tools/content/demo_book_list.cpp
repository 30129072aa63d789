#include "tools/content/demo_book_list.h"

#include <nlohmann/json.hpp>
#include <regex>
#include <set>

#include "runtime/fs/storage.h"

namespace content {

namespace {

using nlohmann::json;

bool matches(const std::string& text, const char* pattern) {
  return std::regex_match(text, std::regex(pattern));
}

void require(bool holds, const std::string& fault) {
  if (!holds) throw std::invalid_argument(fault);
}

DemoWord word_from(const json& item) {
  DemoWord word{item.at("text").get<std::string>(), item.value("meaning", ""),
                item.at("shape").get<std::string>(), item.at("color").get<std::string>()};
  static const std::set<std::string> shapes = {"circle", "square", "triangle"};
  require(matches(word.text, "[a-z]+"), "word \"" + word.text + "\" is not lower-case letters");
  require(shapes.contains(word.shape), "word " + word.text + ": unknown shape " + word.shape);
  require(matches(word.color, "#[0-9a-fA-F]{6}"), "word " + word.text + ": colour is not #rrggbb");
  return word;
}

void check(const DemoBook& book) {
  require(matches(book.id, "[0-9]+"), "book id \"" + book.id + "\" is not a number");
  require(matches(book.file, "[A-Za-z0-9_]+\\.zip"), "book " + book.id + ": file is not a plain zip name");
  // The title names the read-aloud track.
  require(matches(book.title, "[^/\\\\[:cntrl:]]+"), "book " + book.id + ": the title cannot name a file");
  require(book.level >= 0 && book.level <= 6 && book.unit >= 1 && book.unit <= 10,
          "book " + book.id + ": level or unit out of range");
  require(!book.pages.empty() && !book.words.empty(), "book " + book.id + " has no pages or no words");
  require(book.conversations >= 0 && book.conversations <= static_cast<int>(book.pages.size()),
          "book " + book.id + ": more conversations than pages");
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
  book.audio = item.value("audio", false);
  book.song_writing = item.value("song_writing", false);
  book.conversations = item.value("conversations", 0);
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
  if (!read.error.empty()) read.error = file.string() + ": " + read.error;
  return read;
}

DemoBookList::Read DemoBookList::as_listed(std::vector<DemoBook> books,
                                           const std::filesystem::path& school_file) {
  auto text = rt::fs::read_text(school_file);
  if (!text) return {std::move(books), ""};
  try {
    const auto school = json::parse(*text);
    for (const auto& category : school.at("categories")) {
      for (const auto& listed : category.at("books")) {
        for (auto& book : books) {
          if (book.level != listed.at("level").get<int>() || book.unit != listed.at("unit").get<int>()) {
            continue;
          }
          book.id = listed.at("id").get<std::string>();
          book.file = listed.at("file").get<std::string>();
          book.title = listed.at("title").get<std::string>();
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
    for (const auto& book : document.at("books")) read.books.push_back(book_from(book));
  } catch (const std::exception& error) {
    return {{}, error.what()};
  }
  return read;
}

}  // namespace content
