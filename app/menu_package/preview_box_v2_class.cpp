/*
 * Shows a panel for the held book, starts its download and turns the downloaded folder into a
 * checked book pack that the container keeps. A book already marked as downloaded skips the panel
 * and goes straight to start_download; otherwise the Start button leads there. When the download
 * reports back, primary_sample_variation_function reads the pack if the container has none for
 * that id, then goes on to an audio track or to the next menu, as call_from_var decides. The held
 * book and category belong to the parent container, which the methods look up when they need it.
 */
#include "app/menu_package/preview_box_v2_class.h"

#include <algorithm>
#include <cctype>

#include "app/main.h"
#include "app/menu_package/menu_0_class.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/xml_processing_class.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "runtime/anim/anim.h"
#include "runtime/display/shape.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

// A pack's conversation folder is outside data: more documents than this are not read.
constexpr int most_conversations = 500;
const std::vector<std::string> panel_buttons{"btn_add_title_var", "btn_start_var", "btn_remove_var"};
// The root of each document of a book pack.
constexpr std::string_view reader_root = "reader";
constexpr std::string_view theme_song_root = "themeSong";
constexpr std::string_view conversation_root = "conversation";
constexpr std::string_view song_writing_root = "song";

// A document that parses but is rooted elsewhere is a file of something else, as damaged as one that does
// not parse.
xml_document_ptr read_book_document(const std::string& relative, std::string_view root) {
  // A document without a root element has an empty root name in pugixml, so it is refused along
  // with one rooted elsewhere.
  auto document = xml_processing_class::load_into_project_function(relative);
  return document && root == document->document_element().name() ? document : nullptr;
}

// Empty text is refused, and 18 digits still fit a signed 64-bit number. The cast is needed
// because std::isdigit is undefined for negative char values.
bool digits_only(const std::string& text) {
  return !text.empty() && text.size() <= 18 && std::all_of(text.begin(), text.end(), [](char c) {
    return std::isdigit(static_cast<unsigned char>(c));
  });
}

// The frame label of the held book entry's lending mark; empty when it has none.
std::string lending_mark(const std::weak_ptr<rt::DisplayObject>& entry) {
  auto button = std::dynamic_pointer_cast<rt::Container>(entry.lock());
  auto mark = button ? button->get_child_as<rt::Clip>("dote_var") : nullptr;
  return mark ? mark->current_label() : std::string();
}

// Whether the account holds as many books as it may; never when "maxbooks" is no number.
bool at_book_limit(const account_record& account) {
  // A held count that is no number is taken as 0. With a limit of 5, holding 5 is at the limit and
  // holding 4 is not.
  auto most = read_whole_number(account.text(statics::LOCAL_MAXBOOKS_STATIC));
  auto held = read_whole_number(account.text(statics::LOCAL_NUMBOOKS_STATIC)).value_or(0);
  return most && held >= *most;
}

// An empty result means that no frame is chosen, and choose_button_frame then leaves the buttons
// as they are. The book limit is tested before the interval, so an account stopped by both is
// shown the limit.
std::string button_frame_for(const std::string& mark) {
  if (mark == statics::MARKER_TYPE_BORROWED || mark == statics::MARKER_TYPE_UNDOWNLOADED) {
    return statics::TRANSACTION_INTERFACE_START;
  }
  if (mark == statics::MARKER_TYPE_UNAVALIABLE) return statics::TRANSACTION_INTERFACE_BKC_UNAVALIABLEFORLEVEL;
  if (mark != statics::MARKER_TYPE_AVALIABLE || !main::instance) return "";
  if (at_book_limit(main::instance->user_data_obj_var)) return statics::TRANSACTION_INTERFACE_BKC_MAXBOOK;
  if (main::instance->cannot_borrow_because_of_interval) {
    return statics::TRANSACTION_INTERFACE_BKC_BEFOREINTERVAL;
  }
  return statics::TRANSACTION_INTERFACE_BKC_ADDTITLE;
}

void go_to_frame_of_book(const rt::Container& panel, const std::string& child, int frame) {
  if (auto clip = panel.get_child_as<rt::Clip>(child)) clip->go_to_and_stop(frame);
}

}  // namespace

