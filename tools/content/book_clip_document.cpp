#include "tools/content/book_clip_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/content/sentence_words.h"

namespace content {

namespace {

using nlohmann::json;

constexpr int button_width = 180, button_height = 64, button_gap = 24;

std::string button_class(const DemoWord& word) {
  return "keyword_button_" + word.text;
}

json text_child(const std::string& text, int size, int y, int height) {
  return {{"y", y},
          {"text",
           {{"text", text},
            {"size", size},
            {"bold", true},
            {"align", "center"},
            {"color", "#1d3557"},
            {"wrap", true},
            {"multiline", true},
            {"width", BookClipDocument::page_width},
            {"height", height}}}};
}

json page_background(const std::string& fill) {
  return {{"shape",
           {{"kind", "rounded_rect"},
            {"width", BookClipDocument::page_width},
            {"height", BookClipDocument::page_height},
            {"radius", 32},
            {"fill", fill},
            {"stroke", "#d0d0d0"},
            {"stroke_width", 4}}}};
}

json keyword_button(const DemoWord& word) {
  json shape = {{"shape",
                 {{"kind", "rounded_rect"},
                  {"width", button_width},
                  {"height", button_height},
                  {"radius", 18},
                  {"fill", word.color}}}};
  json label = {{"y", 8},
                {"text",
                 {{"text", word.text},
                  {"size", 32},
                  {"bold", true},
                  {"align", "center"},
                  {"color", "#ffffff"},
                  {"width", button_width},
                  {"height", 50}}}};
  return {{"frames", {{{"stop", true}, {"children", {shape, label}}}}}};
}

// The buttons of the key words a page says, centred in a row near its foot.
json keyword_buttons(const DemoBook& book, const std::string& page) {
  auto said = SentenceWords::of(page);
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < book.words.size(); ++i) {
    if (std::find(said.begin(), said.end(), book.words[i].text) != said.end()) indexes.push_back(i);
  }
  int row_width = static_cast<int>(indexes.size()) * (button_width + button_gap) - button_gap;
  int x = (BookClipDocument::page_width - row_width) / 2;
  json buttons = json::array();
  for (auto index : indexes) {
    buttons.push_back({{"name", "btn_" + std::to_string(index)},
                       {"x", x},
                       {"y", BookClipDocument::page_height - button_height - 48},
                       {"instance", button_class(book.words[index])}});
    x += button_width + button_gap;
  }
  return buttons;
}

json frame(json children) {
  return {{"stop", true}, {"children", std::move(children)}};
}

json book_clip(const DemoBook& book) {
  json frames = json::array();
  frames.push_back(frame({page_background(book.words.front().color), text_child(book.title, 72, 280, 180)}));
  for (const auto& page : book.pages) {
    json children = {page_background("#fffdf5"), text_child(page, 48, 200, 240)};
    for (auto& button : keyword_buttons(book, page)) children.push_back(std::move(button));
    frames.push_back(frame(std::move(children)));
  }
  frames.push_back(frame({page_background("#fffdf5"), text_child("The End", 72, 300, 100)}));
  return {{"frames", frames}};
}

}  // namespace

std::string BookClipDocument::default_file() {
  return std::string(BOOKCLUB_SOURCE_DIR) + "/assets/library/reader_books.json";
}

std::string BookClipDocument::clip_name(const DemoBook& book) {
  return "reader_clip_p_" + book.unit_key();
}

std::string BookClipDocument::of(const std::vector<DemoBook>& books) {
  json classes = json::object();
  for (const auto& book : books) {
    classes[clip_name(book)] = book_clip(book);
    for (const auto& word : book.words) classes[button_class(word)] = keyword_button(word);
  }
  return json{{"format", 1}, {"package", "reader_books"}, {"classes", classes}}.dump(1) + "\n";
}

}  // namespace content
