/*
 * Converts between calendar fields, tick counts and the two clocks. TryCreate turns checked fields
 * into ticks through DaysFromCivil, and the date getters go back through CivilFromDays.
 * Comparisons, differences and conversions to universal time go through UniversalTicks, which
 * finds the local offset with OffsetAtUtc. The two atomics at the top replace the real clock and
 * the device's offset when a test sets them.
 */
#include "game/Utils/Helpers/DateTime.h"

#include <atomic>
#include <chrono>
#include <cstdio>
#include <ctime>

namespace {

constexpr int64_t kUnixEpochDays = 719162;  // days from 0001-01-01 to 1970-01-01
constexpr int64_t kUnixEpochTicks = kUnixEpochDays * TimeSpan::TicksPerDay;
// Marks an override as not set. Zero could not serve, since it is a real offset and a real tick
// count.
constexpr int64_t kNoValue = INT64_MIN;

std::atomic<int64_t> gNowUtcTicks{kNoValue};
std::atomic<int64_t> gOffsetMinutes{kNoValue};

// 2000 is a leap year and 1900 is not.
bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table; TryCreate checks it first.
int DaysInMonth(int y, int m) {
    static const int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    return m == 2 && IsLeap(y) ? 29 : days[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date (H. Hinnant's civil-date algorithm).
int64_t DaysFromCivil(int64_t y, unsigned m, unsigned d) {
    // January and February count with the year before, so the year starts in March and a leap day
    // comes last. 1970-01-01 becomes year 1969, with era 4, yoe 369, doy 306 and doe 135080; 4 *
    // 146097 + 135080 - 719468 = 0.
    y -= m <= 2;
    const int64_t era = (y >= 0 ? y : y - 399) / 400;
    const unsigned yoe = static_cast<unsigned>(y - era * 400);
    const unsigned doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    const unsigned doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + static_cast<int64_t>(doe) - 719468;
}

// The inverse of DaysFromCivil: day 0 gives era 4, yoe 369, doy 306 and mp 10, which is January 1,
// and the last line moves the year from 1969 on to 1970.
void CivilFromDays(int64_t z, int& year, int& month, int& day) {
    z += 719468;
    const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    const unsigned doe = static_cast<unsigned>(z - era * 146097);
    const unsigned yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    const int64_t y = static_cast<int64_t>(yoe) + era * 400;
    const unsigned doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    const unsigned mp = (5 * doy + 2) / 153;
    day = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    month = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    year = static_cast<int>(y + (month <= 2));
}

// Holds ticks between 0 and MaxTicks, the range the getters rely on.
int64_t Clamp(int64_t ticks) { return ticks < 0 ? 0 : (ticks > DateTime::MaxTicks ? DateTime::MaxTicks : ticks); }

// The device's offset from universal time, in minutes, at a universal instant.
int OffsetAtUtc(int64_t utcTicks) {
    int64_t fixed = gOffsetMinutes.load();
    if (fixed != kNoValue) return static_cast<int>(fixed);
    int64_t seconds = (utcTicks - kUnixEpochTicks) / TimeSpan::TicksPerSecond;
    std::time_t t = static_cast<std::time_t>(seconds);
    std::tm local{};
    // When the system cannot convert the time, local time is taken as universal.
    if (!localtime_r(&t, &local)) return 0;
    // tm_gmtoff is in seconds east of universal time: 19800 gives 330 minutes.
    return static_cast<int>(local.tm_gmtoff / 60);
}

// Suppose the offset goes from 60 to 120 minutes at 01:00 universal. Local 01:30 is first read
// with 120, giving 23:30 the day before; the offset there is 60, so the second step gives the
// right 00:30.
int64_t LocalToUtc(int64_t localTicks) {
    // The offset belongs to the universal instant; two steps settle it except inside a DST gap.
    int64_t guess = localTicks - OffsetAtUtc(localTicks) * TimeSpan::TicksPerMinute;
    return Clamp(localTicks - OffsetAtUtc(guess) * TimeSpan::TicksPerMinute);
}

int64_t RealUtcTicks() {
    using namespace std::chrono;
    auto since = duration_cast<microseconds>(system_clock::now().time_since_epoch()).count();
    // A microsecond is 10 ticks.
    return kUnixEpochTicks + since * 10;
}

}  // namespace

std::optional<DateTime> DateTime::TryCreate(int year, int month, int day, int hour, int minute, int second,
                                            int64_t fractionTicks, DateTimeKind kind) {
    if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
    // This must follow the month check, since DaysInMonth trusts its month. 2023-02-29 stops here.
    if (day < 1 || day > DaysInMonth(year, month)) return std::nullopt;
    if (hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59) return std::nullopt;
    if (fractionTicks < 0 || fractionTicks >= TimeSpan::TicksPerSecond) return std::nullopt;
    int64_t days = DaysFromCivil(year, static_cast<unsigned>(month), static_cast<unsigned>(day)) + kUnixEpochDays;
    int64_t ticks = days * TimeSpan::TicksPerDay + hour * TimeSpan::TicksPerHour + minute * TimeSpan::TicksPerMinute +
                    second * TimeSpan::TicksPerSecond + fractionTicks;
    return DateTime(ticks, kind);
}

DateTime::DateTime(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    // On failure the member defaults stay, so the kind asked for is dropped along with the fields.
    if (auto made = TryCreate(year, month, day, hour, minute, second, 0, kind)) *this = *made;
}

DateTime DateTime::FromTicks(int64_t ticks, DateTimeKind kind) { return DateTime(Clamp(ticks), kind); }

DateTime DateTime::UtcNow() {
    // The override is loaded once, so the test and the use below see the same value even if
    // another thread changes it.
    int64_t fixed = gNowUtcTicks.load();
    return DateTime(fixed != kNoValue ? fixed : RealUtcTicks(), DateTimeKind::Utc);
}

DateTime DateTime::Now() { return UtcNow().ToLocalTime(); }

void DateTime::SetNowForTests(std::optional<DateTime> now) {
    // A local or unspecified time is converted with the offset in force at this call, so a test
    // that fixes both should set the offset first.
    gNowUtcTicks.store(now ? now->UniversalTicks() : kNoValue);
}

// A fixed offset holds for every instant, with no daylight saving changes.
void DateTime::SetLocalOffsetForTests(std::optional<int> offsetMinutes) {
    gOffsetMinutes.store(offsetMinutes ? *offsetMinutes : kNoValue);
}

// Reads the date on the time's own clock, without converting it.
int DateTime::Year() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return y;
}

int DateTime::Month() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return m;
}

int DateTime::Day() const {
    int y, m, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kUnixEpochDays, y, m, d);
    return d;
}

