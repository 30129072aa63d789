#pragma once
// The native side of an extension context: what ExtensionContext forwards its calls to. An extension
// reports through the reporter it was made with, from any thread; the context delivers the reports on
// the loop's thread.

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace rt {

class Loop;

// A call's argument or answer: nothing, a number or a text.
using ExtensionValue = std::variant<std::monostate, double, std::string>;
using ExtensionArguments = std::vector<ExtensionValue>;

class Extension {
 public:
  // A status report: its code word and its level (the data).
  using Reporter = std::function<void(std::string code, std::string level)>;
  using Factory = std::function<std::shared_ptr<Extension>(Loop& loop, Reporter report)>;

  virtual ~Extension() = default;
  // Unknown calls and calls with the wrong arguments answer nothing.
  virtual ExtensionValue call(std::string_view name, const ExtensionArguments& arguments) = 0;
  // Releases everything the extension holds; it reports nothing afterwards.
  virtual void dispose() = 0;
};

}  // namespace rt
