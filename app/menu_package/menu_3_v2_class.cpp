/*
 * Arranges a menu in two halves with a bar between them: the book's icon and pink menu above, the
 * conversations' icon and menu below. lay_out() sets the order: the bar comes first because the
 * lower menu's height is limited by it, the columns are placed once the sizes are final, and the
 * buttons are armed last. A tapped conversation button passes its index in the held pack's list to
 * the say_class parent.
 */
#include "app/menu_package/menu_3_v2_class.h"

#include <algorithm>
#include <cctype>
#include <optional>

#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/statics.h"
#include "app/say_package/say_class.h"
#include "runtime/display/text_field.h"
#include "runtime/display/utf8.h"

namespace app {
namespace {

// These three lengths count code points, not bytes, and apply after a closing full stop has been
// dropped.
constexpr std::size_t whole_title_length = 30;
constexpr std::size_t cut_search_length = 28;
constexpr std::size_t hard_cut_length = 27;
constexpr int measured_frame = 3;
const std::string conversation_button_prefix = "btn_conver_reader_";
const std::string button_suffix = "_var";

// The held book's conversation documents, in order.
record_list held_conversations() {
  auto pack = held_book_pack_function();
  return pack ? pack->list(preview_box_v2_class::CONVERXML) : record_list{};
}

// A null record or one without a document gives an empty title.
std::string title_of(const record_ptr& conversation) {
  const auto& document =
      conversation ? conversation->document(preview_box_v2_class::CONVERSATION_DOCUMENT) : nullptr;
  return document ? document->document_element().child("title").text().get() : "";
}

// The index a conversation button's name carries: "btn_conver_reader_" + index + "_var".
std::optional<int> conversation_index(const std::string& name) {
  if (!name.starts_with(conversation_button_prefix) || !name.ends_with(button_suffix)) return std::nullopt;
  const auto digits = name.substr(conversation_button_prefix.size(),
                                  name.size() - conversation_button_prefix.size() - button_suffix.size());
  // At most three digits are accepted, so std::stoi below can neither fail nor overflow:
  // "btn_conver_reader_12_var" gives 12, while an index of 1000 is refused. The lambda takes
  // unsigned char because std::isdigit is undefined for negative values.
  if (digits.empty() || digits.size() > 3 ||
      !std::all_of(digits.begin(), digits.end(), [](unsigned char c) { return std::isdigit(c) != 0; })) {
    return std::nullopt;
  }
  return std::stoi(digits);
}

// A block of parts standing one above the other, centred between `top` and `bottom` from `left`.
void stack_centred(const std::vector<rt::DisplayObject*>& parts, double left, double top, double bottom) {
  double height = 0;
  for (auto* part : parts) height += part->height();
  // Parts 40 and 160 high between 0 and 300 start at y 50 and 90. A block taller than its space
  // sticks out equally at both ends.
  double y = top + (bottom - top - height) / 2;
  for (auto* part : parts) {
    place_function(*part, left, y);
    y += part->height();
  }
}

}  // namespace

menu_3_v2_class::menu_3_v2_class() : say_menu_base("menu_3_v2_class", 1.0 / 3) {}

std::string menu_3_v2_class::shown_title_function(const std::string& title) {
  // Working on code points makes an accented letter stored as one code point count once, and keeps
  // the cut from splitting a UTF-8 sequence.
  std::u32string shown = rt::utf8_to_code_points(title);
  if (!shown.empty() && shown.back() == U'.') shown.pop_back();
  if (shown.size() <= whole_title_length) return rt::code_points_to_utf8(shown);
  // A long title is cut at the last blank among its first 28 characters: with blanks at 24 and 29,
  // the first 24 are kept and " ..." follows. If there is no blank, or only one at the very start,
  // 27 characters are kept.
  const auto blank = shown.substr(0, cut_search_length).rfind(U' ');
  const std::size_t kept = blank == std::u32string::npos || blank == 0 ? hard_cut_length : blank;
  return rt::code_points_to_utf8(shown.substr(0, kept)) + " ...";
}

void menu_3_v2_class::lay_out() {
  build_divider();
  build_conversation_parts();
  // place_columns() uses these four without testing them; the labels and the side panel may be
  // absent.
  if (!icon_var || !pink_menu_var || !conver_icon_var || !conver_menu_var) return;
  place_columns();
  arm_conversation_buttons();
}

void menu_3_v2_class::build_divider() {
  const double gap = statics::app_gap;
  divider_var = std::make_shared<rt::Shape>();
  divider_var->set_name("divider_var");
  divider_var->begin_fill(0xFFFFFF);
  divider_var->draw_rect(0, 0, main::stage_fullScreenWidth, gap);
  divider_var->end_fill();
  divider_var->set_y((main::stage_fullScreenHeight - gap) / 2);
  // Placed directly above the background, so it stays beneath the parts that lie higher.
  add_child_at(divider_var, bg_var ? *index_of(*bg_var) + 1 : 1);
}

void menu_3_v2_class::build_conversation_parts() {
  if (!icon_var) return;
  const double gap = statics::app_gap;
  conver_icon_var =
      add_art("common_ui." + held_shelf_level() + "_conver_menu_icons_linkage", "conver_icon_var");
  if (conver_icon_var) {
    conver_icon_var->go_to_and_stop(1);
    // Sharing the book icon's width lets one left edge serve both icons in place_columns().
    scale_to_width_function(*conver_icon_var, icon_var->width());
    conver_icon_var->go_to_and_stop(held_icon_frame());
  }
  conver_label_var = add_art("common_ui.say_menu_conver_cover_label_linkage", "conver_label_var");
  if (conver_label_var && conver_icon_var) {
    scale_to_width_function(*conver_label_var, conver_icon_var->width());
  }
  conver_menu_var = add_art("common_ui.purple_conver_menu_linkage", "conver_menu_var");
  if (!conver_menu_var || !conver_icon_var) return;
  // Measuring on one fixed frame keeps the scale the same for any number of conversations;
  // arm_conversation_buttons() picks the real frame later.
  conver_menu_var->go_to_and_stop(measured_frame);
  const double label_height = conver_label_var ? conver_label_var->height() : 0;
  // The menu is as high as the label and icon beside it plus a gap, but no higher than its half
  // allows. With a stage 600 high and a gap of 10 the limit is 270: a label of 40 and an icon of
  // 180 give 230, while an icon of 250 would give 300 and is held to 270.
  const double room = main::stage_fullScreenHeight / 2 - divider_var->height() - 2 * gap;
  scale_to_height_function(*conver_menu_var, std::min(label_height + conver_icon_var->height() + gap, room));
  if (pink_menu_var) scale_to_width_function(*pink_menu_var, conver_menu_var->width());
}

// Icons (with their labels) form the left column and the menus the right one; the upper half holds the
// book's parts, the lower half the conversations'.
void menu_3_v2_class::place_columns() {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  const double gap = statics::app_gap;
  const double side = side_panel_var ? side_panel_var->width() : 0;
  // The free width is split into three. With a width of 1000, a panel of 200, an icon of 200, a
  // menu of 280 and a gap of 10, room is 110; if the panel ends at 200, the icons start at 310 and
  // the menus at 630.
  const double room = (width - side - icon_var->width() - pink_menu_var->width() + gap) / 3;
  const double icons_left = side_panel_right() + room;
  const double menus_left = icons_left + icon_var->width() + room + gap;
  const double upper_bottom = divider_var->y(), lower_top = divider_var->y() + divider_var->height();
  std::vector<rt::DisplayObject*> book{icon_var.get()}, conversation{conver_icon_var.get()};
  // Labels go in front of the icons in the lists, which puts them on top in the stack.
  if (icon_label_var) book.insert(book.begin(), icon_label_var.get());
  if (conver_label_var) conversation.insert(conversation.begin(), conver_label_var.get());
  stack_centred(book, icons_left, 0, upper_bottom);
  stack_centred({pink_menu_var.get()}, menus_left, 0, upper_bottom);
  stack_centred(conversation, icons_left, lower_top, height);
  stack_centred({conver_menu_var.get()}, menus_left, lower_top, height);
}

void menu_3_v2_class::arm_conversation_buttons() {
  const auto conversations = held_conversations();
  const int count = static_cast<int>(conversations.size());
  // The menu's frame number is the number of conversations. It is chosen before the children are
  // read, so that the loop sees the buttons of that frame.
  conver_menu_var->go_to_and_stop(count);
  for (const auto& child : conver_menu_var->children()) {
    const auto index = conversation_index(child->name());
    auto button = std::dynamic_pointer_cast<rt::Clip>(child);
    if (!index || !button) continue;
    // With two conversations, buttons 0 and 1 are armed and a button 2 is hidden, which also keeps
    // the list access below in range.
    if (*index >= count) {
      button->set_visible(false);
      continue;
    }
    button->go_to_and_stop(1);
    if (auto title = std::dynamic_pointer_cast<rt::TextField>(button->find_by_name("title_var"))) {
      title->set_text(shown_title_function(title_of(conversations[*index])));
    }
    // The index is copied into the handler, as the loop's variable is gone by the time of a tap.
    on_tap_function(*button, [this, index = *index] {
      if (auto* host = dynamic_cast<say_class*>(parent())) {
        host->selection_class(say_class::CONVERSATION_MODE, index);
      }
    });
  }
}

}  // namespace app
