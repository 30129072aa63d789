#pragma once
// The app's records: string-keyed maps whose keys are the `statics` constants. A value is a text, a truth
// value, a list of records or a parsed document. Lists hold shared records, so a screen that holds a book of
// a category sees the changes made to that book through the list, and the other way round.

#include <initializer_list>
#include <map>
#include <memory>
#include <pugixml.hpp>
#include <string>
#include <string_view>
#include <utility>
#include <variant>
#include <vector>

namespace app {

class record;
using record_ptr = std::shared_ptr<record>;
using record_list = std::vector<record_ptr>;
using xml_document_ptr = std::shared_ptr<pugi::xml_document>;
using record_value = std::variant<std::string, bool, record_list, xml_document_ptr>;

class record {
 public:
  record() = default;
  record(std::initializer_list<std::pair<const std::string, record_value>> values) : values_(values) {}

  bool has(std::string_view key) const { return values_.find(key) != values_.end(); }
  void set(const std::string& key, record_value value) { values_[key] = std::move(value); }
  void erase(std::string_view key) {
    if (auto found = values_.find(key); found != values_.end()) values_.erase(found);
  }
  bool empty() const { return values_.empty(); }
  void clear() { values_.clear(); }

  // The value under `key` when it is of the kind asked for; else an empty text, false, an empty list or none.
  const std::string& text(std::string_view key) const { return get<std::string>(key); }
  bool truth(std::string_view key) const { return get<bool>(key); }
  const record_list& list(std::string_view key) const { return get<record_list>(key); }
  const xml_document_ptr& document(std::string_view key) const { return get<xml_document_ptr>(key); }

 private:
  template <class T>
  const T& get(std::string_view key) const {
    static const T none{};
    auto found = values_.find(key);
    if (found == values_.end()) return none;
    const T* value = std::get_if<T>(&found->second);
    return value ? *value : none;
  }

  std::map<std::string, record_value, std::less<>> values_;
};

// The records of the signed-in account (their keys are groups 6 and 7 of `statics`).
using account_record = record;
using category_record = record;
using book_record = record;
using menu_data_record = record;

}  // namespace app
