/*
 * Collects the entries in a ".part" file beside the target and renames it once libzip has closed
 * it, so a failed write leaves no half-made archive under the final name. Each failure becomes a
 * text that names the archive or the partial file.
 */
#include "tools/content/zip_writer.h"

#include <zip.h>

#include <system_error>

namespace content {

namespace {

// 2026-01-01 00:00 UTC: any fixed time will do.
constexpr time_t entry_time = 1767225600;

// Copies the message into a string, because libzip's text belongs to the archive and goes with it.
std::string archive_error(zip_t* archive) {
  return zip_strerror(archive);
}

std::string add(zip_t* archive, const ZipWriter::Entry& entry) {
  // The last 0 leaves the bytes with the caller: libzip neither copies nor frees them.
  zip_source_t* source = zip_source_buffer(archive, entry.bytes.data(), entry.bytes.size(), 0);
  if (source == nullptr) return entry.path + ": " + archive_error(archive);
  zip_int64_t index = zip_file_add(archive, entry.path.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) {
    // zip_file_add takes over the source only when it succeeds.
    zip_source_free(source);
    return entry.path + ": " + archive_error(archive);
  }
  if (zip_file_set_mtime(archive, static_cast<zip_uint64_t>(index), entry_time, 0) < 0) {
    return entry.path + ": " + archive_error(archive);
  }
  return "";
}

}  // namespace

std::string ZipWriter::write(const std::filesystem::path& zip, const std::vector<Entry>& entries) {
  auto partial = zip;
  partial += ".part";
  int code = 0;
  zip_t* archive = zip_open(partial.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
  if (archive == nullptr)
    return partial.string() + ": cannot create (libzip error " + std::to_string(code) + ")";
  for (const auto& entry : entries) {
    if (auto error = add(archive, entry); !error.empty()) {
      zip_discard(archive);
      return zip.string() + ": " + error;
    }
  }
  // The buffers are read here, while `entries` is still alive.
  if (zip_close(archive) < 0) {
    // A failed close leaves the archive open, so the message is read first and the archive
    // discarded after.
    auto error = archive_error(archive);
    zip_discard(archive);
    return zip.string() + ": " + error;
  }
  std::error_code renamed;
  std::filesystem::rename(partial, zip, renamed);
  return renamed ? zip.string() + ": " + renamed.message() : "";
}

}  // namespace content
