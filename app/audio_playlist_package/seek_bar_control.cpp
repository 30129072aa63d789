/*
 * Moves the parts of one seek bar clip and turns the pointer's place into a time. The pointer's x
 * is the one record of that place: playing and dragging write it, `fill_bar_function` redraws the
 * fill from it, and `calculate_seek_position_point` reads it back. Parts the art lacks come back
 * null and are skipped.
 */
#include "app/audio_playlist_package/seek_bar_control.h"

#include <algorithm>

#include "app/misc_package/statics.h"
#include "runtime/display/text_field.h"

namespace app {

seek_bar_control::seek_bar_control(std::shared_ptr<rt::Clip> art)
    : art_(std::move(art)),
      bar_(art_->get_child_as<rt::Clip>("bar_var")),
      fill_(art_->get_child_as<rt::Clip>("fillbar_var")),
      pointer_(art_->get_child_as<rt::Clip>("pointer_var")) {}

std::shared_ptr<rt::Clip> seek_bar_control::button(const std::string& name) const {
  return art_->get_child_as<rt::Clip>(name);
}

int seek_bar_control::play_pause_frame() const {
  auto play_pause = button("btn_play_pause");
  // Art without the button reads as nothing playing.
  return play_pause ? play_pause->current_frame() : statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING;
}

void seek_bar_control::show_play_pause(int frame) const {
  if (auto play_pause = button("btn_play_pause")) play_pause->go_to_and_stop(frame);
}

bool seek_bar_control::loop_on() const {
  auto loop = button("btn_loop_var");
  return loop && loop->current_frame() == 2;
}

void seek_bar_control::toggle_loop() const {
  // A frame other than 2 counts as off, so the first toggle goes to 2.
  if (auto loop = button("btn_loop_var")) loop->go_to_and_stop(loop->current_frame() == 2 ? 1 : 2);
}

double seek_bar_control::bar_x() const {
  return bar_ ? bar_->x() : 0;
}

double seek_bar_control::bar_width() const {
  return bar_ ? bar_->width() : 0;
}

void seek_bar_control::move_pointer_to_start() const {
  if (pointer_) pointer_->set_x(bar_x());
  fill_bar_function();
}

void seek_bar_control::show_pointer(bool shown) const {
  if (pointer_) pointer_->set_visible(shown);
}

bool seek_bar_control::pointer_at_start() const {
  return !pointer_ || pointer_->x() == bar_x();
}

void seek_bar_control::follow_playing(double position, double length) const {
  if (!pointer_ || length <= 0) return;
  const double x = bar_x() + bar_width() * (position / length);
  // A position past the track's end leaves the pointer and fill where they were.
  if (x > bar_x() + bar_width()) return;
  pointer_->set_x(x);
  fill_bar_function();
}

void seek_bar_control::drag_pointer_to(double stage_x) const {
  if (!pointer_) return;
  auto local = art_->global_to_local({stage_x, 0});
  if (!local) return;
  // `std::clamp` needs an upper bound no lower than the lower one, which `std::max` keeps when the
  // pointer is wider than the bar. With the bar at 10, 200 wide, and a pointer 20 wide, the range
  // is 10 to 190.
  const double highest = std::max(bar_x(), bar_x() + bar_width() - pointer_->width());
  pointer_->set_x(std::clamp(local->x - pointer_->width() / 2, bar_x(), highest));
  fill_bar_function();
}

// An empty fill is hidden rather than scaled to nothing: a scale of 0 leaves no way back to a width.
void seek_bar_control::fill_bar_function() const {
  if (!fill_ || !pointer_) return;
  const double width = pointer_->x() - bar_x();
  fill_->set_visible(width > 0);
  if (width > 0) fill_->set_width(width);
}

// The way back from the pointer uses the bar less half the pointer, so a pause and resume without a drag
// goes on a little later than where it stopped.
double seek_bar_control::calculate_seek_position_point(double length) const {
  if (!pointer_) return 0;
  // With those sizes the span is 190. Half of a 95 second track puts the pointer at 110, which
  // reads back as 95 / 190 * 100 = 50 seconds, not 47.5.
  const double span = bar_width() - pointer_->width() / 2;
  if (span <= 0) return 0;
  return std::clamp(length / span * (pointer_->x() - bar_x()), 0.0, length);
}

std::string seek_bar_control::track_name() const {
  auto name = art_->get_child_as<rt::TextField>("track_name_var");
  return name ? name->text() : "";
}

void seek_bar_control::set_track_name(const std::string& name) const {
  if (auto field = art_->get_child_as<rt::TextField>("track_name_var")) field->set_text(name);
}

}  // namespace app
