/*
 * Lists the worksheets for the held book and hands the tapped one to its primary_play_v1 parent.
 * On entering the stage it builds the side panel and then asks the server; the reply becomes
 * records in play_list_var, and these become clips in row_clips_var under the same index. If the
 * list fits the screen, each row has its own tap handler; if not, the list container takes the
 * presses and the code itself tells a tap from a drag. Leaving the stage sets gone_, after which a
 * late reply is dropped.
 */
#include "app/menu_package/menu_2_prischool_class.h"

#include <cmath>

#include "app/main.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/network_main_class.h"
#include "app/play_package/primary/primary_play_v1.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"

namespace app {
namespace {

// A clip that has no text field of this name is left as it is.
void set_text(const rt::Container& clip, const std::string& field, const std::string& text) {
  if (auto found = clip.get_child_as<rt::TextField>(field)) found->set_text(text);
}

std::string held_text(const record_ptr& held, const std::string& key) { return held ? held->text(key) : ""; }

// Text that is not a whole number counts as 0. Together with held_text(), which gives empty text
// for a null record, this lets callers read a number without first testing that a book is held.
int whole_number_of(const std::string& text) { return static_cast<int>(read_whole_number(text).value_or(0)); }

}  // namespace

menu_2_prischool_class::menu_2_prischool_class() {
  set_name("menu_2_prischool_class");
  // The panel comes before the request, because the rows and the empty-list message are laid out
  // from its width.
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    init_this_function();
    get_play_list_function();
  });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { remove_all_function(); });
}

// Without a panel this is 0, so the list starts at the left edge and takes the full width.
double menu_2_prischool_class::side_panel_width() const { return side_bar_var ? side_bar_var->width() : 0; }

void menu_2_prischool_class::init_this_function() {
  bg_var = still_art_function("common_ui.menu_0_bg_linkage");
  if (bg_var) {
    bg_var->set_name("bg_var");
    bg_var->set_scale(main::stage_fullScreenWidth / bg_var->width());
    add_child(bg_var);
  }
  side_bar_var = still_art_function("side_panel_linkage");
  if (!side_bar_var) return;
  side_bar_var->set_name("side_bar_var");
  side_bar_var->set_scale(main::stage_fullScreenHeight / side_bar_var->height());
  add_child(side_bar_var);
  if (auto back = side_bar_var->get_child_as<rt::Clip>("btn_green_back_var")) {
    on_tap_function(*back, [this] { on_back_function(); });
  }
  // Called only once the panel exists, since the icon is added to it without a test.
  init_icon_function();
}

void menu_2_prischool_class::init_icon_function() {
  auto* container = current_container_function();
  if (!container) return;
  const std::string icon_class = "common_ui.btn_" + held_text(container->held_cat_var, statics::CAT_LEVEL_STATIC) +
                                 "_menu_icons_linkage";
  // The class name is put together from the held category's level, so it is looked up first; a
  // level without such art leaves the panel without an icon.
  if (!rt::AssetLibrary::current().has_class(icon_class)) return;
  icon_var = still_art_function(icon_class);
  icon_var->set_name("icon_var");
  icon_var->go_to_and_stop(1);
  side_bar_var->add_child(icon_var);
  // The marker is a placeholder in the panel's art: it gives the icon's width, its centre in x and
  // its top in y, and is then hidden. With a marker 120 wide at x 100 and icon art 240 wide, the
  // scale is 0.5 and the icon starts at x 40.
  if (auto marker = side_bar_var->get_child_by_name("icon_position_marker")) {
    icon_var->set_scale(marker->width() / icon_var->width());
    icon_var->set_position(marker->x() - icon_var->width() / 2, marker->y());
    marker->set_visible(false);
  }
  set_text(*side_bar_var, "activity_tag_var", "Games");
  // The book's frame is set after the scaling, which was measured on frame 1, so icons of
  // different books get the same scale.
  icon_var->go_to_and_stop(whole_number_of(held_text(container->held_bk_var, statics::BOOKS_MENU_FRAME_STATICS)));
}

