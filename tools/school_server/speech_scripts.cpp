/*
 * Answers four form posts with two handlers, each told by a flag whether it deals with words or
 * sentences. Both resolve the signed-in user first and return the refusal text if there is none,
 * then check their fields, and only then touch the stored scores. A listing joins the book's unit
 * with the user's scores by item id and writes XML; an upload is parsed completely before the
 * store sees it, so one bad entry saves nothing. The table's handlers keep a pointer to this
 * object, which itself holds references, so all of them must outlive the use of the table.
 */
#include "tools/school_server/speech_scripts.h"

#include <map>
#include <pugixml.hpp>

#include "tools/school_server/request_check.h"
#include "tools/school_server/status_words.h"
#include "tools/school_server/xml_text.h"

namespace school {
namespace {

// Limit for each list. The size is tested before the push, so 1000 numbers pass and a further one
// refuses the whole text.
constexpr std::size_t most_scores_at_once = 1000;
constexpr std::string_view declaration = "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n";

// A comma-joined list of whole numbers; an empty text is the empty list. Sentence scores are 32-bit patterns
// sent as signed values, so a score may carry a minus sign.
std::optional<std::vector<long long>> numbers_of(const std::string& text, bool may_be_negative = false) {
  std::vector<long long> numbers;
  if (text.empty()) return numbers;
  // The bound includes text.size() so that a trailing comma yields a last, empty part, which is
  // then refused: "5," splits into "5" and "". An empty part in the middle, as in "5,,6", fails
  // the same way.
  for (std::size_t start = 0; start <= text.size();) {
    auto end = std::min(text.find(',', start), text.size());
    auto part = text.substr(start, end - start);
    auto digits_at = may_be_negative && part.starts_with('-') ? 1u : 0u;
    // At most 18 characters, sign included, keep std::stoll in range, so it cannot throw.
    // Comparing the size with digits_at refuses an empty part and a lone minus sign.
    bool digits = part.size() > digits_at && part.size() <= 18 &&
                  part.find_first_not_of("0123456789", digits_at) == std::string::npos;
    if (!digits || numbers.size() == most_scores_at_once) return std::nullopt;
    numbers.push_back(std::stoll(part));
    start = end + 1;
  }
  return numbers;
}

std::string without_zip_suffix(const std::string& zip) {
  return zip.ends_with(".zip") ? zip.substr(0, zip.size() - 4) : zip;
}

}  // namespace

SpeechScripts::SpeechScripts(SchoolStore& store, const SchoolAddresses& addresses, const SpeechUnits& units)
    : store_(store), addresses_(addresses), units_(units) {}

void SpeechScripts::add_to(ScriptTable& table) {
  table.add("getSpeechWords.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return unit_list(r, false); });
  table.add("getSpeechSentences.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return unit_list(r, true); });
  table.add("setSpeechWordScore.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return save_scores(r, false); });
  table.add("setSpeechSentenceScore.php", ScriptForm::form_post,
            [this](const ScriptRequest& r) { return save_scores(r, true); });
}

std::string SpeechScripts::unit_list(const ScriptRequest& request, bool sentences) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  // A missing bookID is searched as an empty text, which matches no unit because loading leaves
  // out units with an empty book id.
  auto unit = units_.of_book(request.field("bookID").value_or(""));
  // The activityid has to be a whole number, but its value plays no part in the reply.
  if (!unit || !request.whole_number("activityid")) return status_words::invalid_data;
  const auto& user_id = std::get<Account>(user).user_id;
  const SpeechPart& part = sentences ? unit->sentences : unit->words;
  std::map<long long, SpeechScore> stored;
  // Indexing by id gives each item below a direct lookup; if an id came twice, the later score
  // would win.
  for (auto& score : sentences ? store_.speech_sentence_scores(user_id) : store_.speech_scores(user_id)) {
    stored[score.id] = score;
  }
  pugi::xml_document reply;
  auto root = reply.append_child("speechUnit");
  root.append_child("version").text().set(unit->version);
  if (sentences) {
    // The sentence reply names its archive without the ending, so "a/b.zip" goes to file() as
    // "a/b"; the word reply passes the zip name whole and adds the prefix.
    root.append_child("extFile").text().set(addresses_.file(without_zip_suffix(part.zip)).c_str());
  } else {
    root.append_child("gramFile").text().set(part.prefix.c_str());
    root.append_child("zipfile").text().set(addresses_.file(part.zip).c_str());
  }
  for (const auto& item : part.items) {
    auto node = root.append_child("node");
    node.append_attribute(sentences ? "sentence_id" : "word_id").set_value(item.id);
    auto found = stored.find(item.id);
    // An item without a stored score is sent as 0, the same as one stored with score 0.
    node.append_attribute("score").set_value(found == stored.end() ? 0 : found->second.score);
    node.text().set(item.text.c_str());
  }
  // XmlText leaves the declaration out, so it is put in front here.
  return std::string(declaration) + XmlText::of(reply);
}

std::string SpeechScripts::save_scores(const ScriptRequest& request, bool sentences) const {
  auto user = RequestCheck::signed_in(request, store_);
  if (auto* refusal = std::get_if<std::string>(&user)) return *refusal;
  auto scores = scores_of(request);
  if (!scores || !request.whole_number("activityid")) return status_words::invalid_data;
  const auto& user_id = std::get<Account>(user).user_id;
  sentences ? store_.keep_speech_sentence_scores(user_id, *scores)
            : store_.keep_speech_scores(user_id, *scores);
  return status_words::ok;
}

std::optional<std::vector<SpeechScore>> SpeechScripts::scores_of(const ScriptRequest& request) {
  // Has to come first, because the three fields are dereferenced below without a check of their
  // own.
  if (!RequestCheck::has_fields(request, {"wordID", "score", "percent"})) return std::nullopt;
  auto ids = numbers_of(*request.field("wordID"));
  auto values = numbers_of(*request.field("score"), true);
  auto percents = numbers_of(*request.field("percent"));
  // The lists are parallel, entry i of each describing one score, so unequal lengths refuse the
  // upload. Ids "7,9", scores "2,-1" and percents "80,120" become (7, 2, 80) and (9, -1, 100).
  if (!ids || !values || !percents || values->size() != ids->size() || percents->size() != ids->size()) {
    return std::nullopt;
  }
  std::vector<SpeechScore> scores;
  for (std::size_t i = 0; i < ids->size(); ++i) {
    // The percent is capped before the cast, so even an 18-digit number fits an int; with no minus
    // sign accepted it ends up between 0 and 100. The third member, which SwitchUserDocument fills
    // with a datetime, stays empty here.
    scores.push_back({(*ids)[i], (*values)[i], "", static_cast<int>(std::min((*percents)[i], 100LL))});
  }
  return scores;
}

}  // namespace school
