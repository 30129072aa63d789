#pragma once
// One AAC player of the player extension, made for a file: load, then "prepared", "finished" or "error"
// reports (an "error" at once without the extension); play from the beginning, stop, dispose, and its
// progress in milliseconds.

#include <functional>
#include <memory>
#include <string>

#include "runtime/ext/extension_context.h"

namespace app {

class aac_player_class {
 public:
  using status_handler = std::function<void(const std::string& code)>;
  static inline const std::string PREPARED = "prepared";
  static inline const std::string FINISHED = "finished";
  static inline const std::string FAILED = "error";

  explicit aac_player_class(std::string file);

  void load(status_handler on_status);
  void play();
  void stop();
  void dispose();
  double progress() const;

 private:
  std::string file_;
  std::shared_ptr<rt::ExtensionContext> context_;
};

}  // namespace app
