#pragma once
// An ini file in memory, read and changed by Windows' private-profile rules.
// Lines the rules do not touch (comments, blank lines, odd lines) are kept as
// they are, so a changed file differs from the old one only where it was changed.
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "Win32/WinTypes.h"

namespace Utils {

// The text without its leading and trailing blanks (spaces and tabs).
std::string_view TrimBlanks(std::string_view text);

class IniDocument {
 public:
  IniDocument() = default;
  explicit IniDocument(std::string_view text);
  // The file's bytes.
  std::string Text() const;

  // Section and key names compare ignoring case and their leading and trailing
  // blanks, in every call; the value comes back trimmed of blanks and of one pair
  // of enclosing quotes. The first match in the file wins.
  std::optional<std::string> Find(std::string_view section, std::string_view key) const;
  // Each name once, in file order.
  std::vector<std::string> SectionNames() const;
  std::vector<std::string> KeyNames(std::string_view section) const;

  // Replaces the key's value, or adds the key at the end of its section, or adds
  // the section at the end of the file. Callers check the names first (CanStore).
  void Set(std::string_view section, std::string_view key, std::string_view value);
  void RemoveKey(std::string_view section, std::string_view key);
  void RemoveSection(std::string_view section);

  // Whether a name or value can be written without changing the file's
  // structure (no line breaks, no '=' in a key, no ']' in a section name).
  static bool CanStoreSection(std::string_view section);
  static bool CanStoreKey(std::string_view key);
  static bool CanStoreValue(std::string_view value);

 private:
  struct Line {
    std::string text;  // without its line break
    // The break the file had after it ("\r\n", "\n", or a lone "\r" at the very end), kept so
    // that lines nothing touches are written back byte for byte; empty for a line added here.
    std::string_view end;
  };
  std::vector<Line> mLines;
  std::string mNewline = "\r\n";
  bool mByteOrderMark = false;
  bool mFinalNewline = true;
};

// The private-profile rules over a document, as Windows applies them to a file.
// GetString: a null section lists the section names, a null key the section's
// key names (each ended by a zero, the list by a second); a missing key gives
// the default (null: empty) without its trailing blanks. Never writes past size.
DWORD ProfileGetString(const IniDocument& doc, const char* section, const char* key, const char* defaultText,
                       char* buffer, DWORD size);
// The value's leading number (decimal, or hex after 0x, with an optional sign);
// a missing or empty value gives the default; a value with no digits gives 0.
UINT ProfileGetInt(const IniDocument& doc, const char* section, const char* key, INT defaultValue);
// A null key removes the section, a null value removes the key. Answers
// ERROR_SUCCESS or ERROR_INVALID_PARAMETER (null section, or a name or value
// that cannot be stored); the document is unchanged on error.
DWORD ProfileWrite(IniDocument& doc, const char* section, const char* key, const char* value);

// Reads an ini file; a missing file or folder reads as an empty document (and
// answers ERROR_FILE_NOT_FOUND or ERROR_PATH_NOT_FOUND); any other failure
// answers its error and an empty document.
DWORD LoadIniFile(const char* path, IniDocument& doc);
// Applies a write to a copy of the document and replaces the file with it
// atomically; the document changes only when the file was written. loadError
// is how the document was read: a file that exists but could not be read is
// never replaced. Sets the last error on failure.
bool StoreProfileWrite(const char* path, DWORD loadError, IniDocument& doc, const char* section, const char* key,
                       const char* value);

}  // namespace Utils
