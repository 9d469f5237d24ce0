#pragma once
// Dates of the career calendar in the Gregorian calendar, for any year from 1
// on: leap years, month lengths and the day of the week.

namespace Engine {

bool IsLeapYear(int year);
// Days of a month (1 to 12) in a year; 30 for a month outside 1 to 12.
int DaysInMonth(int month, int year);
// 1 is Sunday, 2 Monday ... 7 Saturday.
int DayOfWeek(int month, int day, int year);
// A day that is in the calendar: year 1 to 9999.
bool IsCalendarDate(int day, int month, int year);

}  // namespace Engine
