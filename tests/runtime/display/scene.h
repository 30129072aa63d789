#pragma once
// Small pieces of display tree for the tests: a stage on a manual clock and filled rectangles.

#include <memory>
#include <string>

#include "runtime/display/container.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"

namespace scene {

struct StageOnManualClock {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, 400, 300);
};

inline std::shared_ptr<rt::Shape> rectangle(double x, double y, double width, double height,
                                            std::uint32_t rgb = 0x808080) {
  auto shape = std::make_shared<rt::Shape>();
  shape->begin_fill(rgb);
  shape->draw_rect(x, y, width, height);
  shape->end_fill();
  return shape;
}

// A named container holding one filled rectangle: the usual button.
inline std::shared_ptr<rt::Container> button(const std::string& name, double x, double y, double width,
                                             double height) {
  auto container = std::make_shared<rt::Container>();
  container->set_name(name);
  container->add_child(rectangle(x, y, width, height));
  return container;
}

}  // namespace scene
