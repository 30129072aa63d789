/*
 * Builds one JSON document of drawing classes for the demo books: shared buttons and instruction
 * animations, then a page clip for each book and a button for each key word. A page does not embed
 * its buttons but places them by class name under "instance", so the names used on a page must
 * match the keys under which the classes are registered. The small builders return JSON values
 * that are nested into children, frames and classes.
 */
#include "tools/content/book_clip_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>

#include "tools/content/sentence_words.h"

namespace content {

namespace {

using nlohmann::json;

constexpr int button_width = 180, button_height = 64, button_gap = 24;
constexpr int round_button = 72, margin = 32;
constexpr int instruction_width = 240, instruction_height = 120;
const char* const listen_button_class = "listen_button";
const char* const play_clip_button_class = "play_clip_button";
const char* const instruction_class = "instruction_animation";
const char* const instruction_holder_class = "instruction_holder";

// The name rests on the file alone, so words with the same file share one class, and the last one
// registered sets its text and colour. The pages and the class list both take the name from here,
// which keeps them in step.
std::string button_class(const DemoWord& word) {
  return "keyword_button_" + word.file;
}

json frame(json children) {
  return {{"stop", true}, {"children", std::move(children)}};
}

json one_frame(json children) {
  return {{"frames", json::array({frame(std::move(children))})}};
}

// No x is given: the box is as wide as the page and centres its text itself.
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
  // The label starts at 8 and is 56 high, so it ends at the button's lower edge, 64.
  json label = {{"y", 8},
                {"text",
                 {{"text", word.said},
                  {"size", 32},
                  {"bold", true},
                  {"align", "center"},
                  {"color", "#ffffff"},
                  {"width", button_width},
                  {"height", 56}}}};
  return one_frame({shape, label});
}

// The points of the mark are given in the same 72 by 72 box as the disc. The disc comes first in
// the list, so that the mark lies over it.
json round_button_with(const std::string& fill, json mark) {
  json disc = {
      {"shape", {{"kind", "ellipse"}, {"width", round_button}, {"height", round_button}, {"fill", fill}}}};
  return one_frame({disc, {{"shape", {{"kind", "path"}, {"path", std::move(mark)}, {"fill", "#ffffff"}}}}});
}

// A loudspeaker.
json listen_button() {
  return round_button_with(
      "#2e86ab",
      json::array(
          {{"M", 18, 29}, {"L", 28, 29}, {"L", 42, 16}, {"L", 42, 56}, {"L", 28, 43}, {"L", 18, 43}, {"Z"}}));
}

// A play mark.
json play_clip_button() {
  return round_button_with("#29a36a", json::array({{"M", 26, 18}, {"L", 56, 36}, {"L", 26, 54}, {"Z"}}));
}

// A dot that hops across a card, keyframe by keyframe; it plays until the reader stops it.
json instruction_animation() {
  json card = {{"shape",
                {{"kind", "rounded_rect"},
                 {"width", instruction_width},
                 {"height", instruction_height},
                 {"radius", 16},
                 {"fill", "#fff3c4"},
                 {"stroke", "#e8b931"},
                 {"stroke_width", 3}}}};
  json frames = json::array();
  // The dot stands at x 24, 80, 136 and 192, with y going 56, 24, 56, 24; at its last place it
  // ends at 232, still inside the card's 240. A keyframe spans 6 frames at 24 a second, so one
  // round takes a second. The frames carry no "stop", unlike those made by frame().
  for (int step = 0; step < 4; ++step) {
    json dot = {{"x", 24 + step * 56},
                {"y", step % 2 == 0 ? 56 : 24},
                {"shape", {{"kind", "ellipse"}, {"width", 40}, {"height", 40}, {"fill", "#e4572e"}}}};
    frames.push_back({{"span", 6}, {"children", {card, dot}}});
  }
  return {{"frame_rate", 24}, {"frames", frames}};
}

// The animation as the child "animatedMC" of a still holder.
json instruction_holder() {
  // The holder's single frame stops, while the child keeps its own moving keyframes. Whoever stops
  // the animation has to reach the child, not just the holder.
  return one_frame({{{"name", "animatedMC"}, {"instance", instruction_class}}});
}

// The page's instruction animation "clip_instruction" and its button "btn_play_clip".
json instruction_children(const Instruction& instruction) {
  // The button stands 16 to the right of the card, at x 32 + 240 + 16 = 288, and is centred on the
  // card's height, at y 32 + (120 - 72) / 2 = 56. Both forms of the animation go by the same child
  // name, so the name does not tell whether a holder lies between.
  return {{{"name", "clip_instruction"},
           {"x", margin},
           {"y", margin},
           {"instance", instruction.inner_animation ? instruction_holder_class : instruction_class}},
          {{"name", "btn_play_clip"},
           {"x", margin + instruction_width + 16},
           {"y", margin + (instruction_height - round_button) / 2},
           {"instance", play_clip_button_class}}};
}

// The listen buttons "btn_listen_<k>" of the book's extra sounds on a page (counted from 1), right to left
// along its top.
json listen_buttons(const DemoBook& book, int page) {
  json buttons = json::array();
  // The first button lies at 1024 - 32 - 72 = 920, the next at 920 - 88 = 832.
  int x = BookClipDocument::page_width - margin - round_button;
  for (std::size_t k = 0; k < book.extra_sounds.size(); ++k) {
    if (book.extra_sounds[k].page != page) continue;
    // k is the place in the book's whole list, not on the page: with sounds on pages 1, 2 and 2,
    // page 2 gets btn_listen_1 and btn_listen_2.
    buttons.push_back({{"name", "btn_listen_" + std::to_string(k)},
                       {"x", x},
                       {"y", margin},
                       {"instance", listen_button_class}});
    x -= round_button + 16;
  }
  return buttons;
}

// The buttons of the key words a page says, centred in a row near its foot.
json keyword_buttons(const DemoBook& book, const std::string& page) {
  auto said = SentenceWords::of(page);
  std::vector<std::size_t> indexes;
  for (std::size_t i = 0; i < book.words.size(); ++i) {
    // `said` has to equal one whole word as SentenceWords gives it; a part of a longer word does
    // not match.
    if (std::find(said.begin(), said.end(), book.words[i].said) != said.end()) indexes.push_back(i);
  }
  // The last button has no gap after it. Two buttons make 2 * 204 - 24 = 384, so the row starts at
  // (1024 - 384) / 2 = 320. With no key words the width is negative, but the loop below then adds
  // nothing.
  int row_width = static_cast<int>(indexes.size()) * (button_width + button_gap) - button_gap;
  int x = (BookClipDocument::page_width - row_width) / 2;
  json buttons = json::array();
  for (auto index : indexes) {
    // The number is the word's place in the book, so a page that says words 0 and 2 has btn_0 and
    // btn_2, set side by side without a hole.
    buttons.push_back({{"name", "btn_" + std::to_string(index)},
                       {"x", x},
                       {"y", BookClipDocument::page_height - button_height - 48},
                       {"instance", button_class(book.words[index])}});
    x += button_width + button_gap;
  }
  return buttons;
}

// The book needs at least one word, since the cover takes the first word's colour.
json book_clip(const DemoBook& book) {
  json frames = json::array();
  frames.push_back(frame({page_background(book.words.front().color), text_child(book.title, 72, 280, 180)}));
  // Pages count from 1, as in the instructions and extra sounds. The cover is at index 0 of the
  // frames, so page n lands at index n.
  for (int page = 1; page <= static_cast<int>(book.pages.size()); ++page) {
    const auto& text = book.pages[page - 1];
    json children = {page_background("#fffdf5"), text_child(text, 48, 200, 240)};
    for (const auto& instruction : book.instructions) {
      if (instruction.page != page) continue;
      for (auto& child : instruction_children(instruction)) children.push_back(std::move(child));
    }
    for (auto& button : listen_buttons(book, page)) children.push_back(std::move(button));
    for (auto& button : keyword_buttons(book, text)) children.push_back(std::move(button));
    frames.push_back(frame(std::move(children)));
  }
  frames.push_back(frame({page_background("#fffdf5"), text_child("The End", 72, 300, 121)}));
  return {{"frames", frames}};
}

}  // namespace

// BOOKCLUB_SOURCE_DIR has to be defined by the build as a string.
std::string BookClipDocument::default_file() {
  return std::string(BOOKCLUB_SOURCE_DIR) + "/assets/library/reader_books.json";
}

std::string BookClipDocument::clip_name(const DemoBook& book) {
  return "reader_clip_p_" + book.unit_key();
}

std::string BookClipDocument::of(const std::vector<DemoBook>& books) {
  json classes = {{listen_button_class, listen_button()},
                  {play_clip_button_class, play_clip_button()},
                  {instruction_class, instruction_animation()},
                  {instruction_holder_class, instruction_holder()}};
  for (const auto& book : books) {
    classes[clip_name(book)] = book_clip(book);
    for (const auto& word : book.words) classes[button_class(word)] = keyword_button(word);
  }
  // The JSON object sorts its keys, so classes appear by name and not in book order. dump() throws
  // if a text is not valid UTF-8.
  return json{{"format", 1}, {"package", "reader_books"}, {"classes", classes}}.dump(1) + "\n";
}

}  // namespace content
