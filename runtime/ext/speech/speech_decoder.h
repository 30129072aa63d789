#pragma once
// PocketSphinx with one named search per grammar or language model. Each take is decoded whole, on a
// fresh stream and utterance, its exact digital silence dithered from a seed of its own samples, so its
// words depend on those samples alone. Not thread-safe: one thread at a time.

#include <cstdint>
#include <memory>
#include <set>
#include <span>
#include <string>
#include <variant>

#include "runtime/ext/speech/decoder_setup.h"
#include "runtime/ext/speech/recognizer_failure.h"

struct ps_decoder_s;

namespace rt {

class SpeechDecoder {
 public:
  static constexpr int sample_rate = 16000;

  // A missing or unreadable file fails with its path (code 201); a file too large for a unit, or a model,
  // dictionary or search that PocketSphinx refuses (a grammar word absent from the dictionary), with code 1.
  static std::variant<std::unique_ptr<SpeechDecoder>, RecognizerFailure> open(const DecoderSetup& setup);

  ~SpeechDecoder();
  SpeechDecoder(const SpeechDecoder&) = delete;
  SpeechDecoder& operator=(const SpeechDecoder&) = delete;

  const std::set<std::string>& search_names() const { return search_names_; }
  // The words heard in `samples` (16 kHz mono) under the named search, separated by blanks, without
  // fillers or silence marks; empty when nothing was recognized.
  std::string decode(const std::string& search, std::span<const std::int16_t> samples);

  // Use open(); public for make_unique.
  explicit SpeechDecoder(ps_decoder_s* decoder) : decoder_(decoder) {}

 private:
  static std::string spoken_words(const char* hypothesis);

  ps_decoder_s* decoder_;
  std::set<std::string> search_names_;
};

}  // namespace rt
