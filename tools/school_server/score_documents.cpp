#include "tools/school_server/score_documents.h"

#include <algorithm>
#include <pugixml.hpp>
#include <set>
#include <tuple>
#include <vector>

#include "tools/school_server/xml_text.h"

namespace school {
namespace {

std::string level_unit(int level, int unit) {
  return std::to_string(level) + "-" + std::to_string(unit);
}

void add_categories(pugi::xml_node root, const SchoolCatalog& catalog) {
  auto categories = root.append_child("categories");
  for (const auto& category : catalog.worksheet_categories) {
    auto entry = categories.append_child("category");
    entry.append_attribute("category_id").set_value(category.id.c_str());
    entry.text().set(category.name.c_str());
  }
}

void add_book_titles(pugi::xml_node root, const SchoolCatalog& catalog, const ShelfLevels& shelf) {
  auto titles = root.append_child("bookTitles");
  std::set<std::string> named;
  for (const auto& category : catalog.categories) {
    for (const auto& book : category.books) {
      auto key = level_unit(book.level, book.unit);
      if (!shelf.contains(book.level) || !named.insert(key).second) continue;
      auto entry = titles.append_child("bookTitle");
      entry.append_attribute("levelUnit").set_value(key.c_str());
      entry.text().set(book.title.c_str());
    }
  }
}

void add_assessment(pugi::xml_node assessments, int level, int unit, const std::string& score,
                    const std::string& category_id, bool speech_sentence, const std::string& name) {
  auto entry = assessments.append_child("assessment");
  entry.append_attribute("level").set_value(level);
  entry.append_attribute("unit").set_value(unit);
  entry.append_attribute("score").set_value(score.c_str());
  entry.append_attribute("category_id").set_value(category_id.c_str());
  if (speech_sentence) entry.append_attribute("isSpeechSentence").set_value("1");
  entry.text().set(name.c_str());
}

struct Group {
  int level;
  int unit;
  std::string category_id;
  int percent_sum = 0;
  int done = 0;
};

// Groups level by level and unit by unit; the categories of a unit in the order their first worksheet comes
// in the catalogue.
std::vector<Group> groups_of(const SchoolCatalog& catalog, const ShelfLevels& shelf,
                             const ScoreDocuments::Scores& scores) {
  std::vector<Group> groups;
  for (const auto& sheet : catalog.worksheets) {
    if (!shelf.contains(sheet.level)) continue;
    auto same = [&](const Group& g) {
      return std::tie(g.level, g.unit, g.category_id) == std::tie(sheet.level, sheet.unit, sheet.category_id);
    };
    auto found = std::find_if(groups.begin(), groups.end(), same);
    if (found == groups.end())
      found = groups.insert(groups.end(), Group{sheet.level, sheet.unit, sheet.category_id});
    if (auto score = scores.find(sheet.id); score != scores.end() && score->second.scored) {
      found->percent_sum += score->second.percent;
      ++found->done;
    }
  }
  std::stable_sort(groups.begin(), groups.end(), [](const Group& a, const Group& b) {
    return std::tie(a.level, a.unit) < std::tie(b.level, b.unit);
  });
  return groups;
}

}  // namespace

std::string ScoreDocuments::game_scores(const SchoolCatalog& catalog, const ShelfLevels& shelf,
                                        const Scores& scores, const std::vector<SpokenAssessment>& spoken) {
  pugi::xml_document document;
  auto root = document.append_child("scores");
  auto assessments = root.append_child("assessments");
  for (const auto& sheet : catalog.worksheets) {
    if (!shelf.contains(sheet.level)) continue;
    auto score = scores.find(sheet.id);
    add_assessment(assessments, sheet.level, sheet.unit,
                   score == scores.end() ? SpeechAssessments::not_done : score->second.score,
                   sheet.category_id, sheet.speech_sentence, sheet.name);
  }
  for (const auto& speaking : spoken) {
    add_assessment(assessments, speaking.level, speaking.unit, speaking.score,
                   SpeechAssessments::speaking_category, speaking.sentences, speaking.name);
  }
  add_categories(root, catalog);
  add_book_titles(root, catalog, shelf);
  return XmlText::of(document);
}

std::string ScoreDocuments::category_scores(const SchoolCatalog& catalog, const ShelfLevels& shelf,
                                            const Scores& scores) {
  pugi::xml_document document;
  auto root = document.append_child("scores");
  auto percentages = root.append_child("studentpercentage");
  for (const auto& group : groups_of(catalog, shelf, scores)) {
    auto entry = percentages.append_child("itemdata");
    entry.append_attribute("level").set_value(group.level);
    entry.append_attribute("unit").set_value(group.unit);
    entry.append_attribute("category_id").set_value(group.category_id.c_str());
    entry.text().set(group.done == 0 ? -1 : group.percent_sum / group.done);
  }
  add_categories(root, catalog);
  add_book_titles(root, catalog, shelf);
  return XmlText::of(document);
}

}  // namespace school
