/*
 * Holds an ini file as a list of lines and edits that list, so comments, blank lines and the order
 * of entries outlive a change. The constructor splits the text, each search or edit classifies the
 * lines afresh while tracking whether it is inside a matching section, and Text joins them again.
 * The Profile functions add the conventions of the Windows profile calls: a null section or key
 * asks for a list of names when reading, a null key or value for a deletion when writing.
 * StoreProfileWrite changes a copy and hands it over once the file is written.
 */
#include "Utils/IniDocument.h"

#include <cstring>

#include "Utils/HostFiles.h"

namespace Utils {

namespace {

constexpr std::string_view kBlanks = " \t";
constexpr std::string_view kByteOrderMark = "\xEF\xBB\xBF";

// A name as the file holds it (trimmed when read) against a name asked for,
// trimmed the same way: write, read and delete find the same entry.
bool SameName(std::string_view a, std::string_view b) {
  b = TrimBlanks(b);
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = static_cast<unsigned char>(a[i]), y = static_cast<unsigned char>(b[i]);
    // Just the ASCII letters fold, 'A' (65) to 'a' (97). Bytes above 127 must match exactly,
    // whatever the locale.
    if (x >= 'A' && x <= 'Z') x = static_cast<unsigned char>(x + 32);
    if (y >= 'A' && y <= 'Z') y = static_cast<unsigned char>(y + 32);
    if (x != y) return false;
  }
  return true;
}

// What one line of an ini file is.
struct LineView {
  enum Kind { kOther, kSection, kEntry } kind = kOther;
  std::string_view name;   // section or key name, trimmed
  std::string_view value;  // entry value, trimmed
};

// The views in the answer point into line, so they must not be used after that line's text
// changes. Blank lines, comments, lines without '=' and lines with an empty key are all kOther,
// which the edits step over.
LineView Classify(std::string_view line) {
  std::string_view t = TrimBlanks(line);
  if (t.empty() || t[0] == ';') return {};
  if (t[0] == '[') {
    std::string_view inner = t.substr(1);
    std::size_t close = inner.find(']');
    // Text after the bracket is ignored, and a missing bracket is forgiven: "[Video" names the
    // section Video.
    if (close != std::string_view::npos) inner = inner.substr(0, close);
    return {LineView::kSection, TrimBlanks(inner), {}};
  }
  // The first '=' splits the line, so "a=b=c" is key "a" with value "b=c". A ';' further along
  // stays part of the value.
  std::size_t eq = t.find('=');
  if (eq == std::string_view::npos) return {};
  std::string_view key = TrimBlanks(t.substr(0, eq));
  if (key.empty()) return {};
  return {LineView::kEntry, key, TrimBlanks(t.substr(eq + 1))};
}

// Takes off one matching pair of quotes. As the value was trimmed before, quotes are the way to
// keep blanks at its ends. A lone quote or a mixed pair stays as it is.
std::string_view Unquoted(std::string_view v) {
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    return v.substr(1, v.size() - 2);
  return v;
}

// The first spelling met is the one listed; later ones that differ just in case are dropped.
void AddUnique(std::vector<std::string>& names, std::string_view name) {
  for (const std::string& n : names)
    if (SameName(n, name)) return;
  names.emplace_back(name);
}

// Writes the names as a list of zero-ended texts ended by a second zero. When
// they do not fit, the last one is cut and the answer is size - 2, as Windows does.
DWORD CopyList(const std::vector<std::string>& names, char* buffer, DWORD size) {
  if (size < 2) {
    if (size == 1) buffer[0] = '\0';
    return 0;
  }
  DWORD used = 0;
  for (const std::string& n : names) {
    // With "ab" and "cd" in a buffer of 6, "ab" and its zero use 3. The next name would need 3
    // more where 2 are left, so room is 1, "c" is copied, two zeros follow and the answer is 4.
    if (used + n.size() + 1 > size - 1) {
      // The names so far may fill all but the closing zero, leaving no room.
      const DWORD room = used < size - 2 ? size - 2 - used : 0;
      std::memcpy(buffer + used, n.data(), room);
      buffer[size - 2] = '\0';
      buffer[size - 1] = '\0';
      return size - 2;
    }
    std::memcpy(buffer + used, n.data(), n.size());
    used += static_cast<DWORD>(n.size());
    buffer[used++] = '\0';
  }
  buffer[used] = '\0';
  // An empty list has to end in two zeros as well, for callers that look for the double zero.
  if (used == 0 && size > 1) buffer[1] = '\0';
  return used;
}

// Copies one text, cut to fit; the answer counts the characters copied.
DWORD CopyText(std::string_view text, char* buffer, DWORD size) {
  if (size == 0) return 0;
  // One byte is kept for the zero: "abcdef" into a buffer of 4 copies "abc" and answers 3.
  DWORD n = static_cast<DWORD>(text.size() < size - 1 ? text.size() : size - 1);
  if (n > 0) std::memcpy(buffer, text.data(), n);
  buffer[n] = '\0';
  return n;
}

}  // namespace

