// Time to draw a busy 1280x800 frame (40 pictures, 30 vector paths, 12 lines of text) against the 16.7 ms
// of a 60 Hz frame. The renderer draws pictures from copies scaled to their on-screen size; the baseline
// in the same run draws the same tree naively, scaling every picture while drawing it. And a loop frame of
// the scene in which nothing changed (target: under 0.3 ms, no picture drawn), against the same loop frame
// drawing the scene in full.

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>

#include "runtime/display/bitmap.h"
#include "runtime/display/shape.h"
#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/render/renderer.h"
#include "bench/loop_frame.h"

namespace {

constexpr int screen_width = 1280;
constexpr int screen_height = 800;
constexpr double frame_budget_ms = 1000.0 / 60;

// A 400x300 picture with a gradient and a few discs, so that scaling has real work to do.
std::shared_ptr<rt::Image> picture(int seed) {
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 400, 300);
  cairo_t* cr = cairo_create(surface);
  cairo_pattern_t* gradient = cairo_pattern_create_linear(0, 0, 400, 300);
  cairo_pattern_add_color_stop_rgb(gradient, 0, (seed % 5) / 5.0, 0.4, 0.8);
  cairo_pattern_add_color_stop_rgb(gradient, 1, 0.9, (seed % 3) / 3.0, 0.2);
  cairo_set_source(cr, gradient);
  cairo_paint(cr);
  cairo_pattern_destroy(gradient);
  for (int disc = 0; disc < 12; ++disc) {
    cairo_set_source_rgba(cr, 1, 1, 1, 0.5);
    cairo_arc(cr, 30 + disc * 31, 150 + 80 * std::sin(disc + seed), 20, 0, 2 * M_PI);
    cairo_fill(cr);
  }
  cairo_destroy(cr);
  auto image = std::get<std::shared_ptr<rt::Image>>(rt::Image::from_surface(surface));
  cairo_surface_destroy(surface);
  return image;
}

struct BusyScene {
  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::Stage> stage = std::make_shared<rt::Stage>(loop, screen_width, screen_height);

  BusyScene() {
    for (int i = 0; i < 40; ++i) {
      auto bitmap = stage->add_child(std::make_shared<rt::Bitmap>(picture(i)));
      bitmap->set_position((i % 8) * 160 + 5, (i / 8) * 160 + 5);
      bitmap->set_scale(0.375);  // 150 x 112 on screen
      if (i % 4 == 0) bitmap->set_alpha(0.8);
    }
    for (int i = 0; i < 30; ++i) {
      auto shape = stage->add_child(std::make_shared<rt::Shape>());
      shape->begin_fill(0x3070c0 + i * 0x050301, 0.7);
      shape->line_style(3, 0x202020);
      if (i % 3 == 0) {
        shape->draw_round_rect(0, 0, 120, 60, 16);
      } else {
        shape->move_to(0, 40);
        shape->curve_to(40, -20, 80, 40);
        shape->cubic_curve_to(100, 80, 20, 90, 0, 40);
        shape->close_path();
      }
      shape->set_position((i % 10) * 125 + 10, (i / 10) * 250 + 60);
    }
    for (int i = 0; i < 12; ++i) {
      auto line = stage->add_child(std::make_shared<rt::TextField>());
      rt::TextFormat format;
      format.size = 28;
      line->set_default_format(format);
      line->set_size(1200, 40);
      line->set_text("Line " + std::to_string(i + 1) + ": The quick brown fox jumps over the lazy dog.");
      line->set_position(40, 20 + i * 64);
    }
  }
};

// Every object drawn through its own transform, pictures scaled on the fly, no cache.
void draw_naively(cairo_t* cr, const rt::DisplayObject& object) {
  if (!object.visible()) return;
  cairo_save(cr);
  rt::Matrix m = object.local_matrix();
  cairo_matrix_t matrix{m.a, m.b, m.c, m.d, m.tx, m.ty};
  cairo_transform(cr, &matrix);
  if (object.alpha() < 1) cairo_push_group(cr);
  object.draw(cr);
  if (auto* container = dynamic_cast<const rt::Container*>(&object)) {
    for (const auto& child : container->children()) draw_naively(cr, *child);
  }
  if (object.alpha() < 1) {
    cairo_pop_group_to_source(cr);
    cairo_paint_with_alpha(cr, object.alpha());
  }
  cairo_restore(cr);
}

void report_budget(benchmark::State& state) {
  state.counters["budget_ms"] = frame_budget_ms;
}

void BM_BusyFrame_Renderer(benchmark::State& state) {
  BusyScene scene;
  rt::Renderer renderer(screen_width, screen_height);
  renderer.render(*scene.stage);  // fills the picture cache, as the first frame of a screen does
  for (auto _ : state) {
    renderer.render(*scene.stage);
    benchmark::ClobberMemory();
  }
  report_budget(state);
}

void BM_BusyFrame_BaselineScaledWhileDrawing(benchmark::State& state) {
  BusyScene scene;
  cairo_surface_t* surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, screen_width, screen_height);
  for (auto _ : state) {
    cairo_t* cr = cairo_create(surface);
    cairo_set_source_rgb(cr, 1, 1, 1);
    cairo_paint(cr);
    draw_naively(cr, *scene.stage);
    cairo_destroy(cr);
    cairo_surface_flush(surface);
    benchmark::ClobberMemory();
  }
  cairo_surface_destroy(surface);
  report_budget(state);
}

void BM_BusyUnchangedFrame(benchmark::State& state) {
  BusyScene scene;
  time_loop_frames(state, scene.loop, *scene.stage, false);
}

void BM_BusyUnchangedFrame_BaselineDrawnInFull(benchmark::State& state) {
  BusyScene scene;
  time_loop_frames(state, scene.loop, *scene.stage, true);
}

}  // namespace

BENCHMARK(BM_BusyFrame_Renderer)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyFrame_BaselineScaledWhileDrawing)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK(BM_BusyUnchangedFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);
BENCHMARK(BM_BusyUnchangedFrame_BaselineDrawnInFull)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

BENCHMARK_MAIN();
