#include "tools/content/book_documents.h"

#include <algorithm>
#include <cctype>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

#include "tools/content/sentence_words.h"

namespace content {

namespace {

std::string text_of(const pugi::xml_document& document) {
  std::ostringstream out;
  document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
  return out.str();
}

pugi::xml_node with_declaration(pugi::xml_document& document) {
  auto declaration = document.append_child(pugi::node_declaration);
  declaration.append_attribute("version") = "1.0";
  declaration.append_attribute("encoding") = "utf-8";
  return document;
}

constexpr std::size_t song_lines_per_page = 2;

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
    const auto said = SentenceWords::of(word);
    const auto edit = std::find_if(edits.begin(), edits.end(), [&](const SongEdit& e) {
      return !said.empty() && e.word == said.front();
    });
    if (edit == edits.end()) {
      fixed += word;
    } else {
      append_part(line, fixed);
      fixed.clear();
      auto part = line.append_child("w");
      part.append_attribute("type") = "edit";
      part.append_attribute("help") = edit - edits.begin() + 1;
      if (std::isupper(static_cast<unsigned char>(word.front()))) part.append_attribute("uppercase") = "1";
      part.text() = edit->word.c_str();
    }
    at = end;
  }
  append_part(line, fixed);
}

// The words written as a list with ", " between them; a comma inside a word is written [COMMA].
std::string help_text(const std::vector<std::string>& words) {
  std::string text;
  for (const auto& word : words) {
    if (!text.empty()) text += ", ";
    auto comma = word.find(',');
    text += comma == std::string::npos ? word : word.substr(0, comma) + "[COMMA]" + word.substr(comma + 1);
  }
  return text;
}

}  // namespace

std::string BookDocuments::reader_data(const DemoBook& book) {
  pugi::xml_document document;
  auto words =
      with_declaration(document).append_child("reader").append_child("readerSet").append_child("words");
  for (const auto& word : book.words) {
    auto element = words.append_child("word");
    element.append_attribute("sound") = word.file.c_str();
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
  video.append_attribute("toggle") = "false";
  video.text() = theme_song_file;
  song.append_child("bg").text() = "bg_theme_song";
  return text_of(document);
}

std::string BookDocuments::song_writing_data(const DemoBook& book) {
  pugi::xml_document document;
  auto song = with_declaration(document).append_child("song");
  song.append_child("songTitle").text() = book.title.c_str();
  auto pages = song.append_child("pages");
  auto markers = song.append_child("markers");
  pugi::xml_node page;
  for (std::size_t index = 0; index < book.pages.size(); ++index) {
    if (index % song_lines_per_page == 0) page = pages.append_child("page");
    append_song_line(page.append_child("line"), book.pages[index], book.song_edits);
    const auto page_number = static_cast<int>(index / song_lines_per_page + 1);
    if (page_number == book.song_unmarked_page) continue;
    const long start = static_cast<long>(index) * song_line_milliseconds;
    auto marker = markers.append_child("m");
    marker.append_attribute("page") = page_number;
    marker.append_attribute("line") = index % song_lines_per_page + 1;
    marker.text() = std::to_string(start).c_str();
    if (index % song_lines_per_page + 1 < song_lines_per_page && index + 1 < book.pages.size()) continue;
    auto hide = markers.append_child("m");
    hide.append_attribute("page") = page_number;
    hide.append_attribute("hide") = "1";
    hide.text() = std::to_string(start + song_line_sung_milliseconds).c_str();
  }
  auto helps = song.append_child("helps");
  for (std::size_t index = 0; index < book.song_edits.size(); ++index) {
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
  conversation.append_child("title").text() = book.conversations.at(index).c_str();
  conversation.append_child("line").text() = book.pages.at(index).c_str();
  return text_of(document);
}

std::string BookDocuments::conversation_path(const DemoBook& book, int index) {
  return book.folder() + "/conver/xml/" + book.id + "_" + std::to_string(index) + ".xml";
}

std::string BookDocuments::theme_song_clip(const DemoBook& book) {
  auto line = [](const std::string& text, int y) {
    return nlohmann::json{{"x", 112},
                          {"y", y},
                          {"text",
                           {{"text", text},
                            {"size", 48},
                            {"bold", true},
                            {"align", "center"},
                            {"width", 800},
                            {"height", 80},
                            {"color", "#1d3557"}}}};
  };
  // About ten seconds at 24 frames a second; the player leaves when the clip reaches its last frame.
  nlohmann::json frames = {
      {{"span", 120}, {"children", {line(book.title, 300)}}},
      {{"span", 120}, {"children", {line(book.title, 300), line("La la la!", 400)}}},
      {{"stop", true}, {"children", {line(book.title, 300)}}},
  };
  nlohmann::json document = {
      {"format", 1}, {"root", "theme_song"}, {"classes", {{"theme_song", {{"frames", frames}}}}}};
  return document.dump(2) + "\n";
}

}  // namespace content
