/*
 * Leaves options and judging to mcq_worksheet_class and supplies only the page art's class and one
 * picture item per question, taken from ques_pic under pic_path.
 */
#include "app/play_package/primary/worksheet_package/mcq1_class.h"

namespace app {

mcq1_class::mcq1_class(int id_) : mcq_worksheet_class(id_) { set_name("mcq1_class"); }

std::string mcq1_class::page_class_function() const { return "pri_att_ui.mcq_text_options_worksheets_class"; }

std::vector<worksheet_skeleton::media_item> mcq1_class::question_media_function(int question) const {
  return {{picture_item_function(question), rt::LoadKind::picture, question_xml_var->pic_path,
           question_function(question).ques_pic}};
}

}  // namespace app
