/*
 * Turns a password into a text that holds a random salt and a digest, and checks a password
 * against such a text. The digest covers the salt's bytes followed by the password's, so checking
 * means splitting the stored text, hashing the offered password with the stored salt and comparing
 * digests. One parser, split, decides what counts as well formed for both matching and validation.
 */
#include "tools/school_server/password_hash.h"

#include <openssl/crypto.h>
#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <optional>
#include <vector>

namespace school {
namespace {

constexpr std::string_view prefix = "sha256:";
constexpr std::size_t salt_size = 16;
constexpr std::size_t digest_size = 32;

// Writes two lowercase digits a byte, high half first: 163 becomes "a3".
std::string to_hex(const unsigned char* bytes, std::size_t size) {
  static constexpr char digits[] = "0123456789abcdef";
  std::string text;
  text.reserve(size * 2);
  for (std::size_t i = 0; i < size; ++i) {
    text += digits[bytes[i] >> 4];
    text += digits[bytes[i] & 0x0f];
  }
  return text;
}

std::optional<std::vector<unsigned char>> from_hex(std::string_view text) {
  if (text.size() % 2 != 0) return std::nullopt;
  auto nibble = [](char c) -> int {
    if (c >= '0' && c <= '9') return c - '0';
    // Only lowercase digits are read, the form to_hex writes; uppercase makes the text malformed.
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    return -1;
  };
  std::vector<unsigned char> bytes;
  for (std::size_t i = 0; i < text.size(); i += 2) {
    int high = nibble(text[i]), low = nibble(text[i + 1]);
    if (high < 0 || low < 0) return std::nullopt;
    bytes.push_back(static_cast<unsigned char>(high << 4 | low));
  }
  return bytes;
}

// Salt first, then password: changing this order would stop every stored text from matching.
std::optional<std::array<unsigned char, digest_size>> digest(const std::vector<unsigned char>& salt,
                                                             std::string_view password) {
  std::array<unsigned char, digest_size> out{};
  unsigned int length = 0;
  EVP_MD_CTX* context = EVP_MD_CTX_new();
  // The chain stops at the first step that fails, so a context that could not be allocated is
  // never used.
  bool ok = context && EVP_DigestInit_ex(context, EVP_sha256(), nullptr) == 1 &&
            EVP_DigestUpdate(context, salt.data(), salt.size()) == 1 &&
            EVP_DigestUpdate(context, password.data(), password.size()) == 1 &&
            EVP_DigestFinal_ex(context, out.data(), &length) == 1 && length == digest_size;
  // Runs on success and failure alike; freeing a null context does nothing.
  EVP_MD_CTX_free(context);
  if (!ok) return std::nullopt;
  return out;
}

struct Parts {
  std::vector<unsigned char> salt;
  std::vector<unsigned char> digest;
};

// Takes the text apart at the first colon after the prefix. A further colon lands in the digest
// part and fails there, as it is no hex digit.
std::optional<Parts> split(std::string_view stored) {
  if (!stored.starts_with(prefix)) return std::nullopt;
  stored.remove_prefix(prefix.size());
  auto colon = stored.find(':');
  if (colon == std::string_view::npos) return std::nullopt;
  auto salt = from_hex(stored.substr(0, colon));
  auto hash = from_hex(stored.substr(colon + 1));
  // The salt may have any length but zero; the digest must be exactly 32 bytes, or 64 hex digits.
  if (!salt || salt->empty() || !hash || hash->size() != digest_size) return std::nullopt;
  return Parts{*salt, *hash};
}

}  // namespace

std::string PasswordHash::make(std::string_view password) {
  std::vector<unsigned char> salt(salt_size);
  // Any failure gives an empty text, which callers must test for before storing it.
  if (RAND_bytes(salt.data(), static_cast<int>(salt.size())) != 1) return {};
  auto hash = digest(salt, password);
  if (!hash) return {};
  // The result is 104 characters: 7 of prefix, 32 of salt, a colon and 64 of digest.
  return std::string(prefix) + to_hex(salt.data(), salt.size()) + ":" + to_hex(hash->data(), hash->size());
}

bool PasswordHash::matches(std::string_view stored, std::string_view password) {
  auto parts = split(stored);
  if (!parts) return false;
  auto hash = digest(parts->salt, password);
  // split has ensured that the stored digest is digest_size long, so both buffers cover the
  // comparison.
  return hash && CRYPTO_memcmp(hash->data(), parts->digest.data(), digest_size) == 0;
}

bool PasswordHash::is_well_formed(std::string_view stored) {
  return split(stored).has_value();
}

}  // namespace school
