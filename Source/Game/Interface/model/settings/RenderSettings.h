#pragma once
// The render quality options, owned by the kernel, kept in the registry and
// read while it renders; and the render manager's global lighting record.
#include <cstddef>
#include <string>
#include <utility>

#include "D3D/D3D9Types.h"
#include "Win32/WinTypes.h"
#include "model/device/Display.h"
#include "model/math/SaturateCast.h"
#include "model/settings/FlagHandler.h"
#include "model/settings/RenderQualityTable.h"

// Which camera script the camera shells load; any value not named here is the automatic one.
enum CAMERASCRIPTTYPE : DWORD {
  CAMERASCRIPT_AUTO = 0,
  CAMERASCRIPT_BALL = 1,
  CAMERASCRIPT_SNAP = 2,
  CAMERASCRIPT_FIXED = 3,
};

class CBaseRenderSettings {
 public:
  // Every field zero.
  CBaseRenderSettings() = default;

  DWORD NumberAnimatedTrees() const { return mNumberAnimatedTrees; }
  void NumberAnimatedTrees(DWORD value) { mNumberAnimatedTrees = value; }
  DWORD NumberAnimatedGallery() const { return mNumberAnimatedGallery; }
  void NumberAnimatedGallery(DWORD value) { mNumberAnimatedGallery = value; }
  DWORD PatchClipDistance() const { return mPatchClipDistance; }
  void PatchClipDistance(DWORD value) { mPatchClipDistance = value; }
  DWORD TreeLODTransition() const { return mTreeLODTransition; }
  void TreeLODTransition(DWORD value) { mTreeLODTransition = value; }
  DWORD TreeLOD1Dist() const { return mTreeLOD1Dist; }
  void TreeLOD1Dist(DWORD value) { mTreeLOD1Dist = value; }
  DWORD TreeLOD2Dist() const { return mTreeLOD2Dist; }
  void TreeLOD2Dist(DWORD value) { mTreeLOD2Dist = value; }
  DWORD TreeLOD3Dist() const { return mTreeLOD3Dist; }
  void TreeLOD3Dist(DWORD value) { mTreeLOD3Dist = value; }
  DWORD HoleLoadSize() const { return mHoleLoadSize; }
  void HoleLoadSize(DWORD value) { mHoleLoadSize = value; }
  DWORD TreeLoadSize() const { return mTreeLoadSize; }
  void TreeLoadSize(DWORD value) { mTreeLoadSize = value; }
  DWORD SkirtDistance() const { return mSkirtDistance; }
  void SkirtDistance(DWORD value) { mSkirtDistance = value; }
  DWORD TargetFrameRate() const { return mTargetFrameRate; }
  void SetTargetFrameRate(DWORD value) { mTargetFrameRate = value; }
  DWORD ClippingTextureSize() const { return mClippingTextureSize; }
  void ClippingTextureSize(DWORD value) { mClippingTextureSize = value; }

  // Counts and levels held in one byte (the blades in 16 bits): a larger value
  // is held at the field's largest.
  unsigned NumberMovingGolfers() const { return mNumberMovingGolfers; }
  void NumberMovingGolfers(unsigned value) { mNumberMovingGolfers = SaturateCast<BYTE>(value); }
  unsigned NumberVisibleGolfers() const { return mNumberVisibleGolfers; }
  void NumberVisibleGolfers(unsigned value) { mNumberVisibleGolfers = SaturateCast<BYTE>(value); }
  unsigned TreeLOD() const { return mTreeLOD; }
  void TreeLOD(unsigned value) { mTreeLOD = SaturateCast<BYTE>(value); }
  unsigned TreeShadowMappingLevel() const { return mTreeShadowMappingLevel; }
  void TreeShadowMappingLevel(unsigned value) { mTreeShadowMappingLevel = SaturateCast<BYTE>(value); }
  unsigned RockingLeavesLevel() const { return mRockingLeavesLevel; }
  void RockingLeavesLevel(unsigned value) { mRockingLeavesLevel = SaturateCast<BYTE>(value); }
  unsigned RainEffectLOD() const { return mRainEffectLOD; }
  void RainEffectLOD(unsigned value) { mRainEffectLOD = SaturateCast<BYTE>(value); }
  unsigned FogEffectLOD() const { return mFogEffectLOD; }
  void FogEffectLOD(unsigned value) { mFogEffectLOD = SaturateCast<BYTE>(value); }
  unsigned GolferSkinShader() const { return mGolferSkinShader; }
  void GolferSkinShader(unsigned value) { mGolferSkinShader = SaturateCast<BYTE>(value); }
  unsigned NumberGrassBlades() const { return mNumberGrassBlades; }
  void NumberGrassBlades(unsigned value) { mNumberGrassBlades = SaturateCast<WORD>(value); }

