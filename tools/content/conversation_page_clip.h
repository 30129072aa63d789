#pragma once
// The art of a conversation page as an animation file (the asset library's clip format): the root holds
// one scene, the page's sky and ground with the narration as a caption, and the page's characters, each at
// rest on its frame 1 and speaking, its mouth open, on frame 2.

#include <string>

#include "tools/content/conversation_script.h"

namespace content {

class ConversationPageClip {
 public:
  static constexpr const char* extension = ".json";

  static std::string of(const ConversationPage& page);
};

}  // namespace content
