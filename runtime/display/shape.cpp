/*
 * Records drawing calls as figures, each a list of path steps with the fill and line style in
 * force, and replays them through cairo to paint, measure and hit-test. Every step goes through
 * add_step, which opens a figure when none is open and drops the cached bounds. Painting, bounds
 * and hits all replay figures with trace, so they agree on the outline. Rectangles are recognised
 * afterwards from their steps, not remembered as such.
 */
#include "runtime/display/shape.h"

#include <algorithm>
#include <cmath>

namespace rt {

namespace {

// Bezier control distance that makes a quarter circle.
constexpr double kappa = 0.5522847498307936;

void set_source(cairo_t* cr, const ShapeColor& color) {
  // 0xFF8000 gives red 1, green about 0.5 and blue 0.
  cairo_set_source_rgba(cr, ((color.rgb >> 16) & 0xff) / 255.0, ((color.rgb >> 8) & 0xff) / 255.0,
                        (color.rgb & 0xff) / 255.0, color.alpha);
}

bool draws_line(const std::optional<LineStyle>& line) { return line && line->width > 0; }

// A context for measuring paths; one thread draws, but tests may run several.
cairo_t* measuring_context() {
  // Made on a thread's first call and kept until the thread ends. One pixel is enough, since
  // cairo's extents and in-fill or in-stroke tests take no account of the surface's size.
  thread_local struct Context {
    cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_A8, 1, 1);
    cairo_t* cr = cairo_create(surface);
    ~Context() {
      cairo_destroy(cr);
      cairo_surface_destroy(surface);
    }
  } context;
  // Only the path and the matrix are reset. Line width and fill rule carry over from the last use,
  // so callers set the ones they depend on.
  cairo_new_path(context.cr);
  cairo_identity_matrix(context.cr);
  return context.cr;
}

}  // namespace

void Shape::begin_fill(std::uint32_t rgb, double alpha) {
  fill_ = ShapeColor{rgb, std::clamp(alpha, 0.0, 1.0)};
  // The next step opens a new figure with this fill; figures already recorded keep their own copy
  // of the old one.
  figure_open_ = false;
}

void Shape::end_fill() {
  fill_.reset();
  figure_open_ = false;
}

void Shape::line_style(double width, std::uint32_t rgb, double alpha) {
  if (width > 0) line_ = LineStyle{width, {rgb, std::clamp(alpha, 0.0, 1.0)}};
  else line_.reset();
  figure_open_ = false;
}

void Shape::clear_line_style() { line_style(0); }

void Shape::draw_rect(double x, double y, double width, double height) {
  // upright_rectangle recognises this sequence of a move, three lines and a close. Other steps
  // here would hide rectangles from opaque_area and only_upright_rectangles.
  move_to(x, y);
  line_to(x + width, y);
  line_to(x + width, y + height);
  line_to(x, y + height);
  close_path();
}

void Shape::draw_round_rect(double x, double y, double width, double height, double radius) {
  // A 100 by 40 rectangle asked for radius 30 gets 20, so two corners at most meet and never
  // overlap.
  double r = std::clamp(radius, 0.0, std::min(std::abs(width), std::abs(height)) / 2);
  // Without rounding, the plain path keeps the figure recognisable as an upright rectangle.
  if (r == 0) return draw_rect(x, y, width, height);
  // Measured from the rectangle's corner, not from the arc's end: radius 10 gives about 4.48,
  // which puts each control point 5.52 from its end of the arc.
  double k = r * (1 - kappa);
  double right = x + width, bottom = y + height;
  move_to(x + r, y);
  line_to(right - r, y);
  cubic_curve_to(right - k, y, right, y + k, right, y + r);
  line_to(right, bottom - r);
  cubic_curve_to(right, bottom - k, right - k, bottom, right - r, bottom);
  line_to(x + r, bottom);
  cubic_curve_to(x + k, bottom, x, bottom - k, x, bottom - r);
  line_to(x, y + r);
  cubic_curve_to(x, y + k, x + k, y, x + r, y);
  close_path();
}

