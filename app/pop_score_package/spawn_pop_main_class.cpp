/*
 * Runs the pop-score game as a loop of single items. An item is made and sent across; if it gets
 * over unpressed the next one is made, and if it is pressed its points show before the game
 * decides whether to go on. The pop count lives in the parent container and the score in the
 * account, so neither is kept here. Replacing an item and leaving the stage share one clean-up,
 * which cancels pending callbacks before the item goes.
 */
#include "app/pop_score_package/spawn_pop_main_class.h"

#include <algorithm>
#include <array>
#include <vector>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/media/mixer.h"

namespace app {
namespace {

// Fly, run, bomb and mystery items, in this order.
const std::array<std::vector<std::string>, 4> item_names{{
    {"fly_up", "fly_down", "fly_left", "fly_right"},
    {"run_left", "run_right"},
    {"bomb_left", "bomb_right"},
    {"mystery_left_bomb", "mystery_right_bomb", "mystery_left_star", "mystery_right_star"},
}};
// These are positions in `item_names` and must change with its order; bombs and mystery boxes
// share the remaining path.
constexpr std::size_t fly_kind = 0;
constexpr std::size_t run_kind = 1;
constexpr int gain_below = 9999;
constexpr int loss_shake_repeats = 6;
constexpr double loss_shake_strength = 50;
// The points clip announces its end on this frame; without one the pop ends as late.
constexpr double points_frames = 30;
const std::string end_pop_event = "end_pop_animation_event";

double W() { return main::stage_fullScreenWidth; }
double H() { return main::stage_fullScreenHeight; }

// Empty or non-numeric account text counts as 0.
long long whole_or_zero(std::string_view text) { return read_whole_number(text).value_or(0); }

}  // namespace

spawn_pop_main_class::spawn_pop_main_class(bool with_bar) : with_bar_var(with_bar) {
  set_name("pop_item_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { start(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

container_main_class* spawn_pop_main_class::container() const {
  // Null when the game has no parent or a parent of another type, so callers test the result.
  return dynamic_cast<container_main_class*>(parent());
}

void spawn_pop_main_class::start() {
  mask_var = std::make_shared<rt::Shape>();
  mask_var->begin_fill(0xFFFFFF);
  mask_var->draw_rect(0, 0, W(), with_bar_var ? H() - statics::bar_height : H());
  mask_var->end_fill();
  // The mask lies over the play area and would otherwise be able to catch presses meant for the
  // worksheet.
  mask_var->set_mouse_enabled(false);
  add_child(mask_var);
  set_mask(mask_var);
  make_item();
}

void spawn_pop_main_class::remove_item() {
  // A pending end call or points listener would act on the next item, and a running crossing tween
  // would call make_item again, so these are cancelled before the item is dropped. With no item
  // the function returns early, which lets make_item call it the first time too.
  if (missing_points_call_var) rt::anim::stop(missing_points_call_var);
  missing_points_call_var = 0;
  release_points_clip();
  if (!item_var) return;
  rt::anim::stop_tweens_of(*item_var);
  item_var->remove_listener(press_listener_var);
  item_var->remove_children();
  remove_child(*item_var);
  item_var = nullptr;
}

void spawn_pop_main_class::release_points_clip() {
  if (points_clip_var) {
    points_clip_var->remove_listener(points_listener_var);
    points_clip_var->go_to_and_stop(1);
    points_clip_var = nullptr;
  }
}

void spawn_pop_main_class::make_item() {
  remove_item();
  // The kind is drawn first and then a name within it, so a name's chance depends on the size of
  // its kind. With even draws, fly_up comes up 1 time in 16 and run_left 1 time in 8.
  item_kind_var = static_cast<std::size_t>(main::randomize(0, 3));
  const auto& kind = item_names[item_kind_var];
  item_name_var = kind[static_cast<std::size_t>(main::randomize(0, static_cast<double>(kind.size()) - 1))];
  item_var = rt::AssetLibrary::current().make_clip("common_ui." + item_name_var + "_class").clip;
  if (!item_var) {
    // Art the library lacks cannot cross: the game ends.
    if (auto* owner = container()) owner->destroy_pop_item_function();
    return;
  }
  item_var->set_name(item_name_var);
  item_var->go_to_and_stop(1);
  // Scales the item so that its `size_var` child is a seventh of the screen height: on a 700 high
  // screen a child 50 high gives scale 2. A missing child or a zero height leaves the scale alone
  // and avoids dividing by zero.
  if (auto size = item_var->get_child_by_name("size_var"); size && size->height() > 0) {
    item_var->set_scale(H() / 7 / size->height());
  }
  item_var->set_mouse_children(false);
  // The name alone decides the sign: mystery_left_bomb loses points, mystery_left_star gains them.
  item_gains_var = !(item_name_var.starts_with("bomb") ||
                     (item_name_var.starts_with("mystery") && item_name_var.find("bomb") != std::string::npos));
  // Frame 1 served for measuring and the last frame is the popped look, so a clip of 10 frames
  // shows one of 2 to 9.
  item_var->go_to_and_stop(main::randomize(2, item_var->total_frames() - 1));
  item_points_var = main::randomize(1, 6);
  popped_var = false;
  press_listener_var = item_var->add_listener(rt::event_type::pointer_down, [this](rt::Event&) { on_pop(); });
  add_child(item_var);
  start_path();
}

void spawn_pop_main_class::start_path() {
  const bool flies = item_kind_var == fly_kind;
  const bool runs = item_kind_var == run_kind;
  const double T = flies || runs ? main::randomize(5, longest_crossing_seconds) : main::randomize(2, 5);
  const double w = item_var->width();
  const double h = item_var->height();
  const double ground = H() - statics::bar_height;
  const bool leftwards = item_name_var.find("left") != std::string::npos;
  // Both ends lie outside the screen. With W 1000 and an item 100 wide, a leftward crossing runs
  // from 1100 to -200 and a rightward one from -200 to 1100.
  const double from_x = leftwards ? W() + w : -2 * w;
  const double to_x = leftwards ? -2 * w : W() + w;
  // The tween holds only a weak reference, so it neither keeps a removed game alive nor calls into
  // a destroyed one.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::TweenOptions crossing{.on_complete = [self] {
    if (auto game = std::static_pointer_cast<spawn_pop_main_class>(self.lock())) game->make_item();
  }};
  // Bobbing repeats without end and carries no completion; the crossing alone brings the next
  // item, and remove_item stops the bobbing. A crossing of 6 seconds has three swings of 2.
  const rt::TweenOptions bobbing{.ease = rt::Ease::sine_in_out, .repeat = -1, .yoyo = true};
  if (item_name_var == "fly_up" || item_name_var == "fly_down") {
    const double x = main::randomize(W() / 4, 3 * W() / 4);
    const bool up = item_name_var == "fly_up";
    item_var->set_position(x, up ? H() + h : -2 * h);
    rt::anim::to(item_var, T, {{"y", up ? -2 * h : H() + h}}, std::move(crossing));
    if (up) rt::anim::to(item_var, T / 3, {{"x", x + main::randomize(80, 140)}}, bobbing);
  } else if (flies) {
    const double y = main::randomize(H() / 4, 3 * H() / 4);
    item_var->set_position(from_x, y);
    rt::anim::to(item_var, T, {{"x", to_x}}, std::move(crossing));
    rt::anim::to(item_var, T / 3, {{"y", y + main::randomize(80, 140)}}, bobbing);
  } else if (runs) {
    item_var->set_position(from_x, ground);
    rt::anim::to(item_var, T, {{"x", to_x}}, std::move(crossing));
  } else {
    item_var->set_position(from_x, ground);
    // Steady sideways motion with a rise and then a fall makes an arc. For T = 4 the item climbs
    // to a tenth of the screen height in 2 seconds; the delayed second tween then brings it back
    // to the ground line, so the two never drive y together.
    crossing.ease = rt::Ease::linear;
    rt::anim::to(item_var, T, {{"x", to_x}}, std::move(crossing));
    rt::anim::to(item_var, T, {{"rotation", leftwards ? -90 : 90}});
    rt::anim::to(item_var, T / 2, {{"y", H() / 10}});
    rt::anim::to(item_var, T / 2, {{"y", ground}}, {.delay = T / 2, .ease = rt::Ease::quad_in});
  }
}

void spawn_pop_main_class::on_pop() {
  if (!item_var || popped_var) return;
  popped_var = true;
  // Stopping the tweens keeps the crossing from ending and replacing the item while its points
  // show. Rotation is reset because a thrown item may be tilted, which would tilt the points too.
  rt::anim::stop_tweens_of(*item_var);
  item_var->set_rotation(0);
  item_var->go_to_and_stop(item_var->total_frames());
  item_var->remove_listener(press_listener_var);
  if (auto* owner = container()) ++owner->current_num_of_pop_times_var;
  // The points clip is looked up after the jump to the last frame, where the popped art stands.
  points_clip_var = item_var->get_child_as<rt::Clip>("points_container_var");
  auto holder = points_clip_var ? points_clip_var->get_child_as<rt::Container>("points_field_container_var")
                                : nullptr;
  auto field = holder ? holder->get_child_as<rt::TextField>("points_field_var") : nullptr;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  const auto end = [self] {
    if (auto game = std::static_pointer_cast<spawn_pop_main_class>(self.lock())) game->on_points_end();
  };
  if (field) {
    std::string shown = item_gains_var ? "+" : "-";
    shown += std::to_string(item_points_var);
    field->set_text(shown);
    points_listener_var = points_clip_var->add_listener(end_pop_event, [end](rt::Event&) { end(); });
  } else {
    // Clearing the pointer leaves the later release nothing to do, as no listener was added. The
    // timed call then ends the pop: at 24 frames a second, after 30 / 24 = 1.25 seconds.
    points_clip_var = nullptr;
    missing_points_call_var = rt::anim::delayed_call(points_frames / item_var->frame_rate(), end);
  }
  change_pop_score();
}

void spawn_pop_main_class::change_pop_score() {
  if (!main::instance) return;
  auto& account = main::instance->user_data_obj_var;
  const long long score = whole_or_zero(account.text(statics::LOCAL_POPSCORE_STATIC));
  // The points clip shows a gain at any score, but a score of 9999 or more takes none.
  const long long changed = !item_gains_var       ? std::max<long long>(0, score - item_points_var)
                            : score < gain_below ? score + item_points_var
                                                 : score;
  // The account is written before the badge redraw and the save, neither of which is handed the
  // new score.
  account.set(statics::LOCAL_POPSCORE_STATIC, std::to_string(changed));
  if (!item_gains_var) {
    main::instance->shake_function(std::static_pointer_cast<rt::Tweenable>(main::instance->shared_from_this()),
                                   loss_shake_repeats, loss_shake_strength);
  }
  if (auto* owner = container(); owner && owner->menu_0_var) owner->menu_0_var->update_pop_score_function();
  if (main::instance->network_var) main::instance->network_var->savePopScore();
}

void spawn_pop_main_class::on_points_end() {
  missing_points_call_var = 0;
  // This stops whatever the mixer is playing, not just the sound of the pop.
  rt::Loop::current().service<rt::Mixer>().stop_all();
  release_points_clip();
  auto* owner = container();
  if (!owner) return;
  const long long allowance =
      main::instance ? whole_or_zero(main::instance->user_data_obj_var.text(statics::LOCAL_HOWMANY_STATIC)) : 0;
  // The count already includes this pop. With an allowance of 3, the first two pops bring a new
  // item and the third ends the game; items that cross unpressed are not counted.
  if (allowance > owner->current_num_of_pop_times_var) {
    make_item();
  } else {
    owner->destroy_pop_item_function();
  }
}

void spawn_pop_main_class::tear_down() {
  // The item goes first, so that no tween or points callback is left to start another one during
  // the rest of the clean-up.
  remove_item();
  set_mask(nullptr);
  if (mask_var) remove_child(*mask_var);
  mask_var = nullptr;
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
}

}  // namespace app
