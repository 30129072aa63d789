#pragma once
// The unit's fetched speech scores as the game score list's report card shows them: one row per `node` of
// the reply's root that has a `word_id` (word rows) or a `sentence_id` (sentence rows). The reply is outside
// text, read with the bounded reader: one that it refuses gives no rows.

#include <string_view>
#include <vector>

#include "app/misc_package/record.h"
#include "app/say_package/speech_sentence_item.h"

namespace app {

class speech_score_reply {
 public:
  speech_score_reply() = delete;

  // Records keyed "content", "score", "id" and "tag", in reply order.
  static record_list word_rows_function(std::string_view reply);
  // Rows with their text, id, score, word flags, fraction said right and tag, in reply order.
  static std::vector<speech_sentence_item> sentence_rows_function(std::string_view reply);
};

}  // namespace app
