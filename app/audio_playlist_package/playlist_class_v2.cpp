/*
 * Builds the audio playlist page when it reaches the stage and plays its tracks through one mixer
 * channel at a time. Taps on open entries and the seek bar's buttons end in
 * control_sound_channel_function, which stops the old channel before doing anything else. What is
 * playing is spread over current_audio_index_var, current_audio_var and the frame of the
 * play/pause button, and that frame is what tells playing from paused. Presses are sorted into
 * taps and drags on release. Leaving the stage stops the sound and empties the lists.
 */
#include "app/audio_playlist_package/playlist_class_v2.h"

#include <cmath>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/still_art.h"
#include "runtime/anim/anim.h"
#include "runtime/display/pointer_event.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/media/mixer.h"

namespace app {
namespace {

// Tab names double as list names, and the name of a list other than this one is also the kind of
// track it shows.
const std::string all_list = "All";
// The call text of a book asked for from the "All" list names its "Listen" track.
const std::string all_list_kind = "Listen";
const std::string play_pause_button = "btn_play_pause";
const std::string previous_button = "btn_previous_var";
const std::string next_button = "btn_next_var";
const std::string loop_button = "btn_loop_var";
const std::string play_command = std::to_string(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
// The button states are turned into texts so that they can share the action parameter with
// CREATE_STATIC and REMOVE_STATIC.
const std::string pause_command = std::to_string(statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE);
constexpr unsigned panel_colour = 0xdfe3e8;
constexpr double slide_seconds = 1;
constexpr double resume_delay = 0.1;
// A release closer than this to its press, vertically, is a tap.
constexpr double tap_travel = 4;

rt::Device& device() {
  return rt::Loop::current().service<rt::Device>();
}

bool starts_and_ends(const std::string& name, std::string_view head, std::string_view tail) {
  // The strict comparison demands something between head and tail: "btn__var" fails,
  // "btn_Listen_var" passes.
  return name.size() > head.size() + tail.size() && name.starts_with(head) && name.ends_with(tail);
}

}  // namespace

playlist_class_v2::playlist_class_v2(std::string kind, std::string title)
    : kind_var(std::move(kind)), title_var(std::move(title)) {
  set_name("playlist_var");
  // Building waits for the stage because it needs the parent, and because weak_from_this, used on
  // the way, gives nothing during construction.
  listen_once(*this, rt::event_type::added_to_stage, [this] { init_bg_function(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { remove_this_function(); });
}

playlist_class_v2::~playlist_class_v2() {
  // Covers a page destroyed while its listener is still registered; remove_this_function resets
  // the handle, so the listener is not removed twice. The loop may already be gone when the page
  // is.
  if (auto* loop = rt::Loop::current_or_null(); loop && activation_listener_var) {
    loop->service<rt::Device>().remove_activation_listener(*activation_listener_var);
  }
}

// ---- Building ----

void playlist_class_v2::init_bg_function() {
  // A page of its own over the screen that hosts it, that screen's top bar included.
  if (auto* host = parent()) host->bring_to_top(*this);
  allowed_width = 0.9 * main::stage_fullScreenWidth;
  allowed_height = main::stage_fullScreenHeight;
  auto panel = std::make_shared<rt::Shape>();
  panel->begin_fill(panel_colour);
  panel->draw_rect(0, 0, allowed_width, allowed_height);
  panel->end_fill();
  add_child(panel);
  // The seek bar and the filter strip come first, because the list area is what their measured
  // heights leave over.
  init_seek_bar_function();
  init_filter_function();
  const double gap = statics::app_gap;
  const double strip_bottom = filter_var->y() + filter_var->height();
  // With a height of 1000, a gap of 10, a seek bar of 100 and a strip of 80, the list area is 1000
  // - 40 - 100 - 80 = 780. The strip sits at y 0, so rest_y is 95 and drag_top is 90.
  list_area_height = allowed_height - 4 * gap - seek_bar_var->clip()->height() - filter_var->height();
  rest_y = strip_bottom + 1.5 * gap;
  drag_top = strip_bottom + gap;
  // The tracks must be loaded before init_this_function, whose entries are built from them.
  audio_mp3_var.load_audio_function(statics::get_root_funtion() + "AUDIO");
  stage_status_function();
  init_this_function();
  // Comes after the lists are built, since starting a track also highlights its entry in the
  // visible list.
  if (!kind_var.empty()) play_track(kind_var, title_var);
  if (main::instance) main::instance->stop_progress_function();
}

void playlist_class_v2::init_seek_bar_function() {
  auto art = still_art_function("seek_bar_linkage");
  // An empty clip stands in for missing art, so the code below needs no null checks; its zero
  // width is why the scaling is guarded.
  if (!art) art = std::make_shared<rt::Clip>();
  seek_bar_var = std::make_unique<seek_bar_control>(art);
  const double gap = statics::app_gap;
  if (art->width() > 0) art->set_scale((allowed_width - 4 * gap) / art->width());
  // Width and height are read again here, after scaling, to centre the bar and rest it one gap
  // above the bottom.
  art->set_position((allowed_width - art->width()) / 2, allowed_height - gap - art->height());
  add_child(art);
  seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
  for (const auto& name : {play_pause_button, previous_button, next_button, loop_button}) {
    if (auto button = seek_bar_var->button(name)) {
      button->add_listener(rt::event_type::click,
                           [this, name](rt::Event&) { on_seek_control_click_function(name); });
    }
  }
  seek_bar_var->show_pointer(false);
  seek_bar_var->move_pointer_to_start();
  seek_bar_var->set_track_name("");
  if (auto pointer = seek_bar_var->pointer()) {
    pointer->add_listener(rt::event_type::pointer_down,
                          [this](rt::Event& event) { on_pointer_press(event); });
  }
  // Moves are heard on the whole page, not on the pointer, so a drag goes on when the finger slips
  // off it. pointer_held_var is set by a press on the pointer, so the pointer exists whenever it
  // is true.
  add_listener(rt::event_type::pointer_move, [this](rt::Event& event) {
    auto* pointer = event.as<rt::PointerEvent>();
    if (pointer && pointer_held_var) {
      seek_bar_var->pointer()->set_mouse_children(false);
      seek_bar_var->drag_pointer_to(pointer->stage_x());
    }
  });
}

void playlist_class_v2::init_filter_function() {
  filter_var = still_art_function("audio_filter_tab_linkage");
  if (!filter_var) filter_var = std::make_shared<rt::Clip>();
  const double gap = statics::app_gap;
  if (filter_var->width() > 0) filter_var->set_scale((allowed_width - 6 * gap) / filter_var->width());
  const double highest = main::stage_fullScreenHeight / 11;
  // The strip was fitted by width; this shrinks it further when that made it too tall. A scale of
  // 0.5 with height 120 and a limit of 100 becomes 0.5 * 100 / 120, about 0.417.
  if (filter_var->height() > highest)
    filter_var->set_scale(filter_var->scale_y() * highest / filter_var->height());
  filter_var->set_position((allowed_width - filter_var->width()) / 2, 0);
  add_child(filter_var);
  for (const auto& child : filter_var->children()) {
    auto tab = std::dynamic_pointer_cast<rt::Clip>(child);
    if (!tab) continue;
    // Frame 2 shows a tab as chosen and frame 1 as not chosen, as in show_list.
    tab->go_to_and_stop(tab->name() == all_list ? 2 : 1);
    if (auto label = tab->get_child_as<rt::TextField>("label_var")) label->set_text(tab->name());
    tab->add_listener(rt::event_type::click,
                      [this, name = tab->name()](rt::Event&) { on_click_filters_function(name); });
  }
}

void playlist_class_v2::init_this_function() {
  // Without the main instance the document is null, which gives no books.
  const auto books = audio_borrowed_book::read_all_function(
      main::instance ? main::instance->user_borrowed_xml_var.get() : nullptr);
  std::vector<std::string> names;
  for (const auto& child : filter_var->children()) {
    if (std::dynamic_pointer_cast<rt::Clip>(child)) names.push_back(child->name());
  }
  container_array_var.reserve(names.size());
  for (const auto& name : names) {
    // The handlers below keep this index and look the list up when they run, so they hold no
    // reference into the vector.
    const std::size_t index = container_array_var.size();
    auto& list = container_array_var.emplace_back();
    list.name = name;
    list.holder = std::make_shared<rt::Container>();
    list.holder->set_name(name);
    list.holder->set_position(0, rest_y);
    add_child(list.holder);
    list.entries = name == all_list
                       ? playlist_entry::init_all_audio_listing_function(books, audio_mp3_var)
                       : playlist_entry::init_filtered_listing_function(name, books, audio_mp3_var);
    listing_positioning_function(list);
    list.holder->add_listener(rt::event_type::pointer_down,
                              [this, index](rt::Event& event) { on_list_press(index, event); });
    list.holder->add_listener(rt::event_type::pointer_move,
                              [this, index](rt::Event&) { on_list_move(index); });
    // Visibility is what marks the current list, so the page starts with "All" as the current one.
    list.holder->set_visible(name == all_list);
  }
}

// Two columns of entries and, beneath them, an invisible area that lets the list scroll until its last line
// nears the top of the list area.
void playlist_class_v2::listing_positioning_function(listing& list) {
  const double gap = statics::app_gap;
  // With a width of 900 and a gap of 10 an entry is (900 - 60) / 2 = 420 wide: the left column
  // starts at 20, the right one at 20 + 420 + 20 = 460, and 20 stay free at the right edge.
  const double entry_width = (allowed_width - 6 * gap) / 2;
  const playlist_entry* previous = nullptr;
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    auto& clip = *list.entries[i].clip;
    if (clip.width() > 0) clip.set_scale(entry_width / clip.width());
    if (i % 2 == 0) {
      // A new row is placed under the right-hand entry of the row above, as that is the previous
      // one here.
      clip.set_position(2 * gap, previous ? previous->clip->y() + previous->clip->height() + 2 * gap : gap);
    } else {
      clip.set_position(previous->clip->x() + clip.width() + 2 * gap, previous->clip->y());
    }
    list.holder->add_child(list.entries[i].clip);
    previous = &list.entries[i];
  }
  if (!previous) return;
  auto area = std::make_shared<rt::Shape>();
  area->begin_fill(0xffffff, 0);
  // For a holder 1000 high, a list area of 780 and a last entry of 100, the shape is 1000 + 680 =
  // 1680 high. For one row 100 high it is 100 + 680 = 780, no more than the area, so such a list
  // stays still.
  area->draw_rect(0, 0, allowed_width, list.holder->height() + (list_area_height - previous->clip->height()));
  area->end_fill();
  // Index 0 puts the area behind the entries.
  list.holder->add_child_at(area, 0);
  if (list.holder->height() <= list_area_height) return;
  list.draggable = true;
  list.mask = still_art_function("list_mask_linkage");
  // Without the mask art the list still scrolls, but unclipped.
  if (!list.mask) return;
  list.mask->set_width(allowed_width);
  list.mask->set_height(list_area_height);
  list.mask->set_position(0, rest_y);
  // The mask is a child of the page, not of the holder, so it stays in place while the list moves
  // beneath it.
  add_child(list.mask);
  list.holder->set_mask(list.mask);
}

// ---- Lists ----

playlist_class_v2::listing* playlist_class_v2::get_current_container_function() {
  for (auto& list : container_array_var) {
    if (list.holder->visible()) return &list;
  }
  return nullptr;
}

playlist_class_v2::listing* playlist_class_v2::list_named(const std::string& name) {
  for (auto& list : container_array_var) {
    if (list.name == name) return &list;
  }
  return nullptr;
}

void playlist_class_v2::show_list(const std::string& name) {
  for (const auto& child : filter_var->children()) {
    if (auto tab = std::dynamic_pointer_cast<rt::Clip>(child))
      tab->go_to_and_stop(tab->name() == name ? 2 : 1);
  }
  // Hiding the other lists also makes this one current for highlighting, stepping and taps.
  for (auto& list : container_array_var) list.holder->set_visible(list.name == name);
}

void playlist_class_v2::on_click_filters_function(const std::string& name) {
  show_list(name);
}

std::optional<std::size_t> playlist_class_v2::entry_of_track(const listing& list, std::size_t track) const {
  // Guards the at() below, which throws for an index past the end.
  if (track >= audio_mp3_var.size()) return {};
  for (std::size_t i = 0; i < list.entries.size(); ++i) {
    if (list.entries[i].holds(audio_mp3_var.at(track))) return i;
  }
  return {};
}

// How far a list that scrolls can be dragged up from the top of its range.
double playlist_class_v2::drag_range(const listing& list) const {
  // Continuing the numbers above, a holder 1680 high gives 1680 - (1000 - 30 - 100 - 80) = 890, so
  // its y can run from drag_top, 90, up to -800.
  return std::trunc(list.holder->height() - (allowed_height - 3 * statics::app_gap -
                                             seek_bar_var->clip()->height() - filter_var->height()));
}

// Brings the entry to the top of the list area. Only a list that scrolls moves, and only within its drag
// range, so that no list slides over the filter strip and takes its taps.
void playlist_class_v2::slide_to_entry(listing& list, std::optional<std::size_t> entry) {
  if (!entry || !list.draggable) return;
  const double range = drag_range(list);
  // An entry at y 300 in its list asks for 95 - 300 = -205, which lies between -800 and 90 and is
  // taken as it is. One at y 1000 would ask for -905 and stops at -800.
  const double target = std::clamp(rest_y - list.entries[*entry].clip->y(), drag_top - range, drag_top);
  rt::anim::to(list.holder, slide_seconds, {{"y", target}});
}

void playlist_class_v2::highlight_current_list_item_function(std::optional<std::size_t> track) {
  auto* list = get_current_container_function();
  if (!list) return;
  // The old marks go first, so a call without a track just clears the visible list.
  for (const auto& entry : list->entries) entry.clear_highlight();
  if (!track || *track >= audio_mp3_var.size()) return;
  const auto& playing = audio_mp3_var.at(*track);
  std::optional<std::size_t> first;
  for (std::size_t i = 0; i < list->entries.size(); ++i) {
    auto title = list->entries[i].highlight(playing);
    // Later matches stay highlighted too, but the first one alone names the track on the seek bar
    // and is scrolled to.
    if (!title || first) continue;
    first = i;
    seek_bar_var->set_track_name(playing.kind + " - " + *title);
  }
  slide_to_entry(*list, first);
}

void playlist_class_v2::return_track_function() {
  // playing_container_var is filled by play_pause; until then there is no list to return to and
  // the page stays where it is.
  if (!playing_container_var) return;
  auto* showing = get_current_container_function();
  auto* playing = list_named(*playing_container_var);
  if (!playing || showing == playing) return;
  show_list(playing->name);
  // A list that was hidden may be scrolled elsewhere, so the current track's entry is brought into
  // view again.
  slide_to_entry(*playing, entry_of_track(*playing, current_audio_index_var));
}

// ---- Scrolling and taps ----

void playlist_class_v2::on_list_press(std::size_t index, rt::Event& event) {
  auto* pointer = event.as<rt::PointerEvent>();
  auto* shown_on = stage();
  if (!pointer || !shown_on) return;
  auto& list = container_array_var[index];
  mouse_down_y_var = pointer->stage_y();
  allow_drag_var = true;
  pressed_list_var = index;
  if (list.draggable) {
    const double range = drag_range(list);
    // The bounds are 0 wide, so the holder moves vertically only. With the numbers above they
    // start at -800 and are 890 high, ending at 90.
    shown_on->start_drag(list.holder, false, rt::Rect{0, drag_top - range, 0, range});
  }
  listen_for_release(*shown_on);
}

// A release anywhere ends a press on a list or on the pointer.
void playlist_class_v2::listen_for_release(rt::Stage& shown_on) {
  // One listener serves later presses too and stays until the page leaves the stage; on_release
  // tells from the flags what was pressed.
  if (release_listener_var) return;
  release_listener_var = shown_on.add_listener(rt::event_type::pointer_up,
                                               [this](rt::Event& released) { on_release(released); });
}

void playlist_class_v2::on_list_move(std::size_t index) {
  // While a press lasts the entries get no pointer events of their own; a move without a press
  // gives them back.
  container_array_var[index].holder->set_mouse_children(!allow_drag_var);
}

void playlist_class_v2::on_release(rt::Event& event) {
  // Keeps the page alive to the end of the handler, even if something a tap calls lets go of it.
  auto keep = shared_from_this();
  if (pointer_held_var) on_pointer_release();
  if (!pressed_list_var) return;
  auto& list = container_array_var[*pressed_list_var];
  // Cleared at once, so that a release without a new press on a list does nothing.
  pressed_list_var.reset();
  if (list.draggable && stage()) stage()->stop_drag();
  allow_drag_var = false;
  list.holder->set_mouse_children(true);
  auto* pointer = event.as<rt::PointerEvent>();
  // Pressed at 200 and released at 203 is a tap; released at 204 it is a drag. Sideways travel
  // does not count.
  if (pointer && std::abs(pointer->stage_y() - mouse_down_y_var) < tap_travel) {
    items_clicked_function(pointer->stage_x(), pointer->stage_y());
  }
}

void playlist_class_v2::items_clicked_function(double stage_x, double stage_y) {
  auto* list = get_current_container_function();
  if (!list) return;
  for (const auto& entry : list->entries) {
    if (!entry.clip->hit_test_point(stage_x, stage_y)) continue;
    if (entry.is_card()) {
      in_all_catergory_function(entry, all_list_kind + "_" + entry.book->title, stage_x, stage_y);
    } else {
      in_other_catergoy_function(*list, entry, stage_x, stage_y);
    }
    // The first entry under the point takes the tap, even when nothing within it answers.
    return;
  }
}

void playlist_class_v2::in_all_catergory_function(const playlist_entry& card, const std::string& call_text,
                                                  double stage_x, double stage_y) {
  // A closed card leads to the download from wherever it is tapped; an open one acts on its
  // buttons alone.
  if (!card.open) {
    redirect_book_download_function(*card.book, call_text);
    return;
  }
  for (const auto& child : card.clip->children()) {
    const std::string& name = child->name();
    if (!starts_and_ends(name, "btn_", "_var") || !child->hit_test_point(stage_x, stage_y)) continue;
    // The kind is cut out of the button's name: "btn_Listen_var" has 14 characters, so 14 - 8 = 6
    // are taken from position 4, giving "Listen".
    play_track(name.substr(4, name.size() - 8), card.book->title);
    return;
  }
}

void playlist_class_v2::in_other_catergoy_function(const listing& list, const playlist_entry& row,
                                                   double stage_x, double stage_y) {
  // The units of a row run on from its first: first_unit 5 with 4 units covers 5 to 8.
  for (int unit = row.first_unit; unit < row.first_unit + row.unit_count(); ++unit) {
    auto block = row.block(unit);
    if (!block || !block->hit_test_point(stage_x, stage_y)) continue;
    const std::string title = row.unit_label(unit);
    // An open slot plays. A closed one with a book asks for that book, and one without a book
    // ignores the tap.
    if (row.slot_open(unit)) {
      play_track(list.name, title);
    } else if (const auto* book = row.slot_book(unit); book && *book) {
      redirect_book_download_function(**book, list.name + "_" + title);
    }
    return;
  }
}

void playlist_class_v2::redirect_book_download_function(const audio_borrowed_book& book,
                                                        const std::string& call_text) {
  auto* hub = main::instance;
  if (!hub || !hub->container_var || !hub->container_var->menu_0_var) return;
  hub->container_var->menu_0_var->redirect_book_download_function(
      book.cat_id, std::to_string(book.book_array_id), call_text);
}

void playlist_class_v2::play_track(const std::string& kind, const std::string& title) {
  // When no track matches, whatever plays now goes on undisturbed.
  if (auto sound = get_correct_song_function(kind, title))
    control_sound_channel_function(statics::CREATE_STATIC, sound);
}

std::shared_ptr<rt::Sound> playlist_class_v2::get_correct_song_function(const std::string& type,
                                                                        const std::string& title) {
  auto found = audio_mp3_var.find(type, title);
  if (!found) return nullptr;
  // Finding a track already makes it the current one and highlights it, before any sound starts;
  // choose_track_to_play relies on this. A failed search leaves index and highlight alone.
  current_audio_index_var = *found;
  highlight_current_list_item_function(found);
  return audio_mp3_var.sound_of(*found);
}

// ---- Playback ----

void playlist_class_v2::control_sound_channel_function(const std::string& action,
                                                       const std::shared_ptr<rt::Sound>& sound,
                                                       double position) {
  // A resume still waiting after a release of the pointer would undo whatever the child did since.
  if (resume_var) rt::anim::stop(*resume_var);
  resume_var.reset();
  // For pause_command this is the whole effect, as no branch below matches it: the sound, the
  // pointer's place and the button stay, and the caller sets the button if it wants it changed.
  stop_channel();
  if (action == statics::CREATE_STATIC) {
    seek_bar_var->move_pointer_to_start();
    seek_bar_var->show_pointer(true);
    current_audio_var = sound;
    start_channel(sound, position);
    seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE);
  } else if (action == play_command) {
    // Unlike a fresh start, a resume leaves the seek pointer where it is and the button to the
    // caller.
    current_audio_var = sound;
    start_channel(sound, position);
    seek_bar_var->show_pointer(true);
  } else if (action == statics::REMOVE_STATIC) {
    highlight_current_list_item_function(std::nullopt);
    seek_bar_var->move_pointer_to_start();
    // Clearing while there is a current sound leaves the pointer, now at the start, and the track
    // name on view. Clearing again with none hides both.
    if (!current_audio_var) {
      seek_bar_var->show_pointer(false);
      seek_bar_var->set_track_name("");
    }
    seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    current_audio_var = nullptr;
  }
}

void playlist_class_v2::start_channel(const std::shared_ptr<rt::Sound>& sound, double position) {
  if (!sound) return;
  resetting_sound_channel_var = rt::Loop::current().service<rt::Mixer>().play(sound, position);
  // The channel belongs to the mixer's side and may call back after the page is gone, so the
  // callback holds the page weakly. The frame listener below is the page's own and can use `this`.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  completion_listener_var = resetting_sound_channel_var->on_complete([self] {
    if (auto alive = std::static_pointer_cast<playlist_class_v2>(self.lock()))
      alive->play_next_in_list_function();
  });
  frame_listener_var =
      add_listener(rt::event_type::enter_frame, [this](rt::Event&) { moving_seek_point_function(); });
}

