/*
 * Writes a file through POSIX calls. A failed open leaves an invalid descriptor, on which write,
 * sync and close all answer false.
 */
#include "runtime/fs/file_writer.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>

namespace rt::fs {
namespace {

int opened_for_writing(const Path& path) {
  // A bare name such as "a.raw" has an empty parent, which stands for the current folder.
  if (!create_folders(path.parent_path().empty() ? Path(".") : path.parent_path())) return -1;
  return ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
}

}  // namespace

FileWriter::FileWriter(const Path& path) : file_(opened_for_writing(path)) {}

bool FileWriter::write(const std::uint8_t* data, std::size_t size) {
  if (!file_.valid()) return false;
  while (size > 0) {
    // One call may take only part: if 4 of 10 bytes are written, the next round offers the other
    // 6.
    ssize_t written = ::write(file_.get(), data, size);
    if (written < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += written;
    size -= static_cast<std::size_t>(written);
  }
  return true;
}

bool FileWriter::sync() {
  return file_.valid() && ::fsync(file_.get()) == 0;
}

bool FileWriter::close() {
  return file_.close();
}

}  // namespace rt::fs
