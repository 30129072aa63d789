#pragma once
// The app's first display object. The app's classes and its asset library are part of the program, so the
// load the preloader waits for is complete at once: it places the book clips by making one of each book
// catalogue and then makes the hub, its only child, which starts the app when it reaches the stage.

#include <memory>

#include "runtime/display/container.h"

namespace app {

class main;

class preloader_main : public rt::Container {
 public:
  preloader_main();

  const std::shared_ptr<main>& hub() const { return hub_; }

 private:
  std::shared_ptr<main> hub_;
};

}  // namespace app
