#pragma once
// Checks what making a clip class may lead to: every class its instances name exists, no class contains
// itself, instances nest at most `max_nesting` deep and no frame shows more than `max_objects` display
// objects (instances included, counted through), so a hostile document cannot make the app build forever.

#include <cstddef>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>

#include "runtime/assets/clip_description.h"

namespace rt {

class ClassGraphCheck {
 public:
  using Lookup = std::function<const ClipClassDescription*(std::string_view)>;
  static constexpr int default_max_nesting = 32;
  static constexpr std::size_t default_max_objects = 100000;

  explicit ClassGraphCheck(Lookup lookup, int max_nesting = default_max_nesting,
                           std::size_t max_objects = default_max_objects);

  // Empty when `class_name` can be made; otherwise why not, naming the class at fault.
  std::string check(std::string_view class_name);

 private:
  struct Cost {
    int nesting = 0;
    std::size_t objects = 0;
  };
  bool visit(const std::string& class_name, const std::string& named_in, int depth, Cost& cost);
  bool fail(std::string why);

  Lookup lookup_;
  int max_nesting_;
  std::size_t max_objects_;
  std::map<std::string, Cost, std::less<>> done_;
  std::set<std::string, std::less<>> in_progress_;
  std::string error_;
};

}  // namespace rt
