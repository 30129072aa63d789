#pragma once
// The page skeleton every worksheet kind follows: once added it fetches its quiz, queues every picture and
// sound the quiz needs behind the loading overlay, makes one page per question and shows them one at a
// time under a bottom bar (Previous, Next, Home). Each finished question sends the whole running score;
// once the question at the last position is finished the score panel rises.
//
// A kind supplies the hooks: its page and bar art, the media of a question, how a page is filled, what
// plays on a page that has had no pick. Per-question lists are indexed by question number (document order);
// `q_index_array_var` maps display positions to question numbers.

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/play_package/primary/worksheet_package/quiz_document.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/image.h"
#include "runtime/load/load_kind.h"
#include "runtime/load/load_queue.h"
#include "runtime/media/sound.h"
#include "runtime/net/web_outcome.h"

namespace app {

class score_panel_class;

class worksheet_skeleton : public rt::Container {
 public:
  explicit worksheet_skeleton(int id_);
  ~worksheet_skeleton() override;

  // The quiz request's outcome.
  void loading_questions_function(const rt::WebOutcome& outcome);
  // The bar, the question voice and the input gate for the current position.
  virtual void navigations_btn_toggle_function();

  const int id_var;
  std::optional<quiz_document> question_xml_var;
  std::vector<std::shared_ptr<rt::Clip>> work_sheet_array_var;
  std::vector<std::shared_ptr<const rt::Image>> image_array_var;
  std::vector<std::shared_ptr<rt::Sound>> sound_array_var;
  std::vector<std::string> answer_array_var;
  std::vector<int> answered_array_var;  // 0 no pick, 1 right, 2 wrong
  std::vector<int> max_num_of_tries_array_var;
  std::vector<int> q_index_array_var;
  int ques_num_var = 0;
  std::shared_ptr<rt::Clip> bg_var;
  std::shared_ptr<rt::Clip> silver_bar_var;
  std::shared_ptr<rt::Clip> btn_previous_var;
  std::shared_ptr<rt::Clip> btn_next_var;
  std::shared_ptr<rt::Clip> btn_home_var;
  std::shared_ptr<score_panel_class> score_panel_var;

 protected:
  // One item of the media queue: "pic_" or "mp3_" and the question number, a file of a quiz folder.
  struct media_item {
    std::string name;
    rt::LoadKind kind;
    std::string folder;
    std::string file;
  };
  static std::string picture_item_function(int question) { return "pic_" + std::to_string(question); }
  static std::string sound_item_function(int question) { return "mp3_" + std::to_string(question); }

  virtual std::string page_class_function() const = 0;
  virtual std::string bar_class_function() const;
  // The queue items of question q, in queue order; none for a kind without media.
  virtual std::vector<media_item> question_media_function(int question) const;
  // The picture or sound the media queue loaded under that item name; none before loading or when it failed.
  std::shared_ptr<const rt::Image> queued_picture_function(const std::string& item) const;
  std::shared_ptr<rt::Sound> queued_sound_function(const std::string& item) const;
  // Whether the media queue is still loading for the page set-up: started, and neither failed nor complete.
  bool media_loading_function() const { return media_awaited_; }
  // Puts the question's picture, if any, into its page's question holder, on frame 1 of the holder.
  virtual void put_picture_function(int question, rt::Clip& page);
  // The note a failed score request raises, and whether it shows the request's error number.
  struct failure_note {
    int error_type;
    bool with_code;
  };
  virtual failure_note save_failure_note_function() const;
  // Fills page q from question q and sets its tries and answer; its question holder is on frame 1.
  virtual void fill_page_function(int question, rt::Clip& page) = 0;
  // What a page that has had no pick does when it is shown: the hub's question voice 0.
  virtual void unpicked_page_function();

  // The bar is built: a kind with more buttons than Previous, Next and Home takes them here.
  virtual void bar_built_function() {}
  // Before a move or Home, once what was pending has run: a kind finishes what a cut feedback left undone.
  virtual void settle_current_question_function() {}
  // Whether a move stops what its pop reset started for the page being left; else that plays on.
  virtual bool move_stops_left_page_sound_function() const { return true; }

  // How a mode differs from the solo worksheet; each default is the solo behaviour.
  // The overlay while the quiz comes: the loading overlay at 0.
  virtual void begin_loading_function();
  // Asks for the quiz; its outcome goes to loading_questions_function.
  virtual void request_quiz_function();
  // The level background of the held book.
  virtual void init_background_function();
  virtual std::optional<quiz_document> read_quiz_function(const std::string& reply) const;
  // Whether a right answer may start the pop-score game.
  virtual bool allows_pop_function() const { return true; }
  // A pick is about to be judged.
  virtual void check_started_function() {}
  // The shown question is finished: right, or wrong after its last try.
  virtual void question_judged_function(bool) {}
  // After each save of the common step: at the last position, the score panel.
  virtual void question_saved_function();
  // What the score counts: the questions answered right, of all the questions.
  virtual int right_count_function() const;
  virtual int item_count_function() const;
  // The pages are made and about to be filled: the loading overlay goes.
  virtual void pages_loaded_function();
  // The first page shows under the bar and the toggle has run.
  virtual void pages_shown_function() {}
  // After each score-save reply has been handled, whatever it was.
  virtual void score_reply_handled_function() {}
  // Home: back to the worksheet list.
  virtual void home_function();
  virtual void remove_all_function();

  // The save and, at the last position, the score panel; once for each finished question.
  void common_function();
  void save_score_function();
  std::string score_string_function() const;
  bool is_last_position_function() const;
  // Scaled to the usable width and centred on the usable screen, beneath everything.
  void place_background_function(std::shared_ptr<rt::Clip> background);
  int current_question_function() const;
  const quiz_question& question_function(int question) const;
  std::shared_ptr<rt::Clip> current_page_function() const;

 private:
  void init_basic_function();
  void init_bar_function();
  void init_worksheet_function();
  void load_question_assets_function();
  void setup_pages_function();
  void show_page_function(int position);
  void score_saved_function(const rt::WebOutcome& outcome);
  void handle_score_reply_function(const rt::WebOutcome& outcome);
  void on_click_function(const std::shared_ptr<rt::Clip>& button);
  void move_function(int step);
  void stop_with_note_function(int error_type, std::optional<int> error_code);

  std::unique_ptr<rt::LoadQueue> queue_;
  bool media_awaited_ = false;
  bool gone_ = false;
};

}  // namespace app
