/*
 * Serves the worksheet catalog through three GET scripts: the sheets of a unit with the user's
 * scores, one quiz document, and the saving of a score. Each handler resolves the signed-in user
 * first and returns the refusal text if there is none, then checks its fields and the request
 * stamp. Quiz and save requests name the sheet in different fields but share one lookup. A score
 * is stored only if its item count agrees with the count taken from the sheet's own quiz XML.
 */
#include "tools/school_server/worksheet_scripts.h"

#include <algorithm>
#include <iterator>
#include <string_view>
#include <pugixml.hpp>

#include "tools/school_server/request_check.h"
#include "tools/school_server/score_text.h"
#include "tools/school_server/status_words.h"
#include "tools/school_server/xml_text.h"

namespace school {
namespace {

std::string assessment_list(const SchoolCatalog& catalog, long long level, long long unit,
                            const std::map<std::string, SavedScore>& scores) {
  pugi::xml_document document;
  auto root = document.append_child("assessmentList");
  auto assessments = root.append_child("unit").append_child("assessments");
  for (const auto& sheet : catalog.worksheets) {
    if (sheet.level != level || sheet.unit != unit) continue;
    // Scores are keyed by worksheet id; a sheet without one is still listed, with an empty score
    // attribute.
    auto score = scores.find(sheet.id);
    auto entry = assessments.append_child("assessment");
    entry.append_attribute("id").set_value(sheet.id.c_str());
    entry.append_attribute("score").set_value(score == scores.end() ? "" : score->second.score.c_str());
    entry.append_attribute("typeid").set_value(sheet.type.c_str());
    entry.append_attribute("schoolid").set_value(sheet.school_id.c_str());
    entry.append_attribute("category_id").set_value(sheet.category_id.c_str());
    entry.text().set(sheet.name.c_str());
  }
  // The empty text tells the caller that no sheet matched, which it answers with NO_ASSESSMENT.
  if (!assessments.first_child()) return {};
  auto categories = root.append_child("categories");
  // Lists the whole catalog's categories, including those that no sheet above uses.
  for (const auto& category : catalog.worksheet_categories) {
    auto entry = categories.append_child("category");
    entry.append_attribute("category_id").set_value(category.id.c_str());
    entry.text().set(category.name.c_str());
  }
  return XmlText::of(document);
}

// Counts matches that do not overlap, since the search resumes behind the whole marker. The marker
// must not be empty, or the search would stay at the same position for ever.
long long occurrences(std::string_view text, std::string_view marker) {
  long long count = 0;
  for (auto at = text.find(marker); at != std::string_view::npos; at = text.find(marker, at + marker.size())) ++count;
  return count;
}

// The items a score of the worksheet counts: its questions; for a cloze passage, its blanks that have an
// answer.
long long quiz_items(const Worksheet& sheet) {
  pugi::xml_document document;
  // A quiz that does not parse counts as 0 items, so save_score then refuses a score with any
  // other item count.
  if (!document.load_string(sheet.quiz_document.c_str())) return 0;
  const auto root = document.document_element();
  std::string type = root.child("assessment").attribute("type").value();
  // The type in the quiz itself takes precedence; the catalog's type is used when the attribute is
  // missing or empty.
  if (type.empty()) type = sheet.type;
  long long items = 0;
  for (auto question : root.child("questions").children("question")) {
    if (type != "clozepassage") {
      ++items;
      continue;
    }
    const auto answers = std::distance(question.child("answers").children("answer").begin(),
                                       question.child("answers").children("answer").end());
    // The smaller count wins: three "#BLANK" markers with two answers add 2, and two markers with
    // four answers also add 2. A question without text or answers adds 0, because pugixml reads
    // missing nodes as empty.
    items += std::min<long long>(occurrences(question.child("questionText").text().get(), "#BLANK"), answers);
  }
  return items;
}

}  // namespace

void WorksheetScripts::add_to(ScriptTable& table) {
  // The handlers capture this, so the object must stay in place as long as the table can call
  // them.
  table.add("primary_getAssessments.php", ScriptForm::get,
            [this](const ScriptRequest& r) { return assessments(r); });
  table.add("primary_getQXML.php", ScriptForm::get, [this](const ScriptRequest& r) { return quiz(r); });
  table.add("primary_saveScore.php", ScriptForm::get,
            [this](const ScriptRequest& r) { return save_score(r); });
}

// Returns a pointer into the store's catalog, not a copy, or null when the field is no whole
// number or no sheet has that id. The number is turned back into text to compare, so a catalog id
// written with leading zeros would not be found.
const Worksheet* WorksheetScripts::worksheet(const ScriptRequest& request, const char* id_field) const {
  auto id = request.whole_number(id_field);
  if (!id) return nullptr;
  const auto& sheets = store_.catalog().worksheets;
  auto found = std::find_if(sheets.begin(), sheets.end(),
                            [&](const Worksheet& w) { return w.id == std::to_string(*id); });
  return found == sheets.end() ? nullptr : &*found;
}

std::string WorksheetScripts::assessments(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto level = request.whole_number("studentLevel");
  auto unit = request.whole_number("unitID");
  if (!level || !unit || !RequestCheck::is_stamped(request)) return status_words::invalid_data;
  auto list =
      assessment_list(store_.catalog(), *level, *unit, store_.scores_of(std::get<Account>(user).user_id));
  return list.empty() ? status_words::no_assessment : list;
}

std::string WorksheetScripts::quiz(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  const Worksheet* sheet = worksheet(request, "exid");
  if (!sheet || !RequestCheck::is_stamped(request)) return status_words::invalid_data;
  return sheet->quiz_document;
}

std::string WorksheetScripts::save_score(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  const Worksheet* sheet = worksheet(request, "assessmentID");
  auto score = ScoreText::read(request.field("score").value_or(""));
  auto percent = request.whole_number("percent");
  // The order matters: the sheet and the score are dereferenced in the last comparison, so their
  // null tests stand before it. For a quiz of 10 plain questions, a score that counts 8 items is
  // refused.
  if (!sheet || !score || !percent || *percent < 0 || *percent > 100 || !RequestCheck::is_stamped(request) ||
      score->items() != quiz_items(*sheet)) {
    return status_words::invalid_data;
  }
  // Stores the score text as received with the percent worked out from it. The request's own
  // percent is only checked for its range, not stored or compared.
  store_.save_score(std::get<Account>(user).user_id, sheet->id, {*request.field("score"), score->percent()});
  return status_words::ok;
}

}  // namespace school
