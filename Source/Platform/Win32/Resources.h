#pragma once
// String resources of modules. A library that carries texts (the text module)
// registers a lookup for its module handle; LoadStringA reads one module, and
// the class library's CString::LoadString searches every registered module,
// as its resource chain does.
#include <functional>
#include <string>

#include "Win32/ResourceIds.h"

// Copies the string of id from the module (null: the program) into buffer,
// cut to bufferMax - 1 characters and terminated; answers the characters
// copied. 0 when there is none: ERROR_RESOURCE_TYPE_NOT_FOUND for a module
// without strings, ERROR_RESOURCE_NAME_NOT_FOUND for a missing id (the buffer
// then holds the empty string), ERROR_INVALID_PARAMETER for no buffer.
int LoadStringA(HINSTANCE instance, UINT id, LPSTR buffer, int bufferMax);

namespace Platform {

// Answers true with the text of id, false when the module has no such string.
using StringResourceLookup = std::function<bool(UINT id, std::string& text)>;

// Gives the module its strings (replacing any earlier lookup of the module);
// an empty lookup removes them. Lookups run without any lock of this layer
// held, so they may call back into it.
void RegisterStringResources(HINSTANCE module, StringResourceLookup lookup);
// The string of id in the first registered module that has it.
bool FindStringResource(UINT id, std::string& text);

}  // namespace Platform