  // Densities stored as percent: the setters hold the fraction to 0.0-1.0 and
  // keep the whole percent below it.
  float GalleryDensity() const { return mGalleryDensity / 100.0f; }
  void GalleryDensity(float fraction) { mGalleryDensity = Percent(fraction); }
  float GrassDetail() const { return mGrassDetail / 100.0f; }
  void GrassDetail(float fraction) { mGrassDetail = Percent(fraction); }
  float CLSDensity() const { return mCLSDensity / 100.0f; }
  void CLSDensity(float fraction) { mCLSDensity = Percent(fraction); }
  // Full density unless the automatic settings are on.
  float BladeDensity() const { return mUseAutoSettings ? mBladeDensity / 100.0f : 1.0f; }
  void BladeDensity(float fraction) { mBladeDensity = Percent(fraction); }

  void SetUseAutoSettings(bool on) { mUseAutoSettings = on; }
  bool HWSpeedTestSetStatic() const { return mHWSpeedTestSetStatic; }
  void HWSpeedTestSetStatic(bool on) { mHWSpeedTestSetStatic = on; }
  bool AllowGalleryInAuto() const { return mAllowGalleryInAuto; }
  void AllowGalleryInAuto(bool on) { mAllowGalleryInAuto = on; }

  float TreeMipBias() const { return mTreeMipBias; }
  void TreeMipBias(float value) { mTreeMipBias = value; }
  // A stored mode this program does not know reads as the front end's.
  ScreenModeE VideoMode() const { return mVideoMode < kScreenModes ? mVideoMode : SCREENMODE_800X600; }
  void SetVideoMode(ScreenModeE mode) { mVideoMode = mode; }
  BitDepthE BitDepth() const { return mBitDepth; }
  void SetBitDepth(BitDepthE depth) { mBitDepth = depth; }
  CAMERASCRIPTTYPE CameraScriptType() const { return mCameraScriptType; }
  void CameraScriptType(CAMERASCRIPTTYPE type) { mCameraScriptType = type; }

  // The four gamma levels in the order the device takes them.
  void GetGammaLevels(float& first, float& second, float& third, float& fourth) const;
  void SetGammaLevels(float first, float second, float third, float fourth);

  CBaseRenderSettings& GetBase() { return *this; }
  const CBaseRenderSettings& GetBase() const { return *this; }

 protected:
  template <class Self, class Visitor>
  static void VisitBase(Self& self, Visitor& visit);

  bool AutoSettingsByte() const { return mUseAutoSettings; }

 private:
  static BYTE Percent(float fraction) {
    // Not-a-number counts as nothing.
    if (!(fraction > 0.0f)) return 0;
    if (fraction >= 1.0f) return 100;
    return static_cast<BYTE>(fraction * 100.0f);
  }

