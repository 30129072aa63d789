#pragma once
// The lyrics scripts, both POSTs of one JSON object: the child's latest lyrics of a book, and storing them.

#include <string>

#include "tools/school_server/school_store.h"
#include "tools/school_server/script_table.h"

namespace school {

class LyricsScripts {
 public:
  explicit LyricsScripts(SchoolStore& store) : store_(store) {}

  void add_to(ScriptTable& table);

 private:
  std::string get_lyrics(const ScriptRequest& request) const;
  std::string set_lyrics(const ScriptRequest& request) const;
  // The book id of `activity_id` when it names a book of the school.
  std::optional<std::string> activity(const ScriptRequest& request) const;

  SchoolStore& store_;
};

}  // namespace school
