/*
 * Fills the SR folder of an application for the demo books. It gathers the distinct word texts,
 * has the dictionary cut down to them, then writes that cut, an empty unit list and copies of the
 * acoustic model files. The first step that fails ends the work with its message, and files
 * written before it stay where they are.
 */
#include "tools/content/application_speech_files.h"

#include <set>

#include "runtime/fs/storage.h"

namespace content {

std::filesystem::path ApplicationSpeechFiles::installed_acoustic_model() {
  return "/usr/share/pocketsphinx/model/en-us/en-us";
}

const std::vector<std::string>& ApplicationSpeechFiles::acoustic_model_files() {
  static const std::vector<std::string> files = {
      "feat.params", "mdef", "means", "noisedict", "sendump", "transition_matrices", "variances"};
  return files;
}

std::string ApplicationSpeechFiles::write(const std::vector<DemoBook>& books, const CmuDictionary& dictionary,
                                          const std::filesystem::path& application_folder) {
  const auto folder = application_folder / "SR";
  std::set<std::string> words;
  for (const auto& book : books) {
    for (const auto& word : book.words) words.insert(word.text);
  }
  // A missing pronunciation ends the run before anything is written; the message names just the
  // first such word.
  auto cut = dictionary.cut(words);
  if (!cut.missing.empty()) return "the dictionary has no \"" + cut.missing.front() + "\"";
  if (!rt::fs::write_text(folder / "main.dict", cut.text) ||
      !rt::fs::write_text(folder / "app1" / "SRList.xml",
                          "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<list/>\n")) {
    return "cannot write into " + folder.string();
  }
  for (const auto& file : acoustic_model_files()) {
    if (!rt::fs::copy_file(installed_acoustic_model() / file, folder / "AMFiles" / file)) {
      return "cannot copy " + (installed_acoustic_model() / file).string();
    }
  }
  return "";
}

}  // namespace content
