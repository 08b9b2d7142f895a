/*
 * Checks how FormatLocalTime turns a date pattern into text. A table of patterns runs on calendar
 * fields filled in by hand, so those cases depend on no clock or time zone. One further test
 * starts from a fixed point in time read through WallClock and sets TZ, which the whole process
 * shares, so each zone lives in a scope that puts the old value back.
 */
#include "engine/platform/clock.h"
#include "tests/support/case_name.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>
#include <string>

namespace engine {
namespace {

// std::tm counts years from 1900 and months from zero, so May 2024 is stored as 124 and 4.
std::tm Calendar(int year, int month, int day, int hour, int minute, int second) {
  std::tm time{};
  time.tm_year = year - 1900;
  time.tm_mon = month - 1;
  time.tm_mday = day;
  time.tm_hour = hour;
  time.tm_min = minute;
  time.tm_sec = second;
  return time;
}

struct FormatCase {
  const char* name;
  const char* pattern;
  std::tm time;
  const char* expected;
};

// Keeps test names readable in listings instead of a byte dump.
void PrintTo(const FormatCase& c, std::ostream* out) { *out << c.name << " (\"" << c.pattern << "\")"; }

class FormatLocalTimeTest : public ::testing::TestWithParam<FormatCase> {};

TEST_P(FormatLocalTimeTest, ReplacesTokensAndCopiesTheRest) {
  EXPECT_EQ(FormatLocalTime(GetParam().pattern, GetParam().time), GetParam().expected);
}

// Month, day, minute and second have one digit, so a missing leading zero shows in the result.
const std::tm kMayEvening = Calendar(2024, 5, 1, 17, 3, 9);
const std::tm kNewYear = Calendar(2025, 1, 2, 0, 0, 0);

// Runs of a letter are consumed from the left in whole tokens: five y give 2024 and one y left as
// text, eight give the year twice.
INSTANTIATE_TEST_SUITE_P(
    Cases, FormatLocalTimeTest,
    ::testing::Values(
        FormatCase{"DateAndTime", "yyyy-MM-dd_HH-mm-ss", kMayEvening, "2024-05-01_17-03-09"},
        FormatCase{"FileName", "Woolisaursyyyy-MM-dd_HH-mm-ss.png", kMayEvening, "Woolisaurs2024-05-01_17-03-09.png"},
        FormatCase{"Midnight", "HH:mm:ss", kNewYear, "00:00:00"},
        FormatCase{"YearPaddedToFour", "dd.MM.yyyy", Calendar(999, 12, 31, 23, 59, 58), "31.12.0999"},
        FormatCase{"MonthAndMinute", "MMmm", kMayEvening, "0503"},  // month and minute are told apart by case
        FormatCase{"FiveYs", "yyyyy", kMayEvening, "2024y"}, FormatCase{"EightYs", "yyyyyyyy", kMayEvening, "20242024"},
        FormatCase{"ShortRunsAreText", "y yy yyy M d H m s", kMayEvening, "y yy yyy M d H m s"},
        FormatCase{"ThreeMs", "MMM", kMayEvening, "05M"},
        FormatCase{"NonAscii", "Größe: dd – ✓", kMayEvening, "Größe: 01 – ✓"},
        FormatCase{"Empty", "", kMayEvening, ""}),
    testing_support::CaseName());

// Sets TZ for one test so local time is predictable, then restores it.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied before setenv, which may invalidate the pointer getenv returned.
    if (const char* old = std::getenv("TZ")) previous = old;
    ::setenv("TZ", zone, 1);
    ::tzset();
  }
  ~ScopedTimeZone() {
    if (previous) {
      ::setenv("TZ", previous->c_str(), 1);
    } else {
      ::unsetenv("TZ");
    }
    ::tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  // Empty when TZ was not set, which the destructor restores by unsetting it.
  std::optional<std::string> previous;
};

TEST(FormatLocalTimeTest, UsesTheLocalZoneAndDropsFractions) {
  using namespace std::chrono;
  // 2024-05-01 17:03:09.999 UTC.
  const system_clock::time_point t = system_clock::time_point(seconds(1714582989)) + milliseconds(999);
  FixedWallClock clock(t);
  const WallClock& source = clock;

  {
    const ScopedTimeZone utc("UTC0");
    EXPECT_EQ(FormatLocalTime("yyyy-MM-dd_HH-mm-ss", source.Now()), "2024-05-01_17-03-09");
  }
  {
    const ScopedTimeZone minusFive("XYZ+5");  // POSIX: five hours behind UTC
    EXPECT_EQ(FormatLocalTime("yyyy-MM-dd_HH-mm-ss", source.Now()), "2024-05-01_12-03-09");
    // Moves the clock that source refers to: 12:03:09 plus seven hours is 19:03:09.
    clock.Advance(hours(7));
    EXPECT_EQ(FormatLocalTime("yyyy-MM-dd_HH-mm-ss", source.Now()), "2024-05-01_19-03-09");
  }
}

}  // namespace
}  // namespace engine
