#include "tools/content/sound_maker.h"

#include <system_error>

#include "runtime/fs/storage.h"
#include "tools/content/program_run.h"

namespace content {

namespace {

const std::string rate_text = std::to_string(SoundMaker::sample_rate);

}  // namespace

SoundMaker::SoundMaker(std::filesystem::path work_folder) : work_folder_(std::move(work_folder)) {}

std::string SoundMaker::make(const BuiltInSound& sound, const std::filesystem::path& mp3) const {
  return sound.use == BuiltInSound::Use::chime ? chime(mp3) : speak(sound.text, mp3);
}

std::string SoundMaker::speak(const std::string& text, const std::filesystem::path& mp3) const {
  auto flite_wav = (work_folder_ / "flite.wav").string();
  auto levelled = (work_folder_ / "levelled.wav").string();
  if (auto error = ProgramRun::run({"flite", "-voice", "slt", "-t", text, "-o", flite_wav}); !error.empty()) {
    return error;
  }
  // flite's own silence trimmed to a short lead and tail, so a voice starts when it is played and ends
  // before what follows it; peak at -1 dB so every voice plays at the same loudness.
  // clang-format off
  if (auto error = ProgramRun::run({"sox", "-D", "-V1", flite_wav,
                                    "-r", rate_text, "-c", "1", "-b", "16", levelled,
                                    "silence", "1", "0.01", "0.3%", "reverse",
                                    "silence", "1", "0.01", "0.3%", "reverse",
                                    "pad", "0.05", "0.1",
                                    "gain", "-n", "-1"});
      // clang-format on
      !error.empty()) {
    return error;
  }
  return encode(levelled, mp3);
}

SoundMaker::Spoken SoundMaker::spoken(const std::string& text) const {
  auto file = work_folder_ / "spoken.mp3";
  if (auto error = speak(text, file); !error.empty()) return {{}, error};
  auto bytes = rt::fs::read_bytes(file);
  if (!bytes) return {{}, "cannot read " + file.string()};
  return {std::move(*bytes), ""};
}

std::string SoundMaker::chime(const std::filesystem::path& mp3) const {
  auto chimed = (work_folder_ / "chime.wav").string();
  // Two plucked notes a fifth apart (C6, then G6 0.12 s later), mixed to mono and faded out. Plucks need
  // 44.1 kHz; the output is resampled.
  // clang-format off
  if (auto error = ProgramRun::run({"sox", "-D", "-V1", "-r", "44100", "-c", "2", "-n",
                                    "-r", rate_text, "-c", "1", "-b", "16", chimed,
                                    "synth", "0.7", "pluck", "C6", "pluck", "G6",
                                    "delay", "0", "0.12",
                                    "remix", "-",
                                    "highpass", "200",
                                    "gain", "-n", "-3",
                                    "fade", "0", "0.82", "0.25"});
      // clang-format on
      !error.empty()) {
    return error;
  }
  return encode(chimed, mp3);
}

std::string SoundMaker::encode(const std::filesystem::path& wav, const std::filesystem::path& mp3) const {
  auto partial = mp3;
  partial += ".part";
  if (auto error = ProgramRun::run({"lame", "--quiet", "-m", "m", "-b", std::to_string(bit_rate_kbps),
                                    wav.string(), partial.string()});
      !error.empty()) {
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return error;
  }
  std::error_code renamed;
  std::filesystem::rename(partial, mp3, renamed);
  return renamed ? mp3.string() + ": " + renamed.message() : "";
}

}  // namespace content