void menu_2_prischool_class::get_play_list_function() {
  auto* container = current_container_function();
  if (!container || !network_main_class::instance) return;
  // The reply may come after the list is closed; a weak pointer lets the object be released in the
  // meantime.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  network_main_class::instance->get_primary_playlist_function(
      whole_number_of(held_text(container->held_bk_var, statics::BOOKS_LEVEL_STATICS)),
      whole_number_of(held_text(container->held_bk_var, statics::BOOKS_UNIT_STATICS)),
      [self](const rt::WebOutcome& outcome) {
        if (auto list = std::static_pointer_cast<menu_2_prischool_class>(self.lock())) list->process_xml_function(outcome);
      });
}

void menu_2_prischool_class::process_xml_function(const rt::WebOutcome& outcome) {
  // The weak pointer only covers a destroyed list. This flag covers one that is torn down but
  // still referenced, whose clips and records have already been let go.
  if (gone_ || !main::instance) return;
  // The failure is tested first, and the fixed-word replies are sorted out before anything is
  // handed to the parser. Two of them must match the whole reply, while NO_ASSESSMENT may stand
  // anywhere in it.
  if (outcome.failed()) {
    main::instance->update_error_function(statics::ERROR_TYPE_QUIZ_DOWNLOAD, "",
                                          rt::NetFailure::number_in(outcome.failure->text));
  } else if (outcome.reply == "INVALIDUSER") {
    main::instance->update_error_function(statics::ERROR_TYPE_INVALID_USER);
  } else if (outcome.reply == "INVALIDDATA") {
    main::instance->update_error_function(statics::ERROR_TYPE_INVALID_ITEM);
  } else if (outcome.reply.find("NO_ASSESSMENT") != std::string::npos) {
    no_assessment_function();
    main::instance->stop_progress_function();
  } else {
    // A reply that does not parse shows an empty list.
    xml_var = xml_processing_class::parse_function(outcome.reply);
    arrange_xml_content_function();
    display_list_function();
    main::instance->stop_progress_function();
  }
}

void menu_2_prischool_class::no_assessment_function() {
  no_assessment_message_var = still_art_function("empty_feedback_linkage");
  if (!no_assessment_message_var) return;
  no_assessment_message_var->set_name("no_assessment_message_var");
  if (auto message = no_assessment_message_var->get_child_as<rt::Clip>("message_var")) {
    message->go_to_and_stop("frame_assessments");
  }
  const double width = main::stage_fullScreenWidth, side = side_panel_width();
  // The message fills the space right of the panel less ten gaps and is centred there. With a
  // width of 1000, a panel of 200 and a gap of 10 it becomes 700 wide and starts at x 250.
  // Dividing its height by 1.7 instead of 2 lifts it a little above the middle: 340 high on a
  // stage of 600, it starts at y 100 rather than 130.
  no_assessment_message_var->set_scale((width - side - 10 * statics::app_gap) / no_assessment_message_var->width());
  no_assessment_message_var->set_position(side + (width - side) / 2 - no_assessment_message_var->width() / 2,
                                          main::stage_fullScreenHeight / 2 - no_assessment_message_var->height() / 1.7);
  add_child(no_assessment_message_var);
}

void menu_2_prischool_class::arrange_xml_content_function() {
  if (!xml_var) return;
  const auto root = xml_var->document_element();
  const auto categories = root.child("categories");
  // Rows are collected in document order across all units, and that order becomes the order on
  // screen.
  for (auto unit : root.children("unit")) {
    for (auto assessments : unit.children("assessments")) {
      for (auto assessment : assessments.children("assessment")) {
        // An absent attribute reads as an empty string, so a worksheet without a score gets an
        // empty score, which display_list_function() shows with a frame of its own.
        auto row = std::make_shared<record>(record{
            {statics::PRI_PLAY_NAME_STATICS, std::string(assessment.text().get())},
            {statics::PRI_PLAY_ID_STATICS, std::string(assessment.attribute("id").value())},
            {statics::PRI_PLAY_SCORE_STATICS, std::string(assessment.attribute("score").value())},
            {statics::PRI_PLAY_TYPE_STATICS, std::string(assessment.attribute("typeid").value())},
            {statics::PRI_PLAY_SCHOOLID_STATICS, std::string(assessment.attribute("schoolid").value())}});
        // This is a view into the parsed document, not a copy; it stays valid because xml_var
        // holds the document during the loop.
        const std::string_view category_id = assessment.attribute("category_id").value();
        // The worksheet carries only a category number, so the name is looked up here. The first
        // match wins, and without a match the record's category is not set.
        for (auto category : categories.children("category")) {
          if (category_id == category.attribute("category_id").value()) {
            row->set(statics::PRI_PLAY_CATEGORY_STATICS, std::string(category.text().get()));
            break;
          }
        }
        play_list_var.push_back(std::move(row));
      }
    }
  }
}

