/*
 * Keeps the levels and tree tables of a course's holes and turns them into a byte record and back.
 * Image and Parse go through the fields in the same order and share VisitHoleFields for the fixed
 * part of a hole, so a change to one side needs the same change on the other. Serialize joins them
 * to a file. Parse fills a separate object and replaces the settings only after IsValid accepts
 * it. The per-hole level setters clamp their input, but the course levels and the name are stored
 * as given, so IsValid runs before a write too.
 */
#include "model/course/CompositeCourseSettings.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <utility>

#include "Engine/FieldImage.h"
#include "model/files/TBFile.h"

namespace {

constexpr BYTE kMagic[4] = {'Q', 'T', 'C', 'C'};
constexpr WORD kFormat = 1;

// The largest record: the longest name and both tree tables full on every hole.
constexpr std::size_t kTreeColorEntry = 4 + 4 * 4;
constexpr std::size_t kTreeDifficultyEntry = 4 + 4;
// These are the 64 bytes VisitHoleFields covers: GUID, source hole, seven levels, kernel word, two
// levels and pinch layers. A field added there must be added here, or the size limit falls short
// of a full record.
constexpr std::size_t kHoleFixedSize = 16 + 4 + 7 * 4 + 4 + 2 * 4 + 4;
// The two 4s are the table counts. With 32 tree types this is 64 + 8 + 32 * (20 + 8) = 968 bytes.
constexpr std::size_t kMaxHoleSize =
    kHoleFixedSize + 4 + 4 + CompositeCourseSettings::kMaxTreeTypes * (kTreeColorEntry + kTreeDifficultyEntry);
// That makes 156 bytes before the holes, with a name of 127 characters, and 18 * 968 = 17424 for
// the holes: 17580 in all. Serialize refuses anything longer before it allocates a buffer.
constexpr std::size_t kMaxRecordSize = sizeof kMagic + 2 + 2 + CompositeCourseSettings::kMaxNameLength + 1 + 3 * 4 + 4 +
                                       4 + CompositeCourseSettings::kNumHoles * kMaxHoleSize;

// A NaN fails both comparisons, so it is refused like a value out of range.
bool IsLevel(float value) { return value >= 0.0f && value <= 1.0f; }
bool IsTreeType(int type) { return type >= 0 && type < CompositeCourseSettings::kMaxTreeTypes; }
bool IsColor(const CColorFloat& c) { return IsLevel(c.r) && IsLevel(c.g) && IsLevel(c.b) && IsLevel(c.a); }
// std::fmax returns the other operand for a NaN, so a NaN would come out as 0; callers turn it
// away first.
float ToLevel(float value) { return std::fmin(std::fmax(value, 0.0f), 1.0f); }

// Always answers false, so a caller can give the reason and fail in one return statement. The text
// is dropped when the caller passed no string.
bool Refuse(std::string* why, std::string text) {
  if (why) *why = std::move(text);
  return false;
}

// Holes count from 0 in the code but from 1 in messages: index 0 reads "hole 1".
std::string HoleText(std::size_t hole) { return "hole " + std::to_string(hole + 1); }

// One shared object that lives as long as the program, so GetHoleSettings can return a reference
// even for a hole that does not exist.
const CompositeHoleSettings& NoHole() {
  static const CompositeHoleSettings none;
  return none;
}

}  // namespace

CompositeHoleSettings::CompositeHoleSettings()
    : mSourceHole(0),
      mRoughLength(0.0f),
      mWetScale(0.0f),
      mSandDifficulty(0.0f),
      mPinPosition(0.0f),
      mFairwayWidth(0.0f),
      mFairwayUndulation(0.0f),
      mGreenSize(0.0f),
      mKernelWord(0),
      mSwapTexture(0.0f),
      mUpkeep(0.0f),
      mPinchLayers(0) {}

