#pragma once
// The speech files an application folder ships, which the app copies into its storage on first use:
// "SR/main.dict" (the pronunciations of every word-unit word, cut from the CMU dictionary),
// "SR/app1/SRList.xml" (an empty unit list, so every unit comes from the school's server) and
// "SR/AMFiles/" (the seven files of the installed acoustic model).

#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/cmu_dictionary.h"
#include "tools/content/demo_book.h"

namespace content {

class ApplicationSpeechFiles {
 public:
  static std::filesystem::path installed_acoustic_model();
  static const std::vector<std::string>& acoustic_model_files();

  // Empty on success, else the first fault.
  static std::string write(const std::vector<DemoBook>& books, const CmuDictionary& dictionary,
                           const std::filesystem::path& application_folder);
};

}  // namespace content
