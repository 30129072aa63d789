#pragma once
// PocketSphinx driven directly, as the speech decoder drives it but with the dither PocketSphinx itself
// offers or none: the baseline that benchmarks measure the app's decoder against.

#include <pocketsphinx.h>

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

class BareDecoder {
 public:
  enum class Dither { none, pocketsphinx };

  // One search, a JSGF grammar (`grammar`) or a language model, from `file`, named `name`.
  BareDecoder(const std::filesystem::path& model, const std::filesystem::path& dictionary,
              const std::filesystem::path& file, const std::string& name, bool grammar,
              Dither dither = Dither::none) {
    auto model_text = model.string();
    auto dictionary_text = dictionary.string();
    const char* dither_flag = dither == Dither::none ? "no" : "yes";
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", model_text.c_str(), "-dict",
                                   dictionary_text.c_str(), "-dither", dither_flag, "-seed", "1", "-logfn",
                                   "/dev/null", nullptr);
    decoder_ = ps_init(config);
    cmd_ln_free_r(config);
    auto file_text = file.string();
    if (grammar) {
      ps_set_jsgf_file(decoder_, name.c_str(), file_text.c_str());
    } else {
      ps_set_lm_file(decoder_, name.c_str(), file_text.c_str());
    }
    ps_set_search(decoder_, name.c_str());
  }
  ~BareDecoder() { ps_free(decoder_); }
  BareDecoder(const BareDecoder&) = delete;
  BareDecoder& operator=(const BareDecoder&) = delete;

  // The hypothesis as PocketSphinx gives it, fillers and all.
  std::string decode(const std::vector<std::int16_t>& samples) {
    ps_start_stream(decoder_);
    ps_start_utt(decoder_);
    ps_process_raw(decoder_, samples.data(), samples.size(), FALSE, TRUE);
    ps_end_utt(decoder_);
    const char* hypothesis = ps_get_hyp(decoder_, nullptr);
    return hypothesis ? hypothesis : "";
  }

 private:
  ps_decoder_t* decoder_;
};
