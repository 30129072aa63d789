#pragma once
// One loop frame of a stage as a host runs it: the stage's frame work (clips, enter_frame), then the picture
// drawn only where something shown changed. The baseline draws the same scene in full every frame.
// "frames_drawn" counts the pictures drawn while timing.

#include <benchmark/benchmark.h>

#include "runtime/display/stage.h"
#include "runtime/loop/loop.h"
#include "runtime/render/renderer.h"

// The stage's picture drawn where it changed, or in full.
inline void draw_frame(rt::Renderer& renderer, const rt::Stage& stage, bool drawn_in_full) {
  if (drawn_in_full) {
    renderer.render(stage);
  } else {
    renderer.render_changes(stage);
  }
}

inline void time_loop_frames(benchmark::State& state, rt::Loop& loop, rt::Stage& stage, bool drawn_in_full) {
  rt::Renderer renderer(stage.stage_width(), stage.stage_height());
  renderer.render_changes(stage);  // the screen's first frame, which fills the picture cache
  const long drawn_before = renderer.frames_drawn();
  for (auto _ : state) {
    loop.advance(loop.frame_interval());
    draw_frame(renderer, stage, drawn_in_full);
    benchmark::ClobberMemory();
  }
  state.counters["frames_drawn"] = double(renderer.frames_drawn() - drawn_before);
  state.counters["target_ms"] = 0.3;
}
