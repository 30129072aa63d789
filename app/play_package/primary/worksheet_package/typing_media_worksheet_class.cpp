/*
 * Adds pictures and recordings to the typing engine, driven by one table row per kind, so that the
 * kinds differ in data and not in code. The row picks what each question loads, the frames of page
 * and box, and whether the sound is the answer's or the question's. The engine calls in through
 * the overrides: the box hook places the picture and hooks up the listen button, and the reveal
 * hook schedules the answer's recording. Playback looks up the shown question at the moment it
 * starts, through shown_recording_function.
 */
#include "app/play_package/primary/worksheet_package/typing_media_worksheet_class.h"

#include "app/main.h"
#include "app/misc_package/statics.h"
#include "runtime/anim/anim.h"
#include "runtime/display/bitmap.h"
#include "runtime/media/channel.h"

namespace app {
namespace {

using rt::LoadKind;

const typing_media_worksheet_class::kind::medium picture{"pic_", LoadKind::picture, &quiz_question::ques_pic};
const typing_media_worksheet_class::kind::medium answer_recording{"mp3_", LoadKind::sound,
                                                                  &quiz_question::answer_mp3};
const typing_media_worksheet_class::kind::medium question_recording{"mp3_", LoadKind::sound,
                                                                    &quiz_question::ques_mp3};

// Each row gives the type key, the page frame, the box frame, the media in queue order and whether
// the sound is the answer's recording. The table is a function-local static, so the reference each
// sheet keeps to its row stays valid.
const std::vector<typing_media_worksheet_class::kind>& kinds() {
  static const std::vector<typing_media_worksheet_class::kind> rows{
      {"typing1b", 1, 1, {answer_recording}, true},
      {"typing2", 2, 2, {picture}, false},
      {"typing2b", 2, 2, {answer_recording, picture}, true},
      {"typing3", 2, 3, {question_recording}, false},
  };
  return rows;
}

constexpr const char* picture_name = "question_picture_var";

std::shared_ptr<rt::Clip> picture_box(const rt::Clip& page) {
  auto holder = page.get_child_as<rt::Clip>("question_container_var");
  return holder ? holder->get_child_as<rt::Clip>("image_container_var") : nullptr;
}

}  // namespace

const typing_media_worksheet_class::kind* typing_media_worksheet_class::kind_of_function(
    const std::string& type_key) {
  for (const auto& row : kinds()) {
    if (row.type_key == type_key) return &row;
  }
  return nullptr;
}

// The key must be one of the table's, because the row found is dereferenced at once.
typing_media_worksheet_class::typing_media_worksheet_class(int id_, const std::string& type_key)
    : typing_worksheet_class(id_), kind_var(*kind_of_function(type_key)) {
  set_name(type_key + "_class");
}

// Question 3 of "typing2b" gives "mp3_3" from its answer_mp3 and then "pic_3" from its ques_pic.
// The member pointer in the row chooses the field, so a new medium needs a row entry and no branch
// here.
std::vector<worksheet_skeleton::media_item> typing_media_worksheet_class::question_media_function(
    int question) const {
  std::vector<media_item> items;
  const auto& asked = question_function(question);
  for (const auto& medium : kind_var.media) {
    const bool is_picture = medium.load == LoadKind::picture;
    items.push_back({medium.prefix + std::to_string(question), medium.load,
                     is_picture ? question_xml_var->pic_path : question_xml_var->mp3_path,
                     asked.*medium.file});
  }
  return items;
}

void typing_media_worksheet_class::box_shown_function(int question, rt::Clip& holder) {
  if (auto box = holder.get_child_as<rt::Clip>("image_container_var")) place_picture_function(question, *box);
  auto listen = holder.get_child_as<rt::Clip>("btn_listen_var");
  // A kind with an answer recording leaves the button without a listener, since a tap would give
  // the answer away.
  if (!listen || kind_var.answer_recording) return;
  // A button already hooked up is skipped, so one tap never runs the handler twice.
  for (const auto& tap : listen_taps_) {
    if (tap.button.lock() == listen) return;
  }
  listen->set_button_mode(true);
  const auto id =
      listen->add_listener(rt::event_type::click, [this](rt::Event&) { on_click_listen_function(); });
  listen_taps_.push_back({listen, id});
}

void typing_media_worksheet_class::place_picture_function(int question, rt::Clip& picture_box) {
  const auto& image = image_array_var[question];
  // A picture that is not there leaves the box as it is, and a width of 0 would break the division
  // below.
  if (!image || image->width() <= 0) return;
  // The box's own width, before the picture can widen it.
  const double room = picture_box.width() - 2 * statics::app_gap;
  auto shown = std::make_shared<rt::Bitmap>(image);
  shown->set_name(picture_name);
  // With a box 320 wide and a gap of 10, the room is 300, so a picture 600 wide is scaled by 0.5.
  shown->set_scale(room / image->width());
  shown->set_position(statics::app_gap, statics::app_gap);
  picture_box.add_child(shown);
}

bool typing_media_worksheet_class::common_step_follows_reward_function() const {
  return kind_var.answer_recording || typing_worksheet_class::common_step_follows_reward_function();
}

// Solo says the recording only at the reveal; a live quiz, which starts no pop game, also with the reward.
std::shared_ptr<rt::Sound> typing_media_worksheet_class::reward_word_function(int question) const {
  return kind_var.answer_recording && !allows_pop_function() ? sound_array_var[question] : nullptr;
}

// Scheduled after the common step, so that what the step completes at the last position does not run it.
void typing_media_worksheet_class::after_reveal_function() {
  if (!kind_var.answer_recording) return;
  // The sheet may be gone when the delay ends, so the call holds only a weak reference and does
  // nothing then.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::delayed_call(answer_recording_delay_seconds, [self] {
    if (auto sheet = std::static_pointer_cast<typing_media_worksheet_class>(self.lock())) {
      sheet->voice_answer_function();
    }
  });
}

