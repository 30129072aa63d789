#pragma once
// Whether a scanned station address may be connected to: the station is on the classroom's own network.

#include <string_view>

namespace app {

// A dotted-quad IPv4 address in a private (10/8, 172.16/12, 192.168/16), link-local (169.254/16) or
// loopback (127/8) range, and a port from 1 to 65535.
bool is_classroom_address(std::string_view ip, int port);

}  // namespace app
