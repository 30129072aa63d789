#pragma once
// The one format that sounds are kept and mixed in: interleaved stereo float frames (left, right) at
// 44,100 frames per second, the rate of the output device and of every decoded sound.

#include <cstddef>

namespace rt::audio {

inline constexpr int frame_rate = 44100;
inline constexpr int channels = 2;
// The block a sample-requesting sound is asked to fill.
inline constexpr std::size_t block_frames = 2048;

inline double seconds_of(std::size_t frames) { return static_cast<double>(frames) / frame_rate; }

}  // namespace rt::audio
