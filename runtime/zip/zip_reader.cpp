#include "runtime/zip/zip_reader.h"

#include <sys/stat.h>
#include <zip.h>

#include <algorithm>
#include <memory>

namespace rt {
namespace {

// Content grows as it arrives, so a size that the archive only claims costs no memory.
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
  if (!archive_ || index >= entries_.size()) {
    fail("no entry " + std::to_string(index) + " in the archive");
    return std::nullopt;
  }
  const ZipEntry& entry = entries_[index];
  if (entry.size > max_entry_size_) {
    return fail_read(entry, "declares " + std::to_string(entry.size) + " bytes, more than the limit of " +
                                std::to_string(max_entry_size_));
  }
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_, index, 0), &zip_fclose);
  if (!file) return fail_read(entry, zip_strerror(archive_));
  fs::Bytes content;
  while (content.size() < entry.size) {
    std::size_t filled = content.size();
    content.resize(filled + std::min<std::uint64_t>(read_chunk, entry.size - filled));
    zip_int64_t got = zip_fread(file.get(), content.data() + filled, content.size() - filled);
    if (got < 0) return fail_read(entry, zip_file_strerror(file.get()));
    if (got == 0) {
      return fail_read(entry, "ends after " + std::to_string(filled) + " of its " + std::to_string(entry.size) +
                                  " bytes");
    }
    content.resize(filled + static_cast<std::size_t>(got));
  }
  // Reading on to the end makes libzip check the checksum, and shows content beyond the declared size.
  std::uint8_t beyond = 0;
  zip_int64_t more = zip_fread(file.get(), &beyond, 1);
  if (more < 0) return fail_read(entry, zip_file_strerror(file.get()));
  if (more > 0) return fail_read(entry, "holds more than its declared " + std::to_string(entry.size) + " bytes");
  return content;
}

bool ZipReader::fail(std::string why) {
  error_ = std::move(why);
  return false;
}

std::optional<fs::Bytes> ZipReader::fail_read(const ZipEntry& entry, const std::string& why) {
  fail("zip entry \"" + entry.shown_path() + "\": " + why);
  return std::nullopt;
}

}  // namespace rt
