#pragma once
// Salted SHA-256 of a password, kept as "sha256:<salt hex>:<digest hex>" so a stored account never holds the
// password itself.

#include <string>
#include <string_view>

namespace school {

class PasswordHash {
 public:
  // A fresh random salt each time; empty when the random source fails.
  static std::string make(std::string_view password);
  // Constant-time comparison; a malformed stored text matches nothing.
  static bool matches(std::string_view stored, std::string_view password);
  static bool is_well_formed(std::string_view stored);
};

}  // namespace school
