/*
 * Makes a conversation's two pages from the book's sentences, starting at the conversation's index
 * and wrapping round at the last page, and works out where characters stand.
 */
#include "tools/content/conversation_script.h"

namespace content {

namespace {

const std::vector<std::string> character_voices = {"kal", "awb", "rms"};

// Needs a book with pages, and a count of at most 3, the number of voices.
std::vector<ConversationLine> lines_of(const DemoBook& book, int first, int count) {
  std::vector<ConversationLine> lines;
  for (int j = 0; j < count; ++j) {
    lines.push_back({book.pages[(first + j) % book.pages.size()], character_voices[j]});
  }
  return lines;
}

}  // namespace

std::vector<ConversationPage> ConversationScript::of(const DemoBook& book, int index) {
  const int first_page_characters = index % 2 == 0 ? 3 : 2;
  std::vector<ConversationPage> pages{{"1", book.conversations.at(index), first_page_characters, true,
                                       lines_of(book, index, first_page_characters)}};
  const std::string second = book.pages[(index + first_page_characters) % book.pages.size()];
  if (index == 0) {
    pages.push_back({"2", second, 2, false, {}});
  } else {
    pages.push_back({"2", second, 2, true, lines_of(book, index + 1, 2)});
  }
  return pages;
}

ConversationSpot ConversationScript::spot(int j, int count) {
  // A row centred on the page, half a character's width between neighbours.
  constexpr int spacing = character_width + character_width / 2;
  // Three characters take 3 * 200 + 2 * 100 = 800, so they start at 112, 412 and 712.
  const int row_width = count * character_width + (count - 1) * (spacing - character_width);
  const int left = (page_width - row_width) / 2 + j * spacing;
  return {left, character_top, character_width, character_height};
}

}  // namespace content
