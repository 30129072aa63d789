#include "app/quiz_scoring_package/quiz_score_chart_class.h"

#include <algorithm>
#include <cmath>
#include <iterator>

#include "app/ManagerEvent.h"
#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/score_string.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "app/misc_package/whole_number.h"
#include "app/networking_package/network_main_class.h"
#include "app/quiz_scoring_package/category_scores_document.h"
#include "app/quiz_scoring_package/level_slots.h"
#include "app/quiz_scoring_package/score_main_class.h"
#include "app/quiz_scoring_package/speech_score_reply.h"
#include "app/say_package/score_list_class.h"
#include "app/sr_manager_package/LevelPackLoadingManager.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"

namespace app {
namespace {

constexpr int most_blocks = 10;
// Above this percent the first eight blocks share the colour of block 8.
constexpr long long green_above = 70;
constexpr int shared_colour_blocks = 8;
constexpr double pointer_move_seconds = 0.5;
constexpr double jump_seconds = 1.3;
constexpr double label_fade_seconds = 1;
constexpr double follow_seconds = 1.5;
constexpr double scroll_step = 0.1;
constexpr double dimmed_alpha = 0.5;
constexpr int pointer_rest_frame = 1;
constexpr int pointer_title_frame = 3;
constexpr int pointer_faded_frame = 4;
constexpr int speech_activity = 1;
constexpr int speech_app_type = 1;
const std::string speaking_word = "Speaking";
const std::string speaking_category = "97";
const std::string attempted_score = "Attempted";

double W() { return main::stage_fullScreenWidth; }
double H() { return main::stage_fullScreenHeight; }
double g() { return statics::app_gap; }

long long whole_or_zero(std::string_view text) { return read_whole_number(text).value_or(0); }

std::shared_ptr<rt::Shape> invisible_rect(double x, double y, double width, double height) {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(0xFFFFFF, 0);
  shape->draw_rect(x, y, width, height);
  shape->end_fill();
  return shape;
}

void set_text_of(rt::Container& holder, const std::string& field, const std::string& text) {
  if (auto shown = holder.get_child_as<rt::TextField>(field)) shown->set_text(text);
}

}  // namespace

quiz_score_chart_class::quiz_score_chart_class(std::string level) : level_var(std::move(level)) {
  set_name("score_info_var");
  if (main::instance) main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  listen_once(*this, rt::event_type::added_to_stage, [this] {
    if (!main::instance || !main::instance->network_var) return;
    main::instance->network_var->get_score_for_quiz_score_function(
        level_var, statics::SCORE_LIST_STATIC, 0,
        std::dynamic_pointer_cast<score_chart_interface>(shared_from_this()));
  });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

// ---- Building ----

void quiz_score_chart_class::process_recieved_data_function(const xml_document_ptr& document) {
  if (built_var || !document) return;
  built_var = true;
  xml_var = document;
  arrange_xml_function(document->document_element());
  init_books_container_function();
  if (auto* side_menu = dynamic_cast<score_main_class*>(parent())) side_menu->resize_score_info_var_function();
  put_background();
  assign_book_function();
  init_slider_function();
  show_blocks_in_window();
  if (main::instance) main::instance->stop_progress_function();
}

// Only the blocks that stand in the window are drawn: a long list costs a frame no more than a short one.
void quiz_score_chart_class::show_blocks_in_window() {
  const double top = mask_container_var->y();
  const double bottom = top + mask_container_var->height();
  for (const auto& block : unit_container_array) {
    const double block_top = scroll_container_var->y() + block->y();
    block->set_visible(block_top < bottom && block_top + block->height() > top);
  }
}

void quiz_score_chart_class::arrange_xml_function(const pugi::xml_node& root) {
  const long long own_level = category_scores_document::account_level_function().value_or(0);
  const auto categories = root.child("categories");
  for (const auto& assessment : root.child("assessments").children("assessment")) {
    const std::string level = assessment.attribute("level").value();
    if (whole_or_zero(level) > own_level) continue;
    const std::string unit = assessment.attribute("unit").value();
    const std::string category_id = assessment.attribute("category_id").value();
    const auto category = categories.find_child_by_attribute("category", "category_id", category_id.c_str());
    auto score = std::make_shared<record>(record{
        {statics::QUIZ_LEVEL_STATICS, level},
        {statics::QUIZ_UNIT_STATICS, unit},
        {statics::QUIZ_SCORE_STATICS, std::string(assessment.attribute("score").value())},
        {statics::QUIZ_CATEGORY_STATICS,
         category ? std::string(category.text().get()) + "_" + category_id + "_" + level + "-" + unit
                  : std::string()},
        {statics::QUIZ_NAME_STATICS, std::string(assessment.text().get())},
        {statics::QUIZ_ISSENTENCE_STATICS, std::string_view(assessment.attribute("isSpeechSentence").value()) == "1"}});
    auto same_level = std::find_if(assessment_bag_var.begin(), assessment_bag_var.end(),
                                   [&](const auto& units) { return units.front().level == level; });
    if (same_level == assessment_bag_var.end()) {
      assessment_bag_var.push_back({});
      same_level = std::prev(assessment_bag_var.end());
    }
    auto same_unit = std::find_if(same_level->begin(), same_level->end(),
                                  [&](const unit_scores& entry) { return entry.unit == unit; });
    if (same_unit == same_level->end()) same_unit = same_level->insert(same_level->end(), {level, unit, {}, {}});
    same_unit->records.push_back(std::move(score));
  }
}

std::shared_ptr<rt::Container> quiz_score_chart_class::make_unit_block(unit_scores& unit) {
  auto block = std::make_shared<rt::Container>();
  auto icon = still_art_function("common_ui.btn_" + level_var + "P_menu_icons_linkage");
  double divider_y = 0;
  double content_right = 0;
  if (icon) {
    icon->set_name("icon_var");
    icon->set_scale((W() / 5 - 4 * g()) / icon->width());
    icon->set_position(1.2 * g(), 2 * g());
    icon->set_mouse_enabled(false);
    block->add_child(icon);
    divider_y = icon->y() + icon->height() + 2 * g();
  }
  auto divider = still_art_function("divider_horizonal_linkage");
  const double icon_right = icon ? icon->x() + icon->width() : 0;
  const double icon_top = icon ? icon->y() : 2 * g();
  for (std::size_t k = 0; k < unit.records.size(); ++k) {
    auto bar = still_art_function("score_bar_linkage");
    if (!bar) break;
    bar->set_name(unit.level + "_" + unit.unit);
    bar->set_scale(W() * 11 / 15 / bar->width());
    bar->set_position(icon_right + g(), icon_top + static_cast<double>(k) * (bar->height() + 2 * g()));
    if (auto percentage = bar->get_child_as<rt::Clip>("percentage_var")) percentage->go_to_and_stop(1);
    divider_y = std::max(divider_y, bar->y() + bar->height() + 2 * g());
    content_right = std::max(content_right, bar->x() + bar->width());
    block->add_child(bar);
    unit.bars.push_back(std::move(bar));
  }
  if (divider) {
    divider->set_scale(W() * 83 / 90 / divider->width());
    divider->set_alpha(0.8);
    divider->set_mouse_enabled(false);
    divider->set_position(0, divider_y);
    block->add_child(divider);
    content_right = std::max(content_right, divider->width());
  }
  block->set_name(category_scores_document::book_title_function(*xml_var, unit.level, unit.unit)
                      .value_or("Level " + unit.level + " Unit " + unit.unit));
  block->add_child_at(invisible_rect(0, 0, content_right + g(), divider_y), 0);
  if (divider) divider->set_width(block->width());
  return block;
}

void quiz_score_chart_class::init_books_container_function() {
  scroll_container_var = std::make_shared<rt::Container>();
  scroll_container_var->set_name("scroll_container_var");
  double y = 0;
  for (auto& level : assessment_bag_var) {
    for (auto& unit : level) {
      auto block = make_unit_block(unit);
      block->set_position(0, y);
      y += block->height() + 2 * g();
      scroll_container_var->add_child(block);
      unit_container_array.push_back(std::move(block));
    }
  }
  const rt::Rect list = scroll_container_var->bounds_in_parent();
  scroll_container_var->add_child_at(invisible_rect(0, 0, list.x + list.width, list.y + list.height), 0);
  mask_container_var = invisible_rect(0, 0, W(), H());
  mask_container_var->set_name("mask_container_var");
  mask_container_var->set_mouse_enabled(false);
  mask_container_var->set_y(g());
  add_child(mask_container_var);
  scroll_container_var->set_y(2 * g());
  scroll_container_var->set_mask(mask_container_var);
  add_child(scroll_container_var);
  arm_drag_scrolling();
}

void quiz_score_chart_class::arm_drag_scrolling() {
  const double list_height = scroll_container_var->height();
  if (unit_container_array.empty() || list_height <= H()) return;
  scroll_amount_var = list_height - H() + 3 * g();
  const double short_by = H() - unit_container_array.back()->height() - 2 * g();
  if (short_by > 0) scroll_amount_var += std::ceil(short_by / scroll_step) * scroll_step;
  listen(*scroll_container_var, rt::event_type::pointer_down, [this](rt::Event&) {
    if (card_open_var || !stage()) return;
    allow_drag_var = true;
    stage()->start_drag(scroll_container_var, false, rt::Rect{0, g(), 0, -scroll_amount_var});
  });
}

void quiz_score_chart_class::put_background() {
  bg_var = still_art_function("bg_bottom_score_linkage");
  if (!bg_var) return;
  bg_var->set_name("bg_var");
  bg_var->set_width(W());
  bg_var->set_height(std::max(H(), scroll_container_var->y() + scroll_container_var->height()));
  bg_var->set_position(0, 0);
  add_child_at(bg_var, 0);
}

// ---- Bars ----

std::string quiz_score_chart_class::book_attribute(const std::string& level, const std::string& unit,
                                                   const char* name) const {
  return category_scores_document::book_attribute_function(level_var, level, unit, name).value_or("");
}

void quiz_score_chart_class::assign_book_function() {
  std::size_t block = 0;
  for (auto& level : assessment_bag_var) {
    for (auto& unit : level) {
      const auto icon = unit_container_array[block++]->get_child_as<rt::Clip>("icon_var");
      if (icon) icon->go_to_and_stop(menu_frame_of(book_attribute(unit.level, unit.unit, "mid")));
      for (std::size_t k = 0; k < unit.bars.size(); ++k) fill_bar(*unit.bars[k], *unit.records[k]);
    }
  }
}

void quiz_score_chart_class::fill_bar(rt::Clip& bar, const record& score) {
  const std::string& category = score.text(statics::QUIZ_CATEGORY_STATICS);
  set_text_of(bar, "quiz_name_field_var", score.text(statics::QUIZ_NAME_STATICS));
  set_text_of(bar, "quiz_type_field_var", category.substr(0, category.find('_')));
  const bool speaking = (category.find(speaking_word) != std::string::npos &&
                         category.find(speaking_category) != std::string::npos) ||
                        score.truth(statics::QUIZ_ISSENTENCE_STATICS);
  bar.set_mouse_children(false);
  bar.set_mouse_enabled(speaking);
  // A speaking bar opens its details from a tap on its name or its category.
  if (speaking) {
    listen(bar, rt::event_type::click, [this, &bar](rt::Event& event) {
      const auto* pointer = event.as<rt::PointerEvent>();
      auto name = bar.get_child_as<rt::TextField>("quiz_name_field_var");
      auto category = bar.get_child_by_name("quiz_type_field_var");
      const rt::Point at = pointer ? rt::Point{pointer->stage_x(), pointer->stage_y()} : rt::Point{};
      const bool on_field = (name && name->bounds_in(nullptr).contains(at)) ||
                            (category && category->bounds_in(nullptr).contains(at));
      if (on_field) on_open_details_function(bar.name(), name ? name->text() : "");
    });
  }
  auto percentage = bar.get_child_as<rt::Clip>("percentage_var");
  auto attempt = bar.get_child_by_name("attempt_var");
  const std::string& text = score.text(statics::QUIZ_SCORE_STATICS);
  if (attempt) attempt->set_visible(text == attempted_score);
  if (!percentage) return;
  if (text == attempted_score) {
    percentage->go_to_and_stop(3);
  } else if (text == "NOT DONE" || text.empty() || text == " ") {
    percentage->go_to_and_stop(2);
  } else {
    const bool fraction = text.find('/') != std::string::npos;
    const long long percent = fraction ? score_string::percent_function(text) : whole_or_zero(text);
    set_text_of(*percentage, "percentage_field_var", (fraction ? std::to_string(percent) : text) + "%");
    put_blocks_function(percent, bar);
  }
}

void quiz_score_chart_class::put_blocks_function(long long percent, rt::Clip& bar) {
  auto area = bar.get_child_by_name("attempt_var");
  if (!area) return;
  const rt::Rect box = area->bounds_in_parent();
  // A tenth rounded half up, within 0 to 10 whatever the percent.
  const long long blocks = std::clamp<long long>((percent + 5) / 10, 0, most_blocks);
  std::string art;
  for (long long i = 1; i <= blocks; ++i) {
    const std::string own = "att_ui.bar_color_" +
                            std::to_string(percent > green_above && i <= shared_colour_blocks ? shared_colour_blocks : i);
    if (rt::AssetLibrary::current().has_class(own)) art = own;
    auto block = art.empty() ? nullptr : still_art_function(art);
    if (!block) continue;
    block->set_name(art);
    block->set_mouse_enabled(false);
    block->set_scale_x(box.width / most_blocks / block->width());
    block->set_scale_y(box.height / block->height());
    block->set_position(box.x + static_cast<double>(i - 1) * box.width / most_blocks, box.y);
    bar.add_child(block);
  }
}

// ---- Slider ----

void quiz_score_chart_class::init_slider_function() {
  base_var = still_art_function("slider_vertical_bg_linkage");
  pointer_var = still_art_function("pointer_linkage");
  divider_var = still_art_function("divider_vertical_linkage");
  if (!base_var || !pointer_var || !divider_var) return;
  base_var->set_name("base_var");
  base_var->set_scale((H() - 6 * g()) / base_var->height());
  base_var->set_position(W() - 2 * g() - base_var->width(), 3 * g());
  add_child(base_var);
  pointer_var->set_name("pointer_var");
  pointer_var->set_mouse_children(false);
  pointer_var->set_scale((base_var->width() + 2 * g()) / pointer_var->width());
  pointer_var->set_position(base_var->x() + base_var->width() / 2, base_var->y());
  add_child(pointer_var);
  slide_amount_var = base_var->height();
  divider_var->set_name("divider_var");
  divider_var->set_mouse_enabled(false);
  divider_var->set_scale(H() / divider_var->height());
  divider_var->set_height(2 * H());
  divider_var->set_position(pointer_var->x() - pointer_var->width() / 2 - 2 * g(), 0);
  add_child(divider_var);
  if (unit_container_array.empty()) return;
  listen(*base_var, rt::event_type::click, [this](rt::Event& event) {
    if (auto* pointer = event.as<rt::PointerEvent>(); pointer && !card_open_var) {
      on_jump_function(local_y_of(pointer->stage_x(), pointer->stage_y()));
    }
  });
  listen(*pointer_var, rt::event_type::pointer_down, [this](rt::Event&) { on_sliding_function(true); });
  listen(*scroll_container_var, rt::event_type::pointer_move, [this](rt::Event&) { on_list_move(); });
  listen(*this, rt::event_type::enter_frame, [this](rt::Event&) {
    follow_step();
    show_blocks_in_window();
  });
  if (auto* on = stage()) listen(*on, rt::event_type::pointer_up, [this](rt::Event&) { on_stage_release(); });
}

double quiz_score_chart_class::local_y_of(double stage_x, double stage_y) const {
  const auto local = global_to_local({stage_x, stage_y});
  return local ? local->y : 0;
}

std::size_t quiz_score_chart_class::block_at(double y) const {
  const double step = slide_amount_var / static_cast<double>(unit_container_array.size());
  const double index = step > 0 ? std::floor((y - base_var->y()) / step) : 0;
  return static_cast<std::size_t>(std::clamp(index, 0.0, static_cast<double>(unit_container_array.size() - 1)));
}

void quiz_score_chart_class::show_block_title(std::size_t block) {
  pointer_var->go_to_and_stop(pointer_title_frame);
  if (auto label = pointer_var->get_child_as<rt::Clip>("label_var")) {
    set_text_of(*label, "index_var", unit_container_array[block]->name());
  }
}

void quiz_score_chart_class::on_jump_function(double local_y) {
  const std::size_t block = block_at(local_y);
  rt::anim::stop_tweens_of(*pointer_var);
  pointer_var->set_y(local_y);
  show_block_title(block);
  rt::anim::stop_tweens_of(*scroll_container_var);
  rt::anim::to(scroll_container_var, jump_seconds, {{"y", -unit_container_array[block]->y()}});
  rt::anim::to(pointer_var, label_fade_seconds, {{"frame", pointer_faded_frame}}, {.delay = jump_seconds});
}

void quiz_score_chart_class::on_sliding_function(bool start) {
  if (!start) {
    if (!allow_slide_var) return;
    allow_slide_var = false;
    if (stage()) stage()->stop_drag();
    pointer_var->go_to_and_stop(pointer_rest_frame);
    return;
  }
  if (card_open_var || !stage()) return;
  rt::anim::stop_tweens_of(*pointer_var);
  allow_slide_var = true;
  followed_block_var.reset();
  stage()->start_drag(pointer_var, false, rt::Rect{pointer_var->x(), base_var->y(), 0, slide_amount_var});
  follow_step();
}

void quiz_score_chart_class::follow_step() {
  if (!allow_slide_var) return;
  const std::size_t block = block_at(pointer_var->y());
  // The list already on its way to this block goes on, under the title already shown.
  if (followed_block_var == block) return;
  followed_block_var = block;
  show_block_title(block);
  rt::anim::stop_tweens_of(*scroll_container_var);
  rt::anim::to(scroll_container_var, follow_seconds, {{"y", -unit_container_array[block]->y()}});
}

void quiz_score_chart_class::on_list_move() {
  if (card_open_var || allow_slide_var) return;
  std::size_t first = 0;
  for (std::size_t k = 0; k < unit_container_array.size(); ++k) {
    if (scroll_container_var->y() + unit_container_array[k]->y() + g() >= 0) {
      first = k;
      break;
    }
  }
  const double step = slide_amount_var / static_cast<double>(unit_container_array.size());
  rt::anim::to(pointer_var, pointer_move_seconds, {{"y", base_var->y() + step * static_cast<double>(first)}});
}

void quiz_score_chart_class::on_stage_release() {
  if (allow_drag_var) {
    allow_drag_var = false;
    if (stage()) stage()->stop_drag();
  }
  on_sliding_function(false);
}

// ---- Speech-score detail ----

void quiz_score_chart_class::on_open_details_function(const std::string& bar_name, const std::string& bar_title) {
  if (card_open_var || !main::instance) return;
  main::instance->show_progress_function(statics::PROGRESS_TYPE_LOAD);
  score_loader_var = std::make_shared<LevelPackLoadingManager>();
  const bool words = bar_title.find(statics::SPEECH_WORD_NAME) != std::string::npos;
  score_loader_var->add_status_listener([this, words](const ManagerEvent& event) {
    words ? on_word_scores_function(event) : on_sentence_scores_function(event);
  });
  const auto split = bar_name.find('_');
  const std::string level = bar_name.substr(0, split);
  const std::string unit = split == std::string::npos ? "" : bar_name.substr(split + 1);
  const auto& account = main::instance->user_data_obj_var;
  score_loader_var->LoadSRScore(static_cast<int>(whole_or_zero(level)), static_cast<int>(whole_or_zero(unit)),
                                whole_or_zero(account.text(statics::LOCAL_STUDID_STATIC)), speech_activity,
                                account.text(statics::LOCAL_USERTYPE_STATIC), statics::app_php(),
                                speech_app_type, account.text(statics::LOCAL_USERID_STATIC),
                                account.text(statics::LOCAL_STUDTEACH_STATIC),
                                whole_or_zero(book_attribute(level, unit, "id")), true);
}

bool quiz_score_chart_class::fetch_failed(const ManagerEvent& event) {
  if (event.METype() == ManagerEvent::TYPE_COMPLETE) return false;
  if (event.METype() == ManagerEvent::TYPE_ERROR && main::instance) {
    main::instance->update_error_function(statics::ERROR_TYPE_CONNECTION, "", event.MECode());
  }
  return true;
}

void quiz_score_chart_class::on_word_scores_function(const ManagerEvent& event) {
  if (fetch_failed(event)) return;
  call_score_list_function(speech_score_reply::word_rows_function(event.MEMessage()), {}, true);
}

void quiz_score_chart_class::on_sentence_scores_function(const ManagerEvent& event) {
  if (fetch_failed(event)) return;
  call_score_list_function({}, speech_score_reply::sentence_rows_function(event.MEMessage()), false);
}

void quiz_score_chart_class::call_score_list_function(const record_list& words,
                                                      const std::vector<speech_sentence_item>& sentences,
                                                      bool word_rows) {
  auto card = std::make_shared<score_list_class>();
  add_child(card);
  if (card->width() > 0) card->set_scale(5.0 / 6 * width() / card->width());
  const rt::Rect box = card->bounds_in_parent();
  card->set_position(card->x() + W() / 2 - (box.x + box.width / 2), card->y() + H() / 2 - (box.y + box.height / 2));
  if (word_rows) {
    card->new_init_words_listing_function(words, statics::SPEECH_NAVI_CLOSE);
  } else {
    card->init_sentences_listing_function(sentences, static_cast<int>(sentences.size()), statics::SPEECH_NAVI_CLOSE);
  }
  card->show_loading_circle_function(false);
  disable_scrolling_function(true);
  if (main::instance) main::instance->stop_progress_function();
}

void quiz_score_chart_class::disable_scrolling_function(bool disabled) {
  card_open_var = disabled;
  if (disabled) on_stage_release();
  for (rt::DisplayObject* part : {static_cast<rt::DisplayObject*>(scroll_container_var.get()),
                                  static_cast<rt::DisplayObject*>(divider_var.get()),
                                  static_cast<rt::DisplayObject*>(pointer_var.get()),
                                  static_cast<rt::DisplayObject*>(base_var.get())}) {
    if (!part) continue;
    part->set_alpha(disabled ? dimmed_alpha : 1);
    if (part != divider_var.get()) part->set_mouse_enabled(!disabled);
  }
  // Nothing inside the list takes a tap while a card is open.
  if (scroll_container_var) scroll_container_var->set_mouse_children(!disabled);
}

void quiz_score_chart_class::remove_score_board_funciton() {
  for (std::size_t i = num_children(); i-- > 0;) {
    if (std::dynamic_pointer_cast<score_list_class>(child_at(i))) remove_child_at(i);
  }
  disable_scrolling_function(false);
}

// ---- Listeners and teardown ----

void quiz_score_chart_class::listen(rt::DisplayObject& object, std::string_view type,
                                    std::function<void(rt::Event&)> handler) {
  listeners_var.emplace_back(object.weak_from_this(), object.add_listener(type, std::move(handler)));
}

void quiz_score_chart_class::tear_down() {
  if (allow_drag_var || allow_slide_var) {
    if (auto* on = stage()) on->stop_drag();
  }
  for (const auto& [object, id] : listeners_var) {
    if (auto alive = object.lock()) alive->remove_listener(id);
  }
  listeners_var.clear();
  score_loader_var.reset();
  for (auto* moving : {static_cast<rt::DisplayObject*>(scroll_container_var.get()),
                       static_cast<rt::DisplayObject*>(pointer_var.get())}) {
    if (moving) rt::anim::stop_tweens_of(*moving);
  }
  remove_children();
  unit_container_array.clear();
  assessment_bag_var.clear();
}

}  // namespace app
