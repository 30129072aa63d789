#pragma once
// The mean cepstrum of every frame of a take heard so far, computed by a front end of the decoder's own
// settings: the normalisation a decode of the whole take so far would apply.

#include <cstdint>
#include <span>
#include <vector>

struct cmd_ln_s;
struct fe_s;

namespace rt {

class CepstralMean {
 public:
  explicit CepstralMean(cmd_ln_s* decoder_config);
  ~CepstralMean();
  CepstralMean(const CepstralMean&) = delete;
  CepstralMean& operator=(const CepstralMean&) = delete;

  void start();
  void add(std::span<const std::int16_t> samples);
  // Empty before a whole frame was heard.
  const std::vector<float>& mean() const { return mean_; }

 private:
  fe_s* front_end_;
  std::vector<std::int16_t> quiet_end_;
  std::vector<double> sum_;
  std::vector<float> mean_;
  long frames_ = 0;
  std::vector<float> cepstra_;
  std::vector<float*> rows_;
};

}  // namespace rt