std::string_view TrimBlanks(std::string_view s) {
  const std::size_t first = s.find_first_not_of(kBlanks);
  if (first == std::string_view::npos) return {};
  const std::size_t last = s.find_last_not_of(kBlanks);
  return s.substr(first, last - first + 1);
}

IniDocument::IniDocument(std::string_view text) {
  // The mark has to go before the lines are split, or a section header on the first line would not
  // start with '[' and would be missed.
  if (text.substr(0, kByteOrderMark.size()) == kByteOrderMark) {
    mByteOrderMark = true;
    text.remove_prefix(kByteOrderMark.size());
  }
  std::size_t firstBreak = text.find('\n');
  // The first line break of the file decides which kind added lines get. Without any break the
  // member's initial value stays.
  if (firstBreak != std::string_view::npos && (firstBreak == 0 || text[firstBreak - 1] != '\r')) mNewline = "\n";
  // Empty text counts as ending in a break, so a file made from nothing gets one after its last
  // line.
  mFinalNewline = text.empty() || text.back() == '\n';
  while (!text.empty()) {
    std::size_t end = text.find('\n');
    std::string_view line = text.substr(0, end);
    // Only a CR that ends the line (before its LF, or the file's last byte) is a break.
    const bool carriageReturn = !line.empty() && line.back() == '\r';
    if (carriageReturn) line.remove_suffix(1);
    // These are views of literals, so they stay valid after the parsed text is gone.
    const std::string_view lineEnd = end == std::string_view::npos ? (carriageReturn ? "\r" : "")
                                     : carriageReturn              ? "\r\n"
                                                                   : "\n";
    mLines.push_back({std::string(line), lineEnd});
    if (end == std::string_view::npos) break;
    text.remove_prefix(end + 1);
  }
}

std::string IniDocument::Text() const {
  std::string out;
  if (mByteOrderMark) out += kByteOrderMark;
  for (std::size_t i = 0; i < mLines.size(); ++i) {
    const Line& line = mLines[i];
    out += line.text;
    // Added lines carry no end of their own and take mNewline. Adding y=2 to "[A]\nx=1" gives
    // "[A]\nx=1\ny=2": the old last line gains a break, and the file still ends without one.
    const bool last = i + 1 == mLines.size();
    // A line that is no longer last needs a real line break after it.
    if (!line.end.empty() && (last || line.end.back() == '\n'))
      out += line.end;
    else if (!last || mFinalNewline)
      out += mNewline;
  }
  return out;
}

// Sections of the same name are searched as if they were one, and the first matching key wins. A
// key with no value gives an empty string, a missing key nullopt.
std::optional<std::string> IniDocument::Find(std::string_view section, std::string_view key) const {
  bool inSection = false;
  for (const Line& line : mLines) {
    LineView v = Classify(line.text);
    if (v.kind == LineView::kSection) {
      inSection = SameName(v.name, section);
    } else if (inSection && v.kind == LineView::kEntry && SameName(v.name, key)) {
      return std::string(Unquoted(v.value));
    }
  }
  return std::nullopt;
}

std::vector<std::string> IniDocument::SectionNames() const {
  std::vector<std::string> names;
  for (const Line& line : mLines) {
    LineView v = Classify(line.text);
    if (v.kind == LineView::kSection) AddUnique(names, v.name);
  }
  return names;
}

