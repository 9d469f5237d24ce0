/*
 * Answers profile reads for the object's own ini file from a copy loaded into memory once, at
 * construction, and passes calls that name another file to ProfileC. The load's error code is
 * kept, because it decides later whether a write may go ahead.
 */
#include "model/CachedProfileC.h"

#include <cstring>

CachedProfileC::CachedProfileC(const char* iniFile) : ProfileC(iniFile) {
  mLoadError = Utils::LoadIniFile(iniFile, mCache);
}

// A null name means the own file. Otherwise the match is byte for byte, so the same path in other
// letter case goes to ProfileC.
bool CachedProfileC::IsOwnFile(const char* file) const {
  return !file || std::strcmp(file, GetIniFile()) == 0;
}

UINT CachedProfileC::GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue,
                                           const char* file) {
  if (!IsOwnFile(file)) return ProfileC::GetPrivateProfileIntA(section, key, defaultValue, file);
  return Utils::ProfileGetInt(mCache, section, key, defaultValue);
}

DWORD CachedProfileC::GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText,
                                               char* buffer, DWORD size, const char* file) {
  if (!IsOwnFile(file)) return ProfileC::GetPrivateProfileStringA(section, key, defaultText, buffer, size, file);
  return Utils::ProfileGetString(mCache, section, key, defaultText, buffer, size);
}

BOOL CachedProfileC::WritePrivateProfileStringA(const char* section, const char* key, const char* value,
                                                const char* file) {
  if (!IsOwnFile(file)) return ProfileC::WritePrivateProfileStringA(section, key, value, file);
  // A file that exists but could not be read is never replaced.
  DWORD error = mLoadError;
  // A file not found at load does not block the write; another load error skips it and is reported
  // below.
  if (error == ERROR_SUCCESS || error == ERROR_FILE_NOT_FOUND)
    error = Utils::StoreProfileWrite(GetIniFile(), mCache, section, key, value);
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return FALSE;
  }
  mLoadError = ERROR_SUCCESS;
  return TRUE;
}
