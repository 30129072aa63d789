/*
 * Joining the display sends the chart's request; the reply comes back through
 * process_recieved_data_function, which keeps the document and hands over to the derived class's
 * build_from_reply_function. The constructor raises the loading overlay before any of this
 * happens. Leaving the display runs tear_down_function, which a derived class may override.
 */
#include "app/quiz_scoring_package/category_scores_chart_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "app/quiz_scoring_package/score_main_class.h"

namespace app {

category_scores_chart_class::category_scores_chart_class(std::string level, std::string chart_mode,
                                                         int category_id)
    : level_var(std::move(level)), chart_mode_var(std::move(chart_mode)), category_id_var(category_id) {
  set_name("score_info_var");
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  listen_once(*this, rt::event_type::added_to_stage, [this] { send_request_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down_function(); });
}

void category_scores_chart_class::send_request_function() {
  auto* hub = main::instance;
  if (!hub || !hub->network_var) return;
  // shared_from_this needs a shared_ptr that already owns the chart, so the request cannot be sent
  // from the constructor and waits for added_to_stage.
  auto self = std::dynamic_pointer_cast<score_chart_interface>(shared_from_this());
  hub->network_var->get_score_for_quiz_score_function(level_var, chart_mode_var, category_id_var, self);
}

void category_scores_chart_class::process_recieved_data_function(const xml_document_ptr& document) {
  // Built once: a chart that is shown stays as its reply drew it.
  if (xml_var || !document) return;
  // Stored before the build, because this field marks the chart as built, so a second reply
  // returns above without drawing again.
  xml_var = document;
  build_from_reply_function();
}

void category_scores_chart_class::resize_in_side_menu_function() {
  if (auto* side_menu = dynamic_cast<score_main_class*>(parent()))
    side_menu->resize_score_info_var_function();
}

rt::Rect category_scores_chart_class::local_bounds() const {
  return {0, 0, screen_width(), screen_height()};
}

double category_scores_chart_class::screen_width() {
  return main::stage_fullScreenWidth;
}

double category_scores_chart_class::screen_height() {
  return main::stage_fullScreenHeight;
}

}  // namespace app
