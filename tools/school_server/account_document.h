#pragma once
// The login reply: the user, the app version and update link, the server's addresses, the categories with
// their books and the borrow history, as the app stores them in its two account files.

#include <string>

#include "tools/school_server/school_addresses.h"
#include "tools/school_server/school_records.h"

namespace school {

class AccountDocument {
 public:
  static std::string make(const Account& account, const SchoolCatalog& catalog,
                          const SchoolAddresses& addresses);
};

}  // namespace school
