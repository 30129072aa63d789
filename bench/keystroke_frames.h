#pragma once
// One keystroke into a focused field, timed from the change it makes to the next drawn frame, for the
// benchmarks of the typing pages; the field is emptied, untimed, every few keystrokes so that it never
// reaches its width limit.

#include <benchmark/benchmark.h>

#include <memory>

#include "runtime/display/stage.h"
#include "runtime/display/text_field.h"
#include "runtime/loop/loop.h"
#include "runtime/render/renderer.h"

// The baseline: a bare input field of the page field's size and format, laid in the same parent `below`
// its height under it (0: over it).
inline std::shared_ptr<rt::TextField> bare_field_like(rt::TextField& page_field, double below) {
  auto bare = std::make_shared<rt::TextField>();
  bare->set_type(rt::TextFieldType::input);
  bare->set_default_format(page_field.default_format());
  bare->set_size(page_field.field_width(), page_field.field_height());
  bare->set_position(page_field.x(), page_field.y() + below * page_field.field_height());
  page_field.parent()->add_child(bare);
  return bare;
}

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
