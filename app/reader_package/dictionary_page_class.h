#pragma once
// The dictionary card: one key word of the held book over a dimmed screen, with its tense note, its picture
// or its meaning, a speaker that says the word again and a close button that asks the mode it lies on to
// remove it. It builds itself when added to the display and speaks the word; the shared sound channel is
// stopped when it is added and when it is taken off.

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
  // The word as the word field shows it, and the parenthesised note that the tense field shows, if any.
  struct word_parts {
    std::string word;
    std::optional<std::string> tense;
  };
  static word_parts split_word(const std::string& word);

  void build();
  void dim_the_screen();
  void place_box();
  void show_word(const word_parts& parts);
  void show_picture();
  void show_meaning();
  void take_taps();
  void speak_word();
  void close_card();
  void teardown();

  std::shared_ptr<rt::Shape> dim_layer_;
  std::shared_ptr<rt::Bitmap> picture_bitmap_;
};

}  // namespace app
