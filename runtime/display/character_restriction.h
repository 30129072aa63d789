#pragma once
// Which characters a user may type into an input field, written as text fields write it: characters and
// ranges ("a-zA-Z0-9 "), "^" to switch between accepting and refusing what follows ("A-Z^Q": capitals but
// Q; "^0-9": anything but digits), and a backslash to take "-", "^" or "\" literally. Where several parts
// name a character, the last one decides. A pattern that accepts nothing is legal: it refuses everything.

#include <string_view>
#include <vector>

namespace rt {

class CharacterRestriction {
 public:
  // Accepts everything.
  CharacterRestriction() = default;
  explicit CharacterRestriction(std::string_view pattern);

  bool accepts(char32_t c) const;

 private:
  struct Part {
    char32_t first;
    char32_t last;
    bool accept;
  };

  std::vector<Part> parts_;
  bool accept_unnamed_ = true;
};

}  // namespace rt
