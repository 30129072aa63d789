#pragma once
// What a reading mode asks of the reader it lies on.

namespace app {

class reading_mode_host {
 public:
  // Called when the mode reaches the last page it reads.
  virtual void set_read_all_function() = 0;
  // Removes the running mode and shows the cover with the modes offered again.
  virtual void clear_mode_function() = 0;

 protected:
  ~reading_mode_host() = default;
};

}  // namespace app