void Shape::draw_ellipse(double x, double y, double width, double height) {
  double rx = width / 2, ry = height / 2;
  double cx = x + rx, cy = y + ry;
  double kx = rx * kappa, ky = ry * kappa;
  // Four cubics, one a quarter, each starting where the last one ended and coming back to this
  // point.
  move_to(cx + rx, cy);
  cubic_curve_to(cx + rx, cy + ky, cx + kx, cy + ry, cx, cy + ry);
  cubic_curve_to(cx - kx, cy + ry, cx - rx, cy + ky, cx - rx, cy);
  cubic_curve_to(cx - rx, cy - ky, cx - kx, cy - ry, cx, cy - ry);
  cubic_curve_to(cx + kx, cy - ry, cx + rx, cy - ky, cx + rx, cy);
  close_path();
}

void Shape::draw_circle(double centre_x, double centre_y, double radius) {
  draw_ellipse(centre_x - radius, centre_y - radius, radius * 2, radius * 2);
}

void Shape::move_to(double x, double y) {
  add_step({Step::Op::move, {x, y}});
  pen_ = {x, y};
}

void Shape::line_to(double x, double y) {
  add_step({Step::Op::line, {x, y}});
  pen_ = {x, y};
}

// Along one axis, pen 0, control 3 and end 6 give cubic controls 2 and 4. The pen is read here,
// before cubic_curve_to moves it to the end.
void Shape::curve_to(double control_x, double control_y, double x, double y) {
  // The cubic with the same curve: controls two thirds of the way from each end to the quadratic control.
  cubic_curve_to(pen_.x + 2.0 / 3 * (control_x - pen_.x), pen_.y + 2.0 / 3 * (control_y - pen_.y),
                 x + 2.0 / 3 * (control_x - x), y + 2.0 / 3 * (control_y - y), x, y);
}

void Shape::cubic_curve_to(double c1x, double c1y, double c2x, double c2y, double x, double y) {
  add_step({Step::Op::cubic, {c1x, c1y, c2x, c2y, x, y}});
  pen_ = {x, y};
}

void Shape::close_path() { add_step({Step::Op::close, {}}); }

void Shape::clear() {
  figures_.clear();
  fill_.reset();
  line_.reset();
  figure_open_ = false;
  pen_ = {};
  changed();
}

void Shape::add_step(Step step) {
  if (!figure_open_) {
    // Opened only when a step arrives, so setting a fill and then a line style before drawing
    // makes one figure, not two.
    figures_.push_back({fill_, line_, {}});
    figure_open_ = true;
    // A figure that starts with a line or curve starts at the pen.
    if (step.op != Step::Op::move) figures_.back().steps.push_back({Step::Op::move, {pen_.x, pen_.y}});
  }
  figures_.back().steps.push_back(step);
  changed();
}

// Needed after every change to the figures: local_bounds recomputes only when bounds_ is empty and
// would otherwise go on giving the old box.
void Shape::changed() {
  bounds_.reset();
  invalidate();
}

void Shape::trace(cairo_t* cr, const Figure& figure) {
  for (const Step& step : figure.steps) {
    switch (step.op) {
      case Step::Op::move: cairo_move_to(cr, step.v[0], step.v[1]); break;
      case Step::Op::line: cairo_line_to(cr, step.v[0], step.v[1]); break;
      case Step::Op::cubic:
        cairo_curve_to(cr, step.v[0], step.v[1], step.v[2], step.v[3], step.v[4], step.v[5]);
        break;
      case Step::Op::close: cairo_close_path(cr); break;
    }
  }
}

Rect Shape::local_bounds() const {
  if (!bounds_) bounds_ = compute_bounds();
  return *bounds_;
}

Rect Shape::compute_bounds() const {
  cairo_t* cr = measuring_context();
  Rect bounds;
  for (const Figure& figure : figures_) {
    cairo_new_path(cr);
    trace(cr, figure);
    double x1, y1, x2, y2;
    // A line reaches half its width beyond the path: width 4 around a 10 by 10 rectangle at (0, 0)
    // gives a 14 by 14 box at (-2, -2).
    if (draws_line(figure.line)) {
      cairo_set_line_width(cr, figure.line->width);
      cairo_stroke_extents(cr, &x1, &y1, &x2, &y2);
    } else {
      // The bare path is measured even when the figure has no fill, so undrawn figures with an
      // area count in the bounds too.
      cairo_path_extents(cr, &x1, &y1, &x2, &y2);
    }
    bounds = bounds.united({x1, y1, x2 - x1, y2 - y1});
  }
  return bounds;
}