CompositeCourseSettings::CompositeCourseSettings()
    : mWind(0.0f), mWeatherLevel(0.0f), mTimeOfDayLevel(0.0f), mKernelWord(0), mHoles(kNumHoles) {
  for (std::size_t i = 0; i < mHoles.size(); ++i) mHoles[i].mSourceHole = static_cast<DWORD>(i);
}

// HoleRecord is deduced as const when Image writes and as non-const when Parse reads, so one list
// serves both directions. The order of the visits is the stored layout: moving a line would make
// existing files read into the wrong fields.
template <class HoleRecord, class Visitor>
void CompositeCourseSettings::VisitHoleFields(HoleRecord& hole, Visitor& visit) {
  visit("course", hole.mCourse);
  visit("source hole", hole.mSourceHole);
  visit("rough length", hole.mRoughLength);
  visit("wet scale", hole.mWetScale);
  visit("sand difficulty", hole.mSandDifficulty);
  visit("pin position", hole.mPinPosition);
  visit("fairway width", hole.mFairwayWidth);
  visit("fairway undulation", hole.mFairwayUndulation);
  visit("green size", hole.mGreenSize);
  visit("kernel word", hole.mKernelWord);
  visit("swap texture", hole.mSwapTexture);
  visit("upkeep", hole.mUpkeep);
  visit("pinch layers", hole.mPinchLayers);
}

// Stops at the first rule broken and reports that one. The kernel words and pinch layers may hold
// any value and are not checked. Table sizes need no check of their own: map keys are unique, so
// keys limited to 0..31 leave at most 32 entries, the most Parse accepts.
bool CompositeCourseSettings::IsValid(std::string* why) const {
  if (mName.size() > static_cast<std::size_t>(kMaxNameLength))
    return Refuse(why, "the name is longer than " + std::to_string(kMaxNameLength) + " characters");
  if (!IsLevel(mWind) || !IsLevel(mWeatherLevel) || !IsLevel(mTimeOfDayLevel))
    return Refuse(why, "a course level is outside 0 to 1");
  if (mHoles.size() != static_cast<std::size_t>(kNumHoles))
    return Refuse(why, "a composite course has " + std::to_string(kNumHoles) + " holes");
  for (std::size_t i = 0; i < mHoles.size(); ++i) {
    const CompositeHoleSettings& h = mHoles[i];
    if (h.mSourceHole >= static_cast<DWORD>(kNumHoles))
      return Refuse(why, HoleText(i) + " names no hole of its course");
    for (float level : {h.mRoughLength, h.mWetScale, h.mSandDifficulty, h.mPinPosition, h.mFairwayWidth,
                        h.mFairwayUndulation, h.mGreenSize, h.mSwapTexture, h.mUpkeep}) {
      if (!IsLevel(level)) return Refuse(why, HoleText(i) + " has a level outside 0 to 1");
    }
    for (const auto& [type, color] : h.mTreeColors) {
      if (!IsTreeType(type) || !IsColor(color)) return Refuse(why, HoleText(i) + " has a tree colour out of range");
    }
    for (const auto& [type, difficulty] : h.mTreeDifficulties) {
      if (!IsTreeType(type) || !IsLevel(difficulty))
        return Refuse(why, HoleText(i) + " has a tree difficulty out of range");
    }
  }
  return true;
}

