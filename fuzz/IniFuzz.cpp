// An ini file as read from disk: read and written back it keeps every byte;
// what a write stores, a read finds and a delete removes, by the very names
// that wrote it; a refused write leaves the document as it was.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Utils/IniDocument.h"
#include "Win32/WinTypes.h"

namespace {

// The input's first bytes name a section, key and value to write; the rest is the file.
std::string_view TakeField(std::string_view& rest) {
  const std::size_t end = rest.find('\0');
  std::string_view field = rest.substr(0, end);
  rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
  return field;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  std::string_view rest(reinterpret_cast<const char*>(data), size);
  const std::string section(TakeField(rest));
  const std::string key(TakeField(rest));
  const std::string value(TakeField(rest));
  const std::string_view text = rest;

  Utils::IniDocument doc(text);
  FUZZ_CHECK(doc.Text() == text);
  for (const std::string& name : doc.SectionNames()) {
    for (const std::string& keyName : doc.KeyNames(name)) FUZZ_CHECK(doc.Find(name, keyName).has_value());
  }

  const std::string before = doc.Text();
  const DWORD written = Utils::ProfileWrite(doc, section.c_str(), key.c_str(), value.c_str());
  if (written != ERROR_SUCCESS) {
    FUZZ_CHECK(doc.Text() == before);
    return 0;
  }
  // What was stored reads back, also after the text is read again.
  const Utils::IniDocument reread(doc.Text());
  FUZZ_CHECK(reread.Text() == doc.Text());
  // A value reads back without its outer blanks, and without a pair of
  // matching quotes around it (as Windows reads 'x' and "x").
  std::string_view stored = Utils::TrimBlanks(value);
  if (stored.size() >= 2 && (stored.front() == '"' || stored.front() == '\'') && stored.back() == stored.front())
    stored = stored.substr(1, stored.size() - 2);
  FUZZ_CHECK(reread.Find(section, key) == std::string(stored));
  char buffer[64];
  const DWORD got = Utils::ProfileGetString(reread, section.c_str(), key.c_str(), "", buffer, sizeof buffer);
  FUZZ_CHECK(std::string_view(buffer, got) == stored.substr(0, sizeof buffer - 1));
  Utils::IniDocument removed(doc.Text());
  FUZZ_CHECK(Utils::ProfileWrite(removed, section.c_str(), key.c_str(), nullptr) == ERROR_SUCCESS);
  FUZZ_CHECK(!removed.Find(section, key).has_value());
  return 0;
}
