/*
 * Builds the JSON document of cover art. The books are split into two sorted shelves, and each
 * shelf that has books gets three classes: icons, preview texts and song bars. All three walk the
 * same sorted list, so a frame number means the same book in each, and the song bars add one frame
 * at the end. A book needs at least one word and one page, because its colour and preview sentence
 * come from the first of them.
 */
#include "tools/content/book_cover_document.h"

#include <algorithm>
#include <nlohmann/json.hpp>

namespace content {

namespace {

using nlohmann::json;

json text_child(const std::string& text, int size, const std::string& color, int x, int y, int width,
                int height) {
  return {{"x", x},
          {"y", y},
          {"text",
           {{"text", text},
            {"size", size},
            {"bold", true},
            {"align", "center"},
            {"color", color},
            {"wrap", true},
            {"multiline", true},
            {"width", width},
            {"height", height}}}};
}

// Level 0 has a name of its own: unit 3 of it is "Starter 3", while unit 3 of level 2 is "Level 2
// Unit 3".
std::string level_name(const DemoBook& book) {
  return book.level == 0 ? "Starter " + std::to_string(book.unit)
                         : "Level " + std::to_string(book.level) + " Unit " + std::to_string(book.unit);
}

json cover_frame(const DemoBook& book) {
  const int w = BookCoverDocument::cover_width, h = BookCoverDocument::cover_height;
  json page = {{"shape",
                {{"kind", "rounded_rect"},
                 {"width", w},
                 {"height", h},
                 {"radius", 24},
                 {"fill", book.words.front().color},
                 {"stroke", "#ffffff"},
                 {"stroke_width", 8}}}};
  // The last two of the eight colour digits are the opacity: 33 lets most of the cover's colour
  // through, so the spine is a darker strip of the same colour for any book.
  json spine = {
      {"shape", {{"kind", "rect"}, {"x", 16}, {"width", 20}, {"height", h}, {"fill", "#00000033"}}}};
  json sun = {{"shape",
               {{"kind", "ellipse"},
                {"x", 100},
                {"y", 210},
                {"width", 100},
                {"height", 100},
                {"fill", "#ffffffaa"}}}};
  // The page leads the list because the rest lies on it. Both texts run from x 30 to 280, and the
  // level line from y 336 to 380 on the 400 high cover.
  return {{"stop", true},
          {"children",
           {page, spine, sun, text_child(book.title, 40, "#ffffff", 30, 40, w - 50, 200),
            text_child(level_name(book), 24, "#ffffff", 30, h - 64, w - 50, 44)}}};
}

// Three boxes stacked from the top: the title down to 146, the level name down to 196, and the
// book's first page from 200 to 340.
json text_frame(const DemoBook& book) {
  return {{"stop", true},
          {"children",
           {text_child(book.title, 44, "#1d3557", 0, 0, 520, 146),
            text_child(level_name(book), 28, "#457b9d", 0, 146, 520, 50),
            text_child(book.pages.front(), 30, "#1d3557", 0, 200, 520, 140)}}};
}

// A bar of the song activities menu: the book's colour (or the creative activity's), a note and the caption
// field the menu fills in.
json song_bar_frame(const std::string& colour) {
  json bar = {{"shape",
               {{"kind", "rounded_rect"},
                {"width", 900},
                {"height", 150},
                {"radius", 40},
                {"fill", colour},
                {"stroke", "#ffffff"},
                {"stroke_width", 8}}}};
  json note_head = {{"shape", {{"kind", "ellipse"}, {"x", 48}, {"y", 84}, {"width", 44}, {"height", 34}, {"fill", "#ffffff"}}}};
  json note_stem = {{"shape", {{"kind", "rect"}, {"x", 82}, {"y", 30}, {"width", 10}, {"height", 74}, {"fill", "#ffffff"}}}};
  json caption = text_child("", 52, "#ffffff", 130, 25, 740, 100);
  // The one child with a name, which is how the empty caption can be found among the drawings.
  caption["name"] = "item_name_field";
  return {{"stop", true}, {"children", {bar, note_head, note_stem, caption}}};
}

json song_bars_of(const std::vector<DemoBook>& books) {
  json frames = json::array();
  for (const auto& book : books) frames.push_back(song_bar_frame(book.words.front().color));
  // Has to stay last: a shelf of three books has their bars in frames 1 to 3 and this one in frame
  // 4.
  frames.push_back(song_bar_frame("#8e24aa"));
  return {{"frames", frames}};
}

// The frame builder is passed in, so icons and preview texts share one loop and cannot differ in
// order or number of frames.
json class_of(const std::vector<DemoBook>& books, json (*frame)(const DemoBook&)) {
  json frames = json::array();
  for (const auto& book : books) frames.push_back(frame(book));
  return {{"frames", frames}};
}

}  // namespace

std::string BookCoverDocument::default_file() {
  return std::string(BOOKCLUB_SOURCE_DIR) + "/assets/library/book_covers.json";
}

std::vector<DemoBook> BookCoverDocument::shelf(const std::vector<DemoBook>& books,
                                               const std::string& shelf_name) {
  std::vector<DemoBook> on_shelf;
  // Any name but "lowerP" selects the upper shelf. A book of level 3 passes for "lowerP" and is
  // left out for the other, so each book stands on exactly one shelf.
  const bool lower = shelf_name == "lowerP";
  std::copy_if(books.begin(), books.end(), std::back_inserter(on_shelf),
               [&](const DemoBook& book) { return (book.level <= 3) == lower; });
  // Level decides before unit: level 1 unit 2 comes before level 2 unit 1. std::sort may put equal
  // elements in either order, so a level and unit pair should occur once for frame numbers to be
  // settled.
  std::sort(on_shelf.begin(), on_shelf.end(), [](const DemoBook& a, const DemoBook& b) {
    return std::pair(a.level, a.unit) < std::pair(b.level, b.unit);
  });
  return on_shelf;
}

std::string BookCoverDocument::of(const std::vector<DemoBook>& books) {
  // Starts as an empty object, so that without books the document holds {} and not null.
  json classes = json::object();
  // The names are std::string because the keys below are joined with +.
  for (const std::string shelf_name : {"lowerP", "upperP"}) {
    auto on_shelf = shelf(books, shelf_name);
    // An empty shelf gets no classes at all, rather than icons without frames and a lone last song
    // bar.
    if (on_shelf.empty()) continue;
    classes[shelf_name + "_menu_icons_linkage"] = class_of(on_shelf, cover_frame);
    classes["p_box_" + shelf_name + "_text_linkage"] = class_of(on_shelf, text_frame);
    classes["btn_" + shelf_name + "_songs_items"] = song_bars_of(on_shelf);
  }
  return json{{"format", 1}, {"package", "common_ui"}, {"classes", classes}}.dump(1) + "\n";
}

}  // namespace content
