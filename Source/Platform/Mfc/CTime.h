#pragma once
// The class library's calendar time: seconds since 1970 UTC, shown in local time.
#include <compare>
#include <ctime>

#include "Mfc/CString.h"

class CTime {
 public:
  CTime() = default;
  CTime(std::time_t time) : mTime(time) {}
  // A local date and time; out-of-range fields carry over as mktime does.
  // dst: 1 summer time, 0 standard time, -1 decide from the date.
  CTime(int year, int month, int day, int hour, int minute, int second, int dst = -1);

  // The wall-clock time now.
  static CTime GetCurrentTime();

  std::time_t GetTime() const { return mTime; }
  int GetYear() const;
  int GetMonth() const;  // 1-12
  int GetDay() const;    // 1-31
  int GetHour() const;
  int GetMinute() const;
  int GetSecond() const;
  int GetDayOfWeek() const;  // 1 Sunday ... 7 Saturday

  // strftime-style codes on the local time.
  CString Format(const char* format) const;

  friend bool operator==(const CTime& a, const CTime& b) { return a.mTime == b.mTime; }
  friend std::strong_ordering operator<=>(const CTime& a, const CTime& b) { return a.mTime <=> b.mTime; }

 private:
  std::tm Local() const;

  std::time_t mTime = 0;
};