preview_box_v2_class::preview_box_v2_class(caller call_from_) : call_from_var(std::move(call_from_)) {
  set_name("p_box_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

void preview_box_v2_class::build() {
  auto* container = dynamic_cast<container_main_class*>(parent());
  if (!container || !container->held_bk_var || !container->held_cat_var) return;
  // On this way no panel is built and panel_var stays null, which the later steps have to allow
  // for.
  if (container->held_bk_var->text(statics::BOOKS_DOWNLOADED_STATICS) == "true") return start_download();
  build_panel();
}

void preview_box_v2_class::build_panel() {
  // The container and its held book and category are used unchecked here: build has tested them
  // and is the only caller.
  auto* container = dynamic_cast<container_main_class*>(parent());
  const double width = main::stage_fullScreenWidth;
  const double height = main::stage_fullScreenHeight;
  const auto& level = container->held_cat_var->text(statics::CAT_LEVEL_STATIC);
  panel_var = named_art_function("common_ui.p_box_" + level + "_linkage", "panel_var");
  // Without the level's art a veil alone would take every tap and leave no way out: the box draws nothing.
  if (!panel_var) return;
  auto veil = std::make_shared<rt::Shape>();
  veil->begin_fill(0xFFFFFF, 0.8);
  veil->draw_rect(0, 0, width, height);
  veil->end_fill();
  veil->set_name("veil_var");
  // The veil is added before the panel so that it lies beneath it and covers what is behind the
  // box.
  veil_var = add_child(veil);

  panel_var->set_scale(0.875 * height / panel_var->height());
  // The bounds are read after scaling, and their own offset is taken off because the art need not
  // begin at its origin. On a width of 1000, art drawn from -50 and 600 wide is put at 250, so its
  // visible left edge stands at 200 and its right edge at 800.
  const rt::Rect drawn = panel_var->bounds_in_parent();
  panel_var->set_position((width - drawn.width) / 2 - drawn.x, (height - drawn.height) / 2 - drawn.y);
  const int book_frame = static_cast<int>(
      read_whole_number(container->held_bk_var->text(statics::BOOKS_MENU_FRAME_STATICS)).value_or(1));
  go_to_frame_of_book(*panel_var, "icon_var", book_frame);
  go_to_frame_of_book(*panel_var, "p_text_var", book_frame);
  if (auto close = panel_var->get_child_by_name("btn_close_var")) {
    on_tap_function(*close, [this] {
      if (auto* holder = dynamic_cast<container_main_class*>(parent())) holder->destroy_p_box_function();
    });
  }
  choose_button_frame();
  add_child(panel_var);
}

void preview_box_v2_class::choose_button_frame() {
  auto* container = dynamic_cast<container_main_class*>(parent());
  auto buttons = panel_var->get_child_as<rt::Clip>("button_container_var");
  if (!buttons) return;
  // The frame is set before the buttons are looked up, so the tap handler goes to the Start button
  // of the frame that will be shown. A frame without one is passed over.
  if (auto frame = button_frame_for(lending_mark(container->held_btn_var)); !frame.empty()) {
    change_stats_function(frame);
  }
  for (const auto& name : panel_buttons) {
    auto button = buttons->get_child_by_name(name);
    if (!button) continue;
    // Borrowing or returning a title sends nothing in this system: only Start acts.
    if (name == "btn_start_var") on_tap_function(*button, [this] { start_download(); });
  }
}

void preview_box_v2_class::change_stats_function(const std::string& frame_label) {
  if (!panel_var) return;
  if (auto buttons = panel_var->get_child_as<rt::Clip>("button_container_var")) {
    buttons->go_to_and_stop(frame_label);
  }
}

void preview_box_v2_class::start_download() {
  auto* container = dynamic_cast<container_main_class*>(parent());
  if (!container) return;
  if (main::instance) main::instance->animate_progress_function(0, statics::PROGRESS_TYPE_LOAD);
  // The box may be closed while the download runs, so the callback holds only a weak reference. It
  // goes on only if the box still exists and still has a parent. The static cast holds because the
  // reference was made from this very object.
  std::weak_ptr<rt::DisplayObject> self = weak_from_this();
  zip_processing_v2_class::download_prim_function(
      std::nullopt, container->held_cat_var, container->held_bk_var, true, [self] {
        auto box = std::static_pointer_cast<preview_box_v2_class>(self.lock());
        if (box && box->parent()) box->primary_sample_variation_function();
      });
}

// Gives a complete pack or null. The theme song and the reader are required, conversations may be
// none, and the song-writing document may be absent; but a document that is present and unreadable
// fails the whole pack, upon which the caller deletes the folder.
record_ptr preview_box_v2_class::read_book_pack(const std::string& id, const rt::fs::Path& folder) {
  const std::string name = folder.filename().string();
  record_list conversations;
  for (int index = 0; index < most_conversations; ++index) {
    // Conversations are numbered from 0 without gaps, and the first missing number ends the list:
    // with _0, _1 and _3 present, two are read. For id 12 in folder book12 the first is
    // book12/conver/xml/12_0.xml, relative to the storage root.
    const std::string relative = name + "/conver/xml/" + id + "_" + std::to_string(index) + ".xml";
    if (!rt::fs::exists(rt::fs::storage_root() / relative)) break;
    auto document = read_book_document(relative, conversation_root);
    if (!document) return nullptr;
    conversations.push_back(std::make_shared<record>(record{{CONVERSATION_DOCUMENT, document}}));
  }
  auto theme_song = read_book_document(name + "/theme_song_data.xml", theme_song_root);
  auto reader = read_book_document(name + "/reader_data.xml", reader_root);
  if (!theme_song || !reader) return nullptr;
  auto pack = std::make_shared<record>(record{{BKID, id},
                                              {THEMESONGXML, theme_song},
                                              {CONVERXML, conversations},
                                              {READXML, reader},
                                              {URL, folder.string()}});
  // Existence is tested first to tell a book without song writing, whose pack simply lacks this
  // entry, from one whose document is damaged.
  if (rt::fs::exists(folder / "song_writing_data.xml")) {
    auto song = read_book_document(name + "/song_writing_data.xml", song_writing_root);
    if (!song) return nullptr;
    pack->set(SONGWRITINGXML, song);
  }
  return pack;
}

void preview_box_v2_class::primary_sample_variation_function() {
  auto* container = dynamic_cast<container_main_class*>(parent());
  if (!container || !container->held_bk_var || !main::instance) return;
  const auto& book = *container->held_bk_var;
  const std::string id = book.text(statics::BOOKS_ID_STATICS);
  auto folder = zip_processing_v2_class::book_folder_path(book.text(statics::BOOKS_FILENAME_STATICS));
  // The id becomes part of the conversation file names, so it must be plain digits before any path
  // is built from it.
  if (!folder || !digits_only(id)) {
    return main::instance->update_error_function(statics::ERROR_TYPE_INVALID_ITEM);
  }
  if (!container->book_packs_array_var) container->book_packs_array_var.emplace();
  // A pack the container already has for this id is used again, which avoids a second reading and
  // a duplicate entry.
  if (!container->book_pack_function(id)) {
    auto pack = read_book_pack(id, *folder);
    // A book whose documents cannot be read is no book: it goes, and the next tap offers its download.
    if (!pack) {
      zip_processing_v2_class::delete_book_folder_function(book.text(statics::BOOKS_FILENAME_STATICS));
      if (container->menu_0_var) container->menu_0_var->update_book_download_status(false);
      return main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
    }
    container->book_packs_array_var->push_back(std::move(pack));
  }
  if (container->menu_0_var) container->menu_0_var->check_audio_files_function();
  const std::string cat =
      container->held_cat_var ? container->held_cat_var->text(statics::CAT_ID_STATIC) : "";
  // The panel's name is empty when the download began without a panel.
  container->container_process_books_by_p_box_function(statics::TRANSACTION_TYPE_DOWNLOADED, cat, id,
                                                       panel_var ? panel_var->name() : "",
                                                       book.text(statics::BOOKS_FILENAME_STATICS));
  // A string in call_from_var is the audio track to go on with. In that case the next menu is not
  // opened, even when menu_0_var is missing.
  if (const auto* track = std::get_if<std::string>(&call_from_var)) {
    if (container->menu_0_var) container->menu_0_var->on_click_audiolist_function(*track);
    return;
  }
  container->init_menu_1_function();
}

void preview_box_v2_class::tear_down() {
  rt::anim::stop_all();
  if (auto* container = dynamic_cast<container_main_class*>(parent())) container->remove_menu_1_function();
  remove_children();
  // With the pointer emptied, a late call of change_stats_function returns at once instead of
  // reaching into a removed panel.
  panel_var = nullptr;
  veil_var = nullptr;
}

}  // namespace app
