#pragma once
// The performance chart: for every level of the shelf up to the child's own, and for each half of it (units
// 1 to 5, units 6 and up; the Starter has one), a page with a row per unit: the book icon, the unit's grading
// symbol and a bar per activity category marked with its performance band. A half whose units all show a
// symbol is graded "Merit" or "Distinction" and its page opens the certificate. The level buttons stand in
// the bookshelf's top bar, the two semester buttons at the chart's top; a long page is dragged up and down.

#include <memory>
#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

#include "app/quiz_scoring_package/category_scores_chart_class.h"
#include "app/quiz_scoring_package/level_slots.h"
#include "runtime/display/clip.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/display/shape.h"

namespace app {

class performance_chart_class : public category_scores_chart_class {
 public:
  static constexpr int num_sem_var = 2;
  // A unit with more categories than this takes the thin bar.
  static constexpr std::size_t thick_bar_most = 6;

  // `level`: "lower" or "upper".
  explicit performance_chart_class(std::string level);

  // Shows the page of `level_select_var` and `sem_select_var`.
  void display_chosen_set_function();

  // The performance word that marks a bar of that score.
  static const std::string& bar_mark_function(const std::string& score);
  // "well_done", "good_effort" or "donshow" for a unit's records.
  static const std::string& update_unit_grading_symbol_function(const record_list& unit);
  // "Distinction", "Merit" or "Not Graded" for the symbols of a half.
  static const std::string& update_semester_grade_function(const std::vector<std::string>& symbols);

  std::string level_select_var;
  std::string sem_select_var = "1";
  level_slots level_slots_array;
  // The pages, named level + "_" + half, in the order of `level_slots_array`.
  std::vector<std::shared_ptr<rt::Container>> container_array;

 private:
  struct page_drag {
    std::weak_ptr<rt::Container> page;
    double range = 0;
  };

  void build_from_reply_function() override;
  void tear_down_function() override;
  void remove_unavaliable_level_function();
  void arrange_xml_function_v2_function();
  record_ptr score_record_of(const pugi::xml_node& item) const;
  void init_basic_function();
  void organising_sem_array_function();
  std::shared_ptr<rt::Container> make_page(const std::string& level, std::size_t half,
                                           const std::vector<record_list>& units);
  std::shared_ptr<rt::Container> init_unit_basic_function(const record_list& unit, std::size_t row,
                                                          std::string& symbol);
  void add_bars(rt::Container& row, const record_list& unit, const rt::DisplayObject& icon,
                const rt::DisplayObject& symbol);
  static void color_bars_function(rt::Clip& bar, const std::string& score);
  std::shared_ptr<rt::Clip> certificate_button(const std::string& grade);
  void choose_sem_function(const rt::Clip& tapped);
  void init_packs_function();
  void start_page_drag(const page_drag& drag);
  void stop_page_drag();
  double visible_top() const;

  std::shared_ptr<rt::Clip> bg_var;
  std::vector<std::shared_ptr<rt::Clip>> sem_buttons_var;
  std::vector<page_drag> drags_var;
  std::optional<rt::EventDispatcher::ListenerId> release_listener_var;
};

}  // namespace app
