#include <climits>
#include <string>

#include "Language/Language.h"

void PrintAmericanMoney(CString& out, unsigned int amount, bool withCents) {
  const std::string digits = std::to_string(amount);
  std::string text = "$";
  for (std::size_t i = 0; i < digits.size(); ++i) {
    if (i > 0 && (digits.size() - i) % 3 == 0) text += ',';
    text += digits[i];
  }
  if (withCents) text += ".00";
  out = text.c_str();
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
