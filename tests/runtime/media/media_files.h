#pragma once
// Real audio files for the media tests, made at run time with sox and lame in a temporary folder.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace media_test {

class MediaFiles {
 public:
  MediaFiles() {
    std::string pattern = (std::filesystem::temp_directory_path() / "media_test_XXXXXX").string();
    folder_ = mkdtemp(pattern.data());
  }
  ~MediaFiles() { std::filesystem::remove_all(folder_); }

  const std::filesystem::path& folder() const { return folder_; }

  // A sine tone of exactly `seconds` (sox rounds to whole samples), 16-bit, without dither so it repeats.
  std::filesystem::path tone_wav(const std::string& name, double seconds, int rate, int channel_count = 1) const {
    auto file = folder_ / name;
    run("sox -D -n -r " + std::to_string(rate) + " -c " + std::to_string(channel_count) + " -b 16 '" +
        file.string() + "' synth " + std::to_string(seconds) + " sine 440");
    return file;
  }

  // The tone encoded by lame; an explicit bit rate makes lame write its gapless tag at every sample rate.
  std::filesystem::path tone_mp3(const std::string& name, double seconds, int rate, int channel_count = 1) const {
    auto wav = tone_wav(name + ".wav", seconds, rate, channel_count);
    auto file = folder_ / name;
    run("lame --quiet -b 64 '" + wav.string() + "' '" + file.string() + "'");
    return file;
  }

  static std::vector<std::uint8_t> bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  }

  static std::string output_of(const std::string& command) {
    std::string text;
    if (FILE* pipe = popen(command.c_str(), "r")) {
      char buffer[256];
      while (fgets(buffer, sizeof buffer, pipe)) text += buffer;
      pclose(pipe);
    }
    return text;
  }

 private:
  static void run(const std::string& command) { ASSERT_EQ(std::system(command.c_str()), 0) << command; }

  std::filesystem::path folder_;
};

// Sets (or, given no value, removes) an environment variable for one test and puts the old value back.
class ScopedEnvironment {
 public:
  ScopedEnvironment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value) {
      setenv(name, value, 1);
    } else {
      unsetenv(name);
    }
  }
  ~ScopedEnvironment() {
    if (old_) {
      setenv(name_.c_str(), old_->c_str(), 1);
    } else {
      unsetenv(name_.c_str());
    }
  }

 private:
  std::string name_;
  std::optional<std::string> old_;
};

}  // namespace media_test
