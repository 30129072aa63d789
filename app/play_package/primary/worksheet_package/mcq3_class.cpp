/*
 * Offers pictures as options and judges a pick by the picture's name. Each option's picture is
 * queued under a name made of the question and option numbers, and show_option_function fetches it
 * by that same name. The bitmap then carries the option's stripped file name, which
 * option_of_function reads back from the button. The right answer is stripped by the same
 * function, so the base class can compare the two as plain strings.
 */
#include "app/play_package/primary/worksheet_package/mcq3_class.h"

#include <algorithm>

#include "runtime/display/bitmap.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

const std::string mark_name = "mark_var";

}  // namespace

mcq3_class::mcq3_class(int id_) : mcq_worksheet_class(id_) { set_name("mcq3_class"); }

std::string mcq3_class::picture_name_function(const std::string& option) {
  static const std::string png = ".png";
  auto name = option;
  // Only the first match goes, wherever it stands: "cat.png" gives "cat", "a.png.png" gives
  // "a.png", and a name without it is returned whole.
  if (const auto at = name.find(png); at != std::string::npos) name.erase(at, png.size());
  return name;
}

std::string mcq3_class::page_class_function() const { return "pri_att_ui.mcq_image_options_worksheets_class"; }

std::vector<worksheet_skeleton::media_item> mcq3_class::question_media_function(int question) const {
  std::vector<media_item> items;
  const auto& options = question_function(question).options;
  for (std::size_t j = 0; j < options.size(); ++j) {
    // The number is the option's place in the question's own list, so a shuffled button still
    // finds its picture.
    items.push_back({option_item_function(question, static_cast<int>(j)), rt::LoadKind::picture,
                     question_xml_var->pic_path, options[j]});
  }
  return items;
}

void mcq3_class::fill_page_function(int question, rt::Clip& page) {
  mcq_worksheet_class::fill_page_function(question, page);
  auto holder = page.get_child_as<rt::Clip>("question_container_var");
  if (!holder) return;
  holder->go_to_and_stop(question_frame_function());
  if (auto text = holder->get_child_as<rt::TextField>("question_text_var")) {
    text->set_text(question_function(question).question_text);
    edit_text_field_function(*holder);
  }
}

void mcq3_class::show_option_function(rt::Clip& button, int question, int option) {
  const auto image = queued_picture_function(option_item_function(question, option));
  const auto marker = button.get_child_by_name("picture_placement_var");
  // A button left without its picture reports an empty name in option_of_function. The width test
  // also keeps a zero out of the division below.
  if (!image || image->width() <= 0 || !marker) return;
  auto picture = std::make_shared<rt::Bitmap>(image);
  picture->set_name(picture_name_function(question_function(question).options[option]));
  // Fitted by width alone, a tall picture would hang out of its button over the page below.
  picture->set_scale(std::min(marker->width() / image->width(), marker->height() / image->height()));
  // Centres the scaled picture on the marker: a 200 by 100 image on a 100 by 80 marker is scaled
  // by 0.5 to 100 by 50 and stands 15 below the marker's top.
  picture->set_position(marker->x() + (marker->width() - picture->width()) / 2,
                        marker->y() + (marker->height() - picture->height()) / 2);
  button.add_child(picture);
  // The right or wrong mark of the later frames goes above the picture, which code added above the art.
  for (int frame = 2; frame <= button.total_frames(); ++frame) {
    button.add_frame_script(frame, [](rt::Clip& shown) {
      if (auto mark = shown.get_child_by_name(mark_name))
        shown.set_child_index(*mark, shown.num_children() - 1);
    });
  }
}

std::string mcq3_class::option_of_function(const rt::Clip& button) const {
  // The topmost bitmap among the children gives the name.
  for (auto j = button.num_children(); j > 0; --j) {
    auto child = button.child_at(j - 1);
    if (std::dynamic_pointer_cast<rt::Bitmap>(child)) return child->name();
  }
  return "";
}

std::string mcq3_class::option_name_function(const std::string& option) const { return picture_name_function(option); }

void mcq3_class::edit_text_field_function(rt::Clip& holder) const {
  auto text = holder.get_child_as<rt::TextField>("question_text_var");
  // The field is sized to its words first, because the last step centres it by its height: a text
  // 60 high in a holder 300 high stands at y 120.
  text->set_auto_size(rt::AutoSize::left);
  auto format = text->default_format();
  format.align = text->num_lines() > 1 ? rt::TextAlign::left : rt::TextAlign::center;
  text->set_default_format(format);
  text->set_format(format);
  text->set_y(holder.local_bounds().height / 2 - text->height() / 2);
}

}  // namespace app
