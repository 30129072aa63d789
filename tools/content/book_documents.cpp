#include "tools/content/book_documents.h"

#include <algorithm>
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
  auto pages = song.append_child("pages").append_child("page");
  for (const auto& sentence : book.pages) {
    auto line = pages.append_child("line");
    std::istringstream words(sentence);
    for (std::string word; words >> word;) {
      auto w = line.append_child("w");
      w.text() = word.c_str();
      auto said = SentenceWords::of(word);
      bool key =
          !said.empty() && std::any_of(book.words.begin(), book.words.end(),
                                       [&](const DemoWord& keyword) { return keyword.said == said.front(); });
      if (key) w.append_attribute("type") = "edit";
    }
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
