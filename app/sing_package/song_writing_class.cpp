/*
 * Runs the screen on which a child rewrites parts of a song, plays it and records a take over it.
 * Once on stage it asks the server for lyrics, merges them with the saved file, loads the tracks
 * and the recording, and then builds the view. An edit goes into current_xml_var, from which the
 * pages, tap areas and marks are built anew, while reference_xml_0_compare_var keeps the book's
 * own state for comparing and resetting. Play and Record share an end listener and a frame step
 * that moves the line highlight. Leaving the stage writes a waiting save and drops a running take.
 */
#include "app/sing_package/song_writing_class.h"

#include <algorithm>
#include <cctype>
#include <cmath>

#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/networking_package/network_main_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/event.h"
#include "runtime/fs/storage.h"
#include "runtime/media/mixer.h"

namespace app {
namespace {

// Stamps the reference and a first save, which hold no edits yet; apply_lyrics_to_xml_function
// replaces it in the working copy at a change.
const std::string reference_date = "0000-00-00 00:00:00";
const std::string no_lyrics = "NO_LYRICS";
const std::string invalid_user = "INVALIDUSER";
// The furthest below the title's y that the top of a page may lie; place_pages pulls a lower page
// up to it.
constexpr double highest_page_top = 160;
constexpr std::uint32_t tap_area_color = 0x78B33E;
constexpr std::uint32_t helping_word_color = 0xFAE0FF;

// Text in which read_whole_number finds no number gives 0, so callers cannot tell it from a
// written 0.
int number_of(const std::string& text) {
  return static_cast<int>(read_whole_number(text).value_or(0));
}

// The lambda takes unsigned char because std::isdigit is undefined for negative values, which a
// plain char may hold for bytes above 127. Empty text does not count as digits.
bool all_digits(const std::string& text) {
  return !text.empty() &&
         std::all_of(text.begin(), text.end(), [](unsigned char c) { return std::isdigit(c); });
}

// Counts from 0 among the siblings of that name. Past the end it returns a null node, and a null
// parent gives one too, so calls can be nested without a check between them.
pugi::xml_node nth(const pugi::xml_node& parent, const char* name, int position) {
  auto node = parent.child(name);
  for (int i = 0; i < position && node; ++i) node = node.next_sibling(name);
  return node;
}

pugi::xml_node part_node(const pugi::xml_document& song, int page, int line, int part) {
  auto pages = song.document_element().child("pages");
  return nth(nth(nth(pages, "page", page), "line", line), "w", part);
}

// Works on the first byte alone: in the C locale a first letter that takes several bytes in UTF-8
// stays as it is.
std::string capitalised(std::string text) {
  if (!text.empty()) text.front() = static_cast<char>(std::toupper(static_cast<unsigned char>(text.front())));
  return text;
}

// Every two blanks in a row become one, until none are left.
std::string single_blanks(std::string text) {
  for (auto at = text.find("  "); at != std::string::npos; at = text.find("  ")) text.erase(at, 1);
  return text;
}

// Characters, not bytes: text fields count code points.
std::size_t characters_in(const std::string& text) {
  // In UTF-8 the bytes after the first of a character have the form 10xxxxxx and are not counted:
  // "é" is the bytes C3 A9 and counts as one. Without this, every index behind an accented letter
  // would point too far right in the field.
  return static_cast<std::size_t>(std::count_if(
      text.begin(), text.end(), [](char c) { return (static_cast<unsigned char>(c) & 0xC0) != 0x80; }));
}

// Knows one blank, not a run of them, so text_action_function folds runs with single_blanks before
// it asks.
bool empty_or_blank(const std::string& text) {
  return text.empty() || text == " ";
}

// The song without its stamps: what the merge compares an unedited copy with.
pugi::xml_document unmarked_copy(const pugi::xml_document& song) {
  pugi::xml_document copy;
  // The reset copies the whole tree, so the removals below leave the caller's document as it was.
  copy.reset(song);
  auto root = copy.document_element();
  for (const char* stamp : {"myLyrics", "date"}) {
    while (auto old = root.child(stamp)) root.remove_child(old);
  }
  return copy;
}

// Invisible, but taking taps: a shape alone takes none.
std::shared_ptr<rt::Container> tap_area(const rt::Rect& box, std::uint32_t color, const std::string& name) {
  auto area = std::make_shared<rt::Container>();
  auto face = std::make_shared<rt::Shape>();
  face->begin_fill(color);
  face->draw_rect(0, 0, box.width, box.height);
  face->end_fill();
  area->add_child(face);
  // Transparent by alpha, because visibility is what the callers switch to turn the area on and
  // off.
  area->set_alpha(0);
  area->set_position(box.x, box.y);
  area->set_name(name);
  return area;
}

// The box around the characters [begin, end) of the field, in the field's parent's units.
rt::Rect characters_box(const rt::TextField& field, std::size_t begin, std::size_t end) {
  // Holds for characters on one line: the width runs from the left of the first to the right of
  // the last. For begin 5 and end 8 it measures characters 5 and 7; with 5 at x 40 and 7 at x 60
  // and 10 wide, the box is 30 wide. An empty range gives the box of the character at begin.
  auto first = field.char_boundaries(begin);
  auto last = field.char_boundaries(end > begin ? end - 1 : begin);
  return {field.x() + first.x, field.y() + first.y, last.x + last.width - first.x, first.height};
}

rt::Rect box_in(const rt::DisplayObject& object, const rt::DisplayObject& space) {
  return object.bounds_in(&space);
}

}  // namespace

// Only notes which book and pack are held. The requests and the building wait for the stage event,
// since shared_from_this(), which they need, finds no owner while the constructor runs.
song_writing_class::song_writing_class() {
  set_name("song_writing_class");
  auto* container = current_container_function();
  if (container && container->held_bk_var) {
    book_index_var = number_of(container->held_bk_var->text(statics::BOOKS_ID_STATICS));
    filename_var = container->held_bk_var->text(statics::BOOKS_FILENAME_STATICS);
    // "book12.zip" becomes "book12", the folder under which the save and the song files are looked
    // up.
    if (auto zip = filename_var.find(".zip"); zip != std::string::npos) filename_var.erase(zip, 4);
  }
  book_pack_var = held_book_pack_function();
  if (book_pack_var && container && container->book_packs_array_var) {
    const auto& packs = *container->book_packs_array_var;
    // A pack that is not in the array gets the array's size, one past the last index.
    book_pack_index_var =
        static_cast<int>(std::find(packs.begin(), packs.end(), book_pack_var) - packs.begin());
  }
  listen_once(*this, rt::event_type::added_to_stage, [this] { stage_status_function(true); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { stage_status_function(false); });
}

// ---- Opening and storage ----

void song_writing_class::stage_status_function(bool added) {
  if (!added) return remove_this_function();
  // Added first, so that it lies behind what is built later and shows until the art is there.
  white_ground_var = std::make_shared<rt::Shape>();
  white_ground_var->begin_fill(0xFFFFFF);
  white_ground_var->draw_rect(0, 0, main::stage_fullScreenWidth, main::stage_fullScreenHeight);
  white_ground_var->end_fill();
  add_child(white_ground_var);
  // Without a usable level and unit there is no file name, and recording_var stays null; the rest
  // of the class checks for that.
  if (const auto file = song_file(recording_ending()); !file.empty())
    recording_var = init_recorder_function(rt::fs::storage_root() / file);
  if (!main::instance || !main::instance->network_var) return;
  // The reply may come after the screen has left the stage or been destroyed. The weak pointer
  // covers the second case and on_stage() the first.
  main::instance->network_var->get_lyrics_function(
      [self = std::weak_ptr<rt::DisplayObject>(shared_from_this())](const rt::WebOutcome& outcome) {
        if (auto screen = std::dynamic_pointer_cast<song_writing_class>(self.lock());
            screen && screen->on_stage())
          screen->get_lyrics_status_function(outcome);
      },
      book_index_var);
}

// An invalid user ends the opening with an error. A failed request or a reply without lyrics still
// opens the song, from the saved file alone; lyrics from the server are merged into that file
// first.
void song_writing_class::get_lyrics_status_function(const rt::WebOutcome& outcome) {
  if (!outcome.failed() && outcome.reply == invalid_user) {
    main::instance->update_error_function(statics::ERROR_TYPE_INVALID_USER);
    return;
  }
  // Anything but lyrics (another status word, a reply that is no XML) means the server has none to give.
  auto server = outcome.failed() || outcome.reply == no_lyrics
                    ? nullptr
                    : xml_processing_class::parse_function(outcome.reply);
  // Has to run before the merge, because it fills both current_xml_var and the reference that the
  // merge is given.
  if (!check_for_saved_file_function()) return leave_with_missing_file();
  if (server) {
    const auto reference = unmarked_copy(*reference_xml_0_compare_var);
    auto merged = xml_processing_class::update_song_writing_save_function(
        current_xml_var, *server, reference, [this](const std::string& lyrics) {
          main::instance->network_var->set_lyrics_function(lyrics, book_index_var);
        });
    // check_for_saved_file_function puts what it loads from the path into current_xml_var, so the
    // merged song must be assigned and handed to the file before that second call.
    assign_current_xml_function(*merged);
    write_current_xml();
    if (!check_for_saved_file_function()) return leave_with_missing_file();
  }
  proceed_with_settings_function();
}

// Fills the default, the reference and the working document. False means that the pack has no
// song-writing document or that a first save could not be started; each caller then leaves the
// screen.
bool song_writing_class::check_for_saved_file_function() {
  if (!book_pack_var || !book_pack_var->has(preview_box_v2_class::SONGWRITINGXML)) return false;
  default_xml_var = book_pack_var->document(preview_box_v2_class::SONGWRITINGXML);
  if (!default_xml_var) return false;
  reference_xml_0_compare_var =
      xml_processing_class::craft_song_writing_save_function(default_xml_var, reference_date);
  const std::string path = filename_var + "/" + statics::SONG_EDIT_XML_PREFIX_STATIC + ".xml";
  auto saved = xml_processing_class::load_into_project_function(path);
  // On a first visit the reference itself becomes the save, so the song opens with the book's own
  // words.
  if (!saved) {
    saved = std::make_shared<pugi::xml_document>();
    saved->reset(*reference_xml_0_compare_var);
    xml_processing_class::craft_song_writing_save_function(saved, reference_date);
    // A write can fail in two ways: at once, through the return value below, or later, through
    // this callback, which acts only if the screen is still on stage.
    auto written = [self = weak_from_this()](bool whole) {
      auto screen = std::dynamic_pointer_cast<song_writing_class>(self.lock());
      if (!whole && screen && screen->on_stage()) screen->leave_with_missing_file();
    };
    if (!xml_processing_class::write_into_file_function(*saved, path, written)) return false;
  }
  assign_current_xml_function(*saved);
  return true;
}

void song_writing_class::proceed_with_settings_function() {
  load_songs_function();
}

// Copies the tree rather than sharing it. reset_whole_song passes the reference itself, and later
// edits to the working song would change that reference if both were one document.
void song_writing_class::assign_current_xml_function(const pugi::xml_document& document) {
  auto copy = std::make_shared<pugi::xml_document>();
  copy->reset(document);
  current_xml_var = copy;
}

void song_writing_class::write_current_xml() {
  xml_processing_class::write_into_file_function(
      *current_xml_var, filename_var + "/" + statics::SONG_EDIT_XML_PREFIX_STATIC + ".xml");
}

// Writes the title and, unless `word` is empty, the word of the part last tapped, then dates the
// song. An empty `title` means the text that stands in the title field, so a caller wanting
// another title must pass it.
void song_writing_class::apply_lyrics_to_xml_function(const std::string& word, bool save,
                                                      const std::string& title) {
  auto root = current_xml_var->document_element();
  auto title_node = root.child("songTitle") ? root.child("songTitle") : root.prepend_child("songTitle");
  std::string field_title;
  if (auto field = white_stage_var ? white_stage_var->get_child_as<rt::TextField>("song_title_var") : nullptr)
    field_title = field->text();
  title_node.text().set((title.empty() ? field_title : title).c_str());
  if (!word.empty()) {
    // The three indexes are set by on_click_rec_function; a place that the song does not have
    // changes nothing.
    if (auto part = part_node(*current_xml_var, current_page_var, current_edit_line_index_var,
                              current_edit_wrd_index_var))
      part.text().set(word.c_str());
  }
  const std::string now = main::date_calculator_function();
  auto date = root.child("date") ? root.child("date") : root.append_child("date");
  date.text().set(now.c_str());
  // Comes after the word and title are in place, as it is given the changed document to craft the
  // save from.
  xml_processing_class::craft_song_writing_save_function(current_xml_var, now);
  if (save) keep_after_next_frame();
}

// The file's sync costs more than the whole rebuild, so the change is written and sent once the frame that
// shows it has been drawn; saves within one frame make one write of the latest copy. The teardown keeps
// what is still waiting.
void song_writing_class::keep_after_next_frame() {
  // A listener id other than 0 also means that a save is waiting. A second change within the frame
  // therefore adds no listener, and the one write takes the document as it then stands.
  if (keep_frame_var == 0) keep_frame_var = rt::Loop::current().on_frame([this] { keep_working_copy(); });
}

void song_writing_class::keep_working_copy() {
  // With no save waiting there is nothing to do, so the teardown can call this without asking
  // first.
  if (keep_frame_var == 0) return;
  // The frame listener is taken off at its first run, which makes one write of it. At teardown
  // there may be no loop any more, hence the check.
  if (auto* loop = rt::Loop::current_or_null()) loop->remove_frame_listener(keep_frame_var);
  keep_frame_var = 0;
  write_current_xml();
  if (!main::instance || !main::instance->network_var) return;
  auto root = current_xml_var->document_element();
  // The server gets the "myLyrics" element alone, while the file above holds the whole song.
  main::instance->network_var->set_lyrics_function(
      xml_processing_class::xml_text_function(root.child("myLyrics")), book_index_var);
}

void song_writing_class::leave_with_missing_file() {
  main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
  if (auto* menu = as_opener(parent())) menu->clear_intereactivity_function();
}

// ---- The basic build ----

void song_writing_class::init_basic_function() {
  // A second call would add the background, bar and stage once more on top of the first ones.
  if (built_var) return;
  built_var = true;
  // The order matters twice: later children lie over earlier ones, and init_stage subtracts the
  // height of the bar that init_bar has built.
  init_background();
  init_bar();
  init_stage();
  if (recording_var) recording_var->set_up_recorder();
  if (main::instance) main::instance->stop_progress_function();
}

void song_writing_class::init_background() {
  auto* container = current_container_function();
  if (!container || !container->held_cat_var || !container->held_bk_var) return;
  background_var = named_art_function(
      "pri_att_ui.bg_play_class_" + container->held_cat_var->text(statics::CAT_LEVEL_STATIC) + "_class",
      "background_var");
  if (!background_var) return;
  // Size and position are measured on frame 1, and only afterwards does the clip go to the book's
  // own frame, so the scale does not depend on that frame's art.
  background_var->go_to_and_stop(1);
  background_var->set_scale(main::stage_fullScreenWidth / background_var->width());
  background_var->set_position((main::stage_fullScreenWidth - background_var->width()) / 2,
                               (main::stage_fullScreenHeight - background_var->height()) / 2);
  background_var->set_alpha(background_alpha());
  background_var->go_to_and_stop(number_of(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS)));
  add_child(background_var);
}

void song_writing_class::init_bar() {
  silver_bar_var = named_art_function("sing_ui.song_writing.bar_linkage", "silver_bar_var");
  if (!silver_bar_var) return;
  silver_bar_var->set_scale(main::stage_fullScreenWidth / silver_bar_var->width());
  silver_bar_var->set_position((main::stage_fullScreenWidth - silver_bar_var->width()) / 2,
                               main::stage_fullScreenHeight - silver_bar_var->height());
  // These covers lie over the bar's buttons; toggle_bar_buttons_function shows one of them while a
  // track plays or a take runs.
  for (const char* cover : {"play_block_var", "record_block_var"}) {
    if (auto block = silver_bar_var->get_child_by_name(cover)) block->set_visible(false);
  }
  for (const auto& child : silver_bar_var->children()) {
    if (child->name().find("btn_") == std::string::npos) continue;
    if (child->name().starts_with("btn_reset")) continue;  // the reset button in use takes taps
    listen_for_taps(*child);
    // A button with several frames shows its state by its frame, so it is set to the idle one. A
    // button of one frame has no state to show.
    if (auto clip = std::dynamic_pointer_cast<rt::Clip>(child); clip && clip->total_frames() > 1)
      clip->go_to_and_stop(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  }
  add_child(silver_bar_var);
}

void song_writing_class::init_stage() {
  white_stage_var = named_art_function("sing_ui.song_writing.stage_linkage", "white_stage_var");
  if (!white_stage_var) return;
  const double bar_height = silver_bar_var ? silver_bar_var->height() : 0;
  // The stage fills the height above the bar, less one gap. With a screen 768 high, a bar of 100,
  // a gap of 20 and art 324 high, the scale is 648 / 324 = 2; the stage then stands on the bar and
  // the gap is left at the top.
  white_stage_var->set_scale((main::stage_fullScreenHeight - bar_height - statics::app_gap) /
                             white_stage_var->height());
  white_stage_var->set_position((main::stage_fullScreenWidth - white_stage_var->width()) / 2,
                                main::stage_fullScreenHeight - bar_height - white_stage_var->height());
  if (auto title = white_stage_var->get_child_as<rt::TextField>("song_title_var")) {
    title->set_restrict(statics::app_song_writing_input_restriction);
    title->set_text(current_xml_var->document_element().child("songTitle").text().get());
    // The listener captures a bare pointer because the field owns the listener: a shared pointer
    // in it would keep the field alive for good.
    title->add_listener(rt::event_type::focus_in,
                        [this, title = title.get()](rt::Event&) { text_action_function(*title, true); });
    title->add_listener(rt::event_type::focus_out,
                        [this, title = title.get()](rt::Event&) { text_action_function(*title, false); });
  }
  add_child(white_stage_var);
}

// The name is copied now and is what on_click_function tells controls apart by, so a control must
// have its name before it gets its listener.
void song_writing_class::listen_for_taps(rt::DisplayObject& control) {
  control.add_listener(rt::event_type::click,
                       [this, name = control.name()](rt::Event&) { on_click_function(name); });
}

// ---- The pages ----

void song_writing_class::apply_changes_function() {
  // Builds everything that depends on the lyrics. On a rebuild, save_answer_function clears the
  // old pages first, since build_page appends to pages_array_var. The input box comes before
  // display_current_page, which closes it, and the prompt and the instruction come last so that
  // they lie on top.
  if (!white_stage_var) return;
  apply_lyrics_to_stage_function();
  init_input_box_function();
  display_current_page();
  init_prompt_box_function();
  init_instruction_function();
  if (reset_button_var) use_reset_button(reset_button_var, nullptr);
}

// Of the two reset buttons one is shown and takes taps. A null `other` leaves the second button as
// it is, and a null `chosen` leaves the screen without a reset button in use.
void song_writing_class::use_reset_button(const std::shared_ptr<rt::Clip>& chosen,
                                          const std::shared_ptr<rt::Clip>& other) {
  if (other) {
    other->set_visible(false);
    other->set_mouse_enabled(false);
  }
  reset_button_var = chosen;
  if (!chosen) return;
  chosen->set_visible(true);
  chosen->set_mouse_enabled(true);
  // Rebuilds come here again with the same button; a second listener would answer each tap twice.
  if (!chosen->has_listener(rt::event_type::click)) listen_for_taps(*chosen);
}

// Used after a take is saved: the new recording is something to reset, and this spares rebuilding
// the pages to show it.
void song_writing_class::use_blue_reset_button() {
  if (!silver_bar_var) return;
  use_reset_button(silver_bar_var->get_child_as<rt::Clip>("btn_reset_blue_var"),
                   silver_bar_var->get_child_as<rt::Clip>("btn_reset_default_var"));
}

void song_writing_class::apply_lyrics_to_stage_function() {
  // Forgets the last choice, so that colour_parts can choose from the new lyrics; it falls back to
  // the default button only while this is null.
  reset_button_var = nullptr;
  auto title = white_stage_var->get_child_as<rt::TextField>("song_title_var");
  if (title) title->set_text(current_xml_var->document_element().child("songTitle").text().get());
  auto marker = white_stage_var->get_child_as<rt::Clip>("lyrics_stage_var");
  auto base = marker ? marker->get_child_as<rt::TextField>("song_lyrics_var") : nullptr;
  if (!marker || !base) return;
  const rt::Rect area = box_in(*marker, *white_stage_var);
  auto song_pages = current_xml_var->document_element().child("pages");
  // Lines are averaged over the pages in whole numbers: 13 lines on 3 pages count as 4 a page.
  int page_count = 0, line_count = 0;
  for (const auto& page : song_pages.children("page")) {
    ++page_count;
    for ([[maybe_unused]] const auto& line : page.children("line")) ++line_count;
  }
  // A song without lines still counts one line a page.
  const int lines_per_page = std::max(1, page_count ? line_count / page_count : 1);
  // The area's bounds carry the rounding of the art's scales, which must not cost a whole unit.
  double leading = std::floor(area.height / lines_per_page + 1e-6);
  // Taken before the size grows below: the size that fitted at the last layout is what fit_page
  // tries first.
  size_hint_var = lyrics_size_var;
  // Space beyond the largest leading goes into the text size. With a leading of 100, a limit of 60
  // and a last size of 30, the pages start at 70 and fit_pages brings them down. This also lets
  // the text grow back once a long word that had shrunk it is gone.
  if (leading > max_leading_var) {
    lyrics_size_var += leading - max_leading_var;
    leading = max_leading_var;
  }
  leading_var = leading;
  rt::TextFormat format = base->default_format();
  format.align = rt::TextAlign::center;
  format.leading = leading;
  format.size = lyrics_size_var;
  int page_index = 0;
  for (const auto& page : song_pages.children("page")) build_page(page, page_index++, format, area);
  // The order is fixed. place_pages may still set the format of a whole field, which would wipe
  // the colours, so colouring follows it. Tap areas and marks are measured from the text and need
  // its final size and place.
  lyrics_size_var = fit_pages(format);
  place_pages(area, leading);
  colour_parts(leading);
  add_tap_areas();
  place_marks();
}

// Joins the words of a page into one text and notes for each part where it begins. Those offsets,
// counted in characters, are what the colours and tap areas find the part by later.
void song_writing_class::build_page(const pugi::xml_node& page, int page_index, const rt::TextFormat& format,
                                    const rt::Rect& area) {
  lyric_page entry;
  entry.field = std::make_shared<rt::TextField>();
  entry.field->set_default_format(format);
  entry.field->set_multiline(true);
  entry.field->set_word_wrap(false);
  entry.field->set_mouse_enabled(false);
  entry.field->set_position(area.x, area.y);
  entry.field->set_size(area.width, area.height);
  std::string text;
  int line_index = 0;
  for (const auto& line : page.children("line")) {
    // Each further line begins with a blank, which counts in the offsets: after a first line of 13
    // characters, the first part of the second line has index 15.
    if (line_index > 0) text += "\n ";
    int part_index = 0;
    for (const auto& w : line.children("w")) {
      lyric_part part;
      part.page = page_index;
      part.line = line_index;
      // Counts fixed and editable parts alike, as part_node does; counting only the editable ones
      // would make an edit change the wrong word.
      part.part = part_index++;
      part.type = w.attribute("type").value();
      const bool uppercase = std::string_view(w.attribute("uppercase").value()) == "1";
      if (uppercase) part.type += "_uppercase";
      std::string shown = w.text().get();
      // An emptied part shows the book's word again, so that there is text to tap.
      if (empty_or_blank(shown)) {
        shown = part_node(*reference_xml_0_compare_var, part.page, part.line, part.part).text().get();
      }
      part.shown = uppercase ? capitalised(shown) : shown;
      part.text_index = characters_in(text);
      text += part.shown;
      // The type may carry the "_uppercase" suffix added above, so it is searched and not compared
      // as a whole.
      if (part.type.find("edit") != std::string::npos) {
        part.help = number_of(w.attribute("help").value());
        entry.editable_parts.push_back(std::move(part));
      } else {
        entry.fixed_parts.push_back(std::move(part));
      }
    }
    ++line_index;
  }
  entry.field->set_text(text);
  white_stage_var->add_child(entry.field);
  pages_array_var.push_back(std::move(entry));
}

// Every page ends at one size, the largest at which each page fits, no larger than the start: what fitting
// the pages in turn with the size carried over gives, as the smallest of their sizes does not depend on
// the order. The page that was the tightest at the last layout goes first, so that the others most often
// only confirm its size, with one layout each.
double song_writing_class::fit_pages(rt::TextFormat format) {
  // With a start of 40 and pages that fit at 30, 24 and 27, the size goes 40, 30, 24 and stays 24,
  // and the second page is remembered as the tightest. The remembered index may lie beyond the
  // pages there are now; then the first page leads.
  const std::size_t count = pages_array_var.size();
  const std::size_t first = tightest_page_var < count ? tightest_page_var : 0;
  for (std::size_t k = 0; k < count; ++k) {
    const std::size_t index = (first + k) % count;
    const double before = format.size;
    fit_page(*pages_array_var[index].field, format, format.leading);
    if (format.size < before) tightest_page_var = index;
  }
  return format.size;
}

// The size is the first of start, start - 1, ... at which the text fits the field's height less half the
// leading and its width less a gap. Text grows with its size, so the steps are searched by halves, the
// size of the last layout and the one above it first: after a change of a word they are most often the
// answer, found in two layouts. Each try lays the text out once; the default format follows at the end.
void song_writing_class::fit_page(rt::TextField& field, rt::TextFormat& format, double leading) {
  // A step s stands for the size start - s. The search keeps `too_big` at a step that does not fit
  // and `fitting` at one that is taken to fit, and ends when they are neighbours.
  const double start = format.size;
  double tried = -1;
  auto fits_at = [&](double size) {
    // `tried` notes the size the field was last laid out at, so that the end can skip a layout
    // when the last try was the answer.
    format.size = tried = size;
    field.set_format(format);
    return field.text_height() <= field.field_height() - leading / 2 &&
           field.text_width() <= field.field_width() - statics::app_gap;
  };
  int too_big = -1;                                      // steps known not to fit; none yet
  int fitting = static_cast<int>(std::ceil(start - 1));  // steps down to the smallest size, 1
  // With a start of 40 and a last size of 28, the steps are 11 and 12. If 29 is too big and 28
  // fits, the two bounds are neighbours at once and the loop below has nothing left to do.
  for (double hint : {size_hint_var + 1, size_hint_var}) {
    const int step = static_cast<int>(start - hint);
    // A hint outside the open range would teach nothing or widen the bounds again. With start and
    // hint both 28, the first step is -1 and is passed over.
    if (step <= too_big || step >= fitting) continue;
    (fits_at(hint) ? fitting : too_big) = step;
  }
  while (fitting - too_big > 1) {
    // From -1 and 39 the middle is 19, which for a start of 40 tries size 21.
    const int middle = (too_big + fitting) / 2;
    (fits_at(start - middle) ? fitting : too_big) = middle;
  }
  // The upper limit comes after the search, so the size may end below the last one tried; the
  // field is then laid out once more.
  format.size = std::min(start - fitting, max_size_var);
  if (format.size != tried) field.set_format(format);
  field.set_default_format(format);
}

void song_writing_class::place_pages(const rt::Rect& area, double leading) {
  auto title = white_stage_var->get_child_by_name("song_title_var");
  for (auto& page : pages_array_var) {
    // A page fitted before a tighter one still has the larger size and is brought down to the
    // common one here.
    if (page.field->default_format().size > lyrics_size_var) {
      auto format = page.field->default_format();
      format.size = lyrics_size_var;
      page.field->set_default_format(format);
      page.field->set_format(format);
    }
    page.field->set_height(page.field->text_height() + leading / 2);
    // Centres the page in the area: for an area at 100, 400 high, and a field 300 high, the top is
    // 150. A short page would start lower down, and the next line limits that: with the title at
    // 20, a top of 200 becomes 180.
    double top = area.y + (area.height - page.field->field_height()) / 2;
    if (title && top > title->y() + highest_page_top) top = title->y() + highest_page_top;
    page.field->set_y(top);
  }
}

// Level "2", unit "5" and "_m.mp3" give the book folder followed by "/song/l2u5_m.mp3", relative
// to the storage root. An empty result tells the caller that this book has no such file: no
// recorder is made and no track is loaded.
std::string song_writing_class::song_file(const std::string& ending) const {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return {};
  const auto& book = *container->held_bk_var;
  const auto level = book.text(statics::BOOKS_LEVEL_STATICS), unit = book.text(statics::BOOKS_UNIT_STATICS);
  if (!all_digits(level) || !all_digits(unit)) return {};
  return filename_var + "/song/l" + level + "u" + unit + ending;
}

// The text the book gives for a part, capitalised in the same way as the shown text so that the
// two can be compared. A part without an entry gives empty text and so counts as changed whenever
// it shows something.
std::string song_writing_class::reference_text_of(const lyric_part& part) const {
  auto lyrics = reference_xml_0_compare_var->document_element().child("myLyrics");
  for (const auto& edit : lyrics.children("edit")) {
    // Positions start at 0, so a missing attribute has to read as -1; read as 0 it would match the
    // first page, line or word.
    if (edit.attribute("page").as_int(-1) == part.page && edit.attribute("line").as_int(-1) == part.line &&
        edit.attribute("w").as_int(-1) == part.part) {
      std::string text = edit.text().get();
      return part.type.find("uppercase") != std::string::npos ? capitalised(text) : text;
    }
  }
  return "";
}

// Colours the editable parts by whether they differ from the book and picks the reset button on
// the way. One changed part is enough for the blue button: for parts unchanged, changed, unchanged
// the choice goes default, blue, and stays blue.
void song_writing_class::colour_parts(double leading) {
  auto default_button =
      silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>("btn_reset_default_var") : nullptr;
  auto blue_button = silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>("btn_reset_blue_var") : nullptr;
  auto use = [this](const std::shared_ptr<rt::Clip>& chosen, const std::shared_ptr<rt::Clip>& other) {
    use_reset_button(chosen, other);
  };
  for (auto& page : pages_array_var) {
    for (const auto& part : page.editable_parts) {
      const bool unchanged = part.shown == reference_text_of(part);
      // Starts from the page's own format, so that only the colour differs and the fitted size is
      // kept.
      auto format = page.field->default_format();
      format.color = unchanged ? color_red_var : color_blue_var;
      page.field->set_format(format, part.text_index, part.text_index + characters_in(part.shown));
      if (!unchanged) {
        use(blue_button, default_button);
      } else if (!reset_button_var) {
        use(default_button, blue_button);
      }
    }
  }
  // A recording also counts as something to reset, even when no word has been changed.
  if (recording_var && recording_var->present()) use(blue_button, default_button);
  // A song without an editable part still offers its reset.
  if (!reset_button_var) use(default_button, blue_button);
}

void song_writing_class::add_tap_areas() {
  auto highlight = white_stage_var->get_child_by_name("highlight_var");
  for (auto& page : pages_array_var) {
    int k = 0;
    for (auto& part : page.editable_parts) {
      const auto length = characters_in(part.shown);
      const auto box = characters_box(*page.field, part.text_index, part.text_index + length);
      part.tap_area = tap_area(box, tap_area_color,
                               std::to_string(part.page) + "_" + std::to_string(part.line) + "_" +
                                   std::to_string(part.part) + "_" + std::to_string(k++));
      part.tap_area->add_listener(rt::event_type::click, [this, name = part.tap_area->name()](rt::Event&) {
        on_click_rec_function(name);
      });
      white_stage_var->add_child(part.tap_area);
      // Runs for the first part only, as it hides the highlight it tests for; from then on the
      // highlight waits for the marks.
      if (highlight && highlight->visible()) {
        highlight->set_height(box.height);
        highlight->set_visible(false);
      }
    }
  }
}

// Gives each line of a page the time at which the highlight reaches it. Marks are appended in the
// order of the lines, and the frame step walks them by index, so it relies on their times growing
// in that order.
void song_writing_class::place_marks() {
  auto markers = current_xml_var->document_element().child("markers");
  auto highlight = white_stage_var->get_child_by_name("highlight_var");
  int page_index = 0;
  for (auto& page : pages_array_var) {
    // Each search begins behind the line found before, so that two lines with the same words, such
    // as a refrain, get their own places.
    std::size_t search_from = 0;
    for (std::size_t line = 0; line < page.field->num_lines(); ++line) {
      for (auto m = markers.child("m"); m; m = m.next_sibling("m")) {
        // The document counts pages and lines from 1, the code from 0. A marker with any "hide"
        // value is no line's start; it is read below, together with the marker it follows.
        if (m.attribute("page").as_int() != page_index + 1 || m.attribute("line").as_int() != int(line) + 1 ||
            *m.attribute("hide").value())
          continue;
        const auto text = page.field->line_text(line);
        const auto found = page.field->text().find(text, search_from);
        const auto time = read_whole_number(m.text().get());
        // No place to mark, or no time to mark it at.
        if (text.empty() || found == std::string::npos || !time) break;
        // find() gives a byte offset, while char_boundaries() wants characters; the two part ways
        // after the first accented letter.
        const auto index = characters_in(page.field->text().substr(0, found));
        search_from = found + text.size();
        const auto box = page.field->char_boundaries(index);
        const double position = page.field->y() + box.y;
        page.marks.push_back({int(line) + 1, long(*time), position});
        // Every line has the one size of the pages, so any marked line gives the highlight its height.
        if (highlight) {
          highlight->set_y(position);
          highlight->set_height(box.height);
        }
        auto next = m.next_sibling("m");
        const auto hide_time = read_whole_number(next.text().get());
        if (next && hide_time && next.attribute("page").as_int() == page_index + 1 &&
            std::string_view(next.attribute("hide").value()) == "1")
          page.marks.push_back({0, long(*hide_time), 0});
        break;
      }
    }
    ++page_index;
  }
}

// The stage holds its own reference to each field and tap area. They have to be taken off it
// before the list is emptied, or the old words would stay beneath the new ones.
void song_writing_class::clear_lyrics_function() {
  for (auto& page : pages_array_var) {
    for (auto& part : page.editable_parts) {
      if (part.tap_area) part.tap_area->remove_from_parent();
    }
    page.field->remove_from_parent();
  }
  pages_array_var.clear();
}

// Hides every page and then shows the current one with its tap areas, marks its page button and
// closes the edit box.
void song_writing_class::display_current_page() {
  for (auto& page : pages_array_var) {
    page.field->set_visible(false);
    for (auto& part : page.editable_parts) part.tap_area->set_visible(false);
  }
  if (auto sets = white_stage_var->get_child_as<rt::Clip>("button_sets")) {
    // The frame number is the number of pages, since each frame holds the buttons for that many.
    // The clamp covers a song without pages and one with more than the art provides for.
    sets->go_to_and_stop(std::clamp(static_cast<int>(pages_array_var.size()), 1, sets->total_frames()));
    for (const auto& child : sets->children()) {
      // The buttons belong to the frame just shown, so listeners are added after the jump, and
      // only to buttons that have none yet.
      if (!child->has_listener(rt::event_type::click)) listen_for_taps(*child);
      if (auto button = std::dynamic_pointer_cast<rt::Clip>(child)) button->go_to_and_stop(1);
    }
    if (auto shown = sets->get_child_as<rt::Clip>("btn_" + std::to_string(current_page_var) + "_var"))
      shown->go_to_and_stop(2);
  }
  toggle_input_box_function(false);
  // Checked after everything has been hidden: a page number the song does not have leaves no page
  // showing.
  if (current_page_var < 0 || current_page_var >= static_cast<int>(pages_array_var.size())) return;
  auto& page = pages_array_var[current_page_var];
  page.field->set_visible(true);
  for (auto& part : page.editable_parts) part.tap_area->set_visible(true);
}

std::shared_ptr<rt::Clip> song_writing_class::add_overlay(const std::string& class_name,
                                                          const std::string& name) {
  auto overlay = named_art_function("sing_ui.song_writing." + class_name, name);
  if (!overlay) return nullptr;
  overlay->set_scale(main::stage_fullScreenWidth / overlay->width());
  overlay->set_position((main::stage_fullScreenWidth - overlay->width()) / 2,
                        (main::stage_fullScreenHeight - overlay->height()) / 2);
  return add_child(overlay);
}

void song_writing_class::init_instruction_function() {
  if (!instruction_var) instruction_var = add_overlay("instruction_linkage", "instruction_var");
  if (!instruction_var) return;
  bring_to_top(*instruction_var);
  instruction_var->set_visible(false);
}

// Serves the title and the edit box's field. The title is saved as soon as it loses focus, while
// text typed into the edit box is only remembered until "btn_ok" saves it.
void song_writing_class::text_action_function(rt::TextField& field, bool focus_in) {
  const bool title = field.name() == "song_title_var";
  if (focus_in) {
    // Closing the edit box also empties current_help_wrd_var, so the save when the title loses
    // focus has no word to write into a part.
    if (title) toggle_input_box_function(false);
    return;
  }
  std::string text = single_blanks(field.text());
  if (!title) {
    // Blank input leaves the remembered word as it was.
    if (!empty_or_blank(text)) current_help_wrd_var = text;
    return;
  }
  // An emptied title goes back to the book's title and is not saved empty.
  if (empty_or_blank(text))
    text = reference_xml_0_compare_var->document_element().child("songTitle").text().get();
  field.set_text(text);
  save_answer_function(false, "");
}

// Saves the remembered word and the title. `rebuild` is needed when a word has changed, because
// its new length moves the text and tap areas behind it; a title alone changes none of them.
void song_writing_class::save_answer_function(bool rebuild, const std::string& title) {
  apply_lyrics_to_xml_function(current_help_wrd_var, true, title);
  if (!rebuild) return;
  clear_lyrics_function();
  apply_changes_function();
}

// The one handler for the controls on the bar, the stage and the overlays, told apart by name.
// Whatever the tap, the shared channel stops and the covers go before the control's own action
// runs.
void song_writing_class::on_click_function(const std::string& control) {
  current_highlight_line_index = 0;
  if (main::instance && main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  toggle_bar_buttons_function("none");
  if (tap_ends_highlight() && recording_var) recording_var->stop();
  // Home and Play end the highlight whatever tap_ends_highlight() says, since both end or restart
  // the track it follows.
  const bool ends_play = control == "btn_home_var" || control == "btn_play_vocal_var";
  if (tap_ends_highlight() || ends_play) end_highlight_function();
  if (control == "instruction_var") {
    instruction_var->set_visible(false);
  } else if (control == "btn_home_var") {
    // Passing the playing state takes the stopping path: the Play button returns to idle and the
    // stage takes taps again.
    music_state_function(statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
    if (auto* menu = as_opener(parent())) menu->clear_intereactivity_function();
  } else if (control == "btn_play_vocal_var") {
    // The button's frame is the state before the tap, so the same call starts a silent song and
    // stops a playing one.
    music_state_function(frame_of(control));
  } else if (control == "btn_record_vocal_var") {
    record_state_function(frame_of(control));
  } else if (reset_button_var && control == reset_button_var->name()) {
    bring_to_top(*prompt_box_var);
    prompt_box_var->set_visible(true);
  } else if (control == "btn_help_var") {
    if (!instruction_var) return;
    instruction_var->set_visible(true);
    if (!instruction_var->has_listener(rt::event_type::click)) listen_for_taps(*instruction_var);
  } else if (control == "btn_ok") {
    save_answer_function(true, "");
  } else if (control == "btn_cancel") {
    toggle_input_box_function(false);
  } else if (control == "btn_reset") {
    reset_helping_words_function();
  } else if (control == "btn_yes") {
    reset_whole_song();
  } else if (control == "btn_no") {
    prompt_box_var->set_visible(false);
  } else if (auto second = control.find('_'); second != std::string::npos) {
    // The page number stands between the first two underscores: "btn_2_var" gives 2. This branch
    // takes any name with an underscore, so a new control needs its own branch above it.
    current_page_var = number_of(control.substr(second + 1, control.find('_', second + 1) - second - 1));
    display_current_page();
  }
}

void song_writing_class::remove_this_function() {
  // A change made in the last frame may not be written yet, so the waiting save goes out before
  // anything is taken down.
  keep_working_copy();
  // A take still running is dropped: nothing is written and the recording there was stays.
  if (recording_var) recording_var->drop_capture();
  recording_var = nullptr;
  // The guard belongs to a take that has just been dropped and has nothing left to watch.
  if (save_guard_var != 0) rt::Loop::current().cancel(save_guard_var);
  save_guard_var = 0;
  detach_frame_step();
  remove_end_listener();
  // The loader's handlers capture a bare `this`, so it goes together with the screen's content.
  song_loader_var = nullptr;
  song_array_var = {};
  clear_lyrics_function();
  helping_array_var.clear();
  remove_children();
  input_box_var = pointer_var = prompt_box_var = instruction_var = nullptr;
  background_var = white_stage_var = silver_bar_var = reset_button_var = nullptr;
  white_ground_var = nullptr;
}

// ---- The edit box, the helping words and the reset prompt ----

void song_writing_class::init_input_box_function() {
  // The box is made once and outlives the rebuilds, unlike the pages around it.
  if (input_box_var) return;
  auto marker = white_stage_var->get_child_by_name("lyrics_stage_var");
  input_box_var = named_art_function("sing_ui.song_writing.lyrics_editing_box_linkage", "input_box_var");
  pointer_var = named_art_function("sing_ui.song_writing.lyrics_editing_box_pointer_linkage", "pointer_var");
  if (!input_box_var || !pointer_var || !marker) return;
  // The box becomes four fifths as wide as the lyrics area: for an area of 500 and art 200 wide,
  // the scale is 2. The pointer takes the same scale, so that the two match.
  input_box_var->set_scale(0.8 * box_in(*marker, *white_stage_var).width / input_box_var->width());
  input_box_var->set_position(0, 0);
  input_box_var->set_visible(false);
  white_stage_var->add_child(input_box_var);
  if (auto field = input_box_var->get_child_as<rt::TextField>("replace_with_var")) {
    field->set_restrict(statics::app_song_writing_input_restriction);
    field->add_listener(rt::event_type::focus_in,
                        [this, f = field.get()](rt::Event&) { text_action_function(*f, true); });
    field->add_listener(rt::event_type::focus_out,
                        [this, f = field.get()](rt::Event&) { text_action_function(*f, false); });
  }
  for (const char* button : {"btn_ok", "btn_cancel", "btn_reset"}) {
    if (auto child = input_box_var->get_child_by_name(button)) listen_for_taps(*child);
  }
  pointer_var->set_scale(input_box_var->scale_x());
  pointer_var->set_position(0, 0);
  pointer_var->set_visible(false);
  white_stage_var->add_child(pointer_var);
  build_helping_lists();
}

// Makes one text field for each list of helping words and lays a tap area over each word. The
// lists lie on the same spot, and on_click_rec_function shows the one that the tapped part names.
void song_writing_class::build_helping_lists() {
  auto field = input_box_var->get_child_as<rt::TextField>("replace_with_var");
  auto place = input_box_var->get_child_by_name("helping_words_box");
  if (!field || !place) return;
  const rt::Rect room = box_in(*place, *input_box_var);
  for (const auto& h : current_xml_var->document_element().child("helps").children("h")) {
    std::vector<std::string> words;
    std::string list = h.text().get();
    // Splits at commas; "[COMMA]" stands for a comma within a word and is put back after the
    // split. "oh[COMMA] no, yes" gives "oh, no" and "yes". The <= lets an empty list through once,
    // as a single empty word.
    for (std::size_t start = 0; start <= list.size();) {
      auto comma = list.find(',', start);
      std::string word = list.substr(start, comma == std::string::npos ? std::string::npos : comma - start);
      if (auto at = word.find("[COMMA]"); at != std::string::npos) word.replace(at, 7, ",");
      if (word.starts_with(' ')) word.erase(0, 1);
      words.push_back(word);
      if (comma == std::string::npos) break;
      start = comma + 1;
    }
    helping_list entry;
    entry.id = number_of(h.attribute("id").value());
    entry.field = std::make_shared<rt::TextField>();
    auto format = field->default_format();
    format.align = rt::TextAlign::left;
    entry.field->set_default_format(format);
    entry.field->set_position(room.x, room.y);
    entry.field->set_size(room.width, room.height);
    entry.field->set_mouse_enabled(false);
    std::string text;
    std::vector<std::size_t> starts;
    // The words stay on one line until the first that would run over the field's width. That word
    // is moved to a new line, and from there on the field wraps the text itself.
    bool wrapping = false;
    for (std::size_t i = 0; i < words.size(); ++i) {
      const std::string piece = words[i] + (i + 1 < words.size() ? ", " : "");
      entry.field->set_text(text + piece);
      if (!wrapping && entry.field->text_width() > entry.field->field_width() + 1) {
        wrapping = true;
        entry.field->set_multiline(true);
        entry.field->set_word_wrap(true);
        text += "\n";
      }
      // Noted after a possible line break and in characters. With "sun, " before it, "moon" starts
      // at 5, or at 6 if the break came in between.
      starts.push_back(characters_in(text));
      text += piece;
    }
    entry.field->set_text(text);
    entry.text = text;
    input_box_var->add_child(entry.field);
    // The boxes are measured once the complete text is set, since wrapping may still change while
    // words are added. They cover the word without the comma behind it.
    for (std::size_t i = 0; i < words.size(); ++i) {
      auto box = characters_box(*entry.field, starts[i], starts[i] + characters_in(words[i]));
      auto area = tap_area(box, helping_word_color, words[i]);
      area->add_listener(rt::event_type::click,
                         [this, word = words[i]](rt::Event&) { on_click_helping_words_function(word); });
      input_box_var->add_child(area);
      entry.tap_areas.push_back(area);
    }
    helping_array_var.push_back(std::move(entry));
  }
}

// Opens the edit box for the tapped part: it reads the part's address from the area's name, picks
// the list of helping words and places the box beside the part. The indexes set here decide which
// word the next save changes.
void song_writing_class::on_click_rec_function(const std::string& area_name) {
  // The lists share one place, so the others have to be hidden before one is shown.
  for (auto& list : helping_array_var) {
    list.field->set_visible(false);
    for (auto& area : list.tap_areas) area->set_visible(false);
  }
  std::vector<int> numbers;
  for (std::size_t start = 0; start <= area_name.size();) {
    auto cut = area_name.find('_', start);
    numbers.push_back(
        number_of(area_name.substr(start, cut == std::string::npos ? std::string::npos : cut - start)));
    if (cut == std::string::npos) break;
    start = cut + 1;
  }
  // A name must give exactly the page, the line, the word and the index among the page's editable
  // parts.
  if (numbers.size() != 4) return;
  current_page_var = numbers[0];
  current_edit_line_index_var = numbers[1];
  current_edit_wrd_index_var = numbers[2];
  const auto& parts = pages_array_var.at(current_page_var).editable_parts;
  // The fourth number is an index into editable_parts, not the word's own position, which also
  // counts fixed parts.
  const int help = numbers[3] < static_cast<int>(parts.size()) ? parts[numbers[3]].help : 0;
  // A part whose help number names no list keeps the list last shown.
  for (std::size_t i = 0; i < helping_array_var.size(); ++i) {
    if (helping_array_var[i].id == help) {
      current_help_list_index_var = i;
      break;
    }
  }
  if (current_help_list_index_var < helping_array_var.size()) {
    auto& list = helping_array_var[current_help_list_index_var];
    list.field->set_visible(true);
    for (auto& area : list.tap_areas) area->set_visible(true);
  }
  for (const auto& part : parts) {
    if (part.tap_area->name() == area_name) place_input_box(box_in(*part.tap_area, *white_stage_var));
  }
  // Last, because it also empties the field and the remembered word for the new part.
  toggle_input_box_function(true);
}

// Puts the box below the tapped part, or above it where it would pass the bottom of the border,
// and the pointer between the two.
void song_writing_class::place_input_box(const rt::Rect& tapped) {
  auto border = white_stage_var->get_child_by_name("block_boarder_var");
  if (!border) return;
  const rt::Rect inside = box_in(*border, *white_stage_var);
  const double centre = tapped.x + tapped.width / 2;
  // Starts with a third of the box left of the part's centre. For a border from 100 to 700, a box
  // 300 wide and a centre of 650, the box starts at 550 and would end at 850; it is moved left to
  // 400 and the pointer takes its "right" form.
  input_box_var->set_x(centre - input_box_var->width() / 3);
  std::string horizontal = "left";
  while (input_box_var->x() + input_box_var->width() > inside.x + inside.width) {
    input_box_var->set_x(input_box_var->x() - 1);
    horizontal = "right";
  }
  // Runs after the shift to the left, so a box wider than the border ends up aligned with its left
  // edge.
  while (input_box_var->x() < inside.x) {
    input_box_var->set_x(input_box_var->x() + 1);
    horizontal = "left";
  }
  std::string vertical = "upwards";
  input_box_var->set_y(tapped.y + tapped.height);
  if (input_box_var->y() + input_box_var->height() > inside.y + inside.height) {
    input_box_var->set_y(tapped.y - input_box_var->height());
    vertical = "downwards";
  }
  // The frame labels are made of both words, such as "upwards_left". The jump comes before the
  // pointer's width and height are read, as they may differ from frame to frame.
  pointer_var->go_to_and_stop(vertical + "_" + horizontal);
  pointer_var->set_x(centre - pointer_var->width() / 2);
  if (vertical == "upwards") {
    pointer_var->set_y(tapped.y + tapped.height);
    // Makes room for the pointer: for a part that ends at 200 and a pointer 20 high, the box moves
    // to 220.
    input_box_var->set_y(input_box_var->y() + pointer_var->height());
  } else {
    pointer_var->set_y(tapped.y - pointer_var->height());
    input_box_var->set_y(input_box_var->y() - pointer_var->height());
  }
}

void song_writing_class::toggle_input_box_function(bool show) {
  if (!input_box_var || !pointer_var) return;
  if (show) {
    // A rebuild adds new fields and tap areas above the box, so it is brought to the top each time
    // it opens.
    white_stage_var->bring_to_top(*input_box_var);
    white_stage_var->bring_to_top(*pointer_var);
  }
  input_box_var->set_visible(show);
  pointer_var->set_visible(show);
  // Done on opening and on closing, so that a word left over from one part cannot be saved into
  // the next.
  clear_helping_words_function();
}

void song_writing_class::on_click_helping_words_function(const std::string& word) {
  // A helping word is saved at the tap, without "btn_ok"; the rebuild then closes the box.
  current_help_wrd_var = word;
  save_answer_function(true, "");
}

// The field is what the child sees and the variable is what the save reads, so the two are set
// together.
void song_writing_class::assign_helping_word_function(const std::string& word) {
  if (auto field = input_box_var ? input_box_var->get_child_as<rt::TextField>("replace_with_var") : nullptr)
    field->set_text(word);
  current_help_wrd_var = word;
}

void song_writing_class::clear_helping_words_function() {
  assign_helping_word_function("");
}

std::string song_writing_class::get_default_lyrics_function() const {
  return part_node(*reference_xml_0_compare_var, current_page_var, current_edit_line_index_var,
                   current_edit_wrd_index_var)
      .text()
      .get();
}

void song_writing_class::reset_helping_words_function() {
  // Puts the book's word back into the box only; the song keeps its word until "btn_ok".
  assign_helping_word_function(get_default_lyrics_function());
}

void song_writing_class::init_prompt_box_function() {
  if (!prompt_box_var) {
    prompt_box_var = add_overlay("confirmation_box_linkage", "prompt_box_var");
    if (!prompt_box_var) return;
    for (const char* button : {"btn_yes", "btn_no"}) {
      if (auto child = prompt_box_var->get_child_by_name(button)) listen_for_taps(*child);
    }
  }
  // Runs on each rebuild, although the box is made once, because it must lie above what has been
  // added since and start hidden.
  bring_to_top(*prompt_box_var);
  prompt_box_var->set_visible(false);
}

void song_writing_class::reset_whole_song() {
  // Comes first, because colour_parts would otherwise still find the recording and show the blue
  // reset button for a song that is back to the book's state.
  if (recording_var) recording_var->remove();
  assign_current_xml_function(*reference_xml_0_compare_var);
  // The title is passed along because the field still shows the child's title; with an empty one,
  // apply_lyrics_to_xml_function would read that back into the song.
  save_answer_function(true, reference_xml_0_compare_var->document_element().child("songTitle").text().get());
  prompt_box_var->set_visible(false);
}

// ---- The tracks, Play and the line highlight ----

void song_writing_class::load_songs_function() {
  const auto instrumental = song_file("_m.mp3"), sung = song_file("_s.mp3");
  // A book without song files gets its screen at once, with both track slots empty.
  if (instrumental.empty()) return build_screen();
  song_loader_var = std::make_unique<rt::LoadQueue>(rt::Loop::current());
  song_loader_var->set_handlers({
      .on_progress = [](double fraction) { main::instance->animate_progress_function(fraction, "loading"); },
      .on_item_error = [](const std::string&, const rt::NetFailure&) {},
      .on_complete = [this] { status_listener_function(); },
  });
  // The two names are the keys by which status_listener_function picks up the sounds.
  song_loader_var->add_file("voiceless", rt::LoadKind::sound, rt::fs::storage_root() / instrumental);
  song_loader_var->add_file("voiced", rt::LoadKind::sound, rt::fs::storage_root() / sung);
  song_loader_var->start();
}

void song_writing_class::status_listener_function() {
  // A track that failed to load leaves its slot empty.
  song_array_var[VOICED] = song_loader_var->sound("voiced");
  song_array_var[VOICELESS] = song_loader_var->sound("voiceless");
  load_karaoke_function();
}

void song_writing_class::load_karaoke_function() {
  if (!recording_var) return build_screen();
  // Builds the screen whether or not a recording was found. The answer may come when the screen
  // has gone, hence the weak pointer and the stage check.
  recording_var->load([self = std::weak_ptr<rt::DisplayObject>(shared_from_this())](bool) {
    if (auto screen = std::dynamic_pointer_cast<song_writing_class>(self.lock());
        screen && screen->on_stage())
      screen->build_screen();
  });
}

void song_writing_class::build_screen() {
  // The end of the opening: the background, bar and stage have to stand before the lyrics can be
  // laid out on them.
  init_basic_function();
  apply_changes_function();
}

// Compares the lyrics and the title with the book's. While both are the same, Play can use the
// sung track, whose words then match the page.
bool song_writing_class::lyrics_unchanged() const {
  const auto working = current_xml_var->document_element(),
             reference = reference_xml_0_compare_var->document_element();
  return main::compare_xml_elements_function(working.child("myLyrics"), reference.child("myLyrics")) &&
         std::string_view(working.child("songTitle").text().get()) ==
             reference.child("songTitle").text().get();
}

bool song_writing_class::has_playable_track() const {
  return (recording_var && recording_var->present()) || song_array_var[VOICED] || song_array_var[VOICELESS];
}

// Chooses what Play plays: the child's recording if there is one, else the sung track for an
// unchanged song, else the instrumental.
void song_writing_class::independant_music_play_function() {
  playing_recording_var = false;
  if (recording_var && recording_var->present()) {
    // A recording that gives a sound uses the shared channel like a track. One that gives none
    // plays on its own player, and the flag below makes track_position_ms ask that player for the
    // time.
    if (auto sound = recording_var->sound()) return start_on_shared_channel(sound);
    playing_recording_var = true;
    recording_var->play([this] { on_sound_complete_function(); });
    return attach_frame_step();
  }
  // VOICED and VOICELESS must be 0 and 1, because 1 - chosen is how the next statement reaches the
  // other track.
  const int chosen = lyrics_unchanged() ? VOICED : VOICELESS;
  // The other track stands in for one that failed to load.
  const auto& track = song_array_var[chosen] ? song_array_var[chosen] : song_array_var[1 - chosen];
  if (track) start_on_shared_channel(track);
}

void song_writing_class::start_on_shared_channel(const std::shared_ptr<rt::Sound>& sound) {
  main::instance->play_on_shared_channel_function(sound);
  remove_end_listener();
  // The channel is remembered with the listener: main's channel may be another one by the time the
  // listener has to go, and it must be removed from the one it was added to.
  listened_channel_var = main::instance->sound_channel_var;
  end_listener_var = listened_channel_var->on_complete([this] { on_sound_complete_function(); });
  attach_frame_step();
}

void song_writing_class::attach_frame_step() {
  // An id of 0 means that no step is attached. A second one would move the highlight on twice a
  // frame.
  if (frame_step_var != 0) return;
  frame_step_var = add_listener(rt::event_type::enter_frame,
                                [this](rt::Event&) { EnterFrame_check_milisecond_function(); });
}

void song_writing_class::detach_frame_step() {
  if (frame_step_var != 0) remove_listener(frame_step_var);
  frame_step_var = 0;
}

void song_writing_class::remove_end_listener() {
  if (listened_channel_var) listened_channel_var->remove_complete_listener(end_listener_var);
  listened_channel_var = nullptr;
  end_listener_var = 0;
}

double song_writing_class::track_position_ms() const {
  if (playing_recording_var && recording_var) return recording_var->position_ms().value_or(0);
  // The channel counts in seconds and the marks in milliseconds: 2.5 becomes 2500.
  return main::instance->sound_channel_var ? main::instance->sound_channel_var->position() * 1000 : 0;
}

// The time of the mark after the current one: the page's next, else the first of a later page that has
// marks; none after the song's last mark.
std::optional<long> song_writing_class::next_mark_time() const {
  const auto& marks = pages_array_var[current_page_var].marks;
  if (current_highlight_line_index + 1 < static_cast<int>(marks.size()))
    return marks[current_highlight_line_index + 1].time;
  for (auto page = pages_array_var.begin() + current_page_var + 1; page != pages_array_var.end(); ++page) {
    if (!page->marks.empty()) return page->marks.front().time;
  }
  return std::nullopt;
}

void song_writing_class::show_page_of_highlight(int page) {
  // The index counts within the marks of the current page, so it has to start over whenever the
  // page changes.
  current_highlight_line_index = 0;
  current_page_var = page;
  display_current_page();
}

void song_writing_class::EnterFrame_check_milisecond_function() {
  if (current_page_var < 0 || current_page_var >= static_cast<int>(pages_array_var.size()))
    return detach_frame_step();
  auto highlight = white_stage_var ? white_stage_var->get_child_by_name("highlight_var") : nullptr;
  const bool last_page = current_page_var + 1 == static_cast<int>(pages_array_var.size());
  const auto& marks = pages_array_var[current_page_var].marks;
  // A page without marks is turned at the next frame; if it is the last one, there is nothing left
  // to follow.
  if (marks.empty()) {
    if (!last_page) return show_page_of_highlight(current_page_var + 1);
    if (highlight) highlight->set_visible(false);
    return detach_frame_step();
  }
  const double position = track_position_ms();
  const auto& mark = marks[current_highlight_line_index];
  if (position >= mark.time && highlight) {
    highlight->set_visible(mark.line != 0);
    if (mark.line != 0) highlight->set_y(mark.position);
  }
  const auto next = next_mark_time();
  if (!next) return detach_frame_step();  // the highlight keeps its last state until the track ends
  if (position < *next) return;
  // Behind the last mark of a page, the next time belongs to a later page, so reaching it turns
  // the page and does not light another line here.
  if (++current_highlight_line_index < static_cast<int>(marks.size())) return;
  if (last_page) return detach_frame_step();
  show_page_of_highlight(current_page_var + 1);
}

void song_writing_class::end_highlight_function() {
  remove_end_listener();
  detach_frame_step();
  rt::anim::complete_all();
  if (auto highlight = white_stage_var ? white_stage_var->get_child_by_name("highlight_var") : nullptr)
    highlight->set_visible(false);
}

// `state` is what the Play button showed when it was tapped. "Playing" leads back to idle;
// anything else starts a track, if there is one.
void song_writing_class::music_state_function(int state) {
  if (state == statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING) {
    set_frame_of("btn_play_vocal_var", statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    toggle_edits_function(true);
    toggle_bar_buttons_function("none");
    return;
  }
  // With no track at all Play stays as it is.
  if (!has_playable_track()) return;
  set_frame_of("btn_play_vocal_var", statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  // Edits are shut off while a track plays, as a change would rebuild the pages and the marks that
  // the frame step is walking through.
  toggle_edits_function(false);
  // The highlight starts with the first mark of the song, so the view has to start on the first
  // page.
  if (current_page_var != 0) show_page_of_highlight(0);
  independant_music_play_function();
  toggle_bar_buttons_function("play");
}

void song_writing_class::on_sound_complete_function() {
  // Read before anything else, since the next lines change the button's frame, and that frame is
  // the only sign here that a take was running.
  const bool recording = frame_of("btn_record_vocal_var") == statics::SOUND_BUTTONSTATE_STOP_MEANS_RECORDING;
  if (recording) {
    set_frame_of("btn_record_vocal_var", statics::SOUND_BUTTONSTATE_RECORD_MEANS_NOTRECORDING);
    main::instance->animate_progress_function(0, "save");
  }
  if (main::instance->sound_channel_var) main::instance->sound_channel_var->stop();
  if (recording_var) recording_var->stop();
  playing_recording_var = false;
  end_highlight_function();
  music_state_function(statics::SOUND_BUTTONSTATE_STOP_MEANS_PLAYING);
  current_highlight_line_index = 0;
  // The take is finished once the track and the highlight have stopped and the controls are idle
  // again. This path serves both the end of the instrumental and a second tap on Record.
  if (recording) finish_take();
}

void song_writing_class::toggle_edits_function(bool allow) {
  if (white_stage_var) white_stage_var->set_mouse_children(allow);
}

void song_writing_class::toggle_bar_buttons_function(const std::string& mode) {
  if (!silver_bar_var) return;
  for (const char* cover : {"play_block_var", "record_block_var"}) {
    if (auto block = silver_bar_var->get_child_by_name(cover)) block->set_visible(false);
  }
  const char* shown = mode == "play" ? "play_block_var" : mode == "record" ? "record_block_var" : nullptr;
  if (auto block = shown ? silver_bar_var->get_child_by_name(shown) : nullptr) block->set_visible(true);
}

int song_writing_class::frame_of(const std::string& button) const {
  auto clip = silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>(button) : nullptr;
  // Frames count from 1, so 0 stands for a missing button and matches no frame.
  return clip ? clip->current_frame() : 0;
}

void song_writing_class::set_frame_of(const std::string& button, int frame) {
  if (auto clip = silver_bar_var ? silver_bar_var->get_child_as<rt::Clip>(button) : nullptr)
    clip->go_to_and_stop(frame);
}

// ---- Recording ----

void song_writing_class::record_state_function(int state) {
  if (state == statics::SOUND_BUTTONSTATE_STOP_MEANS_RECORDING) return on_sound_complete_function();
  // A take is sung over the instrumental; without one, or without a microphone, there is no take.
  if (!song_array_var[VOICELESS]) return;
  // Capture is tried before anything on the screen changes, so a failure shows the error and
  // leaves the controls and the page as they were.
  if (!recording_var || !recording_var->start_capture()) {
    main::instance->update_error_function(statics::ERROR_TYPE_MICROPHONE);
    return;
  }
  set_frame_of("btn_record_vocal_var", statics::SOUND_BUTTONSTATE_STOP_MEANS_RECORDING);
  if (current_page_var != 0) show_page_of_highlight(0);
  playing_recording_var = false;
  // A take runs over the instrumental even when the words are unchanged, and the highlight then
  // follows the shared channel.
  start_on_shared_channel(song_array_var[VOICELESS]);
  toggle_bar_buttons_function("record");
  toggle_edits_function(false);
}

void song_writing_class::finish_take() {
  auto self = std::weak_ptr<rt::DisplayObject>(shared_from_this());
  auto screen_of = [self] { return std::dynamic_pointer_cast<song_writing_class>(self.lock()); };
  // The guard is set before finish_capture, which may answer at once: recording_status_function
  // then finds the timer and cancels it. Set afterwards, it would still fire and drop a take that
  // was already done.
  save_guard_var = rt::Loop::current().call_after(save_limit_seconds, [screen_of] {
    if (auto screen = screen_of()) {
      screen->save_guard_var = 0;
      // Once the capture is dropped, finish_capture no longer answers, so the result is reported
      // here, and only once: it is whether an earlier recording still stands.
      screen->recording_var->drop_capture();
      screen->recording_status_function(screen->recording_var->present());
    }
  });
  recording_var->finish_capture([screen_of](bool present) {
    if (auto screen = screen_of()) screen->recording_status_function(present);
  });
}

// Closes the saving for either outcome: it cancels the guard and takes the progress display away,
// and a recording that stands brings the blue reset button.
void song_writing_class::recording_status_function(bool present) {
  if (save_guard_var != 0) rt::Loop::current().cancel(save_guard_var);
  save_guard_var = 0;
  main::instance->stop_progress_function();
  if (present) use_blue_reset_button();
}

}  // namespace app
