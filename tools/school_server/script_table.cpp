#include "tools/school_server/script_table.h"

namespace school {

void ScriptTable::add(std::string name, ScriptForm form, Answer answer) {
  scripts_[std::move(name)] = Script{form, std::move(answer)};
}

const ScriptTable::Script* ScriptTable::find(std::string_view name) const {
  auto found = scripts_.find(name);
  return found == scripts_.end() ? nullptr : &found->second;
}

}  // namespace school