// Does not check the settings itself, so call IsValid first, as Serialize does. A name longer than
// a WORD can count would otherwise be stored with a wrong length.
std::string CompositeCourseSettings::Image() const {
  Engine::FieldWriter write;
  BYTE magic[4];
  std::memcpy(magic, kMagic, sizeof magic);
  write("magic", magic);
  write("format", kFormat);
  write("name length", static_cast<WORD>(mName.size()));
  for (char c : mName) write("name", static_cast<BYTE>(c));
  write("terminator", BYTE{0});
  write("wind", mWind);
  write("weather", mWeatherLevel);
  write("time of day", mTimeOfDayLevel);
  write("kernel word", mKernelWord);
  write("holes", static_cast<DWORD>(mHoles.size()));
  for (const CompositeHoleSettings& hole : mHoles) {
    VisitHoleFields(hole, write);
    write("tree colours", static_cast<DWORD>(hole.mTreeColors.size()));
    // A map is walked in ascending key order, which is the order Parse insists on.
    for (const auto& [type, color] : hole.mTreeColors) {
      write("tree type", static_cast<std::int32_t>(type));
      write("r", color.r);
      write("g", color.g);
      write("b", color.b);
      write("a", color.a);
    }
    write("tree difficulties", static_cast<DWORD>(hole.mTreeDifficulties.size()));
    for (const auto& [type, difficulty] : hole.mTreeDifficulties) {
      write("tree type", static_cast<std::int32_t>(type));
      write("difficulty", difficulty);
    }
  }
  return write.Bytes();
}

bool CompositeCourseSettings::Parse(const std::string& bytes, std::string* why) {
  constexpr const char* kCutShort = "the file ends inside the record, or a count or value in it is out of range";
  Engine::FieldReader read(bytes.data(), bytes.size());
  BYTE magic[4] = {};
  WORD format = 0;
  read("magic", magic);
  read("format", format);
  // The magic comes before the format number, so a file of another kind is reported as such and
  // not as an unknown format.
  if (!read.Ok() || std::memcmp(magic, kMagic, sizeof magic) != 0) return Refuse(why, "not a composite course file");
  if (format != kFormat) return Refuse(why, "composite course format " + std::to_string(format) + " is not known");

  CompositeCourseSettings settings;
  WORD nameLength = 0;
  read("name length", nameLength);
  if (nameLength > kMaxNameLength) return Refuse(why, "the name is longer than a name may be");
  for (WORD i = 0; i < nameLength && read.Ok(); ++i) {
    BYTE c = 0;
    read("name", c);
    // GetName hands the name out as a C string, so a zero inside it would hide the characters
    // after it.
    if (read.Ok() && c == 0) return Refuse(why, "the name holds a zero before its end");
    settings.mName.push_back(static_cast<char>(c));
  }
  BYTE terminator = 1;
  read("terminator", terminator);
  if (read.Ok() && terminator != 0) return Refuse(why, "the name is not terminated");
  read("wind", settings.mWind);
  read("weather", settings.mWeatherLevel);
  read("time of day", settings.mTimeOfDayLevel);
  read("kernel word", settings.mKernelWord);
  DWORD holes = 0;
  read("holes", holes);
  // This one check stands for the reads since the name, and it comes before the hole count is used
  // so that a short file is not reported as having the wrong number of holes.
  if (!read.Ok()) return Refuse(why, kCutShort);
  if (holes != static_cast<DWORD>(kNumHoles))
    return Refuse(why, "the file holds " + std::to_string(holes) + " holes, not " + std::to_string(kNumHoles));

  for (std::size_t i = 0; i < settings.mHoles.size() && read.Ok(); ++i) {
    CompositeHoleSettings& hole = settings.mHoles[i];
    VisitHoleFields(hole, read);
    DWORD count = 0;
    read("tree colours", count, 0, kMaxTreeTypes);
    // Starting at -1 makes the order check below refuse negative types as well, since the first
    // type must be at least 0.
    int previous = -1;
    for (DWORD k = 0; k < count && read.Ok(); ++k) {
      std::int32_t type = 0;
      CColorFloat color(0.0f, 0.0f, 0.0f, 0.0f);
      read("tree type", type);
      read("r", color.r);
      read("g", color.g);
      read("b", color.b);
      read("a", color.a);
      // Types must strictly ascend: 2, 5 passes, while 5, 2 and 5, 5 are refused. A repeated type
      // would otherwise overwrite the earlier entry in the map and leave fewer entries than the
      // file counted. Types that are too high are left to IsValid.
      if (read.Ok() && type <= previous) return Refuse(why, HoleText(i) + " lists its tree colours out of order");
      previous = type;
      hole.mTreeColors[type] = color;
    }
    read("tree difficulties", count, 0, kMaxTreeTypes);
    // The second table has its own order, so it may start again from type 0.
    previous = -1;
    for (DWORD k = 0; k < count && read.Ok(); ++k) {
      std::int32_t type = 0;
      float difficulty = 0.0f;
      read("tree type", type);
      read("difficulty", difficulty);
      if (read.Ok() && type <= previous) return Refuse(why, HoleText(i) + " lists its tree difficulties out of order");
      previous = type;
      hole.mTreeDifficulties[type] = difficulty;
    }
  }
  // The loops above end early on a failed read and may leave a half-read entry behind. It sits
  // only in the local settings, which are dropped here.
  if (!read.Ok()) return Refuse(why, kCutShort);
  if (!read.Done()) return Refuse(why, "bytes follow the record");
  // The reads above take levels, colours and source holes as they come; their ranges are checked
  // here, before anything is moved into this object.
  if (!settings.IsValid(why)) return false;
  *this = std::move(settings);
  return true;
}

