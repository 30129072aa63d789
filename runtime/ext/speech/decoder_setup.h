#pragma once
// What a recognizer is made of, read from the arguments of "PSRecInit": the acoustic model folder, the
// pronunciation dictionary and one named search per file of the unit folder (a JSGF grammar per ".gram",
// a language model per ".lm", named by the file name less its suffix).

#include <filesystem>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "runtime/ext/speech/recognizer_failure.h"

namespace rt {

struct DecoderSetup {
  enum class SearchKind { grammar, language_model };
  struct Search {
    std::string name;
    std::filesystem::path file;
    SearchKind kind;
  };

  // The files are named in `file_names`, joined with "&", and must lie directly in `unit_folder`.
  static std::variant<DecoderSetup, RecognizerFailure> from_arguments(std::string_view unit_folder,
                                                                      std::string_view model_folder,
                                                                      std::string_view dictionary,
                                                                      std::string_view file_names);

  std::filesystem::path model_folder;
  std::filesystem::path dictionary;
  std::vector<Search> searches;
};

}  // namespace rt
