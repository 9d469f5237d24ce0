// An ini file read through ProfileC (course ini files, the install ini): the
// section walk stops, giving names that fit the caller's buffer; a position
// that reads is written and reads back to the same floats; a value taken as a
// course's tree line gives a tree of one of its kinds at a finite place.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "Utils/IniDocument.h"
#include "model/course/CourseTrees.h"
#include "model/settings/ProfileC.h"

namespace {

// ProfileC over a document in memory, as CachedProfileC does without the file.
class MemoryProfile : public ProfileC {
 public:
  explicit MemoryProfile(std::string_view text) : ProfileC("fuzz.ini"), mDoc(text) {}
  const Utils::IniDocument& Doc() const { return mDoc; }

 protected:
  UINT GetPrivateProfileIntA(const char* section, const char* key, INT defaultValue, const char*) override {
    return Utils::ProfileGetInt(mDoc, section, key, defaultValue);
  }
  DWORD GetPrivateProfileStringA(const char* section, const char* key, const char* defaultText, char* buffer,
                                 DWORD size, const char*) override {
    return Utils::ProfileGetString(mDoc, section, key, defaultText, buffer, size);
  }
  BOOL WritePrivateProfileStringA(const char* section, const char* key, const char* value, const char*) override {
    return Utils::ProfileWrite(mDoc, section, key, value) == ERROR_SUCCESS;
  }

 private:
  Utils::IniDocument mDoc;
};

bool SameBits(float a, float b) { return std::memcmp(&a, &b, sizeof a) == 0; }

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  // The first byte sizes the caller's name buffer.
  const DWORD nameSize = data[0];
  MemoryProfile profile(std::string_view(reinterpret_cast<const char*>(data) + 1, size - 1));
  char name[256];
  // A zero inside a section's name splits it in the list, as it would on Windows.
  std::size_t walked = 0;
  for (bool more = profile.FindFirstSection(name, nameSize); more; more = profile.FindNextSection(name, nameSize)) {
    if (nameSize > 0) FUZZ_CHECK(std::strlen(name) < nameSize);
    FUZZ_CHECK(++walked <= size);
  }
  for (const std::string& section : profile.Doc().SectionNames()) {
    for (const std::string& key : profile.Doc().KeyNames(section)) {
      const int kinds = profile.GetInt(section.c_str(), key.c_str(), 0);
      char text[128] = {};
      tagTreeS tree;
      if (profile.GetString(section.c_str(), key.c_str(), text, sizeof text) && ReadCourseTreeLine(text, kinds, tree))
        FUZZ_CHECK(tree.kind >= 0 && tree.kind < kinds && std::isfinite(tree.position[0]) &&
                   std::isfinite(tree.position[2]));
      float x = 0, y = 0, z = 0;
      if (!profile.GetPosition(section.c_str(), key.c_str(), x, y, z)) continue;
      float wx = x, wy = y, wz = z;
      if (!profile.WritePosition(section.c_str(), key.c_str(), wx, wy, wz)) continue;
      float rx = 0, ry = 0, rz = 0;
      FUZZ_CHECK(profile.GetPosition(section.c_str(), key.c_str(), rx, ry, rz));
      FUZZ_CHECK(SameBits(rx, x) && SameBits(ry, y) && SameBits(rz, z));
    }
  }
  return 0;
}
