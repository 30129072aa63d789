/*
 * Turns the argument strings into a DecoderSetup: from_arguments cuts the joined names at each
 * "&", and search_of checks each one and picks its kind of search by suffix. The first failure
 * ends the work and is returned in place of the setup. Only the text of the paths is examined, so
 * a file that does not exist still passes here.
 */
#include "runtime/ext/speech/decoder_setup.h"

#include <algorithm>

namespace rt {
namespace {

// A file name made from outside words stays inside its folder only when it is one plain name.
bool is_plain_file_name(std::string_view name) {
  if (name.empty() || name == "." || name == "..") return false;
  return std::none_of(name.begin(), name.end(), [](char c) { return c == '/' || c == '\\' || c == '\0'; });
}

std::variant<DecoderSetup::Search, RecognizerFailure> search_of(const std::filesystem::path& unit_folder,
                                                                std::string_view file_name) {
  if (!is_plain_file_name(file_name)) {
    return RecognizerFailure{RecognizerFailure::other,
                             "not a file name of the unit folder: " + std::string(file_name)};
  }
  std::filesystem::path file = unit_folder / std::string(file_name);
  // The case of the suffix matters and only the last suffix counts: "a.b.gram" is a grammar named
  // "a.b", while "a.GRAM" is refused.
  auto suffix = file.extension().string();
  auto name = file.stem().string();
  if (suffix == ".gram") return DecoderSetup::Search{name, file, DecoderSetup::SearchKind::grammar};
  if (suffix == ".lm") return DecoderSetup::Search{name, file, DecoderSetup::SearchKind::language_model};
  return RecognizerFailure{RecognizerFailure::other, "not a grammar or language model: " + file.string()};
}

}  // namespace

std::variant<DecoderSetup, RecognizerFailure> DecoderSetup::from_arguments(std::string_view unit_folder,
                                                                           std::string_view model_folder,
                                                                           std::string_view dictionary,
                                                                           std::string_view file_names) {
  DecoderSetup setup{std::filesystem::path(model_folder), std::filesystem::path(dictionary), {}};
  std::filesystem::path folder(unit_folder);
  std::size_t start = 0;
  while (start <= file_names.size()) {
    // Without a further "&" the name runs to the end of the text. For "a.gram&b.lm" the ends are 6
    // and 11; start then becomes 12, past the size, and the loop stops.
    auto end = std::min(file_names.find('&', start), file_names.size());
    auto file_name = file_names.substr(start, end - start);
    start = end + 1;
    // A leading, doubled or trailing "&" is tolerated; search_of would refuse the empty name.
    if (file_name.empty()) continue;
    auto search = search_of(folder, file_name);
    if (auto* failure = std::get_if<RecognizerFailure>(&search)) return *failure;
    setup.searches.push_back(std::get<Search>(std::move(search)));
  }
  if (setup.searches.empty()) return RecognizerFailure{RecognizerFailure::other, "no search files"};
  return setup;
}

}  // namespace rt
