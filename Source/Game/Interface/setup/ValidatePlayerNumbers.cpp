#include "setup/ValidatePlayerNumbers.h"

int ValidatePlayerNumbers(PlayerRefArray* players, bool trimSurplus, bool) {
  if (!players || players->GetSize() == 0) return 0;
  while (trimSurplus && players->GetSize() > kMostSelectedEntries) {
    const int last = players->GetSize() - 1;
    PlayerReference* surplus = (*players)[last];
    players->RemoveAt(last);
    if (surplus) surplus->DeletePlayer();
    delete surplus;
  }
  return players->GetSize() > kMostSelectedEntries ? 0 : players->GetSize();
}
