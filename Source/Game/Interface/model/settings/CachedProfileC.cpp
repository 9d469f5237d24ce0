/*
 * Answers profile reads from an ini document loaded at construction and sends writes through
 * Utils::StoreProfileWrite, while calls naming another file go to ProfileC.
 */
#include "model/settings/CachedProfileC.h"

#include <cstring>

CachedProfileC::CachedProfileC(const char* iniFile) : ProfileC(iniFile) {
  mLoadError = Utils::LoadIniFile(iniFile, mCache);
}

// No file name means the profile's own. The match is exact, so the same path in other letter case
// goes to ProfileC.
bool CachedProfileC::IsOwnFile(const char* file) const { return !file || std::strcmp(file, GetIniFile()) == 0; }

UINT CachedProfileC::GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* file) {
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
  if (!Utils::StoreProfileWrite(GetIniFile(), mLoadError, mCache, section, key, value)) return FALSE;
  // A write that succeeded makes an earlier load error out of date; left in place, it would be
  // handed to the next write too.
  mLoadError = ERROR_SUCCESS;
  return TRUE;
}
