// Any text as a reply the score charts read: the unit's speech scores give rows with a tag of their own
// and word flags within the fraction they show, and the game scores' categories and titles are read and
// pruned without going out of the document.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/misc_package/statics.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/quiz_scoring_package/category_scores_document.h"
#include "app/quiz_scoring_package/speech_score_reply.h"
#include "app/say_package/say_class.h"

namespace {

using app::say_class;

bool is_tag(const std::string& tag) {
  return tag == say_class::CORRECT_SAY_TAG || tag == say_class::WRONG_SAY_TAG ||
         tag == say_class::EMPTY_SAY_TAG;
}

void check_speech_rows(std::string_view reply) {
  for (const auto& row : app::speech_score_reply::word_rows_function(reply)) {
    if (!is_tag(row->text(app::statics::SPEECH_LIST_TAG))) __builtin_trap();
  }
  for (const auto& row : app::speech_score_reply::sentence_rows_function(reply)) {
    if (!is_tag(row.tag) || !(row.fraction >= 0 && row.fraction <= 1)) __builtin_trap();
    if (row.fraction == 1 && row.tag != say_class::CORRECT_SAY_TAG) __builtin_trap();
  }
}

void check_game_scores(std::string_view reply) {
  using app::category_scores_document;
  auto document = app::xml_processing_class::parse_function(reply);
  if (!document) return;
  for (const auto& item : category_scores_document::items_function(*document)) {
    const std::string level = item.attribute("level").value();
    const std::string unit = item.attribute("unit").value();
    category_scores_document::category_name_function(*document, item.attribute("category_id").value());
    category_scores_document::book_title_function(*document, level, unit);
  }
  category_scores_document::remove_unavaliable_function(*document, 2);
  for (const auto& item : category_scores_document::items_function(*document)) {
    if (item.attribute("category_id").value() == category_scores_document::hidden_category) __builtin_trap();
  }
  category_scores_document::categories_function(*document);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view reply(reinterpret_cast<const char*>(data), size);
  check_speech_rows(reply);
  check_game_scores(reply);
  return 0;
}
