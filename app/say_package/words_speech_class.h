#pragma once
// "Say the Words": the unit's words one at a time. The child hears a word, the record clip counts in and
// listens, and the answer is judged by a check that loosens with each of three tries: the word exactly,
// then half its letters, then any two characters. Every try is scored (1 to 3 for the try that was right,
// 4 for a miss), stored and uploaded right after it shows. A word missed three times is passed over until
// every other word has had its turn; when every word is done the report card drops in, offering to play on
// or, when every word is right, to start again with the scores cleared.

#include <cstddef>
#include <map>
#include <memory>
#include <string>

#include "app/misc_package/record.h"
#include "app/say_package/say_practice_class.h"
#include "runtime/media/sound.h"

namespace app {

class words_speech_class : public say_practice_class {
 public:
  words_speech_class();
  ~words_speech_class() override;

  void replay_from_children_function(const std::string& mode) override;
  void external_question_control_function(int index) override;

  // The checks of the first, second and third try.
  static bool check_answer_level_1_function(const std::string& answer, const std::string& word);
  static bool check_answer_level_2_function(const std::string& answer, const std::string& word);
  static bool check_answer_level_3_function(const std::string& answer);

  // Items of `speech_word_item`; the loaded voices are kept by word text beside them.
  record_list list_var;

 private:
  void load_vo_function() override;
  void voices_loaded();
  void judge(const std::string& answer) override;
  void speaker_tapped() override;
  void next_tapped() override;
  void card_tapped() override;
  void forget_items() override;
  void init_questioning_function(int index, bool with_voice = true);
  void voice_word_function();
  bool check_levels_selection_function(const std::string& answer);
  void process_score_function(bool right);
  bool left_one_wrong_function() const;
  // Fills the card; its corner closes it when `closing`, else offers to play on or, all right, to replay.
  void call_score_list_function(bool closing);
  void drop_report_card_function();
  void prepare_next_function();
  // Relists the items from the manager; returns how many are not right.
  std::size_t update_listing_function();
  void reset_all_done_marker_function();
  void marking_tag_update_function(record& item, int score);
  bool every_word_right() const;
  record* current_item() const;
  std::shared_ptr<rt::Sound> voice_of(const record& item) const;

  std::map<std::string, std::shared_ptr<rt::Sound>> voices_var;
  // The items the open card was filled with, in its rows' order.
  record_list card_list_var;
};

}  // namespace app
