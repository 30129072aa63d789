#pragma once
// The speech units a school hands out, described in its data folder's files/speech/units.json (written by
// the content maker): per book its unit key, version, and for words and for sentences the file prefix, the
// zip below files/ and the items (id, text). A missing or malformed file describes no units; a malformed
// unit is left out.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace school {

struct SpeechItem {
  long long id = 0;
  std::string text;
};

struct SpeechPart {
  std::string prefix;
  std::string zip;  // below files/
  std::vector<SpeechItem> items;
};

struct SpeechUnit {
  std::string book_id;
  std::string unit_key;
  long long version = 0;
  SpeechPart words;
  SpeechPart sentences;
};

class SpeechUnits {
 public:
  static SpeechUnits load(const std::filesystem::path& units_file);

  std::optional<SpeechUnit> of_book(std::string_view book_id) const;
  const std::vector<SpeechUnit>& all() const { return units_; }

 private:
  std::vector<SpeechUnit> units_;
};

}  // namespace school
