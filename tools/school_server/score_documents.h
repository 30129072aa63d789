#pragma once
// The score charts' replies, made from the user's saved scores: the game score list of every worksheet of a
// shelf, and the percentages per level, unit and category.

#include <map>
#include <string>
#include <vector>

#include "tools/school_server/school_records.h"
#include "tools/school_server/shelf_levels.h"
#include "tools/school_server/speech_assessments.h"

namespace school {

class ScoreDocuments {
 public:
  using Scores = std::map<std::string, SavedScore>;  // by worksheet id

  // One assessment per worksheet of the shelf with the saved score text, or "NOT DONE"; then the speaking
  // assessments.
  static std::string game_scores(const SchoolCatalog& catalog, const ShelfLevels& shelf, const Scores& scores,
                                 const std::vector<SpokenAssessment>& spoken);
  // One itemdata per level, unit and category that has worksheets, in level and unit order: the mean percent
  // of the worksheets done, or -1 when none is.
  static std::string category_scores(const SchoolCatalog& catalog, const ShelfLevels& shelf,
                                     const Scores& scores);
};

}  // namespace school