void playlist_class_v2::stop_channel() {
  if (frame_listener_var) remove_listener(*frame_listener_var);
  frame_listener_var.reset();
  if (!resetting_sound_channel_var) return;
  // The completion listener goes before stop(), so that stopping a track cannot be taken for its
  // end and start the next one.
  if (completion_listener_var)
    resetting_sound_channel_var->remove_complete_listener(*completion_listener_var);
  completion_listener_var.reset();
  resetting_sound_channel_var->stop();
  resetting_sound_channel_var = nullptr;
}

void playlist_class_v2::moving_seek_point_function() {
  if (resetting_sound_channel_var && current_audio_var) {
    seek_bar_var->follow_playing(resetting_sound_channel_var->position(), current_audio_var->length());
  }
}

void playlist_class_v2::on_seek_control_click_function(const std::string& button) {
  // Keeps the page alive while the handler runs, whatever the calls below let go of.
  auto keep = shared_from_this();
  if (button == loop_button) {
    // The loop setting is read when a track ends, so toggling it does not disturb the one playing.
    seek_bar_var->toggle_loop();
  } else if (button == previous_button || button == next_button) {
    step_track(button == next_button);
  } else if (button == play_pause_button) {
    play_pause();
  }
}

void playlist_class_v2::step_track(bool forward) {
  // Leaves before clicks are switched off, so that each switching off below is matched by the
  // switching on at the end. pick_track also depends on a list that is not empty.
  if (audio_mp3_var.empty()) return;
  main::allow_click_function(false);
  // Read before REMOVE_STATIC, which sets the button to its not-playing frame.
  const bool was_playing = seek_bar_var->play_pause_frame() == statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE;
  control_sound_channel_function(statics::REMOVE_STATIC, nullptr);
  // Stepping follows the list in which playing was started, not one the user has merely opened
  // since.
  return_track_function();
  auto* list = get_current_container_function();
  if (list) {
    const std::size_t picked = pick_track(*list, forward);
    current_audio_index_var = picked;
    control_sound_channel_function(statics::CREATE_STATIC, audio_mp3_var.sound_of(picked));
    // A step made while paused starts the new track, which sets up the seek bar and the current
    // sound, and then pauses it at once, so that play goes on with the new track.
    if (!was_playing) {
      control_sound_channel_function(pause_command, nullptr);
      seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    }
    highlight_current_list_item_function(picked);
  }
  main::allow_click_function(true);
}

