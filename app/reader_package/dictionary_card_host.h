#pragma once
// What a dictionary card asks of the reading mode it lies on.

namespace app {

class dictionary_card_host {
 public:
  // Removes the open card and forgets it; nothing else restarts.
  virtual void delete_dictionary_function() = 0;

 protected:
  ~dictionary_card_host() = default;
};

}  // namespace app
