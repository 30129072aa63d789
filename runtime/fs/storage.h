#pragma once
// The app's two folders and the file operations on them: the private storage folder (read and write) and
// the read-only application folder. Failures are return values, never exceptions.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace rt::fs {

using Path = std::filesystem::path;
using Bytes = std::vector<std::uint8_t>;

// Both folders are settings of the program; tests point them at temporary folders.
void set_storage_root(const Path& folder);
void set_application_folder(const Path& folder);
const Path& storage_root();
const Path& application_folder();

// exists, file_size, read_text and read_bytes answer for a file that the synced writer has yet to write or
// remove as it will be once it has (synced_writer.h).
bool exists(const Path& path);
bool is_directory(const Path& path);
// The size of a regular file; nothing when there is none at `path`.
std::optional<std::uint64_t> file_size(const Path& path);

// The whole file; nothing when it cannot be read or is larger than `max_bytes`, which its size on disk
// shows before anything is read or allocated.
inline constexpr std::uint64_t no_size_limit = UINT64_MAX;
std::optional<std::string> read_text(const Path& path, std::uint64_t max_bytes = no_size_limit);
std::optional<Bytes> read_bytes(const Path& path, std::uint64_t max_bytes = no_size_limit);

// Plain writes; each creates the folders missing on the way and replaces what was there.
bool write_text(const Path& path, std::string_view text);
bool write_bytes(const Path& path, const std::uint8_t* data, std::size_t size);
inline bool write_bytes(const Path& path, const Bytes& bytes) {
  return write_bytes(path, bytes.data(), bytes.size());
}
// For files that hold an account or scores: a temporary file beside the target, fsync, rename over the
// target, fsync of the folder, so an interrupted write leaves the old file whole. On failure the temporary
// is removed and the old file stays; after a kill it stays behind for remove_leftover_temporaries.
bool write_atomic(const Path& path, std::string_view text);
// Tests only: runs between the synced temporary and the rename, to stand for a crash or power loss there.
void set_atomic_write_interruption(std::function<void(const Path& temporary)> interruption);

// Temporaries: what a job writes before it is whole (write_atomic's file, a download streaming into its
// file, an unpack's staging folder) is hidden and named for what it becomes, in the folder where that will
// be: "." + its final name + "." + six letters or digits + ".tmp", e.g. "xml/.user_data.xml.Q3b9Zk.tmp".
// Nothing else in the storage is named so, and a job removes or renames its temporary when it ends, so one
// found when the app starts was left by a kill or a power loss.
//
// Each creates a new, empty temporary for `target` (a file or a folder), or answers nothing.
std::optional<Path> create_temporary_file(const Path& target);
std::optional<Path> create_temporary_folder(const Path& target);
// Removes every temporary below `folder`, at any depth (links are not followed); everything else stays.
void remove_leftover_temporaries(const Path& folder);

// Every file and folder below `folder`, depth first, in name order; empty when it is missing. Links are
// listed but not followed.
std::vector<Path> list_recursive(const Path& folder);
// The entries directly in `folder`, in name order, each as `folder` / name.
std::vector<Path> list(const Path& folder);

// Copies one file, creating the folders missing on the way to `to` and replacing a file there. The copy is
// made as write_atomic makes its file, so a stop at any moment leaves at `to` what was there or the whole copy.
bool copy_file(const Path& from, const Path& to);
// Deletes a file or a folder with everything in it; true when nothing is left at `path`.
bool remove_all(const Path& path);
bool create_folders(const Path& folder);
// Moves a file or a folder in one step within a volume, replacing a file (or an empty folder) at `to`.
bool rename(const Path& from, const Path& to);
// Moves everything below the folder `from` to the same place below the folder `into`: what `into` lacks
// moves whole in one step, a folder that both hold is merged, a file replaces a file. `from` is removed.
bool merge_into(const Path& from, const Path& into);
// Free bytes on the volume that holds `path` (or its nearest existing parent); 0 when it cannot be read.
std::uint64_t free_space(const Path& path);
// A setting that replaces the measured free space (tests of a full storage); nothing is measured while set.
void set_free_space_override(std::optional<std::uint64_t> bytes);

}  // namespace rt::fs