// "All" steps through the whole track list, wrapping; a kind list through the tracks of its kind, staying on
// the current track when the list has none.
std::size_t playlist_class_v2::pick_track(const listing& list, bool forward) const {
  const std::size_t count = audio_mp3_var.size();
  // `count - 1` would wrap round for an empty list; step_track rules that out.
  const std::size_t index = std::min(current_audio_index_var, count - 1);
  if (list.name == all_list) {
    // With 5 tracks, forward from 4 gives 0 and back from 0 gives 4.
    if (forward) return index + 1 < count ? index + 1 : 0;
    return index > 0 ? index - 1 : count - 1;
  }
  if (forward) {
    if (auto next = audio_mp3_var.next_of_kind(index, list.name)) return *next;
    // With kinds Listen, Sing, Listen and index 2, forward in "Listen" finds nothing after 2 and
    // goes to 0.
    return audio_mp3_var.first_of_kind(list.name).value_or(index);
  }
  if (auto previous = audio_mp3_var.previous_of_kind(index, list.name)) return *previous;
  return audio_mp3_var.last_of_kind(list.name).value_or(index);
}

void playlist_class_v2::play_pause() {
  if (seek_bar_var->play_pause_frame() == statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE) {
    control_sound_channel_function(pause_command, nullptr);
    seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PLAY_MEANS_NOTPLAYING);
    return;
  }
  // A pause keeps current_audio_var, so a track is chosen here only at first or after
  // REMOVE_STATIC cleared it.
  if (!current_audio_var) {
    auto chosen = choose_track_to_play();
    if (!chosen) return;
    current_audio_var = audio_mp3_var.sound_of(*chosen);
  }
  // The place to go on from is read off the seek pointer, which a pause leaves standing; no
  // separate position is stored.
  const double position = seek_bar_var->calculate_seek_position_point(current_audio_var->length());
  return_track_function();
  // A pointer at the start means a fresh play, whose highlight may have been cleared. The playing
  // list must be showing by now, because highlighting works on the visible list.
  if (seek_bar_var->pointer_at_start()) highlight_current_list_item_function(current_audio_index_var);
  control_sound_channel_function(play_command, current_audio_var, position);
  seek_bar_var->show_play_pause(statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE);
  if (auto* showing = get_current_container_function()) playing_container_var = showing->name;
}

