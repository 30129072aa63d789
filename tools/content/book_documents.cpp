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
  nlohmann::json title = {{"text",
                           {{"text", book.title},
                            {"size", 48},
                            {"bold", true},
                            {"align", "center"},
                            {"width", 800},
                            {"height", 80},
                            {"color", "#1d3557"}}},
                          {"x", 240},
                          {"y", 360}};
  nlohmann::json document = {{"format", 1},
                             {"root", "theme_song"},
                             {"classes", {{"theme_song", {{"frames", {{{"children", {title}}}}}}}}}};
  return document.dump(2) + "\n";
}

}  // namespace content
