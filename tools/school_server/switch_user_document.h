#pragma once
// The JSON array that "bookSwitchUserVer2.php" receives in its field `data`: the new user and password, the
// previous user, and optionally the previous user's speech scores.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/school_server/school_records.h"

namespace school {

class SwitchUserDocument {
 public:
  static constexpr std::size_t most_scores = 10000;

  // Nothing when the text is not that document, with every key of the right type.
  static std::optional<SwitchUserDocument> read(std::string_view data);

  std::string new_user_id;
  std::string new_password;
  std::string previous_student_id;
  std::string previous_user_type;
  std::vector<SpeechScore> scores;
};

}  // namespace school