bool CompositeCourseSettings::Serialize(TBFile& file, bool save, std::string* why) {
  // A file that did not open is never read nor written.
  if (!file.IsOpen()) return Refuse(why, "the file is not open");
  if (save) {
    if (!IsValid(why)) {
      file.MarkFailed();
      return false;
    }
    // The whole record is built in memory first, so it goes out in one write whose count can be
    // compared with the full size.
    const std::string image = Image();
    const auto size = static_cast<unsigned>(image.size());
    if (file.Write(image.data(), size) != static_cast<int>(size) || file.Failed())
      return Refuse(why, "the file cannot be written");
    return true;
  }
  // A seek by 0 from the current position moves nothing and answers where the file stands. The
  // record may therefore start part way in: at position 100 of a 1000-byte file, 900 bytes are
  // left to read.
  const long start = file.Seek(0, SEEK_CUR);
  const long end = file.Size();
  if (start < 0 || end < start) return Refuse(why, "the file cannot be read");
  const auto rest = static_cast<std::size_t>(end - start);
  // Sized before it is read: an oversized file is refused without reading it.
  if (rest > kMaxRecordSize) return Refuse(why, "the file is larger than a composite course file can be");
  // With nothing left the read is skipped, and Parse refuses the empty string because it has no
  // magic.
  std::string bytes(rest, '\0');
  if (rest && file.Read(bytes.data(), static_cast<unsigned>(rest)) != static_cast<int>(rest))
    return Refuse(why, "the file cannot be read");
  return Parse(bytes, why);
}

const CompositeHoleSettings& CompositeCourseSettings::GetHoleSettings(int hole) const {
  return hole >= 0 && hole < GetNumHoles() ? mHoles[static_cast<std::size_t>(hole)] : NoHole();
}

// The null for a hole out of range is what lets the setters ignore such a hole.
CompositeHoleSettings* CompositeCourseSettings::Hole(int hole) {
  return hole >= 0 && hole < GetNumHoles() ? &mHoles[static_cast<std::size_t>(hole)] : nullptr;
}

// The member pointer picks the field, so the per-hole level setters share one check and one clamp.
// A level of 1.3 is stored as 1 and -0.2 as 0. A NaN is refused before ToLevel, which would turn
// it into 0 and overwrite the old level.
bool CompositeCourseSettings::SetLevel(int hole, float CompositeHoleSettings::*field, float level) {
  CompositeHoleSettings* h = Hole(hole);
  if (!h || std::isnan(level)) return false;
  h->*field = ToLevel(level);
  return true;
}

void CompositeCourseSettings::SetHoleCourse(int hole, const GUID& course, int sourceHole) {
  CompositeHoleSettings* h = Hole(hole);
  // The range is checked while the number is still signed, and before either field changes, so the
  // course and its source hole are set together or not at all.
  if (!h || sourceHole < 0 || sourceHole >= kNumHoles) return;
  h->mCourse = course;
  h->mSourceHole = static_cast<DWORD>(sourceHole);
}