// With no current track: in "All" the track at the current index; in a kind list the track of its first
// open slot, or the first track of the kind.
std::optional<std::size_t> playlist_class_v2::choose_track_to_play() {
  if (audio_mp3_var.empty()) return {};
  auto* list = get_current_container_function();
  // The index outlives a cleared track, so play starts again with the track that ended last.
  if (!list || list->name == all_list) return std::min(current_audio_index_var, audio_mp3_var.size() - 1);
  std::string title;
  for (const auto& row : list->entries) {
    // The test on title ends the search at the first open slot. If there is none, title stays
    // empty and the lookup takes the first track of the kind.
    for (int unit = row.first_unit; title.empty() && unit < row.first_unit + row.unit_count(); ++unit) {
      if (row.slot_open(unit)) title = row.unit_label(unit);
    }
    if (!title.empty()) break;
  }
  if (!get_correct_song_function(list->name, title)) return {};
  return current_audio_index_var;
}

void playlist_class_v2::on_pointer_press(rt::Event& event) {
  auto* pointer = event.as<rt::PointerEvent>();
  auto* shown_on = stage();
  if (!pointer || !shown_on) return;
  // The sound stops but the button keeps its frame, from which on_pointer_release learns whether
  // to go on playing.
  control_sound_channel_function(pause_command, nullptr);
  pointer_held_var = true;
  allow_drag_var = true;
  // Brings the pointer under the finger at once, before the first move.
  seek_bar_var->drag_pointer_to(pointer->stage_x());
  listen_for_release(*shown_on);
}

