#pragma once
// Zip archives made in memory with libzip, with whatever entry names a test needs, hostile ones included.

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"

namespace jobs_test {

struct zip_item {
  std::string name;  // a folder ends with "/"
  std::string content;
  bool link = false;  // stored as a unix symbolic link whose target is the content
};

// Stored entries keep their content readable in the archive's bytes, so a test can damage one in place.
inline rt::fs::Bytes make_zip(const std::vector<zip_item>& items, bool compressed = true) {
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* buffer = zip_source_buffer_create(nullptr, 0, 0, &error);
  zip_source_keep(buffer);
  zip_t* archive = zip_open_from_source(buffer, ZIP_TRUNCATE, &error);
  for (const auto& item : items) {
    zip_int64_t index = 0;
    if (!item.name.empty() && item.name.back() == '/') {
      index = zip_dir_add(archive, item.name.c_str(), ZIP_FL_ENC_RAW);
    } else {
      zip_source_t* content = zip_source_buffer(archive, item.content.data(), item.content.size(), 0);
      index = zip_file_add(archive, item.name.c_str(), content, ZIP_FL_ENC_RAW);
      zip_set_file_compression(archive, index, compressed ? ZIP_CM_DEFLATE : ZIP_CM_STORE, 0);
    }
    if (item.link) {
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, (S_IFLNK | 0777u) << 16);
    }
  }
  zip_close(archive);
  rt::fs::Bytes bytes;
  zip_stat_t stat;
  zip_source_stat(buffer, &stat);
  bytes.resize(stat.size);
  zip_source_open(buffer);
  zip_source_read(buffer, bytes.data(), bytes.size());
  zip_source_close(buffer);
  zip_source_free(buffer);
  zip_error_fini(&error);
  return bytes;
}

// An archive of `count` small files "<folder>/file<N>.txt".
inline rt::fs::Bytes make_numbered_zip(int count, const std::string& folder = "book1") {
  std::vector<zip_item> items;
  for (int i = 0; i < count; ++i) {
    items.push_back({folder + "/file" + std::to_string(i) + ".txt", "content of file " + std::to_string(i)});
  }
  return make_zip(items);
}

inline std::uint32_t read_le32(const rt::fs::Bytes& bytes, std::size_t at) {
  return bytes[at] | bytes[at + 1] << 8 | bytes[at + 2] << 16 | std::uint32_t{bytes[at + 3]} << 24;
}

inline std::uint16_t read_le16(const rt::fs::Bytes& bytes, std::size_t at) {
  return static_cast<std::uint16_t>(bytes[at] | bytes[at + 1] << 8);
}

inline void write_le32(rt::fs::Bytes& bytes, std::size_t at, std::uint32_t value) {
  for (int i = 0; i < 4; ++i) bytes[at + i] = static_cast<std::uint8_t>(value >> (8 * i));
}

// Makes the archive (of make_zip, without a comment) declare `size` uncompressed bytes for the entry
// `name`, in its central directory and its local header alike, whatever its content really holds.
inline void declare_size(rt::fs::Bytes& bytes, const std::string& name, std::uint32_t size) {
  const std::size_t end_record = bytes.size() - 22;
  std::size_t record = read_le32(bytes, end_record + 16);
  for (int entry = 0; entry < read_le16(bytes, end_record + 10); ++entry) {
    const std::size_t name_size = read_le16(bytes, record + 28);
    if (std::string(bytes.begin() + record + 46, bytes.begin() + record + 46 + name_size) == name) {
      write_le32(bytes, record + 24, size);
      write_le32(bytes, read_le32(bytes, record + 42) + 22, size);
      return;
    }
    record += 46 + name_size + read_le16(bytes, record + 30) + read_le16(bytes, record + 32);
  }
  throw std::invalid_argument("no entry " + name);
}

// Nothing but the end-of-central-directory record: a well-formed archive without entries.
inline rt::fs::Bytes empty_zip() {
  rt::fs::Bytes bytes(22, 0);
  bytes[0] = 'P';
  bytes[1] = 'K';
  bytes[2] = 5;
  bytes[3] = 6;
  return bytes;
}

}  // namespace jobs_test
