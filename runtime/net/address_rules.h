#pragma once
// What the web client checks of an address before it sends anything, and how it names one in a failure.

#include <string>
#include <string_view>

namespace rt {

// True for an https address, or an http one whose host is loopback (127.0.0.0/8, localhost, [::1]):
// the only places a secret may be sent.
bool may_carry_secret(std::string_view url);

// The scheme, host, port and path of `url`, without the user part, query or fragment; "(invalid address)"
// when it does not parse.
std::string shown_address(std::string_view url);

}  // namespace rt
