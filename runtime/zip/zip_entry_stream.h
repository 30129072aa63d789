#pragma once
// The uncompressed content of one zip entry, read in pieces, so a large entry costs no more memory than a
// piece and can be written across several turns of the loop. The archive's declared size is not trusted:
// reading stops there, and content beyond it, a shorter content or a wrong checksum fails the read. A small
// deflated entry comes decoded and checked whole (see ZipReader::open_entry), and its reads only copy.
//
//   auto stream = reader.open_entry(index);
//   if (!stream) return fail(reader.error());
//   for (;;) {
//     auto got = stream->read(buffer.data(), buffer.size());
//     if (!got) return fail(stream->error());
//     if (*got == 0) break;  // the whole entry, checked
//     use(buffer.data(), *got);
//   }

#include <cstddef>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "runtime/zip/zip_entry.h"

struct zip_file;

namespace rt {

class ZipEntryStream {
 public:
  // Made by ZipReader::open_entry; it must not outlive the reader's open archive.
  ZipEntryStream(zip_file* file, ZipEntry entry);
  // Over content already decoded whole and checked, of the entry's declared size.
  ZipEntryStream(std::vector<std::uint8_t> content, ZipEntry entry);

  // The bytes put into `into` (at most `capacity`, which is above 0), 0 once the whole entry was read and
  // checked, or nothing on a failure.
  std::optional<std::size_t> read(std::uint8_t* into, std::size_t capacity);
  // The content read so far.
  std::uint64_t read_bytes() const { return read_; }
  const ZipEntry& entry() const { return entry_; }
  const std::string& error() const { return error_; }

 private:
  std::optional<std::size_t> fail(const std::string& why);
  std::optional<std::size_t> check_the_end();

  struct Closer {
    void operator()(zip_file* file) const;
  };
  std::unique_ptr<zip_file, Closer> file_;
  // Without a file: the whole content.
  std::vector<std::uint8_t> content_;
  ZipEntry entry_;
  std::uint64_t read_ = 0;
  std::string error_;
};

}  // namespace rt
