#pragma once
// The game score list: the signed-in user's worksheet scores of one shelf, one block per level and unit
// with the unit's book icon and one bar per worksheet (its name, its category and its score as a percent
// with up to ten coloured blocks). The list scrolls by dragging; a slider at the right edge jumps to a unit
// and shows its book title. A speaking worksheet's bar opens the unit's fetched speech scores in a report
// card over the list, which takes no taps or drags until the card closes.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/misc_package/record.h"
#include "app/networking_package/score_chart_interface.h"
#include "app/say_package/score_board_holder.h"
#include "app/say_package/speech_sentence_item.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/shape.h"

namespace app {

class LevelPackLoadingManager;
class ManagerEvent;

class quiz_score_chart_class : public rt::Container,
                               public score_chart_interface,
                               public score_board_holder {
 public:
  // `level`: "lower" or "upper". Shows the loading overlay; the request goes when it is first on the display.
  explicit quiz_score_chart_class(std::string level);

  // Builds the list from the `game_scores_document`, once.
  void process_recieved_data_function(const xml_document_ptr& document) override;
  // The report card's close: the card goes, the list takes taps and drags again.
  void remove_score_board_funciton() override;

  // The records and display rows of one level and unit.
  struct unit_scores {
    std::string level;
    std::string unit;
    record_list records;
    std::vector<std::shared_ptr<rt::Clip>> bars;
  };

  const std::string level_var;
  xml_document_ptr xml_var;
  // Levels by first appearance, in each its units by first appearance.
  std::vector<std::vector<unit_scores>> assessment_bag_var;
  // The unit blocks in display order, each named by its book title.
  std::vector<std::shared_ptr<rt::Container>> unit_container_array;
  std::shared_ptr<rt::Container> scroll_container_var;
  std::shared_ptr<rt::Shape> mask_container_var;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> base_var;
  std::shared_ptr<rt::Clip> pointer_var;
  std::shared_ptr<rt::Clip> divider_var;
  double scroll_amount_var = 0;
  double slide_amount_var = 0;
  bool allow_drag_var = false;
  bool allow_slide_var = false;

 private:
  void arrange_xml_function(const pugi::xml_node& root);
  void init_books_container_function();
  std::shared_ptr<rt::Container> make_unit_block(unit_scores& unit);
  void put_background();
  void assign_book_function();
  void fill_bar(rt::Clip& bar, const record& score);
  void put_blocks_function(long long percent, rt::Clip& bar);
  void arm_drag_scrolling();
  void init_slider_function();
  void show_blocks_in_window();
  void on_jump_function(double local_y);
  void on_sliding_function(bool start);
  void follow_step();
  void on_list_move();
  void on_stage_release();
  std::size_t block_at(double y) const;
  void show_block_title(std::size_t block);
  void on_open_details_function(const std::string& bar_name, const std::string& bar_title);
  void on_word_scores_function(const ManagerEvent& event);
  void on_sentence_scores_function(const ManagerEvent& event);
  bool fetch_failed(const ManagerEvent& event);
  // Shows the card with word rows, or with `sentences` when there are no words to show.
  void call_score_list_function(const record_list& words, const std::vector<speech_sentence_item>& sentences,
                                bool word_rows);
  void disable_scrolling_function(bool disabled);
  // The borrowed book's attribute `name`; empty without one.
  std::string book_attribute(const std::string& level, const std::string& unit, const char* name) const;
  double local_y_of(double stage_x, double stage_y) const;
  void listen(rt::DisplayObject& object, std::string_view type, std::function<void(rt::Event&)> handler);
  void tear_down();

  bool built_var = false;
  bool card_open_var = false;
  // The block the sliding pointer last brought the list to.
  std::optional<std::size_t> followed_block_var;
  std::shared_ptr<LevelPackLoadingManager> score_loader_var;
  std::vector<std::pair<std::weak_ptr<rt::DisplayObject>, rt::EventDispatcher::ListenerId>> listeners_var;
};

}  // namespace app
