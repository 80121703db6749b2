// Stored dates: the round-trip writer and the reader of every accepted form.

#include <cctype>

#include "game/Utils/Helpers/Utility.h"

namespace {

// One field or literal of a custom date format.
struct Token {
    char letter;  // 'd', 'M', 'y', 'H', 'h', 'm', 's', 'f', 't', or 0 for a literal
    int count;    // run length of the letter
    char literal;
};

// A run of the same letter becomes one token, so "dd/MM" gives d with count 2, a literal slash and
// M with count 2. The capitals T and Z are not field letters and therefore must appear in the text
// as they are.
std::vector<Token> Tokenize(std::string_view format) {
    std::vector<Token> tokens;
    static constexpr std::string_view kLetters = "dMyHhmsft";
    for (size_t i = 0; i < format.size();) {
        char c = format[i];
        if (kLetters.find(c) == std::string_view::npos) {
            tokens.push_back({0, 1, c});
            ++i;
            continue;
        }
        size_t j = i;
        while (j < format.size() && format[j] == c) ++j;
        tokens.push_back({c, static_cast<int>(j - i), 0});
        i = j;
    }
    return tokens;
}

bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// Reads between minDigits and maxDigits digits (as many as there are, up to the maximum).
bool ReadNumber(std::string_view text, size_t& pos, int minDigits, int maxDigits, int& value) {
    // On failure pos stays behind the digits already read; callers give up on the whole format
    // then, so nothing is rewound.
    int n = 0;
    value = 0;
    while (n < maxDigits && pos < text.size() && IsDigit(text[pos])) {
        value = value * 10 + (text[pos] - '0');
        ++pos;
        ++n;
    }
    return n >= minDigits;
}

// The word must be given in capitals, since only the text is converted. pos moves only on a full
// match, which lets the caller try "PM" from the same place after "AM" has failed.
bool MatchWordIgnoreCase(std::string_view text, size_t& pos, std::string_view word) {
    if (text.size() - pos < word.size()) return false;
    for (size_t i = 0; i < word.size(); ++i) {
        if (std::toupper(static_cast<unsigned char>(text[pos + i])) != word[i]) return false;
    }
    pos += word.size();
    return true;
}

// Parses a custom format exactly (whole text, invariant separators); the time is universal.
std::optional<DateTime> ParseCustom(std::string_view text, std::string_view format) {
    // Formats without an f field leave millis at 0.
    int year = -1, month = -1, day = -1, hour = 0, minute = 0, second = 0, millis = 0;
    enum { kNone, kAM, kPM } mark = kNone;
    bool twelveHour = false;
    size_t pos = 0;
    for (const Token& t : Tokenize(format)) {
        int v = 0;
        // A single letter takes one or two digits; a doubled one exactly two.
        int minDigits = t.count == 1 ? 1 : t.count;
        int maxDigits = t.count == 1 ? 2 : t.count;
        switch (t.letter) {
            case 0:
                if (pos >= text.size() || text[pos] != t.literal) return std::nullopt;
                ++pos;
                break;
            case 'd':
                if (!ReadNumber(text, pos, minDigits, maxDigits, day)) return std::nullopt;
                break;
            case 'M':
                if (!ReadNumber(text, pos, minDigits, maxDigits, month)) return std::nullopt;
                break;
            case 'y':
                if (!ReadNumber(text, pos, 4, 4, year)) return std::nullopt;
                break;
            case 'H':
                // The hour is checked here because the twelve-hour conversion below depends on it;
                // day, month, minute and second go to TryCreate as they were read.
                if (!ReadNumber(text, pos, minDigits, maxDigits, v) || v > 23) return std::nullopt;
                hour = v;
                break;
            case 'h':
                if (!ReadNumber(text, pos, minDigits, maxDigits, v) || v < 1 || v > 12) return std::nullopt;
                hour = v;
                twelveHour = true;
                break;
            case 'm':
                if (!ReadNumber(text, pos, 2, 2, minute)) return std::nullopt;
                break;
            case 's':
                if (!ReadNumber(text, pos, 2, 2, second)) return std::nullopt;
                break;
            case 'f':
                // The digits are taken as whole milliseconds, which holds for exactly three of
                // them. A format with another number of f letters would need a different factor in
                // the tick conversion below.
                if (!ReadNumber(text, pos, t.count, t.count, millis)) return std::nullopt;
                break;
            case 't':
                if (MatchWordIgnoreCase(text, pos, "AM")) {
                    mark = kAM;
                } else if (MatchWordIgnoreCase(text, pos, "PM")) {
                    mark = kPM;
                } else {
                    return std::nullopt;
                }
                break;
            default:
                return std::nullopt;
        }
    }
    // Leftover text fails the format. This is what keeps the form ending in seconds from accepting
    // a text with a fraction or an offset, which is left for the round-trip reader.
    if (pos != text.size()) return std::nullopt;
    if (twelveHour) {
        // 12 AM becomes 0, 12 PM stays 12 and 3 PM becomes 15.
        if (mark == kAM && hour == 12) hour = 0;
        if (mark == kPM && hour < 12) hour += 12;
    }
    // One millisecond is 10,000 ticks, so ".250" adds 2,500,000.
    return DateTime::TryCreate(year, month, day, hour, minute, second, static_cast<int64_t>(millis) * 10'000,
                               DateTimeKind::Utc);
}

// "yyyy-MM-ddTHH:mm:ss.fffffff" then "Z", "+hh:mm", "-hh:mm" or nothing.
std::optional<DateTime> ParseRoundTrip(std::string_view text) {
    // Ten characters of date, the T, eight of time, the point and seven fraction digits. kShape
    // has to keep this same length, as both are indexed together.
    static constexpr size_t kBaseLength = 27;
    if (text.size() < kBaseLength) return std::nullopt;
    std::string_view base = text.substr(0, kBaseLength);
    static constexpr std::string_view kShape = "dddd-dd-ddTdd:dd:dd.ddddddd";
    for (size_t i = 0; i < kBaseLength; ++i) {
        // In the shape a d stands for any digit and every other character for itself. Once this
        // loop has passed, num can convert positions without checking them again.
        if (kShape[i] == 'd' ? !IsDigit(base[i]) : base[i] != kShape[i]) return std::nullopt;
    }
    auto num = [&](size_t at, size_t len) {
        int64_t v = 0;
        for (size_t i = 0; i < len; ++i) v = v * 10 + (base[at + i] - '0');
        return v;
    };
    // The seven fraction digits are already a count of ticks and need no scaling. The time is
    // built as if universal, and the offset is taken off afterwards.
    auto local = DateTime::TryCreate(static_cast<int>(num(0, 4)), static_cast<int>(num(5, 2)),
                                     static_cast<int>(num(8, 2)), static_cast<int>(num(11, 2)),
                                     static_cast<int>(num(14, 2)), static_cast<int>(num(17, 2)), num(20, 7),
                                     DateTimeKind::Utc);
    if (!local) return std::nullopt;
    std::string_view zone = text.substr(kBaseLength);
    if (zone.empty() || zone == "Z") return local;
    // The length test comes first, so the indexed characters exist by the time they are read.
    if (zone.size() != 6 || (zone[0] != '+' && zone[0] != '-') || zone[3] != ':' || !IsDigit(zone[1]) ||
        !IsDigit(zone[2]) || !IsDigit(zone[4]) || !IsDigit(zone[5])) {
        return std::nullopt;
    }
    int hours = (zone[1] - '0') * 10 + (zone[2] - '0');
    int minutes = (zone[4] - '0') * 10 + (zone[5] - '0');
    // The limit covers the whole offset in both directions: 14:00 passes and 14:01 does not.
    if (minutes > 59 || hours * 60 + minutes > 14 * 60) return std::nullopt;
    int offset = (zone[0] == '-' ? -1 : 1) * (hours * 60 + minutes);
    // The offset is subtracted because local time is universal time plus offset: 12:00 at +02:00
    // is 10:00, and 12:00 at -01:30 is 13:30.
    int64_t utc = local->Ticks() - offset * TimeSpan::TicksPerMinute;
    // Close to either end of the calendar the shift can leave the valid range; midnight of the
    // first day of year 1 at +01:00 gives negative ticks.
    if (utc < 0 || utc > DateTime::MaxTicks) return std::nullopt;
    return DateTime::FromTicks(utc, DateTimeKind::Utc);
}

}  // namespace