std::vector<std::string> IniDocument::KeyNames(std::string_view section) const {
  std::vector<std::string> names;
  bool inSection = false;
  for (const Line& line : mLines) {
    LineView v = Classify(line.text);
    if (v.kind == LineView::kSection)
      inSection = SameName(v.name, section);
    else if (inSection && v.kind == LineView::kEntry)
      AddUnique(names, v.name);
  }
  return names;
}

// Changes the first entry that Find would meet, in whichever section of that name it stands, and
// adds a line just when there is none. Nothing is checked here: names and values must have passed
// the CanStore functions, or the line may read back as something else.
void IniDocument::Set(std::string_view section, std::string_view key, std::string_view value) {
  section = TrimBlanks(section);
  key = TrimBlanks(key);
  bool inSection = false;
  bool inFirstSection = false;
  bool sectionFound = false;
  std::size_t insertAt = mLines.size();  // after the last entry of the first matching section
  for (std::size_t i = 0; i < mLines.size(); ++i) {
    LineView v = Classify(mLines[i].text);
    if (v.kind == LineView::kSection) {
      inSection = SameName(v.name, section);
      inFirstSection = inSection && !sectionFound;
      if (inFirstSection) {
        sectionFound = true;
        insertAt = i + 1;
      }
    } else if (inSection && v.kind == LineView::kEntry) {
      if (SameName(v.name, key)) {
        // The key keeps the file's spelling. Its view points into the text being replaced, so the
        // new string is complete before it is assigned.
        mLines[i].text = std::string(v.name) + "=" + std::string(value);
        return;
      }
      if (inFirstSection) insertAt = i + 1;
    }
  }
  std::string entry = std::string(key) + "=" + std::string(value);
  if (sectionFound) {
    // In "[A]", "x=1", "", "[B]" the place is index 2, so a new key of A lands right after x=1 and
    // the blank line still separates the sections.
    mLines.insert(mLines.begin() + static_cast<std::ptrdiff_t>(insertAt), Line{std::move(entry), {}});
    return;
  }
  mLines.push_back(Line{"[" + std::string(section) + "]", {}});
  mLines.push_back(Line{std::move(entry), {}});
}

