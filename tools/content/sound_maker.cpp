/*
 * Builds MP3s by running flite, sox and lame in turn through ProgramRun, with WAV files in the
 * work folder passed from one to the next. speak, chime and tune each prepare one WAV and finish
 * in encode; the forms that return Made take the same path to a file and then load it with
 * bytes_of. song makes the instrumental WAV first, because sung_wav mixes the voices over it.
 * Intermediate files have fixed names, so a later call overwrites them and two threads must not
 * share a work folder.
 */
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

// sox's silence effect as used here trims only the start, so the sound is trimmed, reversed,
// trimmed again and reversed back. pad then adds 0.05 s before and 0.1 s after, and the gain comes
// last.
std::string SoundMaker::speak(const std::string& text, const std::filesystem::path& mp3,
                              const std::string& voice) const {
  auto flite_wav = (work_folder_ / "flite.wav").string();
  auto levelled = (work_folder_ / "levelled.wav").string();
  // The text travels as a single argument, so spaces and quotes in it need no escaping.
  if (auto error = ProgramRun::run({"flite", "-voice", voice, "-t", text, "-o", flite_wav}); !error.empty()) {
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

SoundMaker::Made SoundMaker::spoken(const std::string& text, const std::string& voice) const {
  auto file = work_folder_ / "spoken.mp3";
  return bytes_of(speak(text, file, voice), file);
}

SoundMaker::Made SoundMaker::tune(const std::vector<std::string>& notes) const {
  auto file = work_folder_ / "tune.mp3";
  return bytes_of(tune(notes, file), file);
}

SoundMaker::Made SoundMaker::bytes_of(const std::string& error, const std::filesystem::path& mp3) const {
  // The error has to be looked at first: after a failed run the MP3 of an earlier call may still
  // lie under the same name, and its old bytes would pass for new ones.
  if (!error.empty()) return {{}, error};
  auto bytes = rt::fs::read_bytes(mp3);
  if (!bytes) return {{}, "cannot read " + mp3.string()};
  return {std::move(*bytes), ""};
}

// The two pluck entries fill one channel each, and "remix -" mixes both into one. The fade ends at
// 0.82 s, which is the 0.12 s delay plus the 0.7 s of synthesis, and its last 0.25 s fall to
// silence.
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

std::string SoundMaker::tune(const std::vector<std::string>& notes, const std::filesystem::path& mp3) const {
  // plucked asks sox for as many channels as there are notes, so an empty list would ask for none.
  if (notes.empty()) return "a tune without notes";
  auto tuned = (work_folder_ / "tune.wav").string();
  // Three notes are synthesised for 0.25 * 3 + 0.5 = 1.25 s each, which gives the last one time to
  // ring out.
  if (auto error = plucked(notes, note_gap * double(notes.size()) + 0.5, tuned); !error.empty()) return error;
  return encode(tuned, mp3);
}

std::string SoundMaker::plucked(const std::vector<std::string>& notes, double seconds,
                                const std::string& wav) const {
  // One channel per note, each delayed to its place, then mixed to mono: one sox run plays them in turn.
  // clang-format off
  std::vector<std::string> command = {"sox", "-D", "-V1", "-r", "44100", "-c", std::to_string(notes.size()), "-n",
                                      "-r", rate_text, "-c", "1", "-b", "16", wav,
                                      "synth", std::to_string(seconds)};
  // clang-format on
  for (const auto& note : notes) command.insert(command.end(), {"pluck", note});
  // sox matches delays to channels by position, so they must follow the order of the pluck
  // entries: three notes get 0, 0.25 and 0.5 s.
  command.push_back("delay");
  for (std::size_t i = 0; i < notes.size(); ++i) command.push_back(std::to_string(note_gap * double(i)));
  command.insert(command.end(), {"remix", "-", "highpass", "100", "gain", "-n", "-3"});
  return ProgramRun::run(command);
}

SoundMaker::SongTracks SoundMaker::song(const std::vector<std::string>& lines, double line_seconds,
                                        double seconds) const {
  const auto instrumental = (work_folder_ / "instrumental.wav").string();
  const auto sung = (work_folder_ / "sung.wav").string();
  // Without the instrumental WAV neither track can be made, so both carry the same error.
  if (auto error = instrumental_wav(seconds, instrumental); !error.empty()) return {{{}, error}, {{}, error}};
  const auto instrumental_mp3 = work_folder_ / "instrumental.mp3", sung_mp3 = work_folder_ / "sung.mp3";
  SongTracks tracks;
  // From here on the tracks fail separately: sung_wav reads the WAV and not this MP3, so an
  // encoding fault here leaves the sung track unharmed, and the reverse holds too.
  tracks.instrumental = bytes_of(encode(instrumental, instrumental_mp3), instrumental_mp3);
  const auto error = sung_wav(instrumental, lines, line_seconds, seconds, sung);
  tracks.sung = error.empty() ? bytes_of(encode(sung, sung_mp3), sung_mp3) : Made{{}, error};
  return tracks;
}

std::string SoundMaker::instrumental_wav(double seconds, const std::string& wav) const {
  const std::vector<std::string> notes = {"C4", "E4", "G4", "C5", "G4", "E4", "D4", "G4"};
  const double bar_seconds = note_gap * double(notes.size());
  const auto bar = (work_folder_ / "bar.wav").string();
  if (auto error = plucked(notes, bar_seconds, bar); !error.empty()) return error;
  // sox plays the bar once and then repeats it this many times, so rounding down still covers the
  // length. For 9 s and a bar_seconds of 2 the result is 4 repeats, five passes in all, and trim
  // cuts the surplus.
  const auto repeats = std::to_string(static_cast<int>(seconds / bar_seconds));
  const auto length = std::to_string(seconds);
  return ProgramRun::run({"sox", "-D", "-V1", bar, wav, "repeat", repeats, "trim", "0", length});
}

std::string SoundMaker::sung_wav(const std::string& instrumental, const std::vector<std::string>& lines,
                                 double line_seconds, double seconds, const std::string& wav) const {
  std::vector<std::string> mix = {"sox", "-D", "-V1", "-m", instrumental};
  for (std::size_t k = 0; k < lines.size(); ++k) {
    const auto spoken = (work_folder_ / ("line" + std::to_string(k) + ".wav")).string();
    const auto placed = (work_folder_ / ("placed" + std::to_string(k) + ".wav")).string();
    auto error = ProgramRun::run({"flite", "-voice", default_voice, "-t", lines[k], "-o", spoken});
    if (!error.empty()) return error;
    // The voice's leading silence cut, then delayed to the line's slot.
    // clang-format off
    error = ProgramRun::run({"sox", "-D", "-V1", spoken, "-r", rate_text, "-c", "1", "-b", "16", placed,
                             "silence", "1", "0.01", "0.3%",
                             "pad", std::to_string(double(k) * line_seconds)});
    // clang-format on
    if (!error.empty()) return error;
    // sox mixes only inputs of equal sample rate, which is why the placed file was written at the
    // instrumental's rate.
    mix.push_back(placed);
  }
  // The trim cuts off a voice that runs past the end of the song. The gain follows it, so the peak
  // is measured on what remains, after sox has scaled the inputs down for mixing.
  mix.insert(mix.end(), {wav, "trim", "0", std::to_string(seconds), "gain", "-n", "-1"});
  return ProgramRun::run(mix);
}

std::string SoundMaker::encode(const std::filesystem::path& wav, const std::filesystem::path& mp3) const {
  // lame writes to "x.mp3.part" beside "x.mp3". The same folder keeps the rename within one file
  // system, where it replaces an older MP3 in one step.
  auto partial = mp3;
  partial += ".part";
  if (auto error = ProgramRun::run({"lame", "--quiet", "-m", "m", "-b", std::to_string(bit_rate_kbps),
                                    wav.string(), partial.string()});
      !error.empty()) {
    // lame may have failed before it created the file. The error_code form keeps remove from
    // throwing, so the caller gets lame's error.
    std::error_code ignored;
    std::filesystem::remove(partial, ignored);
    return error;
  }
  std::error_code renamed;
  std::filesystem::rename(partial, mp3, renamed);
  return renamed ? mp3.string() + ": " + renamed.message() : "";
}

}  // namespace content
