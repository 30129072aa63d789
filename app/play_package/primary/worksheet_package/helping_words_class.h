#pragma once
// The helping-words box of the cloze passage: each time the child opens it, its words panel is fitted under
// the top of the screen and filled with the passage's helping words, one a line.

#include <functional>
#include <string>
#include <vector>

#include "runtime/display/clip.h"

namespace app {

class helping_words_class {
 public:
  static constexpr double scale_step = 0.01;
  // A panel whose bottom lies too high for any scale to meet the rule stops shrinking here.
  static constexpr double least_scale = 0.2;

  helping_words_class() = delete;

  // `box_var` is the help button at its open frame, its open frame built afresh: its `aid_container_var`
  // shrinks, bottom edge kept and centred on `screen_var`, until its top is `app_gap` below the screen's top;
  // its `helping_words_var` gets the words; its `btn_close_var` calls `on_click_function`, once.
  static void set_up_helping_words_list(rt::Clip& box_var, const std::vector<std::string>& list,
                                        const std::function<void()>& on_click_function);

 private:
  static void fit_function(rt::Clip& box_var, rt::Clip& panel);
  static void fill_function(rt::Clip& panel, const std::vector<std::string>& list,
                            const std::function<void()>& on_click_function);
};

}  // namespace app
