#pragma once
// Writes one file in pieces, for content that arrives bit by bit or is too large to hold whole in memory.
// Opening creates the folders missing on the way and replaces a file there. A failure is a false answer
// with errno telling why (ENOSPC for a full volume); the writer is then of no further use.
//
//   rt::fs::FileWriter file(path);
//   while (file.is_open() && more()) if (!file.write(piece.data(), piece.size())) return fail(errno);
//   if (!file.close()) return fail(errno);

#include <cstddef>
#include <cstdint>

#include "runtime/fs/file_descriptor.h"
#include "runtime/fs/storage.h"

namespace rt::fs {

class FileWriter {
 public:
  explicit FileWriter(const Path& path);
  FileWriter(const FileWriter&) = delete;
  FileWriter& operator=(const FileWriter&) = delete;

  bool is_open() const { return file_.valid(); }
  bool write(const std::uint8_t* data, std::size_t size);
  // Puts what was written on the disk before answering.
  bool sync();
  // Closing can report a write that failed late (NFS, quota), so it is checked.
  bool close();

 private:
  FileDescriptor file_;
};

}  // namespace rt::fs
