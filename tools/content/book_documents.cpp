/*
 * Produces a demo book's data documents as text: XML for the reader, the theme song, song writing
 * and conversations, and JSON for the theme song clips. The XML methods each fill a document of
 * their own below a shared declaration and turn it into UTF-8 text at the end; nothing is written
 * to disk here. The theme song's XML and its clips come from two methods that test the same
 * theme_song values, so a new value has to be handled in both.
 */
#include "tools/content/book_documents.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "tools/content/conversation_page_clip.h"
#include "tools/content/conversation_script.h"
#include "tools/content/sentence_words.h"

namespace content {

namespace {

std::string text_of(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

// Returns the document as a node, so that the caller can chain the root element onto it. The node
// is a handle into the document, which must outlive it. The declaration has to be appended before
// the root, as it must come first in the text.
pugi::xml_node with_declaration(pugi::xml_document& document) {
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  return document;
}

constexpr std::size_t song_lines_per_page = 2;

// The cast is needed because isalpha is undefined for negative char values. The apostrophe keeps a
// word like "don't" in one piece.
bool is_word_character(char c) {
  return std::isalpha(static_cast<unsigned char>(c)) || c == '\'';
}

void append_part(pugi::xml_node line, const std::string& text) {
  if (!text.empty()) line.append_child("w").text() = text.c_str();
}

// The line as parts that carry their own blanks: each song word the child may replace is a part of its own,
// lower case, marked to show a capital where the sentence has one, with the number of its helping words.
void append_song_line(pugi::xml_node line, const std::string& sentence, const std::vector<SongEdit>& edits) {
  std::string fixed;
  for (std::size_t at = 0; at < sentence.size();) {
    if (!is_word_character(sentence[at])) {
      fixed += sentence[at++];
      continue;
    }
    std::size_t end = at;
    while (end < sentence.size() && is_word_character(sentence[end])) ++end;
    const std::string word = sentence.substr(at, end - at);
    // The word is brought to the form that SentenceWords gives before it is compared with the
    // edits. That can leave nothing, so the empty test has to stand before front().
    const auto said = SentenceWords::of(word);
    const auto edit = std::find_if(edits.begin(), edits.end(), [&](const SongEdit& e) {
      return !said.empty() && e.word == said.front();
    });
    if (edit == edits.end()) {
      fixed += word;
    } else {
      // The text so far has to go out before the edit part, or the parts would be out of order.
      append_part(line, fixed);
      fixed.clear();
      auto part = line.append_child("w");
      part.append_attribute("type") = "edit";
      // Counts from 1 and equals the id of the matching "h" element that song_writing_data writes.
      part.append_attribute("help") = edit - edits.begin() + 1;
      // The part holds the edit's own spelling, so a capital in the sentence survives only as this
      // mark: "Red" becomes "red" with uppercase 1.
      if (std::isupper(static_cast<unsigned char>(word.front()))) part.append_attribute("uppercase") = "1";
      part.text() = edit->word.c_str();
    }
    // `end` is past `at` here, since the character at `at` belongs to the word, so the loop moves
    // on.
    at = end;
  }
  append_part(line, fixed);
}

// The words written as a list with ", " between them; a comma inside a word is written [COMMA].
std::string help_text(const std::vector<std::string>& words) {
  // The words "red" and "yes, sir" give "red, yes[COMMA] sir", so the comma inside the second word
  // cannot be taken for a separator.
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ", ";
    auto comma = word.find(',');
    text += comma == std::string::npos ? word : word.substr(0, comma) + "[COMMA]" + word.substr(comma + 1);
  }
  return text;
}

}  // namespace

// Level 2 unit 3 gives "l2u3". The theme song's XML and its clip files both build their names on
// this stem.
std::string BookDocuments::song_stem(const DemoBook& book) {
  std::string stem = "l";
  stem += std::to_string(book.level);
  stem += "u";
  stem += std::to_string(book.unit);
  return stem;
}

std::string BookDocuments::reader_data(const DemoBook& book) {
  pugi::xml_document document;
  auto words =
      with_declaration(document).append_child("reader").append_child("readerSet").append_child("words");
  for (const auto& word : book.words) {
    auto element = words.append_child("word");
    element.append_attribute("sound") = word.file.c_str();
    // The picture attribute has three states: the file name, an empty value when empty_picture is
    // set, or no attribute at all. A real picture wins over empty_picture.
    if (word.has_picture()) {
      element.append_attribute("picture") = word.file.c_str();
    } else if (word.empty_picture) {
      element.append_attribute("picture") = "";
    }
    if (!word.meaning.empty()) element.append_attribute("meaning") = word.meaning.c_str();
    element.text() = word.text.c_str();
  }
  return text_of(document);
}

std::string BookDocuments::theme_song_data(const DemoBook& book) {
  pugi::xml_document document;
  auto song = with_declaration(document).append_child("themeSong");
  auto video = song.append_child("video");
  // Two clips share one video element as a list, for example "l2u3_a.zip,l2u3_b.zip", with toggle
  // on. theme_song_files uses the same stems without ".zip".
  if (book.theme_song == "two_clips") {
    const std::string name = song_stem(book);
    video.append_attribute("toggle") = "true";
    video.text() = (name + "_a.zip," + name + "_b.zip").c_str();
  } else {
    video.append_attribute("toggle") = "false";
    video.text() = "theme_song.json";
  }
  // Two videos, unlike two clips, are two elements, each with toggle off.
  if (book.theme_song == "two_videos") {
    auto second = song.append_child("video");
    second.append_attribute("toggle") = "false";
    second.text() = "theme_song_2.json";
  }
  // For "own_background" this is the class that theme_song_files adds to the song's own file.
  // Values not named here, among them "two_clips" and "two_videos", get the usual background.
  const char* background = book.theme_song == "own_background"  ? "bg_own_theme_song"
                           : book.theme_song == "no_background" ? "bg_no_such_class"
                                                                : "bg_theme_song";
  song.append_child("bg").text() = background;
  return text_of(document);
}

std::string BookDocuments::song_writing_data(const DemoBook& book) {
  pugi::xml_document document;
  auto song = with_declaration(document).append_child("song");
  song.append_child("songTitle").text() = book.title.c_str();
  auto pages = song.append_child("pages");
  auto markers = song.append_child("markers");
  // An empty handle until the first pass, where index 0 starts a page. Five lines make pages of
  // two, two and one.
  pugi::xml_node page;
  for (std::size_t index = 0; index < book.pages.size(); ++index) {
    if (index % song_lines_per_page == 0) page = pages.append_child("page");
    append_song_line(page.append_child("line"), book.pages[index], book.song_edits);
    const auto page_number = static_cast<int>(index / song_lines_per_page + 1);
    // The page's lines are already written at this point; it just gets no markers. The number
    // counts from 1, so 0 leaves every page marked.
    if (page_number == book.song_unmarked_page) continue;
    // The start follows from the line's place in the whole song, so the lines after an unmarked
    // page keep their times.
    const long start = static_cast<long>(index) * song_line_milliseconds;
    auto marker = markers.append_child("m");
    marker.append_attribute("page") = page_number;
    marker.append_attribute("line") = index % song_lines_per_page + 1;
    marker.text() = std::to_string(start).c_str();
    // A hide marker follows only the last line of a page or of the song. With three lines, index 0
    // goes on to the next line, index 1 ends page 1, and index 2 ends the song on a half-filled
    // page 2.
    if (index % song_lines_per_page + 1 < song_lines_per_page && index + 1 < book.pages.size()) continue;
    auto hide = markers.append_child("m");
    hide.append_attribute("page") = page_number;
    hide.append_attribute("hide") = "1";
    // Counted from the start of the page's last line, not from the start of the page.
    hide.text() = std::to_string(start + song_line_sung_milliseconds).c_str();
  }
  auto helps = song.append_child("helps");
  for (std::size_t index = 0; index < book.song_edits.size(); ++index) {
    // The ids follow the order of song_edits, which is also what the "help" numbers in the lines
    // are taken from.
    auto list = helps.append_child("h");
    list.append_attribute("id") = index + 1;
    list.text() = help_text(book.song_edits[index].help).c_str();
  }
  return text_of(document);
}

std::string BookDocuments::conversation(const DemoBook& book, int index) {
  pugi::xml_document document;
  auto conversation = with_declaration(document).append_child("conversation");
  conversation.append_attribute("id") = (book.id + "_" + std::to_string(index)).c_str();
  // at() throws when the book has no conversation of this index, before its script is asked for.
  conversation.append_child("title").text() = book.conversations.at(index).c_str();
  for (const auto& page : ConversationScript::of(book, index)) {
    auto element = conversation.append_child("page");
    element.append_attribute("id") = page.id.c_str();
    // Such a page has just its id; the hotspot attribute is left out, not set to 0.
    if (!page.has_spots) continue;
    const int count = static_cast<int>(page.lines.size());
    element.append_attribute("hotspot") = count;
    for (int j = 0; j < count; ++j) {
      // There is one spot for each spoken line, and its place depends on the number of lines as
      // well as on j, so both are passed.
      const auto place = ConversationScript::spot(j, count);
      auto spot = element.append_child("spot");
      spot.append_attribute("posX") = place.x;
      spot.append_attribute("posY") = place.y;
      spot.append_attribute("sizeWidth") = place.width;
      spot.append_attribute("sizeHeight") = place.height;
    }
  }
  return text_of(document);
}

std::string BookDocuments::conversation_path(const DemoBook& book, int index) {
  return book.folder() + "/conver/xml/" + book.id + "_" + std::to_string(index) + ".xml";
}

std::string BookDocuments::conversation_art_path(const DemoBook& book, int index,
                                                 const std::string& page_id) {
  // The extension comes from the class for page clips, so the path follows it if it changes.
  return book.folder() + "/conver/swf/" + std::to_string(index) + "_page" + page_id +
         ConversationPageClip::extension;
}

std::string BookDocuments::conversation_sound_path(const DemoBook& book, int index,
                                                   const std::string& page_id, std::optional<int> spot) {
  // Tests whether a spot is given, not its value, so spot 0 counts: conversation 1, page "2" gives
  // "1_page2_hotspot0.mp3" with it and "1_page2.mp3" without.
  const std::string line = spot ? "_hotspot" + std::to_string(*spot) : "";
  return book.folder() + "/conver/mp3/" + std::to_string(index) + "_page" + page_id + line + ".mp3";
}

namespace {

// x 112 centres the 800 wide box on the 1024 wide stage; the caller chooses just the height at
// which it stands.
nlohmann::json song_line(const std::string& text, int y) {
  return {{"x", 112},
          {"y", y},
          {"text",
           {{"text", text},
            {"size", 48},
            {"bold", true},
            {"align", "center"},
            {"width", 800},
            {"height", 80},
            {"color", "#1d3557"}}}};
}

// A clip of the title and a refrain on a card, `verse_frames` a keyframe at 24 frames a second, on a
// transparent stage of 1024 by 768 (the player fits that to the screen); the player leaves when it reaches
// its last frame. With a soundtrack, the tune beside it plays from its first keyframe; without, the card is
// yellow, so that a silent clip is told apart.
nlohmann::json song_clip(const std::string& title, const std::string& refrain, int verse_frames, bool soundtrack) {
  const nlohmann::json stage = {
      {"shape", {{"kind", "rect"}, {"width", 1024}, {"height", 768}, {"fill", "#ffffff00"}}}};
  const nlohmann::json card = {{"shape",
                                {{"kind", "rounded_rect"},
                                 {"x", 92},
                                 {"y", 260},
                                 {"width", 840},
                                 {"height", 250},
                                 {"radius", 40},
                                 {"fill", soundtrack ? "#ffffffcc" : "#fff59dcc"}}}};
  // The title stands alone for the first span, the refrain joins it for the second, and the last
  // frame stops. With 120 frames a keyframe that is 5 seconds each, so the end is reached after
  // 10.
  nlohmann::json first = {{"span", verse_frames}, {"children", {stage, card, song_line(title, 300)}}};
  // Without a soundtrack the key is left out, not set to an empty name.
  if (soundtrack) first["sound"] = BookDocuments::soundtrack_file;
  nlohmann::json frames = {
      first,
      {{"span", verse_frames}, {"children", {stage, card, song_line(title, 300), song_line(refrain, 400)}}},
      {{"stop", true}, {"children", {stage, card, song_line(title, 300)}}},
  };
  // "root" names the class to play, so it has to be one of the keys in "classes".
  return {{"format", 1}, {"root", "theme_song"}, {"classes", {{"theme_song", {{"frames", frames}}}}}};
}

// A background class that only the book's own animation file defines.
nlohmann::json own_background() {
  nlohmann::json water = {{"shape", {{"kind", "rect"}, {"width", 1280}, {"height", 800}, {"fill", "#4fc3f7"}}}};
  // Covers the lowest 160 of the 800 high water, from y 640 down, and comes second so that it lies
  // over it.
  nlohmann::json sand = {{"shape", {{"kind", "rect"}, {"y", 640}, {"width", 1280}, {"height", 160}, {"fill", "#ffe082"}}}};
  return {{"frames", {{{"children", {water, sand}}}}}};
}

// An overload for JSON beside the one for XML; the argument's type picks between them.
std::string text_of(const nlohmann::json& document) { return document.dump(2) + "\n"; }

}  // namespace

// Returns pairs of path and content without writing them. The paths begin with the book's folder,
// and the names must agree with those in theme_song_data.
std::vector<BookDocuments::SongFile> BookDocuments::theme_song_files(const DemoBook& book) {
  const std::string folder = book.folder() + "/";
  if (book.theme_song == "two_clips") {
    const std::string name = song_stem(book);
    // Two clips of different lengths; only the first has a soundtrack.
    return {{folder + "song_vid/" + name + "_a", text_of(song_clip(book.title, "La la la!", 120, true))},
            {folder + "song_vid/" + name + "_b", text_of(song_clip(book.title, "Sing along!", 90, false))}};
  }
  auto song = song_clip(book.title, "La la la!", 120, true);
  // Goes in beside the "theme_song" class, so that this file itself defines the background. The
  // key carries the prefix "phonics_assets.", while the XML gives the name without it.
  if (book.theme_song == "own_background") song["classes"]["phonics_assets.bg_own_theme_song"] = own_background();
  std::vector<SongFile> files = {{folder + "song/theme_song.json", text_of(song)}};
  if (book.theme_song == "two_videos") {
    // A span of 60 makes the second video half as long as the first: it reaches its last frame
    // after 5 seconds instead of 10.
    files.push_back({folder + "song/theme_song_2.json", text_of(song_clip(book.title, "Once more!", 60, true))});
  }
  return files;
}

}  // namespace content
