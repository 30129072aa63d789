// Any text given to the bounded XML parser of the account files: none, or a document that, written as the
// files hold it and read back, is the same tree.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/misc_package/xml_processing_class.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using app::xml_processing_class;
  auto document = xml_processing_class::parse_function(std::string_view(reinterpret_cast<const char*>(data), size));
  if (!document) return 0;
  std::string written = xml_processing_class::xml_text_function(*document);
  auto read_back = xml_processing_class::parse_function(written);
  if (!read_back || !xml_processing_class::equal_trees_function(*document, *read_back)) __builtin_trap();
  return 0;
}
