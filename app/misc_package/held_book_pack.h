#pragma once
// What the screens of an opened book share: the screen container that holds the current selection, the held
// book's `book_pack_record` in the container's registry, art made by class name and tap handlers.

#include <functional>
#include <memory>
#include <string>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"

namespace app {

class container_main_class;

// The screen container of this moment, or none while no account is signed in.
container_main_class* current_container_function();
// The first record of the registry whose "id" is the held book's "bookid"; none when there is none.
record_ptr held_book_pack_function();
// A clip of the asset library by class name, named as the field that holds it; none when there is no such
// class.
std::shared_ptr<rt::Clip> named_art_function(const std::string& class_name, const std::string& field_name);
// Runs `handler` on every tap of `object`.
void on_tap_function(rt::DisplayObject& object, std::function<void()> handler);
// Moves `object` so that its drawn bounds start at `left`, `top` of its parent's space.
void place_function(rt::DisplayObject& object, double left, double top);

}  // namespace app
