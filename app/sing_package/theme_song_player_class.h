#pragma once
// What both theme-song players share. A player is the loader's child: its background waits just above the
// screen and slides down in 2 s; then its clips and buttons fade in over 1 s and, when the leading clip has
// faded in, the song starts. It leaves at the leading clip's last frame or on Back: every pending tween and
// delayed call of the app is completed, input goes off, the clips stop, and the player slides down off the
// screen and asks the loader to remove it. The sound is the clips' own soundtrack.

#include <memory>
#include <string>

#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class theme_song_player_class : public rt::Container {
 public:
  std::shared_ptr<rt::DisplayObject> bg_var;
  std::shared_ptr<rt::Clip> btn_back_var;

 protected:
  // `leading_clip` is the clip whose last frame ends the song.
  theme_song_player_class(std::string name, std::shared_ptr<rt::Clip> leading_clip);

  // The clip of `class_name` when it is "phonics_assets." followed by letters, digits and "_" and some
  // class of that name exists (the library's or a loaded file's), else the grain picture stretched over the
  // screen; scaled, centred and placed just above the screen.
  void build_background(const std::string& class_name);
  // Scale reset, then scaled uniformly to the screen's height and centred on it.
  static void fit_to_screen(rt::Clip& clip);
  // Back at the top right, transparent, taking taps at once.
  void build_back_button();
  void attach_back_handler();
  void fade_in(const std::shared_ptr<rt::DisplayObject>& object);
  // Over 1 s, then start_song().
  void fade_in_leading_clip();

  virtual void build_player() = 0;
  // After the slide in: the fades, the leading clip's among them.
  virtual void fade_in_player() = 0;
  virtual void play_clips() = 0;
  virtual void stop_clips() = 0;
  virtual double slide_out_distance() const = 0;
  virtual double slide_out_seconds() const = 0;
  virtual void tear_down() = 0;

  void start_song();

  const std::shared_ptr<rt::Clip> leading_clip_var;
  // The background when it is a clip of the background class; none for the grain picture.
  std::shared_ptr<rt::Clip> bg_clip_var;

 private:
  void build();
  void arrive();
  void check_last_frame();
  void leave();

  rt::EventDispatcher::ListenerId back_listener_var = 0;
  rt::EventDispatcher::ListenerId frame_check_var = 0;
  bool leaving_var = false;
};

}  // namespace app
