/*
 * Holds the fixed list of sounds and extends a copy of it with the books' own. Callers that need
 * just the common sounds share one table, while with_extra_sounds() builds a new list at each
 * call, naming the added entries through extra_sound_name().
 */
#include "tools/content/built_in_sound_table.h"

namespace content {

const std::vector<BuiltInSound>& BuiltInSoundTable::sounds() {
  using enum BuiltInSound::Use;
  // Built at the first call and kept until the program ends, so the returned reference stays
  // valid.
  static const std::vector<BuiltInSound> table = {
      {"sound_correct_0", reward, "Well done!"},
      {"sound_correct_1", reward, "Great job!"},
      {"sound_correct_2", reward, "Excellent!"},
      {"sound_correct_3", reward, "That's right!"},
      {"sound_correct_4", reward, "Good work!"},
      {"sound_correct_5", reward, "Brilliant!"},
      {"sound_correct_6", reward, "Super!"},
      {"sound_correct_7", reward, "Fantastic!"},
      {"sound_correct_8", reward, "You got it!"},
      {"sound_correct_9", reward, "Wonderful!"},
      {"sound_correct_10", reward, "Perfect!"},
      {"sound_correct_11", reward, "Nice one!"},
      {"sound_correct_12", reward, "Amazing!"},
      {"sound_wrong_1", wrong, "Oops!"},
      {"sound_wrong_2", wrong, "Not quite."},
      {"sound_wrong_again_0", try_again, "Try again."},
      {"sound_wrong_again_1", try_again, "Have another go."},
      {"sound_answer_0", answer_is, "The answer is"},
      {"sound_answer_1", answer_is, "The right answer is"},
      {"sound_misc_question_0", question, "Choose the right answer."},
      {"sound_misc_question_1", question, "Type the answer."},
      {"sound_misc_question_2", question, "Listen and choose."},
      {"sound_misc_question_3", question, "Look and choose."},
      {"sound_misc_question_4", question, "Read and answer."},
      {"sound_misc_question_5", question, "What do you hear?"},
      {"sound_correct", chime, ""},
  };
  return table;
}

// Level 2, unit 3 and k = 0 give "exclusive_ui.2U3_extra_sound0"; the unit is not padded to two
// digits.
std::string BuiltInSoundTable::extra_sound_name(const DemoBook& book, std::size_t k) {
  return "exclusive_ui." + std::to_string(book.level) + "U" + std::to_string(book.unit) + "_extra_sound" +
         std::to_string(k);
}

std::vector<BuiltInSound> BuiltInSoundTable::with_extra_sounds(const std::vector<DemoBook>& books) {
  // Plain `auto` copies the table, so the additions below never reach the shared one.
  auto all = sounds();
  for (const auto& book : books) {
    // k starts again at 0 for each book; level and unit keep the names of different books apart.
    for (std::size_t k = 0; k < book.extra_sounds.size(); ++k) {
      all.push_back({extra_sound_name(book, k), BuiltInSound::Use::extra, book.extra_sounds[k].text});
    }
  }
  return all;
}

}  // namespace content
