/*
 * Short ways for screens to reach the current container, the held book's pack and library art,
 * with two helpers for taps and placing. Nothing is cached: the container is asked for on every
 * call, because the hub can replace it.
 */
#include "app/misc_package/held_book_pack.h"

#include "app/misc_package/container_main_class.h"
#include "app/misc_package/hub_services.h"
#include "app/misc_package/statics.h"
#include "runtime/assets/asset_library.h"
#include "runtime/display/clip.h"

namespace app {

container_main_class* current_container_function() {
  return hub_services::instance ? hub_services::instance->screen_container_function() : nullptr;
}

record_ptr held_book_pack_function() {
  auto* container = current_container_function();
  if (!container || !container->held_bk_var) return nullptr;
  // None also comes back for a held book whose pack is not in the registry yet.
  return container->book_pack_function(container->held_bk_var->text(statics::BOOKS_ID_STATICS));
}

std::shared_ptr<rt::Clip> named_art_function(const std::string& class_name, const std::string& field_name) {
  auto art = rt::AssetLibrary::current().make_clip(class_name).clip;
  if (art) art->set_name(field_name);
  return art;
}

void on_tap_function(rt::DisplayObject& object, std::function<void()> handler) {
  object.add_listener(rt::event_type::click, [handler = std::move(handler)](rt::Event&) { handler(); });
}

void place_function(rt::DisplayObject& object, double left, double top) {
  // Moves by the difference, so it works from any position: with x at 30, a drawn edge at 25 and
  // left 0, x becomes 5. Scale before calling.
  const rt::Rect drawn = object.bounds_in_parent();
  object.set_position(object.x() + left - drawn.x, object.y() + top - drawn.y);
}

}  // namespace app
