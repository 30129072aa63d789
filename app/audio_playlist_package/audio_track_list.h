#pragma once
// The player's track list: every track of the storage folder "AUDIO" (subfolders included; names that do
// not follow the track pattern, and folders, are left out), in the order of their full paths as texts, so
// by level, unit, kind and title. Sounds are read from their files only when a track is to play, and only
// the last one read is kept.

#include <cstddef>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <vector>

#include "app/misc_package/audio_track.h"
#include "runtime/media/sound.h"

namespace app {

class audio_track_list {
 public:
  void load_audio_function(const std::filesystem::path& folder);
  void clear();

  std::size_t size() const { return tracks_.size(); }
  bool empty() const { return tracks_.empty(); }
  const audio_track& at(std::size_t index) const { return tracks_.at(index); }
  const std::vector<audio_track>& tracks() const { return tracks_; }

  // The first track of that kind and title; an empty title takes the first track of the kind.
  std::optional<std::size_t> find(std::string_view kind, std::string_view title) const;
  bool has(std::string_view kind, std::string_view level, int unit, std::string_view title) const;
  // The nearest track of the kind after (before) `index`, without wrapping.
  std::optional<std::size_t> next_of_kind(std::size_t index, std::string_view kind) const;
  std::optional<std::size_t> previous_of_kind(std::size_t index, std::string_view kind) const;
  std::optional<std::size_t> first_of_kind(std::string_view kind) const;
  std::optional<std::size_t> last_of_kind(std::string_view kind) const;

  std::shared_ptr<rt::Sound> sound_of(std::size_t index);

 private:
  std::vector<audio_track> tracks_;
  std::optional<std::size_t> loaded_index_;
  std::shared_ptr<rt::Sound> loaded_sound_;
};

}  // namespace app
