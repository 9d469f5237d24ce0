#pragma once
// The kernel's sponsors, by id.
#include <cstddef>

// Copies the name of sponsor id (0 to 22; 12 is no sponsor) into out, which
// holds size bytes. False, and an empty out when size allows, for an id
// without a sponsor or a name (with its ending zero) longer than size: nothing
// is ever written past size bytes, and a cut name is never given.
bool FE_CrAP_GetSponsorName(int id, char* out, std::size_t size);
