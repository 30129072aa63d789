#pragma once
// A browser program of the test's own: an `xdg-open` first on PATH while this lives, which writes the one
// argument of each start (or the count of arguments, when it is not one) as a line of a file, so that a test
// sees what the device hands the user's browser.

#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "runtime/loop/loop.h"
#include "tests/runtime/fs/temp_folder.h"

namespace test {

class BrowserStandIn {
 public:
  BrowserStandIn() {
    const auto program = folder_ / "xdg-open";
    std::ofstream(program) << "#!/bin/sh\n[ \"$#\" = 1 ] || set -- \"$# arguments\"\nprintf '%s\\n' \"$1\" >> '"
                           << (folder_ / "opened").string() << "'\n";
    std::filesystem::permissions(program, std::filesystem::perms::owner_all);
    const char* path = ::getenv("PATH");
    earlier_path_ = path ? path : "";
    ::setenv("PATH", (folder_.path().string() + ":" + earlier_path_).c_str(), 1);
  }
  ~BrowserStandIn() { ::setenv("PATH", earlier_path_.c_str(), 1); }
  BrowserStandIn(const BrowserStandIn&) = delete;
  BrowserStandIn& operator=(const BrowserStandIn&) = delete;

  // The addresses given so far, in the order they were written.
  std::vector<std::string> opened() const {
    std::vector<std::string> addresses;
    std::ifstream in(folder_ / "opened");
    for (std::string address; std::getline(in, address);) addresses.push_back(address);
    return addresses;
  }

  // Runs `loop` until `count` addresses were given; false when they did not come.
  bool wait_for(rt::Loop& loop, std::size_t count) const {
    return loop.pump_until([&] { return opened().size() >= count; });
  }

 private:
  TempFolder folder_;
  std::string earlier_path_;
};

}  // namespace test
