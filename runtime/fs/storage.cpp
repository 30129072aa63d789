/*
 * Reads, writes, lists and moves files, with failures as return values. Reads of content, size and
 * existence ask PendingWrites first and go to the disk only when no change waits. Plain writes go
 * straight into the target, while write_atomic and copy_file fill a temporary beside it, sync it,
 * rename it over the target and sync the folder. Temporaries get their names from
 * create_temporary, and is_temporary_name must recognize the same pattern for the clean-up to find
 * them. The root folders, the free space override and the test hook are shared through settings().
 */
#include "runtime/fs/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <random>
#include <system_error>

#include "runtime/fs/file_descriptor.h"
#include "runtime/fs/file_writer.h"
#include "runtime/fs/pending_writes.h"

namespace rt::fs {
namespace {

struct Settings {
  Path storage_root;
  Path application_folder;
  std::optional<std::uint64_t> free_space_override;
  std::function<void(const Path&)> atomic_write_interruption;
};

Settings& settings() {
  static Settings instance;
  return instance;
}

template <class Container>
std::optional<Container> read_whole(const Path& path, std::uint64_t max_bytes) {
  if (auto pending = PendingWrites::shared().find(path)) {
    const auto& content = *pending;
    // A null content is a removal still to come, so the file already reads as missing.
    if (!content || content->size() > max_bytes) return std::nullopt;
    return Container(content->begin(), content->end());
  }
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  // Folders, pipes and devices are refused: their reported size says nothing about what a read
  // would give.
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  if (static_cast<std::uint64_t>(info.st_size) > max_bytes) return std::nullopt;
  Container content(static_cast<std::size_t>(info.st_size), {});
  std::size_t filled = 0;
  while (true) {
    // A full buffer must grow even at the expected end, because a read of zero bytes would look
    // like the end of the file. A 10-byte file fills the buffer, which grows to 4106; the next
    // read gives 0 and the content is cut back to 10.
    if (filled == content.size()) content.resize(content.size() + 4096);  // the file grew since fstat
    ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
    // Checked again because the file may have grown past the limit since its size was taken.
    if (filled > max_bytes) return std::nullopt;
  }
  content.resize(filled);
  return content;
}

Path folder_of(const Path& path) {
  Path parent = path.parent_path();
  return parent.empty() ? Path(".") : parent;
}

bool create_parent_folders(const Path& path) { return create_folders(folder_of(path)); }

bool sync_file(const Path& file) {
  FileDescriptor handle(::open(file.c_str(), O_RDONLY | O_CLOEXEC));
  return handle.valid() && ::fsync(handle.get()) == 0;
}

bool sync_folder(const Path& folder) {
  FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return handle.valid() && ::fsync(handle.get()) == 0;
}

const std::uint8_t* bytes_of(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

constexpr std::string_view temporary_ending = ".tmp";
constexpr std::size_t temporary_mark_length = 6;
constexpr int temporary_name_attempts = 100;

bool is_letter_or_digit(char c) {
  return std::isalnum(static_cast<unsigned char>(c)) != 0;
}

// "." + final name + "." + the mark + ".tmp"; the final name is not empty.
bool is_temporary_name(std::string_view name) {
  // The tail is 1 + 6 + 4 = 11 characters, so the shortest name has 13, as in ".a.Q3b9Zk.tmp".
  const std::size_t tail = 1 + temporary_mark_length + temporary_ending.size();
  if (name.size() < 2 + tail || name.front() != '.' || !name.ends_with(temporary_ending)) return false;
  std::string_view mark = name.substr(name.size() - tail, 1 + temporary_mark_length);
  return mark.front() == '.' && std::all_of(mark.begin() + 1, mark.end(), is_letter_or_digit);
}

std::string temporary_mark() {
  static constexpr std::string_view alphabet =
      "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, so threads making names at the same time share no state.
  thread_local std::mt19937 random{std::random_device{}()};
  std::uniform_int_distribution<std::size_t> pick(0, alphabet.size() - 1);
  std::string mark;
  for (std::size_t i = 0; i < temporary_mark_length; ++i) mark += alphabet[pick(random)];
  return mark;
}

// `create` makes the named entry only when nothing is there, so two writers never share a temporary.
std::optional<Path> create_temporary(const Path& target, const std::function<bool(const Path&)>& create) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  const std::string target_name = target.filename().string();
  // Only a name already taken is worth another mark; any other error ends the search at once.
  // `create` must therefore leave errno as its failing call set it.
  for (int attempt = 0; attempt < temporary_name_attempts; ++attempt) {
    Path temporary =
        folder_of(target) / ("." + target_name + "." + temporary_mark() + std::string(temporary_ending));
    if (create(temporary)) return temporary;
    if (errno != EEXIST) return std::nullopt;
  }
  return std::nullopt;
}

std::optional<Path> write_synced_temporary(const Path& target, std::string_view text) {
  auto temporary = create_temporary_file(target);
  if (!temporary) return std::nullopt;
  FileWriter file(*temporary);
  // The order matters: the sync covers all the bytes written, and the name is handed out for
  // renaming only after close has reported no late failure.
  if (file.write(bytes_of(text), text.size()) && file.sync() && file.close()) return temporary;
  ::unlink(temporary->c_str());
  return std::nullopt;
}

// Looks at the entry itself, so a link to a folder does not count. The recursive walks rely on
// this to stay inside their folder and not run in circles.
bool is_real_folder(const Path& path) {
  std::error_code error;
  return std::filesystem::symlink_status(path, error).type() == std::filesystem::file_type::directory;
}

// With only "/data" present, "/data/a/b" gives "/data"; a relative path with no existing part ends
// up empty and gives ".". The comparison with the parent stops the loop at the root, which is its
// own parent.
Path nearest_existing(Path path) {
  std::error_code error;
  while (!path.empty() && !std::filesystem::exists(path, error) && path != path.parent_path()) {
    path = path.parent_path();
  }
  return path.empty() ? Path(".") : path;
}

}  // namespace

void set_storage_root(const Path& folder) { settings().storage_root = folder; }
void set_application_folder(const Path& folder) { settings().application_folder = folder; }
const Path& storage_root() { return settings().storage_root; }
const Path& application_folder() { return settings().application_folder; }

bool exists(const Path& path) {
  // A waiting write counts as an existing file and a waiting removal as none, whatever the disk
  // holds.
  if (auto pending = PendingWrites::shared().find(path)) return *pending != nullptr;
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool is_directory(const Path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::optional<std::uint64_t> file_size(const Path& path) {
  if (auto pending = PendingWrites::shared().find(path)) {
    return *pending ? std::optional<std::uint64_t>((*pending)->size()) : std::nullopt;
  }
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

std::optional<std::string> read_text(const Path& path, std::uint64_t max_bytes) {
  return read_whole<std::string>(path, max_bytes);
}
std::optional<Bytes> read_bytes(const Path& path, std::uint64_t max_bytes) {
  return read_whole<Bytes>(path, max_bytes);
}

bool write_text(const Path& path, std::string_view text) { return write_bytes(path, bytes_of(text), text.size()); }

bool write_bytes(const Path& path, const std::uint8_t* data, std::size_t size) {
  // Opening empties the old file, so a failure midway leaves a shortened one; write_atomic is for
  // content that must survive that.
  FileWriter file(path);
  return file.write(data, size) && file.close();
}

bool write_atomic(const Path& path, std::string_view text) {
  // The temporary is created beside the target, so the folder has to exist first.
  if (!create_parent_folders(path)) return false;
  auto temporary = write_synced_temporary(path, text);
  if (!temporary) return false;
  if (settings().atomic_write_interruption) settings().atomic_write_interruption(*temporary);
  // Both names are in the same folder, so the rename replaces the target in one step and a reader
  // sees either the old file or the new one.
  if (::rename(temporary->c_str(), path.c_str()) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  // Without this the rename itself may be lost with the power, bringing back the old file.
  return sync_folder(folder_of(path));
}

void set_atomic_write_interruption(std::function<void(const Path& temporary)> interruption) {
  settings().atomic_write_interruption = std::move(interruption);
}

std::optional<Path> create_temporary_file(const Path& target) {
  return create_temporary(target, [](const Path& temporary) {
    // O_EXCL makes the open fail with EEXIST when the name is taken. Closing an invalid descriptor
    // makes no system call, so that errno reaches create_temporary unchanged.
    return FileDescriptor(::open(temporary.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666)).close();
  });
}

std::optional<Path> create_temporary_folder(const Path& target) {
  return create_temporary(target,
                          [](const Path& temporary) { return ::mkdir(temporary.c_str(), 0777) == 0; });
}

void remove_leftover_temporaries(const Path& folder) {
  // The list is complete before anything is deleted, so removals do not disturb the walk.
  for (const Path& entry : list(folder)) {
    if (is_temporary_name(entry.filename().native())) {
      // Qualified because a plain remove_all would also find the std::filesystem one through the
      // argument's type.
      rt::fs::remove_all(entry);
    } else if (is_real_folder(entry)) {
      remove_leftover_temporaries(entry);
    }
  }
}

std::vector<Path> list(const Path& folder) {
  std::vector<Path> entries;
  std::error_code error;
  // A missing folder gives an empty list, and an error midway ends the list with the entries found
  // so far.
  for (std::filesystem::directory_iterator it(folder, error), end; !error && it != end; it.increment(error)) {
    entries.push_back(it->path());
  }
  std::sort(entries.begin(), entries.end(),
            [](const Path& a, const Path& b) { return a.filename().native() < b.filename().native(); });
  return entries;
}

std::vector<Path> list_recursive(const Path& folder) {
  std::vector<Path> all;
  for (const Path& entry : list(folder)) {
    // A folder comes before its contents: "a", "a/x", "b".
    all.push_back(entry);
    if (is_real_folder(entry)) {
      auto below = list_recursive(entry);
      all.insert(all.end(), below.begin(), below.end());
    }
  }
  return all;
}

bool copy_file(const Path& from, const Path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error) || !create_parent_folders(to)) return false;
  auto temporary = create_temporary_file(to);
  if (!temporary) return false;
  // Overwriting is needed because the temporary already exists, empty. The chain stops at the
  // first failure, so the target is replaced only by a complete, synced copy.
  if (!std::filesystem::copy_file(from, *temporary, std::filesystem::copy_options::overwrite_existing, error) ||
      !sync_file(*temporary) || ::rename(temporary->c_str(), to.c_str()) != 0) {
    ::unlink(temporary->c_str());
    return false;
  }
  return sync_folder(folder_of(to));
}

bool remove_all(const Path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  // A path that was never there counts as success. The status is that of the entry itself, so a
  // dangling link left behind is still noticed.
  return !error && !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool create_folders(const Path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  // The result of the creation is not used, as it is also false for a folder that already existed.
  // What counts is whether a folder is there now; a plain file of that name gives false.
  return std::filesystem::is_directory(folder, error);
}

bool rename(const Path& from, const Path& to) {
  return ::rename(from.c_str(), to.c_str()) == 0;
}

// If `from` holds "a/x" and "b" and `into` holds "a/y", then "a" is merged to hold both and "b"
// moves whole. The first failure stops the work: what has moved stays moved and the rest remains
// in `from`, so another call can go on from there.
bool merge_into(const Path& from, const Path& into) {
  for (const Path& entry : list(from)) {
    Path target = into / entry.filename();
    bool merged = is_real_folder(entry) && is_real_folder(target) ? merge_into(entry, target)
                                                                  : rt::fs::rename(entry, target);
    if (!merged) return false;
  }
  // rmdir removes only an empty folder, so an entry that appeared meanwhile gives false instead of
  // being deleted.
  return ::rmdir(from.c_str()) == 0;
}

std::uint64_t free_space(const Path& path) {
  if (settings().free_space_override) return *settings().free_space_override;
  struct statvfs volume {};
  // statvfs needs a path that exists, while callers may ask about a file yet to be created.
  if (::statvfs(nearest_existing(path).c_str(), &volume) != 0) return 0;
  // Widened before multiplying, so large volumes do not overflow a narrower type: 1000 free blocks
  // of 4096 bytes are 4096000 bytes. f_bavail leaves out the blocks reserved for privileged users.
  return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

void set_free_space_override(std::optional<std::uint64_t> bytes) { settings().free_space_override = bytes; }

}  // namespace rt::fs
