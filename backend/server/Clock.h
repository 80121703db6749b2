#pragma once
// Server-side times: written in the universal round-trip form "yyyy-MM-ddTHH:mm:ss.fffffffZ".
#include <chrono>
#include <cstdint>
#include <string>

namespace backend {

using SystemTime = std::chrono::system_clock::time_point;

std::string RoundTripUtc(SystemTime t);
inline std::string NowRoundTripUtc() { return RoundTripUtc(std::chrono::system_clock::now()); }
inline int64_t UnixSeconds(SystemTime t) {
  return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

}  // namespace backend
