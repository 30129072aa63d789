// Any bytes given to the zip reader as an archive: opening, listing, the checked join of every stored
// name and reading every entry must fail as values, never crash or read out of bounds.

#include <cstddef>
#include <cstdint>

#include "runtime/zip/checked_entry_path.h"
#include "runtime/zip/zip_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  // Small enough that a declared bomb cannot exhaust the fuzzer's memory.
  rt::ZipReader reader(std::uint64_t{16} << 20);
  if (!reader.open_bytes(rt::fs::Bytes(data, data + size))) return 0;
  const rt::fs::Path folder = "/storage";
  const std::vector<std::string> prefixes{"book1/", "AUDIO/"};
  for (std::size_t index = 0; index < reader.entry_count(); ++index) {
    const rt::ZipEntry& entry = reader.entry(index);
    auto target = rt::checked_entry_path(folder, entry, prefixes);
    if (target && target.path.lexically_relative(folder).native().starts_with("..")) __builtin_trap();
    auto content = reader.read(index);
    if (content && content->size() != entry.size) __builtin_trap();
  }
  return 0;
}
