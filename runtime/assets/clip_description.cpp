/*
 * Answers questions about a clip class by walking its keyframes in order, counting frames from 1
 * and moving on by each keyframe's span.
 */
#include "runtime/assets/clip_description.h"

#include <algorithm>

namespace rt {

int ClipClassDescription::frame_count() const {
  int count = 0;
  for (const auto& keyframe : keyframes) count += keyframe.span;
  return count;
}

const FrameDescription* ClipClassDescription::keyframe_at(int frame) const {
  if (frame < 1) return nullptr;
  int first = 1;
  for (const auto& keyframe : keyframes) {
    // With spans 3 and 2, frame 4 fails 4 < 1 + 3, `first` becomes 4, and 4 < 4 + 2 picks the
    // second keyframe; frame 6 runs off the end and gives null.
    if (frame < first + keyframe.span) return &keyframe;
    first += keyframe.span;
  }
  return nullptr;
}

std::vector<std::pair<std::string, int>> ClipClassDescription::labels() const {
  std::vector<std::pair<std::string, int>> found;
  int first = 1;
  for (const auto& keyframe : keyframes) {
    if (!keyframe.label.empty()) found.emplace_back(keyframe.label, first);
    first += keyframe.span;
  }
  return found;
}

std::vector<std::string> ClipClassDescription::child_names() const {
  std::vector<std::string> names;
  for (const auto& keyframe : keyframes) {
    for (const auto& child : keyframe.children) {
      if (!child.name.empty() && std::find(names.begin(), names.end(), child.name) == names.end()) {
        names.push_back(child.name);
      }
    }
  }
  return names;
}

}  // namespace rt
