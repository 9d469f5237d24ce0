#include <climits>
#include <cmath>
#include <string>

#include "Host/TextFormat.h"
#include "Language/Language.h"

namespace {

// The digits of a magnitude with a comma before each group of three.
std::string GroupedDigits(unsigned long long magnitude) {
  const std::string digits = std::to_string(magnitude);
  std::string text;
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  return text;
}

}  // namespace

void PrintAmericanMoney(CString& out, unsigned int amount, bool withCents) {
  std::string text = "$" + GroupedDigits(amount);
  if (withCents) text += ".00";
  out = text.c_str();
}

void PrintNumber(CString& out, int number) {
  // The magnitude of INT_MIN does not fit an int.
  const long long wide = number;
  const std::string text = (number < 0 ? "-" : "") + GroupedDigits(static_cast<unsigned long long>(wide < 0 ? -wide : wide));
  out = text.c_str();
}

void PrintFloat(CString& out, const char* format, double value) {
  const double shown = std::isfinite(value) ? value : 0.0;
  out = Platform::FillPlaceholders(format ? format : "", {shown}).c_str();
}

int ConvertMoneyToInt(CString text) {
  const char* p = text;
  while (*p == ' ' || *p == '\t') ++p;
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
