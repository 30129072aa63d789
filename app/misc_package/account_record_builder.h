#pragma once
// Makes the account's records from the two stored account documents: the `account_record` from
// `user_data.xml`, one `category_record` per tab of `user_borrowed.xml` with its `book_record`s, and the
// `menu_data_record`. A missing document or field gives empty texts.

#include <string>

#include "app/misc_package/record.h"

namespace app {

class account_record_builder {
 public:
  account_record_builder() = delete;

  // The categories in file order; `held_books` counts the book entries whose returned flag is "0".
  static record_list categories(const pugi::xml_node& borrowed_root, int& held_books);
  static account_record account(const pugi::xml_node& account_root, const std::string& userid,
                                int held_books);
  static menu_data_record menu(const pugi::xml_node& account_root);
  // "upperP" for a level number above 3, else "lowerP" (also for an empty or non-numeric level).
  static const std::string& level_word(const std::string& level_number);

 private:
  static record_ptr book(const pugi::xml_node& entry);
};

}  // namespace app
