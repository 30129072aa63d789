#pragma once
// What a demo book's conversation says and shows, made from the book's own text: two pages, the first with
// two or three characters (three in every other conversation) who each say one of the book's sentences
// after the narrator has read the title, the second, with two characters, read by the narrator alone in the
// first conversation and with both characters' lines in the others. Every character speaks in a flite voice
// of its own.

#include <string>
#include <vector>

#include "tools/content/demo_book.h"

namespace content {

struct ConversationLine {
  std::string text;
  std::string voice;  // flite's built-in voice
};

struct ConversationSpot {
  int x = 0;
  int y = 0;
  int width = 0;
  int height = 0;
};

struct ConversationPage {
  std::string id;
  std::string narration;
  int characters = 2;                   // standing left to right
  bool has_spots = false;               // the page carries the `hotspot` attribute
  std::vector<ConversationLine> lines;  // with spots: one per character
};

class ConversationScript {
 public:
  static constexpr int page_width = 1024;
  static constexpr int page_height = 720;
  static constexpr int character_width = 200;
  static constexpr int character_height = 400;
  static constexpr int character_top = 230;

  static std::vector<ConversationPage> of(const DemoBook& book, int index);
  // Where character j of `count` stands in the page space; its spot covers it.
  static ConversationSpot spot(int j, int count);
};

}  // namespace content
