#pragma once
// One keystroke into a focused field, timed from the change it makes to the next drawn frame, for the
// benchmarks of the typing pages; the field is emptied, untimed, every few keystrokes so that it never
// reaches its width limit.

#include <benchmark/benchmark.h>

#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/render/renderer.h"

inline void keystrokes_to_frames(benchmark::State& state, rt::Stage& stage, rt::Renderer& renderer,
                                 rt::TextField& field, int keystrokes_per_word) {
  stage.set_focus(field.shared_from_this());
  renderer.render(stage);
  int typed = 0;
  for (auto _ : state) {
    stage.text_input("a");
    // The next frame, without the script runner's real pause for network replies.
    auto& loop = rt::Loop::current();
    loop.advance(loop.frame_interval());
    loop.turn(0);
    renderer.render(stage);
    if (++typed % keystrokes_per_word != 0) continue;
    state.PauseTiming();
    field.set_text("");
    renderer.render(stage);
    state.ResumeTiming();
  }
}
