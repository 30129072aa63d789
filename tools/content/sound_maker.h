#pragma once
// Makes short MP3s: speech spoken by flite (its clear "slt" voice unless another is named), or the chime and
// short tunes synthesised by sox, each normalised and encoded by lame as mono. The same input gives the same
// bytes on every run (sox without dither), so generated files can be committed and checked.

#include <cstdint>
#include <filesystem>
#include <string>
#include <vector>

#include "tools/content/built_in_sound_table.h"

namespace content {

class SoundMaker {
 public:
  static constexpr int sample_rate = 22050;
  static constexpr int bit_rate_kbps = 48;
  static constexpr const char* default_voice = "slt";

  // Intermediate WAV files go into `work_folder`.
  explicit SoundMaker(std::filesystem::path work_folder);

  // Each returns empty on success, else why not. The MP3 appears whole or not at all.
  std::string make(const BuiltInSound& sound, const std::filesystem::path& mp3) const;
  // `voice`: one of flite's built-in voices.
  std::string speak(const std::string& text, const std::filesystem::path& mp3,
                    const std::string& voice = default_voice) const;
  std::string chime(const std::filesystem::path& mp3) const;
  // The notes (such as "C5") plucked one after another, a quarter of a second apart.
  std::string tune(const std::vector<std::string>& notes, const std::filesystem::path& mp3) const;

  struct Made {
    std::vector<std::uint8_t> mp3;
    std::string error;  // empty on success
  };
  // As bytes, for a file that goes into an archive.
  Made spoken(const std::string& text, const std::string& voice = default_voice) const;
  Made tune(const std::vector<std::string>& notes) const;
  // A song's instrumental (a plucked tune repeated over `seconds`) and its sung track (the instrumental with
  // line k spoken from k * `line_seconds` on).
  struct SongTracks {
    Made instrumental, sung;
  };
  SongTracks song(const std::vector<std::string>& lines, double line_seconds, double seconds) const;

 private:
  static constexpr double note_gap = 0.25;  // seconds from one plucked note to the next

  // The notes plucked in turn into `wav`, `seconds` long.
  std::string plucked(const std::vector<std::string>& notes, double seconds, const std::string& wav) const;
  std::string instrumental_wav(double seconds, const std::string& wav) const;
  std::string sung_wav(const std::string& instrumental, const std::vector<std::string>& lines,
                       double line_seconds, double seconds, const std::string& wav) const;
  std::string encode(const std::filesystem::path& wav, const std::filesystem::path& mp3) const;
  Made bytes_of(const std::string& error, const std::filesystem::path& mp3) const;

  std::filesystem::path work_folder_;
};

}  // namespace content
