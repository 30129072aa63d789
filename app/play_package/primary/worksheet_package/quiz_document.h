#pragma once
// The quiz reply of "primary_getQXML.php" as every worksheet kind reads it: the title, the type key, the
// shuffle flags, the media folders and one question per `question` element, in document order. Also the
// markers of a question's text and the media address of its pictures and sounds.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace app {

struct quiz_question {
  static constexpr std::size_t most_options = 4;

  std::string answer;  // the attribute: the number, counted from 1, of the right option, compared as text
  bool random_options = false;
  std::string ques_pic;
  std::string ques_mp3;
  std::string ans_mp3;
  std::string answer_mp3;
  std::string question_text;
  std::vector<std::string> options;
  std::string typed_answer;                // the word a typing kind asks for
  std::vector<std::string> blank_answers;  // the cloze passage's, in the order of its blanks
  std::vector<std::string> helping_words;  // the empty ones left out

  // The option whose number, counted from 1 and written in decimal, is exactly `answer`; none otherwise.
  std::optional<std::string> answer_option() const;
};

class quiz_document {
 public:
  // None for a text that does not parse or holds no `question`.
  static std::optional<quiz_document> parse_function(std::string_view text);
  // None for a text that does not parse; a quiz without questions is one.
  static std::optional<quiz_document> read_function(std::string_view text);

  // What a question's text holds where a fill-the-blank page shows a blank.
  static constexpr std::string_view blank_marker = "#BLANK";
  // Every blank marker as a run of `underscores` underscores.
  static std::string blank_function(std::string_view text, int underscores);
  // The text without the tags of its first "<pink>" ... "</pink>" span, and where that span lies in it
  // (byte offsets of its first and one past its last character); a text without a whole span is unchanged.
  struct pink_text {
    std::string text;
    std::optional<std::pair<std::size_t, std::size_t>> span;
  };
  static pink_text pink_function(std::string_view text);
  // Every "<newline>" as a line break, a blank and a line break.
  static std::string newline_function(std::string_view text);

  // The media server's address, the folder and the file name joined with nothing between them, each of the
  // last two percent-encoded ("/" kept in the folder). None when the name is no single plain file name: it
  // holds "/", "\", "..", "?", "#", "://" or a control character; or when the folder holds any of them but "/".
  static std::optional<std::string> media_address_function(std::string_view media_address,
                                                           std::string_view folder, std::string_view name);

  std::string title;
  std::string type;
  bool random_questions = false;
  std::string pic_path;
  std::string mp3_path;
  std::vector<quiz_question> questions;
};

}  // namespace app
