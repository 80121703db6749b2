/*
 * Formats a system time as UTC text with seven decimals, counting in 100 ns ticks.
 */
#include "backend/server/Clock.h"

#include <cstdio>
#include <ctime>

namespace backend {

std::string RoundTripUtc(SystemTime t) {
  using namespace std::chrono;
  auto ticks = duration_cast<nanoseconds>(t.time_since_epoch()).count() / 100;  // 100 ns units
  int64_t seconds = ticks / 10'000'000;
  int64_t fraction = ticks % 10'000'000;
  // Division rounds towards zero, so times before 1970 need a borrow: -1 tick becomes second -1
  // and fraction 9999999, giving 23:59:59.9999999.
  if (fraction < 0) {
    fraction += 10'000'000;
    --seconds;
  }
  std::time_t whole = static_cast<std::time_t>(seconds);
  std::tm parts{};
  gmtime_r(&whole, &parts);
  char out[96];
  std::snprintf(out, sizeof out, "%04d-%02d-%02dT%02d:%02d:%02d.%07lldZ", parts.tm_year + 1900, parts.tm_mon + 1,
                parts.tm_mday, parts.tm_hour, parts.tm_min, parts.tm_sec, static_cast<long long>(fraction));
  return out;
}

}  // namespace backend
