/*
 * Loads the animation files of the held book's theme song and hands the resulting clips to a
 * player that becomes this object's child. Being added to the stage runs build, which turns the
 * song document into file paths and starts a queue; the queue's completion leads through on_loaded
 * to make_player. Failures on that path go through fail, which shows the missing-file error and
 * asks the parent to remove this object. Removal from the stage runs tear_down, which takes this
 * song's documents out of the shared asset library again.
 */
#include "app/menu_package/menu_4_class.h"

#include "app/main.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/activity_opener.h"
#include "app/misc_package/container_main_class.h"
#include "app/misc_package/held_book_pack.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/statics.h"
#include "app/misc_package/zip_processing_v2_class.h"
#include "app/sing_package/phonics_sing_class.h"
#include "app/sing_package/sing_class.h"
#include "runtime/assets/asset_library.h"

namespace app {
namespace {

xml_document_ptr held_theme_song() {
  auto pack = held_book_pack_function();
  return pack ? pack->document(preview_box_v2_class::THEMESONGXML) : nullptr;
}

std::string held_book_file() {
  auto* container = current_container_function();
  return container && container->held_bk_var ? container->held_bk_var->text(statics::BOOKS_FILENAME_STATICS) : "";
}

// Each search resumes where the last cut was made, so "a.zip.zip" becomes "a" and "tune.zip.x"
// becomes "tune.x".
std::string without_zip(std::string name) {
  for (auto at = name.find(".zip"); at != std::string::npos; at = name.find(".zip", at)) name.erase(at, 4);
  return name;
}

// A name from the pack's document names a file of the song folder only when it is one plain name.
bool plain_file_name(const std::string& name) {
  // The explicit length of 4 keeps the NUL in the set of refused characters; built from the
  // literal alone, the string would end before it.
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// Empty parts are kept: "a,b," gives "a", "b" and "", and an empty text gives one empty part.
// read_song_files then refuses the song, because plain_file_name rejects an empty name.
std::vector<std::string> split_at_commas(const std::string& text) {
  std::vector<std::string> parts;
  std::size_t start = 0;
  for (auto comma = text.find(','); comma != std::string::npos; comma = text.find(',', start)) {
    parts.push_back(text.substr(start, comma - start));
    start = comma + 1;
  }
  parts.push_back(text.substr(start));
  return parts;
}

std::string item_name(std::size_t position) { return "video_" + std::to_string(position); }

}  // namespace

// Document and file name are both fixed at construction, so a change of the held book before the
// loader is added cannot pair one book's document with another's folder.
menu_4_class::menu_4_class() : theme_song_xml_var(held_theme_song()), book_file_var(held_book_file()) {
  set_name("menu_4_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
  listen_once(*this, rt::event_type::removed_from_stage, [this] { tear_down(); });
}

std::optional<menu_4_class::song_files> menu_4_class::read_song_files() const {
  auto book_folder = zip_processing_v2_class::book_folder_path(book_file_var);
  if (!theme_song_xml_var || !book_folder) return std::nullopt;
  auto root = theme_song_xml_var->document_element();
  std::vector<pugi::xml_node> videos;
  for (auto video : root.children("video")) videos.push_back(video);
  if (videos.empty()) return std::nullopt;
  const std::string toggle = videos.front().attribute("toggle").value();
  song_files files;
  // Only the first video's toggle counts. "false" forces one clip, "true" forces two, and
  // otherwise more than one video means two. A single video with toggle "true" and the text
  // "a.zip,b.zip" gives song_vid/a and song_vid/b.
  files.two_clips = toggle != "false" && (videos.size() > 1 || toggle == "true");
  std::vector<std::string> names;
  for (const auto& video : videos) names.push_back(video.text().get());
  const bool from_song_vid = videos.size() == 1 && toggle == "true";
  if (from_song_vid) names = split_at_commas(names.front());
  for (const auto& name : names) {
    auto file = without_zip(name);
    // One unusable name refuses the whole song, so the paths keep the document's order without
    // gaps; make_player picks its clips by position.
    if (!plain_file_name(file)) return std::nullopt;
    files.paths.push_back(*book_folder / (from_song_vid ? "song_vid" : "song") / file);
  }
  return files;
}

void menu_4_class::build() {
  auto files = read_song_files();
  if (!files) {
    // Failing on the next turn lets whoever is adding the loader finish doing so first.
    std::weak_ptr<rt::DisplayObject> self = weak_from_this();
    return rt::Loop::current().post([this, self] {
      if (self.lock() && on_stage()) fail();
    });
  }
  two_clips_var = files->two_clips;
  queue_var = std::make_unique<rt::LoadQueue>(rt::Loop::current());
  for (std::size_t position = 0; position < files->paths.size(); ++position) {
    queue_var->add_file(item_name(position), rt::LoadKind::animation, files->paths[position]);
  }
  queue_var->set_handlers({.on_progress = {},
                           .on_item_error = [this](const std::string&, const rt::NetFailure&) { fail(); },
                           .on_complete = [this] { on_loaded(); }});
  queue_var->start();
}

void menu_4_class::on_loaded() {
  auto& library = rt::AssetLibrary::current();
  std::vector<std::shared_ptr<const rt::ClipDocument>> documents;
  // The names count up from video_0 as build gave them out, so the first position without a
  // document ends the loop and file order is kept.
  for (std::size_t position = 0; auto document = queue_var->animation(item_name(position)); ++position) {
    documents.push_back(document);
  }
  // Every file's classes join before any clip is made, so that one file may use another's.
  for (const auto& document : documents) {
    // Only documents that joined here are remembered, so tear_down does not remove one that this
    // loader did not add.
    if (library.add_document(document).empty()) joined_var.push_back(document);
  }
  for (const auto& document : documents) {
    auto clip = library.make_clip(document).clip;
    if (clip) clip->go_to_and_stop(1);
    clips_var.push_back(clip);
  }
  make_player();
}

void menu_4_class::make_player() {
  const std::size_t needed = two_clips_var ? 2 : 1;
  // Only the clips the player uses are checked: a one-clip song still plays when a later file gave
  // no clip.
  if (clips_var.size() < needed || !clips_var[0] || (two_clips_var && !clips_var[1])) return fail();
  const auto root = theme_song_xml_var->document_element();
  const std::string bg = root.child("bg").text().get();
  if (two_clips_var) {
    player_var = add_child(std::make_shared<phonics_sing_class>(clips_var[0], clips_var[1], "phonics_assets." + bg));
  } else {
    player_var = add_child(std::make_shared<sing_class>(clips_var[0], bg));
  }
}

void menu_4_class::fail() {
  dispose_queue();
  if (main::instance) main::instance->update_error_function(statics::ERROR_TYPE_MISSING);
  leave();
}

void menu_4_class::clear_intereactivity_function() {
  if (player_var && player_var->parent() == this) remove_child(*player_var);
  player_var = nullptr;
  leave();
}

void menu_4_class::leave() {
  // The opener may drop its reference to this object, as menu_5_class does, so one is held here
  // until the method has ended.
  auto keep_alive = shared_from_this();
  if (auto* opener = as_opener(parent())) opener->clear_intereactivity_function();
  main::allow_click_function(true);
}

void menu_4_class::dispose_queue() {
  if (!queue_var) return;
  // The handlers are emptied before unloading so that the queue can no longer call into this
  // object.
  queue_var->set_handlers({});
  queue_var->unload();
  queue_var.reset();
}

void menu_4_class::tear_down() {
  if (player_var && player_var->parent() == this) remove_child(*player_var);
  player_var = nullptr;
  dispose_queue();
  auto& library = rt::AssetLibrary::current();
  for (const auto& document : joined_var) library.remove_document(*document);
  joined_var.clear();
  clips_var.clear();
}

}  // namespace app
