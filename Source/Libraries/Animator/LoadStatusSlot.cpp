#include "Animator/LoadStatusSlot.h"

namespace {

// A plain pointer: a box still registered at exit is not closed after the
// display it draws on has gone.
LoadStatus* gBox = nullptr;

}  // namespace

void BeginLoadStatus(LoadStatus* box) {
  if (box == gBox) return;
  delete gBox;
  gBox = box;
}

void EndLoadStatus() {
  LoadStatus* box = gBox;
  gBox = nullptr;
  delete box;
}

LoadStatus* GetLoadStatus() { return gBox; }
