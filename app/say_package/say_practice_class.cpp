/*
 * Lays out the page shared by speaking exercises and connects its controls, voices and score card
 * to a listening window. Once on the stage it builds the bar and starts the manager; when that is
 * ready, load_vo_function takes over, and answers go to judge. Taps on armed controls pass through
 * on_control, which silences and cancels what is running before the control's own action.
 * allow_click_navi_function sets what can be seen and whether Home works. Leaving the stage closes
 * the window first and then lets go of voices and art.
 */
#include "app/say_package/say_practice_class.h"

#include "app/main.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/anim/anim.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

constexpr int stage_set_up_frame = 1;
constexpr int stage_frame = 2;
constexpr double reward_width_share = 4.4;
constexpr double card_slide_seconds = 1;

// The key under which load_voices queues a voice and take_voice finds it, such as "mp3_0" for the
// first entry.
std::string voice_name(std::size_t index) { return "mp3_" + std::to_string(index); }

}  // namespace

say_practice_class::say_practice_class(const std::string& name, int mode)
    : window_var(*this, mode,
                 {.on_download =
                      [this](double fraction) {
                        // Notes that a download came first, so the bar is shared: the download
                        // fills it up to the threshold and load_voices fills the rest. With a
                        // threshold of 0.6, half a download shows 0.3.
                        two_parts_download_var = true;
                        if (main::instance) {
                          main::instance->animate_progress_function(fraction * downloading_thrashold_var,
                                                                    statics::PROGRESS_TYPE_LOAD);
                        }
                      },
                  .on_initialized = [this] { load_vo_function(); },
                  .on_answer = [this](const std::string& answer) { judge(answer); },
                  .on_recognising = [this] { allow_click_navi_function(controls::all_off); },
                  .on_start_failed =
                      [this] {
                        // Home is otherwise armed by allow_click_navi_function, which this failed
                        // start may not reach; without these two lines the child could not leave.
                        home_armed_var = true;
                        main::allow_click_function(true);
                      }}) {
  set_name(name);
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

say_practice_class::~say_practice_class() = default;

void say_practice_class::build() {
  auto fill = std::make_shared<rt::Shape>();
  fill->set_name("white_fill_var");
  fill->begin_fill(0xFFFFFF);
  fill->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  fill->end_fill();
  add_child(fill);
  say_bar_var = named_art_function("common_ui.say_bar_linkage", "say_bar_var");
  if (say_bar_var) {
    // Scaled before it is placed, because its position is worked out from the scaled height.
    say_bar_var->set_scale(main::stage_fullScreenWidth / say_bar_var->width());
    say_bar_var->set_position(0, main::stage_fullScreenHeight - say_bar_var->height());
    show(say_bar_var->get_child_by_name("btn_next_var"), false);
    // The button is armed now, but its taps do nothing while home_armed_var is false.
    arm(say_bar_var->get_child_by_name("btn_home_var"), &say_practice_class::home_tapped,
        &say_practice_class::home_armed_var);
    add_child(say_bar_var);
  }
  if (main::instance) main::instance->decode_feedback_voices_function();
  window_var.start_manager_function();
}

void say_practice_class::load_voices(const record_list& entries, std::function<void()> loaded) {
  queue_var = std::make_unique<rt::LoadQueue>(rt::Loop::current());
  for (std::size_t i = 0; i < entries.size(); ++i) {
    queue_var->add_file(voice_name(i), rt::LoadKind::sound, entries[i]->text(SRGlobal::OBJ_VODIR_PROPERTY_NAME));
  }
  queue_var->set_handlers(
      {.on_progress =
           [this](double fraction) {
             if (!main::instance) return;
             main::instance->animate_progress_function(
                 two_parts_download_var ? downloading_thrashold_var + (1 - downloading_thrashold_var) * fraction
                                        : fraction,
                 statics::PROGRESS_TYPE_LOAD);
           },
       .on_item_error = {},
       .on_complete = std::move(loaded)});
  queue_var->start();
}

// The queue is told to release the voice, so the caller has to keep what it gets. Null once the
// queue is gone, which voice_then_listen and play_voice accept.
std::shared_ptr<rt::Sound> say_practice_class::take_voice(std::size_t index) {
  if (!queue_var) return nullptr;
  const auto name = voice_name(index);
  auto voice = queue_var->sound(name);
  queue_var->release(name);
  return voice;
}

void say_practice_class::init_say_stage_function() {
  // Without the bar's art the stage may use the full height.
  const double bar_top = say_bar_var ? say_bar_var->y() : main::stage_fullScreenHeight;
  reward_var = named_art_function("common_ui.reward_linkage", "reward_var");
  if (reward_var) {
    reward_var->go_to_and_stop(reward_right);
    // On a screen 1100 wide the reward becomes 1100 / 4.4 = 250 wide, measured on its reward_right
    // frame.
    reward_var->set_scale(main::stage_fullScreenWidth / reward_width_share / reward_var->width());
    reward_var->set_position(2 * statics::app_gap, bar_top - reward_var->height());
    add_child(reward_var);
  }
  say_stage_var = named_art_function("common_ui.say_stage_linkage", "say_stage_var");
  if (!say_stage_var) return;
  say_stage_var->go_to_and_stop(stage_set_up_frame);
  add_child(say_stage_var);
  init_score_list_function();
  say_stage_var->set_scale(bar_top / say_stage_var->height());
  say_stage_var->set_position((main::stage_fullScreenWidth - say_stage_var->width()) / 2,
                              bar_top - say_stage_var->height());
  allow_click_navi_function(controls::all_off);
  if (auto result = say_stage_var->get_child_as<rt::TextField>("result_var")) {
    result->set_text("");
    result->set_visible(false);
  }
  // The glow and the buttons are looked up by name after this jump, so that those found belong to
  // the stage frame. A missing one is passed over silently by show and arm.
  say_stage_var->go_to_and_stop(stage_frame);
  show(stage_child("glowing_var"), false);
  arm_controls();
}

// The card is created and armed once; a later call only makes it tappable again after
// slide_card_in has turned that off.
void say_practice_class::init_score_list_function() {
  if (!say_stage_var) return;
  if (!score_list_var) {
    score_list_var = std::make_shared<score_list_class>();
    say_stage_var->add_child(score_list_var);
    // Measured in the stage's own coordinates, so the centring holds whatever scale the stage gets
    // afterwards.
    const rt::Rect panel = say_stage_var->bounds_in(say_stage_var.get());
    score_list_var->set_position((panel.width - score_list_var->width()) / 2,
                                 (panel.height - score_list_var->height()) / 2);
    score_list_var->init_basic_function();
    arm(score_list_var, &say_practice_class::card_tapped, &say_practice_class::card_tap_armed_var);
  }
  card_tap_armed_var = true;
}

void say_practice_class::arm_controls() {
  arm(stage_child("btn_blue_speaker_var"), &say_practice_class::speaker_tapped);
  arm(stage_child("btn_next_var"), &say_practice_class::next_tapped);
  arm(stage_child("btn_compare_var"), &say_practice_class::compare_tapped);
}

// The armed flag is passed as a member pointer and read at each tap, so changing the flag takes
// effect without arming again; null means no flag is checked. The weak reference makes a tap on a
// page that has gone do nothing.
void say_practice_class::arm(const std::shared_ptr<rt::DisplayObject>& control,
                             void (say_practice_class::*action)(), bool say_practice_class::*armed) {
  if (!control) return;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  on_tap_function(*control, [self, action, armed] {
    auto page = std::static_pointer_cast<say_practice_class>(self.lock());
    if (page && (!armed || (*page).*armed)) page->on_control(action);
  });
}

void say_practice_class::on_control(void (say_practice_class::*action)()) {
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  if (auto* sr_manager = manager(); sr_manager && stage_child("btn_compare_var")) sr_manager->StopPlayBackSound();
  // The window and the running animations end before the action, so that a window or slide the
  // action starts is not cut short by this clean-up.
  window_var.cancel_function();
  rt::anim::complete_all();
  (this->*action)();
}

void say_practice_class::allow_click_navi_function(controls state) {
  // open_score_with_existing leaves the three stage buttons as they are and changes only the card
  // and Home.
  if (state != controls::open_score_with_existing) {
    const bool all = state == controls::all_on;
    show(stage_child("btn_blue_speaker_var"), all);
    show(stage_child("btn_next_var"), all);
    show(stage_child("btn_compare_var"), all);
  }
  const bool card_and_home = state != controls::all_off;
  show(score_list_var, card_and_home);
  home_armed_var = card_and_home;
  if (say_bar_var) show(say_bar_var->get_child_by_name("btn_home_var"), card_and_home);
}

// Without a voice the window comes at once.
void say_practice_class::voice_then_listen(const std::shared_ptr<rt::Sound>& voice) {
  // Everything is hidden first, so no control can be tapped while the voice plays.
  allow_click_navi_function(controls::all_off);
  hide_reward();
  if (!voice || !main::instance) return window_var.open_function(record_clip());
  main::instance->play_on_shared_channel_function(voice);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // Set after the play call, so that it goes on the channel now carrying this voice. The page may
  // be gone when the voice ends, hence the weak reference.
  main::instance->sound_channel_var->on_complete([self] {
    if (auto page = std::static_pointer_cast<say_practice_class>(self.lock())) {
      page->window_var.open_function(page->record_clip());
    }
  });
}

void say_practice_class::play_voice(const std::shared_ptr<rt::Sound>& voice) {
  if (voice && main::instance) main::instance->play_on_shared_channel_function(voice);
}

void say_practice_class::show_reward(int frame) {
  if (!reward_var) return;
  reward_var->go_to_and_stop(frame);
  reward_var->set_visible(true);
}

void say_practice_class::show(const std::shared_ptr<rt::DisplayObject>& control, bool on) {
  if (control) control->set_visible(on);
}

void say_practice_class::hide_reward() { show(reward_var, false); }

void say_practice_class::slide_card_in(const std::function<void()>& fill) {
  if (!score_list_var) init_score_list_function();
  if (!score_list_var || !say_stage_var) return;
  card_tap_armed_var = false;
  // The present position is taken as the resting place, so an earlier slide must have finished.
  // on_control sees to that for taps by completing all animations.
  const double resting_y = score_list_var->y();
  // The card's y is in stage units, so the scale is divided out: with a screen 800 high and a
  // scale of 2, -800 here is 1600 above on the screen.
  score_list_var->set_y(-2 * main::stage_fullScreenHeight / say_stage_var->scale_y());
  // Filled while out of sight, so the change of content is not seen.
  fill();
  rt::anim::to(score_list_var, card_slide_seconds, {{"y", resting_y}});
  allow_click_navi_function(controls::open_score_with_existing);
}

void say_practice_class::compare_tapped() {
  // on_control has already stopped any earlier playback, so a second tap starts it afresh.
  if (auto* sr_manager = manager()) sr_manager->PlayPlayBackSound();
}

void say_practice_class::home_tapped() {
  // Resets the page's own clip, since the window knows a clip only after open_function has been
  // given one.
  if (auto record = record_clip()) record->go_to_and_stop(1);
  window_var.leave_function();
}

// Null without a stage, or when the child is missing or is not a clip; callers have to allow for
// that.
std::shared_ptr<rt::Clip> say_practice_class::stage_child(const std::string& name) const {
  return say_stage_var ? say_stage_var->get_child_as<rt::Clip>(name) : nullptr;
}

void say_practice_class::tear_down() {
  // Closed first, so that no timer or manager report reaches a page that is being taken apart.
  window_var.close_function();
  card_tap_armed_var = false;
  home_armed_var = false;
  if (queue_var) {
    // The handlers capture this page, so they are cleared before unloading to keep late progress
    // or completion from calling it.
    queue_var->set_handlers({});
    queue_var->unload();
    queue_var = nullptr;
  }
  remove_children();
  score_list_var = nullptr;
  say_stage_var = nullptr;
  say_bar_var = nullptr;
  reward_var = nullptr;
  forget_items();
  // leave_function or the loading overlay may have closed the gate; opening it here also covers a
  // page removed by another way than Home.
  main::allow_click_function(true);
}

}  // namespace app
