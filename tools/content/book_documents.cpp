#include "tools/content/book_documents.h"

#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <sstream>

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

}  // namespace

std::string BookDocuments::reader_data(const DemoBook& book) {
  pugi::xml_document document;
  auto words =
      with_declaration(document).append_child("reader").append_child("readerSet").append_child("words");
  for (const auto& word : book.words) {
    auto element = words.append_child("word");
    element.append_attribute("sound") = word.text.c_str();
    element.append_attribute("picture") = word.text.c_str();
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
