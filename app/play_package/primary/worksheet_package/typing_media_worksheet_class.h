#pragma once
// The typing kinds with media, on the typing engine: each question queues what its kind's row names (its
// picture, its answer recording or its question recording, in row order) and the pages are set up once all
// of it has loaded. A picture stands in its page's picture box, scaled to the box's width less a gap on
// each side, before the sentence is placed. A kind with an answer recording saves 3 s into the reward,
// voices the recording 0.5 s after the reveal's save, over what still sounds, and in a live quiz with the
// reward as its word; a move then lets what it started for the page left play on. A kind with a question
// recording plays it from its start on a tap of the page's listen button, which acts as a bar button.

#include <memory>
#include <string>
#include <vector>

#include "app/play_package/primary/worksheet_package/typing_worksheet_class.h"
#include "runtime/display/event_dispatcher.h"
#include "runtime/load/load_kind.h"

namespace app {

class typing_media_worksheet_class : public typing_worksheet_class {
 public:
  static constexpr double answer_recording_delay_seconds = 0.5;

  // What a kind differs in, one row per type key.
  struct kind {
    struct medium {
      std::string prefix;  // the queue item's name before the question number
      rt::LoadKind load;   // a picture from the quiz's picture folder, a sound from its sound folder
      std::string quiz_question::*file;
    };
    std::string type_key;
    int page_frame;
    int box_frame;
    std::vector<medium> media;  // in queue order
    bool answer_recording;      // "mp3_" is the answer's recording; else the question's, on the listen button
  };

  // The row of a typing type key with media; none for any other key.
  static const kind* kind_of_function(const std::string& type_key);

  // Plays the shown question's recording on the shared channel, over what plays there.
  void voice_answer_function();
  // The listen button: as a bar tap, then the shown question's recording from its start.
  void on_click_listen_function();

  const kind& kind_var;

 protected:
  typing_media_worksheet_class(int id_, const std::string& type_key);

  std::vector<media_item> question_media_function(int question) const override;
  // The picture goes into the picture box once the box is on its frame.
  void put_picture_function(int, rt::Clip&) override {}
  int page_frame_function() const override { return kind_var.page_frame; }
  int box_frame_function() const override { return kind_var.box_frame; }
  void box_shown_function(int question, rt::Clip& holder) override;
  bool common_step_follows_reward_function() const override;
  std::shared_ptr<rt::Sound> reward_word_function(int question) const override;
  void after_reveal_function() override;
  bool move_stops_left_page_sound_function() const override { return !kind_var.answer_recording; }
  void remove_all_function() override;

 private:
  struct listen_tap {
    std::weak_ptr<rt::Clip> button;
    rt::EventDispatcher::ListenerId id;
  };

  void place_picture_function(int question, rt::Clip& picture_box);
  std::shared_ptr<rt::Sound> shown_recording_function() const;

  std::vector<listen_tap> listen_taps_;
};

}  // namespace app
