/*
 * Reads the array by position: element 0 is the new user, element 1 the previous user, and element
 * 2, if there, the scores. The shape of an element is checked before its values are taken out, so
 * the get calls cannot meet a missing key or a wrong type. The result is all or nothing: one bad
 * entry, even among the optional scores, refuses the whole document.
 */
#include "tools/school_server/switch_user_document.h"

#include "tools/school_server/bounded_json.h"

namespace school {
namespace {

using nlohmann::json;

bool has_text(const json& object, const char* name) {
  return object.contains(name) && object[name].is_string();
}

bool has_whole_number(const json& object, const char* name) {
  return object.contains(name) && object[name].is_number_integer();
}

bool is_new_user(const json& object) {
  // The is_object test must come first, since value() throws on anything else. Its null default
  // makes a missing talvOrIndv or appLevel compare unequal, so it fails like a wrong one.
  return object.is_object() && has_text(object, "newUserID") && has_text(object, "newUserPassword") &&
         object.value("talvOrIndv", json()) == "talvor" && object.value("appLevel", json()) == "primary" &&
         object.contains("primaryWithStarter") && object["primaryWithStarter"].is_boolean() &&
         has_text(object, "versionnumber") && has_text(object, "prefix");
}

bool is_previous_user(const json& object) {
  return object.is_object() && has_whole_number(object, "userIdx") && has_text(object, "userType");
}

std::optional<std::vector<SpeechScore>> scores_of(const json& object) {
  // The count is limited before any entry is read. An empty scores array is accepted and gives an
  // empty list.
  if (!object.is_object() || object.value("about", json()) != "speechScores" || !object.contains("scores") ||
      !object["scores"].is_array() || object["scores"].size() > SwitchUserDocument::most_scores) {
    return std::nullopt;
  }
  std::vector<SpeechScore> scores;
  for (const auto& entry : object["scores"]) {
    if (!entry.is_object() || !has_whole_number(entry, "id") || !has_whole_number(entry, "score") ||
        !has_text(entry, "datetime")) {
      return std::nullopt;
    }
    // Entries carry no percent, so that member of the record keeps its default.
    scores.push_back({entry["id"].get<long long>(), entry["score"].get<long long>(),
                      entry["datetime"].get<std::string>()});
  }
  return scores;
}

}  // namespace

std::optional<SwitchUserDocument> SwitchUserDocument::read(std::string_view data) {
  auto document = BoundedJson::parse(data);
  if (!document || !document->is_array() || document->size() < 2 || document->size() > 3) return std::nullopt;
  const json& new_user = (*document)[0];
  const json& previous = (*document)[1];
  if (!is_new_user(new_user) || !is_previous_user(previous)) return std::nullopt;
  SwitchUserDocument read;
  read.new_user_id = new_user["newUserID"].get<std::string>();
  read.new_password = new_user["newUserPassword"].get<std::string>();
  read.previous_student_id = std::to_string(previous["userIdx"].get<long long>());
  read.previous_user_type = previous["userType"].get<std::string>();
  // With two elements the scores stay empty; a third element must be valid, or nothing is
  // returned.
  if (document->size() == 3) {
    auto scores = scores_of((*document)[2]);
    if (!scores) return std::nullopt;
    read.scores = std::move(*scores);
  }
  return read;
}

}  // namespace school
