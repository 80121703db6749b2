/*
 * Wraps libsodium to make random tokens, digests and password hashes, returned as text. Random
 * bytes and digests share one hex conversion, while password hashes keep libsodium's own string
 * form.
 */
#include "backend/server/Crypto.h"

#include <sodium.h>

#include <stdexcept>
#include <vector>

namespace backend {

PasswordCost PasswordCost::Interactive() {
  return {crypto_pwhash_OPSLIMIT_INTERACTIVE, crypto_pwhash_MEMLIMIT_INTERACTIVE};
}

PasswordCost PasswordCost::Minimum() { return {crypto_pwhash_OPSLIMIT_MIN, crypto_pwhash_MEMLIMIT_MIN}; }

void InitCrypto() {
  // A repeated call returns 1, so only a negative result is a failure.
  if (sodium_init() < 0) throw std::runtime_error("libsodium could not be initialised");
}

namespace {
std::string ToHex(const unsigned char* data, size_t size) {
  // sodium_bin2hex also writes a closing zero: 32 bytes need 65 characters, and the last is
  // dropped again.
  std::string out(size * 2 + 1, '\0');
  sodium_bin2hex(out.data(), out.size(), data, size);
  out.pop_back();
  return out;
}
}  // namespace

std::string RandomHex(size_t bytes) {
  std::vector<unsigned char> buffer(bytes);
  randombytes_buf(buffer.data(), buffer.size());
  return ToHex(buffer.data(), buffer.size());
}

std::string RandomUuid() {
  std::string hex = RandomHex(16);
  // 16 bytes give 32 digits, cut at 8, 12, 16 and 20.
  return hex.substr(0, 8) + "-" + hex.substr(8, 4) + "-" + hex.substr(12, 4) + "-" + hex.substr(16, 4) + "-" +
         hex.substr(20);
}

std::string Digest(std::string_view secret) {
  unsigned char out[32];
  crypto_generichash(out, sizeof out, reinterpret_cast<const unsigned char*>(secret.data()), secret.size(), nullptr,
                     0);
  return ToHex(out, sizeof out);
}

std::string HashPassword(std::string_view password, const PasswordCost& cost) {
  char out[crypto_pwhash_STRBYTES];
  if (crypto_pwhash_str_alg(out, password.data(), password.size(), cost.opsLimit, cost.memLimit,
                            crypto_pwhash_ALG_ARGON2ID13) != 0) {
    throw std::runtime_error("password hashing ran out of memory");
  }
  // The string includes the salt and the costs, so VerifyPassword needs nothing else.
  return out;
}

bool VerifyPassword(std::string_view password, const std::string& hash) {
  // An empty hash matches no password, not even an empty one.
  if (hash.empty()) return false;
  return crypto_pwhash_str_verify(hash.c_str(), password.data(), password.size()) == 0;
}

}  // namespace backend