const std::vector<std::string>& Utility::SupportedDateFormats() {
    // Order decides texts that fit several formats. "03/04/2024 10:00:00" is read day first, as 3
    // April. "4/25/2024 3:05:00 PM" fails both day-first forms, the second because " PM" is left
    // over, and the third reads it as 25 April, 15:05. Moving an entry can change the meaning of
    // dates already stored.
    static const std::vector<std::string> formats = {
        "dd/MM/yyyy HH:mm:ss",
        "d/M/yyyy H:mm:ss",
        "M/d/yyyy h:mm:ss tt",
        "MM/dd/yyyy h:mm:ss tt",
        "dd.MM.yyyy HH:mm:ss",
        "d.M.yyyy H:mm:ss",
        "dd.MM.yyyy H:mm:ss",
        "dd.MM.yyyy h:mm:ss tt",
        "yyyy-MM-ddTHH:mm:ss.fffZ",
        "yyyy-MM-ddTHH:mm:ssZ",
        "yyyy-MM-ddTHH:mm:ss",
        "o",
    };
    return formats;
}

std::string Utility::FormatDateForStorage(const DateTime& date) { return date.ToRoundTripString(); }

bool Utility::TryParseAnyDate(std::string_view text, DateTime& result) {
    // Set before the first return, so that each failing path leaves the minimum date.
    result = DateTime::MinValue();
    if (text.empty()) return false;
    for (const std::string& format : SupportedDateFormats()) {
        // "o" is a marker and not a field pattern; ParseCustom would look for the letter itself.
        std::optional<DateTime> parsed = format == "o" ? ParseRoundTrip(text) : ParseCustom(text, format);
        if (parsed) {
            result = *parsed;
            return true;
        }
    }
    return false;
}
