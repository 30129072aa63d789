#pragma once
// Shows a stage in no window: draws it on demand (only when something changed since the last picture) and
// writes snapshots. Tests and scripted runs give it pointer input directly.

#include <filesystem>
#include <optional>
#include <string>

#include "runtime/display/stage.h"
#include "runtime/render/renderer.h"

namespace rt {

class HeadlessHost {
 public:
  explicit HeadlessHost(Stage& stage, std::uint32_t background_rgb = 0xffffff);

  Stage& stage() const { return stage_; }
  // The current picture of the stage.
  const Renderer& picture();
  // Nothing on success, else the reason.
  std::optional<std::string> snapshot(const std::filesystem::path& file, std::optional<Rect> region = std::nullopt);
  // A press and release at one point, as a finger's tap.
  void tap(double x, double y);

 private:
  Stage& stage_;
  Renderer renderer_;
};

}  // namespace rt
