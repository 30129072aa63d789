/*
 * Builds the base address once, from an address a client can connect to.
 */
#include "tools/school_server/school_addresses.h"

namespace school {
namespace {

std::string reachable_host(const std::string& bind_address) {
  if (bind_address.empty() || bind_address == "0.0.0.0") return "127.0.0.1";
  if (bind_address == "::") return "[::1]";
  if (bind_address.find(':') != std::string::npos) return "[" + bind_address + "]";
  return bind_address;
}

}  // namespace

SchoolAddresses::SchoolAddresses(const std::string& bind_address, int port, const std::string& base_path)
    : base_("http://" + reachable_host(bind_address) + ":" + std::to_string(port) + base_path) {}

}  // namespace school
