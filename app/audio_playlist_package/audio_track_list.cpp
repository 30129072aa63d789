/*
 * Scans a folder into a sorted list of tracks and answers searches by index into it. Playback asks
 * for a sound by such an index, and the file is loaded at that moment. Indexes hold until the next
 * load or clear.
 */
#include "app/audio_playlist_package/audio_track_list.h"

#include <algorithm>
#include <string>
#include <system_error>

#include "app/main.h"
#include "runtime/loop/loop.h"

namespace app {

void audio_track_list::load_audio_function(const std::filesystem::path& folder) {
  clear();
  std::vector<std::string> paths;
  main::get_children_function(folder.string(), &paths);
  // The order is that of texts, so "10" comes before "2".
  std::sort(paths.begin(), paths.end());
  for (const auto& path : paths) {
    std::error_code unknown;
    // The error code keeps a file that vanished meanwhile from throwing; it is skipped instead.
    if (!std::filesystem::is_regular_file(path, unknown) || std::filesystem::is_symlink(path, unknown))
      continue;
    if (auto track = audio_track::from_path(path)) tracks_.push_back(std::move(*track));
  }
}

void audio_track_list::clear() {
  tracks_.clear();
  // The cached sound goes with the list, as the same index may name another track after a reload.
  loaded_index_.reset();
  loaded_sound_.reset();
}

std::optional<std::size_t> audio_track_list::find(std::string_view kind, std::string_view title) const {
  for (std::size_t i = 0; i < tracks_.size(); ++i) {
    if (tracks_[i].kind == kind && (title.empty() || tracks_[i].of_title(title))) return i;
  }
  return {};
}

bool audio_track_list::has(std::string_view kind, std::string_view level, int unit,
                           std::string_view title) const {
  return std::any_of(tracks_.begin(), tracks_.end(), [&](const audio_track& track) {
    return track.kind == kind && track.of_book(level, unit, title);
  });
}

std::optional<std::size_t> audio_track_list::next_of_kind(std::size_t index, std::string_view kind) const {
  for (std::size_t i = index + 1; i < tracks_.size(); ++i) {
    if (tracks_[i].kind == kind) return i;
  }
  return {};
}

std::optional<std::size_t> audio_track_list::previous_of_kind(std::size_t index,
                                                              std::string_view kind) const {
  // The decrement in the test leaves out `index` itself: 3 looks at 2, 1 and 0, and 0 looks at
  // nothing. Passing size() therefore starts at the last track.
  for (std::size_t i = std::min(index, tracks_.size()); i-- > 0;) {
    if (tracks_[i].kind == kind) return i;
  }
  return {};
}

std::optional<std::size_t> audio_track_list::first_of_kind(std::string_view kind) const {
  return find(kind, "");
}

std::optional<std::size_t> audio_track_list::last_of_kind(std::string_view kind) const {
  return previous_of_kind(tracks_.size(), kind);
}

std::shared_ptr<rt::Sound> audio_track_list::sound_of(std::size_t index) {
  if (index >= tracks_.size()) return nullptr;
  // An empty loaded_index_ differs from any index, so the first request loads. Asking again for
  // the same track, as after a pause, gives the same object.
  if (loaded_index_ != index) {
    loaded_sound_ = rt::Sound::from_mp3_file(rt::Loop::current(), tracks_[index].path);
    loaded_index_ = index;
  }
  return loaded_sound_;
}

}  // namespace app
