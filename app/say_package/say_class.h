#pragma once
// The Say activity of a book: the host that the book hub stacks over itself. It shows the Say menu of the
// held book's level and opens from it the exercise the child picks, stacked over the menu; it carries the
// values that speaking practice shares (result tags, text colours, mode words) and the one translation of a
// speech exercise's failure codes into an error note.

#include <any>
#include <cstdint>
#include <memory>
#include <string>

#include "app/ManagerEvent.h"
#include "app/misc_package/activity_opener.h"
#include "runtime/display/container.h"
#include "runtime/display/text_field.h"

namespace app {

class say_class : public rt::Container, public activity_opener {
 public:
  static inline const std::string CORRECT_SAY_TAG = "correct";
  static inline const std::string WRONG_SAY_TAG = "wrong";
  static inline const std::string EMPTY_SAY_TAG = "empty";
  static constexpr std::uint32_t text_color_neutral = 0x000000;
  static constexpr std::uint32_t text_color_correct = 0x0033FF;
  static constexpr std::uint32_t text_color_wrong = 0xCC0000;
  static inline const std::string WORDS_MODE = "words_mode";
  static inline const std::string SENTENCES_MODE = "sentences_mode";
  static inline const std::string CONVERSATION_MODE = "conversation_mode";

  say_class();

  // Creates the exercise of the mode (a conversation's index, from 0, in `add_arg`), shows the loading
  // overlay with the input gate closed and adds the exercise above the menu 1 s later.
  void selection_class(const std::string& selected_mode_var, std::any add_arg = {});
  // The way out of every exercise: removes it, opens the input gate and stops the overlays.
  void clear_intereactivity_function() override;
  // Slides the host down by the usable screen height over 1.2 s, then asks the book hub to remove it.
  void remove_menu_3_function();
  // 10601 the microphone note, 101 the download note, 201 the missing-file note, 203 the storage-full note;
  // any other code shows nothing.
  static void error_type_function(const ManagerEvent& e);
  // How a word is shown on the stage and the card: "sun" and "moon" capitalised, every other as stored.
  static std::string shown_word_function(const std::string& word);
  // Draws the characters from `begin` to `end` (code points) of the field in `colour`.
  static void colour_text_function(rt::TextField& field, std::uint32_t colour, std::size_t begin, std::size_t end);
  // A letter a to z or A to Z, a digit or a blank: the characters that are not punctuation.
  static bool is_plain_character_function(char32_t c);

  std::shared_ptr<rt::DisplayObject> menu_3_var;
  std::shared_ptr<rt::DisplayObject> version_intereactivity_var;
  const int level_var;

 private:
  void build();
  void tear_down();
  void add_exercise(const std::shared_ptr<rt::DisplayObject>& exercise);
};

}  // namespace app
