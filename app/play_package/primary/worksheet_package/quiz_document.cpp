/*
 * Turns the quiz reply's XML into plain structs and prepares the text and media addresses that
 * pages take from them. Control runs from parse_function through read_function, which fills the
 * quiz's own fields and has question_of build one quiz_question per element; the result holds
 * copied strings and no XML nodes. The other functions work on text alone, share no state and can
 * be called in any order. A failure comes back as an empty optional, while an absent element or
 * attribute simply reads as empty text.
 */
#include "app/play_package/primary/worksheet_package/quiz_document.h"

#include <algorithm>
#include <pugixml.hpp>

#include "app/misc_package/xml_processing_class.h"

namespace app {
namespace {

std::vector<std::string> texts_of(const pugi::xml_node& parent, const char* name) {
  std::vector<std::string> texts;
  for (auto element : parent.children(name)) texts.emplace_back(element.text().get());
  return texts;
}

quiz_question question_of(const pugi::xml_node& element) {
  quiz_question question;
  question.answer = element.attribute("answer").value();
  // Only the exact text "1" sets the flag; "true", "01" or a missing attribute leaves it off.
  question.random_options = std::string_view(element.attribute("randoptions").value()) == "1";
  question.ques_pic = element.attribute("quesPic").value();
  question.ques_mp3 = element.attribute("quesMP3").value();
  question.ans_mp3 = element.attribute("ansMP3").value();
  question.answer_mp3 = element.attribute("answerMP3").value();
  question.question_text = element.child("questionText").text().get();
  question.options = texts_of(element, "option");
  // A page has buttons for four options: the later ones are not offered, and an answer naming one names none.
  if (question.options.size() > quiz_question::most_options) question.options.resize(quiz_question::most_options);
  question.typed_answer = element.child("answer").text().get();
  // Empty answers are kept, unlike empty helping words below, so that each answer stays at the
  // index of its blank.
  question.blank_answers = texts_of(element.child("answers"), "answer");
  for (auto& word : texts_of(element.child("helpingWords"), "helpingWord")) {
    if (!word.empty()) question.helping_words.push_back(std::move(word));
  }
  return question;
}

// Copies the stretch before each marker, then the replacement, and resumes behind the marker, so a
// marker inside the replacement is not replaced again. The marker must not be empty, or the search
// would never advance.
std::string replace_all(std::string_view text, std::string_view marker, std::string_view by) {
  std::string result;
  std::size_t from = 0;
  for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, from)) {
    result.append(text.substr(from, at - from)).append(by);
    from = at + marker.size();
  }
  return result.append(text.substr(from));
}

// No "\", "..", "?", "#", "://" or control character, and no "/" unless `slash_allowed`.
bool is_plain_path(std::string_view path, bool slash_allowed) {
  if (!slash_allowed && path.find('/') != std::string_view::npos) return false;
  for (std::string_view refused : {"\\", "..", "?", "#", "://"}) {
    if (path.find(refused) != std::string_view::npos) return false;
  }
  for (unsigned char c : path) {
    if (c < 0x20 || c == 0x7f) return false;
  }
  return true;
}

// Works byte by byte, so a character of two UTF-8 bytes becomes two escapes, and a space becomes
// "%20". A "%" already in the text is escaped too, as "%25", so a name must arrive unencoded.
std::string percent_encoded(std::string_view text, bool keep_slash) {
  static constexpr char hex[] = "0123456789ABCDEF";
  std::string encoded;
  for (unsigned char c : text) {
    const bool unreserved = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                            c == '-' || c == '_' || c == '.' || c == '~' || (keep_slash && c == '/');
    if (unreserved) {
      encoded += static_cast<char>(c);
    } else {
      encoded += '%';
      encoded += hex[c >> 4];
      encoded += hex[c & 0xf];
    }
  }
  return encoded;
}

}  // namespace

// With the answer "2" this gives options[1]. "02", " 2" or a number beyond the options kept
// matches nothing.
std::optional<std::string> quiz_question::answer_option() const {
  for (std::size_t j = 0; j < options.size(); ++j) {
    if (std::to_string(j + 1) == answer) return options[j];
  }
  return std::nullopt;
}

std::optional<quiz_document> quiz_document::parse_function(std::string_view text) {
  auto quiz = read_function(text);
  if (quiz && quiz->questions.empty()) return std::nullopt;
  return quiz;
}

std::optional<quiz_document> quiz_document::read_function(std::string_view text) {
  auto document = xml_processing_class::parse_function(text);
  if (!document || !document->document_element()) return std::nullopt;
  const auto root = document->document_element();
  quiz_document quiz;
  quiz.title = root.child("title").text().get();
  const auto assessment = root.child("assessment");
  quiz.type = assessment.attribute("type").value();
  quiz.random_questions = std::string_view(assessment.attribute("randomQuestions").value()) == "1";
  quiz.pic_path = root.child("picPath").attribute("filepath").value();
  quiz.mp3_path = root.child("mp3Path").attribute("filepath").value();
  for (auto element : root.child("questions").children("question")) quiz.questions.push_back(question_of(element));
  return quiz;
}

std::string quiz_document::blank_function(std::string_view text, int underscores) {
  // A negative count is raised to 0 before the cast, which would otherwise turn it into a huge
  // length.
  return replace_all(text, blank_marker,
                     std::string(static_cast<std::size_t>(std::max(underscores, 0)), '_'));
}

// For "a <pink>b</pink> c" the opening tag is at 2 and the closing one at 9, so the text becomes
// "a b c" with the span 2 to 3. Both offsets refer to the text without tags, which is why the end
// is measured on the built string before the rest is appended.
quiz_document::pink_text quiz_document::pink_function(std::string_view text) {
  static constexpr std::string_view open = "<pink>", close = "</pink>";
  const auto start = text.find(open);
  // A missing opening tag passes its npos on to the end, so one check covers either tag missing.
  const auto end = start == std::string_view::npos ? start : text.find(close, start + open.size());
  if (end == std::string_view::npos) return {std::string(text), std::nullopt};
  std::string shown(text.substr(0, start));
  shown.append(text.substr(start + open.size(), end - start - open.size()));
  const auto span_end = shown.size();
  shown.append(text.substr(end + close.size()));
  return {shown, std::pair(start, span_end)};
}

std::string quiz_document::newline_function(std::string_view text) {
  static constexpr std::string_view marker = "<newline>";
  std::string shown;
  std::size_t from = 0;
  for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, from)) {
    shown.append(text.substr(from, at - from)).append("\n \n");
    from = at + marker.size();
  }
  return shown.append(text.substr(from));
}

std::optional<std::string> quiz_document::media_address_function(std::string_view media_address,
                                                                  std::string_view folder, std::string_view name) {
  // The folder comes from the document as the name does: neither may lead out of the media address.
  if (!is_plain_path(folder, true) || !is_plain_path(name, false)) return std::nullopt;
  // The checks above ran on the raw text, and encoding comes after them. The folder must bring its
  // own closing slash: "pics/a b/" and "cat.png" add "pics/a%20b/cat.png" to the address.
  return std::string(media_address) + percent_encoded(folder, true) + percent_encoded(name, false);
}

}  // namespace app
