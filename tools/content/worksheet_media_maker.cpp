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

// "red_circle.png" as a drawn word: its colour and shape; none when the name is not of that form.
std::optional<DemoWord> picture_word(const std::string& name) {
  const auto bar = name.find('_');
  const auto dot = name.rfind(".png");
  if (bar == std::string::npos || dot == std::string::npos || dot + 4 != name.size()) return std::nullopt;
  DemoWord word;
  word.color = WorksheetMediaMaker::colour_of(name.substr(0, bar));
  word.shape = name.substr(bar + 1, dot - bar - 1);
  if (word.color.empty() || (word.shape != "circle" && word.shape != "square" && word.shape != "triangle")) {
    return std::nullopt;
  }
  return word;
}

std::string media_of_quiz(const std::filesystem::path& quiz_file, std::vector<media_file>& files) {
  pugi::xml_document quiz;
  if (!quiz.load_file(quiz_file.c_str())) return "cannot read " + quiz_file.string();
  const auto root = quiz.document_element();
  const std::string pictures = root.child("picPath").attribute("filepath").value();
  const std::string sounds = root.child("mp3Path").attribute("filepath").value();
  for (auto question : root.child("questions").children("question")) {
    if (std::string picture = question.attribute("quesPic").value(); !picture.empty()) {
      files.push_back({pictures + picture, ""});
    }
    if (std::string sound = question.attribute("quesMP3").value(); !sound.empty()) {
      const int answer = question.attribute("answer").as_int();
      int number = 0;
      std::string said;
      for (auto option : question.children("option")) {
        if (++number == answer) said = option.text().get();
      }
      if (said.empty()) return quiz_file.string() + ": a question sound without an answer to say";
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
    auto png = WordPicture::png(*word);
    if (png.empty() || !rt::fs::write_bytes(target, png)) return "cannot write " + target.string();
  }
  return "";
}

}  // namespace content
