/*
 * Turns stored speech scores into list rows in one pass over the units. Each unit key is split
 * into a level and a unit number, units whose level is not on the shelf are dropped, and each
 * non-empty part of a remaining unit becomes one row, scored by the helper for its kind. Both
 * score maps are only looked up by item id, so scores for ids that no unit lists have no effect.
 */
#include "tools/school_server/speech_assessments.h"

#include <charconv>
#include <map>
#include <optional>

namespace school {
namespace {

// "level_unit", both whole numbers.
std::optional<std::pair<int, int>> level_and_unit(const std::string& unit_key) {
  // Both parses must stop exactly at the underscore and at the end of the key: "3_12" gives level
  // 3 and unit 12, while "3_", "3_12a" and "3_1_2" give nothing.
  const auto split = unit_key.find('_');
  if (split == std::string::npos) return std::nullopt;
  int level = 0;
  int unit = 0;
  const char* end = unit_key.data() + unit_key.size();
  auto [level_end, level_error] = std::from_chars(unit_key.data(), unit_key.data() + split, level);
  auto [unit_end, unit_error] = std::from_chars(unit_key.data() + split + 1, end, unit);
  if (level_error != std::errc() || unit_error != std::errc() || level_end != unit_key.data() + split ||
      unit_end != end) {
    return std::nullopt;
  }
  return std::pair{level, unit};
}

std::string words_score(const SpeechPart& words, const std::map<long long, SpeechScore>& stored) {
  int said_right = 0;
  bool any = false;
  for (const auto& item : words.items) {
    auto found = stored.find(item.id);
    if (found == stored.end()) continue;
    any = true;
    // Scores outside 1 to 3 still mark the part as attempted but are not counted: four words with
    // stored scores 2, 0 and 5 give "1/4".
    if (found->second.score >= 1 && found->second.score <= 3) ++said_right;
  }
  if (!any) return SpeechAssessments::not_done;
  return std::to_string(said_right) + "/" + std::to_string(words.items.size());
}

std::string sentences_score(const SpeechPart& sentences, const std::map<long long, SpeechScore>& stored) {
  long long percent_sum = 0;
  bool any = false;
  for (const auto& item : sentences.items) {
    auto found = stored.find(item.id);
    if (found == stored.end()) continue;
    any = true;
    percent_sum += found->second.percent;
  }
  if (!any) return SpeechAssessments::not_done;
  // Divides by the unit's items, not by the scores found, and drops the fraction: 80 and 75 in a
  // unit of three sentences give 155 / 3 = 51. The divisor cannot be 0, since a found score needs
  // an item.
  return std::to_string(percent_sum / static_cast<long long>(sentences.items.size()));
}

}  // namespace

std::vector<SpokenAssessment> SpeechAssessments::of(const SpeechUnits& units, const ShelfLevels& shelf,
                                                    const std::map<long long, SpeechScore>& words,
                                                    const std::map<long long, SpeechScore>& sentences) {
  std::vector<SpokenAssessment> spoken;
  for (const auto& unit : units.all()) {
    const auto place = level_and_unit(unit.unit_key);
    if (!place || !shelf.contains(place->first)) continue;
    if (!unit.words.items.empty()) {
      spoken.push_back({place->first, place->second, words_name, words_score(unit.words, words), false});
    }
    if (!unit.sentences.items.empty()) {
      spoken.push_back(
          {place->first, place->second, sentences_name, sentences_score(unit.sentences, sentences), true});
    }
  }
  return spoken;
}

}  // namespace school
