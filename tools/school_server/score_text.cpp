#include "tools/school_server/score_text.h"

#include <charconv>

namespace school {
namespace {

constexpr long long most_items = 100000;

std::optional<long long> count(std::string_view digits) {
  if (digits.empty() || digits.size() > 6 ||
      digits.find_first_not_of("0123456789") != std::string_view::npos) {
    return std::nullopt;
  }
  long long value = 0;
  std::from_chars(digits.data(), digits.data() + digits.size(), value);
  return value;
}

}  // namespace

std::optional<ScoreText> ScoreText::read(std::string_view text) {
  auto slash = text.find('/');
  if (slash == std::string_view::npos) return std::nullopt;
  auto right = count(text.substr(0, slash));
  auto items = count(text.substr(slash + 1));
  if (!right || !items || *items > most_items || *right > *items) return std::nullopt;
  return ScoreText(*right, *items);
}

}  // namespace school