void CompositeCourseSettings::SetRoughLength(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mRoughLength, level);
}
void CompositeCourseSettings::SetWetScale(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mWetScale, level);
}
void CompositeCourseSettings::SetSandDifficulty(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mSandDifficulty, level);
}
void CompositeCourseSettings::SetPinPosition(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mPinPosition, level);
}
namespace {

// Cuts 0..1 into five equal steps: 0.5 gives 2.5 and so 2. A level of exactly 1 gives 5, which is
// one too many, and the minimum brings it down to 4.
int ShapeLevel(float level) {
  return std::min(CompositeCourseSettings::kShapeLevels - 1,
                  static_cast<int>(level * static_cast<float>(CompositeCourseSettings::kShapeLevels)));
}

}  // namespace

int CompositeCourseSettings::SetFairwayWidthLevel(int hole, float level) {
  if (!SetLevel(hole, &CompositeHoleSettings::mFairwayWidth, level)) return -1;
  // The step is taken from the stored level, not from the argument, because ShapeLevel relies on a
  // value already clamped. An argument of 1.3 is stored as 1 and answers 4.
  return ShapeLevel(GetHoleSettings(hole).GetFairwayWidthLevel());
}
void CompositeCourseSettings::SetFairwayUndulationLevel(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mFairwayUndulation, level);
}
int CompositeCourseSettings::SetGreenSizeLevel(int hole, float level) {
  if (!SetLevel(hole, &CompositeHoleSettings::mGreenSize, level)) return -1;
  return ShapeLevel(GetHoleSettings(hole).GetGreenSizeLevel());
}
void CompositeCourseSettings::SetSwapTexture(int hole, int texture, float level) {
  if (texture == kSwapTexture) SetLevel(hole, &CompositeHoleSettings::mSwapTexture, level);
}
void CompositeCourseSettings::SetUpkeepLevel(int hole, float level) {
  SetLevel(hole, &CompositeHoleSettings::mUpkeep, level);
}

void CompositeCourseSettings::SetActivePinchLayers(int hole, DWORD layers) {
  if (CompositeHoleSettings* h = Hole(hole)) h->mPinchLayers = layers;
}

// A hole out of range answers 0, the value in the shared empty hole.
DWORD CompositeCourseSettings::GetActivePinchLayers(int hole) const { return GetHoleSettings(hole).mPinchLayers; }

void CompositeCourseSettings::SetTreeColor(int hole, int treeType, const CColorFloat& color) {
  CompositeHoleSettings* h = Hole(hole);
  if (!h || !IsTreeType(treeType)) return;
  // One NaN component rejects the whole colour, so an earlier entry for the type is kept unmixed.
  if (std::isnan(color.r) || std::isnan(color.g) || std::isnan(color.b) || std::isnan(color.a)) return;
  h->SetTreeColor(treeType, CColorFloat(ToLevel(color.r), ToLevel(color.g), ToLevel(color.b), ToLevel(color.a)));
}

void CompositeCourseSettings::SetTreeDifficulty(int hole, int treeType, float difficulty) {
  CompositeHoleSettings* h = Hole(hole);
  if (!h || !IsTreeType(treeType) || std::isnan(difficulty)) return;
  h->SetTreeDifficulty(treeType, ToLevel(difficulty));
}

// A stored value of 0 is also what new settings hold, so a caller cannot tell it from a file that
// failed to load.
std::int32_t CompositeCourseSettings::StoredCourseValue(const char* path) {
  TBFile file;
  CompositeCourseSettings settings;
  // A file that opens but does not read counts as one that does not open.
  if (!path || !file.Open(path, "rb") || !settings.Serialize(file, false)) return 0;
  // The value is stored unsigned and answered signed with the same bits, so 0xFFFFFFFF comes back
  // as -1.
  return static_cast<std::int32_t>(settings.GetCourseValue());
}
