/*
 * Turns one quality level into the many values the renderer reads, stores those values, and
 * applies the global colour scale and contrast curves. A level passes through SettingsLevel, which
 * copies its fixed row and then blends the quality table at the matching place; memory-sized
 * defaults, per-hole levels and LoadIniRenderSettings all go through that method. The registry
 * image and the ini file share one field list, VisitStored, so both carry the same fields. The
 * camera flag matters throughout: it decides whether automatic tuning counts as on and which
 * screen mode is recommended, so it has to be set before either is asked for.
 */
#include "model/settings/RenderSettings.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <iterator>
#include <limits>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>

#include "Engine/FieldImage.h"
#include "Engine/FieldIni.h"
#include "Engine/RegistryImage.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "Utils/IniDocument.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"
#include "model/math/ColorPacking.h"
#include "model/settings/RegEntry.h"

namespace {

constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";
constexpr const char* kSettingsValue = "Settings";
constexpr const char* kIniSection = "RenderSettings";
// Given to both the writing and the reading of the image, so raising it makes images stored under
// the earlier number unreadable.
constexpr DWORD kImageVersion = 1;
// Beside the image, which keeps the layout it was first stored with.
constexpr const char* kLowestValue = "HSTLowest";
constexpr const char* kLevelsKey = "Software\\Halvane\\Brackenfall\\RenderSettings\\Levels";

// What each settings level draws, cheapest first. Grass below 0.4 is drawn without blades, and
// reaches further with more detail; the coarsest trees cast no shadows. With the settings tuned by
// themselves, the lowest level shows no lens flare, the middle ones let the trees hide it, and the
// top ones shade each blade: dearer blades, so fewer of them.
struct SettingsLevelRow {
  float grassDetail;
  float courseLifeDensity;
  float galleryDensity;
  unsigned grassBlades;
  unsigned treeLOD;
  unsigned treeShadows;
  bool lensFlare;
  bool occludeTrees;
  bool grassShader;
};
// Indexed by settings level. Fewer rows than kSettingsLevels would still compile, the rest being
// zero-filled, so a new level needs its row here as well.
constexpr SettingsLevelRow kSettingsLevelRows[CRenderSettings::kSettingsLevels] = {
    {0.0f, 0.0f, 0.0f, 0, 2, 0, false, false, false},     {0.4f, 0.1f, 0.1f, 6000, 2, 0, true, false, false},
    {0.45f, 0.2f, 0.2f, 13500, 2, 0, true, false, false}, {0.5f, 0.3f, 0.3f, 18500, 1, 1, true, false, false},
    {0.55f, 0.4f, 0.4f, 24000, 1, 1, true, false, false}, {0.6f, 0.5f, 0.5f, 31000, 1, 1, true, true, false},
    {0.7f, 0.6f, 0.6f, 37000, 1, 1, true, true, false},   {0.8f, 0.7f, 0.7f, 52000, 0, 1, true, true, false},
    {0.9f, 0.85f, 0.85f, 30000, 0, 1, true, true, true},  {1.0f, 1.0f, 1.0f, 40000, 0, 1, true, true, true},
};

// The memory-sized defaults: the first row whose memory and video memory (bytes) the machine has,
// largest first. The system counts a little less memory than is fitted (the firmware and the
// system keep some for themselves): a row asks for 15/16 of its size.
constexpr DWORD kMiB = 1u << 20;
// For 1024 MiB fitted the row asks for 1024 / 16 * 15 = 960 MiB. The product is 32-bit, and
// dividing first keeps it exact only for sizes that are multiples of 16.
constexpr DWORD MemoryOfRow(DWORD fittedMiB) { return fittedMiB / 16 * 15 * kMiB; }
struct MemoryRow {
  DWORD memory;
  DWORD videoMemory;
  BYTE level;
  DWORD holeLoadSize;
  DWORD treeLoadSize;
};
// The order matters, since the first row that fits is taken. The closing row asks for nothing and
// so catches every machine, including one whose memory is reported as 0.
constexpr MemoryRow kMemoryRows[] = {
    {MemoryOfRow(1024), 256 * kMiB, 8, 10800, 5040},
    {MemoryOfRow(512), 128 * kMiB, 6, 10800, 5040},
    {MemoryOfRow(256), 64 * kMiB, 4, 5400, 2520},
    {0, 0, 2, 5400, 2520},
};

// One value name per hole: the course's GUID, a space and the hole number as given. Saving and
// loading must build the same name to find each other's value.
std::string LevelValueName(const CCourse& course, int hole) {
  return Utils::FormatGuid(course.GetGuid()) + " " + std::to_string(hole);
}

}  // namespace

