/*
 * Copies samples through, but redraws long runs of zeros as random 0s and 1s. Zeros are held back
 * until their run either breaks, and they go out unchanged, or grows long enough for the generator
 * to start. A take must end with finish(), which releases held zeros and resets the hash.
 */
#include "runtime/ext/speech/silence_dither.h"

namespace rt {
namespace {

constexpr std::uint64_t hash_start = 14695981039346656037ull;
constexpr std::uint64_t hash_prime = 1099511628211ull;

}  // namespace

// At 16000 Hz a run must reach 160 zeros.
SilenceDither::SilenceDither(int rate) : shortest_silence_(static_cast<std::size_t>(rate / 100)), hash_(hash_start) {}

void SilenceDither::feed(std::span<const std::int16_t> samples, std::vector<std::int16_t>& out) {
  for (auto sample : samples) {
    if (sample != 0) {
      for (; held_zeros_ > 0; --held_zeros_) settle(0, out);
      random_.reset();
      settle(sample, out);
    } else if (random_) {
      settle(0, out);
    } else if (++held_zeros_ == shortest_silence_) {
      start_dithering(out);
    }
  }
}

void SilenceDither::finish(std::vector<std::int16_t>& out) {
  for (; held_zeros_ > 0; --held_zeros_) settle(0, out);
  random_.reset();
  hash_ = hash_start;
}

// The run's seed is the hash of the samples before it.
void SilenceDither::start_dithering(std::vector<std::int16_t>& out) {
  random_.emplace(hash_);
  for (; held_zeros_ > 0; --held_zeros_) settle(0, out);
}

void SilenceDither::settle(std::int16_t sample, std::vector<std::int16_t>& out) {
  // The hash takes the sample as it came, not the dithered one.
  hash_ = (hash_ ^ static_cast<std::uint16_t>(sample)) * hash_prime;
  out.push_back(random_ ? std::int16_t((*random_)() % 4 == 0 ? 1 : 0) : sample);
}

}  // namespace rt
