#pragma once
// The speech recognizer extension on PocketSphinx. Calls (all answered by status reports, none by value):
//   "PSRecInit" (unit folder, acoustic model folder, dictionary, search files joined with "&", take folder):
//       one named search per file, then "INITIALIZED"; the first file's search is active.
//   "PSRecSwitch" (search name): the search of the next listening.
//   "PSRecListen": "LISTENING_STARTED", the microphone at 16 kHz until the speaker has finished, the
//       listening is stopped or it times out ("TIME_OUT"); then "LISTENING_STOPPED" and exactly one of
//       "ON_RESULT" (the words) or "NOT_RECOGNIZED". The take goes into the take folder as the next
//       numbered ".raw" file.
//   "PSRecStopListen", "PSRecShutdown" ("ON_DESTROY"), "PSRecPlayBack", "PSRecStopPlayBack" (the latest
//   take).
// Failures are "ERROR" reports with code "|&|" text: 201 a missing file, 10601 no microphone, 1 any other.
// A listening that cannot start still ends with "NOT_RECOGNIZED", so its caller never waits forever.
// Each take is decoded on a worker thread while it is heard, so that its words follow soon after its end;
// listening limits follow the loop's clock.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <vector>

#include "runtime/ext/extension.h"
#include "runtime/ext/speech/recognizer_failure.h"
#include "runtime/ext/speech/take_folder.h"
#include "runtime/loop/loop.h"

namespace rt {

class Channel;
class Microphone;
class SerialWorker;
class SpeechDecoder;
class SpeechEndDetector;
struct DecoderSetup;

class SpeechRecognizer final : public Extension, public std::enable_shared_from_this<SpeechRecognizer> {
 public:
  static constexpr const char* extension_id = "com.brisklark.pocketsphinxlib";
  static constexpr const char* context_type = "PSRecognizer";
  // A listening in which no one has started speaking by then times out.
  static constexpr double no_speech_timeout_seconds = 5;
  // Every listening ends by then, speech or not.
  static constexpr double longest_take_seconds = 15;

  static std::shared_ptr<Extension> make(Loop& loop, Reporter report);

  SpeechRecognizer(Loop& loop, Reporter report);
  ~SpeechRecognizer() override;

  ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) override;
  void dispose() override;

 private:
  void init(const ExtensionArguments& arguments);
  void switch_search(const ExtensionArguments& arguments);
  void listen();
  void stop_listening();
  void shutdown();
  void play_back();
  void stop_play_back();

  void hear(std::span<const std::int16_t> samples);
  void finish_listening(bool timed_out);
  // Ends a listening without a result: the microphone and the time-outs are released.
  void end_capture();
  void keep_take(std::span<const std::int16_t> samples);
  void finish_decoding();

  // Runs `job` on the worker, then `done` with its outcome on the loop's thread unless disposed by then.
  template <class Job, class Done>
  void on_worker(Job job, Done done);
  void report(const char* code, std::string level = {});
  void report_failure(const RecognizerFailure& failure);
  void refuse_listening(const RecognizerFailure& failure);

  Loop& loop_;
  Reporter report_;
  std::unique_ptr<SerialWorker> worker_;
  // Used only by jobs on the worker.
  std::unique_ptr<SpeechDecoder> decoder_;

  // The searches of the ready decoder; empty before "INITIALIZED" and after a shutdown.
  std::set<std::string> search_names_;
  std::string active_search_;
  // The search of the listening under way: a switch meanwhile is for the next one.
  std::string listening_search_;
  std::optional<TakeFolder> takes_;
  std::optional<std::filesystem::path> latest_take_;
  std::unique_ptr<Microphone> microphone_;
  std::unique_ptr<SpeechEndDetector> detector_;
  std::vector<std::int16_t> take_;
  bool listening_ = false;
  Loop::Id no_speech_timer_ = 0;
  Loop::Id longest_take_timer_ = 0;
  std::shared_ptr<Channel> playback_;
};

}  // namespace rt
