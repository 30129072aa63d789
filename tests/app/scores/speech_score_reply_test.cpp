// The fetched speech scores as the game score list's report card reads them: rows in reply order from the
// nodes with an id, tags by score, and nothing from a reply the bounded reader refuses.

#include "app/quiz_scoring_package/speech_score_reply.h"

#include <gtest/gtest.h>

#include <string>

#include "app/misc_package/statics.h"

namespace {

using app::speech_score_reply;
using app::statics;

TEST(speech_score_reply, WordRowsComeFromTheNodesWithAWordIdTaggedByTheirScore) {
  const auto rows = speech_score_reply::word_rows_function(
      R"(<user><node word_id="11" score="3">hen</node><node score="1">no id</node>)"
      R"(<node word_id="12" score="4">cat</node><node word_id="13">dog</node></user>)");
  // Four nodes give three rows, because the one without a word_id is dropped. The size is asserted
  // first, since the loop below indexes expected, which has three entries.
  ASSERT_EQ(rows.size(), 3u);
  const std::pair<const char*, const char*> expected[] = {
      {"hen", "correct"}, {"cat", "wrong"}, {"dog", "empty"}};
  // A score of 3 is tagged correct, 4 is wrong, and a node with no score at all is empty.
  for (std::size_t i = 0; i < rows.size(); ++i) {
    EXPECT_EQ(rows[i]->text(statics::SPEECH_LIST_CONTENT), expected[i].first);
    EXPECT_EQ(rows[i]->text(statics::SPEECH_LIST_TAG), expected[i].second);
  }
  EXPECT_EQ(rows[0]->text(statics::SPEECH_LIST_ID), "11");
  EXPECT_EQ(rows[0]->text(statics::SPEECH_LIST_SCORE), "3");
}

TEST(speech_score_reply, SentenceRowsCarryTheirWordFlagsAndAreRightOnlyWithEveryWordRight) {
  const auto rows = speech_score_reply::sentence_rows_function(
      R"(<user><node sentence_id="21" score="7">He is my dog.</node><node sentence_id="22" score="7">He is</node>)"
      R"(<node sentence_id="23" score="0">A hen.</node><node word_id="1" score="3">hen</node></user>)");
  // The word node is left out of the sentence rows, just as a node without a word_id is left out
  // of the word rows.
  ASSERT_EQ(rows.size(), 3u);
  // The score is read as bits with the last word lowest: 7 is 111, which on four words is 0111, so
  // "He" is wrong and the fraction is 3 / 4 = 0.75.
  EXPECT_EQ(rows[0].flags, (std::vector<bool>{false, true, true, true}));
  EXPECT_DOUBLE_EQ(rows[0].fraction, 0.75);
  EXPECT_EQ(rows[0].tag, "wrong");
  // The same 7 on the two words of "He is" has a bit more than there are words, and still counts
  // as fully right.
  EXPECT_DOUBLE_EQ(rows[1].fraction, 1);
  EXPECT_EQ(rows[1].tag, "correct");
  EXPECT_EQ(rows[2].tag, "empty");
}

TEST(speech_score_reply, AReplyTheBoundedReaderRefusesGivesNoRows) {
  // The node at the front is well formed, so an empty result shows that a row read before the
  // refusal is not kept. The other replies are no XML at all, an unclosed node and a repeated
  // attribute.
  std::string deep = R"(<user><node word_id="1" score="3">hen</node>)";
  for (int level = 0; level < 70; ++level) deep += "<a>";
  for (int level = 0; level < 70; ++level) deep += "</a>";
  deep += "</user>";
  for (const std::string& reply :
       {std::string("NO_DATA"), std::string(R"(<user><node word_id="1" score="3">hen)"),
        std::string(R"(<user><node word_id="1" word_id="2" score="3">hen</node></user>)"), deep}) {
    EXPECT_TRUE(speech_score_reply::word_rows_function(reply).empty()) << reply.substr(0, 60);
  }
}

}  // namespace
