#pragma once
// A scanned station address, and whether it may be connected to: the station is on the classroom's own
// network.

#include <string>
#include <string_view>

namespace app {

// A dotted-quad IPv4 address in a private (10/8, 172.16/12, 192.168/16), link-local (169.254/16) or
// loopback (127/8) range, and a port from 1 to 65535.
bool is_classroom_address(std::string_view ip, int port);

struct scanned_address {
  std::string ip;
  int port = 0;
};
// "address:port": the address before the first ":", the port the whole number at the start of what lies
// between the first and the second ":" (0 without one, or for one beyond 0 to 65535).
scanned_address read_scanned_address(std::string_view text);

}  // namespace app