// Gives null after the teardown, when no question is left, and for a question beyond the sounds
// held, so callers need only test the result.
std::shared_ptr<rt::Sound> typing_media_worksheet_class::shown_recording_function() const {
  if (q_index_array_var.empty()) return nullptr;
  const int question = current_question_function();
  return question < static_cast<int>(sound_array_var.size()) ? sound_array_var[question] : nullptr;
}

void typing_media_worksheet_class::voice_answer_function() {
  auto recording = shown_recording_function();
  if (main::instance && recording) main::instance->play_over_shared_channel_function(recording);
}

// A tap of the bar: the gate closes and the channel stops, so a cut answer voice is settled first.
void typing_media_worksheet_class::on_click_listen_function() {
  main::allow_click_function(false, this);
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  // Settling must come before the new playback: it writes in and saves an answer whose reveal was
  // still waiting for the voice just stopped.
  settle_current_question_function();
  main::allow_click_function(true, this);
  auto recording = shown_recording_function();
  if (main::instance && recording) main::instance->play_on_shared_channel_function(recording);
}

// The pictures and listeners go first, while the page list still stands, and the engine's own
// teardown runs last. Listeners are removed by id because they capture this sheet and the buttons
// may outlive it.
void typing_media_worksheet_class::remove_all_function() {
  for (auto page = work_sheet_array_var.rbegin(); page != work_sheet_array_var.rend(); ++page) {
    auto box = picture_box(**page);
    if (auto shown = box ? box->get_child_by_name(picture_name) : nullptr) box->remove_child(*shown);
  }
  for (const auto& tap : listen_taps_) {
    if (auto button = tap.button.lock()) button->remove_listener(tap.id);
  }
  listen_taps_.clear();
  typing_worksheet_class::remove_all_function();
}

}  // namespace app
