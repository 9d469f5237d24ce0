#pragma once
// Whether another thread could take a critical section right now.
#include <thread>

#include "Mfc/CCriticalSection.h"

namespace Support {

// True when another thread can take the section now, i.e. nobody holds it.
inline bool FreeForOthers(CCriticalSection& section) {
  bool taken = false;
  std::thread other([&] {
    if (TryEnterCriticalSection(section)) {
      taken = true;
      LeaveCriticalSection(section);
    }
  });
  other.join();
  return taken;
}

}  // namespace Support