// Unspecified ticks take the local path here, so they equal a local time with the same ticks.
int64_t DateTime::UniversalTicks() const { return kind_ == DateTimeKind::Utc ? ticks_ : LocalToUtc(ticks_); }

DateTime DateTime::ToUniversalTime() const { return DateTime(UniversalTicks(), DateTimeKind::Utc); }

DateTime DateTime::ToLocalTime() const {
    if (kind_ == DateTimeKind::Local) return *this;
    // An unspecified time is taken as universal here, the counterpart of ToUniversalTime.
    return DateTime(Clamp(ticks_ + OffsetAtUtc(ticks_) * TimeSpan::TicksPerMinute), DateTimeKind::Local);
}

int DateTime::OffsetMinutes() const { return kind_ == DateTimeKind::Local ? OffsetAtUtc(UniversalTicks()) : 0; }

DateTime DateTime::Add(TimeSpan span) const {
    // The span is compared with the room left before adding, so the sum cannot overflow. At 5
    // ticks, a span of -8 is below the room of -5 and gives 0.
    int64_t room = span.ticks >= 0 ? MaxTicks - ticks_ : -ticks_;
    int64_t ticks = span.ticks >= 0 ? (span.ticks > room ? MaxTicks : ticks_ + span.ticks)
                                    : (span.ticks < room ? 0 : ticks_ + span.ticks);
    return DateTime(ticks, kind_);
}

TimeSpan DateTime::operator-(const DateTime& other) const { return {UniversalTicks() - other.UniversalTicks()}; }

// With an offset of 120 minutes, local 14:00 equals universal 12:00; the kinds themselves are not
// compared.
bool DateTime::operator==(const DateTime& other) const { return UniversalTicks() == other.UniversalTicks(); }

std::strong_ordering DateTime::operator<=>(const DateTime& other) const {
    return UniversalTicks() <=> other.UniversalTicks();
}

std::string DateTime::ToRoundTripString() const {
    int y, mo, d;
    CivilFromDays(ticks_ / TimeSpan::TicksPerDay - kUnixEpochDays, y, mo, d);
    char text[48];
    std::snprintf(text, sizeof text, "%04d-%02d-%02dT%02d:%02d:%02d.%07lld", y, mo, d, Hour(), Minute(), Second(),
                  static_cast<long long>(FractionTicks()));
    std::string out = text;
    if (kind_ == DateTimeKind::Utc) {
        out += 'Z';
    } else if (kind_ == DateTimeKind::Local) {
        int offset = OffsetMinutes();
        char zone[16];
        // The sign is written apart from the digits, because dividing -330 would give -5 and -30;
        // this way it reads "-05:30".
        int a = offset < 0 ? -offset : offset;
        std::snprintf(zone, sizeof zone, "%c%02d:%02d", offset < 0 ? '-' : '+', a / 60, a % 60);
        out += zone;
    }
    return out;
}
