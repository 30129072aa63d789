#include "tools/content/worksheet_media_maker.h"

#include <map>
#include <nlohmann/json.hpp>
#include <pugixml.hpp>
#include <set>

#include "runtime/fs/storage.h"
#include "tools/content/sound_maker.h"
#include "tools/content/word_picture.h"

namespace content {
namespace {

struct media_file {
  std::string relative;  // below the media folder
  std::string said;      // a sound's words; empty for a picture
};

// The card of a picture whose name ends in "_wide" or "_tall"; any other is square.
struct card_size {
  int width, height;
};
const std::map<std::string, card_size>& cards() {
  static const std::map<std::string, card_size> sizes{{"_wide", {2 * WordPicture::size, WordPicture::size}},
                                                      {"_tall", {WordPicture::size, 2 * WordPicture::size}}};
  return sizes;
}

card_size card_of(const std::string& name) {
  for (const auto& [mark, card] : cards()) {
    if (name.find(mark) != std::string::npos) return card;
  }
  return {WordPicture::size, WordPicture::size};
}

// "red_circle.png" (or "red_circle", or "red_circle_wide.png" on a wide card) as a drawn word: its colour and shape; none when the name is not of
// that form.
std::optional<DemoWord> picture_word(const std::string& name) {
  const auto bar = name.find('_');
  auto dot = name.rfind(".png");
  if (dot == std::string::npos || dot + 4 != name.size()) dot = name.size();
  if (bar == std::string::npos) return std::nullopt;
  DemoWord word;
  word.color = WorksheetMediaMaker::colour_of(name.substr(0, bar));
  word.shape = name.substr(bar + 1, dot - bar - 1);
  for (const auto& [mark, card] : cards()) {
    if (word.shape.ends_with(mark)) word.shape.erase(word.shape.size() - mark.size());
  }
  if (word.color.empty() || (word.shape != "circle" && word.shape != "square" && word.shape != "triangle")) {
    return std::nullopt;
  }
  return word;
}

// What a question's sound says: its right option, a picture option by its picture's words; a typing
// question's word to type; the question text when none of these is there.
std::string said_of(const pugi::xml_node& question, bool picture_options) {
  if (std::string typed = question.child("answer").text().get(); !typed.empty()) return typed;
  const int answer = question.attribute("answer").as_int();
  int number = 0;
  for (auto option : question.children("option")) {
    if (++number != answer) continue;
    std::string said = option.text().get();
    if (!picture_options) return said;
    if (const auto dot = said.find(".png"); dot != std::string::npos) said.erase(dot);
    for (auto& letter : said) letter = letter == '_' ? ' ' : letter;
    return said;
  }
  return question.child("questionText").text().get();
}

// A fill-the-blank question's sentence as heard: its answer in the first blank (without a bracketed note),
// its tags left out.
std::string heard_sentence(const pugi::xml_node& question, const std::string& answer) {
  std::string sentence = question.child("questionText").text().get();
  std::string word = answer.substr(0, answer.find(" ("));
  if (const auto blank = sentence.find("#BLANK"); blank != std::string::npos) sentence.replace(blank, 6, word);
  for (const std::string tag : {"<pink>", "</pink>", "#BLANK"}) {
    for (auto at = sentence.find(tag); at != std::string::npos; at = sentence.find(tag)) sentence.erase(at, tag.size());
  }
  return sentence;
}

// A kind whose question is a sentence with a blank: its question sound says the sentence.
bool is_sentence_kind(const std::string& type) {
  return type == "mcq2" || type == "mcq2b" || type == "mcq4" || type == "mcq4b" || type == "mcq6" ||
         type == "mcq7" || type.starts_with("typing");
}

std::string media_of_quiz(const std::filesystem::path& quiz_file, std::vector<media_file>& files) {
  pugi::xml_document quiz;
  if (!quiz.load_file(quiz_file.c_str())) return "cannot read " + quiz_file.string();
  const auto root = quiz.document_element();
  const std::string type = root.child("assessment").attribute("type").value();
  const bool picture_options = type == "mcq3" || type == "mcq3b" || type == "mcq5";
  const std::string pictures = root.child("picPath").attribute("filepath").value();
  const std::string sounds = root.child("mp3Path").attribute("filepath").value();
  for (auto question : root.child("questions").children("question")) {
    if (std::string picture = question.attribute("quesPic").value(); !picture.empty()) {
      files.push_back({pictures + picture, ""});
    }
    if (picture_options) {
      for (auto option : question.children("option")) files.push_back({pictures + option.text().get(), ""});
    }
    for (const std::string attribute : {"quesMP3", "ansMP3", "answerMP3"}) {
      std::string sound = question.attribute(attribute.c_str()).value();
      if (sound.empty()) continue;
      std::string said = said_of(question, picture_options);
      if (said.empty()) return quiz_file.string() + ": a question sound without an answer to say";
      // A heard sentence says its answer in its blank; an answer sound says the answer alone.
      if (attribute == "quesMP3" && is_sentence_kind(type)) said = heard_sentence(question, said);
      files.push_back({sounds + sound, said});
    }
  }
  return "";
}

}  // namespace

std::string WorksheetMediaMaker::colour_of(const std::string& word) {
  static const std::map<std::string, std::string> colours{
      {"red", "#e53935"},    {"blue", "#1e88e5"},   {"green", "#43a047"},
      {"yellow", "#fdd835"}, {"orange", "#fb8c00"}, {"purple", "#8e24aa"}};
  auto found = colours.find(word);
  return found == colours.end() ? "" : found->second;
}

std::string WorksheetMediaMaker::make(const std::filesystem::path& school_folder,
                                      const std::filesystem::path& media_folder,
                                      const std::filesystem::path& work_folder) {
  auto text = rt::fs::read_text(school_folder / "school.json");
  if (!text) return "cannot read " + (school_folder / "school.json").string();
  auto school = nlohmann::json::parse(*text, nullptr, false);
  if (school.is_discarded()) return "school.json is not JSON";
  std::set<std::string> quizzes;
  for (const auto& sheet : school.value("worksheets", nlohmann::json::array())) {
    quizzes.insert(sheet.value("quiz", ""));
  }
  std::vector<media_file> files;
  for (const auto& quiz : quizzes) {
    if (auto error = media_of_quiz(school_folder / quiz, files); !error.empty()) return error;
  }
  const SoundMaker sounds(work_folder);
  std::set<std::string> made;
  for (const auto& file : files) {
    if (!made.insert(file.relative).second) continue;
    const auto target = media_folder / file.relative;
    if (!rt::fs::create_folders(target.parent_path())) return "cannot make " + target.parent_path().string();
    if (!file.said.empty()) {
      if (auto error = sounds.speak(file.said, target); !error.empty()) return file.relative + ": " + error;
      continue;
    }
    auto word = picture_word(target.filename().string());
    if (!word) return file.relative + ": a picture is named <colour>_<shape>.png";
    const auto card = card_of(target.filename().string());
    auto png = WordPicture::png(*word, card.width, card.height);
    if (png.empty() || !rt::fs::write_bytes(target, png)) return "cannot write " + target.string();
  }
  return "";
}

}  // namespace content
