#include "tools/school_server/score_scripts.h"

#include "tools/school_server/request_check.h"
#include "tools/school_server/score_documents.h"
#include "tools/school_server/speech_assessments.h"
#include "tools/school_server/status_words.h"

namespace school {
namespace {

constexpr long long largest_pop_score = 1000000;

}  // namespace

ScoreScripts::ScoreScripts(SchoolStore& store, const SpeechUnits& units) : store_(store), units_(units) {}

void ScoreScripts::add_to(ScriptTable& table) {
  table.add("primary_getAllScoresVer2.php", ScriptForm::get,
            [this](const ScriptRequest& r) { return all_scores(r); });
  table.add("primary_getAllUnitsCategories.php", ScriptForm::get,
            [this](const ScriptRequest& r) { return units_categories(r); });
  table.add("savePopScore.php", ScriptForm::get,
            [this](const ScriptRequest& r) { return save_pop_score(r); });
}

std::optional<ShelfLevels> ScoreScripts::shelf_of(const ScriptRequest& request) {
  auto with_starter = request.field("primaryWithStarter");
  if (!with_starter || !RequestCheck::is_stamped(request)) return std::nullopt;
  return ShelfLevels::of(request.field("studentLevel").value_or(""), *with_starter == "true");
}

std::string ScoreScripts::all_scores(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto shelf = shelf_of(request);
  if (!shelf) return status_words::invalid_data;
  const auto& user_id = std::get<Account>(user).user_id;
  return ScoreDocuments::game_scores(
      store_.catalog(), *shelf, store_.scores_of(user_id),
      SpeechAssessments::of(units_, *shelf, store_.speech_scores_by_id(user_id),
                            store_.speech_sentence_scores_by_id(user_id)));
}

std::string ScoreScripts::units_categories(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto shelf = shelf_of(request);
  bool category_ok = !request.field("categoryid") || request.whole_number("categoryid");
  if (!shelf || !category_ok) return status_words::invalid_data;
  return ScoreDocuments::category_scores(store_.catalog(), *shelf,
                                         store_.scores_of(std::get<Account>(user).user_id));
}

std::string ScoreScripts::save_pop_score(const ScriptRequest& request) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto pop_score = request.whole_number("popScore");
  if (!pop_score || *pop_score < -largest_pop_score || *pop_score > largest_pop_score ||
      !RequestCheck::is_stamped(request)) {
    return status_words::invalid_data;
  }
  store_.set_pop_score(std::get<Account>(user).user_id, static_cast<int>(*pop_score));
  return status_words::ok;
}

}  // namespace school
