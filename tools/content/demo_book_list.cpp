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

DemoWord word_from(const json& item) {
  DemoWord word{item.at("text").get<std::string>(), item.value("meaning", ""),
                item.at("shape").get<std::string>(), item.at("color").get<std::string>()};
  if (!matches(word.text, "[a-z]+"))
    throw std::invalid_argument("word \"" + word.text + "\" is not lower-case letters");
  static const std::set<std::string> shapes = {"circle", "square", "triangle"};
  if (!shapes.contains(word.shape))
    throw std::invalid_argument("word " + word.text + ": unknown shape " + word.shape);
  if (!matches(word.color, "#[0-9a-fA-F]{6}"))
    throw std::invalid_argument("word " + word.text + ": colour is not #rrggbb");
  return word;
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
  if (!matches(book.id, "[0-9]+")) throw std::invalid_argument("book id \"" + book.id + "\" is not a number");
  if (!matches(book.file, "[A-Za-z0-9_]+\\.zip"))
    throw std::invalid_argument("book " + book.id + ": file is not a plain zip name");
  if (book.level < 0 || book.level > 6 || book.unit < 1 || book.unit > 10) {
    throw std::invalid_argument("book " + book.id + ": level or unit out of range");
  }
  if (book.pages.empty() || book.words.empty())
    throw std::invalid_argument("book " + book.id + " has no pages or no words");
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
