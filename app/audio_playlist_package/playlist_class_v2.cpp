#include "app/audio_playlist_package/playlist_class_v2.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "app/misc_package/stand_in_page.h"

namespace app {

playlist_class_v2::playlist_class_v2(std::string kind, std::string title)
    : kind_var(std::move(kind)), title_var(std::move(title)) {
  set_name("playlist_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void playlist_class_v2::build() {
  add_stand_in_page(*this, 0x7e57c2, title_var.empty() ? "Audio Player" : kind_var + ": " + title_var, 0.9);
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app
