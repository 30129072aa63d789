#include "app/menu_package/menu_4_class.h"

#include "app/main.h"
#include "app/menu_package/held_book_pack.h"
#include "app/menu_package/preview_box_v2_class.h"
#include "app/misc_package/listen_once.h"
#include "runtime/assets/asset_library.h"
#include "runtime/assets/clip_document.h"
#include "runtime/fs/storage.h"

namespace app {
namespace {

constexpr std::uint64_t largest_animation_file = 8u << 20;

xml_document_ptr held_theme_song() {
  auto pack = held_book_pack_function();
  return pack ? pack->document(preview_box_v2_class::THEMESONGXML) : nullptr;
}

std::string held_book_folder() {
  auto pack = held_book_pack_function();
  return pack ? pack->text(preview_box_v2_class::URL) : "";
}

// A file name from the pack's document names a file of the song folder only when it is one plain name.
bool plain_file_name(const std::string& name) {
  return !name.empty() && name != "." && name != ".." &&
         name.find_first_of(std::string("/\\:\0", 4)) == std::string::npos;
}

// The animation file is parsed as data: it can only describe display objects.
std::shared_ptr<rt::Clip> animation_of(const rt::fs::Path& file) {
  auto text = rt::fs::read_text(file, largest_animation_file);
  if (!text) return nullptr;
  auto parsed = rt::ClipDocument::parse(*text, file.parent_path());
  return parsed.document ? rt::AssetLibrary::current().make_clip(parsed.document).clip : nullptr;
}

}  // namespace

menu_4_class::menu_4_class() : theme_song_xml_var(held_theme_song()), book_folder_var(held_book_folder()) {
  set_name("menu_4_class");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void menu_4_class::build() {
  if (!theme_song_xml_var || book_folder_var.empty()) return;
  const std::string video = theme_song_xml_var->document_element().child("video").text().get();
  if (!plain_file_name(video)) return;
  player_var = animation_of(rt::fs::Path(book_folder_var) / "song" / video);
  if (!player_var) return;
  player_var->set_name("player_var");
  player_var->set_scale(std::min(main::stage_fullScreenWidth / player_var->width(),
                                 main::stage_fullScreenHeight / player_var->height()));
  add_child(player_var);
  const int last = player_var->total_frames();
  if (last <= 1) return close_player();
  player_var->add_frame_script(last, [this](rt::Clip&) { close_player(); });
  player_var->go_to_and_play(1);
}

void menu_4_class::close_player() {
  if (!player_var) return;
  remove_child(*player_var);
  player_var = nullptr;
}

}  // namespace app
