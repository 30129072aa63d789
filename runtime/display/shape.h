#pragma once
// Vector drawing in local coordinates, in the style of a drawing API: set a fill and/or a line style, then
// add rectangles, rounded rectangles, ellipses and paths. Each change of fill or line style starts a new
// figure; a figure's subpaths are filled together (even-odd) and then stroked. Colours are 0xRRGGBB.
// Fills and lines take pointer hits (for the shape's container: a shape is never a target itself); masks
// use the fills; the bounds cover both.

#include <cstdint>
#include <optional>
#include <vector>

#include "runtime/display/display_object.h"

namespace rt {

struct ShapeColor {
  std::uint32_t rgb = 0;  // 0xRRGGBB
  double alpha = 1;
};

struct LineStyle {
  double width = 1;
  ShapeColor color;
};

class Shape : public DisplayObject {
 public:
  void begin_fill(std::uint32_t rgb, double alpha = 1);
  void end_fill();
  // A width of 0 or less draws no lines.
  void line_style(double width, std::uint32_t rgb = 0, double alpha = 1);
  void clear_line_style();

  void draw_rect(double x, double y, double width, double height);
  // `radius` is the corner's radius, cut to half the shorter side.
  void draw_round_rect(double x, double y, double width, double height, double radius);
  void draw_ellipse(double x, double y, double width, double height);
  void draw_circle(double centre_x, double centre_y, double radius);
  void move_to(double x, double y);
  void line_to(double x, double y);
  void curve_to(double control_x, double control_y, double x, double y);  // quadratic
  void cubic_curve_to(double c1x, double c1y, double c2x, double c2y, double x, double y);
  void close_path();

  // Removes every figure and the current fill and line style.
  void clear();
  bool is_empty() const { return figures_.empty(); }

  Rect local_bounds() const override;
  void draw(cairo_t* cr) const override;
  void paint_filled_area(cairo_t* cr) const override;
  bool hits_content(Point local) const override;
  // The largest figure that is one upright rectangle under an opaque fill.
  std::optional<Rect> opaque_area() const override;
  // Whether every figure is one upright rectangle (filled, stroked or both).
  bool only_upright_rectangles() const;
  bool is_interactive() const override { return false; }

 private:
  struct Step {
    enum class Op { move, line, cubic, close };
    Op op;
    double v[6];
  };
  struct Figure {
    std::optional<ShapeColor> fill;
    std::optional<LineStyle> line;
    std::vector<Step> steps;
  };

  void add_step(Step step);
  void changed();
  static void trace(cairo_t* cr, const Figure& figure);
  static std::optional<Rect> upright_rectangle(const Figure& figure);
  Rect compute_bounds() const;

  std::vector<Figure> figures_;
  std::optional<ShapeColor> fill_;
  std::optional<LineStyle> line_;
  bool figure_open_ = false;
  Point pen_;  // the current point, where quadratic curves and lines without a move start
  mutable std::optional<Rect> bounds_;
};

}  // namespace rt