float CRenderSettings::QualityPlaceOf(int level) {
  const int held = std::clamp(level, 0, kSettingsLevels - 1);
  // Ten levels spread over nine rows: level 3 lies at 3 * 8 / 9, about 2.67, between rows 2 and 3,
  // and level 9 lies at 9 * 8 / 9 = 8, the last row.
  return static_cast<float>(held) * static_cast<float>(kQualityRows - 1) / static_cast<float>(kSettingsLevels - 1);
}

void CRenderSettings::SettingsLevel(BYTE level) {
  // The level is held to the top one before it indexes the rows, so 200 acts as level 9.
  mSettingsLevel = std::min<BYTE>(level, kSettingsLevels - 1);
  const SettingsLevelRow& row = kSettingsLevelRows[mSettingsLevel];
  GrassDetail(row.grassDetail);
  CLSDensity(row.courseLifeDensity);
  GalleryDensity(row.galleryDensity);
  NumberGrassBlades(row.grassBlades);
  TreeLOD(row.treeLOD);
  TreeShadowMappingLevel(row.treeShadows);
  // The player's own choices of these stand while the settings are not tuned by themselves.
  if (UseAutoSettings()) {
    LensFlare(row.lensFlare);
    OccludeTrees(row.occludeTrees);
    GrassShader(row.grassShader);
  }
  // Uses the held level, not the argument. It takes all columns with no distance floor,
  // overwriting whatever distances, counts, weather levels and blade density were tuned before.
  TakeQualityRow(QualityRowAt(QualityPlaceOf(mSettingsLevel)));
}

void CRenderSettings::TakeQualityRow(const QualityRow& row, unsigned columns, float lodFloorFeet) {
  // The table's feet are the settings' inches.
  constexpr float kInchesPerFoot = 12.0f;
  // Negative values are raised to 0 before the cast, because converting a negative float to an
  // unsigned type is undefined. Fractions of an inch are dropped.
  const auto inches = [](float feet) { return static_cast<DWORD>(std::max(feet, 0.0f) * kInchesPerFoot); };
  const auto count = [](float value) { return static_cast<unsigned>(std::max(value, 0.0f)); };
  if (columns & QUALITY_DISTANCES) {
    // The floor is applied while still in feet: a row value of 100 with a floor of 300 gives 3600
    // inches. The two middle distances and the patch clip ignore it.
    TreeLODTransition(inches(std::max(row[0], lodFloorFeet)));
    TreeLOD1Dist(inches(row[1]));
    TreeLOD2Dist(inches(row[2]));
    TreeLOD3Dist(inches(std::max(row[3], lodFloorFeet)));
    PatchClipDistance(inches(row[4]));
  }
  if (columns & QUALITY_COUNTS) {
    NumberAnimatedTrees(count(row[5]));
    NumberMovingGolfers(count(row[6]));
  }
  if (columns & QUALITY_WEATHER) {
    RainEffectLOD(count(row[7]));
    FogEffectLOD(count(row[8]));
  }
  if (columns & QUALITY_BLADES) BladeDensity(std::clamp(row[9], 0.0f, 1.0f));
}

void CRenderSettings::SetDefaultRAMSettings(DWORD memory, DWORD videoMemory) {
  for (const MemoryRow& row : kMemoryRows) {
    // Both amounts have to reach the row. A machine with 1024 MiB of memory but 64 MiB of video
    // memory fails the first two rows and gets level 4 from the third.
    if (memory < row.memory || videoMemory < row.videoMemory) continue;
    SettingsLevel(row.level);
    HoleLoadSize(row.holeLoadSize);
    TreeLoadSize(row.treeLoadSize);
    return;
  }
}

bool CRenderSettings::SaveSettingsLevelToRegistry(const CCourse* course, int hole) const {
  if (!course) return false;
  // Widened from a byte to a DWORD, the size the loading side insists on.
  const DWORD level = mSettingsLevel;
  CreateRegEntry entry(HKEY_CURRENT_USER, kLevelsKey);
  return entry.SetValue(LevelValueName(*course, hole).c_str(), &level, sizeof level, REG_DWORD);
}

bool CRenderSettings::LoadSettingsLevelFromRegistry(const CCourse* course, int hole) {
  if (!course) return false;
  DWORD level = 0;
  RegEntry entry(HKEY_CURRENT_USER, kLevelsKey);
  // A missing value or one of another size ends here, before any setting is touched.
  if (entry.GetValue(LevelValueName(*course, hole).c_str(), &level, sizeof level) != sizeof level) return false;
  // Checked while still a DWORD: cast to a byte first, 256 would pass as level 0.
  if (level >= static_cast<DWORD>(kSettingsLevels)) return false;
  SettingsLevel(static_cast<BYTE>(level));
  return true;
}