  DWORD mNumberAnimatedTrees = 0;
  BYTE mNumberMovingGolfers = 0;
  DWORD mNumberAnimatedGallery = 0;
  BYTE mNumberVisibleGolfers = 0;
  DWORD mPatchClipDistance = 0;
  DWORD mTreeLODTransition = 0;
  DWORD mTreeLOD1Dist = 0;
  DWORD mTreeLOD2Dist = 0;
  DWORD mTreeLOD3Dist = 0;
  BYTE mTreeLOD = 0;
  DWORD mHoleLoadSize = 0;
  DWORD mTreeLoadSize = 0;
  DWORD mSkirtDistance = 0;
  BYTE mGalleryDensity = 0;
  DWORD mTargetFrameRate = 0;
  DWORD mClippingTextureSize = 0;
  BYTE mTreeShadowMappingLevel = 0;
  BYTE mRockingLeavesLevel = 0;
  bool mUseAutoSettings = false;
  bool mHWSpeedTestSetStatic = false;
  BYTE mGrassDetail = 0;
  BYTE mCLSDensity = 0;
  BYTE mRainEffectLOD = 0;
  BYTE mFogEffectLOD = 0;
  WORD mNumberGrassBlades = 0;
  BYTE mBladeDensity = 0;
  BYTE mGolferSkinShader = 0;
  float mGammaLevels[4] = {};  // the kernel's block
  float mTreeMipBias = 0.0f;
  ScreenModeE mVideoMode = SCREENMODE_640X480;
  BitDepthE mBitDepth = BITDEPTH_16;
  bool mAllowGalleryInAuto = false;
  CAMERASCRIPTTYPE mCameraScriptType = CAMERASCRIPTTYPE{};
};

class CCourse;

class CRenderSettings : public CBaseRenderSettings {
 public:
  static constexpr DWORD RENDERFLAG_DYNAMIC_CAMERAS = 0x1;
  static constexpr DWORD RENDERFLAG_ANIMATED_SKY = 0x2;
  static constexpr DWORD RENDERFLAG_WAVING_FLAG = 0x4;
  static constexpr DWORD RENDERFLAG_ANIMATED_GALLERY = 0x8;
  static constexpr DWORD RENDERFLAG_COMPRESS_GALLERY = 0x10;
  static constexpr DWORD RENDERFLAG_COMPRESS_TERRAIN = 0x20;
  static constexpr DWORD RENDERFLAG_COMPRESS_MAIN_TERRAIN = 0x40;
  static constexpr DWORD RENDERFLAG_GALLERY = 0x80;
  static constexpr DWORD RENDERFLAG_TREE_GRASS_EFFECTS = 0x100;
  static constexpr DWORD RENDERFLAG_ANIMATED_SURF = 0x200;
  static constexpr DWORD RENDERFLAG_SHOW_FOG = 0x400;
  static constexpr DWORD RENDERFLAG_SHOW_CLOUDS = 0x800;
  static constexpr DWORD RENDERFLAG_SHOW_RAIN = 0x1000;
  static constexpr DWORD RENDERFLAG_REFLECT_SKY_DOME = 0x2000;
  static constexpr DWORD RENDERFLAG_REFLECT_TERRAIN = 0x4000;
  static constexpr DWORD RENDERFLAG_REFLECT_TREES = 0x8000;
  static constexpr DWORD RENDERFLAG_SHOW_REFLECTIONS = 0x10000;
  static constexpr DWORD RENDERFLAG_ALLOW_FOG = 0x20000;
  static constexpr DWORD RENDERFLAG_ALLOW_RAIN = 0x40000;
  static constexpr DWORD RENDERFLAG_ALLOW_CLOUDS = 0x80000;
  static constexpr DWORD RENDERFLAG_GRASS_SHADER = 0x100000;
  static constexpr DWORD RENDERFLAG_RIPPLE_SHADER = 0x200000;
  static constexpr DWORD RENDERFLAG_RENDER_OUTER_WORLD = 0x400000;
  static constexpr DWORD RENDERFLAG_DISTANT_GRASS = 0x800000;
  static constexpr DWORD RENDERFLAG_LENS_FLARE = 0x1000000;
  static constexpr DWORD RENDERFLAG_OCCLUDE_TREES = 0x2000000;
  static constexpr DWORD RENDERFLAG_OCCLUDE_TERRAIN = 0x4000000;
  static constexpr DWORD RENDERFLAG_TREE_BUMP_MAPPING = 0x8000000;

