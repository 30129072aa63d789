#pragma once
// A clip class of the asset library as data: its frames and, per frame, the children it shows. Made by
// ClipDocument from the format that assets/library/README.md describes.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "runtime/display/text_format.h"

namespace rt {

// 0xRRGGBBAA.
using Rgba = std::uint32_t;

inline std::uint32_t rgb_of(Rgba color) { return color >> 8; }
inline double alpha_of(Rgba color) { return static_cast<double>(color & 0xff) / 255.0; }

struct PathStep {
  enum class Op { move, line, quad, cubic, close };
  Op op = Op::move;
  // move and line: one point; quad: control, point; cubic: control, control, point.
  std::vector<double> coordinates{};
};

struct ShapeDescription {
  enum class Kind { rect, rounded_rect, ellipse, path };
  Kind kind = Kind::rect;
  double x = 0, y = 0, width = 0, height = 0;
  double corner_radius = 0;  // rounded_rect
  std::vector<PathStep> path{};
  std::optional<Rgba> fill{};
  std::optional<Rgba> stroke{};
  double stroke_width = 1;
};

struct TextDescription {
  std::string font = "Andika";
  double size = 24;
  Rgba color = 0x000000ff;
  bool bold = false;
  TextAlign align = TextAlign::left;
  double width = 100, height = 30;
  bool wrap = false;
  bool multiline = false;
  bool input = false;
  // Characters a user may type, in the text-field restriction syntax; nothing: any.
  std::optional<std::string> restrict{};
  int max_chars = 0;     // 0: no limit
  bool password = false;
  std::optional<Rgba> background{};
  std::optional<Rgba> border{};
  std::string text{};
};

struct BitmapDescription {
  std::string path{};  // relative to the document's image folder; checked to stay inside it
};

struct InstanceDescription {
  std::string class_name{};  // resolved to the full name when the document is read
};

struct ChildDescription {
  std::string name{};  // empty: unnamed
  double x = 0, y = 0;
  double scale_x = 1, scale_y = 1;
  double rotation = 0;  // degrees, clockwise
  double alpha = 1;
  bool visible = true;
  std::variant<InstanceDescription, ShapeDescription, TextDescription, BitmapDescription> content{};
};

// A keyframe: it shows its children for `span` frames. Label, stop, event and sound belong to its first frame.
struct FrameDescription {
  std::string label{};   // empty: unlabelled
  bool stop = false;   // the clip stops when it reaches this frame
  std::string event{};   // a bubbling event the clip dispatches when it reaches this frame; empty: none
  // The soundtrack a playing clip starts here: a file ending in ".mp3", relative to the document's folder,
  // or the name of a built-in sound; empty: none.
  std::string sound{};
  int span = 1;
  std::vector<ChildDescription> children{};
};

struct ClipClassDescription {
  std::string name{};  // full name, package included
  double frame_rate = 24;
  std::vector<FrameDescription> keyframes{};

  int frame_count() const;
  // The keyframe shown on `frame` (1-based), or null outside the clip.
  const FrameDescription* keyframe_at(int frame) const;
  // Frame numbers of the labels, in frame order.
  std::vector<std::pair<std::string, int>> labels() const;
  // Every child name on any frame, each once, in order of first appearance.
  std::vector<std::string> child_names() const;
};

}  // namespace rt
