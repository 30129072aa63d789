// Any text as a quiz reply of "primary_getQXML.php": none, or a quiz whose markers stay inside its texts
// and whose every media address starts with the media server's address and climbs nowhere above it.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/play_package/primary/worksheet_package/quiz_document.h"

namespace {

using app::quiz_document;

// Ends in a slash, so the prefix check below also proves that the address goes on inside this
// folder and not in a sibling whose name merely begins with "files".
constexpr std::string_view media = "http://media.school/files/";

// Getting no address is a valid refusal; only an address that is given has to keep the rules.
void check_address(std::string_view folder, std::string_view name) {
  auto address = quiz_document::media_address_function(media, folder, name);
  if (!address) return;
  if (!address->starts_with(media)) __builtin_trap();
  std::string_view rest = std::string_view(*address).substr(media.size());
  if (rest.find_first_of("?#\\") != std::string_view::npos) __builtin_trap();
  // Walks the segments between slashes. For "a/../b" it takes "a" at 0, then ".." at 2 and traps.
  // With no slash left, `end` becomes the size and `from` passes it, which ends the loop.
  for (std::size_t from = 0; from <= rest.size();) {
    auto end = rest.find('/', from);
    if (end == std::string_view::npos) end = rest.size();
    if (rest.substr(from, end - from) == "..") __builtin_trap();
    from = end + 1;
  }
}

void check_texts(const std::string& text) {
  // The span is checked against the text returned with it, not the input, as the two may differ in
  // length. An empty span is allowed.
  auto pink = quiz_document::pink_function(text);
  if (pink.span && (pink.span->first > pink.span->second || pink.span->second > pink.text.size())) {
    __builtin_trap();
  }
  // The result is dropped: the call only has to return without a crash.
  quiz_document::newline_function(text);
  if (quiz_document::blank_function(text, 3).find(quiz_document::blank_marker) != std::string::npos) {
    __builtin_trap();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  auto quiz = quiz_document::parse_function(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!quiz) return 0;
  if (quiz->questions.empty()) __builtin_trap();
  for (const auto& question : quiz->questions) {
    if (question.options.size() > app::quiz_question::most_options) __builtin_trap();
    question.answer_option();
    check_texts(question.question_text);
    // Every name is tried with both folders, whichever it belongs to: a question with 3 options
    // gives 2 * (4 + 3) = 14 addresses.
    for (const auto* folder : {&quiz->pic_path, &quiz->mp3_path}) {
      for (const auto* name :
           {&question.ques_pic, &question.ques_mp3, &question.ans_mp3, &question.answer_mp3}) {
        check_address(*folder, *name);
      }
      for (const auto& option : question.options) check_address(*folder, option);
    }
  }
  return 0;
}
