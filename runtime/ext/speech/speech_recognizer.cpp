/*
 * Turns named extension calls into microphone listenings and answers them through a report
 * callback. Samples reach hear, which appends them to the take, queues a copy for the decoder on
 * the worker and feeds the end detector. The detector, a timer or a stop call then leads to
 * finish_listening, which stores the take and settles the result. The decoder is touched by worker
 * jobs, while the listening state and search names stay outside them; on_worker posts a job's
 * outcome back to the loop. A successful init must come before listen, and jobs must run in the
 * order they are queued.
 */
#include "runtime/ext/speech/speech_recognizer.h"

#include <utility>

#include "runtime/ext/speech/decoder_setup.h"
#include "runtime/loop/serial_worker.h"
#include "runtime/ext/speech/speech_decoder.h"
#include "runtime/ext/speech/speech_end_detector.h"
#include "runtime/fs/storage.h"
#include "runtime/media/channel.h"
#include "runtime/media/microphone.h"
#include "runtime/media/mixer.h"
#include "runtime/media/sound.h"

namespace rt {
namespace {

// The pointer leads into `arguments`, so it must not outlive them; a missing argument and one of
// another type both give null.
const std::string* text_argument(const ExtensionArguments& arguments, std::size_t index) {
  return index < arguments.size() ? std::get_if<std::string>(&arguments[index]) : nullptr;
}

// Carries the names out of the worker job, so the loop's side never has to ask the decoder for
// them.
struct OpenedDecoder {
  std::set<std::string> search_names;
  std::optional<RecognizerFailure> failure;
};

}  // namespace

std::shared_ptr<Extension> SpeechRecognizer::make(Loop& loop, Reporter report) {
  return std::make_shared<SpeechRecognizer>(loop, std::move(report));
}

SpeechRecognizer::SpeechRecognizer(Loop& loop, Reporter report)
    : loop_(loop),
      report_(std::move(report)),
      worker_(std::make_unique<SerialWorker>()),
      microphone_(std::make_unique<Microphone>(loop, SpeechDecoder::sample_rate)) {}

SpeechRecognizer::~SpeechRecognizer() {
  dispose();
}

ExtensionValue SpeechRecognizer::call(std::string_view name, const ExtensionArguments& arguments) {
  // The worker is gone once dispose has run, so later calls do nothing.
  if (!worker_) return {};
  if (name == "PSRecInit") init(arguments);
  if (name == "PSRecSwitch") switch_search(arguments);
  if (name == "PSRecListen") listen();
  if (name == "PSRecStopListen") stop_listening();
  if (name == "PSRecShutdown") shutdown();
  if (name == "PSRecPlayBack") play_back();
  if (name == "PSRecStopPlayBack") stop_play_back();
  return {};
}

void SpeechRecognizer::dispose() {
  // Cleared first, so that nothing below can still send a report. The destructor runs all of this
  // again after an explicit dispose, which is why each step must bear being repeated.
  report_ = nullptr;
  end_capture();
  stop_play_back();
  // Joining first: a job under way may still use the decoder.
  worker_.reset();
  decoder_.reset();
  search_names_.clear();
}

// The checks up to the parsed setup change no member, so a call with bad arguments leaves an
// earlier decoder and its searches usable.
void SpeechRecognizer::init(const ExtensionArguments& arguments) {
  const std::string* texts[5];
  for (std::size_t i = 0; i < 5; ++i) {
    texts[i] = text_argument(arguments, i);
    if (!texts[i]) return report_failure({RecognizerFailure::other, "PSRecInit takes five texts"});
  }
  if (texts[4]->empty()) return report_failure({RecognizerFailure::other, "no take folder"});
  auto parsed = DecoderSetup::from_arguments(*texts[0], *texts[1], *texts[2], *texts[3]);
  if (auto* failure = std::get_if<RecognizerFailure>(&parsed)) return report_failure(*failure);
  auto setup = std::get<DecoderSetup>(std::move(parsed));
  // Emptied before the job is queued: listen refuses until the new decoder has answered.
  search_names_.clear();
  takes_.emplace(*texts[4]);
  latest_take_.reset();
  // Copied now, because `setup` is moved into the job below.
  auto first_search = setup.searches.front().name;
  on_worker(
      [this, setup = std::move(setup)] {
        // The old decoder goes before the new one is opened, so two are never held at once. If
        // opening fails the pointer stays null, which the other jobs check for.
        decoder_.reset();
        auto opened = SpeechDecoder::open(setup, SpeechDecoder::Pace::while_heard);
        if (auto* failure = std::get_if<RecognizerFailure>(&opened)) return OpenedDecoder{{}, *failure};
        decoder_ = std::get<std::unique_ptr<SpeechDecoder>>(std::move(opened));
        return OpenedDecoder{decoder_->search_names(), std::nullopt};
      },
      [this, first_search](const OpenedDecoder& opened) {
        if (opened.failure) return report_failure(*opened.failure);
        search_names_ = opened.search_names;
        active_search_ = first_search;
        report("INITIALIZED");
      });
}

void SpeechRecognizer::switch_search(const ExtensionArguments& arguments) {
  const std::string* name = text_argument(arguments, 0);
  // The set is empty until a decoder is ready, so a switch before that is answered as an unknown
  // name.
  if (!name || !search_names_.contains(*name)) {
    return report_failure({RecognizerFailure::other, "no search named " + (name ? *name : std::string())});
  }
  active_search_ = *name;
}

void SpeechRecognizer::listen() {
  // A second call during a listening is ignored without any report; the one under way goes on.
  if (listening_) return;
  if (search_names_.empty()) {
    return refuse_listening({RecognizerFailure::other, "the recognizer is not ready"});
  }
  if (!microphone_->start([this](std::span<const std::int16_t> samples) { hear(samples); })) {
    return refuse_listening({RecognizerFailure::no_microphone, "the microphone cannot be opened"});
  }
  listening_ = true;
  listening_search_ = active_search_;
  take_.clear();
  // The job has its own copy of the search name, so it does not read a member that a later
  // listening may change.
  worker_->run([this, search = listening_search_] {
    if (decoder_) decoder_->start(search);
  });
  detector_ = std::make_unique<SpeechEndDetector>(SpeechDecoder::sample_rate);
  // The timers hold weak pointers, so a waiting timer does not keep the recognizer alive.
  std::weak_ptr<SpeechRecognizer> weak = weak_from_this();
  no_speech_timer_ = loop_.call_after(no_speech_timeout_seconds, [weak] {
    auto self = weak.lock();
    // Speech heard by now leaves only the longer limit in force: a speaker who starts after 4
    // seconds and never pauses passes this check at 5 and is cut off at 15.
    if (self && !self->detector_->heard_speech()) self->finish_listening(true);
  });
  longest_take_timer_ = loop_.call_after(longest_take_seconds, [weak] {
    if (auto self = weak.lock()) self->finish_listening(true);
  });
  report("LISTENING_STARTED");
}

void SpeechRecognizer::stop_listening() {
  // Not a time-out: no "TIME_OUT" is reported, and speech heard so far is still decoded.
  if (listening_) finish_listening(false);
}

void SpeechRecognizer::shutdown() {
  // A listening cut off here gets its closing reports at once, but its take is neither written nor
  // decoded.
  if (listening_) {
    end_capture();
    report("LISTENING_STOPPED");
    report("NOT_RECOGNIZED");
  }
  stop_play_back();
  search_names_.clear();
  on_worker(
      [this] {
        // Freed on the worker, behind the jobs already queued for it. The worker itself stays, so
        // a later init can open a new decoder.
        decoder_.reset();
        return true;
      },
      [this](bool) { report("ON_DESTROY"); });
}

void SpeechRecognizer::play_back() {
  stop_play_back();
  // Before the first take of this session the folder decides: with "1.raw" and "2.raw" in it,
  // "2.raw" is played.
  auto take = latest_take_ ? latest_take_ : (takes_ ? takes_->latest() : std::nullopt);
  if (!take) return;
  auto bytes = fs::read_bytes(*take);
  if (!bytes) return;
  playback_ = loop_.service<Mixer>().play(Sound::from_pcm16(*bytes, 1, SpeechDecoder::sample_rate));
}

void SpeechRecognizer::stop_play_back() {
  if (playback_) playback_->stop();
  playback_.reset();
}

void SpeechRecognizer::hear(std::span<const std::int16_t> samples) {
  // Drops samples that arrive after the listening has ended.
  if (!listening_) return;
  take_.insert(take_.end(), samples.begin(), samples.end());
  // `samples` is only a view, and the job runs later on another thread, so it needs a copy.
  worker_->run([this, part = std::vector<std::int16_t>(samples.begin(), samples.end())] {
    if (decoder_) decoder_->hear(part);
  });
  detector_->feed(samples);
  if (detector_->speech_ended()) finish_listening(false);
}

void SpeechRecognizer::finish_listening(bool timed_out) {
  // Whichever ending comes first wins; a later one finds the flag cleared, so a listening gets one
  // result.
  if (!listening_) return;
  bool heard_speech = detector_->heard_speech();
  end_capture();
  if (timed_out) report("TIME_OUT");
  report("LISTENING_STOPPED");
  // Failing to write the take is reported as an error but does not stop the decoding, which has
  // its own copy of the samples.
  keep_take(take_);
  take_.clear();
  if (!heard_speech) {
    // The decoder has followed the take since its start, so a take without speech has to be
    // dropped there as well.
    worker_->run([this] {
      if (decoder_) decoder_->abandon();
    });
    return report("NOT_RECOGNIZED");
  }
  finish_decoding();
}

void SpeechRecognizer::end_capture() {
  // Also runs when nothing is listening, as in dispose. The samples in `take_` are left for
  // finish_listening to store.
  listening_ = false;
  if (microphone_) microphone_->stop();
  loop_.cancel(no_speech_timer_);
  loop_.cancel(longest_take_timer_);
  no_speech_timer_ = longest_take_timer_ = 0;
}

void SpeechRecognizer::keep_take(std::span<const std::int16_t> samples) {
  // `takes_` is set here because listen needs search names, and those arrive only after init has
  // set the folder. On a failed write `latest_take_` keeps the previous take.
  auto file = takes_->write(samples);
  if (!file) return report_failure({RecognizerFailure::other, "the take cannot be written"});
  latest_take_ = file;
}

// The take was searched while it was heard: only its last piece is left.
void SpeechRecognizer::finish_decoding() {
  on_worker(
      [this] { return decoder_ ? decoder_->finish() : std::string(); },
      [this](const std::string& words) {
        if (words.empty()) return report("NOT_RECOGNIZED");
        report("ON_RESULT", words);
      });
}

template <class Job, class Done>
void SpeechRecognizer::on_worker(Job job, Done done) {
  // Needs a recognizer owned by a shared_ptr, as make creates it; otherwise the weak pointer is
  // empty and each outcome is dropped.
  std::weak_ptr<SpeechRecognizer> weak = weak_from_this();
  Loop& loop = loop_;
  worker_->run([job = std::move(job), done = std::move(done), weak, &loop]() mutable {
    auto outcome = job();
    loop.post([done = std::move(done), weak, outcome = std::move(outcome)] {
      auto self = weak.lock();
      // The worker check drops an outcome that was posted before dispose while someone else still
      // holds the recognizer.
      if (self && self->worker_) done(outcome);
    });
  });
}

void SpeechRecognizer::report(const char* code, std::string level) {
  if (report_) report_(code, std::move(level));
}

void SpeechRecognizer::report_failure(const RecognizerFailure& failure) {
  report("ERROR", failure.level());
}

void SpeechRecognizer::refuse_listening(const RecognizerFailure& failure) {
  report_failure(failure);
  report("NOT_RECOGNIZED");
}

}  // namespace rt
