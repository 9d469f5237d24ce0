#include "Host/HeapUse.h"

#include <malloc.h>

namespace Platform {

bool ReturnFreeHeap() { return malloc_trim(0) != 0; }

}  // namespace Platform