// ---------------------------------------------------------------------------
// CBaseRenderSettings

template <class Self, class Visitor>
void CBaseRenderSettings::VisitBase(Self& self, Visitor& visit) {
  // The names are the ini keys, and renaming one makes existing ini files lose that setting on
  // reading. Self is const when writing and mutable when reading, so one list serves both
  // directions.
  visit("NumberAnimatedTrees", self.mNumberAnimatedTrees);
  visit("NumberMovingGolfers", self.mNumberMovingGolfers);
  visit("NumberAnimatedGallery", self.mNumberAnimatedGallery);
  visit("NumberVisibleGolfers", self.mNumberVisibleGolfers);
  visit("PatchClipDistance", self.mPatchClipDistance);
  visit("TreeLODTransition", self.mTreeLODTransition);
  visit("TreeLOD1Dist", self.mTreeLOD1Dist);
  visit("TreeLOD2Dist", self.mTreeLOD2Dist);
  visit("TreeLOD3Dist", self.mTreeLOD3Dist);
  visit("TreeLOD", self.mTreeLOD);
  visit("HoleLoadSize", self.mHoleLoadSize);
  visit("TreeLoadSize", self.mTreeLoadSize);
  visit("SkirtDistance", self.mSkirtDistance);
  // The two extra numbers bound the stored value, here the 0 to 100 that Percent can produce.
  visit("GalleryDensity", self.mGalleryDensity, 0, 100);
  visit("TargetFrameRate", self.mTargetFrameRate);
  visit("ClippingTextureSize", self.mClippingTextureSize);
  visit("TreeShadowMappingLevel", self.mTreeShadowMappingLevel);
  visit("RockingLeavesLevel", self.mRockingLeavesLevel);
  visit("UseAutoSettings", self.mUseAutoSettings);
  visit("HWSpeedTestSetStatic", self.mHWSpeedTestSetStatic);
  visit("GrassDetail", self.mGrassDetail, 0, 100);
  visit("CLSDensity", self.mCLSDensity, 0, 100);
  visit("RainEffectLOD", self.mRainEffectLOD);
  visit("FogEffectLOD", self.mFogEffectLOD);
  visit("NumberGrassBlades", self.mNumberGrassBlades);
  visit("BladeDensity", self.mBladeDensity, 0, 100);
  visit("GolferSkinShader", self.mGolferSkinShader);
  visit("GammaLevel1", self.mGammaLevels[0]);
  visit("GammaLevel2", self.mGammaLevels[1]);
  visit("GammaLevel3", self.mGammaLevels[2]);
  visit("GammaLevel4", self.mGammaLevels[3]);
  visit("TreeMipBias", self.mTreeMipBias);
  // Given no bounds here; the VideoMode getter turns an unknown mode into 800 x 600 instead.
  visit("VideoMode", self.mVideoMode);
  visit("BitDepth", self.mBitDepth, BITDEPTH_16, BITDEPTH_32);
  visit("AllowGalleryInAuto", self.mAllowGalleryInAuto);
  visit("CameraScriptType", self.mCameraScriptType);
}

void CBaseRenderSettings::GetGammaLevels(float& first, float& second, float& third, float& fourth) const {
  first = mGammaLevels[0];
  second = mGammaLevels[1];
  third = mGammaLevels[2];
  fourth = mGammaLevels[3];
}

void CBaseRenderSettings::SetGammaLevels(float first, float second, float third, float fourth) {
  mGammaLevels[0] = first;
  mGammaLevels[1] = second;
  mGammaLevels[2] = third;
  mGammaLevels[3] = fourth;
}

// ---------------------------------------------------------------------------
// CRenderSettings

template <class Self, class Visitor>
void CRenderSettings::VisitStored(Self& self, Visitor& visit) {
  VisitBase(self, visit);
  // The settings level, the working counts and mHSTLowest are not in the list, so reading an image
  // or an ini file does not restore them.
  visit("RenderFlags", self.mFlags);
}

void CRenderSettings::SetGammaLevels() {
  // Without a display or a device the levels simply stay stored, and this has to be called again
  // once there is one for them to take effect.
  if (!gpDisplay) return;
  CDirect3DDevice8* device = gpDisplay->Get3DDevice8();
  if (!device) return;
  float levels[4];
  GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  device->AdjustGamma(levels[0], levels[1], levels[2], levels[3]);
}

