#include "app/quiz_scoring_package/least_score_chart_class.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/networking_package/network_main_class.h"
#include "app/quiz_scoring_package/score_main_class.h"

namespace app {

least_score_chart_class::least_score_chart_class(std::string level, std::string request_mode, int category_id)
    : level_var(std::move(level)), request_mode_var(std::move(request_mode)), category_id_var(category_id) {
  set_name("score_info_var");
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    if (!main::instance || !main::instance->network_var) return;
    main::instance->network_var->get_score_for_quiz_score_function(
        level_var, request_mode_var, category_id_var,
        std::dynamic_pointer_cast<score_chart_interface>(shared_from_this()));
  });
}

void least_score_chart_class::process_recieved_data_function(const xml_document_ptr&) {
  if (auto* side_menu = dynamic_cast<score_main_class*>(parent())) side_menu->resize_score_info_var_function();
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app
