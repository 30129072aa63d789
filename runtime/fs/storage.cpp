#include "runtime/fs/storage.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>

#include "runtime/fs/file_descriptor.h"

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

bool write_all(int fd, const std::uint8_t* data, std::size_t size) {
  while (size > 0) {
    ssize_t written = ::write(fd, data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

template <class Container>
std::optional<Container> read_whole(const Path& path) {
  FileDescriptor file(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
  struct stat info {};
  if (!file.valid() || ::fstat(file.get(), &info) != 0 || !S_ISREG(info.st_mode)) return std::nullopt;
  Container content(static_cast<std::size_t>(info.st_size), {});
  std::size_t filled = 0;
  while (true) {
    if (filled == content.size()) content.resize(content.size() + 4096);  // the file grew since fstat
    ssize_t got = ::read(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) return std::nullopt;
    if (got == 0) break;
    filled += static_cast<std::size_t>(got);
  }
  content.resize(filled);
  return content;
}

Path folder_of(const Path& path) {
  Path parent = path.parent_path();
  return parent.empty() ? Path(".") : parent;
}

bool create_parent_folders(const Path& path) { return create_folders(folder_of(path)); }

bool sync_folder(const Path& folder) {
  FileDescriptor handle(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  return handle.valid() && ::fsync(handle.get()) == 0;
}

const std::uint8_t* bytes_of(std::string_view text) { return reinterpret_cast<const std::uint8_t*>(text.data()); }

// The temporary is hidden and unique, so two writers never share one and a listing of the folder shows
// only what was finished.
std::optional<Path> write_synced_temporary(const Path& target, std::string_view text) {
  // Named before joining: g++ 12 warns falsely (-Wrestrict) on a short literal + a returned string.
  const std::string target_name = target.filename().string();
  std::string name = (folder_of(target) / ("." + target_name + ".XXXXXX")).string();
  FileDescriptor file(::mkostemp(name.data(), O_CLOEXEC));
  if (!file.valid()) return std::nullopt;
  Path temporary(name);
  if (!write_all(file.get(), bytes_of(text), text.size()) || ::fsync(file.get()) != 0 || !file.close()) {
    ::unlink(temporary.c_str());
    return std::nullopt;
  }
  return temporary;
}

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
  std::error_code error;
  return std::filesystem::exists(path, error);
}

bool is_directory(const Path& path) {
  std::error_code error;
  return std::filesystem::is_directory(path, error);
}

std::optional<std::uint64_t> file_size(const Path& path) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(path, error)) return std::nullopt;
  auto size = std::filesystem::file_size(path, error);
  if (error) return std::nullopt;
  return size;
}

std::optional<std::string> read_text(const Path& path) { return read_whole<std::string>(path); }
std::optional<Bytes> read_bytes(const Path& path) { return read_whole<Bytes>(path); }

bool write_text(const Path& path, std::string_view text) { return write_bytes(path, bytes_of(text), text.size()); }

bool write_bytes(const Path& path, const std::uint8_t* data, std::size_t size) {
  if (!create_parent_folders(path)) return false;
  FileDescriptor file(::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666));
  return file.valid() && write_all(file.get(), data, size) && file.close();
}

bool write_atomic(const Path& path, std::string_view text) {
  if (!create_parent_folders(path)) return false;
  auto temporary = write_synced_temporary(path, text);
  if (!temporary) return false;
  if (settings().atomic_write_interruption) settings().atomic_write_interruption(*temporary);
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

std::vector<Path> list(const Path& folder) {
  std::vector<Path> entries;
  std::error_code error;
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
    all.push_back(entry);
    std::error_code error;
    if (std::filesystem::symlink_status(entry, error).type() == std::filesystem::file_type::directory) {
      auto below = list_recursive(entry);
      all.insert(all.end(), below.begin(), below.end());
    }
  }
  return all;
}

bool copy_file(const Path& from, const Path& to) {
  std::error_code error;
  if (!std::filesystem::is_regular_file(from, error) || !create_parent_folders(to)) return false;
  return std::filesystem::copy_file(from, to, std::filesystem::copy_options::overwrite_existing, error);
}

bool remove_all(const Path& path) {
  std::error_code error;
  std::filesystem::remove_all(path, error);
  return !error && !std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

bool create_folders(const Path& folder) {
  std::error_code error;
  std::filesystem::create_directories(folder, error);
  return std::filesystem::is_directory(folder, error);
}

std::uint64_t free_space(const Path& path) {
  if (settings().free_space_override) return *settings().free_space_override;
  struct statvfs volume {};
  if (::statvfs(nearest_existing(path).c_str(), &volume) != 0) return 0;
  return static_cast<std::uint64_t>(volume.f_bavail) * volume.f_frsize;
}

void set_free_space_override(std::optional<std::uint64_t> bytes) { settings().free_space_override = bytes; }

}  // namespace rt::fs
