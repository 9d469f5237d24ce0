#pragma once
// The C library's heap keeps what the program frees for its next requests, resident. After a
// large load (a round's course, terrain and pictures, many of them read only to be handed to the
// device) much of it lies free between what stays, and the round that follows would never give it
// back: the program's resident set carried it to its peak.

namespace Platform {

// Gives the pages the heap holds free back to the system; answers whether any went.
bool ReturnFreeHeap();

}  // namespace Platform
