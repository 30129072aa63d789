#pragma once
// A recognizer context on a manual clock, with every status report it delivered, for the tests and the
// bench. Listening runs the clock in small steps, so the WAV microphone plays in step with it; decoding
// takes real time on the worker, so results are pumped for.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "runtime/ext/extension_context.h"
#include "runtime/loop/loop.h"
#include "runtime/media/microphone.h"
#include "tests/runtime/ext/speech_unit.h"

namespace ext_test {

class RecognizerSession {
 public:
  static constexpr double step_seconds = 0.05;

  RecognizerSession() {
    context = rt::ExtensionContext::create("com.brisklark.pocketsphinxlib", "PSRecognizer");
    if (context) context->on_status([this](const rt::StatusEvent& event) { events.push_back(event); });
  }
  ~RecognizerSession() { rt::Microphone::use_wav_file({}); }

  // "PSRecInit" as the app calls it; true when it reported "INITIALIZED".
  bool init(const std::filesystem::path& unit_folder, const std::filesystem::path& dictionary,
            const std::string& file_names, const std::filesystem::path& take_folder) {
    context->call("PSRecInit", {unit_folder.string() + "/", model_folder.string() + "/", dictionary.string(),
                                file_names, take_folder.string() + "/"});
    wait_for({"INITIALIZED", "ERROR"});
    return has("INITIALIZED");
  }

  // Listens with `wav` as the microphone and gives the reports from "PSRecListen" to its result.
  std::vector<rt::StatusEvent> listen_to(const std::filesystem::path& wav, double longest = 30) {
    rt::Microphone::use_wav_file(wav);
    auto first = events.size();
    context->call("PSRecListen");
    run_clock_until({"LISTENING_STOPPED", "NOT_RECOGNIZED"}, first, longest);
    wait_for({"ON_RESULT", "NOT_RECOGNIZED"}, first);
    return {events.begin() + static_cast<std::ptrdiff_t>(first), events.end()};
  }

  // Runs the clock in steps until a report named in `codes` came after `first`, or `longest` has passed.
  void run_clock_until(const std::vector<std::string>& codes, std::size_t first, double longest) {
    for (double run = 0; run < longest && !has_any(codes, first); run += step_seconds)
      loop.advance(step_seconds);
  }

  // Turns without moving the clock until a report named in `codes` came after `first`.
  bool wait_for(const std::vector<std::string>& codes, std::size_t first = 0) {
    return loop.pump_until([&] { return has_any(codes, first); }, 30);
  }

  bool has(const std::string& code, std::size_t first = 0) const { return has_any({code}, first); }
  bool has_any(const std::vector<std::string>& codes, std::size_t first = 0) const {
    for (auto i = first; i < events.size(); ++i) {
      for (const auto& code : codes) {
        if (events[i].code == code) return true;
      }
    }
    return false;
  }

  static std::vector<std::string> codes_of(const std::vector<rt::StatusEvent>& reports) {
    std::vector<std::string> codes;
    for (const auto& report : reports) codes.push_back(report.code);
    return codes;
  }

  rt::Loop loop{std::make_unique<rt::ManualClock>()};
  std::shared_ptr<rt::ExtensionContext> context;
  std::vector<rt::StatusEvent> events;
};

}  // namespace ext_test
