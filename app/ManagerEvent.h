#pragma once
// The one status event of every background job (downloads, unzipping, pack and score loading, speech
// requests, the recognizer), always under the event name "status": a type word, a code and a data text.
// A job sends any number of "ON_PROGRESS" reports (data: the fraction done, "0" to "1"), then one "COMPLETE"
// or one "ERROR". Listeners act on the code; the fixed messages of the codes are never shown.

#include <cstdint>
#include <string>
#include <string_view>

#include "runtime/display/event.h"

namespace app {

class ManagerEvent : public rt::Event {
 public:
  static constexpr std::string_view STATUS = "status";

  static constexpr std::string_view TYPE_ON_PROGRESS = "ON_PROGRESS";
  static constexpr std::string_view TYPE_COMPLETE = "COMPLETE";
  static constexpr std::string_view TYPE_ERROR = "ERROR";
  static constexpr std::string_view TYPE_INITIALIZED = "INITIALIZED";
  static constexpr std::string_view TYPE_ON_RESULT = "ON_RESULT";
  static constexpr std::string_view TYPE_ON_PARTIAL_RESULT = "ON_PARTIAL_RESULT";
  static constexpr std::string_view TYPE_NOT_RECOGNIZED = "NOT_RECOGNIZED";
  static constexpr std::string_view TYPE_LISTENING_STARTED = "LISTENING_STARTED";
  static constexpr std::string_view TYPE_LISTENING_STOPPED = "LISTENING_STOPPED";
  static constexpr std::string_view TYPE_TIME_OUT = "TIME_OUT";
  static constexpr std::string_view TYPE_ON_DESTROY = "ON_DESTROY";

  // Between the code and the data of a recognizer status report.
  static constexpr std::string_view CODE_DATA_SPLIT_SYMBAL = "|&|";

  static constexpr std::int32_t CODE_NONE = 0;
  static constexpr std::int32_t CODE_THROW_ERROR = 1;
  static constexpr std::int32_t CODE_DISCONNECTED_FOR_DOWNLOAD = 101;
  static constexpr std::int32_t CODE_DISCONNECTED_FOR_UPLOAD = 102;
  static constexpr std::int32_t CODE_FILE_MISSING = 201;
  static constexpr std::int32_t CODE_ZIP_FILE_EMPTY = 202;
  static constexpr std::int32_t CODE_NOT_ENOUGH_SPACE = 203;
  // Reserved: raised by no job, and without a fixed message.
  static constexpr std::int32_t CODE_NODE_NOT_FOUND = 301;
  static constexpr std::int32_t CODE_ATTRIBUTE_NOT_FOUND = 302;
  static constexpr std::int32_t CODE_UNZIP_IN_PORGRESS = 10301;
  static constexpr std::int32_t CODE_DOWNLOAD_IN_PORGRESS = 10302;
  static constexpr std::int32_t CODE_FAILED_TO_GET_DATA = 10501;
  static constexpr std::int32_t CODE_MIC_ACCESS_FAILED = 10601;

  explicit ManagerEvent(std::string_view METype = "", std::int32_t MECode = 0, std::string_view MEData = "");

  // Fills the event from a recognizer status report: the type word is the report's code; its level text is
  // split at "|&|" into a code and the data, or is the data whole when it holds no separator.
  void InitWithStatusEvent(std::string_view code, std::string_view level);

  const std::string& METype() const { return METype_; }
  std::int32_t MECode() const { return MECode_; }
  // The fixed message of the code, or the data for a code without one.
  std::string MEMessage() const;

  // A fresh copy to send on from another source: a dispatched event keeps the source it was sent from.
  ManagerEvent clone() const;

  std::string MEData;

 private:
  std::string METype_;
  std::int32_t MECode_;
};

}  // namespace app
