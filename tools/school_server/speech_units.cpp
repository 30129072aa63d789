/*
 * Builds the unit list from a JSON file from the inside out: fields, then a part with its items,
 * then a unit with both parts. Each helper returns nothing at the first bad piece, so one bad item
 * discards its whole unit, while load goes on with the next entry. After loading, the list is only
 * read.
 */
#include "tools/school_server/speech_units.h"

#include <fstream>
#include <sstream>

#include "tools/school_server/bounded_json.h"
#include "tools/school_server/contained_path.h"

namespace school {
namespace {

using nlohmann::json;

// Takes a JSON integer or a text of digits, so 12 and "12" give the same value. A negative number
// passes only as a JSON integer; the limit of 18 digits keeps std::stoll in range.
std::optional<long long> whole_number(const json& value) {
  if (value.is_number_integer()) return value.get<long long>();
  if (!value.is_string()) return std::nullopt;
  const auto& text = value.get_ref<const std::string&>();
  if (text.empty() || text.size() > 18 || text.find_first_not_of("0123456789") != std::string::npos) {
    return std::nullopt;
  }
  return std::stoll(text);
}

std::optional<std::string> text_of(const json& object, const char* name) {
  auto found = object.find(name);
  if (found == object.end() || !found->is_string() || found->get_ref<const std::string&>().empty()) {
    return std::nullopt;
  }
  return found->get<std::string>();
}

std::optional<SpeechPart> part_of(const json& object) {
  if (!object.is_object()) return std::nullopt;
  auto prefix = text_of(object, "prefix");
  auto zip = text_of(object, "zip");
  auto items = object.find("items");
  // SpeechScripts later hands the zip name to the address builder without another check, so the
  // path has to be tested here.
  if (!prefix || !zip || !ContainedPath::is_plain_relative(*zip) || items == object.end() ||
      !items->is_array()) {
    return std::nullopt;
  }
  SpeechPart part{*prefix, *zip, {}};
  for (const auto& item : *items) {
    // The contains test guards item["id"]: on a const JSON object, operator[] requires that the
    // key exists.
    auto id = item.is_object() && item.contains("id") ? whole_number(item["id"]) : std::nullopt;
    auto text = item.is_object() ? text_of(item, "text") : std::nullopt;
    if (!id || !text) return std::nullopt;
    part.items.push_back({*id, *text});
  }
  return part;
}

std::optional<SpeechUnit> unit_of(const json& object) {
  if (!object.is_object() || !object.contains("words") || !object.contains("sentences")) return std::nullopt;
  auto book_id = text_of(object, "book_id");
  auto unit_key = text_of(object, "unit_key");
  auto version = object.contains("version") ? whole_number(object["version"]) : std::nullopt;
  auto words = part_of(object["words"]);
  auto sentences = part_of(object["sentences"]);
  if (!book_id || !unit_key || !version || !words || !sentences) return std::nullopt;
  return SpeechUnit{*book_id, *unit_key, *version, std::move(*words), std::move(*sentences)};
}

}  // namespace

SpeechUnits SpeechUnits::load(const std::filesystem::path& units_file) {
  SpeechUnits units;
  std::ifstream in(units_file, std::ios::binary);
  std::stringstream text;
  // A file that could not be opened raises no exception here; it just leaves the text empty for
  // the checks below.
  text << in.rdbuf();
  auto document = BoundedJson::parse(text.str());
  if (!document || !document->is_object() || !document->contains("units") ||
      !(*document)["units"].is_array()) {
    return units;
  }
  for (const auto& entry : (*document)["units"]) {
    if (auto unit = unit_of(entry)) units.units_.push_back(std::move(*unit));
  }
  return units;
}

// Searches in file order, so the first of two units with the same book id wins. The caller gets a
// copy, items included.
std::optional<SpeechUnit> SpeechUnits::of_book(std::string_view book_id) const {
  for (const auto& unit : units_) {
    if (unit.book_id == book_id) return unit;
  }
  return std::nullopt;
}

}  // namespace school
