/*
 * Turns one account and the school catalogue into a single XML reply. Four helpers append to the
 * same root in turn, so their call order is the order of the elements, and the user and app fields
 * end up side by side under the root. pugixml copies each text it is given, which is why temporary
 * strings can be passed, and it escapes special characters when the document is written out.
 */
#include "tools/school_server/account_document.h"

#include <pugixml.hpp>

#include "tools/school_server/xml_text.h"

namespace school {
namespace {

// An empty text still leaves its element in the reply, so the set of elements does not depend on
// which values are filled in.
void add_text(pugi::xml_node parent, const char* name, const std::string& text) {
  parent.append_child(name).text().set(text.c_str());
}

// A book the account may borrow is one of its own level or below.
std::string can_borrow(const Book& book, const Account& account) {
  // For an account of level 3, a level 3 book gives "1" and a level 4 book gives "0".
  return book.level <= account.level ? "1" : "0";
}

void add_user(pugi::xml_node root, const Account& account, const SchoolCatalog& catalog,
              const SchoolAddresses& addresses) {
  add_text(root, "studentID", account.student_id);
  add_text(root, "studentName", account.name);
  add_text(root, "userType", account.user_type);
  add_text(root, "studentTeacher", account.student_teacher);
  add_text(root, "studentlevelSequence", std::to_string(account.level));
  // Carries the account's country text as stored; no yes or no is worked out here.
  add_text(root, "isChina", account.country);
  add_text(root, "popScore", std::to_string(account.pop_score));
  add_text(root, "schoolidx", catalog.school.id);
  // Without a logo the element is empty, rather than holding an address built from an empty file
  // name.
  add_text(root, "schoolLogo",
           catalog.school.logo_file.empty() ? "" : addresses.file(catalog.school.logo_file));
}

void add_app(pugi::xml_node root, const AppRelease& app, const SchoolAddresses& addresses) {
  add_text(root, "howMany", std::to_string(app.how_many));
  add_text(root, "maxBooks", std::to_string(app.max_books));
  auto latest = root.append_child("latestVersion");
  latest.append_attribute("version").set_value(app.latest_version.c_str());
  // Written as text because pugixml would turn a bool into "true" or "false".
  latest.append_attribute("forceUpdate").set_value(app.force_update ? "1" : "0");
  latest.text().set(app.update_page.empty() ? "" : addresses.file(app.update_page).c_str());
  auto menu = root.append_child("menu");
  menu.append_attribute("version").set_value(app.menu_version.c_str());
  menu.append_attribute("fileName").set_value(app.menu_file.c_str());
  // The attribute above holds the bare file name and this text the full address. The two parts are
  // joined with nothing between, so the menu address must end in its own separator.
  menu.text().set(app.menu_file.empty() ? "" : (addresses.menu() + app.menu_file).c_str());
  add_text(root, "mediaServerAddr", addresses.media());
  add_text(root, "bookZipFilePath", addresses.book_packs());
}

// Lists each category in catalogue order, even one without books. Books above the account's level
// are not left out; they only carry canBorrow "0".
void add_books(pugi::xml_node root, const Account& account, const SchoolCatalog& catalog) {
  auto books = root.append_child("books");
  for (const auto& category : catalog.categories) {
    auto tab = books.append_child("bookCatTab");
    tab.append_attribute("id").set_value(category.id.c_str());
    tab.append_attribute("tabLevel").set_value(category.shelf.c_str());
    add_text(tab, "tabTitle", category.title);
    auto sub_books = tab.append_child("subBooks");
    for (const auto& book : category.books) {
      auto entry = sub_books.append_child("book");
      entry.append_attribute("id").set_value(book.id.c_str());
      entry.append_attribute("version").set_value(book.version.c_str());
      entry.append_attribute("canBorrow").set_value(can_borrow(book, account).c_str());
      entry.append_attribute("menuframe").set_value(book.menu_frame);
      entry.append_attribute("level").set_value(book.level);
      entry.append_attribute("unit").set_value(book.unit);
      entry.text().set(book.title.c_str());
    }
  }
}

// The stored values go out unchanged, and an account that has borrowed nothing gets an empty
// borrowHistory element.
void add_borrow_history(pugi::xml_node root, const Account& account) {
  auto history = root.append_child("borrowHistory");
  for (const auto& borrowed : account.borrow_history) {
    auto record = history.append_child("record");
    record.append_attribute("bookid").set_value(borrowed.book_id.c_str());
    record.append_attribute("readall").set_value(borrowed.read_all.c_str());
    record.append_attribute("returned").set_value(borrowed.returned.c_str());
    record.append_attribute("filename").set_value(borrowed.file_name.c_str());
  }
}

}  // namespace

std::string AccountDocument::make(const Account& account, const SchoolCatalog& catalog,
                                  const SchoolAddresses& addresses) {
  pugi::xml_document document;
  auto root = document.append_child("bookClubAccount");
  add_user(root, account, catalog, addresses);
  add_app(root, catalog.app, addresses);
  add_books(root, account, catalog);
  add_borrow_history(root, account);
  return XmlText::of(document);
}

}  // namespace school
