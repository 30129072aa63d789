/*
 * Copies the attributes and texts of parsed XML nodes into records, mostly as the text stands in
 * the document. Worked out here are the count of held books, the refused flag of a file name, the
 * custom label flag and the level word. The count links two of the methods: categories produces it
 * and account takes it as an argument, so categories has to run first. No state is kept between
 * calls. Null checks are absent because pugixml gives an empty handle for a missing node or
 * attribute, and that reads as an empty text.
 */
#include "app/misc_package/account_record_builder.h"

#include "app/misc_package/statics.h"
#include "app/misc_package/whole_number.h"
#include "app/misc_package/zip_processing_v2_class.h"

namespace app {

record_list account_record_builder::categories(const pugi::xml_node& borrowed_root, int& held_books) {
  // Starting from 0 keeps a variable the caller uses again from adding up over two calls. An empty
  // root has no tabs and gives an empty list with a count of 0.
  held_books = 0;
  record_list categories;
  for (const auto& tab : borrowed_root.children("tab")) {
    record_list books;
    for (const auto& entry : tab.children("book")) {
      books.push_back(book(entry));
      // The view makes this a comparison of characters, not of pointers. It is also exact: of
      // three books with the flags "0", "1" and no flag at all, one is counted, since the missing
      // flag reads as "".
      if (std::string_view(entry.attribute("returned").value()) == "0") ++held_books;
    }
    // A tab without books still becomes a category, with an empty list. The list is made anew for
    // each tab, so moving it out leaves nothing behind for the next one.
    categories.push_back(std::make_shared<category_record>(
        category_record{{statics::CAT_ARRAY_ID_STATIC, tab.attribute("aid").value()},
                        {statics::CAT_ID_STATIC, tab.attribute("id").value()},
                        {statics::CAT_NAME_STATIC, tab.attribute("name").value()},
                        {statics::CAT_LEVEL_STATIC, tab.attribute("level").value()},
                        {statics::CAT_BOOKS_STATIC, std::move(books)}}));
  }
  return categories;
}

// The title is the element's own text, while the other fields are its attributes. The fields are
// stored even when empty, so a reader finds the key and must test the text.
record_ptr account_record_builder::book(const pugi::xml_node& entry) {
  auto value = [&](const char* attribute) { return std::string(entry.attribute(attribute).value()); };
  auto book = std::make_shared<book_record>(
      book_record{{statics::BOOKS_ARRAY_ID_STATICS, value("aid")},
                  {statics::BOOKS_TITLE_STATICS, std::string(entry.text().get())},
                  {statics::BOOKS_ID_STATICS, value("id")},
                  {statics::BOOKS_LEVEL_STATICS, value("level")},
                  {statics::BOOKS_UNIT_STATICS, value("unit")},
                  {statics::BOOKS_MENU_FRAME_STATICS, value("mid")},
                  {statics::BOOKS_VERSION_STATICS, value("version")},
                  {statics::BOOKS_CAN_BORROW_STATICS, value("canBorrow")},
                  {statics::BOOKS_RETURNED_STATICS, value("returned")},
                  {statics::BOOKS_FILENAME_STATICS, value("filename_var")},
                  {statics::BOOKS_DOWNLOADED_STATICS, value("downloaded")}});
  // This tests that the attribute is present, not that it has content. Without it the refused
  // field is left unset, whereas an empty attribute is still put to book_folder_path. The answer
  // is stored as the text "true" or "false", unlike the custom label flag of account, which is a
  // bool.
  if (entry.attribute("filename_var")) {
    bool refused = !zip_processing_v2_class::book_folder_path(value("filename_var"));
    book->set(statics::BOOKS_FILENAME_REFUSED_STATICS, std::string(refused ? "true" : "false"));
  }
  return book;
}

account_record account_record_builder::account(const pugi::xml_node& account_root, const std::string& userid,
                                               int held_books) {
  auto user = account_root.child("userData");
  auto app_data = account_root.child("appData");
  auto update = app_data.child("update");
  auto urls = account_root.child("urlData");
  // Two readers, because the addresses under urlData are element texts while the user and
  // application values are attributes.
  auto text = [](const pugi::xml_node& node) { return std::string(node.text().get()); };
  auto value = [](const pugi::xml_node& node, const char* attribute) {
    return std::string(node.attribute(attribute).value());
  };
  // The logo address feeds two fields: the flag is stored in either case, the address only when it
  // is not empty. A reader should therefore look at the flag before asking for the address.
  std::string logo = value(user, "schoolLogo");
  account_record account{{statics::LOCAL_VERSION_STATIC, value(app_data, "version")},
                         {statics::LOCAL_FUPDATE_STATIC, value(update, "force")},
                         {statics::LOCAL_UPDATELINK_STATIC, value(update, "link")},
                         {statics::LOCAL_MEDIA_ADD_STATIC, text(urls.child("media_add"))},
                         {statics::LOCAL_SEC_BOOK_ADD_STATICS, text(urls.child("sec_book_path"))},
                         {statics::LOCAL_BOOK_ADD_STATIC, text(urls.child("book_path"))},
                         {statics::LOCAL_COUNTRY_STATIC, value(user, "country")},
                         {statics::LOCAL_SCHOOL_ID_STATIC, value(user, "schoolidx")},
                         {statics::LOCAL_MAXBOOKS_STATIC, value(app_data, "maxBooks")},
                         {statics::LOCAL_USERTYPE_STATIC, value(user, "type")},
                         {statics::LOCAL_USERLEVELSE_STATIC, value(user, "level")},
                         {statics::LOCAL_STUDTEACH_STATIC, value(user, "occupation")},
                         {statics::LOCAL_STUDID_STATIC, value(user, "studentid")},
                         {statics::LOCAL_POPSCORE_STATIC, value(user, "pop")},
                         {statics::LOCAL_HOWMANY_STATIC, value(app_data, "howMany")},
                         {statics::LOCAL_NUMBOOKS_STATIC, std::to_string(held_books)},
                         {statics::LOCAL_USERID_STATIC, userid},
                         {statics::LOCAL_CUSTOMLABEL_STATIC, !logo.empty()},
                         {statics::LOCAL_LEVEL_STATIC, level_word(value(user, "level"))}};
  if (!logo.empty()) account.set(statics::LOCAL_CUSTOMLABELURL_STATIC, logo);
  return account;
}

menu_data_record account_record_builder::menu(const pugi::xml_node& account_root) {
  // The address is the node's text, its version and file name are attributes. The chained child
  // calls need no checks, since a child of an empty handle is again an empty handle.
  auto menu = account_root.child("urlData").child("menu");
  return menu_data_record{{statics::MENU_URL_STATIC, std::string(menu.text().get())},
                          {statics::MENU_VERSION_STATIC, std::string(menu.attribute("version").value())},
                          {statics::MENU_FILENAME_STATIC, std::string(menu.attribute("name").value())}};
}

const std::string& account_record_builder::level_word(const std::string& level_number) {
  // Level "3" gives CAT_LP_STATIC and "4" gives CAT_UP_STATIC. The optional is tested before it is
  // read, so a text without a number takes the lower branch.
  auto level = read_whole_number(level_number);
  return level && *level > 3 ? statics::CAT_UP_STATIC : statics::CAT_LP_STATIC;
}

}  // namespace app
