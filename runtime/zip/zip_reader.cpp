/*
 * Opens an archive from a path or from memory, lists its entries once, and then hands out their
 * content by index. Both ways of opening meet in open_source, which fills entries_ and packings_
 * in step. open_entry picks between decoding a small deflated entry whole and streaming it through
 * libzip, and read collects either kind into one buffer. Failures leave their text in error_,
 * which close() does not clear.
 */
#include "runtime/zip/zip_reader.h"

#include <libdeflate.h>
#include <sys/stat.h>
#include <zip.h>

#include <memory>

namespace rt {
namespace {

constexpr std::size_t read_chunk = 64 * 1024;

bool is_unix_link(zip_t* archive, zip_uint64_t index) {
  zip_uint8_t system = 0;
  zip_uint32_t attributes = 0;
  if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) != 0) return false;
  // Unix archives keep the file mode in the upper 16 bits. For 0xA1FF0000 the mode is 0xA1FF, and
  // its type bits 0xA000 mean a symbolic link.
  return system == ZIP_OPSYS_UNIX && ((attributes >> 16) & S_IFMT) == S_IFLNK;
}

std::string libzip_text(zip_error_t* error) { return zip_error_strerror(error); }

std::string libzip_text(int code) {
  zip_error_t error;
  zip_error_init_with_code(&error, code);
  // Copied before zip_error_fini, which may free the text.
  std::string text = zip_error_strerror(&error);
  zip_error_fini(&error);
  return text;
}

}  // namespace

ZipReader::ZipReader(std::uint64_t max_entry_size) : max_entry_size_(max_entry_size) {}

ZipReader::~ZipReader() { close(); }

bool ZipReader::open_file(const fs::Path& path) {
  // The previous archive goes first, so a failed open leaves the reader empty and not on the old
  // content.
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
  // libzip reads from this buffer without copying or freeing it, so it has to live as long as the
  // archive. It is filled after close(), which empties it.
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
    // An opened archive takes over the source; after a failed open it still belongs to the caller
    // and has to be freed here.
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
    // Name and size are required. The packing details below are optional: an entry that lacks any
    // of them is marked as not deflated and takes the streaming way.
    auto needed = ZIP_STAT_NAME | ZIP_STAT_SIZE;
    if (zip_stat_index(archive_, index, 0, &stat) != 0 || (stat.valid & needed) != needed) {
      return fail("entry " + std::to_string(index) + " cannot be read: " + zip_strerror(archive_));
    }
    entries_.push_back({stat.name, stat.size, is_unix_link(archive_, index)});
    auto packed = ZIP_STAT_COMP_METHOD | ZIP_STAT_COMP_SIZE | ZIP_STAT_CRC | ZIP_STAT_ENCRYPTION_METHOD;
    // Pushed once for each entry, so one index fits both lists.
    packings_.push_back({(stat.valid & packed) == packed && stat.comp_method == ZIP_CM_DEFLATE &&
                             stat.encryption_method == ZIP_EM_NONE,
                         stat.comp_size, stat.crc});
  }
  return true;
}

void ZipReader::close() {
  // Closes without writing anything back. It runs before bytes_ is cleared because an archive in
  // memory still refers to those bytes.
  if (archive_) zip_discard(archive_);
  archive_ = nullptr;
  entries_.clear();
  packings_.clear();
  bytes_.clear();
  // clear() alone keeps the capacity, which for an archive in memory is its whole size.
  bytes_.shrink_to_fit();
}

