#pragma once
// A container with a timeline: frames numbered from 1, optional labels, and per keyframe the children it
// places (see ClipKeyframe). Children added by code are not the timeline's: they stay across frame changes.
//
// A clip of more than one frame plays from the start, as art from the editor does; a playing clip on the
// stage advances at its frame rate on the loop clock, looping after the last frame. Frame scripts run when
// their frame is entered, also through go_to_and_stop.
//
// A keyframe's soundtrack starts when the clip, playing on the stage, begins that keyframe's first frame
// (entering it, starting to play there, or arriving on the stage there), in place of the one it played
// before. It plays on across the frames after and stops when the clip stops, jumps (go_to_*), leaves the
// stage or goes.

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "runtime/display/clip_frame.h"
#include "runtime/display/container.h"

namespace rt {

class Clip : public Container {
 public:
  using FrameScript = std::function<void(Clip&)>;
  using FrameLabel = std::pair<std::string, int>;  // label, frame number

  // A clip of one empty frame, for app code that fills it with its own children.
  Clip();
  explicit Clip(std::vector<ClipKeyframe> keyframes, double frame_rate = 24);
  ~Clip() override;

  int current_frame() const { return current_frame_; }
  int total_frames() const { return total_frames_; }
  double frame_rate() const { return frame_rate_; }
  void set_frame_rate(double frames_per_second);
  // The label of the current frame or of the nearest labelled frame before it; empty when there is none.
  const std::string& current_label() const;
  // The label on the current frame only.
  const std::string& current_frame_label() const;
  const std::vector<FrameLabel>& frame_labels() const { return labels_; }
  // The frame number of a label, or nothing.
  std::optional<int> frame_of(std::string_view label) const;
  bool playing() const { return playing_; }

  // Frame numbers are clamped to 1..total_frames(); an unknown label leaves the clip where it is and
  // returns false.
  bool go_to_and_stop(int frame);
  bool go_to_and_stop(std::string_view label);
  bool go_to_and_play(int frame);
  bool go_to_and_play(std::string_view label);
  void play();
  void stop();
  void next_frame();  // stops, as in Flash
  void prev_frame();

  // Adds a script for a frame, run (after the keyframe's own) whenever the playhead enters it; replaces an
  // earlier script added for the same frame. An empty function removes it.
  void add_frame_script(int frame, FrameScript script);

  // "frame" tweens the current frame: a stopped clip shows the whole frame number the value has reached.
  std::optional<double> tween_get(std::string_view property) const override;
  void tween_set(std::string_view property, double value) override;

  // Moves a playing clip on by the frames that fell due up to `now` (loop seconds). The stage calls it.
  void advance_to(double now);

 private:
  struct TimelineChild {
    std::weak_ptr<DisplayObject> object;
    const FramePlacement* placement;
  };

  void index_keyframes();
  const ClipKeyframe* keyframe_at(int frame) const;
  int keyframe_start(int frame) const;
  void enter_frame_number(int frame);
  void rebuild_timeline_children(const ClipKeyframe& to);
  void run_scripts(int frame);
  double loop_now() const;
  void start_playing();
  void start_soundtrack(int frame);
  void stop_soundtrack();
  void stage_entered() override;
  void stage_leaving() override;

  std::vector<ClipKeyframe> keyframes_;
  std::vector<int> keyframe_first_frames_;  // parallel to keyframes_
  std::vector<FrameLabel> labels_;
  std::map<int, FrameScript> frame_scripts_;
  std::vector<TimelineChild> timeline_children_;
  int total_frames_ = 1;
  int current_frame_ = 1;
  double frame_rate_ = 24;
  bool playing_ = false;
  // Playing advances from this time, counting frames from it so that they do not drift.
  double play_origin_ = 0;
  long frames_since_origin_ = 0;
  std::function<void()> stop_soundtrack_;  // empty while no soundtrack plays
};

}  // namespace rt
