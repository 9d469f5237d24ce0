/*
 * Converts a tree of registry keys to and from line-based text, and finds, adds and removes its
 * keys and values without regard to ASCII letter case. FormatRegistry writes a signature, a
 * comment, the keys through AppendKey and AppendValue, and an END line. ParseRegistry reads this
 * back line by line: ParseKeyLine sets the current key, and what ParseValueLine reads goes into
 * that key. The writing and parsing helpers mirror each other and must change together, or saved
 * files stop loading.
 */
#include "Host/RegistryTree.h"

#include <algorithm>
#include <cstdio>

#include "Host/HexDigits.h"

namespace Platform {
namespace {

constexpr std::string_view kSignature = "Brackenfall registry 1";
constexpr std::string_view kEndLine = "END";
constexpr DWORD kTypeText = 1;    // REG_SZ
constexpr DWORD kTypeBinary = 3;  // REG_BINARY
constexpr DWORD kTypeDword = 4;   // REG_DWORD

// Only a to z change, whatever the locale; bytes from 0x80 up are compared as they are.
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

constexpr char kHexDigits[] = "0123456789abcdef";
constexpr char kUpperHexDigits[] = "0123456789ABCDEF";

void AppendEscaped(std::string& out, std::string_view text) {
  for (char ch : text) {
    auto c = static_cast<unsigned char>(ch);
    // Escaping control bytes keeps a text with line breaks on one line; % and the quote have a
    // meaning in the format. A tab becomes %09, and the bytes C3 A9 become %C3%A9.
    if (c < 0x20 || c >= 0x7F || c == '%' || c == '"') {
      out += '%';
      out += kUpperHexDigits[c >> 4];
      out += kUpperHexDigits[c & 15];
    } else {
      out += ch;
    }
  }
}

// Undoes AppendEscaped; false on a raw '"' or a broken escape.
bool Unescape(std::string_view text, std::string& out) {
  out.clear();
  for (std::size_t i = 0; i < text.size(); ++i) {
    char c = text[i];
    if (c == '"') return false;
    if (c != '%') {
      out += c;
      continue;
    }
    // Both digits must be there: in "a%4", i is 1 and i + 2 equals the size 3, so it fails.
    if (i + 2 >= text.size()) return false;
    int hi = HexDigitValue(text[i + 1]), lo = HexDigitValue(text[i + 2]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    i += 2;
  }
  return true;
}

void AppendHexBytes(std::string& out, std::string_view bytes) {
  for (std::size_t i = 0; i < bytes.size(); ++i) {
    if (i) out += ',';
    auto c = static_cast<unsigned char>(bytes[i]);
    out += kHexDigits[c >> 4];
    out += kHexDigits[c & 15];
  }
}

bool ParseHexBytes(std::string_view text, std::string& out) {
  out.clear();
  if (text.empty()) return true;
  // A byte and its comma take three characters. In "0a,ff", of size 5, the second round starts at
  // 3 and 3 + 2 meets the end. After a trailing comma the next round finds no digits and fails.
  for (std::size_t i = 0;; i += 3) {
    if (i + 2 > text.size()) return false;
    int hi = HexDigitValue(text[i]), lo = HexDigitValue(text[i + 1]);
    if (hi < 0 || lo < 0) return false;
    out += static_cast<char>(hi * 16 + lo);
    if (i + 2 == text.size()) return true;
    if (text[i + 2] != ',') return false;
  }
}

// Parses 1 to 8 hex digits.
bool ParseHexNumber(std::string_view text, DWORD& value) {
  // Eight digits just fill a 32-bit DWORD, so the sum below cannot overflow.
  if (text.empty() || text.size() > 8) return false;
  value = 0;
  for (char c : text) {
    int v = HexDigitValue(c);
    if (v < 0) return false;
    value = value * 16 + static_cast<DWORD>(v);
  }
  return true;
}

void AppendValue(std::string& out, const RegistryValue& v) {
  out += '"';
  AppendEscaped(out, v.name);
  out += "\"=";
  if (v.type == kTypeText) {
    out += "sz:\"";
    AppendEscaped(out, v.data);
    // A dword whose data is not 4 bytes long falls to the last branch and is written as hex(4):,
    // which keeps both its type and its bytes.
    out += '"';
  } else if (v.type == kTypeDword && v.data.size() == 4) {
    DWORD d = 0;
    // The data holds the lowest byte first, so the loop starts at byte 3: 02 01 00 00 is written
    // as 00000102. ParseValueLine restores the same order.
    for (int i = 3; i >= 0; --i) d = (d << 8) | static_cast<unsigned char>(v.data[static_cast<std::size_t>(i)]);
    char buf[16];
    std::snprintf(buf, sizeof buf, "dword:%08x", static_cast<unsigned>(d));
    out += buf;
  } else {
    if (v.type == kTypeBinary) {
      out += "hex:";
    } else {
      char buf[24];
      std::snprintf(buf, sizeof buf, "hex(%x):", static_cast<unsigned>(v.type));
      out += buf;
    }
    AppendHexBytes(out, v.data);
  }
  out += '\n';
}

void AppendKey(std::string& out, const RegistryKey& key, const std::string& path, bool isRoot) {
  // The root gets a "[]" line only when it has values. Other keys get a line even without values,
  // or an empty key would be lost on reload.
  if (!isRoot || !key.values.empty()) {
    out += '[';
    out += path;
    out += "]\n";
    for (const RegistryValue& v : key.values) AppendValue(out, v);
  }
  for (const auto& [folded, sub] : key.subkeys) {
    std::string subPath = path;
    // No backslash goes before a key directly below the root: ParseKeyLine would take it for an
    // empty name and refuse the line.
    if (!isRoot) subPath += '\\';
    AppendEscaped(subPath, sub->name);
    AppendKey(out, *sub, subPath, false);
  }
}

// "[a\b]": the key of that path below root, created as needed.
bool ParseKeyLine(std::string_view line, RegistryKey& root, RegistryKey*& key) {
  if (line.size() < 2 || line.back() != ']') return false;
  std::string_view path = line.substr(1, line.size() - 2);
  key = &root;
  if (path.empty()) return true;
  std::string name;
  for (;;) {
    std::size_t slash = path.find('\\');
    // The path is split before it is unescaped, so a %5C would put a separator inside a name; that
    // is refused, as is an empty part.
    if (!Unescape(path.substr(0, slash), name) || name.empty() || name.find('\\') != std::string::npos) return false;
    key = &key->AddSubkey(name);
    if (slash == std::string_view::npos) return true;
    path.remove_prefix(slash + 1);
  }
}

// "name"=type:data
bool ParseValueLine(std::string_view line, RegistryValue& value) {
  // A quote inside a name is written as %22, so the next raw quote closes it. An empty name is
  // accepted.
  std::size_t close = line.find('"', 1);
  if (close == std::string_view::npos || !Unescape(line.substr(1, close - 1), value.name)) return false;
  std::string_view rest = line.substr(close + 1);
  if (rest.empty() || rest[0] != '=') return false;
  rest.remove_prefix(1);
  std::size_t colon = rest.find(':');
  if (colon == std::string_view::npos) return false;
  std::string_view type = rest.substr(0, colon);
  std::string_view data = rest.substr(colon + 1);
  if (type == "sz") {
    value.type = kTypeText;
    // The size test keeps a lone quote from counting as both the opening and the closing one.
    return data.size() >= 2 && data.front() == '"' && data.back() == '"' &&
           Unescape(data.substr(1, data.size() - 2), value.data);
  }
  if (type == "dword") {
    DWORD d = 0;
    if (!ParseHexNumber(data, d)) return false;
    value.type = kTypeDword;
    value.data.clear();
    for (int i = 0; i < 4; ++i) value.data += static_cast<char>((d >> (8 * i)) & 0xFF);
    return true;
  }
  if (type == "hex") {
    value.type = kTypeBinary;
  } else if (type.size() > 5 && type.substr(0, 4) == "hex(" && type.back() == ')') {
    // For "hex(7)", of size 6, this takes 6 - 5 = 1 character from index 4, the "7".
    if (!ParseHexNumber(type.substr(4, type.size() - 5), value.type)) return false;
  } else {
    return false;
  }
  return ParseHexBytes(data, value.data);
}

// Dropping the carriage return lets a file edited with CR LF line ends still load.
std::string_view TrimEnd(std::string_view s) {
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t' || s.back() == '\r')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Subkeys are stored under this folded form, so each lookup must use it too: "Software" and
// "SOFTWARE" are one key.
std::string FoldRegistryName(std::string_view name) {
  std::string folded(name);
  std::transform(folded.begin(), folded.end(), folded.begin(), Upper);
  return folded;
}

bool SameRegistryName(std::string_view a, std::string_view b) {
  return a.size() == b.size() &&
         std::equal(a.begin(), a.end(), b.begin(), [](char x, char y) { return Upper(x) == Upper(y); });
}

RegistryKey* RegistryKey::FindSubkey(std::string_view subkeyName) const {
  auto it = subkeys.find(FoldRegistryName(subkeyName));
  return it == subkeys.end() ? nullptr : it->second.get();
}

RegistryKey& RegistryKey::AddSubkey(std::string_view subkeyName, bool* created) {
  // An existing entry is left alone, so a key keeps the spelling it was first given. Each key is
  // its own heap object, so pointers to it stay valid while siblings are added.
  auto [it, inserted] = subkeys.try_emplace(FoldRegistryName(subkeyName));
  if (inserted) {
    it->second = std::make_unique<RegistryKey>();
    it->second->name = std::string(subkeyName);
  }
  if (created) *created = inserted;
  return *it->second;
}

// The entry owns its key, so the whole subtree goes with it and pointers into it must not be used
// afterwards.
bool RegistryKey::RemoveSubkey(std::string_view subkeyName) { return subkeys.erase(FoldRegistryName(subkeyName)) > 0; }

RegistryValue* RegistryKey::FindValue(std::string_view valueName) {
  for (RegistryValue& v : values)
    if (SameRegistryName(v.name, valueName)) return &v;
  return nullptr;
}

const RegistryValue* RegistryKey::FindValue(std::string_view valueName) const {
  // The search modifies nothing, so the cast merely lets both overloads share one loop.
  return const_cast<RegistryKey*>(this)->FindValue(valueName);
}

bool RegistryKey::RemoveValue(std::string_view valueName) {
  auto it = std::find_if(values.begin(), values.end(),
                         [&](const RegistryValue& v) { return SameRegistryName(v.name, valueName); });
  if (it == values.end()) return false;
  values.erase(it);
  return true;
}

std::string FormatRegistry(const RegistryKey& root, std::string_view rootName) {
  std::string out(kSignature);
  out += "\n; ";
  out += rootName;
  out +=
      ". One [key path] line per key, then its values: \"name\"=sz:\"text\", dword:<hex>, hex:<bytes> or "
      "hex(<type>):<bytes>. %XX stands for one byte.\n";
  AppendKey(out, root, "", true);
  out += kEndLine;
  out += '\n';
  return out;
}

bool ParseRegistry(std::string_view text, RegistryKey& root, std::string& error) {
  // On failure the tree may be left partly filled, so the caller must discard it; Refresh parses
  // into a local tree and keeps it only on success.
  root = RegistryKey{};
  RegistryKey* key = nullptr;
  bool signed_ = false, ended = false;
  std::size_t lineNumber = 0;
  auto fail = [&](const char* what) {
    error = std::string(what) + " at line " + std::to_string(lineNumber);
    return false;
  };
  while (!text.empty()) {
    ++lineNumber;
    std::size_t eol = text.find('\n');
    if (eol == std::string_view::npos) return fail("an unfinished last line");
    std::string_view line = TrimEnd(text.substr(0, eol));
    text.remove_prefix(eol + 1);
    if (!signed_) {
      if (line != kSignature) return fail("no registry signature");
      signed_ = true;
      continue;
    }
    // Skipped ahead of the END check, so blank and comment lines may follow END.
    if (line.empty() || line[0] == ';') continue;
    if (ended) return fail("text after the END line");
    if (line == kEndLine) {
      ended = true;
    } else if (line[0] == '[') {
      if (!ParseKeyLine(line, root, key)) return fail("a bad key line");
    } else if (line[0] == '"') {
      RegistryValue value;
      if (!key) return fail("a value before any key");
      if (!ParseValueLine(line, value)) return fail("a bad value line");
      // A value given twice (a hand edit): the later one wins.
      if (RegistryValue* existing = key->FindValue(value.name))
        *existing = std::move(value);
      else
        key->values.push_back(std::move(value));
    } else {
      return fail("an unknown line");
    }
  }
  ++lineNumber;
  if (!signed_) return fail("an empty file");
  if (!ended) return fail("no END line (the file was cut short)");
  return true;
}

}  // namespace Platform
