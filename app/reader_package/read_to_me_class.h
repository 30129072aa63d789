#pragma once
// Read to me: reads the held book aloud page by page on the shared channel and turns to the next page 2 s
// after a page's narration (or an extra sound) has ended; 2 s after the last page's narration it asks the
// reader to offer the modes again. Made by the reader, added on top of it; shows page 2 when added.

#include <memory>
#include <vector>

#include "app/reader_package/reading_mode_class.h"
#include "runtime/loop/loop.h"

namespace app {

class read_to_me_class : public reading_mode_class {
 public:
  read_to_me_class(int unit_index, std::shared_ptr<rt::Clip> book, std::shared_ptr<rt::Clip> sliver_bar,
                   int level_index, std::vector<std::shared_ptr<rt::Sound>> voice_over_array,
                   std::vector<dictionary_entry> dictionary_array);
  ~read_to_me_class() override;

  // The page timer: two ticks 1 s apart, then the page turns.
  static constexpr int page_timer_ticks = 2;
  static constexpr double page_timer_tick_seconds = 1.0;
  // The unit whose page timer waits for a running instruction animation.
  static constexpr int unit_waiting_for_instruction = 7;

 private:
  void init_current_page_function() override;
  void page_shown_function(page_kind kind) override;
  void previous_tapped_function() override;
  void next_tapped_function() override;
  void play_vocal_tapped_function() override;
  void keywords_tapped_function() override;
  void keyword_tapped_function(int keyword_index) override;
  void listen_tapped_function(int sound_index) override;
  void play_clip_tapped_function() override;
  void instruction_ended_function() override;
  void remove_all_function() override;

  // The shared channel is stopped; on, the page's narration plays from its start.
  void btn_play_vocal_toggle_function();
  void turn_off_play_vo_button_function();
  void turn_page_function(int step);
  void start_timer_function();
  void stop_timer_function();
  void next_page_function();

  rt::Loop::Id next_page_timer_var = 0;
};

}  // namespace app