// Removes every match, because a duplicate left behind would become the value that Find answers.
void IniDocument::RemoveKey(std::string_view section, std::string_view key) {
  bool inSection = false;
  for (std::size_t i = 0; i < mLines.size();) {
    LineView v = Classify(mLines[i].text);
    if (v.kind == LineView::kSection) inSection = SameName(v.name, section);
    if (inSection && v.kind == LineView::kEntry && SameName(v.name, key)) {
      // The next line moves into index i, so i must not advance.
      mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

void IniDocument::RemoveSection(std::string_view section) {
  bool inSection = false;
  for (std::size_t i = 0; i < mLines.size();) {
    LineView v = Classify(mLines[i].text);
    if (v.kind == LineView::kSection) inSection = SameName(v.name, section);
    // The header and all lines up to a header of another name go, comments and blank lines
    // included, in each section of that name.
    if (inSection) {
      mLines.erase(mLines.begin() + static_cast<std::ptrdiff_t>(i));
      continue;
    }
    ++i;
  }
}

bool IniDocument::CanStoreSection(std::string_view section) {
  // A ']' inside the name would end it early on reading: "a]b" would come back as "a".
  return !TrimBlanks(section).empty() && section.find_first_of("\r\n]") == std::string_view::npos;
}

bool IniDocument::CanStoreKey(std::string_view key) {
  std::string_view t = TrimBlanks(key);
  // A leading '[' would read back as a section and a leading ';' as a comment, while an '=' would
  // cut the key short.
  return !t.empty() && t[0] != '[' && t[0] != ';' && key.find_first_of("\r\n=") == std::string_view::npos;
}

bool IniDocument::CanStoreValue(std::string_view value) {
  return value.find_first_of("\r\n") == std::string_view::npos;
}

DWORD ProfileGetString(const IniDocument& doc, const char* section, const char* key, const char* defaultText,
                       char* buffer, DWORD size) {
  if (!buffer) return 0;
  if (!section) return CopyList(doc.SectionNames(), buffer, size);
  if (!key) return CopyList(doc.KeyNames(section), buffer, size);
  if (std::optional<std::string> value = doc.Find(section, key)) return CopyText(*value, buffer, size);
  std::string_view fallback = defaultText ? defaultText : "";
  // The default text loses its trailing spaces, but not tabs or leading blanks.
  std::size_t last = fallback.find_last_not_of(' ');
  fallback = last == std::string_view::npos ? std::string_view{} : fallback.substr(0, last + 1);
  return CopyText(fallback, buffer, size);
}

// Digits are read up to the first other character: "12abc" gives 12 and "abc" gives 0. The default
// is for a missing or empty value. A negative number comes back wrapped, "-5" as 4294967291, which
// is -5 again once cast to INT.
UINT ProfileGetInt(const IniDocument& doc, const char* section, const char* key, INT defaultValue) {
  if (!section || !key) return static_cast<UINT>(defaultValue);
  std::optional<std::string> value = doc.Find(section, key);
  if (!value || value->empty()) return static_cast<UINT>(defaultValue);
  std::string_view v = *value;
  bool negative = false;
  if (v[0] == '-' || v[0] == '+') {
    negative = v[0] == '-';
    v.remove_prefix(1);
  }
  UINT base = 10;
  // At least one character must follow the prefix; a bare "0x" is read as decimal and gives 0.
  if (v.size() > 2 && v[0] == '0' && (v[1] == 'x' || v[1] == 'X')) {
    base = 16;
    v.remove_prefix(2);
  }
  UINT result = 0;  // wraps past 32 bits, as the Windows parser does
  for (char c : v) {
    UINT digit;
    if (c >= '0' && c <= '9')
      digit = static_cast<UINT>(c - '0');
    else if (base == 16 && c >= 'a' && c <= 'f')
      digit = static_cast<UINT>(c - 'a' + 10);
    else if (base == 16 && c >= 'A' && c <= 'F')
      digit = static_cast<UINT>(c - 'A' + 10);
    else
      break;
    result = result * base + digit;
  }
  return negative ? 0u - result : result;
}

// Each part is checked just before it is needed, so deleting a section asks nothing of key or
// value. Deleting what is not there also succeeds.
DWORD ProfileWrite(IniDocument& doc, const char* section, const char* key, const char* value) {
  if (!section || !IniDocument::CanStoreSection(section)) return ERROR_INVALID_PARAMETER;
  if (!key) {
    doc.RemoveSection(section);
    return ERROR_SUCCESS;
  }
  if (!IniDocument::CanStoreKey(key)) return ERROR_INVALID_PARAMETER;
  if (!value) {
    doc.RemoveKey(section, key);
    return ERROR_SUCCESS;
  }
  if (!IniDocument::CanStoreValue(value)) return ERROR_INVALID_PARAMETER;
  doc.Set(section, key, value);
  return ERROR_SUCCESS;
}

DWORD LoadIniFile(const char* path, IniDocument& doc) {
  std::string text;
  DWORD error = ReadWholeFile(path, text);
  // After a failure doc is an empty document, so the error must be kept and passed to
  // StoreProfileWrite.
  doc = IniDocument(error == ERROR_SUCCESS ? text : std::string());
  return error;
}

bool StoreProfileWrite(const char* path, DWORD loadError, IniDocument& doc, const char* section, const char* key,
                       const char* value) {
  DWORD error = loadError;
  // A file that does not exist yet is written as a new one. Any other load error stops the write,
  // since doc is then empty and would replace contents that could not be read.
  if (error == ERROR_FILE_NOT_FOUND || error == ERROR_PATH_NOT_FOUND) error = ERROR_SUCCESS;
  // Working on a copy leaves doc as it was when the change is refused or the file cannot be
  // written.
  IniDocument changed = doc;
  if (error == ERROR_SUCCESS) error = ProfileWrite(changed, section, key, value);
  if (error == ERROR_SUCCESS) error = WriteWholeFileAtomically(path, changed.Text());
  if (error != ERROR_SUCCESS) {
    SetLastError(error);
    return false;
  }
  doc = std::move(changed);
  return true;
}

}  // namespace Utils