void menu_2_prischool_class::display_list_function() {
  const double width = main::stage_fullScreenWidth, height = main::stage_fullScreenHeight;
  const double gap = statics::app_gap, side = side_panel_width();
  list_container_var = std::make_shared<rt::Container>();
  list_container_var->set_name("list_container_var");
  double bottom = 0;
  for (std::size_t i = 0; i < play_list_var.size(); ++i) {
    const auto& row = *play_list_var[i];
    auto clip = still_art_function("btn_play_list_item_with_score_linkage");
    if (!clip) return;
    clip->set_name("row_" + std::to_string(i));
    set_text(*clip, "item_name_field", row.text(statics::PRI_PLAY_NAME_STATICS));
    set_text(*clip, "item_category_field", row.text(statics::PRI_PLAY_CATEGORY_STATICS));
    const std::string& score = row.text(statics::PRI_PLAY_SCORE_STATICS);
    if (auto score_bg = clip->get_child_as<rt::Clip>("score_bg_var")) score_bg->go_to_and_stop(score.empty() ? 1 : 2);
    if (auto bg = clip->get_child_as<rt::Clip>("bg_var")) {
      // Only the exact text "0" selects frame 1; an empty school id selects frame 2 like other
      // values.
      bg->go_to_and_stop(row.text(statics::PRI_PLAY_SCHOOLID_STATICS) == "0" ? 1 : 2);
      set_text(*bg, "item_score_field_var", score);
    }
    clip->set_scale((width - side - 4 * gap) / clip->width());
    // Positions are relative to the list container, which is later moved to the panel's right
    // edge. With a width of 1000, a panel of 200, a gap of 10 and rows 80 high, each row is 760
    // wide at x 20, and the tops are at 40, 140 and 240.
    clip->set_position((width - side) / 2 - clip->width() / 2, i * (clip->height() + 2 * gap) + 4 * gap);
    list_container_var->add_child(clip);
    bottom = clip->y() + clip->height();
    row_clips_var.push_back(std::move(clip));
  }
  // An invisible rectangle behind the rows, as wide as the space beside the panel and ending four
  // gaps below the last row. Its height decides below whether the list must scroll; three rows
  // ending at 320 with a gap of 10 give 360.
  auto area = std::make_shared<rt::Shape>();
  area->begin_fill(0xFFFFFF, 0);
  area->draw_rect(0, 0, width - side, play_list_var.empty() ? 0 : bottom + 4 * gap);
  area->end_fill();
  list_container_var->add_child_at(area, 0);
  list_container_var->set_position(side, 0);
  add_child(list_container_var);
  // The mask is not a child of the list, so it stays in place while the list is dragged and cuts
  // off what leaves the area beside the panel.
  container_mask_var = std::make_shared<rt::Shape>();
  container_mask_var->begin_fill(0x000000);
  container_mask_var->draw_rect(side, 0, width - side, height);
  container_mask_var->end_fill();
  list_container_var->set_mask(container_mask_var);
  if (area->height() > height) {
    // The distance the list can travel: an area 900 high on a screen of 600 gives 300.
    scroll_amount_var = area->height() - height;
    enable_scrolling_function();
  } else {
    for (std::size_t i = 0; i < row_clips_var.size(); ++i) on_tap_function(*row_clips_var[i], [this, i] { click_list_item_function(i); });
  }
}

void menu_2_prischool_class::enable_scrolling_function() {
  list_container_var->add_listener(rt::event_type::pointer_down, [this](rt::Event& event) {
    if (auto* pointer = event.as<rt::PointerEvent>()) press_list_function(pointer->stage_y());
  });
  list_container_var->add_listener(rt::event_type::pointer_move, [this](rt::Event&) {
    // A press switches off pointer input for the rows, and the release does not switch it on
    // again; the first move after the drag does.
    if (!allow_drag_var) list_container_var->set_mouse_children(true);
  });
}