  // Gamma levels 1.0; everything else zero.
  CRenderSettings() { SetDefaultGammaLevels(); }

  // The flag set itself, bit by bit.
  FlagHandler& RenderFlags() { return mFlags; }
  const FlagHandler& RenderFlags() const { return mFlags; }

  bool DynamicCameras() const { return mFlags.GetFlag(RENDERFLAG_DYNAMIC_CAMERAS); }
  void DynamicCameras(bool on) { mFlags.SetFlag(RENDERFLAG_DYNAMIC_CAMERAS, on); }
  bool AnimatedSky() const { return mFlags.GetFlag(RENDERFLAG_ANIMATED_SKY); }
  void AnimatedSky(bool on) { mFlags.SetFlag(RENDERFLAG_ANIMATED_SKY, on); }
  bool WavingFlag() const { return mFlags.GetFlag(RENDERFLAG_WAVING_FLAG); }
  void WavingFlag(bool on) { mFlags.SetFlag(RENDERFLAG_WAVING_FLAG, on); }
  bool AnimatedGallery() const { return mFlags.GetFlag(RENDERFLAG_ANIMATED_GALLERY); }
  void AnimatedGallery(bool on) { mFlags.SetFlag(RENDERFLAG_ANIMATED_GALLERY, on); }
  bool CompressGallery() const { return mFlags.GetFlag(RENDERFLAG_COMPRESS_GALLERY); }
  void CompressGallery(bool on) { mFlags.SetFlag(RENDERFLAG_COMPRESS_GALLERY, on); }
  bool CompressTerrain() const { return mFlags.GetFlag(RENDERFLAG_COMPRESS_TERRAIN); }
  void CompressTerrain(bool on) { mFlags.SetFlag(RENDERFLAG_COMPRESS_TERRAIN, on); }
  bool CompressMainTerrain() const { return mFlags.GetFlag(RENDERFLAG_COMPRESS_MAIN_TERRAIN); }
  void CompressMainTerrain(bool on) { mFlags.SetFlag(RENDERFLAG_COMPRESS_MAIN_TERRAIN, on); }
  bool Gallery() const { return mFlags.GetFlag(RENDERFLAG_GALLERY); }
  void Gallery(bool on) { mFlags.SetFlag(RENDERFLAG_GALLERY, on); }
  bool TreeGrassEffects() const { return mFlags.GetFlag(RENDERFLAG_TREE_GRASS_EFFECTS); }
  void TreeGrassEffects(bool on) { mFlags.SetFlag(RENDERFLAG_TREE_GRASS_EFFECTS, on); }
  bool AnimatedSurf() const { return mFlags.GetFlag(RENDERFLAG_ANIMATED_SURF); }
  void AnimatedSurf(bool on) { mFlags.SetFlag(RENDERFLAG_ANIMATED_SURF, on); }
  // Fog, clouds and rain show only where they are allowed.
  bool ShowFog() const { return mFlags.GetFlag(RENDERFLAG_SHOW_FOG) && AllowFog(); }
  void ShowFog(bool on) { mFlags.SetFlag(RENDERFLAG_SHOW_FOG, on); }
  bool ShowClouds() const { return mFlags.GetFlag(RENDERFLAG_SHOW_CLOUDS) && AllowClouds(); }
  void ShowClouds(bool on) { mFlags.SetFlag(RENDERFLAG_SHOW_CLOUDS, on); }
  bool ShowRain() const { return mFlags.GetFlag(RENDERFLAG_SHOW_RAIN) && AllowRain(); }
  void ShowRain(bool on) { mFlags.SetFlag(RENDERFLAG_SHOW_RAIN, on); }
  bool ReflectSkyDome() const { return mFlags.GetFlag(RENDERFLAG_REFLECT_SKY_DOME); }
  void ReflectSkyDome(bool on) { mFlags.SetFlag(RENDERFLAG_REFLECT_SKY_DOME, on); }
  bool ReflectTerrain() const { return mFlags.GetFlag(RENDERFLAG_REFLECT_TERRAIN); }
  void ReflectTerrain(bool on) { mFlags.SetFlag(RENDERFLAG_REFLECT_TERRAIN, on); }
  bool ReflectTrees() const { return mFlags.GetFlag(RENDERFLAG_REFLECT_TREES); }
  void ReflectTrees(bool on) { mFlags.SetFlag(RENDERFLAG_REFLECT_TREES, on); }
  bool ShowReflections() const { return mFlags.GetFlag(RENDERFLAG_SHOW_REFLECTIONS); }
  void ShowReflections(bool on) { mFlags.SetFlag(RENDERFLAG_SHOW_REFLECTIONS, on); }
  bool AllowFog() const { return mFlags.GetFlag(RENDERFLAG_ALLOW_FOG); }
  void AllowFog(bool on) { mFlags.SetFlag(RENDERFLAG_ALLOW_FOG, on); }
  bool AllowRain() const { return mFlags.GetFlag(RENDERFLAG_ALLOW_RAIN); }
  void AllowRain(bool on) { mFlags.SetFlag(RENDERFLAG_ALLOW_RAIN, on); }
  bool AllowClouds() const { return mFlags.GetFlag(RENDERFLAG_ALLOW_CLOUDS); }
  void AllowClouds(bool on) { mFlags.SetFlag(RENDERFLAG_ALLOW_CLOUDS, on); }
  bool GrassShader() const { return mFlags.GetFlag(RENDERFLAG_GRASS_SHADER); }
  void GrassShader(bool on) { mFlags.SetFlag(RENDERFLAG_GRASS_SHADER, on); }
  bool RippleShader() const { return mFlags.GetFlag(RENDERFLAG_RIPPLE_SHADER); }
  void RippleShader(bool on) { mFlags.SetFlag(RENDERFLAG_RIPPLE_SHADER, on); }
  bool RenderOuterWorld() const { return mFlags.GetFlag(RENDERFLAG_RENDER_OUTER_WORLD); }
  void RenderOuterWorld(bool on) { mFlags.SetFlag(RENDERFLAG_RENDER_OUTER_WORLD, on); }
  bool DistantGrass() const { return mFlags.GetFlag(RENDERFLAG_DISTANT_GRASS); }
  void DistantGrass(bool on) { mFlags.SetFlag(RENDERFLAG_DISTANT_GRASS, on); }
  bool LensFlare() const { return mFlags.GetFlag(RENDERFLAG_LENS_FLARE); }
  void LensFlare(bool on) { mFlags.SetFlag(RENDERFLAG_LENS_FLARE, on); }
  bool OccludeTrees() const { return mFlags.GetFlag(RENDERFLAG_OCCLUDE_TREES); }
  void OccludeTrees(bool on) { mFlags.SetFlag(RENDERFLAG_OCCLUDE_TREES, on); }
  bool OccludeTerrain() const { return mFlags.GetFlag(RENDERFLAG_OCCLUDE_TERRAIN); }
  void OccludeTerrain(bool on) { mFlags.SetFlag(RENDERFLAG_OCCLUDE_TERRAIN, on); }
  bool TreeBumpMapping() const { return mFlags.GetFlag(RENDERFLAG_TREE_BUMP_MAPPING); }
  void TreeBumpMapping(bool on) { mFlags.SetFlag(RENDERFLAG_TREE_BUMP_MAPPING, on); }
  bool SoftwareMode() const { return false; }

