#pragma once
// The report card of a unit's speaking practice. Closed it is a list button; open it lists the unit's words
// in two columns or its sentences in one, each row with its marker (right, wrong, not tried) and each
// sentence drawn word by word in the colour of its result. A long list scrolls by dragging inside its mask;
// a press that moves less than 6 px is a tap on the row under it. Row taps and the corner button are
// reported to the speaking activity that holds the card; under the game score list's chart the rows start
// nothing and every tap only closes the card.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/say_package/speech_sentence_item.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/text_field.h"

namespace app {

class score_list_holder;
class score_board_holder;

class score_list_class : public rt::Container {
 public:
  score_list_class();

  // Shows the closed card.
  void init_basic_function();
  // Fills the word panel with every `speech_word_item`; returns the items in order.
  record_list new_init_words_listing_function(const record_list& items, const std::string& mode);
  // Fills the sentence panel with the first `count` items; returns those items in order.
  std::vector<speech_sentence_item> init_sentences_listing_function(
      const std::vector<speech_sentence_item>& items, int count, const std::string& mode);
  void show_loading_circle_function(bool shown);
  // Colours a sentence row's text by its per-word flags and tag; returns the tag its marker shows.
  static std::string color_list_function(const std::vector<bool>& flags, rt::TextField& field,
                                         const std::string& tag);
  // Closes the card: the closed list button again, the holder told.
  void remove_intereactivity_function();

  std::shared_ptr<rt::Clip> btn_list_var;
  double scroll_amount_var = 0;
  bool allow_drag_var = false;
  double mouse_down_y_var = 0;

 private:
  std::shared_ptr<rt::Clip> list();
  void open_panel(int frame);
  void add_row(const std::shared_ptr<rt::Clip>& row, std::size_t index);
  void finish_fill(std::size_t rows, std::size_t scrolling_above, const std::string& mode);
  void arm_scrolling();
  void arm_tapping();
  void arm_corner(const std::string& mode);
  void on_press(double stage_y);
  void on_release(double stage_x, double stage_y, bool on_list);
  void row_test(double stage_x, double stage_y);
  void disarm();
  void tear_down();
  score_list_holder* holder() const;
  score_board_holder* board() const;

  bool corner_armed_var = false;
  // The handlers of the open panel, on the list, its corner and the stage.
  std::vector<std::pair<std::weak_ptr<rt::DisplayObject>, rt::EventDispatcher::ListenerId>> listeners_var;
};

}  // namespace app
