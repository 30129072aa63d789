#pragma once
// The account scripts: the manual and the automatic login, switching users, and the two sign-up steps.

#include <string>

#include "tools/school_server/school_addresses.h"
#include "tools/school_server/school_store.h"
#include "tools/school_server/script_table.h"

namespace school {

class AccountScripts {
 public:
  AccountScripts(SchoolStore& store, const SchoolAddresses& addresses)
      : store_(store), addresses_(addresses) {}

  void add_to(ScriptTable& table);

 private:
  std::string login(const ScriptRequest& request, bool with_password) const;
  std::string switch_user(const ScriptRequest& request) const;
  std::string submit_school_code(const ScriptRequest& request) const;
  std::string sign_up(const ScriptRequest& request) const;
  std::string account_document(const Account& account) const;

  SchoolStore& store_;
  const SchoolAddresses& addresses_;
};

}  // namespace school
