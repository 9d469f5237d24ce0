#include "model/kernel/TypedDebugStrings.h"

namespace {
// A plain pointer, constant-initialised, so the application object's destructor
// may still reach it during static destruction.
TypedDebugStrings* gInstance = nullptr;
}  // namespace

TypedDebugStrings* TypedDebugStrings::GetInstance() {
  if (!gInstance) gInstance = new TypedDebugStrings;
  return gInstance;
}

void TypedDebugStrings::DestroyInstance() {
  delete gInstance;
  gInstance = nullptr;
}

bool TypedDebugStrings::Init() {
  mInitialized = true;
  return true;
}
