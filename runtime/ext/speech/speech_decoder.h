#pragma once
// PocketSphinx with one named search per grammar or language model. A take's words depend on its samples
// alone: each take has a fresh stream and utterance, and its exact digital silence is dithered from a seed
// of its own samples. At the pace `whole_take` a take is searched in one pass once it has ended; at the pace
// `while_heard` it is searched piece by piece as it comes, so that at its end only the last piece is left.
// Not thread-safe: one thread at a time.

#include <cstdint>
#include <memory>
#include <optional>
#include <set>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "runtime/ext/speech/cepstral_mean.h"
#include "runtime/ext/speech/decoder_setup.h"
#include "runtime/ext/speech/recognizer_failure.h"
#include "runtime/ext/speech/silence_dither.h"
#include "runtime/ext/speech/speech_end_detector.h"

struct ps_decoder_s;

namespace rt {

class SpeechDecoder {
 public:
  static constexpr int sample_rate = 16000;
  enum class Pace { whole_take, while_heard };

  // A missing or unreadable file fails with its path (code 201); a file too large for a unit, or a model,
  // dictionary or search that PocketSphinx refuses (a grammar word absent from the dictionary), with code 1.
  static std::variant<std::unique_ptr<SpeechDecoder>, RecognizerFailure> open(const DecoderSetup& setup,
                                                                                Pace pace = Pace::whole_take);

  ~SpeechDecoder();
  SpeechDecoder(const SpeechDecoder&) = delete;
  SpeechDecoder& operator=(const SpeechDecoder&) = delete;

  const std::set<std::string>& search_names() const { return search_names_; }
  // The words heard in `samples` (16 kHz mono) under the named search, separated by blanks, without
  // fillers or silence marks; empty when nothing was recognized. The same as start(), hear() and finish().
  std::string decode(const std::string& search, std::span<const std::int16_t> samples);

  // A take heard in parts, in any size of part: the words are those of decode() of the whole take. False
  // for an unknown search; finish() then gives no words. A take still under way is dropped.
  bool start(const std::string& search);
  void hear(std::span<const std::int16_t> samples);
  std::string finish();
  // Drops the take under way, unsearched where that is still possible.
  void abandon();

  // Use open(); public for make_unique.
  SpeechDecoder(ps_decoder_s* decoder, Pace pace);

 private:
  bool start_hearing();
  void search_pieces(bool take_ended);
  void search_piece(std::span<const std::int16_t> piece);
  void start_searching();
  void normalise_as_heard_so_far();
  std::string search_whole_take();
  std::string end_utterance();
  static std::string spoken_words(const char* hypothesis);

  ps_decoder_s* decoder_;
  Pace pace_;
  std::set<std::string> search_names_;
  CepstralMean heard_mean_;
  SilenceDither dither_{sample_rate};

  bool taking_ = false;
  bool failed_ = false;
  // Dithered samples not searched yet.
  std::vector<std::int16_t> settled_;
  // While heard: the pieces taken before the search starts, and where speech was first heard.
  bool searching_ = false;
  std::vector<std::int16_t> held_;
  std::size_t pieces_length_ = 0;
  std::optional<std::size_t> speech_heard_at_;
  std::optional<SpeechEndDetector> speech_;
};

}  // namespace rt