std::optional<fs::Bytes> ZipReader::read(std::size_t index) {
  auto stream = open_entry(index);
  if (!stream) return std::nullopt;
  fs::Bytes content;
  for (;;) {
    // Content grows as it arrives, so a size that the archive only claims costs no memory.
    std::size_t filled = content.size();
    // Grows by a full chunk and is trimmed to what arrived. With full reads, 100000 bytes come as
    // 65536, 34464 and then 0, the 0 being the checked end; stopping at the declared size would
    // skip that check.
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
  // Tested before anything is opened or allocated; a size equal to the limit passes.
  if (entry.size > max_entry_size_) {
    fail_read(entry, "declares " + std::to_string(entry.size) + " bytes, more than the limit of " +
                         std::to_string(max_entry_size_));
    return std::nullopt;
  }
  if (decodes_whole(index)) return decoded_whole(index);
  zip_file_t* file = zip_fopen_index(archive_, index, 0);
  if (!file) {
    fail_read(entry, zip_strerror(archive_));
    return std::nullopt;
  }
  // The stream gets its own copy of the entry, but the file still belongs to archive_.
  return ZipEntryStream(file, entry);
}

bool ZipReader::decodes_whole(std::size_t index) const {
  const Packing& packing = packings_[index];
  // Both sizes are bounded because decoded_whole allocates both buffers in full before it decodes.
  return packing.deflated && entries_[index].size <= whole_decode_bytes &&
         packing.compressed_size <= whole_decode_bytes;
}

// Fails with the words of the streaming decoder for the same faults.
std::optional<ZipEntryStream> ZipReader::decoded_whole(std::size_t index) {
  const ZipEntry& entry = entries_[index];
  const Packing& packing = packings_[index];
  // With this flag libzip hands over the raw deflate data, so the size and checksum tests have to
  // be made below. The unique_ptr closes the file on each return.
  std::unique_ptr<zip_file_t, decltype(&zip_fclose)> file(zip_fopen_index(archive_, index, ZIP_FL_COMPRESSED),
                                                          &zip_fclose);
  if (!file) {
    fail_read(entry, zip_strerror(archive_));
    return std::nullopt;
  }
  fs::Bytes packed(packing.compressed_size);
  for (std::size_t filled = 0; filled < packed.size();) {
    zip_int64_t got = zip_fread(file.get(), packed.data() + filled, packed.size() - filled);
    // A 0 before the buffer is full means the data stopped early; libzip sets no error for that,
    // so the text of its read error is used.
    if (got <= 0) {
      fail_read(entry, got < 0 ? zip_file_strerror(file.get()) : libzip_text(ZIP_ER_READ));
      return std::nullopt;
    }
    filled += static_cast<std::size_t>(got);
  }
  fs::Bytes content(entry.size);
  std::size_t decoded = 0;
  std::unique_ptr<libdeflate_decompressor, decltype(&libdeflate_free_decompressor)> decoder(
      libdeflate_alloc_decompressor(), &libdeflate_free_decompressor);
  if (!decoder) {
    fail_read(entry, libzip_text(ZIP_ER_MEMORY));
    return std::nullopt;
  }
  std::size_t used = 0;
  // Passing &decoded makes a short output count as success with its length stored, so it can be
  // reported below with both numbers.
  auto result = libdeflate_deflate_decompress_ex(decoder.get(), packed.data(), packed.size(), content.data(),
                                                 content.size(), &used, &decoded);
  // The buffer is exactly the declared size, so running out of room means there is more content
  // than declared.
  if (result == LIBDEFLATE_INSUFFICIENT_SPACE) {
    fail_read(entry, "holds more than its declared " + std::to_string(entry.size) + " bytes");
    return std::nullopt;
  }
  if (result != LIBDEFLATE_SUCCESS) {
    fail_read(entry, libzip_text(ZIP_ER_COMPRESSED_DATA));
    return std::nullopt;
  }
  if (decoded < content.size()) {
    fail_read(entry, "ends after " + std::to_string(decoded) + " of its " + std::to_string(entry.size) + " bytes");
    return std::nullopt;
  }
  // Comes last, when the content is known to have its full declared length.
  if (libdeflate_crc32(0, content.data(), content.size()) != packing.crc) {
    fail_read(entry, libzip_text(ZIP_ER_CRC));
    return std::nullopt;
  }
  return ZipEntryStream(std::move(content), entry);
}

// Returns false so that bool methods can return it directly; those with an optional result ignore
// it and return nullopt themselves.
bool ZipReader::fail(std::string why) {
  error_ = std::move(why);
  return false;
}

bool ZipReader::fail_read(const ZipEntry& entry, const std::string& why) {
  return fail("zip entry \"" + entry.shown_path() + "\": " + why);
}

}  // namespace rt
