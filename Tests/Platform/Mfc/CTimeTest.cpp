/*
 * Checks that calendar fields, seconds since 1970 and formatted text convert into one another.
 * Fields are read in local time, so tests with fixed second counts first pin the zone through a
 * guard that changes the process environment.
 */
#include <gtest/gtest.h>
#include <stdlib.h>

#include <ctime>
#include <optional>
#include <string>

#include "Mfc/Afx.h"

namespace {

// Runs with a fixed time zone and puts the old one back afterwards.
class ScopedTimeZone {
 public:
  explicit ScopedTimeZone(const char* zone) {
    // Copied into a string at once, since the pointer from getenv may not outlive the setenv that
    // follows.
    if (const char* old = getenv("TZ")) mOld = old;
    setenv("TZ", zone, 1);
    // The C library is told to read TZ again; it is repeated after the restore for the same
    // reason.
    tzset();
  }
  ~ScopedTimeZone() {
    // An unset variable is kept apart from an empty one, so it is removed again rather than set to
    // "".
    if (mOld) {
      setenv("TZ", mOld->c_str(), 1);
    } else {
      unsetenv("TZ");
    }
    tzset();
  }
  ScopedTimeZone(const ScopedTimeZone&) = delete;
  ScopedTimeZone& operator=(const ScopedTimeZone&) = delete;

 private:
  std::optional<std::string> mOld;
};

TEST(CTimeTest, LocalFieldsRoundTripInAnyZone) {
  const CTime t(2004, 7, 9, 15, 5, 9);
  EXPECT_EQ(t.GetYear(), 2004);
  EXPECT_EQ(t.GetMonth(), 7);
  EXPECT_EQ(t.GetDay(), 9);
  EXPECT_EQ(t.GetHour(), 15);
  EXPECT_EQ(t.GetMinute(), 5);
  EXPECT_EQ(t.GetSecond(), 9);
  EXPECT_EQ(t.GetDayOfWeek(), 6);  // Friday
  // The two file-name stamps of saved shots: 12-hour with AM/PM, and 24-hour.
  EXPECT_STREQ(t.Format("%Y-%m-%d %I_%M_%S%p"), "2004-07-09 03_05_09PM");
  EXPECT_STREQ(t.Format("%Y-%m-%d %H_%M_%S"), "2004-07-09 15_05_09");
  EXPECT_STREQ(CTime(2004, 7, 9, 0, 30, 0).Format("%I_%M%p"), "12_30AM");
}

TEST(CTimeTest, SecondsSince1970AreShownInLocalTime) {
  ScopedTimeZone utc("UTC0");
  const CTime t(static_cast<std::time_t>(1089385509));
  EXPECT_EQ(t.GetTime(), 1089385509);
  EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2004-07-09 15:05:09");
  EXPECT_EQ(CTime(2000, 2, 29, 0, 0, 0).GetTime(), 951782400);
  EXPECT_EQ(CTime(2000, 2, 29, 0, 0, 0).GetDayOfWeek(), 3);  // Tuesday
  // Guards unwind in reverse order: this one restores UTC0, then the outer one restores the
  // original zone.
  ScopedTimeZone east("XST-2");                              // two hours ahead of UTC
  EXPECT_STREQ(t.Format("%H:%M"), "17:05");
}

TEST(CTimeTest, OutOfRangeFieldsCarryOver) {
  const CTime t(2003, 12, 31, 23, 59, 60);
  EXPECT_STREQ(t.Format("%Y-%m-%d %H:%M:%S"), "2004-01-01 00:00:00");
}

TEST(CTimeTest, ComparesAndFormatsEdgeCases) {
  const CTime a(1000), b(2000);
  EXPECT_TRUE(a < b);
  EXPECT_TRUE(b > a);
  EXPECT_TRUE(a != b);
  EXPECT_TRUE(a == CTime(1000));
  EXPECT_TRUE(a <= a);
  EXPECT_STREQ(a.Format(""), "");
  EXPECT_STREQ(a.Format(nullptr), "");
  const std::string longFormat(600, 'x');
  // 600 characters plus a four-digit year make 604.
  EXPECT_EQ(a.Format((longFormat + "%Y").c_str()).GetLength(), 604);
  const CTime now = CTime::GetCurrentTime();
  EXPECT_GE(now.GetYear(), 2024);
  EXPECT_LE(now.GetTime() - std::time(nullptr), 0);
}

}  // namespace
