#include "runtime/zip/zip_reader.h"

#include <sys/stat.h>
#include <zip.h>

namespace rt {
namespace {

constexpr std::size_t read_chunk = 64 * 1024;

bool is_unix_link(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::string libzip_text(zip_error_t* error) { return zip_error_strerror(error); }

}  // namespace

ZipReader::ZipReader(std::uint64_t max_entry_size) : max_entry_size_(max_entry_size) {}

ZipReader::~ZipReader() { close(); }

bool ZipReader::open_file(const fs::Path& path) {
  close();
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_file_create(path.c_str(), 0, -1, &error);
  if (!source) {
    std::string why = libzip_text(&error);
    zip_error_fini(&error);
    return fail("cannot open " + path.string() + ": " + why);
  }
  zip_error_fini(&error);
  return open_source(source, path.string());
}

bool ZipReader::open_bytes(fs::Bytes bytes) {
  close();
  bytes_ = std::move(bytes);
  zip_error_t error;
  zip_error_init(&error);
  zip_source_t* source = zip_source_buffer_create(bytes_.data(), bytes_.size(), 0, &error);
  zip_error_fini(&error);
  if (!source) return fail("cannot read the archive bytes");
  return open_source(source, "the archive in memory");
}

bool ZipReader::open_source(zip_source_t* source, const std::string& what) {
  zip_error_t error;
  zip_error_init(&error);
  archive_ = zip_open_from_source(source, ZIP_RDONLY | ZIP_CHECKCONS, &error);
  std::string why = libzip_text(&error);
  zip_error_fini(&error);
  if (!archive_) {
    zip_source_free(source);
    close();
    return fail(what + " is not a readable zip archive: " + why);
  }
  if (!read_entries()) {
    close();
    return false;
  }
  error_.clear();
  return true;
}

bool ZipReader::read_entries() {
  zip_int64_t count = zip_get_num_entries(archive_, 0);
  for (zip_int64_t index = 0; index < count; ++index) {
    zip_stat_t stat;
    zip_stat_init(&stat);
    auto needed = ZIP_STAT_NAME | ZIP_STAT_SIZE;
    if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & needed) != needed) {
      return fail("entry " + std::to_string(index) + " cannot be read: " + zip_strerror(archive_));
    }
    entries_.push_back({stat.name, stat.size, is_unix_link(archive_, index)});
  }
  return true;
}

void ZipReader::close() {
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
  entries_.clear();
  bytes_.clear();
  bytes_.shrink_to_fit();
}

std::optional<fs::Bytes> ZipReader::read(std::size_t index) {
  auto stream = open_entry(index);
  if (!stream) return std::nullopt;
  fs::Bytes content;
  for (;;) {
    // Content grows as it arrives, so a size that the archive only claims costs no memory.
    std::size_t filled = content.size();
    content.resize(filled + read_chunk);
    auto got = stream->read(content.data() + filled, read_chunk);
    if (!got) {
      fail(stream->error());
      return std::nullopt;
    }
    content.resize(filled + *got);
    if (*got == 0) return content;
  }
}

std::optional<ZipEntryStream> ZipReader::open_entry(std::size_t index) {
  if (!archive_ || index >= entries_.size()) {
    fail("no entry " + std::to_string(index) + " in the archive");
    return std::nullopt;
  }
  const ZipEntry& entry = entries_[index];
  if (entry.size > max_entry_size_) {
    fail_read(entry, "declares " + std::to_string(entry.size) + " bytes, more than the limit of " +
                         std::to_string(max_entry_size_));
    return std::nullopt;
  }
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) {
    fail_read(entry, zip_strerror(archive_));
    return std::nullopt;
  }
  return ZipEntryStream(file, entry);
}

bool ZipReader::fail(std::string why) {
  error_ = std::move(why);
  return false;
}

bool ZipReader::fail_read(const ZipEntry& entry, const std::string& why) {
  return fail("zip entry \"" + entry.shown_path() + "\": " + why);
}

}  // namespace rt
