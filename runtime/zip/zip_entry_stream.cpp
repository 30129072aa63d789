/*
 * Serves an entry's content from either an open libzip file or a vector decoded beforehand, with
 * read_ as the position in both. Once read_ reaches the declared size, a file is probed for its
 * true end, while a vector simply reports 0.
 */
#include "runtime/zip/zip_entry_stream.h"

#include <zip.h>

#include <algorithm>

namespace rt {

void ZipEntryStream::Closer::operator()(zip_file* file) const {
  zip_fclose(file);
}

ZipEntryStream::ZipEntryStream(zip_file* file, ZipEntry entry) : file_(file), entry_(std::move(entry)) {}

ZipEntryStream::ZipEntryStream(std::vector<std::uint8_t> content, ZipEntry entry)
    : content_(std::move(content)), entry_(std::move(entry)) {}

std::optional<std::size_t> ZipEntryStream::read(std::uint8_t* into, std::size_t capacity) {
  // An entry of declared size 0 comes here on its first read.
  if (read_ == entry_.size) return file_ ? check_the_end() : 0;
  // The minimum is taken in 64 bits, so the cast cannot cut a large remainder short.
  auto wanted = static_cast<std::size_t>(std::min<std::uint64_t>(capacity, entry_.size - read_));
  if (!file_) {
    std::copy_n(content_.begin() + static_cast<std::ptrdiff_t>(read_), wanted, into);
    read_ += wanted;
    return wanted;
  }
  zip_int64_t got = zip_fread(file_.get(), into, wanted);
  if (got < 0) return fail(zip_file_strerror(file_.get()));
  // A zero-byte request may rightly return 0, so only a real request counts as a premature end.
  if (got == 0 && wanted > 0) {
    return fail("ends after " + std::to_string(read_) + " of its " + std::to_string(entry_.size) + " bytes");
  }
  read_ += static_cast<std::uint64_t>(got);
  return static_cast<std::size_t>(got);
}

// Reading on to the end makes libzip check the checksum, and shows content beyond the declared size.
std::optional<std::size_t> ZipEntryStream::check_the_end() {
  std::uint8_t beyond = 0;
  zip_int64_t more = zip_fread(file_.get(), &beyond, 1);
  if (more < 0) return fail(zip_file_strerror(file_.get()));
  if (more > 0) return fail("holds more than its declared " + std::to_string(entry_.size) + " bytes");
  return 0;
}

// Returns the empty result, so that callers can record the error and return in one statement.
std::optional<std::size_t> ZipEntryStream::fail(const std::string& why) {
  error_ = "zip entry \"" + entry_.shown_path() + "\": " + why;
  return std::nullopt;
}

}  // namespace rt