void Shape::draw(cairo_t* cr) const {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Figure& figure : figures_) {
    cairo_new_path(cr);
    trace(cr, figure);
    if (figure.fill) {
      set_source(cr, *figure.fill);
      // The path is kept for the stroke, which comes second so that the inner half of the line
      // lies over the fill.
      cairo_fill_preserve(cr);
    }
    if (draws_line(figure.line)) {
      set_source(cr, figure.line->color);
      cairo_set_line_width(cr, figure.line->width);
      cairo_stroke_preserve(cr);
    }
  }
  // The preserving calls leave the last path on the caller's context, where it would join whatever
  // is drawn next.
  cairo_new_path(cr);
}

std::optional<Rect> Shape::opaque_area() const {
  std::optional<Rect> largest;
  for (const Figure& figure : figures_) {
    // begin_fill clamps alpha to at most 1, so only a full alpha passes. Figures painted later
    // cannot make an opaque area see-through, so they need no check.
    if (!figure.fill || figure.fill->alpha < 1) continue;
    const std::optional<Rect> box = upright_rectangle(figure);
    if (box && (!largest || box->width * box->height > largest->width * largest->height)) largest = box;
  }
  return largest;
}

bool Shape::only_upright_rectangles() const {
  // Also true for a shape with no figures.
  return std::all_of(figures_.begin(), figures_.end(),
                     [](const Figure& figure) { return upright_rectangle(figure).has_value(); });
}

// A figure of one move and three lines (closed or not) along alternating axes, as draw_rect makes.
std::optional<Rect> Shape::upright_rectangle(const Figure& figure) {
  const auto& steps = figure.steps;
  const bool closed = steps.size() == 5 && steps[4].op == Step::Op::close;
  if (!(steps.size() == 4 || closed) || steps[0].op != Step::Op::move) return std::nullopt;
  for (std::size_t i = 1; i < 4; ++i) {
    if (steps[i].op != Step::Op::line) return std::nullopt;
  }
  // The index wraps, so the last corner is compared with the first and the open form needs no
  // closing step.
  auto x = [&](std::size_t i) { return steps[i % 4].v[0]; };
  auto y = [&](std::size_t i) { return steps[i % 4].v[1]; };
  // The first line may run along either axis. A 10 by 5 rectangle from draw_rect matches on the
  // first try: y0 = y1, x1 = x2, y2 = y3, x3 = x0. One drawn downwards first matches on the
  // second.
  for (std::size_t first : {0, 1}) {
    bool alternating = true;
    for (std::size_t i = first; i < first + 4; i += 2) {
      alternating = alternating && y(i) == y(i + 1) && x(i + 1) == x(i + 2);
    }
    if (!alternating) continue;
    // Corners 0 and 2 are opposite, and min and abs make the box the same whichever way round the
    // figure was drawn.
    const Rect box{std::min(x(0), x(2)), std::min(y(0), y(2)), std::abs(x(2) - x(0)), std::abs(y(2) - y(0))};
    if (box.empty()) return std::nullopt;
    return box;
  }
  return std::nullopt;
}

void Shape::paint_filled_area(cairo_t* cr) const {
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Figure& figure : figures_) {
    if (!figure.fill) continue;
    cairo_new_path(cr);
    trace(cr, figure);
    // Sets no source, so the caller's own is used. Unlike the calls in draw, this one consumes the
    // path.
    cairo_fill(cr);
  }
}

bool Shape::hits_content(Point local) const {
  // The cached box turns away most misses before any path is replayed.
  if (!local_bounds().contains(local)) return false;
  cairo_t* cr = measuring_context();
  cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
  for (const Figure& figure : figures_) {
    cairo_new_path(cr);
    trace(cr, figure);
    // Alpha is not looked at, so a fully transparent fill still takes hits.
    if (figure.fill && cairo_in_fill(cr, local.x, local.y)) return true;
    if (draws_line(figure.line)) {
      cairo_set_line_width(cr, figure.line->width);
      if (cairo_in_stroke(cr, local.x, local.y)) return true;
    }
  }
  return false;
}

}  // namespace rt
