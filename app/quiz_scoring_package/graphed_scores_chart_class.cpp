/*
 * Supplies the pieces that derived charts assemble once their reply is in: records made from reply
 * items, a divider, a background and the graph. Each list shown replaces the graph object as a
 * whole, since a graph draws only once. The graph and divider are placed by top_part_var, which is
 * 0 until the chart joins the display, so they must be made after that.
 */
#include "app/quiz_scoring_package/graphed_scores_chart_class.h"

#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/quiz_scoring_package/category_scores_document.h"

namespace app {

graphed_scores_chart_class::graphed_scores_chart_class(std::string level, std::string chart_mode,
                                                       int category_id, std::string graph_type,
                                                       double top_share)
    : category_scores_chart_class(std::move(level), std::move(chart_mode), category_id),
      graph_type_var(std::move(graph_type)) {
  listen_once(*this, rt::event_type::added_to_stage,
              [this, top_share] { top_part_var = screen_height() * top_share; });
}

void graphed_scores_chart_class::clear_graph_function() {
  // The parent check avoids removing a graph that has already been taken off or moved elsewhere;
  // the pointer is dropped either way.
  if (graph_var && graph_var->parent() == this) remove_child(*graph_var);
  graph_var.reset();
}

void graphed_scores_chart_class::show_graph_function(const record_list& list) {
  clear_graph_function();
  graph_var = std::make_shared<draw_bar_graph_class>(top_part_var, list, graph_type_var, level_var);
  add_child(graph_var);
}

double graphed_scores_chart_class::add_divider_function(double raised_by) {
  auto divider = still_art_function("divider_horizonal_linkage");
  if (!divider) return 0;
  divider->set_name("divider_var");
  divider->set_scale(screen_width() / divider->width());
  // Scaled first, so raised_by counts the divider's height as shown: a top part of 200, a height
  // of 20 and raised_by 0.5 put its top at 190.
  divider->set_position((screen_width() - divider->width()) / 2,
                        top_part_var - raised_by * divider->height());
  add_child(divider);
  return divider->height();
}

void graphed_scores_chart_class::add_background_function() {
  auto background = still_art_function("bg_bottom_score_linkage");
  if (!background) return;
  background->set_name("bg_var");
  background->set_width(screen_width());
  background->set_height(screen_height());
  // Index 0 puts it behind whatever the chart already holds, so it may be added at any point of
  // the build.
  add_child_at(background, 0);
}

record_ptr graphed_scores_chart_class::unit_record_of(const pugi::xml_node& item) const {
  const std::string level = item.attribute("level").value();
  const std::string unit = item.attribute("unit").value();
  auto entry =
      std::make_shared<record>(record{{statics::QUIZ_LEVEL_STATICS, level},
                                      {statics::QUIZ_UNIT_STATICS, unit},
                                      {statics::QUIZ_SCORE_STATICS, std::string(item.text().get())}});
  // level_var is the shelf here, while level is the item's own level. Without a matching book the
  // menu index is left unset.
  if (auto menu = category_scores_document::book_attribute_function(level_var, level, unit, "mid"))
    entry->set(statics::QUIZ_MENUINDEX_STATICS, *menu);
  return entry;
}

}  // namespace app
