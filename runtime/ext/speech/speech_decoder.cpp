#include "runtime/ext/speech/speech_decoder.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <random>
#include <sstream>
#include <vector>

#include "runtime/ext/speech/search_dictionary.h"

namespace rt {
namespace {

// Dictionaries, grammars and models come from the server: larger files are no unit's and are not parsed.
constexpr std::uintmax_t max_file_bytes = 32u << 20;

std::optional<RecognizerFailure> unusable(const std::filesystem::path& file) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(file, error) || !std::ifstream(file).good()) {
    return RecognizerFailure{RecognizerFailure::missing_file, file.string()};
  }
  if (std::filesystem::file_size(file, error) > max_file_bytes) {
    return RecognizerFailure{RecognizerFailure::other, "too large: " + file.string()};
  }
  return std::nullopt;
}

std::optional<RecognizerFailure> unusable_file_of(const DecoderSetup& setup) {
  std::error_code error;
  if (!std::filesystem::is_directory(setup.model_folder, error)) {
    return RecognizerFailure{RecognizerFailure::missing_file, setup.model_folder.string()};
  }
  if (auto failure = unusable(setup.dictionary)) return failure;
  for (const auto& search : setup.searches) {
    if (auto failure = unusable(search.file)) return failure;
  }
  return std::nullopt;
}

// PocketSphinx's own dither is off: it draws from one random stream of the whole process, seeded when a
// decoder is made, so with it a take's words would depend on every take decoded before, by any decoder.
// The take's silence is dithered here instead (dithered()).
ps_decoder_t* make_decoder(const DecoderSetup& setup) {
  auto model = setup.model_folder.string();
  auto search_dictionary = SearchDictionary::write(setup);
  auto dictionary = (search_dictionary ? search_dictionary->file() : setup.dictionary).string();
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict", dictionary.c_str(),
                                 "-dither", "no", "-logfn", "/dev/null", nullptr);
  if (!config) return nullptr;
  ps_decoder_t* decoder = ps_init(config);
  cmd_ln_free_r(config);
  return decoder;
}

int add_search(ps_decoder_t* decoder, const DecoderSetup::Search& search) {
  auto file = search.file.string();
  if (search.kind == DecoderSetup::SearchKind::grammar) {
    return ps_set_jsgf_file(decoder, search.name.c_str(), file.c_str());
  }
  return ps_set_lm_file(decoder, search.name.c_str(), file.c_str());
}

// Exact digital silence (a WAV microphone, a muted line) leaves the decoder's estimate of the room's noise
// nothing to hold on to, and words after it are lost. Runs of it (a frame shift or longer, which no real
// microphone gives) get PocketSphinx's own dither, a quarter's chance of 1 in each sample, drawn from a
// stream seeded by the take's samples: the same samples give the same words whatever was decoded before,
// and a take with no such silence is decoded as it came.
std::vector<std::int16_t> dithered(std::span<const std::int16_t> samples) {
  constexpr std::ptrdiff_t shortest_silence = SpeechDecoder::sample_rate / 100;
  std::uint64_t hash = 14695981039346656037ull;  // FNV-1a over the samples
  for (auto sample : samples) hash = (hash ^ static_cast<std::uint16_t>(sample)) * 1099511628211ull;
  std::mt19937_64 random(hash);
  std::vector<std::int16_t> out(samples.begin(), samples.end());
  for (auto run = out.begin(); run != out.end();) {
    auto end = std::find_if(run, out.end(), [](std::int16_t sample) { return sample != 0; });
    if (end - run >= shortest_silence) {
      std::generate(run, end, [&] { return std::int16_t(random() % 4 == 0 ? 1 : 0); });
    }
    run = end == out.end() ? end : end + 1;
  }
  return out;
}

// Filler words ("<sil>", "[NOISE]", "++UH++") and the sentence marks "<s>", "</s>".
bool is_filler(const std::string& word) {
  return word.front() == '<' || word.front() == '[' || word.front() == '+';
}

}  // namespace

std::variant<std::unique_ptr<SpeechDecoder>, RecognizerFailure> SpeechDecoder::open(
    const DecoderSetup& setup) {
  if (auto failure = unusable_file_of(setup)) return *failure;
  ps_decoder_t* raw = make_decoder(setup);
  if (!raw) {
    return RecognizerFailure{RecognizerFailure::other, "the acoustic model or dictionary cannot be used"};
  }
  auto decoder = std::make_unique<SpeechDecoder>(raw);
  for (const auto& search : setup.searches) {
    if (add_search(raw, search) < 0) {
      return RecognizerFailure{RecognizerFailure::other,
                               "the search cannot be made from " + search.file.string()};
    }
    decoder->search_names_.insert(search.name);
  }
  return decoder;
}

SpeechDecoder::~SpeechDecoder() {
  ps_free(decoder_);
}

// A new stream for each take: the decoder's estimate of the room's noise otherwise carries over.
std::string SpeechDecoder::decode(const std::string& search, std::span<const std::int16_t> samples) {
  if (samples.empty() || ps_set_search(decoder_, search.c_str()) < 0 || ps_start_stream(decoder_) < 0 ||
      ps_start_utt(decoder_) < 0) {
    return {};
  }
  const auto take = dithered(samples);
  int searched = ps_process_raw(decoder_, take.data(), take.size(), FALSE, TRUE);
  ps_end_utt(decoder_);
  if (searched < 0) return {};
  std::int32_t score = 0;
  return spoken_words(ps_get_hyp(decoder_, &score));
}

std::string SpeechDecoder::spoken_words(const char* hypothesis) {
  if (!hypothesis) return {};
  std::istringstream words(hypothesis);
  std::string word;
  std::string spoken;
  while (words >> word) {
    if (is_filler(word)) continue;
    if (!spoken.empty()) spoken += ' ';
    spoken += SearchDictionary::headword(word);
  }
  return spoken;
}

}  // namespace rt
