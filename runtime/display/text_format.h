#pragma once
// How a run of characters looks. Sizes are in pixels of the field's own coordinates; colours are 0xRRGGBB.
// Alignment and leading belong to the whole field: it takes them from the format of its first character.

#include <cstdint>
#include <string>

namespace rt {

enum class TextAlign { left, center, right, justify };

struct TextFormat {
  std::string font = "Andika";
  double size = 12;
  std::uint32_t color = 0x000000;
  bool bold = false;
  bool italic = false;
  bool underline = false;
  TextAlign align = TextAlign::left;
  double letter_spacing = 0;  // added between characters
  double leading = 0;         // added between lines

  bool operator==(const TextFormat&) const = default;
};

}  // namespace rt
