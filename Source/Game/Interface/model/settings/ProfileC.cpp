/*
 * Reads and writes ini-file keys, loading the file into a fresh IniDocument for each access. The
 * public methods go through three virtual private-profile functions, which a derived class can
 * replace. FindFirstSection takes a snapshot of the section names and FindNextSection walks it, so
 * a section added later shows up only after another FindFirstSection.
 */
#include "model/settings/ProfileC.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <string_view>

#include "Utils/IniDocument.h"

ProfileC::ProfileC() : mSectionList{}, mNextSection(0) {}

ProfileC::ProfileC(const char* iniFile) : mFile(iniFile), mSectionList{}, mNextSection(0) {}

bool ProfileC::FindFirstSection(char* buffer, DWORD size) {
  DWORD n = GetPrivateProfileStringA(nullptr, nullptr, "", mSectionList, kSectionListSize, mFile);
  // A return of size minus 2 is the private-profile sign of a list that did not fit. With the last
  // whole name's zero at 2039, start walks back from 2046 to 2040 and the bytes from there on are
  // cleared, which FindNextSection reads as the end.
  if (n == kSectionListSize - 2) {
    // The list was cut: drop the partial last name.
    DWORD start = n;
    while (start > 0 && mSectionList[start - 1] != '\0') --start;
    std::memset(mSectionList + start, 0, kSectionListSize - start);
  }
  mNextSection = 0;
  return FindNextSection(buffer, size);
}

bool ProfileC::FindNextSection(char* buffer, DWORD size) {
  if (mNextSection >= kSectionListSize || mSectionList[mNextSection] == '\0') return false;
  const char* name = mSectionList + mNextSection;
  std::size_t length = strnlen(name, kSectionListSize - mNextSection);
  // The added 1 steps over the name's zero. The position moves even when buffer is null or too
  // short for the name.
  mNextSection += static_cast<DWORD>(length + 1);
  mLastSection = CString(name, static_cast<int>(length));
  if (buffer && size > 0) {
    std::size_t n = length < size - 1 ? length : size - 1;
    std::memcpy(buffer, name, n);
    buffer[n] = '\0';
  }
  return true;
}

int ProfileC::GetInt(const char* section, const char* key, int defaultValue) {
  return static_cast<int>(GetPrivateProfileIntA(section, key, defaultValue, mFile));
}

bool ProfileC::GetString(const char* section, const char* key, char* buffer, DWORD size) {
  // By the private-profile rules a null section or key asks for a list of names, not for a value.
  if (!section || !key) return false;
  return GetPrivateProfileStringA(section, key, "", buffer, size, mFile) > 0;
}

bool ProfileC::GetPosition(const char* section, const char* key, float& x, float& y, float& z) {
  char text[256];
  if (!GetString(section, key, text, sizeof text)) return false;
  float values[3];
  std::string_view rest = text;
  for (float& v : values) {
    // Blanks, tabs and commas separate in any number, so "1 2 3" and "1,,2,3" both parse.
    std::size_t skip = rest.find_first_not_of(" \t,");
    if (skip == std::string_view::npos) return false;
    rest.remove_prefix(skip);
    auto [end, error] = std::from_chars(rest.data(), rest.data() + rest.size(), v);
    // from_chars accepts "inf" and "nan", so they have to be turned away here.
    if (error != std::errc() || !std::isfinite(v)) return false;
    rest.remove_prefix(static_cast<std::size_t>(end - rest.data()));
  }
  // Only blanks may follow the third number: "1,2,3,4" fails, and so does "1,2,3,".
  if (rest.find_first_not_of(" \t") != std::string_view::npos) return false;
  x = values[0];
  y = values[1];
  z = values[2];
  return true;
}

bool ProfileC::WritePosition(const char* section, const char* key, float& x, float& y, float& z) {
  char text[128];
  // Nine significant digits bring every float back exactly.
  std::snprintf(text, sizeof text, "%.9g,%.9g,%.9g", static_cast<double>(x), static_cast<double>(y),
                static_cast<double>(z));
  return WritePrivateProfileStringA(section, key, text, mFile) != FALSE;
}

UINT ProfileC::GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char* file) {
  Utils::IniDocument doc;
  Utils::LoadIniFile(file, doc);
  return Utils::ProfileGetInt(doc, section, key, defaultValue);
}

DWORD ProfileC::GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                                         DWORD size, const char* file) {
  Utils::IniDocument doc;
  Utils::LoadIniFile(file, doc);
  return Utils::ProfileGetString(doc, section, key, defaultText, buffer, size);
}

BOOL ProfileC::WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char* file) {
  Utils::IniDocument doc;
  // The load result is passed on to StoreProfileWrite, while the two reading functions ignore it.
  DWORD loaded = Utils::LoadIniFile(file, doc);
  return Utils::StoreProfileWrite(file, loaded, doc, section, key, value) ? TRUE : FALSE;
}
