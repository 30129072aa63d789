/*
 * Streams a file from the data folder as an HTTP reply. The path is resolved and the file opened
 * up front, which settles the status; the bytes are then read piece by piece in a callback that
 * the HTTP library runs after serve has returned.
 */
#include "tools/school_server/data_files.h"

#include <httplib.h>

#include <algorithm>
#include <fstream>
#include <map>
#include <memory>

#include "tools/school_server/contained_path.h"

namespace school {
namespace {

constexpr std::size_t chunk_size = 64 * 1024;

std::string content_type_of(const std::filesystem::path& path) {
  static const std::map<std::string, std::string> types = {
      {".zip", "application/zip"}, {".mp3", "audio/mpeg"},        {".png", "image/png"},
      {".PNG", "image/png"},       {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"},
      {".xml", "text/xml"},        {".json", "application/json"}, {".html", "text/html"},
      {".txt", "text/plain"}};
  // The match is case-sensitive, which is why ".PNG" has its own entry; a suffix not in the table
  // gets the generic type.
  auto found = types.find(path.extension().string());
  return found == types.end() ? "application/octet-stream" : found->second;
}

}  // namespace

void DataFiles::serve(const std::string& relative, httplib::Response& response,
                      std::optional<std::size_t> cut_after, ServerSwitches::Pace pace) const {
  auto path = ContainedPath::resolve(folder_, relative);
  if (!path) {
    response.status = 403;
    return;
  }
  std::error_code error;
  auto size = std::filesystem::file_size(*path, error);
  // Shared, because the callback must be copyable and keeps the file open after this method
  // returns.
  auto file = std::make_shared<std::ifstream>(*path, std::ios::binary);
  if (error || !std::filesystem::is_regular_file(*path) || !*file) {
    response.status = 404;
    return;
  }
  response.status = 200;
  const auto whole = static_cast<std::size_t>(size);
  // With cut_after 100 and a file of 250 bytes, 250 are announced and 100 sent; a larger cut_after
  // is held to the file's size.
  const std::size_t sent = std::min(cut_after.value_or(whole), whole);
  // A provider that answers false drops the connection, short of the announced length.
  response.set_content_provider(
      whole, content_type_of(*path),
      [file, sent, pace](std::size_t offset, std::size_t length, httplib::DataSink& sink) {
        if (offset >= sent) return false;
        std::size_t room = std::min({length, chunk_size, sent - offset});
        // The pace answers how many bytes may go from this offset; zero ends the transfer.
        if (pace) room = std::min(room, pace(offset));
        if (room == 0) return false;
        std::vector<char> buffer(room);
        // An earlier short read leaves the fail bit set, which would make the seek fail.
        file->clear();
        file->seekg(static_cast<std::streamoff>(offset));
        file->read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        auto got = static_cast<std::size_t>(file->gcount());
        return got > 0 && sink.write(buffer.data(), got);
      });
}

}  // namespace school
