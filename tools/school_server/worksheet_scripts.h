#pragma once
// The worksheet scripts: the worksheets of a unit, one quiz document, and saving a score.

#include <string>

#include "tools/school_server/school_store.h"
#include "tools/school_server/script_table.h"

namespace school {

class WorksheetScripts {
 public:
  explicit WorksheetScripts(SchoolStore& store) : store_(store) {}

  void add_to(ScriptTable& table);

 private:
  std::string assessments(const ScriptRequest& request) const;
  std::string quiz(const ScriptRequest& request) const;
  std::string save_score(const ScriptRequest& request) const;
  const Worksheet* worksheet(const ScriptRequest& request, const char* id_field) const;

  SchoolStore& store_;
};

}  // namespace school