// A track that played when the drag began goes on from the pointer's new place 0.1 s after the release.
void playlist_class_v2::on_pointer_release() {
  pointer_held_var = false;
  allow_drag_var = false;
  seek_bar_var->pointer()->set_mouse_children(true);
  seek_bar_var->fill_bar_function();
  if (!current_audio_var ||
      seek_bar_var->play_pause_frame() != statics::SOUND_BUTTONSTATE_PAUSE_MEANS_PAUSE) {
    return;
  }
  // The position is fixed at the release and handed to the delayed call, along with the sound
  // itself.
  const double position = seek_bar_var->calculate_seek_position_point(current_audio_var->length());
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  resume_var = rt::anim::delayed_call(resume_delay, [self, sound = current_audio_var, position] {
    if (auto alive = std::static_pointer_cast<playlist_class_v2>(self.lock())) {
      // Forgotten before the call, so that control_sound_channel_function does not try to stop the
      // very call that is running.
      alive->resume_var.reset();
      alive->control_sound_channel_function(play_command, sound, position);
    }
  });
}

void playlist_class_v2::play_next_in_list_function() {
  auto keep = shared_from_this();
  // A track whose file cannot be read ends at once: going on from it would race through a list of such
  // tracks without end.
  if (current_audio_var && current_audio_var->state() == rt::Sound::State::failed) {
    control_sound_channel_function(statics::REMOVE_STATIC, nullptr);
    return;
  }
  // Follows the early return above, so clicks are not left switched off.
  main::allow_click_function(false);
  return_track_function();
  auto* list = get_current_container_function();
  std::optional<std::size_t> next;
  std::optional<std::size_t> first;
  if (!list || list->name == all_list) {
    // Running on does not wrap by itself, unlike a step by button: with 3 tracks and index 2
    // `next` stays empty, and track 0 plays only when loop is on.
    if (current_audio_index_var + 1 < audio_mp3_var.size()) next = current_audio_index_var + 1;
    first = 0;
  } else {
    next = audio_mp3_var.next_of_kind(current_audio_index_var, list->name);
    first = audio_mp3_var.first_of_kind(list->name);
  }
  if (next) {
    play_from_start(*next);
  } else if (seek_bar_var->loop_on() && first) {
    play_from_start(*first);
  } else {
    // The end of the list clears the sound but leaves current_audio_index_var at the last track.
    control_sound_channel_function(statics::REMOVE_STATIC, nullptr);
  }
  main::allow_click_function(true);
}