  // The governor tunes quality only with the automatic settings on and
  // dynamic cameras.
  bool UseAutoSettings() const { return AutoSettingsByte() && DynamicCameras(); }

  // The kernel's settings levels, 0 the cheapest, each higher one drawing more detail: a level
  // sets the grass, course-life and gallery densities, the grass blades and the tree level of
  // detail (TreeLOD, 0 the finest), and the quality table's columns at its place along the table
  // (the lowest level its first row, the highest its last, those between interpolated).
  static constexpr int kSettingsLevels = 10;
  static float QualityPlaceOf(int level);
  static int GetMaxSettingsLevels() { return kSettingsLevels; }
  BYTE SettingsLevel() const { return mSettingsLevel; }
  // Sets the level, held to the top one, and the values it stands for.
  void SettingsLevel(BYTE level);
  // Takes those columns of a quality row: the distances in feet as inches (the tree transition and
  // last distance no shorter than the floor, in feet), the counts, weather levels and blade
  // density truncated.
  void TakeQualityRow(const QualityRow& row, unsigned columns = QUALITY_ALL, float lodFloorFeet = 0.0f);
  // The defaults for a machine with that much memory and video memory (both in bytes, as
  // CMachineSettings::AvailableRame and CDisplay::GetTotalVRAM give them): the level it can carry
  // and the load sizes. Unknown memory (0) counts as the least.
  void SetDefaultRAMSettings(DWORD memory, DWORD videoMemory);
  // The level found for a hole of a course, kept under HKEY_CURRENT_USER ...\RenderSettings\Levels
  // with one value per course and hole. Saving answers whether it was written; loading applies a
  // stored level and answers whether there was a valid one (a bad value changes nothing).
  bool SaveSettingsLevelToRegistry(const CCourse* course, int hole) const;
  bool LoadSettingsLevelFromRegistry(const CCourse* course, int hole);
  DWORD WorkingHoleLoadSize() const { return mWorkingHoleLoadSize; }
  void WorkingHoleLoadSize(DWORD value) { mWorkingHoleLoadSize = value; }
  // Stored for the governor; the count in effect is always 4.
  DWORD WorkingNumVisibleGolfers() const { return 4; }
  void WorkingNumVisibleGolfers(DWORD value) { mWorkingNumVisibleGolfers = value; }
  DWORD RequestedNumVisibleGolfers() const { return mWorkingNumVisibleGolfers; }

