#pragma once
// Reads a zip archive from a file or from bytes in memory: its entries in archive order, each with its
// stored path, and each entry's uncompressed content. Nothing is written anywhere; failures are values
// (false or nothing, with error() saying why).
//
//   rt::ZipReader reader;
//   if (!reader.open_bytes(std::move(pack))) return fail(reader.error());
//   for (std::size_t i = 0; i < reader.entry_count(); ++i) {
//     auto target = rt::checked_entry_path(folder, reader.entry(i));
//     if (!target) return fail(target.error);
//     auto content = reader.read(i);  // or, piece by piece, reader.open_entry(i)
//     ...
//   }

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/fs/storage.h"
#include "runtime/zip/zip_entry.h"
#include "runtime/zip/zip_entry_stream.h"

struct zip;
struct zip_source;

namespace rt {

class ZipReader {
 public:
  // An entry declared larger than this is refused before anything is read.
  static constexpr std::uint64_t default_max_entry_size = std::uint64_t{1} << 30;

  explicit ZipReader(std::uint64_t max_entry_size = default_max_entry_size);
  ~ZipReader();
  ZipReader(const ZipReader&) = delete;
  ZipReader& operator=(const ZipReader&) = delete;

  // Each closes what was open before.
  bool open_file(const fs::Path& path);
  // The reader keeps the bytes for as long as the archive is open.
  bool open_bytes(fs::Bytes bytes);
  void close();
  bool is_open() const { return archive_ != nullptr; }

  std::size_t entry_count() const { return entries_.size(); }
  // `index` below entry_count().
  const ZipEntry& entry(std::size_t index) const { return entries_.at(index); }
  const std::vector<ZipEntry>& entries() const { return entries_; }

  // The whole uncompressed content of one entry, checked against its declared size and checksum.
  std::optional<fs::Bytes> read(std::size_t index);
  // The same content in pieces; the stream must be dropped before the archive is closed. A deflated entry
  // of at most whole_decode_bytes is decoded and checked here at once, by a decoder much faster than the
  // streaming one, so that unpacking a pack of many small entries takes half the time.
  std::optional<ZipEntryStream> open_entry(std::size_t index);
  static constexpr std::uint64_t whole_decode_bytes = 256 * 1024;

  // Why the last open or read failed.
  const std::string& error() const { return error_; }

 private:
  // How an entry is stored, for decoding it whole.
  struct Packing {
    bool deflated = false;  // and not encrypted
    std::uint64_t compressed_size = 0;
    std::uint32_t crc = 0;
  };
  bool open_source(zip_source* source, const std::string& what);
  bool read_entries();
  bool decodes_whole(std::size_t index) const;
  std::optional<ZipEntryStream> decoded_whole(std::size_t index);
  bool fail(std::string why);
  bool fail_read(const ZipEntry& entry, const std::string& why);

  std::uint64_t max_entry_size_;
  zip* archive_ = nullptr;
  fs::Bytes bytes_;
  std::vector<ZipEntry> entries_;
  std::vector<Packing> packings_;  // parallel to entries_
  std::string error_;
};

}  // namespace rt
