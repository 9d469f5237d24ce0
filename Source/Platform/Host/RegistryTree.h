#pragma once
// One root key of our registry in memory, and its text form on disk.
//
// The file is meant to be read and, with care, edited by hand:
//
//   Brackenfall registry 1
//   [Software\Halvane\Brackenfall\Interface]
//   "ScreenWidth"=dword:00000320
//   "Language"=sz:"English"
//   "Hardware Info"=hex:01,00,ff
//   "Other"=hex(7):41,00,00
//   END
//
// Key paths, value names and text values escape as %XX every byte that is not
// printable ASCII, and '%' and '"'. "[]" holds the values of the root key itself.
// The last line is END, so a truncated file is told from a short one.
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/WinTypes.h"

namespace Platform {

struct RegistryValue {
  std::string name;  // case preserved; "" is the key's default value
  DWORD type = 0;
  // The data as stored. A text (type 1) is kept without its terminating NUL.
  std::string data;
};

struct RegistryKey {
  std::string name;                   // case preserved
  std::vector<RegistryValue> values;  // in the order they were first set
  // By upper-cased name, so enumeration runs in Windows' order.
  std::map<std::string, std::unique_ptr<RegistryKey>> subkeys;

  RegistryKey* FindSubkey(std::string_view subkeyName) const;
  // The existing subkey of that name (any case), or a new one.
  RegistryKey& AddSubkey(std::string_view subkeyName, bool* created = nullptr);
  bool RemoveSubkey(std::string_view subkeyName);
  RegistryValue* FindValue(std::string_view valueName);
  const RegistryValue* FindValue(std::string_view valueName) const;
  bool RemoveValue(std::string_view valueName);
};

// Names compare without regard to ASCII case.
std::string FoldRegistryName(std::string_view name);
bool SameRegistryName(std::string_view a, std::string_view b);

// The text form of a root key; rootName heads the file as a comment.
std::string FormatRegistry(const RegistryKey& root, std::string_view rootName);

// Reads the text form into a fresh root. On failure `error` says what and where,
// and root holds nothing useful.
bool ParseRegistry(std::string_view text, RegistryKey& root, std::string& error);

}  // namespace Platform
