#pragma once
// The reader, in its least form until the reading modes exist: once added it shows the held book's page
// clip on its cover with a home button that asks the book hub to remove the reader, and stops the loading
// overlay.

#include <memory>
#include <string>

#include "app/misc_package/record.h"
#include "runtime/display/clip.h"
#include "runtime/display/container.h"

namespace app {

class reader_prischool_class : public rt::Container {
 public:
  reader_prischool_class();

  // The asset library's name of a book's page clip: "reader_books.reader_clip_p_" + level + "_" + unit, the
  // two as whole numbers without leading zeros; empty when either is no whole number.
  static std::string book_clip_name_function(const book_record& book);

  const record_ptr book_pack_var;
  std::shared_ptr<rt::Clip> book_var;

 private:
  void build();
};

}  // namespace app
