#pragma once
// Screens build themselves when first added to the display and tear down when first taken off: each of
// those events is handled once.

#include <functional>
#include <memory>
#include <string_view>

#include "runtime/display/display_object.h"

namespace app {

inline void listen_once(rt::DisplayObject& object, std::string_view type, std::function<void()> handler) {
  auto id = std::make_shared<rt::EventDispatcher::ListenerId>();
  *id = object.add_listener(type, [&object, id, handler = std::move(handler)](rt::Event&) {
    object.remove_listener(*id);
    handler();
  });
}

}  // namespace app
