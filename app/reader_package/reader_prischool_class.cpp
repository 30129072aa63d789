/*
 * Takes the reader through fixed stages, each started by the end of the one before: build the art,
 * load the files, slide the book in, speak the title, raise the bar, and only then take taps.
 * Animations, taps and the title's end hold the reader weakly, so the chain ends quietly once it
 * is gone. The modes work on the reader's own book clip and bar, and clear_mode_function puts both
 * back on frame 1 for the next mode. A book that cannot be shown leads to an error and a request
 * to the hub to leave.
 */
#include "app/reader_package/reader_prischool_class.h"

#include <algorithm>

#include "app/book_log_entries.h"
#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/reader_package/read_by_myself_class.h"
#include "app/reader_package/read_to_me_class.h"
#include "app/reader_package/shared_channel.h"
#include "app/sr_manager_package/SRGlobal.h"
#include "runtime/anim/anim.h"
#include "runtime/assets/asset_library.h"
#include "runtime/device/device.h"
#include "runtime/media/audio_format.h"

namespace app {

// One `word` of the reader data, with the files it names; a name that is not one plain file name of its
// folder names no file.
struct reader_prischool_class::key_word {
  std::string text;
  // None keeps the file out of the queue; the word then gets the silent sound.
  std::optional<rt::fs::Path> sound_file;
  std::optional<rt::fs::Path> picture_file;
  std::optional<std::string> meaning;
};

namespace {

// These item names tie a queued file to its word or page: pack_dictionary_package_function queues
// under them and loading_complete_function looks them up again by the same index.
std::string sound_item(std::size_t i) {
  return "mp3_" + std::to_string(i);
}
std::string picture_item(std::size_t i) {
  return "pic_" + std::to_string(i);
}
std::string narration_item(int k) {
  return "rvo_" + std::to_string(k);
}

// Stands in for a sound that failed to load: it plays nothing and completes at once.
std::shared_ptr<rt::Sound> silent_sound() {
  return rt::Sound::from_pcm16({}, 1, rt::audio::frame_rate);
}

std::optional<std::string> meaning_lines(std::string meaning) {
  // An absent attribute reads as empty text in pugixml, so it ends here too.
  if (meaning.empty()) return std::nullopt;
  std::replace(meaning.begin(), meaning.end(), '@', '\n');
  return meaning;
}

// Places an object by its drawn edges.
void place(rt::DisplayObject& object, double left, double top) {
  // An object at x 50 but drawn from 30, placed at left 0, moves to 50 + 0 - 30 = 20 and is then
  // drawn from 0. The object has to be in its parent already, as the edges are measured there.
  const rt::Rect drawn = object.bounds_in_parent();
  object.set_position(object.x() + left - drawn.x, object.y() + top - drawn.y);
}

std::optional<std::size_t> index_in_registry(const record_ptr& pack) {
  auto* container = current_container_function();
  if (!pack || !container || !container->book_packs_array_var) return std::nullopt;
  const auto& registry = *container->book_packs_array_var;
  auto found = std::find(registry.begin(), registry.end(), pack);
  if (found == registry.end()) return std::nullopt;
  return static_cast<std::size_t>(found - registry.begin());
}

// A deep copy gives the reader a document of its own; dropping it in tear_down leaves the pack's
// document untouched.
xml_document_ptr copy_of(const xml_document_ptr& document) {
  if (!document) return nullptr;
  auto copy = std::make_shared<pugi::xml_document>();
  copy->reset(*document);
  return copy;
}

std::optional<rt::fs::Path> named_file(const rt::fs::Path& folder, const std::string& name,
                                       const std::string& extension) {
  // Caught before the extension is added, or an empty name would ask for a file called just ".mp3"
  // or ".png".
  if (name.empty()) return std::nullopt;
  return SRGlobal::GetCheckedFilePath(folder, name + extension);
}

// Gives 0 when there is no container, no held book or no readable number, so a mode may be made
// with unit or level 0.
int held_whole_number(const std::string& key) {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return 0;
  return static_cast<int>(read_whole_number(container->held_bk_var->text(key)).value_or(0));
}

void show_loading_progress(double fraction) {
  if (main::instance) main::instance->animate_progress_function(fraction, statics::PROGRESS_TYPE_LOAD);
}

}  // namespace

reader_prischool_class::reader_prischool_class()
    : book_pack_var(held_book_pack_function()),
      book_pack_index_var(index_in_registry(book_pack_var)),
      xml_data_var(
          copy_of(book_pack_var ? book_pack_var->document(preview_box_v2_class::READXML) : nullptr)) {
  set_name("reader_prischool_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

// Defaulted here because key_word is a complete type only after its definition above, and
// destroying the list of key words needs it.
reader_prischool_class::~reader_prischool_class() = default;

std::string reader_prischool_class::book_clip_name_function(const book_record& book) {
  auto level = read_whole_number(book.text(statics::BOOKS_LEVEL_STATICS));
  auto unit = read_whole_number(book.text(statics::BOOKS_UNIT_STATICS));
  // A zero is a valid number here; only a value that cannot be read gives the empty name.
  if (!level || !unit) return "";
  return app::book_clip_name_function(*level, *unit);
}

// Half as many loads as there are words, rounded down but at least 1: 0 or 1 word gives 1, 7 give
// 3, 20 give 10. Words are counted, not files, so pictures and narrations do not raise it.
int reader_prischool_class::loads_at_once_function(std::size_t word_count) {
  return static_cast<int>(std::max<std::size_t>(1, word_count / 2));
}

void reader_prischool_class::build() {
  build_background();
  build_bar();
  build_book();
  // Past this check the book clip and the pack are known to exist; build_mode_buttons and
  // pack_dictionary_package_function use them without asking again.
  if (!reader_clip_var || !book_pack_var || book_pack_var->text(preview_box_v2_class::URL).empty()) {
    return leave_missing_function();
  }
  build_mode_buttons();
  pack_dictionary_package_function();
}

void reader_prischool_class::build_background() {
  bg_var = named_art_function("common_ui.bg_grain_link", "bg_var");
  if (!bg_var) return;
  // Width and height are scaled separately, so the background fills the screen exactly at the cost
  // of its proportions.
  bg_var->set_scale_x(main::stage_fullScreenWidth / bg_var->width());
  bg_var->set_scale_y(main::stage_fullScreenHeight / bg_var->height());
  add_child(bg_var);
  place(*bg_var, 0, 0);
}

void reader_prischool_class::build_bar() {
  silver_bar_var = named_art_function("common_ui.bar_reader_linkage", "silver_bar_var");
  if (!silver_bar_var) return;
  silver_bar_var->go_to_and_stop(1);
  silver_bar_var->set_scale(main::stage_fullScreenWidth / silver_bar_var->width());
  add_child(silver_bar_var);
  // The bar's top lies on the lower screen edge, just out of sight, until title_ended_function
  // raises it by its own height.
  place(*silver_bar_var, (main::stage_fullScreenWidth - silver_bar_var->width()) / 2,
        main::stage_fullScreenHeight);
}

void reader_prischool_class::build_book() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return;
  reader_clip_var = named_art_function(book_clip_name_function(*container->held_bk_var), "reader_clip_var");
  if (!reader_clip_var) return;
  reader_clip_var->go_to_and_stop(1);
  const double bar_height = silver_bar_var ? silver_bar_var->height() : 0;
  const double gap = statics::app_gap;
  // The book fills what the bar and a gap above and below leave free: a screen 768 high, a bar of
  // 100 and gaps of 10 give a book 648 high. A missing bar counts as 0.
  reader_clip_var->set_scale((main::stage_fullScreenHeight - bar_height - 2 * gap) /
                             reader_clip_var->height());
  add_child(reader_clip_var);
  place(*reader_clip_var, (main::stage_fullScreenWidth - reader_clip_var->width()) / 2, gap);
  // Kept before the book is moved out of sight above the screen; slide_in_function brings it back
  // to this y.
  reading_y_ = reader_clip_var->y();
  place(*reader_clip_var, reader_clip_var->bounds_in_parent().x, -reader_clip_var->height());
}

void reader_prischool_class::build_mode_buttons() {
  btn_read_to_me = named_art_function("common_ui.btn_read_to_me_linkage", "btn_read_to_me");
  btn_read_by_myself = named_art_function("common_ui.btn_read_to_myself_linkage", "btn_read_by_myself");
  // Both buttons or neither go on the display. open_mode_function relies on this, as it hides both
  // without a check and can be reached only by a tap on one of them.
  if (!btn_read_to_me || !btn_read_by_myself) return;
  rt::Rect book = reader_clip_var->bounds_in_parent();
  // The book still waits above the screen, so its bounds are shifted to where it will be read
  // before the buttons are placed on it.
  book.y += reading_y_ - reader_clip_var->y();
  const double gap = statics::app_gap;
  for (const auto& button : {btn_read_to_me, btn_read_by_myself}) {
    // Each button is a fifth of the book's width, 200 on a book 1000 wide, and stays transparent
    // until the title has ended.
    button->set_scale(book.width / 5 / button->width());
    button->set_alpha(0);
    add_child(button);
  }
  place(*btn_read_to_me, book.x + 2 * gap, book.y + (book.height - btn_read_to_me->height()) / 2);
  place(*btn_read_by_myself, book.x + book.width - 2 * gap - btn_read_by_myself->width(),
        book.y + (book.height - btn_read_by_myself->height()) / 2);
}

void reader_prischool_class::leave_missing_function() {
  if (!main::instance) return;
  main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
  // Asked on the next turn, outside the hub's own adding of the reader.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The parent is looked up when the call runs; if the reader is gone or its parent is no opener,
  // nothing happens.
  rt::Loop::current().post([self] {
    auto reader = self.lock();
    if (auto* hub = reader ? as_opener(reader->parent()) : nullptr) {
      hub->clear_intereactivity_function();
    }
  });
}

void reader_prischool_class::pack_dictionary_package_function() {
  const rt::fs::Path folder = book_pack_var->text(preview_box_v2_class::URL);
  // Comes before the queue is made, since the number of words sets how many files load at once.
  read_key_words_function(folder);
  queue_ = std::make_unique<rt::LoadQueue>(rt::Loop::current(), loads_at_once_function(key_words_.size()));
  for (std::size_t i = 0; i < key_words_.size(); ++i) {
    if (const auto& sound = key_words_[i].sound_file) {
      queue_->add_file(sound_item(i), rt::LoadKind::sound, *sound);
    }
    if (const auto& picture = key_words_[i].picture_file) {
      queue_->add_file(picture_item(i), rt::LoadKind::picture, *picture);
    }
  }
  // The last frame has no narration: a clip of 12 frames asks for p0 to p10. A clip of one frame
  // asks for none.
  for (int k = 0; k + 1 < reader_clip_var->total_frames(); ++k) {
    // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
    const std::string page = std::to_string(k);
    queue_->add_file(narration_item(k), rt::LoadKind::sound, folder / "vo" / ("p" + page + ".mp3"));
  }
  // The completion handler holds a bare pointer to the reader, so tear_down has to clear the
  // handlers if the reader leaves during loading.
  queue_->set_handlers({.on_progress = show_loading_progress, .on_item_error = {}, .on_complete = [this] {
                          loading_complete_function();
                        }});
  queue_->start();
}

// Collects the words of all sets in document order and keeps duplicates. Without a document the
// list stays empty, and only narrations are loaded.
void reader_prischool_class::read_key_words_function(const rt::fs::Path& folder) {
  if (!xml_data_var) return;
  for (auto set : xml_data_var->document_element().children("readerSet")) {
    for (auto words : set.children("words")) {
      for (auto word : words.children("word")) {
        key_words_.push_back({word.text().get(),
                              named_file(folder / "vo", word.attribute("sound").value(), ".mp3"),
                              named_file(folder / "pic", word.attribute("picture").value(), ".png"),
                              meaning_lines(word.attribute("meaning").value())});
      }
    }
  }
}

// Each word and each page gets its slot even when its file failed, so positions never shift: if p3
// does not load, slot 3 holds the silent sound and p4 is still in slot 4.
void reader_prischool_class::loading_complete_function() {
  const auto loaded_sound = [this](const std::string& name) {
    auto sound = queue_->sound(name);
    return sound ? sound : silent_sound();
  };
  for (std::size_t i = 0; i < key_words_.size(); ++i) {
    auto& word = key_words_[i];
    dictionary_package_array_var.push_back(
        {word.text, loaded_sound(sound_item(i)), queue_->picture(picture_item(i)), word.meaning});
  }
  for (int k = 0; k + 1 < reader_clip_var->total_frames(); ++k) {
    page_vo_array_var.push_back(loaded_sound(narration_item(k)));
  }
  key_words_.clear();
  // Only the handlers go; the queue itself is kept until tear_down unloads it.
  queue_->set_handlers({});
  slide_in_function();
}

void reader_prischool_class::slide_in_function() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  rt::anim::delayed_call(overlay_stop_delay_seconds,
                         [] {
                           if (main::instance) main::instance->stop_progress_function();
                         },
                         {.owner = self});
  // The back_out ease carries the book slightly past its reading place before it settles. The
  // title waits for the end of this slide.
  rt::anim::to(reader_clip_var, slide_seconds, {{"y", reading_y_}},
               {.delay = slide_delay_seconds, .ease = rt::Ease::back_out, .on_complete = [self] {
                  if (auto reader = std::static_pointer_cast<reader_prischool_class>(self.lock())) {
                    reader->play_title_function();
                  }
                }});
}

void reader_prischool_class::play_title_function() {
  // Without a narration to play, the next stage starts at once, or the bar and the mode buttons
  // would never appear.
  if (!main::instance || page_vo_array_var.empty()) return title_ended_function();
  main::instance->play_on_shared_channel_function(page_vo_array_var.front());
  // Read after the play call, so that it is the channel the title sounds on. While it is set, the
  // title counts as playing.
  title_channel_ = main::instance->sound_channel_var;
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  title_listener_ = title_channel_->on_complete([self] {
    if (auto reader = std::static_pointer_cast<reader_prischool_class>(self.lock())) {
      // Forgetting the channel first means tear_down will not later stop a shared channel that a
      // mode has since taken over.
      reader->stop_listening_to_title();
      reader->title_ended_function();
    }
  });
}

void reader_prischool_class::stop_listening_to_title() {
  if (title_channel_) title_channel_->remove_complete_listener(title_listener_);
  title_channel_ = nullptr;
  title_listener_ = 0;
}

void reader_prischool_class::title_ended_function() {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  if (silver_bar_var) {
    // The target is relative to the hidden place: a bar 100 high at y 768 rises to 668.
    rt::anim::to(silver_bar_var, bar_slide_seconds, {{"y", silver_bar_var->y() - silver_bar_var->height()}},
                 {.on_complete = [self] {
                   if (auto reader = std::static_pointer_cast<reader_prischool_class>(self.lock())) {
                     reader->bar_in_place_function();
                   }
                 }});
  }
  for (const auto& button : {btn_read_to_me, btn_read_by_myself}) {
    if (button) rt::anim::to(button, mode_buttons_fade_seconds, {{"alpha", 1}});
  }
}

// Runs only at the end of the bar's own slide, so the bar exists. Until then, taps on the home
// button and the fading mode buttons have no handler.
void reader_prischool_class::bar_in_place_function() {
  taking_taps_ = true;
  if (auto home = silver_bar_var->get_child_by_name("btn_home_var")) {
    take_tap(*home, &reader_prischool_class::home_function);
  }
  if (btn_read_to_me) {
    take_tap(*btn_read_to_me, &reader_prischool_class::open_mode_function<read_to_me_class>);
  }
  if (btn_read_by_myself) {
    take_tap(*btn_read_by_myself, &reader_prischool_class::open_mode_function<read_by_myself_class>);
  }
}

void reader_prischool_class::take_tap(rt::DisplayObject& object, void (reader_prischool_class::*handler)()) {
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  on_tap_function(object, [self, handler] {
    // Silences whatever is playing before any handler runs, so the handlers need not do it
    // themselves.
    stop_shared_channel_function();
    if (auto reader = std::static_pointer_cast<reader_prischool_class>(self.lock())) ((*reader).*handler)();
  });
}

void reader_prischool_class::home_function() {
  // With a mode open, home only ends that mode and shows the choice again; a second tap leaves the
  // reader.
  if (book_mode_var) return clear_mode_function();
  if (auto* hub = as_opener(parent())) hub->clear_intereactivity_function();
}

// Defined in this source file, which suffices because bar_in_place_function here names the modes
// it is made for.
template <class Mode>
void reader_prischool_class::open_mode_function() {
  if (book_mode_var) return;
  // The constructors take the two arrays by value, so the reader's own stay whole for the next
  // mode, while the book clip and bar are shared.
  book_mode_var = std::make_shared<Mode>(held_whole_number(statics::BOOKS_UNIT_STATICS), reader_clip_var,
                                         silver_bar_var, held_whole_number(statics::BOOKS_LEVEL_STATICS),
                                         page_vo_array_var, dictionary_package_array_var);
  add_child(book_mode_var);
  btn_read_to_me->set_visible(false);
  btn_read_by_myself->set_visible(false);
}

void reader_prischool_class::clear_mode_function() {
  if (book_mode_var) {
    // Moved out first, so a call that comes back during the removal finds no open mode, while the
    // local hold keeps the mode alive until remove_child has returned.
    auto mode = std::move(book_mode_var);
    if (mode->parent() == this) remove_child(*mode);
  }
  restart_book_function();
}

// Nothing is loaded or slid in again; the book and bar stay where they are, and only their frames
// and the buttons' visibility are reset.
void reader_prischool_class::restart_book_function() {
  if (silver_bar_var) silver_bar_var->go_to_and_stop(1);
  if (reader_clip_var) reader_clip_var->go_to_and_stop(1);
  for (const auto& button : {btn_read_to_me, btn_read_by_myself}) {
    if (button) button->set_visible(true);
  }
}

// Both modes report here when the book counts as read; this reader does nothing with the report.
void reader_prischool_class::set_read_all_function() {}

void reader_prischool_class::tear_down() {
  // Set only while the title plays, so a channel in use by anything else is not stopped here.
  if (title_channel_) {
    title_channel_->stop();
    stop_listening_to_title();
  }
  for (const auto& art : {bg_var, reader_clip_var}) {
    if (art && art->parent() == this) remove_child(*art);
  }
  dictionary_package_array_var.clear();
  page_vo_array_var.clear();
  key_words_.clear();
  xml_data_var = nullptr;
  if (queue_) {
    // Cleared before unloading, so that nothing the queue still reports can reach a reader being
    // taken apart.
    queue_->set_handlers({});
    queue_->unload();
    queue_ = nullptr;
  }
  rt::Loop::current().service<rt::Device>().garbage_collection_hint(0.75);
  // Needed when the reader leaves before slide_in_function's delayed call has taken the loading
  // progress away.
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app
