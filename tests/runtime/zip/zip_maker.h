#pragma once
// Writes real zip archives with libzip for the tests: files (deflated or stored), folders and unix links,
// under any stored name, hostile ones included.

#include <sys/stat.h>
#include <zip.h>

#include <filesystem>
#include <string>
#include <vector>

namespace test {

class ZipMaker {
 public:
  ZipMaker& file(std::string name, std::string content, bool stored = false) {
    entries_.push_back({std::move(name), std::move(content), stored ? Kind::stored_file : Kind::file});
    return *this;
  }
  ZipMaker& folder(std::string name) {
    entries_.push_back({std::move(name), {}, Kind::folder});
    return *this;
  }
  ZipMaker& link(std::string name, std::string target) {
    entries_.push_back({std::move(name), std::move(target), Kind::link});
    return *this;
  }

  // False when libzip refused any part.
  bool write(const std::filesystem::path& path) const {
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return false;
    for (const Entry& entry : entries_) {
      if (!add(archive, entry)) {
        zip_discard(archive);
        return false;
      }
    }
    return zip_close(archive) == 0;
  }

 private:
  enum class Kind { file, stored_file, folder, link };
  struct Entry {
    std::string name;
    std::string content;
    Kind kind;
  };

  static bool add(zip_t* archive, const Entry& entry) {
    if (entry.kind == Kind::folder) return zip_dir_add(archive, entry.name.c_str(), ZIP_FL_ENC_UTF_8) >= 0;
    // The content stays alive in the maker until zip_close has read it.
    zip_source_t* source = zip_source_buffer(archive, entry.content.data(), entry.content.size(), 0);
    zip_int64_t index = source ? zip_file_add(archive, entry.name.c_str(), source, ZIP_FL_ENC_UTF_8) : -1;
    if (index < 0) {
      zip_source_free(source);
      return false;
    }
    if (entry.kind == Kind::stored_file && zip_set_file_compression(archive, index, ZIP_CM_STORE, 0) != 0) {
      return false;
    }
    if (entry.kind == Kind::link) {
      zip_uint32_t attributes = static_cast<zip_uint32_t>(S_IFLNK | 0777) << 16;
      return zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX, attributes) == 0;
    }
    return true;
  }

  std::vector<Entry> entries_;
};

}  // namespace test
