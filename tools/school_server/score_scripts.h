#pragma once
// The score scripts: the game score list, the per-category percentages and the pop score.

#include <optional>
#include <string>

#include "tools/school_server/school_store.h"
#include "tools/school_server/script_table.h"
#include "tools/school_server/shelf_levels.h"
#include "tools/school_server/speech_units.h"

namespace school {

class ScoreScripts {
 public:
  // The speech units give the speaking rows of the game score list.
  ScoreScripts(SchoolStore& store, const SpeechUnits& units);

  void add_to(ScriptTable& table);

 private:
  std::string all_scores(const ScriptRequest& request) const;
  std::string units_categories(const ScriptRequest& request) const;
  std::string save_pop_score(const ScriptRequest& request) const;
  static std::optional<ShelfLevels> shelf_of(const ScriptRequest& request);

  SchoolStore& store_;
  const SpeechUnits& units_;
};

}  // namespace school
