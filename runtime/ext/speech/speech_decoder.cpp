#include "runtime/ext/speech/speech_decoder.h"

#include <pocketsphinx.h>

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <vector>

#include "runtime/ext/speech/search_dictionary.h"

namespace rt {
namespace {

// Dictionaries, grammars and models come from the server: larger files are no unit's and are not parsed.
constexpr std::uintmax_t max_file_bytes = 32u << 20;

// While heard, a take is searched in pieces of a fixed length, whatever the parts it comes in, so its words
// depend on its samples alone.
constexpr std::size_t piece_length = SpeechDecoder::sample_rate / 20;
// The search starts this long after speech is first heard, once the take's own mean cepstrum has settled
// enough to normalise its first words as a decode of the whole take would.
constexpr std::size_t search_delay = SpeechDecoder::sample_rate * 3 / 10;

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
// The take's silence is dithered here instead (SilenceDither). While heard, the lexicon is searched flat in
// one pass: the tree pass would leave a second, flat pass over the whole take for its end.
ps_decoder_t* make_decoder(const DecoderSetup& setup, SpeechDecoder::Pace pace) {
  auto model = setup.model_folder.string();
  auto search_dictionary = SearchDictionary::write(setup);
  auto dictionary = (search_dictionary ? search_dictionary->file() : setup.dictionary).string();
  const char* tree_pass = pace == SpeechDecoder::Pace::whole_take ? "yes" : "no";
  cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model.c_str(), "-dict", dictionary.c_str(),
                                 "-dither", "no", "-fwdtree", tree_pass, "-logfn", "/dev/null", nullptr);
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

// Filler words ("<sil>", "[NOISE]", "++UH++") and the sentence marks "<s>", "</s>".
bool is_filler(const std::string& word) {
  return word.front() == '<' || word.front() == '[' || word.front() == '+';
}

}  // namespace

std::variant<std::unique_ptr<SpeechDecoder>, RecognizerFailure> SpeechDecoder::open(
    const DecoderSetup& setup, Pace pace) {
  if (auto failure = unusable_file_of(setup)) return *failure;
  ps_decoder_t* raw = make_decoder(setup, pace);
  if (!raw) {
    return RecognizerFailure{RecognizerFailure::other, "the acoustic model or dictionary cannot be used"};
  }
  auto decoder = std::make_unique<SpeechDecoder>(raw, pace);
  for (const auto& search : setup.searches) {
    if (add_search(raw, search) < 0) {
      return RecognizerFailure{RecognizerFailure::other,
                               "the search cannot be made from " + search.file.string()};
    }
    decoder->search_names_.insert(search.name);
  }
  return decoder;
}

SpeechDecoder::SpeechDecoder(ps_decoder_s* decoder, Pace pace)
    : decoder_(decoder), pace_(pace), heard_mean_(ps_get_config(decoder)) {}

// An utterance left open would leave the search's lists behind.
SpeechDecoder::~SpeechDecoder() {
  abandon();
  ps_free(decoder_);
}

std::string SpeechDecoder::decode(const std::string& search, std::span<const std::int16_t> samples) {
  if (samples.empty() || !start(search)) return {};
  hear(samples);
  return finish();
}

// A new stream for each take: the decoder's estimate of the room's noise otherwise carries over.
bool SpeechDecoder::start(const std::string& search) {
  abandon();
  if (ps_set_search(decoder_, search.c_str()) < 0) return false;
  if (pace_ == Pace::while_heard && !start_hearing()) return false;
  taking_ = true;
  failed_ = false;
  return true;
}

bool SpeechDecoder::start_hearing() {
  if (ps_start_stream(decoder_) < 0 || ps_start_utt(decoder_) < 0) return false;
  searching_ = false;
  pieces_length_ = 0;
  speech_heard_at_.reset();
  speech_.emplace(sample_rate);
  heard_mean_.start();
  return true;
}

void SpeechDecoder::hear(std::span<const std::int16_t> samples) {
  if (!taking_) return;
  dither_.feed(samples, settled_);
  if (pace_ == Pace::while_heard) search_pieces(false);
}

std::string SpeechDecoder::finish() {
  if (!taking_) return {};
  dither_.finish(settled_);
  if (pace_ == Pace::whole_take) return search_whole_take();
  search_pieces(true);
  if (!searching_) start_searching();
  return end_utterance();
}

void SpeechDecoder::abandon() {
  if (taking_ && pace_ == Pace::while_heard) ps_end_utt(decoder_);
  taking_ = false;
  std::vector<std::int16_t> rest;
  dither_.finish(rest);
  settled_.clear();
  held_.clear();
}

void SpeechDecoder::search_pieces(bool take_ended) {
  std::size_t searched = 0;
  while (settled_.size() - searched >= piece_length || (take_ended && searched < settled_.size())) {
    const auto length = std::min(piece_length, settled_.size() - searched);
    search_piece(std::span(settled_).subspan(searched, length));
    searched += length;
  }
  settled_.erase(settled_.begin(), settled_.begin() + static_cast<std::ptrdiff_t>(searched));
}

void SpeechDecoder::search_piece(std::span<const std::int16_t> piece) {
  speech_->feed(piece);
  heard_mean_.add(piece);
  pieces_length_ += piece.size();
  if (searching_) {
    normalise_as_heard_so_far();
    failed_ = failed_ || ps_process_raw(decoder_, piece.data(), piece.size(), FALSE, FALSE) < 0;
    return;
  }
  held_.insert(held_.end(), piece.begin(), piece.end());
  if (!speech_heard_at_ && speech_->heard_speech()) speech_heard_at_ = pieces_length_;
  if (speech_heard_at_ && pieces_length_ >= *speech_heard_at_ + search_delay) start_searching();
}

void SpeechDecoder::start_searching() {
  searching_ = true;
  normalise_as_heard_so_far();
  if (!held_.empty()) failed_ = failed_ || ps_process_raw(decoder_, held_.data(), held_.size(), FALSE, FALSE) < 0;
  held_.clear();
}

// A decode of the whole take subtracts the take's mean cepstrum from every frame; while heard, each piece
// gets the mean of the take so far.
void SpeechDecoder::normalise_as_heard_so_far() {
  const auto& mean = heard_mean_.mean();
  if (!mean.empty()) cmn_live_set(ps_get_feat(decoder_)->cmn_struct, mean.data());
}

std::string SpeechDecoder::search_whole_take() {
  taking_ = false;
  auto take = std::move(settled_);
  settled_.clear();
  if (take.empty() || ps_start_stream(decoder_) < 0 || ps_start_utt(decoder_) < 0) return {};
  failed_ = ps_process_raw(decoder_, take.data(), take.size(), FALSE, TRUE) < 0;
  return end_utterance();
}

std::string SpeechDecoder::end_utterance() {
  taking_ = false;
  ps_end_utt(decoder_);
  if (failed_) return {};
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
