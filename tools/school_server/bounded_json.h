#pragma once
// JSON parsing of outside text with its nesting depth bounded and without exceptions.

#include <nlohmann/json.hpp>
#include <optional>
#include <string_view>

namespace school {

class BoundedJson {
 public:
  static constexpr int deepest_nesting = 16;

  static std::optional<nlohmann::json> parse(std::string_view text);
};

}  // namespace school
