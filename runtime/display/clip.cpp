/*
 * Moves a playhead over keyframes and rebuilds the timeline's children to match. After
 * construction, jumps and the clock-driven advance_to() both go through enter_frame_number(),
 * which changes the children, then starts the soundtrack, then runs the scripts, so a script sees
 * the finished frame. Time is an origin plus a count of frames since it, and the two are reset
 * together. timeline_children_ points into keyframes_, so that list must not be resized or
 * reordered once the constructor has filled it.
 */
#include "runtime/display/clip.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "runtime/display/stage.h"

namespace rt {

namespace {

// A stalled loop catches up at most this many frames at once; beyond that frames are dropped.
constexpr long max_catch_up_frames = 4;

const std::string no_label;

// `from` is the placement in the keyframe being left, or null for a new object, which takes every
// property. The two placements are compared with each other, not with the object: if both say x =
// 10 and code moved the object to 50, it stays at 50.
void apply_placement(DisplayObject& object, const FramePlacement& to, const FramePlacement* from) {
  auto differs = [from](auto field, const FramePlacement& placement) {
    return !from || from->*field != placement.*field;
  };
  if (differs(&FramePlacement::x, to)) object.set_x(to.x);
  if (differs(&FramePlacement::y, to)) object.set_y(to.y);
  if (differs(&FramePlacement::scale_x, to)) object.set_scale_x(to.scale_x);
  if (differs(&FramePlacement::scale_y, to)) object.set_scale_y(to.scale_y);
  if (differs(&FramePlacement::rotation, to)) object.set_rotation(to.rotation);
  if (differs(&FramePlacement::alpha, to)) object.set_alpha(to.alpha);
  if (differs(&FramePlacement::visible, to)) object.set_visible(to.visible);
}

}  // namespace

Clip::Clip() : Clip(std::vector<ClipKeyframe>{}) {}

Clip::Clip(std::vector<ClipKeyframe> keyframes, double frame_rate)
    : keyframes_(std::move(keyframes)), frame_rate_(frame_rate > 0 ? frame_rate : 24) {
  // keyframe_at() needs at least one keyframe, so an empty timeline becomes one blank frame.
  if (keyframes_.empty()) keyframes_.emplace_back();
  index_keyframes();
  playing_ = total_frames_ > 1;
  play_origin_ = loop_now();
  rebuild_timeline_children(keyframes_.front());
  // Comes last so that a stop() in the first keyframe's script overrides the playing_ set above.
  run_scripts(1);
}

Clip::~Clip() { stop_soundtrack(); }

// Spans of 3, 1 and 2 give first frames 1, 4 and 5 and a total of 6. Frames ascend in both lists,
// which the binary searches and the early break in current_label() rely on; raising spans to at
// least 1 keeps it so.
void Clip::index_keyframes() {
  int frame = 1;
  for (auto& keyframe : keyframes_) {
    keyframe.span = std::max(keyframe.span, 1);
    keyframe_first_frames_.push_back(frame);
    if (!keyframe.label.empty()) labels_.emplace_back(keyframe.label, frame);
    frame += keyframe.span;
  }
  total_frames_ = frame - 1;
}

// `frame` must be at least 1: the first entry is 1, so upper_bound lands past it and stepping back
// one is valid. With first frames 1, 4 and 5, frame 3 finds the 4 and steps back to the first
// keyframe.
const ClipKeyframe* Clip::keyframe_at(int frame) const {
  auto after = std::upper_bound(keyframe_first_frames_.begin(), keyframe_first_frames_.end(), frame);
  return &keyframes_[static_cast<std::size_t>(after - keyframe_first_frames_.begin() - 1)];
}

int Clip::keyframe_start(int frame) const {
  return *(std::upper_bound(keyframe_first_frames_.begin(), keyframe_first_frames_.end(), frame) - 1);
}

void Clip::set_frame_rate(double frames_per_second) {
  if (frames_per_second <= 0) return;
  frame_rate_ = frames_per_second;
  // Frames already counted at the old rate do not fit the new one, so counting restarts from now.
  play_origin_ = loop_now();
  frames_since_origin_ = 0;
}

const std::string& Clip::current_label() const {
  const std::string* label = &no_label;
  for (const auto& [text, frame] : labels_) {
    if (frame > current_frame_) break;
    label = &text;
  }
  return *label;
}

const std::string& Clip::current_frame_label() const {
  for (const auto& [text, frame] : labels_) {
    if (frame == current_frame_) return text;
  }
  return no_label;
}

std::optional<int> Clip::frame_of(std::string_view label) const {
  for (const auto& [text, frame] : labels_) {
    if (text == label) return frame;
  }
  return std::nullopt;
}

bool Clip::go_to_and_stop(int frame) {
  stop();
  enter_frame_number(std::clamp(frame, 1, total_frames_));
  return true;
}

bool Clip::go_to_and_stop(std::string_view label) {
  auto frame = frame_of(label);
  return frame && go_to_and_stop(*frame);
}

bool Clip::go_to_and_play(int frame) {
  stop_soundtrack();
  // Playing first, so that a stop in the target frame's script wins.
  start_playing();
  frame = std::clamp(frame, 1, total_frames_);
  // enter_frame_number() ignores the current frame, so its soundtrack is started here; the frame's
  // scripts do not run again.
  if (frame == current_frame_) {
    start_soundtrack(frame);
  } else {
    enter_frame_number(frame);
  }
  return true;
}

bool Clip::go_to_and_play(std::string_view label) {
  auto frame = frame_of(label);
  return frame && go_to_and_play(*frame);
}

std::optional<double> Clip::tween_get(std::string_view property) const {
  if (property == "frame") return current_frame_;
  return Container::tween_get(property);
}

void Clip::tween_set(std::string_view property, double value) {
  if (property != "frame") return Container::tween_set(property, value);
  // A value of 3.9 shows frame 3. One that lands on the current frame changes nothing, not even
  // playing_.
  const int frame = std::clamp(static_cast<int>(std::floor(value)), 1, total_frames_);
  if (frame != current_frame_) go_to_and_stop(frame);
}

void Clip::play() {
  if (playing_) return;
  start_playing();
  start_soundtrack(current_frame_);
}

void Clip::start_playing() {
  if (playing_ || total_frames_ < 2) return;
  playing_ = true;
  play_origin_ = loop_now();
  frames_since_origin_ = 0;
}

void Clip::stop() {
  playing_ = false;
  stop_soundtrack();
}

void Clip::next_frame() {
  stop();
  if (current_frame_ < total_frames_) enter_frame_number(current_frame_ + 1);
}

void Clip::prev_frame() {
  stop();
  if (current_frame_ > 1) enter_frame_number(current_frame_ - 1);
}

void Clip::add_frame_script(int frame, FrameScript script) {
  if (script) frame_scripts_[frame] = std::move(script);
  else frame_scripts_.erase(frame);
}

void Clip::advance_to(double now) {
  if (!playing_) return;
  // The small addition keeps rounding from losing a frame: 0.29 seconds at 100 frames a second
  // multiplies to just under 29, which floor alone would turn into 28.
  long due = static_cast<long>(std::floor((now - play_origin_) * frame_rate_ + 1e-9));
  // With 12 frames due and 2 counted, the count jumps to 8 and 4 frames are entered. The playhead
  // goes on from where it stood, so the dropped frames delay the timeline.
  if (due - frames_since_origin_ > max_catch_up_frames) frames_since_origin_ = due - max_catch_up_frames;
  // playing_ is tested again on each turn because a frame's script may stop the clip.
  while (playing_ && frames_since_origin_ < due) {
    ++frames_since_origin_;
    enter_frame_number(current_frame_ % total_frames_ + 1);
  }
}

void Clip::enter_frame_number(int frame) {
  if (frame == current_frame_) return;
  // The frame's children and scripts run handlers that may drop this clip; it lives until they return.
  auto keep_alive = weak_from_this().lock();
  const ClipKeyframe* from = keyframe_at(current_frame_);
  const ClipKeyframe* to = keyframe_at(frame);
  current_frame_ = frame;
  if (from != to) rebuild_timeline_children(*to);
  invalidate();
  start_soundtrack(frame);
  run_scripts(frame);
}

void Clip::start_soundtrack(int frame) {
  const ClipKeyframe* keyframe = keyframe_at(frame);
  // A keyframe without sound returns before the stop below, so an earlier soundtrack plays on
  // across it.
  if (!keyframe->sound || !playing_ || !stage() || keyframe_start(frame) != frame) return;
  stop_soundtrack();
  stop_soundtrack_ = keyframe->sound->start(stage()->loop());
}

void Clip::stop_soundtrack() {
  // The member is emptied before the call, so a second stop finds nothing to run.
  if (auto stop_playing = std::exchange(stop_soundtrack_, {})) stop_playing();
}

void Clip::stage_entered() { start_soundtrack(current_frame_); }

void Clip::stage_leaving() { stop_soundtrack(); }

void Clip::run_scripts(int frame) {
  const ClipKeyframe* keyframe = keyframe_at(frame);
  if (keyframe->script && keyframe_start(frame) == frame) {
    auto script = keyframe->script;
    script(*this);
    if (current_frame_ != frame) return;  // the script moved the playhead on
  }
  auto found = frame_scripts_.find(frame);
  if (found != frame_scripts_.end()) {
    auto script = found->second;  // a copy: the script may replace itself
    script(*this);
  }
}

void Clip::rebuild_timeline_children(const ClipKeyframe& to) {
  std::vector<TimelineChild> previous;
  previous.swap(timeline_children_);
  // New timeline children go where the old ones began, so code's own children keep their place around them.
  std::size_t cursor = children().size();
  for (const auto& old : previous) {
    if (auto object = old.object.lock(); object && object->parent() == this) {
      cursor = std::min(cursor, *index_of(*object));
    }
  }
  if (previous.empty()) cursor = 0;

  std::vector<std::pair<std::shared_ptr<DisplayObject>, const FramePlacement*>> shown;
  for (const auto& placement : to.children) {
    std::shared_ptr<DisplayObject> kept;
    if (!placement.name.empty()) {
      for (auto& old : previous) {
        auto object = old.object.lock();
        if (object && object->parent() == this && old.placement->name == placement.name &&
            old.placement->content_key == placement.content_key) {
          kept = object;
          apply_placement(*kept, placement, old.placement);
          if (placement.content) placement.content->enter(*kept, old.placement->content.get());
          // Claims the child: a second placement of the same name cannot match it, and the removal
          // loop below passes over it.
          old.object.reset();
          break;
        }
      }
    }
    if (!kept && placement.make) {
      kept = placement.make();
      if (!kept) continue;
      kept->set_name(placement.name);
      apply_placement(*kept, placement, nullptr);
    }
    if (kept) shown.emplace_back(kept, &placement);
  }

  for (const auto& old : previous) {
    if (auto object = old.object.lock(); object && object->parent() == this) remove_child(*object);
  }
  // Handlers run by the removals may have shortened the list.
  cursor = std::min(cursor, children().size());

  for (const auto& [object, placement] : shown) {
    timeline_children_.push_back({object, placement});
    auto index = index_of(*object);
    if (!index) {
      insert_child(object, cursor++);
    } else if (*index >= cursor) {
      cursor = *index + 1;
    } else {
      // Taking the object out shifts the later ones down, so cursor - 1 is the place right after
      // the last one put in order. With children A, B, C and a keyframe showing C then A, C stays
      // and moves the cursor to 3, then A goes to index 2, giving B, C, A.
      set_child_index(*object, cursor - 1);
    }
  }
}

double Clip::loop_now() const {
  if (stage()) return stage()->loop().now();
  Loop* loop = Loop::current_or_null();
  return loop ? loop->now() : 0;
}

}  // namespace rt
