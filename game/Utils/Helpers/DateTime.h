#pragma once
// A point in time that remembers its kind: a local clock time (shown with the device's offset),
// a universal time, or a time of unspecified kind. Ticks are 100 ns steps since 0001-01-01 00:00
// on the time's own clock. Comparisons and differences are taken in universal time, so a local and
// a universal reading of one instant are equal.
//
// The clock and the local offset are settable so that tests do not depend on the machine's time
// zone or the wall clock.

#include <compare>
#include <cstdint>
#include <optional>
#include <string>

enum class DateTimeKind { Unspecified, Utc, Local };

struct TimeSpan {
    int64_t ticks = 0;

    static constexpr int64_t TicksPerSecond = 10'000'000;
    static constexpr int64_t TicksPerMinute = 60 * TicksPerSecond;
    static constexpr int64_t TicksPerHour = 60 * TicksPerMinute;
    static constexpr int64_t TicksPerDay = 24 * TicksPerHour;

    static constexpr TimeSpan FromHours(double h) { return {static_cast<int64_t>(h * TicksPerHour)}; }
    static constexpr TimeSpan FromMinutes(double m) { return {static_cast<int64_t>(m * TicksPerMinute)}; }
    static constexpr TimeSpan FromSeconds(double s) { return {static_cast<int64_t>(s * TicksPerSecond)}; }
    static constexpr TimeSpan FromDays(double d) { return {static_cast<int64_t>(d * TicksPerDay)}; }

    double TotalDays() const { return static_cast<double>(ticks) / TicksPerDay; }
    double TotalHours() const { return static_cast<double>(ticks) / TicksPerHour; }
    double TotalMinutes() const { return static_cast<double>(ticks) / TicksPerMinute; }
    double TotalSeconds() const { return static_cast<double>(ticks) / TicksPerSecond; }

    constexpr TimeSpan operator-() const { return {-ticks}; }
    constexpr TimeSpan operator+(TimeSpan o) const { return {ticks + o.ticks}; }
    constexpr TimeSpan operator-(TimeSpan o) const { return {ticks - o.ticks}; }
    constexpr auto operator<=>(const TimeSpan&) const = default;
};

class DateTime {
public:
    static constexpr int64_t MaxTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999

    DateTime() = default;  // the minimum date, unspecified kind
    // Invalid fields give the minimum date; use TryCreate to find out.
    DateTime(int year, int month, int day, int hour = 0, int minute = 0, int second = 0,
             DateTimeKind kind = DateTimeKind::Unspecified);
    static std::optional<DateTime> TryCreate(int year, int month, int day, int hour, int minute, int second,
                                             int64_t fractionTicks, DateTimeKind kind);
    static DateTime FromTicks(int64_t ticks, DateTimeKind kind);
    static DateTime MinValue() { return {}; }

    // Current time: local clock with the device's offset, or universal.
    static DateTime Now();
    static DateTime UtcNow();

    // Test seams: a fixed current instant (universal) and a fixed local offset in minutes.
    // Pass no value to go back to the real clock or the device's time zone.
    static void SetNowForTests(std::optional<DateTime> now);
    static void SetLocalOffsetForTests(std::optional<int> offsetMinutes);

    int64_t Ticks() const { return ticks_; }
    DateTimeKind Kind() const { return kind_; }
    int Year() const;
    int Month() const;
    int Day() const;
    int Hour() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerHour % 24); }
    int Minute() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerMinute % 60); }
    int Second() const { return static_cast<int>(ticks_ / TimeSpan::TicksPerSecond % 60); }
    int64_t FractionTicks() const { return ticks_ % TimeSpan::TicksPerSecond; }

    // Unspecified times are taken as local, as the platform this game came from does.
    DateTime ToUniversalTime() const;
    DateTime ToLocalTime() const;
    // Offset from universal time in minutes that this time is shown with (0 unless local).
    int OffsetMinutes() const;

    // Moves on the time's own clock; clamps at the ends of the range.
    DateTime Add(TimeSpan span) const;
    DateTime AddHours(double hours) const { return Add(TimeSpan::FromHours(hours)); }
    DateTime AddMinutes(double minutes) const { return Add(TimeSpan::FromMinutes(minutes)); }
    DateTime AddSeconds(double seconds) const { return Add(TimeSpan::FromSeconds(seconds)); }
    DateTime AddDays(double days) const { return Add(TimeSpan::FromDays(days)); }

    // Elapsed time between two instants, measured in universal time.
    TimeSpan operator-(const DateTime& other) const;
    bool operator==(const DateTime& other) const;
    std::strong_ordering operator<=>(const DateTime& other) const;

    // ISO 8601 round-trip text: seven fraction digits, then "Z", "+hh:mm"/"-hh:mm" or nothing.
    std::string ToRoundTripString() const;

private:
    DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    int64_t UniversalTicks() const;

    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};
