#include "Engine/CalendarDate.h"

namespace Engine {

bool IsLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

int DaysInMonth(int month, int year) {
  switch (month) {
    case 2: return IsLeapYear(year) ? 29 : 28;
    case 1:
    case 3:
    case 5:
    case 7:
    case 8:
    case 10:
    case 12: return 31;
    default: return 30;
  }
}

int DayOfWeek(int month, int day, int year) {
  // Counted from March, so that a leap day ends the counted year; every 400
  // years repeat the same weekdays.
  static constexpr int kMonthOffset[12] = {0, 3, 2, 5, 0, 3, 5, 1, 4, 6, 2, 4};
  if (month < 3) --year;
  const int cycle = ((year % 400) + 400) % 400;
  const int offset = month >= 1 && month <= 12 ? kMonthOffset[month - 1] : 0;
  const int sunday0 = (cycle + cycle / 4 - cycle / 100 + offset + day) % 7;
  return (sunday0 + 7) % 7 + 1;
}

bool IsCalendarDate(int day, int month, int year) {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 && day <= DaysInMonth(month, year);
}

}  // namespace Engine