void CRenderSettings::RecommendScreenResolution() {
  // The recommendation depends on the camera flag as it stands now; changing the cameras later
  // does not revise the mode.
  const auto [mode, depth] = RecommendedScreenResolution(!DynamicCameras());
  SetVideoMode(mode);
  SetBitDepth(depth);
}

std::pair<ScreenModeE, BitDepthE> CRenderSettings::RecommendedScreenResolution(bool staticCameras) {
  if (!gpDisplay) return {SCREENMODE_800X600, BITDEPTH_16};
  const ScreenModeE largest = LargestModeForVideoMemory(gpDisplay->GetTotalVRAM());
  // Walked from the back, which finds the largest mode first only while the offered list runs from
  // small to large.
  for (auto mode = std::rbegin(kOfferedScreenModes); mode != std::rend(kOfferedScreenModes); ++mode) {
    if (*mode > largest) continue;
    // Both depths are tried before moving to a smaller mode, so a larger mode at 16 bits wins over
    // a smaller one at 32.
    for (BitDepthE depth : {BITDEPTH_32, BITDEPTH_16})
      if (gpDisplay->IsModeAvailable(*mode, depth, staticCameras)) return {*mode, depth};
  }
  return {SCREENMODE_800X600, BITDEPTH_16};
}

void CRenderSettings::SetStaticDefaultSettings() {
  // With this off, BladeDensity reads as full whatever is stored, and a later SettingsLevel leaves
  // the lens flare, tree occlusion and grass shader choices made below alone.
  SetUseAutoSettings(false);
  // Clearing the permission is enough to hide the fog, as ShowFog needs both flags; the show flag
  // keeps its value. Rain works the same way.
  AllowFog(false);
  FogEffectLOD(0);
  AllowRain(false);
  RainEffectLOD(0);
  GrassShader(false);
  RockingLeavesLevel(0);
  LensFlare(false);
  OccludeTerrain(false);
  OccludeTrees(false);
  Gallery(false);
  AnimatedGallery(false);
}

bool CRenderSettings::LoadFromRegistry() {
  // A first start: this machine's own values stand where nothing was stored.
  if (!RegEntry(HKEY_CURRENT_USER, kRenderKey).DoesValueExist(kSettingsValue)) {
    // This false differs from the ones below: the settings have been changed, though nothing was
    // loaded.
    TakeNewMachineValues();
    return false;
  }
  std::string fields;
  if (!Engine::LoadRegistryImage(kRenderKey, kSettingsValue, kImageVersion, fields) ||
      !Engine::ReadFields(fields, *this, [](auto& self, auto& visit) { VisitStored(self, visit); }))
    return false;
  DWORD lowest = 0;
  RegEntry entry(HKEY_CURRENT_USER, kRenderKey);
  // Anything but a four-byte 1 counts as not lowest, including a value that is absent.
  mHSTLowest = entry.GetValue(kLowestValue, &lowest, sizeof lowest) == sizeof lowest && lowest == 1;
  return true;
}

void CRenderSettings::TakeNewMachineValues() {
  // The graphics page's defaults: the governor holds this rate wherever it tunes the detail, and
  // a target of 0 would let its speed test climb to the top level on any machine.
  SetUseAutoSettings(true);
  SetTargetFrameRate(kDefaultTargetFrameRate);
  RecommendScreenResolution();
  // The camera script the game options list for the camera mode.
  CameraScriptType(DynamicCameras() ? CAMERASCRIPT_AUTO : CAMERASCRIPT_SNAP);
}

std::string CRenderSettings::RegistryImage() const {
  // Encodes the same fields under the same version as SaveToRegistry, but without the
  // lowest-quality mark, which is a value of its own.
  return Engine::EncodeRegistryImage(
      kImageVersion, Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); }));
}

bool CRenderSettings::FromRegistryImage(const void* image, std::size_t size) {
  std::string fields;
  return Engine::DecodeRegistryImage(image, size, kImageVersion, fields) &&
         Engine::ReadFields(fields, *this, [](auto& self, auto& visit) { VisitStored(self, visit); });
}

bool CRenderSettings::SaveToRegistry() const {
  // The image goes first and the mark follows only if that succeeded. A false answer can therefore
  // also mean that the image was stored and the mark was not.
  if (!Engine::SaveRegistryImage(kRenderKey, kSettingsValue, kImageVersion,
                                 Engine::WriteFields(*this, [](auto& self, auto& visit) { VisitStored(self, visit); })))
    return false;
  const DWORD lowest = mHSTLowest ? 1 : 0;
  return CreateRegEntry(HKEY_CURRENT_USER, kRenderKey).SetValue(kLowestValue, &lowest, sizeof lowest, REG_DWORD);
}