void playlist_class_v2::play_from_start(std::size_t track) {
  current_audio_index_var = track;
  control_sound_channel_function(statics::CREATE_STATIC, audio_mp3_var.sound_of(track));
  // Highlighting also sets the track name and scrolls the visible list to the entry.
  highlight_current_list_item_function(track);
}

// ---- Background, keeping awake and teardown ----

void playlist_class_v2::stage_status_function() {
  auto& shown_on = device();
  shown_on.set_run_in_background(true);
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  // The device is a service of the loop, not part of the page, so its listener holds the page
  // weakly.
  activation_listener_var = shown_on.add_activation_listener([self](bool active) {
    if (auto alive = std::static_pointer_cast<playlist_class_v2>(self.lock())) alive->fl_Activate(active);
  });
  // Applies the present state by hand, without waiting for the first change.
  fl_Activate(shown_on.active());
}

void playlist_class_v2::fl_Activate(bool active) {
  // The screen is kept awake while the app is active, whether or not a track plays.
  device().set_keep_awake(active);
}

void playlist_class_v2::remove_this_function() {
  // Goes before the sound is cleared, so that anything started by a call finished here is stopped
  // by the next line.
  rt::anim::complete_all();
  // Needs the lists still in place, as it clears the highlights in the visible one.
  control_sound_channel_function(statics::REMOVE_STATIC, nullptr);
  if (release_listener_var && stage()) stage()->remove_listener(*release_listener_var);
  release_listener_var.reset();
  for (auto& list : container_array_var) {
    remove_child(*list.holder);
    // Masks were added to the page itself, so they do not go with their holders.
    if (list.mask) remove_child(*list.mask);
    list.holder->remove_children();
    list.entries.clear();
  }
  container_array_var.clear();
  playing_container_var.reset();
  audio_mp3_var.clear();
  current_audio_var = nullptr;
  if (activation_listener_var) device().remove_activation_listener(*activation_listener_var);
  // An empty handle tells the destructor that nothing is left to remove.
  activation_listener_var.reset();
  device().set_keep_awake(false);
}

}  // namespace app