void menu_2_prischool_class::press_list_function(double stage_y) {
  auto* on = stage();
  if (!on) return;
  allow_drag_var = true;
  mouse_down_y_var = stage_y;
  list_container_var->set_mouse_children(false);
  // The bounds have no width, so the list moves only up and down. With a scroll amount of 300 its
  // y stays between -300, where the end shows, and 0, where the top shows.
  on->start_drag(list_container_var, false, rt::Rect{list_container_var->x(), -scroll_amount_var, 0, scroll_amount_var});
  // A release anywhere ends the drag: over the side panel and off the screen as well.
  if (!release_listener_var) {
    release_listener_var = on->add_listener(rt::event_type::pointer_up, [this](rt::Event& event) {
      if (auto* pointer = event.as<rt::PointerEvent>()) release_list_function(pointer->stage_x(), pointer->stage_y());
    });
  }
}

void menu_2_prischool_class::stop_list_drag_function() {
  allow_drag_var = false;
  auto* on = stage();
  if (!on) return;
  // The listener sits on the stage and holds a bare `this`, so it must be removed before the list
  // goes away.
  if (release_listener_var) on->remove_listener(*release_listener_var);
  release_listener_var.reset();
  // A drag of some other object is left running.
  if (on->dragged() == list_container_var) on->stop_drag();
}

void menu_2_prischool_class::release_list_function(double stage_x, double stage_y) {
  if (!allow_drag_var) return;
  stop_list_drag_function();
  // With a press at y 300, a release at 303 can be a tap and one at 304 is a drag; sideways
  // movement is not counted. A release over the side panel is not a tap, wherever the press began.
  if (std::abs(stage_y - mouse_down_y_var) >= tap_slop || stage_x < side_panel_width()) return;
  for (std::size_t i = 0; i < row_clips_var.size(); ++i) {
    // The rows had no pointer input during the press, so the one under the release is found by
    // testing the point against each clip.
    if (row_clips_var[i]->hit_test_point(stage_x, stage_y)) return click_list_item_function(i);
  }
}

void menu_2_prischool_class::click_list_item_function(std::size_t row) {
  auto* host = dynamic_cast<primary_play_v1*>(parent());
  if (!host || row >= play_list_var.size()) return;
  // The record is handed over before the call, so the host already has the selection when it opens
  // the worksheet.
  host->selected_item_var = play_list_var[row];
  host->init_work_sheet_function();
}

void menu_2_prischool_class::on_back_function() {
  if (auto back = side_bar_var ? side_bar_var->get_child_by_name("btn_green_back_var") : nullptr) {
    // Dropping the listeners first keeps a second tap from asking again.
    back->remove_all_listeners();
  }
  auto* host = parent();
  // The request goes to the grandparent, because its slot holds the whole activity and not just
  // this list. The call may lead to this object's removal, so nothing follows it.
  if (auto* hub = host ? as_opener(host->parent()) : nullptr) hub->clear_intereactivity_function();
}

void menu_2_prischool_class::remove_all_function() {
  gone_ = true;
  // This must run while list_container_var is still set, since the stage's dragged object is
  // compared with it.
  stop_list_drag_function();
  if (bg_var) remove_child(*bg_var);
  // The icon is a child of the panel, not of this container, so it is taken out there.
  if (icon_var && side_bar_var) side_bar_var->remove_child(*icon_var);
  if (side_bar_var) {
    if (auto back = side_bar_var->get_child_by_name("btn_green_back_var")) back->remove_all_listeners();
    remove_child(*side_bar_var);
  }
  if (no_assessment_message_var) remove_child(*no_assessment_message_var);
  if (container_mask_var) container_mask_var->clear();
  for (const auto& clip : row_clips_var) {
    clip->remove_all_listeners();
    if (list_container_var) list_container_var->remove_child(*clip);
  }
  row_clips_var.clear();
  play_list_var.clear();
  if (list_container_var) {
    list_container_var->remove_all_listeners();
    list_container_var->set_mask(nullptr);
    remove_child(*list_container_var);
  }
  remove_all_listeners();
  bg_var = icon_var = side_bar_var = no_assessment_message_var = nullptr;
  list_container_var = nullptr;
  container_mask_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
