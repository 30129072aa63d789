#pragma once
// The speaking rows of the game score list, worked out from the user's stored speech scores: per unit with
// a speech unit, "Say the Words" with the words said right over the unit's words, and "Read the Sentence"
// with the mean percent of the unit's sentences (a sentence without a score counts as 0). A unit whose
// words (or sentences) have no stored score at all is "NOT DONE".

#include <map>
#include <string>
#include <vector>

#include "tools/school_server/school_records.h"
#include "tools/school_server/shelf_levels.h"
#include "tools/school_server/speech_units.h"

namespace school {

struct SpokenAssessment {
  int level = 0;
  int unit = 1;
  std::string name;
  std::string score;
  bool sentences = false;
};

class SpeechAssessments {
 public:
  static inline const std::string speaking_category = "97";
  static inline const std::string words_name = "Say the Words";
  static inline const std::string sentences_name = "Read the Sentence";
  // The score of a row, worksheet or speaking, without any stored score.
  static inline const std::string not_done = "NOT DONE";

  // In the order of the units, words before sentences; only the units of the shelf.
  static std::vector<SpokenAssessment> of(const SpeechUnits& units, const ShelfLevels& shelf,
                                          const std::map<long long, SpeechScore>& words,
                                          const std::map<long long, SpeechScore>& sentences);
};

}  // namespace school
