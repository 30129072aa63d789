#include "runtime/ext/extension_catalog.h"

#include <map>
#include <mutex>
#include <utility>

#include "runtime/ext/aac/aac_player.h"
#include "runtime/ext/aac/aac_recorder.h"
#include "runtime/ext/permissions/runtime_permissions.h"
#include "runtime/ext/qr/qr_scanner.h"
#include "runtime/ext/speech/speech_recognizer.h"

namespace rt {
namespace {

using Key = std::pair<std::string, std::string>;

struct Entries {
  std::mutex mutex;
  std::map<Key, Extension::Factory> factories;
};

Entries& entries() {
  static Entries built_in{{},
                          {
                              {{SpeechRecognizer::extension_id, SpeechRecognizer::context_type},
                               &SpeechRecognizer::make},
                              {{RuntimePermissions::extension_id, RuntimePermissions::context_type},
                               &RuntimePermissions::make},
                              {{QrScanner::extension_id, QrScanner::context_type}, &QrScanner::make},
                              {{AacRecorder::extension_id, AacRecorder::context_type}, &AacRecorder::make},
                              {{AacPlayer::extension_id, AacPlayer::context_type}, &AacPlayer::make},
                          }};
  return built_in;
}

}  // namespace

Extension::Factory ExtensionCatalog::find(std::string_view extension_id, std::string_view context_type) {
  auto& all = entries();
  std::lock_guard lock(all.mutex);
  auto found = all.factories.find(Key{std::string(extension_id), std::string(context_type)});
  return found == all.factories.end() ? Extension::Factory{} : found->second;
}

void ExtensionCatalog::add(std::string extension_id, std::string context_type, Extension::Factory factory) {
  auto& all = entries();
  std::lock_guard lock(all.mutex);
  all.factories[Key{std::move(extension_id), std::move(context_type)}] = std::move(factory);
}

}  // namespace rt
