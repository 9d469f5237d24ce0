/*
 * Passes debug text to stderr unchanged, checking the environment variable afresh on each call.
 */
#include "Win32/DebugOutput.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void OutputDebugStringA(LPCSTR text) {
  const char* wanted = std::getenv(Platform::kDebugOutputVariable);
  if (!text || !wanted || !*wanted || std::strcmp(wanted, "0") == 0) return;
  std::fputs(text, stderr);
}
