/*
 * Builds status events, fills them from a recognizer's two report texts and puts their codes into
 * words. A report's first text becomes the type word, and its second is cut at the separator, the
 * front piece going through code_of and the next becoming the data. MEMessage later picks its
 * sentence by that stored code, falling back on the data.
 */
#include "app/ManagerEvent.h"

#include <charconv>
#include <cmath>

namespace app {
namespace {

std::string_view trimmed(std::string_view text) {
  constexpr std::string_view blanks = " \t\n\r\f\v";
  auto start = text.find_first_not_of(blanks);
  // Text of blanks alone ends here; the length below would be computed from npos otherwise.
  if (start == std::string_view::npos) return {};
  return text.substr(start, text.find_last_not_of(blanks) - start + 1);
}

// A report's code piece as a number, cut to 32 bits the way a whole-number conversion wraps it; a piece that
// is no number gives 0.
std::int32_t code_of(std::string_view piece) {
  piece = trimmed(piece);
  // from_chars accepts no leading plus, so "+201" would otherwise count as no number.
  if (!piece.empty() && piece.front() == '+') piece.remove_prefix(1);
  double value = 0;
  auto [end, error] = std::from_chars(piece.data(), piece.data() + piece.size(), value);
  if (error != std::errc() || end != piece.data() + piece.size() || !std::isfinite(value)) return 0;
  // The fraction is dropped first, then whole turns of 2^32: "201.9" gives 201, "4294967297" gives
  // 1, and "-1" becomes 4294967295, whose bits read as -1 again.
  double wrapped = std::fmod(std::trunc(value), 4294967296.0);
  if (wrapped < 0) wrapped += 4294967296.0;
  auto bits = static_cast<std::uint32_t>(wrapped);
  return static_cast<std::int32_t>(bits);
}

}  // namespace

ManagerEvent::ManagerEvent(std::string_view METype, std::int32_t MECode, std::string_view MEData)
    : rt::Event(STATUS), MEData(MEData), METype_(METype), MECode_(MECode) {}

void ManagerEvent::InitWithStatusEvent(std::string_view code, std::string_view level) {
  METype_ = code;
  auto split = level.find(CODE_DATA_SPLIT_SYMBAL);
  // Without a separator MECode_ keeps the value it had; a new event has 0 there by default.
  if (split == std::string_view::npos) {
    MEData = level;
    return;
  }
  MECode_ = code_of(level.substr(0, split));
  auto rest = level.substr(split + CODE_DATA_SPLIT_SYMBAL.size());
  // A further separator ends the data: "201|&|a.xml|&|b" gives code 201 and data "a.xml". With
  // none, find answers npos and substr takes the rest.
  MEData = rest.substr(0, rest.find(CODE_DATA_SPLIT_SYMBAL));
}

std::string ManagerEvent::MEMessage() const {
  switch (MECode_) {
    case CODE_DISCONNECTED_FOR_DOWNLOAD:
      return "Failed to connect to the server, can't download required files";
    case CODE_DISCONNECTED_FOR_UPLOAD:
      return "Failed to connect to the server, can't upload data";
    case CODE_FILE_MISSING:
      return MEData.empty() ? "A file is Missing" : "File or Directory: " + MEData + " doesn't exists";
    case CODE_ZIP_FILE_EMPTY:
      return MEData.empty() ? "The zip file is empty" : "Zip file: " + MEData + "is empty";
    case CODE_NOT_ENOUGH_SPACE:
      return "Don't have enough space to save file";
    case CODE_UNZIP_IN_PORGRESS:
      return "Unzip in progress, can't open another zip file now";
    case CODE_DOWNLOAD_IN_PORGRESS:
      return "Some other files is downloading now, can't start a new download task now";
    case CODE_FAILED_TO_GET_DATA:
      return "Failed to get data from server";
    case CODE_MIC_ACCESS_FAILED:
      return "Failed to access micphone";
    default:
      return MEData;
  }
}

// Goes through the constructor, not a copy, so the base event starts anew.
ManagerEvent ManagerEvent::clone() const {
  return ManagerEvent(METype_, MECode_, MEData);
}

}  // namespace app