  void SetDefaultGammaLevels() { SetGammaLevels(1.0f, 1.0f, 1.0f, 1.0f); }
  // The largest offered screen mode that the display shows and its video
  // memory carries for the camera mode, at 32 bits where it holds them;
  // 800 x 600 at 16 bits without a display.
  void RecommendScreenResolution();
  // The mode and depth RecommendScreenResolution takes for static or dynamic cameras.
  static std::pair<ScreenModeE, BitDepthE> RecommendedScreenResolution(bool staticCameras);
  // The defaults for static cameras: manual detail without the effects that
  // only moving cameras show (fog, rain, grass shader, rocking leaves, lens
  // flare, the gallery).
  void SetStaticDefaultSettings();
  // Puts the stored gamma levels on the display's device, when there is one.
  void SetGammaLevels();
  using CBaseRenderSettings::SetGammaLevels;

  // The options under HKEY_CURRENT_USER ...\RenderSettings, value "Settings":
  // one versioned binary image (the value "Hardware Info" beside it is the
  // governor's). Loading refuses (false, nothing changes) a value that is not
  // a whole image of this version with every field in range; where no value is
  // stored (a first start) it answers false and takes the new machine's
  // values.
  bool LoadFromRegistry();
  // What a new machine starts with: automatic settings aiming at the default target, the
  // recommended screen mode and colour depth, and the camera script listed for the camera mode.
  // When the main menu first shows, the governor's hardware speed test chooses the cameras, the
  // mode and the detail for this machine over these, and stores them.
  void TakeNewMachineValues();
  // The target frame rate of a new machine and of the graphics page's defaults.
  static constexpr DWORD kDefaultTargetFrameRate = 26;
  bool SaveToRegistry() const;
  // The registry value's bytes, and the reading of them (false, the settings
  // as they were, for a value that is not one).
  std::string RegistryImage() const;
  bool FromRegistryImage(const void* image, std::size_t size);
  // The options to (write true) or from (false) the section "RenderSettings"
  // of an ini file, one key per field, named as the accessors. Reading takes
  // the keys present and keeps the rest; a value that is not a number in the
  // field's range refuses the whole file (false, nothing changes). Writing
  // keeps the file's other lines and replaces it atomically.
  bool SerializeIniFile(const char* path, bool write);

