/*
 * Checks how dates are read from stored text and written back, through Utility::TryParseAnyDate
 * and Utility::FormatDateForStorage. Accepted text ends up as universal time whatever its form or
 * offset, and refused text gives false with zero ticks. The tests compare ticks, so a loss in the
 * seventh fraction digit shows. The clock and the local offset can be overridden for the whole
 * process, so a test sets them before it derives a local time, and the fixture clears them
 * afterwards.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/core/Random.h"
#include "game/Utils/Helpers/Utility.h"

namespace {

// Restores the real clock and time zone after each test.
class StoredDateTest : public ::testing::Test {
protected:
    // Runs after a failed ASSERT too, so an overridden clock or offset cannot leak into the next
    // test.
    void TearDown() override {
        DateTime::SetNowForTests(std::nullopt);
        DateTime::SetLocalOffsetForTests(std::nullopt);
    }
};

// Takes the fraction in ticks of 100 nanoseconds, so 2'500'000 is a quarter of a second. The
// result of TryCreate is dereferenced unchecked: pass only dates that exist.
DateTime Utc(int y, int mo, int d, int h, int mi, int s, int64_t fraction = 0) {
    return *DateTime::TryCreate(y, mo, d, h, mi, s, fraction, DateTimeKind::Utc);
}

TEST_F(StoredDateTest, EveryAcceptedFormReadsAsUniversalTime) {
    struct Case {
        const char* text;
        DateTime expected;
    };
    // The numbers at the line ends name the accepted form. An offset is taken off the clock time:
    // 19:05:09 at +02:00 is 17:05:09 universal, 12:35:09 at -04:30 is the same instant, and 01:00
    // on 1 January at +02:00 falls on 31 December at 23:00.
    const Case cases[] = {
        {"03/04/2026 17:05:09", Utc(2026, 4, 3, 17, 5, 9)},              // 1: day first
        {"3/4/2026 7:05:09", Utc(2026, 4, 3, 7, 5, 9)},                  // 2
        {"4/3/2026 7:05:09 PM", Utc(2026, 4, 3, 19, 5, 9)},              // 3: month first with AM/PM
        {"4/3/2026 12:00:00 PM", Utc(2026, 4, 3, 12, 0, 0)},             // 3: noon
        {"4/3/2026 12:00:00 AM", Utc(2026, 4, 3, 0, 0, 0)},              // 3: midnight
        {"04/03/2026 11:05:09 AM", Utc(2026, 4, 3, 11, 5, 9)},           // 4
        {"03.04.2026 17:05:09", Utc(2026, 4, 3, 17, 5, 9)},              // 5
        {"3.4.2026 7:05:09", Utc(2026, 4, 3, 7, 5, 9)},                  // 6
        {"03.04.2026 7:05:09", Utc(2026, 4, 3, 7, 5, 9)},                // 7 (also 6)
        {"03.04.2026 7:05:09 pm", Utc(2026, 4, 3, 19, 5, 9)},            // 8
        {"2026-04-03T17:05:09.250Z", Utc(2026, 4, 3, 17, 5, 9, 2'500'000)},  // 9
        {"2026-04-03T17:05:09Z", Utc(2026, 4, 3, 17, 5, 9)},             // 10
        {"2026-04-03T17:05:09", Utc(2026, 4, 3, 17, 5, 9)},              // 11: no zone is universal
        {"2026-04-03T17:05:09.1234567Z", Utc(2026, 4, 3, 17, 5, 9, 1'234'567)},   // 12
        {"2026-04-03T17:05:09.1234567", Utc(2026, 4, 3, 17, 5, 9, 1'234'567)},    // 12 without zone
        {"2026-04-03T19:05:09.1234567+02:00", Utc(2026, 4, 3, 17, 5, 9, 1'234'567)},  // 12 local
        {"2026-04-03T12:35:09.0000000-04:30", Utc(2026, 4, 3, 17, 5, 9)},
        {"2026-04-03T17:05:09.0000000+00:00", Utc(2026, 4, 3, 17, 5, 9)},
        {"2024-02-29T00:00:00Z", Utc(2024, 2, 29, 0, 0, 0)},
        {"2026-01-01T01:00:00.0000000+02:00", Utc(2025, 12, 31, 23, 0, 0)},  // across a year
    };
    for (const auto& c : cases) {
        // Starts with a wrong tick count and a wrong kind, so a reader that returns true without
        // writing its result fails the checks.
        DateTime parsed = DateTime::FromTicks(1, DateTimeKind::Local);
        ASSERT_TRUE(Utility::TryParseAnyDate(c.text, parsed)) << c.text;
        EXPECT_EQ(parsed.Kind(), DateTimeKind::Utc) << c.text;
        EXPECT_EQ(parsed.Ticks(), c.expected.Ticks()) << c.text << " read as " << parsed.ToRoundTripString();
    }
}

TEST_F(StoredDateTest, RefusedTextsGiveFalseAndTheMinimumDate) {
    // Near misses of the accepted forms. The match covers the whole text, with no trimming, and a
    // text of the right shape still fails when its day, hour or offset is out of range.
    const char* refused[] = {
        "",
        "   ",
        "not a date",
        "2026-04-03",                          // date only
        "2026-04-03 17:05:09",                 // space instead of T
        "2026-04-03T17:05:09.12Z",             // two fraction digits
        "2026-04-03T17:05:09.123",             // milliseconds need the Z
        "2026-04-03T17:05:09.123456Z",         // six fraction digits
        "2026-04-03T17:05:09.1234567+2:00",    // offset hour needs two digits
        "2026-04-03T17:05:09.1234567+15:00",   // beyond the largest offset
        "2026-02-30T00:00:00Z",                // no such day
        "2025-02-29T00:00:00Z",                // not a leap year
        "13/13/2026 10:00:00",                 // no thirteenth month either way
        "03/04/2026 24:00:00",
        "03/04/2026 17:5:09",                  // minutes need two digits
        "3/4/26 7:05:09",                      // two-digit year
        "4/3/2026 13:05:09 PM",                // 12-hour clock
        "4/3/2026 0:05:09 AM",
        "4/3/2026 7:05:09 XM",
        " 2026-04-03T17:05:09Z",               // the whole text must match
        "2026-04-03T17:05:09Z ",
        "2026-04-03T17:05:09.1234567Zjunk",
        "03-04-2026 17:05:09",                 // unsupported separator
    };
    for (const char* text : refused) {
        // A non-zero start proves that a refusal resets the output to the minimum date instead of
        // leaving the old value.
        DateTime parsed = DateTime::FromTicks(12345, DateTimeKind::Utc);
        EXPECT_FALSE(Utility::TryParseAnyDate(text, parsed)) << text;
        EXPECT_EQ(parsed.Ticks(), 0) << text;
    }
}

// The same digits give two dates: 3 April without AM or PM, 4 March with it. The designator alone
// decides the order of day and month.
TEST_F(StoredDateTest, SlashTextWithoutDesignatorReadsDayFirst) {
    DateTime parsed;
    ASSERT_TRUE(Utility::TryParseAnyDate("03/04/2026 10:00:00", parsed));
    EXPECT_EQ(parsed.Day(), 3);
    EXPECT_EQ(parsed.Month(), 4);
    ASSERT_TRUE(Utility::TryParseAnyDate("03/04/2026 10:00:00 AM", parsed));
    EXPECT_EQ(parsed.Day(), 4);
    EXPECT_EQ(parsed.Month(), 3);
}

TEST_F(StoredDateTest, StoredFormKeepsKindAndSevenFractionDigits) {
    // Must be set before ToLocalTime below, which turns 17:05:09 into 19:05:09 at +120 minutes.
    DateTime::SetLocalOffsetForTests(120);
    DateTime utc = Utc(2026, 4, 3, 17, 5, 9, 1'234'567);
    EXPECT_EQ(Utility::FormatDateForStorage(utc), "2026-04-03T17:05:09.1234567Z");
    EXPECT_EQ(Utility::FormatDateForStorage(utc.ToLocalTime()), "2026-04-03T19:05:09.1234567+02:00");
    // An unspecified date is written without a zone. Reading such text back takes it as universal
    // time.
    auto unspecified = DateTime::TryCreate(2026, 4, 3, 17, 5, 9, 0, DateTimeKind::Unspecified);
    EXPECT_EQ(Utility::FormatDateForStorage(*unspecified), "2026-04-03T17:05:09.0000000");
    // -570 minutes: 17:05 less nine and a half hours is 07:35. The sign stands once, before hours
    // and minutes together.
    DateTime::SetLocalOffsetForTests(-(9 * 60 + 30));
    EXPECT_EQ(Utility::FormatDateForStorage(utc.ToLocalTime()), "2026-04-03T07:35:09.1234567-09:30");
    // A local time at offset zero is written with +00:00, not Z, so the text still tells local
    // from universal.
    DateTime::SetLocalOffsetForTests(0);
    EXPECT_EQ(Utility::FormatDateForStorage(utc.ToLocalTime()), "2026-04-03T17:05:09.1234567+00:00");
}

TEST_F(StoredDateTest, LocalAndUniversalRoundTrips) {
    // A fixed clock makes repeated readings of now equal, which the UtcNow comparison below needs.
    // The 42 extra ticks would vanish if the text kept fewer than seven fraction digits.
    DateTime::SetNowForTests(Utc(2026, 7, 1, 8, 30, 0, 42));
    // East, west, zero and an offset that is not a whole number of hours: 345 minutes is +05:45.
    for (int offset : {120, -300, 0, 345}) {
        DateTime::SetLocalOffsetForTests(offset);
        DateTime now = DateTime::Now();
        EXPECT_EQ(now.Kind(), DateTimeKind::Local);
        EXPECT_EQ(now.OffsetMinutes(), offset);
        DateTime back;
        ASSERT_TRUE(Utility::TryParseAnyDate(Utility::FormatDateForStorage(now), back));
        EXPECT_EQ(back.Ticks(), Utc(2026, 7, 1, 8, 30, 0, 42).Ticks()) << offset;
        EXPECT_TRUE(back == now);  // the same instant
        ASSERT_TRUE(Utility::TryParseAnyDate(Utility::FormatDateForStorage(DateTime::UtcNow()), back));
        EXPECT_EQ(back, DateTime::UtcNow());
    }
    DateTime::SetLocalOffsetForTests(120);
    EXPECT_EQ(DateTime::Now().Hour(), 10);  // the clock reads two hours later at +02:00
}

TEST_F(StoredDateTest, ComparisonAndDifferenceUseUniversalTime) {
    DateTime::SetLocalOffsetForTests(180);
    DateTime utc = Utc(2026, 1, 1, 12, 0, 0);
    DateTime local = utc.ToLocalTime();  // 15:00 on the clock
    EXPECT_EQ(local.Hour(), 15);
    EXPECT_TRUE(local == utc);
    EXPECT_EQ((local - utc).ticks, 0);
    // 12:01 universal against a local clock showing 15:00. Comparing the clock readings would call
    // the local time later; by instant it is one minute earlier.
    DateTime laterUtc = utc.AddMinutes(1);
    EXPECT_TRUE(local < laterUtc);
    EXPECT_DOUBLE_EQ((laterUtc - local).TotalMinutes(), 1.0);
    EXPECT_DOUBLE_EQ((utc.AddHours(-1000) - utc).TotalHours(), -1000.0);
}

TEST_F(StoredDateTest, RealTimeZoneGivesConsistentOffsets) {
    // Whatever the machine's zone, a local reading of now is the same instant as the universal one.
    DateTime utc = DateTime::UtcNow();
    // Converts the reading taken above instead of asking the clock again, since a second reading
    // could differ by some ticks.
    DateTime local = utc.ToLocalTime();
    EXPECT_EQ(local, utc);
    DateTime back;
    ASSERT_TRUE(Utility::TryParseAnyDate(Utility::FormatDateForStorage(local), back));
    EXPECT_EQ(back.Ticks(), utc.Ticks());
}

TEST_F(StoredDateTest, RangeEnds) {
    DateTime parsed;
    EXPECT_TRUE(Utility::TryParseAnyDate("0001-01-01T00:00:00.0000000Z", parsed));
    EXPECT_EQ(parsed.Ticks(), 0);
    // One hour east of the first representable instant lies before year 1, so the text is refused
    // although its digits are valid. The -01:00 case below passes the upper end in the same way.
    EXPECT_FALSE(Utility::TryParseAnyDate("0001-01-01T00:00:00.0000000+01:00", parsed));
    EXPECT_TRUE(Utility::TryParseAnyDate("9999-12-31T23:59:59.9999999Z", parsed));
    EXPECT_EQ(parsed.Ticks(), DateTime::MaxTicks);
    EXPECT_FALSE(Utility::TryParseAnyDate("9999-12-31T23:59:59.9999999-01:00", parsed));
    // Subtracting from the minimum stops at zero ticks and does not go negative.
    EXPECT_EQ(DateTime::MinValue().AddHours(-5).Ticks(), 0);
}

}  // namespace

namespace {

// Applies up to three random edits to four valid texts, each used 1000 times. Whether an edited
// text is accepted does not matter, only that an accepted one survives being written and read
// again.
TEST_F(StoredDateTest, ArbitraryTextNeverBreaksTheReader) {
    // Texts built from the characters the formats use; whatever is accepted must round-trip.
    engine::Random::Seed(2026);
    const std::string alphabet = "0123456789/.:-+TZ APM";
    const char* seeds[] = {"03/04/2026 17:05:09", "4/3/2026 7:05:09 PM", "2026-04-03T17:05:09.1234567+02:00",
                           "2026-04-03T17:05:09.250Z"};
    int accepted = 0;
    for (int i = 0; i < 4000; ++i) {
        std::string text = seeds[i % 4];
        int edits = engine::Random::Range(0, 4);
        // An erase shortens the text, and an empty one would leave no position to pick, hence the
        // second condition.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            size_t at = static_cast<size_t>(engine::Random::Range(0, static_cast<int>(text.size())));
            char c = alphabet[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(alphabet.size())))];
            switch (engine::Random::Range(0, 3)) {
                case 0: text[at] = c; break;
                case 1: text.insert(at, 1, c); break;
                default: text.erase(at, 1); break;
            }
        }
        DateTime parsed;
        if (!Utility::TryParseAnyDate(text, parsed)) continue;
        ++accepted;
        DateTime again;
        ASSERT_TRUE(Utility::TryParseAnyDate(Utility::FormatDateForStorage(parsed), again)) << text;
        EXPECT_EQ(again.Ticks(), parsed.Ticks()) << text;
    }
    // Keeps the test from passing on nothing: if the reader refused nearly everything, the
    // round-trip check would hardly run.
    EXPECT_GT(accepted, 1000);
}

}  // namespace
