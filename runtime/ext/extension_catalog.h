#pragma once
// The extensions this runtime offers, by extension id and context type.

#include <string>
#include <string_view>

#include "runtime/ext/extension.h"

namespace rt {

class ExtensionCatalog {
 public:
  // The factory of a context type; empty when the extension or the type is unknown.
  static Extension::Factory find(std::string_view extension_id, std::string_view context_type);
  // Adds or replaces a context type (for extensions that stand in for a device feature in tests).
  static void add(std::string extension_id, std::string context_type, Extension::Factory factory);
};

}  // namespace rt
