/*
 * Turns a speech score reply into report rows, one pass per kind of row. Both row makers parse the
 * reply, pick the root's `node` children that carry their id attribute, and derive a tag from the
 * score. A word's score is judged directly, while a sentence's score is first decoded against its
 * text into word flags and a fraction.
 */
#include "app/quiz_scoring_package/speech_score_reply.h"

#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/say_package/say_class.h"
#include "app/sr_manager_package/SRSentenceScorer.h"

namespace app {
namespace {

// Text that does not read as a whole number counts as 0, which the word tags treat as not scored.
long long whole_or_zero(std::string_view text) {
  return read_whole_number(text).value_or(0);
}

// A low score is the good one: 2 gives the correct tag, 7 the wrong tag, and 0 or less the empty
// tag.
const std::string& say_tag_of_word(long long score) {
  if (score <= 0) return say_class::EMPTY_SAY_TAG;
  return score <= 3 ? say_class::CORRECT_SAY_TAG : say_class::WRONG_SAY_TAG;
}

// Only a fully right sentence is correct: 0.5 gives the wrong tag, 0 the empty one.
const std::string& say_tag_of_fraction(double fraction) {
  if (fraction >= 1) return say_class::CORRECT_SAY_TAG;
  return fraction > 0 ? say_class::WRONG_SAY_TAG : say_class::EMPTY_SAY_TAG;
}

// The reply's nodes that carry `id_name`; none for a reply the bounded reader refuses.
std::vector<pugi::xml_node> scored_nodes(const xml_document_ptr& data, const char* id_name) {
  // The nodes are handles into `data`, so the caller must keep the document alive while it uses
  // them.
  std::vector<pugi::xml_node> nodes;
  if (!data) return nodes;
  for (const auto& node : data->document_element().children("node")) {
    if (node.attribute(id_name)) nodes.push_back(node);
  }
  return nodes;
}

}  // namespace

record_list speech_score_reply::word_rows_function(std::string_view reply) {
  const auto data = xml_processing_class::parse_function(reply);
  record_list rows;
  for (const auto& node : scored_nodes(data, "word_id")) {
    const std::string score = node.attribute("score").value();
    rows.push_back(std::make_shared<record>(
        record{{statics::SPEECH_LIST_CONTENT, std::string(node.text().get())},
               {statics::SPEECH_LIST_SCORE, score},
               {statics::SPEECH_LIST_ID, std::string(node.attribute("word_id").value())},
               {statics::SPEECH_LIST_TAG, say_tag_of_word(whole_or_zero(score))}}));
  }
  return rows;
}

std::vector<speech_sentence_item> speech_score_reply::sentence_rows_function(std::string_view reply) {
  const auto data = xml_processing_class::parse_function(reply);
  std::vector<speech_sentence_item> rows;
  for (const auto& node : scored_nodes(data, "sentence_id")) {
    speech_sentence_item row;
    row.text = node.text().get();
    row.id = node.attribute("sentence_id").value();
    row.score = node.attribute("score").value();
    const long long score = whole_or_zero(row.score);
    row.flags = SRSentenceScorer::DecodeToBinaryArray(row.text, score);
    row.fraction = SRSentenceScorer::DecodeToPercentageOfCorrectWords(row.text, score);
    row.tag = say_tag_of_fraction(row.fraction);
    rows.push_back(std::move(row));
  }
  return rows;
}

}  // namespace app
