#pragma once
// The switch-user panel, in its least form until the user switch exists: it keeps the last reply handed to it.

#include <memory>
#include <string>

#include "runtime/display/container.h"

namespace app {

class switch_user_hidden_class : public rt::Container {
 public:
  void update_shared_data_function(const std::string& reply_var) { shared_data_var = reply_var; }

  std::string shared_data_var;
};

}  // namespace app
