#pragma once
// The page that both speaking exercises are: the white screen, the bottom bar with Home, the reward sign,
// the stage with the record clip, the question box, the speaker, Next and the take playback, and the
// report card on the stage; the five controls and their states; a model voice followed by the listening
// window; and the way out. Each exercise brings its items, its judgement and what its controls do.

#include <cstddef>
#include <memory>
#include <string>

#include "app/misc_package/record.h"
#include "app/say_package/listening_window_class.h"
#include "app/say_package/score_list_class.h"
#include "app/say_package/score_list_holder.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/load/load_queue.h"
#include "runtime/media/sound.h"

namespace app {

class say_practice_class : public rt::Container, public score_list_holder {
 public:
  // The control states: speaker, Next and the take playback; the closed card; Home.
  enum class controls { all_off, all_on, open_score_only, open_score_with_existing };

  ~say_practice_class() override;

  // Creates the card on the stage when it is missing (closed, centred by its open size) and takes taps on
  // the closed card again.
  void init_score_list_function() override;

  const int max_num_of_tries_var = 3;
  int current_item_index_var = 0;
  int current_num_of_tries_var = 0;
  // Set once an item is right: the card opens when the exercise starts.
  bool show_list_var = false;
  const double downloading_thrashold_var = 0.5;
  bool two_parts_download_var = false;
  std::shared_ptr<score_list_class> score_list_var;
  std::shared_ptr<rt::Clip> say_stage_var;
  std::shared_ptr<rt::Clip> say_bar_var;
  std::shared_ptr<rt::Clip> reward_var;

 protected:
  static constexpr int reward_right = 1;
  static constexpr int reward_try_again = 2;
  static constexpr int reward_wrong = 3;

  say_practice_class(const std::string& name, int mode);

  // The unit is ready: the exercise takes its items from the manager and loads their voices.
  virtual void load_vo_function() = 0;
  virtual void judge(const std::string& answer) = 0;
  virtual void speaker_tapped() = 0;
  virtual void next_tapped() = 0;
  virtual void card_tapped() = 0;
  // The exercise lets go of its items.
  virtual void forget_items() = 0;

  SRManager* manager() const { return window_var.manager(); }
  // Loads the voice file of each of the manager's `entries` with the progress on the loading overlay, then
  // runs `loaded`.
  void load_voices(const record_list& entries, std::function<void()> loaded);
  // The loaded voice of the entry at `index`, taken out of the queue.
  std::shared_ptr<rt::Sound> take_voice(std::size_t index);

  void init_say_stage_function();
  void allow_click_navi_function(controls state);
  // Every control off, the reward sign hidden, the voice (when there is one) and then the listening window.
  void voice_then_listen(const std::shared_ptr<rt::Sound>& voice);
  void play_voice(const std::shared_ptr<rt::Sound>& voice);
  // A control that is off is hidden, and so takes no taps.
  static void show(const std::shared_ptr<rt::DisplayObject>& control, bool on);
  void show_reward(int frame);
  void hide_reward();
  // Moves the card above the screen; `fill` fills it; it slides back into place over 1 s.
  void slide_card_in(const std::function<void()>& fill);
  std::shared_ptr<rt::Clip> stage_child(const std::string& name) const;
  std::shared_ptr<rt::Clip> record_clip() const { return stage_child("btn_record_var"); }
  void set_card_tap_armed(bool armed) { card_tap_armed_var = armed; }

  listening_window_class window_var;

 private:
  void build();
  void tear_down();
  void arm_controls();
  void arm(const std::shared_ptr<rt::DisplayObject>& control, void (say_practice_class::*action)(),
           bool say_practice_class::*armed = nullptr);
  // Every handled tap first silences the page and completes what is pending.
  void on_control(void (say_practice_class::*action)());
  void compare_tapped();
  void home_tapped();

  std::unique_ptr<rt::LoadQueue> queue_var;
  bool card_tap_armed_var = false;
  bool home_armed_var = false;
};

}  // namespace app
