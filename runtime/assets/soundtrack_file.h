#pragma once
// A keyframe's soundtrack from an MP3 file (beside an animation file, or a built-in sound). It is read as
// soon as a loop runs where it is made (long files decoded on the decode worker, short ones held compressed
// and decoded as they start), so that it is ready when its keyframe comes; each start plays it on a channel
// of its own.

#include <filesystem>
#include <functional>
#include <memory>

#include "runtime/display/clip_frame.h"

namespace rt {

class Sound;

class SoundtrackFile : public KeyframeSound {
 public:
  explicit SoundtrackFile(std::filesystem::path file);

  std::function<void()> start(Loop& loop) const override;

 private:
  const std::shared_ptr<Sound>& sound(Loop& loop) const;

  std::filesystem::path file_;
  mutable std::shared_ptr<Sound> sound_;
};

}  // namespace rt
