/*
 * Ties a stage to a renderer of its own: picture brings the renderer up to date, and snapshot goes
 * through it, so a file shows the stage as it is at the call.
 */
#include "runtime/render/headless_host.h"

namespace rt {

HeadlessHost::HeadlessHost(Stage& stage, std::uint32_t background_rgb)
    : stage_(stage), renderer_(stage.stage_width(), stage.stage_height(), background_rgb) {}

const Renderer& HeadlessHost::picture() {
  // The size is matched before drawing, as the stage may have been resized since the last picture.
  if (renderer_.width() != stage_.stage_width() || renderer_.height() != stage_.stage_height()) {
    renderer_.resize(stage_.stage_width(), stage_.stage_height());
  }
  renderer_.render_changes(stage_);
  return renderer_;
}

std::optional<std::string> HeadlessHost::snapshot(const std::filesystem::path& file, std::optional<Rect> region) {
  return picture().write_png(file, region);
}

void HeadlessHost::tap(double x, double y) {
  stage_.pointer_down(x, y);
  stage_.pointer_up(x, y);
}

}  // namespace rt
