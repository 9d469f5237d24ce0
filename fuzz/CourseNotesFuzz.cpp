// A course notes file as read from the user folder: whatever its bytes, the
// notes come back without a NUL inside, and a read table writes a file that
// reads back to the same notes.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "FuzzCheck.h"
#include "model/course/CourseNotesFile.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  CourseNotesFile::Notes notes;
  const bool whole = CourseNotesFile::Decode(bytes, notes);
  std::size_t total = 0;
  for (const std::string& note : notes) {
    FUZZ_CHECK(note.find('\0') == std::string::npos);
    total += note.size();
  }
  FUZZ_CHECK(total <= size);
  if (!whole) return 0;
  CourseNotesFile::Notes again;
  FUZZ_CHECK(CourseNotesFile::Decode(CourseNotesFile::Encode(notes), again) && again == notes);
  return 0;
}
