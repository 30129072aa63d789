#pragma once
// Plays a list of sounds one after the other on the hub's shared channel and shows on clips which one is
// playing: a sound's feedback clip is on its frame 2 while that sound plays, the concurrent clips are on
// frame 2 for the whole run, and every clip is back on frame 1 when the run stops. With fewer feedback clips
// than sounds the clips pair with the last sounds (the first sounds move no clip); with more, the clips past
// the last sound never move. A feedback entry may be none: that sound moves no clip.
//
// The sequencer holds the clips weakly and lets go of its lists when it is killed; a killed sequencer is
// spent, and killing it again only stops the shared channel.

#include <memory>
#include <vector>

#include "runtime/display/clip.h"
#include "runtime/media/channel.h"
#include "runtime/media/sound.h"

namespace app {

class sound_merger_class {
 public:
  using clip_list = std::vector<std::weak_ptr<rt::Clip>>;

  sound_merger_class(std::vector<std::shared_ptr<rt::Sound>> sound_parts_, clip_list feedback_spot_,
                     clip_list concurr_feedback_spots = {});
  ~sound_merger_class();
  sound_merger_class(const sound_merger_class&) = delete;
  sound_merger_class& operator=(const sound_merger_class&) = delete;

  // Starts the run with its first sound; a sequencer without sounds plays nothing.
  void play();
  // Stops the run at once and lets go of its lists.
  void kill();
  // From play() while one of its sounds plays.
  bool isplaying() const { return isplaying_var; }

  // The index of the sound that plays (or played last), and of its feedback clip (below 0: none).
  int current_counter = 0;
  int curent_feedback_count = 0;
  const int total_parts;

 private:
  void stop_function();
  void sound_complete_function();
  static void show_frame(const clip_list& clips, int frame);

  std::vector<std::shared_ptr<rt::Sound>> sound_parts_var;
  clip_list feedback_spots_var;
  clip_list concurrent_feedback_spots_var;
  bool isplaying_var = false;
  std::shared_ptr<rt::Channel> listened_channel_var;
  rt::Channel::ListenerId complete_listener_var = 0;
  // Completion handlers hold this weakly, so a sequencer dropped mid-run is never called back.
  std::shared_ptr<bool> alive_var = std::make_shared<bool>(true);
};

}  // namespace app
