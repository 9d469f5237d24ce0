/*
 * Checks the render settings record from single setters up to its stores and the display. Setters
 * hold values to the range of their field, and some getters combine a value with a second switch,
 * so the order and pairing of calls matters throughout. A settings level fills many fields at once
 * from the quality table; the registry and INI paths save and load the record and refuse bad data
 * without a partial load. The registry tests share one key, so each one saves or deletes the
 * stored value before it loads. The display tests need a live CDisplay while they load or apply
 * settings.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "Support/HeadlessDisplayFixture.h"
#include "Support/TestFolders.h"
#include "Utils/GuidText.h"
#include "model/course/Course.h"
#include "model/device/Direct3DDevice8.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"

namespace {

// Has to be the key SaveToRegistry writes to, since the helpers below read, replace and delete its
// "Settings" value directly.
constexpr const char* kRenderKey = "Software\\Halvane\\Brackenfall\\RenderSettings";

// The fraction is cut to a whole percent, not rounded: 0.999 becomes 99 and reads back as 0.99.
// NaN has to end as 0, although it passes neither a "below 0" nor an "above 1" comparison.
TEST(RenderSettingsTest, DensitiesAreStoredAsWholePercentHeldToTheirRange) {
  struct Case {
    float fraction;
    float expected;
  };
  const std::vector<Case> cases = {
      {1.5f, 1.0f},
      {1.0f, 1.0f},
      {-0.2f, 0.0f},
      {0.333f, 0.33f},
      {0.999f, 0.99f},
      {std::numeric_limits<float>::quiet_NaN(), 0.0f},
      {std::numeric_limits<float>::infinity(), 1.0f},
  };
  for (const Case& c : cases) {
    CRenderSettings r;
    r.GalleryDensity(c.fraction);
    r.GrassDetail(c.fraction);
    r.CLSDensity(c.fraction);
    r.BladeDensity(c.fraction);
    // Needed for the blade density alone, which reads as 1.0 until this switch is on.
    r.SetUseAutoSettings(true);
    EXPECT_FLOAT_EQ(r.GalleryDensity(), c.expected) << c.fraction;
    EXPECT_FLOAT_EQ(r.GrassDetail(), c.expected) << c.fraction;
    EXPECT_FLOAT_EQ(r.CLSDensity(), c.expected) << c.fraction;
    EXPECT_FLOAT_EQ(r.BladeDensity(), c.expected) << c.fraction;
  }

  // Blade density is full until the automatic settings are on.
  CRenderSettings r;
  r.BladeDensity(0.5f);
  EXPECT_FLOAT_EQ(r.BladeDensity(), 1.0f);
  // The switch alone is enough here: dynamic cameras are still off, so UseAutoSettings() would
  // answer false. The 0.5 set earlier was kept while the getter hid it.
  r.SetUseAutoSettings(true);
  EXPECT_FLOAT_EQ(r.BladeDensity(), 0.5f);
}

// Too large a count stops at the top of its field. Wrapping would turn 300 into 44 and 1000 into
// 232 in a byte, and 70000 into 4464 in sixteen bits.
TEST(RenderSettingsTest, NarrowCountsHoldAtTheirLargest) {
  CRenderSettings r;
  r.NumberMovingGolfers(300);
  r.NumberVisibleGolfers(7);
  r.TreeLOD(1000);
  r.NumberGrassBlades(70000);
  r.GolferSkinShader(2);
  EXPECT_EQ(r.NumberMovingGolfers(), 255u);
  EXPECT_EQ(r.NumberVisibleGolfers(), 7u);
  EXPECT_EQ(r.TreeLOD(), 255u);
  EXPECT_EQ(r.NumberGrassBlades(), 65535u);
  EXPECT_EQ(r.GolferSkinShader(), 2u);
}

// Show and Allow are separate flags, and the Show getter answers true only when both are set.
// Setting Show first is fine: the wish is kept and appears once Allow is on.
TEST(RenderSettingsTest, CombinedGettersNeedTheirPermission) {
  CRenderSettings r;
  r.ShowFog(true);
  r.ShowRain(true);
  r.ShowClouds(true);
  EXPECT_FALSE(r.ShowFog());
  EXPECT_FALSE(r.ShowRain());
  EXPECT_FALSE(r.ShowClouds());
  r.AllowFog(true);
  r.AllowRain(true);
  r.AllowClouds(true);
  EXPECT_TRUE(r.ShowFog());
  EXPECT_TRUE(r.ShowRain());
  EXPECT_TRUE(r.ShowClouds());

  r.SetUseAutoSettings(true);
  // UseAutoSettings() also needs dynamic cameras, so setting the switch does not show until they
  // are turned on below.
  EXPECT_FALSE(r.UseAutoSettings());
  r.DynamicCameras(true);
  EXPECT_TRUE(r.UseAutoSettings());
  r.SetUseAutoSettings(false);
  EXPECT_FALSE(r.UseAutoSettings());

  r.WorkingNumVisibleGolfers(7);
  // The working count is held at 4, while NumberVisibleGolfers in the test above keeps 7.
  EXPECT_EQ(r.WorkingNumVisibleGolfers(), 4u);
  EXPECT_FALSE(r.SoftwareMode());
}

TEST(RenderSettingsTest, EachRenderFlagHasItsBit) {
  struct Flag {
    DWORD bit;
    std::function<void(CRenderSettings&, bool)> set;
    std::function<bool(const CRenderSettings&)> get;
  };
// Getter and setter share one name, so a bare member pointer would be ambiguous; the two lambdas
// pick the overload by how they call it.
#define FLAG(bit, name)                                                                                     \
  Flag {                                                                                                    \
    bit, [](CRenderSettings& r, bool on) { r.name(on); }, [](const CRenderSettings& r) { return r.name(); } \
  }
  // Bits 0x400, 0x800 and 0x1000 are left out because their getters also need an Allow flag, so
  // the set-and-read loop would fail on them. They are checked together after it.
  const std::vector<Flag> flags = {
      FLAG(0x1, DynamicCameras),
      FLAG(0x2, AnimatedSky),
      FLAG(0x4, WavingFlag),
      FLAG(0x8, AnimatedGallery),
      FLAG(0x10, CompressGallery),
      FLAG(0x20, CompressTerrain),
      FLAG(0x40, CompressMainTerrain),
      FLAG(0x80, Gallery),
      FLAG(0x100, TreeGrassEffects),
      FLAG(0x200, AnimatedSurf),
      FLAG(0x2000, ReflectSkyDome),
      FLAG(0x4000, ReflectTerrain),
      FLAG(0x8000, ReflectTrees),
      FLAG(0x10000, ShowReflections),
      FLAG(0x20000, AllowFog),
      FLAG(0x40000, AllowRain),
      FLAG(0x80000, AllowClouds),
      FLAG(0x100000, GrassShader),
      FLAG(0x200000, RippleShader),
      FLAG(0x400000, RenderOuterWorld),
      FLAG(0x800000, DistantGrass),
      FLAG(0x1000000, LensFlare),
      FLAG(0x2000000, OccludeTrees),
      FLAG(0x4000000, OccludeTerrain),
      FLAG(0x8000000, TreeBumpMapping),
  };
#undef FLAG
  for (const Flag& f : flags) {
    CRenderSettings r;
    f.set(r, true);
    // A new record has no flags set, so the whole mask must equal the one bit. This also catches a
    // setter that touches a neighbour's bit.
    EXPECT_EQ(r.RenderFlags().GetMask(0xFFFFFFFFu), f.bit);
    EXPECT_TRUE(f.get(r)) << std::hex << f.bit;
    f.set(r, false);
    EXPECT_EQ(r.RenderFlags().GetMask(0xFFFFFFFFu), 0u);
  }
  // The combined three set their own bits.
  CRenderSettings r;
  r.ShowFog(true);
  r.ShowClouds(true);
  r.ShowRain(true);
  // Reads the raw mask because the three getters still answer false without their Allow flags.
  // 0x1C00 is 0x400, 0x800 and 0x1000 together.
  EXPECT_EQ(r.RenderFlags().GetMask(0xFFFFFFFFu), 0x1C00u);
}

// Every stored field set to a value of its own.
CRenderSettings Configured() {
  CRenderSettings r;
  r.NumberAnimatedTrees(100);
  r.NumberMovingGolfers(3);
  r.NumberAnimatedGallery(200);
  r.NumberVisibleGolfers(5);
  r.PatchClipDistance(30000);
  r.TreeLODTransition(500);
  r.TreeLOD1Dist(1000);
  r.TreeLOD2Dist(2000);
  r.TreeLOD3Dist(4000);
  r.TreeLOD(2);
  r.HoleLoadSize(6);
  r.TreeLoadSize(7);
  r.SkirtDistance(8000);
  r.GalleryDensity(0.42f);
  r.SetTargetFrameRate(30);
  r.ClippingTextureSize(512);
  r.TreeShadowMappingLevel(1);
  r.RockingLeavesLevel(2);
  // Together with DynamicCameras(true) below this makes UseAutoSettings() read true. It also
  // uncovers the blade density, which would otherwise compare as 1.0 on both sides whatever had
  // been stored.
  r.SetUseAutoSettings(true);
  r.HWSpeedTestSetStatic(true);
  r.GrassDetail(0.75f);
  r.CLSDensity(0.5f);
  r.RainEffectLOD(3);
  r.FogEffectLOD(4);
  r.NumberGrassBlades(5000);
  r.BladeDensity(0.25f);
  r.GolferSkinShader(1);
  r.SetGammaLevels(0.9f, 1.1f, 1.2f, 0.8f);
  r.TreeMipBias(-0.5f);
  r.SetVideoMode(SCREENMODE_1280X1024);
  r.SetBitDepth(BITDEPTH_32);
  r.AllowGalleryInAuto(true);
  r.CameraScriptType(static_cast<CAMERASCRIPTTYPE>(3));
  r.DynamicCameras(true);
  r.ShowReflections(true);
  r.AllowFog(true);
  return r;
}

// Compares through the getters, so a value hidden behind a switch is compared as it reads, not as
// it is stored. Floats are compared exactly because storing and loading must not change them. The
// checks do not stop at the first difference, so one run lists each field that went wrong.
void ExpectSame(const CRenderSettings& a, const CRenderSettings& b) {
  EXPECT_EQ(a.NumberAnimatedTrees(), b.NumberAnimatedTrees());
  EXPECT_EQ(a.NumberMovingGolfers(), b.NumberMovingGolfers());
  EXPECT_EQ(a.NumberAnimatedGallery(), b.NumberAnimatedGallery());
  EXPECT_EQ(a.NumberVisibleGolfers(), b.NumberVisibleGolfers());
  EXPECT_EQ(a.PatchClipDistance(), b.PatchClipDistance());
  EXPECT_EQ(a.TreeLODTransition(), b.TreeLODTransition());
  EXPECT_EQ(a.TreeLOD1Dist(), b.TreeLOD1Dist());
  EXPECT_EQ(a.TreeLOD2Dist(), b.TreeLOD2Dist());
  EXPECT_EQ(a.TreeLOD3Dist(), b.TreeLOD3Dist());
  EXPECT_EQ(a.TreeLOD(), b.TreeLOD());
  EXPECT_EQ(a.HoleLoadSize(), b.HoleLoadSize());
  EXPECT_EQ(a.TreeLoadSize(), b.TreeLoadSize());
  EXPECT_EQ(a.SkirtDistance(), b.SkirtDistance());
  EXPECT_EQ(a.GalleryDensity(), b.GalleryDensity());
  EXPECT_EQ(a.TargetFrameRate(), b.TargetFrameRate());
  EXPECT_EQ(a.ClippingTextureSize(), b.ClippingTextureSize());
  EXPECT_EQ(a.TreeShadowMappingLevel(), b.TreeShadowMappingLevel());
  EXPECT_EQ(a.RockingLeavesLevel(), b.RockingLeavesLevel());
  EXPECT_EQ(a.UseAutoSettings(), b.UseAutoSettings());
  EXPECT_EQ(a.HWSpeedTestSetStatic(), b.HWSpeedTestSetStatic());
  EXPECT_EQ(a.GrassDetail(), b.GrassDetail());
  EXPECT_EQ(a.CLSDensity(), b.CLSDensity());
  EXPECT_EQ(a.RainEffectLOD(), b.RainEffectLOD());
  EXPECT_EQ(a.FogEffectLOD(), b.FogEffectLOD());
  EXPECT_EQ(a.NumberGrassBlades(), b.NumberGrassBlades());
  EXPECT_EQ(a.BladeDensity(), b.BladeDensity());
  EXPECT_EQ(a.GolferSkinShader(), b.GolferSkinShader());
  float ga[4];
  float gb[4];
  a.GetGammaLevels(ga[0], ga[1], ga[2], ga[3]);
  b.GetGammaLevels(gb[0], gb[1], gb[2], gb[3]);
  for (int i = 0; i < 4; ++i) EXPECT_EQ(ga[i], gb[i]);
  EXPECT_EQ(a.TreeMipBias(), b.TreeMipBias());
  EXPECT_EQ(a.VideoMode(), b.VideoMode());
  EXPECT_EQ(a.BitDepth(), b.BitDepth());
  EXPECT_EQ(a.AllowGalleryInAuto(), b.AllowGalleryInAuto());
  EXPECT_EQ(a.CameraScriptType(), b.CameraScriptType());
  EXPECT_EQ(a.RenderFlags().GetMask(0xFFFFFFFFu), b.RenderFlags().GetMask(0xFFFFFFFFu));
}

// Gives the raw bytes of the saved record. GetValue returns 0 for a missing value or one larger
// than the 2048 bytes, and the result is then empty.
std::vector<BYTE> StoredValue() {
  RegEntry entry(HKEY_CURRENT_USER, kRenderKey);
  std::vector<BYTE> bytes(2048);
  bytes.resize(entry.GetValue("Settings", bytes.data(), static_cast<DWORD>(bytes.size())));
  return bytes;
}

TEST(RenderSettingsTest, TheRegistryGivesBackWhatWasSaved) {
  const CRenderSettings saved = Configured();
  ASSERT_TRUE(saved.SaveToRegistry());
  CRenderSettings loaded;
  ASSERT_TRUE(loaded.LoadFromRegistry());
  ExpectSame(loaded, saved);
  // Fixed values beside the comparison, so that two records which are equal but both wrong do not
  // pass.
  EXPECT_EQ(loaded.VideoMode(), SCREENMODE_1280X1024);
  EXPECT_FLOAT_EQ(loaded.TreeMipBias(), -0.5f);

  const std::vector<BYTE> first = StoredValue();
  // Saving the loaded record again must give the same bytes, which also covers content that no
  // getter in ExpectSame shows.
  ASSERT_TRUE(loaded.SaveToRegistry());
  EXPECT_EQ(StoredValue(), first);
}

TEST(RenderSettingsTest, ARegistryValueOutOfRangeIsRefused) {
  // Spoil single fields by saving records that break a rule, byte-patched from a good one.
  CRenderSettings good = Configured();
  good.SetVideoMode(SCREENMODE_640X480);
  ASSERT_TRUE(good.SaveToRegistry());
  const std::vector<BYTE> image = StoredValue();

  CRenderSettings withMode = good;
  withMode.SetVideoMode(static_cast<ScreenModeE>(7));
  ASSERT_TRUE(withMode.SaveToRegistry());
  const std::vector<BYTE> badMode = StoredValue();
  // Equal sizes make sure that the load further down judges the mode and does not turn the record
  // away for its length.
  ASSERT_EQ(badMode.size(), image.size());

  // Writes bytes straight to the value, past CRenderSettings, so the tests can store records it
  // would not produce itself.
  const auto store = [](const std::vector<BYTE>& bytes) {
    CreateRegEntry entry(HKEY_CURRENT_USER, kRenderKey);
    return entry.SetValue("Settings", bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY);
  };
  std::vector<BYTE> cut = image;
  // One byte short is enough to refuse the record; the stored size must match.
  cut.pop_back();
  ASSERT_TRUE(store(cut));
  CRenderSettings r;
  // Differs from the 2 in the stored image, so a load that copied fields before refusing would
  // show in the check below.
  r.TreeLOD(9);
  EXPECT_FALSE(r.LoadFromRegistry());
  EXPECT_EQ(r.TreeLOD(), 9u);
  // The mode stays that of a new record because no CDisplay is alive here. In the first-start
  // tests, with a display and nothing stored, a failed load picks a mode.
  EXPECT_EQ(r.VideoMode(), SCREENMODE_640X480);

  // A screen mode this program does not know reads as the front end's.
  ASSERT_TRUE(store(badMode));
  CRenderSettings unknownMode;
  EXPECT_TRUE(unknownMode.LoadFromRegistry());
  EXPECT_EQ(unknownMode.VideoMode(), SCREENMODE_800X600);
}

TEST(RenderSettingsTest, AHigherSettingsLevelDrawsMoreAndTheLevelIsHeldToTheTop) {
  CRenderSettings r;
  // Both switches have to be on before the levels are applied, or the level leaves the grass
  // shader alone and the triangle count below no longer follows it.
  r.DynamicCameras(true);
  r.SetUseAutoSettings(true);
  // Below 0 so that level 0, whose grass detail is exactly 0, still passes the strict comparison.
  float grass = -1.0f;
  unsigned bladeTriangles = 0, treeShadows = 0;
  for (int level = 0; level < CRenderSettings::GetMaxSettingsLevels(); ++level) {
    r.SettingsLevel(static_cast<BYTE>(level));
    EXPECT_EQ(r.SettingsLevel(), level);
    EXPECT_GT(r.GrassDetail(), grass) << level;
    // A shaded blade is three triangles: the grass's triangles rise at every level that grows any.
    const unsigned triangles = r.NumberGrassBlades() * (r.GrassShader() ? 3u : 1u);
    // The blade count by itself may fall where the shader comes on, at level 8: 100 shaded blades
    // are 300 triangles, more than 250 plain ones. Level 0 is left out because there is no lower
    // level to compare it with.
    if (level > 0) EXPECT_GT(triangles, bladeTriangles) << level;
    EXPECT_GE(r.TreeShadowMappingLevel(), treeShadows) << level;
    grass = r.GrassDetail();
    bladeTriangles = triangles;
    treeShadows = r.TreeShadowMappingLevel();
  }
  EXPECT_EQ(r.TreeLOD(), 0u);  // the finest trees at the top, casting shadows
  EXPECT_GT(r.TreeShadowMappingLevel(), 0u);
  // A level past the end is held to the last one, unlike a stored level, which is refused when it
  // is too high.
  r.SettingsLevel(200);
  EXPECT_EQ(r.SettingsLevel(), CRenderSettings::GetMaxSettingsLevels() - 1);
  r.SettingsLevel(0);
  EXPECT_FLOAT_EQ(r.GrassDetail(), 0.0f);
  EXPECT_EQ(r.TreeLOD(), 2u);
  EXPECT_EQ(r.TreeShadowMappingLevel(), 0u);
}

// With the settings tuned by themselves a level sets the flare, the trees hiding it and the grass
// shader; while they are not, the player's own choices of them stand.
TEST(RenderSettingsTest, TunedLevelsSetTheFlareAndTheGrassShaderAndThePlayersChoicesStandOtherwise) {
  struct Case {
    int level;
    bool flare, occlude, shader;
  };
  // The cases stand on both sides of each change: the flare starts at level 1, the trees hiding it
  // at level 5 and the grass shader at level 8.
  const Case cases[] = {{0, false, false, false}, {1, true, false, false}, {4, true, false, false},
                        {5, true, true, false},   {7, true, true, false},  {8, true, true, true},
                        {9, true, true, true}};
  for (const Case& c : cases) {
    CRenderSettings tuned;
    tuned.DynamicCameras(true);
    tuned.SetUseAutoSettings(true);
    // Each choice is first set to the opposite of what the level should give, so a level that
    // leaves it alone fails.
    tuned.LensFlare(!c.flare);
    tuned.OccludeTrees(!c.occlude);
    tuned.GrassShader(!c.shader);
    tuned.SettingsLevel(static_cast<BYTE>(c.level));
    EXPECT_EQ(tuned.LensFlare(), c.flare) << c.level;
    EXPECT_EQ(tuned.OccludeTrees(), c.occlude) << c.level;
    EXPECT_EQ(tuned.GrassShader(), c.shader) << c.level;
    // Takes the two ways of having one switch off: cameras still with the automatic settings on,
    // then cameras moving with them off. The switches are set before SettingsLevel because it
    // looks at them when it is called.
    for (bool dynamic : {false, true}) {
      CRenderSettings own;
      own.DynamicCameras(dynamic);
      own.SetUseAutoSettings(!dynamic);  // either off turns the tuning off
      own.LensFlare(!c.flare);
      own.OccludeTrees(!c.occlude);
      own.GrassShader(!c.shader);
      own.SettingsLevel(static_cast<BYTE>(c.level));
      EXPECT_EQ(own.LensFlare(), !c.flare) << c.level;
      EXPECT_EQ(own.OccludeTrees(), !c.occlude) << c.level;
      EXPECT_EQ(own.GrassShader(), !c.shader) << c.level;
    }
  }
}

// Each level writes the quality table's columns at its place: the lowest level the first row,
// the highest the last, a level between two rows their columns in between (distances in inches).
TEST(RenderSettingsTest, EachLevelWritesTheQualityColumnsAtItsPlaceAlongTheTable) {
  // The ten levels are spread over nine rows, so the place is level * 8 / 9. For level 1 the clip
  // distance goes 8/9 of the way from 24000 to 30000, which is 24000 + 5333 = 29333.
  struct Case {
    int level;
    DWORD transition, lod1, lod2, lod3, clip;
    DWORD trees;
    unsigned golfers, rain, fog;
    float blades;
  };
  // Level 9 is row 8; level 1 stands 8/9 of the way from row 0 to row 1; level 5 at 40/9 (4.44),
  // between rows 4 and 5.
  const std::vector<Case> cases = {
      {0, 0, 0, 0, 0, 24000, 0, 1, 1, 1, 0.6f},
      {1, 533, 0, 0, 2133, 29333, 0, 1, 1, 1, 0.64f},
      {5, 5866, 826, 2400, 8800, 38866, 11, 2, 3, 3, 0.94f},
      {9, 14400, 2400, 2400, 24000, 47400, 32, 8, 4, 4, 1.0f},
  };
  for (const Case& c : cases) {
    CRenderSettings r;
    // Dynamic cameras stay off, so UseAutoSettings() is false, yet the columns below are still
    // written. The switch is needed to read the blade density back.
    r.SetUseAutoSettings(true);
    r.SettingsLevel(static_cast<BYTE>(c.level));
    // One inch of slack because a place between rows seldom falls on a whole inch: 8/9 of 600 is
    // 533.33.
    EXPECT_NEAR(r.TreeLODTransition(), c.transition, 1u) << c.level;
    EXPECT_NEAR(r.TreeLOD1Dist(), c.lod1, 1u) << c.level;
    EXPECT_NEAR(r.TreeLOD2Dist(), c.lod2, 1u) << c.level;
    EXPECT_NEAR(r.TreeLOD3Dist(), c.lod3, 1u) << c.level;
    EXPECT_NEAR(r.PatchClipDistance(), c.clip, 1u) << c.level;
    EXPECT_EQ(r.NumberAnimatedTrees(), c.trees) << c.level;
    EXPECT_EQ(r.NumberMovingGolfers(), c.golfers) << c.level;
    EXPECT_EQ(r.RainEffectLOD(), c.rain) << c.level;
    EXPECT_EQ(r.FogEffectLOD(), c.fog) << c.level;
    // The density is kept as a whole percent, so it may be up to 0.01 away from the exact mixture.
    EXPECT_NEAR(r.BladeDensity(), c.blades, 0.011f) << c.level;
  }
  // Every column grows (or holds) from one level to the next.
  CRenderSettings r;
  r.SetUseAutoSettings(true);
  DWORD clip = 0, lod3 = 0;
  for (int level = 0; level < CRenderSettings::GetMaxSettingsLevels(); ++level) {
    r.SettingsLevel(static_cast<BYTE>(level));
    // The clip distance must grow at each step, while the last tree distance may hold, as it does
    // at level 0 where both sides are 0.
    EXPECT_GT(r.PatchClipDistance(), clip) << level;
    EXPECT_GE(r.TreeLOD3Dist(), lod3) << level;
    clip = r.PatchClipDistance();
    lod3 = r.TreeLOD3Dist();
  }
}

// The governor and the levels write a row through one place: feet to inches, the floor under the
// tree transition and last distance, only the columns asked for.
TEST(RenderSettingsTest, AQualityRowIsTakenInInchesAndOnlyTheColumnsAskedFor) {
  CRenderSettings r;
  r.SetUseAutoSettings(true);
  // A marker value the row would replace if the weather columns were written too.
  r.RainEffectLOD(9);
  // Row 0 has no tree transition and no last tree distance, so the floor of 100 feet lifts both to
  // 1200 inches. The first tree distance has no floor and stays 0, and the clip distance of 2000
  // feet is already above it.
  r.TakeQualityRow(QualityRowOf(0), QUALITY_DISTANCES | QUALITY_COUNTS, 100.0f);
  EXPECT_EQ(r.TreeLODTransition(), 1200u);
  EXPECT_EQ(r.TreeLOD3Dist(), 1200u);
  EXPECT_EQ(r.TreeLOD1Dist(), 0u);
  EXPECT_EQ(r.PatchClipDistance(), 24000u);
  EXPECT_EQ(r.NumberMovingGolfers(), 1u);
  EXPECT_EQ(r.RainEffectLOD(), 9u);  // the weather was not asked for
  r.TakeQualityRow(QualityRowOf(3), QUALITY_WEATHER);
  EXPECT_EQ(r.RainEffectLOD(), 2u);
  // Still row 0's distance, although row 3 has a larger one: asking for the weather leaves the
  // distances as they were.
  EXPECT_EQ(r.PatchClipDistance(), 24000u);
  // Rows outside the table are its ends; a place between rows mixes them.
  EXPECT_EQ(QualityRowOf(-3), QualityRowOf(0));
  EXPECT_EQ(QualityRowOf(40), QualityRowOf(kQualityRows - 1));
  // Halfway between two rows each column is the mean of the two, here of rows 3 and 4.
  EXPECT_FLOAT_EQ(QualityRowAt(3.5f)[4], 3050.0f);
  EXPECT_EQ(QualityRowAt(-1.0f), QualityRowOf(0));
}

TEST(RenderSettingsTest, TheMemoryDefaultsFollowTheSmallerOfMemoryAndVideoMemoryInBytes) {
  constexpr DWORD kMiB = 1u << 20;
  // Each row asks for 15/16 of its memory: what the system counts of 1 GB, 512 and 256 MB fitted.
  constexpr DWORD k1G = 960 * kMiB, k512 = 480 * kMiB, k256 = 240 * kMiB;
  struct Case {
    DWORD memory;
    DWORD video;
    int level;
    DWORD holeLoadSize;
    DWORD treeLoadSize;
  };
  // A step needs both its memory and its video memory, and one byte less of either drops to the
  // next: 960 MiB with 256 MiB gives level 8, while 960 MiB less a byte gives 6. The load sizes
  // change once, halving below level 6. Under the last step, including 0, the result is level 2.
  const Case cases[] = {
      {0xFFFFFFFF, 256 * kMiB, 8, 10800, 5040},  // 4 GiB and more, held
      {k1G, 256 * kMiB, 8, 10800, 5040},        {k1G - 1, 256 * kMiB, 6, 10800, 5040},
      {k1G, 256 * kMiB - 1, 6, 10800, 5040},    {k512, 128 * kMiB, 6, 10800, 5040},
      {k512 - 1, 128 * kMiB, 4, 5400, 2520},    {k512, 128 * kMiB - 1, 4, 5400, 2520},
      {k256, 64 * kMiB, 4, 5400, 2520},         {k256 - 1, 64 * kMiB, 2, 5400, 2520},
      {k256, 64 * kMiB - 1, 2, 5400, 2520},     {0xFFFFFFFF, 0, 2, 5400, 2520},  // a display that tells no video memory
      {0, 256 * kMiB, 2, 5400, 2520},
  };
  for (const Case& c : cases) {
    CRenderSettings r;
    // Starts at the top level, which none of the cases expects, so a call that changes nothing is
    // noticed.
    r.SettingsLevel(9);
    r.SetDefaultRAMSettings(c.memory, c.video);
    EXPECT_EQ(r.SettingsLevel(), c.level) << c.memory << " " << c.video;
    EXPECT_EQ(r.HoleLoadSize(), c.holeLoadSize) << c.memory << " " << c.video;
    EXPECT_EQ(r.TreeLoadSize(), c.treeLoadSize) << c.memory << " " << c.video;
  }
}

TEST(RenderSettingsTest, TheLevelOfEachHoleIsKeptPerCourseAndABadValueIsRefused) {
  // Only this course's levels: the value spoiled below is the first one listed.
  RegDeleteKeyA(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\RenderSettings\\Levels");
  CCourse course;
  CRenderSettings r;
  r.SettingsLevel(7);
  ASSERT_TRUE(r.SaveSettingsLevelToRegistry(&course, 3));
  r.SettingsLevel(1);
  ASSERT_TRUE(r.SaveSettingsLevelToRegistry(&course, 4));
  CRenderSettings back;
  EXPECT_TRUE(back.LoadSettingsLevelFromRegistry(&course, 3));
  EXPECT_EQ(back.SettingsLevel(), 7);
  // Loading applies the level as SettingsLevel does and fills the fields that depend on it; it
  // does not just keep the number.
  EXPECT_FLOAT_EQ(back.GrassDetail(), 0.8f);
  EXPECT_TRUE(back.LoadSettingsLevelFromRegistry(&course, 4));
  EXPECT_EQ(back.SettingsLevel(), 1);
  // Nothing was saved for hole 5, and a null course is refused as well; both leave level 1 from
  // hole 4 in place.
  EXPECT_FALSE(back.LoadSettingsLevelFromRegistry(&course, 5));
  EXPECT_FALSE(back.LoadSettingsLevelFromRegistry(nullptr, 3));
  EXPECT_EQ(back.SettingsLevel(), 1);
  // A level beyond the table, or a value of the wrong size, changes nothing.
  const DWORD tooHigh = 10;
  CreateRegEntry levels(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall\\RenderSettings\\Levels");
  // One value per course and hole, named by the course's GUID as text, a space and the hole
  // number. It must match the name the save uses, or the bad values below would land beside the
  // good one.
  const std::string hole3 = Utils::FormatGuid(course.GetGuid()) + " 3";
  ASSERT_TRUE(levels.SetValue(hole3.c_str(), &tooHigh, sizeof tooHigh, REG_DWORD));
  EXPECT_FALSE(back.LoadSettingsLevelFromRegistry(&course, 3));
  // A level in range but stored as one byte instead of four is refused by its size.
  ASSERT_TRUE(levels.SetValue(hole3.c_str(), "\x01", 1, REG_BINARY));
  EXPECT_FALSE(back.LoadSettingsLevelFromRegistry(&course, 3));
  EXPECT_EQ(back.SettingsLevel(), 1);
}

class RenderSettingsIniTest : public ::testing::Test {
 protected:
  // GoogleTest builds the fixture anew for each test, so the path is made again each time.
  std::string mPath = Support::MakeTempFolder("ini") + "/Render.ini";
};

TEST_F(RenderSettingsIniTest, AnIniFileWrittenAndReadBackGivesTheSameSettings) {
  ASSERT_TRUE(Support::WriteTextFile(mPath, "; kept\r\n[Other]\r\nKey=1\r\n"));
  CRenderSettings saved = Configured();
  // The second argument picks the direction: true writes the file, false reads it.
  ASSERT_TRUE(saved.SerializeIniFile(mPath.c_str(), true));
  const std::string text = Support::ReadTextFile(mPath);
  // Writing updates the settings' own section and leaves comments and other sections where they
  // were.
  EXPECT_NE(text.find("; kept"), std::string::npos);
  EXPECT_NE(text.find("[Other]"), std::string::npos);
  // Modes are written as their number and densities as whole percent, the same units a
  // hand-written file has to use.
  EXPECT_NE(text.find("VideoMode=5"), std::string::npos);
  EXPECT_NE(text.find("GrassDetail=75"), std::string::npos);

  CRenderSettings loaded;
  ASSERT_TRUE(loaded.SerializeIniFile(mPath.c_str(), false));
  ExpectSame(loaded, saved);
}

TEST_F(RenderSettingsIniTest, AHandWrittenFileSetsOnlyItsKeys) {
  // Spaces around the equals sign, hexadecimal numbers and plain line feeds are all accepted.
  ASSERT_TRUE(Support::WriteTextFile(mPath,
                                     "[RenderSettings]\nVideoMode = 2\nRenderFlags=0x10001\nTreeMipBias=-1.25\n"
                                     "GalleryDensity=0x20\n"));
  CRenderSettings r = Configured();
  ASSERT_TRUE(r.SerializeIniFile(mPath.c_str(), false));
  EXPECT_EQ(r.VideoMode(), SCREENMODE_1024X768);
  // The flags are replaced as a whole, not merged: AllowFog (0x20000) was set in Configured and is
  // gone, because 0x10001 names only dynamic cameras and reflections.
  EXPECT_EQ(r.RenderFlags().GetMask(0xFFFFFFFFu), 0x10001u);
  EXPECT_FLOAT_EQ(r.TreeMipBias(), -1.25f);
  // 0x20 is 32, read as percent.
  EXPECT_FLOAT_EQ(r.GalleryDensity(), 0.32f);
  EXPECT_EQ(r.BitDepth(), BITDEPTH_32);  // not in the file
  EXPECT_EQ(r.NumberAnimatedTrees(), 100u);
}

TEST_F(RenderSettingsIniTest, OneBadValueRefusesTheWholeFile) {
  // Unlike the setters, the file reader does not hold values to their range. 101 percent, 256 for
  // a byte, 65536 for sixteen bits and 4294967296 for 32 bits are each one too many. An empty
  // number, or one followed by letters, is refused as well.
  const std::vector<std::string> bad = {
      "VideoMode=-1",
      "BitDepth=-1",
      "GrassDetail=101",
      "TreeLOD=256",
      "NumberGrassBlades=65536",
      "UseAutoSettings=2",
      "TreeMipBias=nan",
      "TreeMipBias=1e99",
      "TreeLOD1Dist=12abc",
      "TreeLOD1Dist=",
      "HoleLoadSize=4294967296",
      "RenderFlags=0x100000000",
      "TargetFrameRate=-5",
  };
  for (const std::string& line : bad) {
    // The good line stands before the bad one, so a reader that applied keys as it met them would
    // leave 77 behind. Keeping 2000 shows that nothing is applied until the whole file has passed.
    ASSERT_TRUE(Support::WriteTextFile(mPath, "[RenderSettings]\nTreeLOD2Dist=77\n" + line + "\n"));
    CRenderSettings r = Configured();
    EXPECT_FALSE(r.SerializeIniFile(mPath.c_str(), false)) << line;
    EXPECT_EQ(r.TreeLOD2Dist(), 2000u) << line;
  }
  CRenderSettings r;
  EXPECT_FALSE(r.SerializeIniFile((mPath + ".missing").c_str(), false));
  EXPECT_FALSE(r.SerializeIniFile(nullptr, false));
}

TEST(GlobalRenderSettingsTest, ContrastCurvesAreHeldToZeroAndOne) {
  CGlobalRenderSettings g;
  // A new record's curve returns its input unchanged.
  EXPECT_FLOAT_EQ(g.contrast_func1(0.3f), 0.3f);
  g.SetContrastCurve1(2.0f, 0.5f, 0.5f);
  g.SetContrastCurve2(-1.0f, 0.0f, 1.0f);
  struct Case {
    float x, first, second;
  };
  // The expected values follow 2 * (x - 0.5) + 0.5 for the first curve and 1 - x for the second,
  // each then held to 0 and 1. For 0.9 the first gives 1.3 and so 1; for 3.0 the second gives -2
  // and so 0.
  const std::vector<Case> cases = {
      {0.2f, 0.0f, 0.8f}, {0.5f, 0.5f, 0.5f}, {0.9f, 1.0f, 0.1f}, {-3.0f, 0.0f, 1.0f}, {3.0f, 1.0f, 0.0f},
  };
  for (const Case& c : cases) {
    EXPECT_NEAR(g.contrast_func1(c.x), c.first, 1e-6f) << c.x;
    EXPECT_NEAR(g.contrast_func2(c.x), c.second, 1e-6f) << c.x;
  }
  // NaN would slip through a plain pair of range comparisons, so it needs a result of its own, 0.
  EXPECT_EQ(g.contrast_func1(std::numeric_limits<float>::quiet_NaN()), 0.0f);

  CGlobalRenderSettings copy;
  copy = g;
  EXPECT_FLOAT_EQ(copy.contrast_func1(0.9f), 1.0f);
  EXPECT_FLOAT_EQ(copy.contrast_func2(0.2f), 0.8f);
}

TEST(GlobalRenderSettingsTest, TheDiffuseScaleSaturatesInsteadOfWrapping) {
  struct Case {
    float scale[4];  // red, green, blue, alpha
    float color[4];
    D3DCOLOR expected;
  };
  // The result is packed as alpha, red, green, blue although the arguments start with red. Each
  // channel is scaled, held to 0 and 255 and cut down: 0.5 * 255 is 127.5 and becomes 7F, and 0.25
  // * 255 is 63.75 and becomes 3F.
  const std::vector<Case> cases = {
      {{1, 1, 1, 1}, {1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00},
      {{2, 1, 1, 1}, {1.0f, 0.5f, 0.0f, 1.0f}, 0xFFFF7F00},  // 510 is held at 255, not wrapped to 254
      {{0.5f, 0.5f, 0.5f, 0.5f}, {1.0f, 1.0f, 1.0f, 1.0f}, 0x7F7F7F7F},
      {{1, 1, 1, 1}, {-1.0f, 2.0f, 0.25f, 0.0f}, 0x0000FF3F},
  };
  for (const Case& c : cases) {
    CGlobalRenderSettings g;
    g.SetDiffuseScale(c.scale[0], c.scale[1], c.scale[2], c.scale[3]);
    EXPECT_EQ(g.GlobalDiffuseScale(c.color[0], c.color[1], c.color[2], c.color[3]), c.expected)
        << std::hex << c.expected;
  }

  // The packed form: each byte scaled in place.
  CGlobalRenderSettings g;
  EXPECT_EQ(g.GlobalDiffuseScale(0x80FF4000u), 0x80FF4000u);
  g.SetDiffuseScale(2.0f, 0.5f, 1.0f, 1.0f);
  // Red FF doubled stays at FF without carrying into alpha, green 40 halves to 20, and blue and
  // alpha keep their bytes.
  EXPECT_EQ(g.GlobalDiffuseScale(0x80FF4010u), 0x80FF2010u);
  EXPECT_EQ(g.GlobalDiffuseScale(0xFFC08040u), 0xFFFF4040u);
}

class RenderFirstStartTest : public Support::HeadlessDisplayTest {
 protected:
  // Removes the one value and leaves the key, so per-hole levels stored beneath it survive. A key
  // that cannot be opened is taken as nothing to forget, and the result of the delete is ignored
  // because an absent value is already what the caller wants.
  static void ForgetStoredSettings() {
    HKEY key = nullptr;
    if (RegOpenKeyExA(HKEY_CURRENT_USER, kRenderKey, 0, KEY_ALL_ACCESS, &key) != ERROR_SUCCESS) return;
    RegDeleteValueA(key, "Settings");
    RegCloseKey(key);
  }
};

// With nothing stored, the start takes the largest offered mode the display has that fits its
// screen, and the camera script the game options list for still cameras; a stored mode is kept
// whatever the screen.
TEST_F(RenderFirstStartTest, AFirstStartTakesTheLargestOfferedModeThatFitsTheScreenAndAStoredOneIsKept) {
  // A 1024x768 screen gets 800x600 because 1024x768 is not among the offered modes, though an INI
  // file can name it. On 1920x1200 the largest that fits is 1600x1200.
  const struct {
    int width, height;
    ScreenModeE mode;
  } cases[] = {
      {800, 600, SCREENMODE_800X600},
      {1024, 768, SCREENMODE_800X600},
      {1280, 1024, SCREENMODE_1280X1024},
      {1920, 1200, SCREENMODE_1600X1200},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.width) + "x" + std::to_string(c.height));
    // The screen size is set before CDisplay is built. The display then stays alive until the end
    // of the pass, so the load below happens with it present.
    DXWrap::HeadlessDisplay().screenWidth = c.width;
    DXWrap::HeadlessDisplay().screenHeight = c.height;
    CDisplay display;
    ForgetStoredSettings();
    CRenderSettings first;
    // False here means that nothing was stored, not that the record is unusable: the checks below
    // show that it was filled with starting values.
    EXPECT_FALSE(first.LoadFromRegistry());
    EXPECT_EQ(first.VideoMode(), c.mode);
    EXPECT_EQ(first.BitDepth(), BITDEPTH_32);
    EXPECT_EQ(first.CameraScriptType(), CAMERASCRIPT_SNAP);
  }
  CRenderSettings chosen;
  chosen.SetVideoMode(SCREENMODE_1152X864);
  ASSERT_TRUE(chosen.SaveToRegistry());
  // The screen is now smaller than the stored 1152x864, so a load that fitted stored modes to the
  // screen would fail the last check.
  DXWrap::HeadlessDisplay().screenWidth = 800;
  DXWrap::HeadlessDisplay().screenHeight = 600;
  CDisplay display;
  CRenderSettings later;
  EXPECT_TRUE(later.LoadFromRegistry());
  EXPECT_EQ(later.VideoMode(), SCREENMODE_1152X864);
}

// A new machine has the automatic settings on at the target the graphics page's defaults give: the
// governor holds that rate from the first hole that moving cameras are chosen for (a target of 0
// would let its speed test climb to the top level on any machine). A stored choice is kept.
TEST_F(RenderFirstStartTest, AFirstStartAimsTheAutomaticSettingsAtTheDefaultTarget) {
  CDisplay display;
  ForgetStoredSettings();
  CRenderSettings first;
  EXPECT_FALSE(first.LoadFromRegistry());
  EXPECT_EQ(first.TargetFrameRate(), 26u);
  // The automatic switch is already on in the record; turning on dynamic cameras below is what
  // lets it show.
  EXPECT_FALSE(first.UseAutoSettings());  // still cameras: nothing is tuned
  first.DynamicCameras(true);
  EXPECT_TRUE(first.UseAutoSettings());
  first.SetTargetFrameRate(33);
  first.SetUseAutoSettings(false);
  ASSERT_TRUE(first.SaveToRegistry());
  CRenderSettings later;
  EXPECT_TRUE(later.LoadFromRegistry());
  EXPECT_EQ(later.TargetFrameRate(), 33u);
  // Without moving cameras UseAutoSettings() is false anyway, so they are turned on to show that
  // the switch itself was stored as off.
  later.DynamicCameras(true);
  EXPECT_FALSE(later.UseAutoSettings());
}

class RenderGammaTest : public Support::HeadlessDisplayTest {};

TEST_F(RenderGammaTest, TheStoredGammaLevelsReachTheDevice) {
  CRenderSettings r;
  float levels[4];
  r.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  EXPECT_EQ(levels[0], 1.0f);
  EXPECT_EQ(levels[3], 1.0f);
  // The form with four levels stores them in the record; the form without arguments hands the
  // stored ones to the device.
  r.SetGammaLevels(0.5f, 1.0f, 1.5f, 2.0f);
  r.SetGammaLevels();  // no display: nothing happens

  CDisplay display;
  // Called again now that a display exists, since the call before it had no device to reach.
  r.SetGammaLevels();
  const float* applied = display.Get3DDevice8()->GetGammaLevels();
  EXPECT_EQ(applied[0], 0.5f);
  EXPECT_EQ(applied[1], 1.0f);
  EXPECT_EQ(applied[2], 1.5f);
  EXPECT_EQ(applied[3], 2.0f);

  // Resets the levels kept in the record to 1.0, as in a new one.
  r.SetDefaultGammaLevels();
  r.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  EXPECT_EQ(levels[2], 1.0f);
  // A new base record is all zero; the full record starts from gamma 1.0.
  CBaseRenderSettings base;
  base.GetGammaLevels(levels[0], levels[1], levels[2], levels[3]);
  EXPECT_EQ(levels[0], 0.0f);
}

}  // namespace