  // The machine is fit only for the lowest quality: the hardware speed test found
  // even still cameras missing the target at level 0, or the hole's speed test
  // found level 0 missing it (each one that ends decides it anew). Golfers play
  // no idle motions and the governor keeps every slot at 0. Saved and loaded
  // with the settings, as the value "HSTLowest" beside their image.
  bool HSTLowest() const { return mHSTLowest; }
  void SetHSTLowest(bool lowest) { mHSTLowest = lowest; }

 private:
  template <class Self, class Visitor>
  static void VisitStored(Self& self, Visitor& visit);

  FlagHandler mFlags;
  bool mHSTLowest = false;
  BYTE mSettingsLevel = 0;
  DWORD mWorkingHoleLoadSize = 0;
  DWORD mWorkingNumVisibleGolfers = 0;
};

// The render manager's global lighting and colour values. The front end copies
// the record and uses its diffuse scale and two contrast curves; every other
// value is the renderer's and is kept in order.
class CGlobalRenderSettings {
 public:
  // Diffuse scale 1.0 and both curves the identity (slope 1, centre 0.5, bias 0.5).
  CGlobalRenderSettings() = default;
  CGlobalRenderSettings(const CGlobalRenderSettings&) = default;
  CGlobalRenderSettings& operator=(const CGlobalRenderSettings&) = default;
  virtual ~CGlobalRenderSettings() = default;

  void SetDiffuseScale(float red, float green, float blue, float alpha);
  void SetContrastCurve1(float slope, float centre, float bias);
  void SetContrastCurve2(float slope, float centre, float bias);

  // (x - centre) * slope + bias, held to 0.0-1.0.
  float contrast_func1(float x) const { return mCurve1.Apply(x); }
  float contrast_func2(float x) const { return mCurve2.Apply(x); }

  // Each channel times its diffuse scale, packed as A8R8G8B8. A channel that
  // comes out above full is held at 255 (and below nothing at 0), never
  // wrapped to its low byte.
  D3DCOLOR GlobalDiffuseScale(float red, float green, float blue, float alpha) const;
  D3DCOLOR GlobalDiffuseScale(D3DCOLOR color) const;

 private:
  struct ContrastCurve {
    float slope = 1.0f;
    float centre = 0.5f;
    float bias = 0.5f;
    float Apply(float x) const;
  };

  // The renderer's values, in order: a word, 17, a word, 16, five groups of
  // four, 3, three groups, 4, and two runs of seven.
  DWORD mLightingHead[88] = {};
  float mDiffuseScale[4] = {1.0f, 1.0f, 1.0f, 1.0f};  // red, green, blue, alpha
  DWORD mAfterDiffuse[5] = {};
  ContrastCurve mCurve1;
  BYTE mCurve1Byte = 0;
  ContrastCurve mCurve2;
  BYTE mCurve2Byte = 0;
  DWORD mTailFirst[41] = {};
  BYTE mTailBytesFirst[2] = {};
  DWORD mTailSecond[194] = {};
  BYTE mTailBytesSecond[2] = {};
  DWORD mTailThird[156] = {};
};

// The level the player's own options stand for (the stored options, not a quality level).
constexpr int kStoredRenderSettings = 99;
// Puts the kernel's render settings back to a level: kStoredRenderSettings reads the player's
// stored options again, 0 to the top quality level applies that level. False when there is no
// kernel, nothing is stored, or the level is none of these (the settings then stay as they were).
bool LoadIniRenderSettings(int level);