bool CRenderSettings::SerializeIniFile(const char* path, bool write) {
  if (!path || !*path) return false;
  Utils::IniDocument doc;
  // Loaded even for writing, so that the file's other sections and lines are carried into the new
  // text. A file not found is fine then, and writing starts from an empty document.
  const DWORD loadError = Utils::LoadIniFile(path, doc);
  if (write) {
    // A file that exists but cannot be read is never replaced.
    if (loadError != ERROR_SUCCESS && loadError != ERROR_FILE_NOT_FOUND) return false;
    Engine::IniFieldWriter writer(doc, kIniSection);
    VisitStored(*this, writer);
    return Utils::WriteWholeFileAtomically(path, doc.Text()) == ERROR_SUCCESS;
  }
  if (loadError != ERROR_SUCCESS) return false;
  // Read into a copy: keys absent from the file keep their present values, and a bad value
  // discards the copy with these settings untouched.
  CRenderSettings read = *this;
  Engine::IniFieldReader reader(doc, kIniSection);
  VisitStored(read, reader);
  if (!reader.Ok()) return false;
  *this = read;
  return true;
}

// ---------------------------------------------------------------------------
// CGlobalRenderSettings

float CGlobalRenderSettings::ContrastCurve::Apply(float x) const {
  const float y = (x - centre) * slope + bias;
  // Written as a negated comparison so that NaN also gives 0. With slope 2, centre 0.5 and bias
  // 0.5, an x of 0.6 gives 0.7, while 0.9 gives 1.3 and is held at 1.
  if (!(y > 0.0f)) return 0.0f;
  return y > 1.0f ? 1.0f : y;
}

// Stored as given, without limits; a scale above 1 brightens, and the result is held to a byte
// only when a colour is packed.
void CGlobalRenderSettings::SetDiffuseScale(float red, float green, float blue, float alpha) {
  mDiffuseScale[0] = red;
  mDiffuseScale[1] = green;
  mDiffuseScale[2] = blue;
  mDiffuseScale[3] = alpha;
}

void CGlobalRenderSettings::SetContrastCurve1(float slope, float centre, float bias) {
  mCurve1 = ContrastCurve{slope, centre, bias};
}

void CGlobalRenderSettings::SetContrastCurve2(float slope, float centre, float bias) {
  mCurve2 = ContrastCurve{slope, centre, bias};
}

D3DCOLOR CGlobalRenderSettings::GlobalDiffuseScale(float red, float green, float blue, float alpha) const {
  // Alpha goes first in the packing though it comes last in the arguments and the scale array. A
  // red of 0.8 with a scale of 1.5 comes to 306 and is held at 255.
  return PackColorARGB(
      SaturateColorByte(alpha * mDiffuseScale[3] * 255.0f), SaturateColorByte(red * mDiffuseScale[0] * 255.0f),
      SaturateColorByte(green * mDiffuseScale[1] * 255.0f), SaturateColorByte(blue * mDiffuseScale[2] * 255.0f));
}

D3DCOLOR CGlobalRenderSettings::GlobalDiffuseScale(D3DCOLOR color) const {
  // The channel's share of full, as the single-precision 1/255 gives it.
  constexpr float kByteToUnit = 0.003921569f;
  const auto channel = [color](int shift) { return static_cast<float>((color >> shift) & 0xFF) * kByteToUnit; };
  // The shifts follow A8R8G8B8, reordered to the red, green, blue, alpha the other overload takes:
  // 0x80FF4020 passes on 0xFF, 0x40, 0x20 and 0x80, each as a fraction.
  return GlobalDiffuseScale(channel(16), channel(8), channel(0), channel(24));
}

bool LoadIniRenderSettings(int level) {
  CRenderSettings* settings = CSystemCommand().GetRenderSettings();
  if (!settings) return false;
  // Tested before the range check, which would refuse 99. This path reads the registry, not an ini
  // file, and on a first start it takes the new machine's values while answering false.
  if (level == kStoredRenderSettings) return settings->LoadFromRegistry();
  // The range is checked on the int, since the cast below would wrap 256 to level 0 and
  // SettingsLevel would hold other large values to the top level rather than refuse them.
  if (level < 0 || level >= CRenderSettings::GetMaxSettingsLevels()) return false;
  settings->SettingsLevel(static_cast<BYTE>(level));
  return true;
}
