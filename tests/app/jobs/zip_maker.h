#pragma once
// Zip archives made in memory with libzip, with whatever entry names a test needs, hostile ones included.

#include <sys/stat.h>
#include <zip.h>

#include <cstdint>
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
