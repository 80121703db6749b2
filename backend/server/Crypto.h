#pragma once
// Secrets the service creates and stores: random tokens, their one-way digests, password hashes.
#include <cstddef>
#include <string>
#include <string_view>

namespace backend {

// Cost of the argon2id password hash. Tests choose the cheapest allowed values.
struct PasswordCost {
  unsigned long long opsLimit;
  size_t memLimit;
  static PasswordCost Interactive();
  static PasswordCost Minimum();
};

// Must be called once before any other function here (safe to call again).
void InitCrypto();

std::string RandomHex(size_t bytes);
// A random id in the 8-4-4-4-12 hex form, used as a record key suffix.
std::string RandomUuid();
// A keyed-less 32-byte BLAKE2b digest in hex: tickets, tokens and device ids are stored only this way.
std::string Digest(std::string_view secret);

std::string HashPassword(std::string_view password, const PasswordCost& cost);
bool VerifyPassword(std::string_view password, const std::string& hash);

}  // namespace backend
