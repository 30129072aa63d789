#pragma once
// The seek bar's art (`seek_bar_linkage`) and its geometry: the play/pause and loop buttons' frames, the
// pointer along the bar with the fill behind it, and the track name. All places are in the bar's own space.

#include <memory>
#include <string>

#include "runtime/display/clip.h"

namespace app {

class seek_bar_control {
 public:
  explicit seek_bar_control(std::shared_ptr<rt::Clip> art);

  const std::shared_ptr<rt::Clip>& clip() const { return art_; }
  std::shared_ptr<rt::Clip> button(const std::string& name) const;
  const std::shared_ptr<rt::Clip>& pointer() const { return pointer_; }

  // The play/pause button's frame: 2 shows play (nothing plays), 3 shows pause (a track plays).
  int play_pause_frame() const;
  void show_play_pause(int frame) const;
  bool loop_on() const;
  void toggle_loop() const;

  void move_pointer_to_start() const;
  void show_pointer(bool shown) const;
  bool pointer_at_start() const;
  // Where the playing has reached, `position` of `length` seconds; a track of no length leaves it.
  void follow_playing(double position, double length) const;
  // The pointer's centre under the finger at `stage_x`, held on the bar.
  void drag_pointer_to(double stage_x) const;
  void fill_bar_function() const;
  // Where a track of `length` seconds resumes for the pointer's place.
  double calculate_seek_position_point(double length) const;

  std::string track_name() const;
  void set_track_name(const std::string& name) const;

 private:
  double bar_x() const;
  double bar_width() const;

  std::shared_ptr<rt::Clip> art_;
  std::shared_ptr<rt::Clip> bar_;
  std::shared_ptr<rt::Clip> fill_;
  std::shared_ptr<rt::Clip> pointer_;
};

}  // namespace app
