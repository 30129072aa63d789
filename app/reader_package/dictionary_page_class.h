#pragma once
// The dictionary card: one key word of the held book over a dimmed screen, with its tense note, its picture
// or its meaning, a speaker that says the word again and a close button that asks the mode it lies on to
// remove it. It builds itself when added to the display and speaks the word.

#include <memory>
#include <optional>
#include <string>

#include "runtime/display/bitmap.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"
#include "runtime/display/image.h"
#include "runtime/display/shape.h"
#include "runtime/media/sound.h"

namespace app {

class dictionary_page_class : public rt::Container {
 public:
  // The card's forms, as the reading modes choose them.
  static inline const std::string PICTURE_WITHOUT_MEANING = "picture without meaning";
  static inline const std::string MEANING_WITHOUT_PICTURE = "meaning without picture";

  dictionary_page_class(std::string word, std::shared_ptr<rt::Sound> sound,
                        std::shared_ptr<const rt::Image> picture, std::string mode,
                        std::optional<std::string> meaning);

  const std::string word_var;
  const std::shared_ptr<rt::Sound> sound_var;
  const std::shared_ptr<const rt::Image> picture_var;
  const std::string mode_var;
  const std::optional<std::string> meaning_var;
  // The card art "common_ui.bg_dictionary_linkage"; none before the card is added and after teardown.
  std::shared_ptr<rt::Clip> box_var;

 private:
  void build();
  void teardown();
};

}  // namespace app
