#pragma once
// The speech scripts: a book unit's words or sentences with the user's stored scores, and the uploads of
// one score or of many at once (ids, scores and percents each a comma-joined list). Form POSTs with the
// four user fields and no `tt`. A book without a speech unit is "INVALIDDATA".

#include <optional>
#include <string>
#include <vector>

#include "tools/school_server/school_addresses.h"
#include "tools/school_server/school_store.h"
#include "tools/school_server/script_table.h"
#include "tools/school_server/speech_units.h"

namespace school {

class SpeechScripts {
 public:
  SpeechScripts(SchoolStore& store, const SchoolAddresses& addresses, const SpeechUnits& units);

  void add_to(ScriptTable& table);

 private:
  std::string unit_list(const ScriptRequest& request, bool sentences) const;
  std::string save_scores(const ScriptRequest& request, bool sentences) const;
  static std::optional<std::vector<SpeechScore>> scores_of(const ScriptRequest& request);

  SchoolStore& store_;
  const SchoolAddresses& addresses_;
  const SpeechUnits& units_;
};

}  // namespace school
