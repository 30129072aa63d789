#pragma once
// Makes the pictures and sounds that the demo school's picture worksheets name, into the school's
// "media/" folder: each question picture and each option picture of a picture-option quiz,
// "<colour>_<shape>.png" (".png" may be left out; a shape ending in "_wide" or "_tall" is drawn on a card
// twice as wide or as tall), drawn as that shape in that colour, and each question or
// answer sound spoken as the question's right option or its word to type (its question text when it has
// neither); the question sound of a fill-the-blank or typing quiz speaks its sentence with that word in
// the blank.

#include <filesystem>
#include <string>

namespace content {

class WorksheetMediaMaker {
 public:
  // The colour words a picture name may start with.
  static std::string colour_of(const std::string& word);

  // Reads `school_folder`/school.json and its quizzes; writes below `media_folder`. Empty on success, else
  // the first fault.
  static std::string make(const std::filesystem::path& school_folder, const std::filesystem::path& media_folder,
                          const std::filesystem::path& work_folder);
};

}  // namespace content
