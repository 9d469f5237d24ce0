/*
 * Turns whole numbers into grouped text and reads money text back. Each printing function builds
 * its text first and then assigns it to the caller's CString, replacing what it held. Signed
 * amounts go through Magnitude before GroupedDigits, so the caller puts the sign in front and it
 * never counts as a digit.
 */
#include <climits>
#include <cmath>
#include <string>

#include "Host/TextFormat.h"
#include "Language/Language.h"

namespace {

// "alias, bet name, amount" of a side bet won.
constexpr UINT kSideBetWonFormat = 30025;

// The digits of a magnitude with a comma before each group of three.
std::string GroupedDigits(unsigned long long magnitude) {
  const std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    // A comma goes in where the digits left are a multiple of three: in 1234 three are left at i =
    // 1, giving "1,234". Without i > 0, 123 would start with a comma.
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

// The magnitude of a signed number (INT_MIN's does not fit an int).
unsigned long long Magnitude(int number) {
  const long long wide = number;
  return static_cast<unsigned long long>(wide < 0 ? -wide : wide);
}

}  // namespace

void PrintAmericanMoney(CString& out, unsigned int amount, bool withCents) {
  std::string text = "$" + GroupedDigits(amount);
  if (withCents) text += ".00";
  out = text.c_str();
}

void PrintNumber(CString& out, int number) {
  const std::string text = (number < 0 ? "-" : "") + GroupedDigits(Magnitude(number));
  out = text.c_str();
}

void PrintFloat(CString& out, const char* format, double value) {
  const double shown = std::isfinite(value) ? value : 0.0;
  out = Platform::FillPlaceholders(format ? format : "", {shown}).c_str();
}

int ConvertMoneyToInt(CString text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
  // A minus is looked for only before the dollar; "$-5" stops at its minus with no digits read, so
  // it gives 0 too.
  const bool negative = *p == '-';
  if (negative) ++p;
  if (*p == '$') ++p;
  long long amount = 0;
  for (; (*p >= '0' && *p <= '9') || *p == ','; ++p) {
    if (*p == ',') continue;
    amount = amount * 10 + (*p - '0');
    if (amount > INT_MAX) amount = INT_MAX + 1LL;  // stays beyond the range, never overflows
  }
  if (negative) return 0;
  return amount > INT_MAX ? INT_MAX : static_cast<int>(amount);
}

void PrintSideBetAmount(CString& out, int amount) {
  const std::string text = (amount < 0 ? "-$" : "$") + GroupedDigits(Magnitude(amount));
  out = text.c_str();
}

void PrintSideBet(CString& out, const char* alias, UINT betName, int amount) {
  CString format;
  CString name;
  CString money;
  // GetString empties its output when an id has no text, so a missing bet name is filled in as an
  // empty string.
  GetString(kSideBetWonFormat, format);
  GetString(betName, name);
  PrintSideBetAmount(money, amount);
  out =
      Platform::FillPlaceholders(static_cast<const char*>(format),
                                 {alias ? alias : "", static_cast<const char*>(name), static_cast<const char*>(money)})
          .c_str();
}
