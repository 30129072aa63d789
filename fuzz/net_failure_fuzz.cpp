// Any text given to the failure-number reader, and the texts failures are made of: reading never goes out
// of the text, and the number of a made failure is always read back from its text alone.

#include <fuzzer/FuzzedDataProvider.h>

#include <cstddef>
#include <cstdint>
#include <string>

#include "runtime/net/net_failure.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  FuzzedDataProvider input(data, size);
  int number = input.ConsumeIntegral<int>();
  std::string description = input.ConsumeRandomLengthString(256);
  std::string url = input.ConsumeRandomLengthString(256);
  std::string text = input.ConsumeRemainingBytesAsString();

  rt::NetFailure::number_in(text);
  auto failure = rt::NetFailure::make(number, description, url);
  if (rt::NetFailure::number_in(failure.text) != number) __builtin_trap();
  return 0;
}
