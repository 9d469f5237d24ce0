/*
 * Makes finished strings from text ids and signed amounts, putting the minus before the printed
 * money.
 */
#include "scores/ResultsText.h"

#include "Language/Language.h"

namespace Results {

CString Filled(DWORD id, std::initializer_list<Platform::FormatArg> args) {
  return CString(FillText(id, args).c_str());
}

CString Money(int amount) {
  CString text;
  // Widened before negating, since the lowest int has no positive counterpart.
  const long long magnitude = amount < 0 ? -static_cast<long long>(amount) : amount;
  PrintAmericanMoney(text, static_cast<unsigned>(magnitude), false);
  if (amount >= 0) return text;
  CString loss("-");
  loss += text;
  return loss;
}

}  // namespace Results
