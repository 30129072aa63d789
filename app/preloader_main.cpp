/*
 * Builds the first display object: two book clips are made and dropped, and the hub is kept.
 */
#include "app/preloader_main.h"

#include "app/book_log_lower_p.h"
#include "app/book_log_upper_p.h"
#include "app/main.h"

namespace app {

preloader_main::preloader_main() {
  set_name("preloader_main");
  [[maybe_unused]] book_log_upper_p upper;
  [[maybe_unused]] book_log_lower_p lower;
  hub_ = add_child(std::make_shared<main>());
}

}  // namespace app
