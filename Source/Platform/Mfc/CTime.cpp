/*
 * Converts between a time_t and local calendar fields: the constructor goes through mktime, while
 * the getters and Format each break mTime down afresh through Local.
 */
#include "Mfc/CTime.h"

#include <vector>

CTime::CTime(int year, int month, int day, int hour, int minute, int second, int dst) {
  std::tm parts{};
  parts.tm_year = year - 1900;
  parts.tm_mon = month - 1;
  parts.tm_mday = day;
  parts.tm_hour = hour;
  parts.tm_min = minute;
  parts.tm_sec = second;
  parts.tm_isdst = dst;
  // Fields follow std::tm, so 2024 is stored as 124 and January as 0. mktime gives -1 for a time
  // it cannot represent, and that is kept.
  mTime = std::mktime(&parts);
}

CTime CTime::GetCurrentTime() { return CTime(std::time(nullptr)); }

std::tm CTime::Local() const {
  std::tm parts{};
  localtime_r(&mTime, &parts);
  return parts;
}

int CTime::GetYear() const { return Local().tm_year + 1900; }
int CTime::GetMonth() const { return Local().tm_mon + 1; }
int CTime::GetDay() const { return Local().tm_mday; }
int CTime::GetHour() const { return Local().tm_hour; }
int CTime::GetMinute() const { return Local().tm_min; }
int CTime::GetSecond() const { return Local().tm_sec; }
int CTime::GetDayOfWeek() const { return Local().tm_wday + 1; }

CString CTime::Format(const char* format) const {
  if (!format || !*format) return CString();
  const std::tm parts = Local();
  // strftime answers 0 both for a short buffer and for an empty result, so grow
  // the buffer a few times and then settle for empty.
  for (size_t size = 128; size <= 16384; size *= 4) {
    // The sizes tried are 128, 512, 2048 and 8192; the next would pass the limit.
    std::vector<char> out(size);
    const size_t written = std::strftime(out.data(), out.size(), format, &parts);
    if (written > 0) return CString(out.data(), static_cast<int>(written));
  }
  return CString();
}
