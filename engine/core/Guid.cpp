/*
 * Turns two 64-bit draws from one shared generator into an id, with the version and variant bits
 * forced in; the validator checks only the layout and hex digits of a text.
 */
#include "engine/core/Guid.h"

#include <cctype>
#include <mutex>
#include <random>

namespace engine {

std::string Guid::NewGuid() {
    static std::mutex mutex;
    static std::mt19937_64 gen{[] {
        std::random_device rd;
        std::seed_seq seq{rd(), rd(), rd(), rd(), rd(), rd(), rd(), rd()};
        return std::mt19937_64(seq);
    }()};
    uint64_t hi, lo;
    {
        std::lock_guard lock(mutex);
        hi = gen();
        lo = gen();
    }
    // The version digit opens the third group, so that group reads 4xxx; the variant bits make the
    // fourth group open with 8, 9, a or b.
    hi = (hi & ~0xF000ull) | 0x4000ull;                           // version 4
    lo = (lo & 0x3FFFFFFFFFFFFFFFull) | 0x8000000000000000ull;    // variant 10xx
    static const char* hex = "0123456789abcdef";
    std::string s;
    s.reserve(36);
    // Ignores bits above the requested digits, so callers shift but never mask.
    auto put = [&](uint64_t v, int nibbles) {
        for (int i = nibbles - 1; i >= 0; --i) s += hex[(v >> (i * 4)) & 15];
    };
    put(hi >> 32, 8);
    s += '-';
    put(hi >> 16, 4);
    s += '-';
    put(hi, 4);
    s += '-';
    put(lo >> 48, 4);
    s += '-';
    put(lo, 12);
    return s;
}

bool Guid::IsValid(const std::string& t) {
    if (t.size() != 36) return false;
    for (size_t i = 0; i < t.size(); ++i) {
        bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? t[i] != '-' : !std::isxdigit(static_cast<unsigned char>(t[i]))) return false;
    }
    return true;
}

}  // namespace engine
