#pragma once
// Reading the reply that the performance, category and book charts share: one `itemdata` per level, unit and
// category with the child's percentage, the category names and the book titles; with the book's attributes
// from the borrowed-books document and the account's level, which the score charts filter by.

#include <optional>
#include <pugixml.hpp>
#include <string>
#include <vector>

namespace app {

class category_scores_document {
 public:
  // The category that no chart shows.
  static inline const std::string hidden_category = "99";

  // Drops the hidden category's `itemdata` and `category`, and with `highest_level` every `itemdata` of a
  // level above it.
  static void remove_unavaliable_function(pugi::xml_document& reply, std::optional<long long> highest_level);
  static std::vector<pugi::xml_node> items_function(const pugi::xml_document& reply);
  static std::vector<pugi::xml_node> categories_function(const pugi::xml_document& reply);
  // The name of the first `category` of that id; "UNKNOWN" when none has it.
  static std::string category_name_function(const pugi::xml_document& reply, const std::string& category_id);
  // The first `bookTitle` of level "-" unit.
  static std::optional<std::string> book_title_function(const pugi::xml_document& reply,
                                                        const std::string& level, const std::string& unit);
  // The signed-in account's level; none without an account or a readable level.
  static std::optional<long long> account_level_function();
  // The attribute `name` (`mid`: its menu frame, `id`) of the book of that level and unit in the first
  // borrowed-books tab of the shelf `level_word` ("lower" or "upper").
  static std::optional<std::string> book_attribute_function(const std::string& level_word,
                                                            const std::string& level, const std::string& unit,
                                                            const char* name);
};

}  // namespace app
