#include "app/audio_playlist_package/playlist_class_v2.h"

#include "app/main.h"
#include "app/misc_package/listen_once.h"
#include "runtime/display/shape.h"
#include "runtime/display/text_field.h"

namespace app {

playlist_class_v2::playlist_class_v2(std::string kind, std::string title)
    : kind_var(std::move(kind)), title_var(std::move(title)) {
  set_name("playlist_var");
  listen_once(*this, rt::event_type::added_to_stage, [this] { build(); });
}

void playlist_class_v2::build() {
  const double width = main::stage_fullScreenWidth * 0.9;
  const double height = main::stage_fullScreenHeight;
  auto page = std::make_shared<rt::Shape>();
  page->begin_fill(0x7e57c2);
  page->draw_rect(0, 0, width, height);
  page->end_fill();
  add_child(page);
  auto caption = std::make_shared<rt::TextField>();
  caption->set_name("title_text");
  rt::TextFormat format;
  format.size = height / 14;
  format.color = 0xFFFFFF;
  format.bold = true;
  format.align = rt::TextAlign::center;
  caption->set_default_format(format);
  caption->set_size(width, format.size * 1.5);
  caption->set_text(title_var.empty() ? "Audio Player" : kind_var + ": " + title_var);
  caption->set_position(0, height / 8);
  add_child(caption);
  if (main::instance) main::instance->stop_progress_function();
}

}  // namespace app
