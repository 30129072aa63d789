#pragma once
// "Read the Sentence": the unit's sentences one at a time. The child hears a sentence, reads it aloud in
// the listening window, and sees every word coloured by whether it was heard (blue heard, red not,
// punctuation black). Up to three tries a sentence; the words heard in one try stay heard in the next.
// Every try is scored word by word, stored and uploaded by the manager. A judged sentence goes to the end
// of the list, so untried sentences come first, then the missed ones, least recently tried first; the
// report card drops in once every sentence is right or has had its tries in this visit.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/say_package/say_practice_class.h"
#include "app/say_package/speech_sentence_item.h"

namespace app {

class sente_speech_class_v1 : public say_practice_class {
 public:
  sente_speech_class_v1();
  ~sente_speech_class_v1() override;

  void replay_from_children_function(const std::string& mode_var) override;
  void external_question_control_function(int index_var) override;

  // Colours the question field after a try: each word by its flag, punctuation black, blanks as they are.
  static void colour_question_function(rt::TextField& field, const std::vector<bool>& flags);

  std::vector<speech_sentence_item> item_bag_array_var;
  // Fixed when the screen is built: the card always shows that many rows.
  int number_of_sentences_var = 0;
  // The sentence ids in the order the card last returned them.
  std::optional<std::vector<std::string>> item_reset_bag_array_var;

 private:
  void load_vo_function() override;
  void voices_loaded();
  void judge(const std::string& answer) override;
  void speaker_tapped() override;
  void next_tapped() override;
  void card_tapped() override;
  void forget_items() override;
  void set_question_function(bool with_voice = true);
  void voice_word_function();
  bool left_one_wrong_function() const;
  bool every_sentence_right() const;
  // Untried sentences, then missed ones, then right ones; the current sentence becomes the first untried,
  // else the first missed, else the last. The sentence on screen stays until it is set up anew.
  void update_listing_function();
  // Fills the card; its corner closes it when `closing`, else offers to play on or, all right, to replay.
  // With `take_copy` a replay brings the sentences back in the card's order.
  void call_score_list_function(bool closing, bool take_copy);
  void drop_report_card_function();
  void marking_tag_update_function(speech_sentence_item& item);
  void decode_score(speech_sentence_item& item, const std::string& score);
  void go_to(const std::string& id);
  speech_sentence_item* current_item();

  // The sentence the child sees, by its id.
  std::string current_id_var;
  std::vector<std::string> card_ids_var;
};

}  // namespace app
