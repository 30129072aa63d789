/*
 * Reads and trims the score reply through pugixml, and looks up related values in the account and
 * borrowed-books documents held by main. The functions keep no state of their own, but
 * remove_unavaliable_function edits the reply itself, so what it drops is gone for every later
 * reader of that document. Run it before collecting items or categories whose nodes are to be
 * kept. Missing elements read as empty nodes, which end in empty lists or fallback values.
 */
#include "app/quiz_scoring_package/category_scores_document.h"

#include "app/main.h"
#include "app/misc_package/whole_number.h"

namespace app {
namespace {

// The nodes are handles into the reply, not copies: they are usable only while the document lives
// and the node has not been removed. A missing list gives an empty vector.
std::vector<pugi::xml_node> children_of(const pugi::xml_document& reply, const char* list, const char* item) {
  std::vector<pugi::xml_node> found;
  for (auto node : reply.document_element().child(list).children(item)) found.push_back(node);
  return found;
}

// The comparison is strict and numeric: with a highest level of 3, level 3 stays and level 4 goes.
// A level that cannot be read is kept.
bool above(const pugi::xml_node& item, std::optional<long long> highest_level) {
  if (!highest_level) return false;
  auto level = read_whole_number(item.attribute("level").value());
  return level && *level > *highest_level;
}

}  // namespace

void category_scores_document::remove_unavaliable_function(pugi::xml_document& reply,
                                                           std::optional<long long> highest_level) {
  auto items = items_function(reply);
  std::vector<pugi::xml_node> dropped;
  for (const auto& item : items) {
    if (item.attribute("category_id").value() == hidden_category || above(item, highest_level))
      dropped.push_back(item);
  }
  for (auto item = dropped.rbegin(); item != dropped.rend(); ++item) item->parent().remove_child(*item);
  auto categories = reply.document_element().child("categories");
  if (auto hidden = categories.find_child_by_attribute("category", "category_id", hidden_category.c_str()))
    categories.remove_child(hidden);
}

std::vector<pugi::xml_node> category_scores_document::items_function(const pugi::xml_document& reply) {
  return children_of(reply, "studentpercentage", "itemdata");
}

std::vector<pugi::xml_node> category_scores_document::categories_function(const pugi::xml_document& reply) {
  return children_of(reply, "categories", "category");
}

std::string category_scores_document::category_name_function(const pugi::xml_document& reply,
                                                             const std::string& category_id) {
  auto category = reply.document_element()
                      .child("categories")
                      .find_child_by_attribute("category", "category_id", category_id.c_str());
  // Only a missing category gives "UNKNOWN"; one that exists with no text gives an empty name.
  return category ? category.text().get() : "UNKNOWN";
}

std::optional<std::string> category_scores_document::book_title_function(const pugi::xml_document& reply,
                                                                         const std::string& level,
                                                                         const std::string& unit) {
  // Matched as text: level "2" and unit "5" look for "2-5", so "02-5" would not be found.
  const auto level_unit = level + "-" + unit;
  auto title = reply.document_element()
                   .child("bookTitles")
                   .find_child_by_attribute("bookTitle", "levelUnit", level_unit.c_str());
  if (!title) return std::nullopt;
  return title.text().get();
}

std::optional<long long> category_scores_document::account_level_function() {
  const auto* hub = main::instance;
  if (!hub || !hub->user_data_xml_var) return std::nullopt;
  return read_whole_number(
      hub->user_data_xml_var->document_element().child("userData").attribute("level").value());
}

std::optional<std::string> category_scores_document::book_attribute_function(const std::string& level_word,
                                                                             const std::string& level,
                                                                             const std::string& unit,
                                                                             const char* name) {
  const auto* hub = main::instance;
  if (!hub || !hub->user_borrowed_xml_var) return std::nullopt;
  const auto shelf = level_word + "P";
  auto tab =
      hub->user_borrowed_xml_var->document_element().find_child_by_attribute("tab", "level", shelf.c_str());
  // Without a tab for the shelf ("lower" looks for "lowerP") this loops over nothing and the
  // result is nullopt. A book that is found but lacks the attribute gives an empty string instead,
  // so callers can tell the two apart.
  for (auto book : tab.children("book")) {
    if (level == book.attribute("level").value() && unit == book.attribute("unit").value())
      return book.attribute(name).value();
  }
  return std::nullopt;
}

}  // namespace app
