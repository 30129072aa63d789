#pragma once
// Draws a key word's picture with cairo: its shape in its colour on a white card, as a PNG. No text: the
// dictionary card shows the word beside it.

#include <cstdint>
#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

class WordPicture {
 public:
  static constexpr int size = 256;

  // The PNG bytes of a card of that size, the shape in its middle; empty when cairo could not draw or encode.
  static std::vector<std::uint8_t> png(const DemoWord& word, int width = size, int height = size);
};

}  // namespace content
