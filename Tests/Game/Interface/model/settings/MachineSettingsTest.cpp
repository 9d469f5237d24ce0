/*
 * Checks that CMachineSettings keeps its values in their stored units, guards its arrays and
 * flags, and survives a trip through the registry. The registry tests share one key under the
 * current user: Configured fills a machine with telling values, SaveToRegistry writes it,
 * StoredValue fetches the raw bytes and ExpectSame compares two machines through their getters.
 * Because that key outlives a test, each registry test saves what it needs first and depends on no
 * order.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "model/settings/MachineSettings.h"
#include "model/settings/RegEntry.h"

namespace {

// StoredValue and the test that spoils the value go to the registry past CMachineSettings, so this
// path has to be the one SaveToRegistry writes to.
constexpr const char* kMachineKey = "Software\\Halvane\\Brackenfall\\Machine";

// Distances and the swap size are kept in one byte as a count of steps, so a value is rounded down
// to a step and held at 255 of them. A horizon of 90001 gives 90001 / 1800 = 50 steps and reads
// back as 90000; a swap file of 4096 MB is held at 255 * 5 = 1275. Negative values in these fields
// become 0.
TEST(MachineSettingsTest, ConversionsKeepTheirUnitsAndHoldToTheStoredByte) {
  struct Case {
    const char* field;
    std::function<void(CMachineSettings&, int)> set;
    std::function<int(const CMachineSettings&)> get;
    int value;
    int expected;
  };
  const auto horizon = [](CMachineSettings& m, int v) { m.HorizonDistance(v); };
  const auto getHorizon = [](const CMachineSettings& m) { return m.HorizonDistance(); };
  const auto shadow = [](CMachineSettings& m, int v) { m.ShadowDistance(v); };
  const auto getShadow = [](const CMachineSettings& m) { return m.ShadowDistance(); };
  const auto chipping = [](CMachineSettings& m, int v) { m.ChippingDistance(v); };
  const auto getChipping = [](const CMachineSettings& m) { return m.ChippingDistance(); };
  const auto swap = [](CMachineSettings& m, int v) { m.SwapFileSizeMB(v); };
  const auto getSwap = [](const CMachineSettings& m) { return m.SwapFileSizeMB(); };
  // The setter takes an unsigned value, so the cast fits it to the table's int; a negative row for
  // this field would arrive as a huge number.
  const auto delay = [](CMachineSettings& m, int v) { m.AutoContinueDelay(static_cast<unsigned>(v)); };
  const auto getDelay = [](const CMachineSettings& m) { return static_cast<int>(m.AutoContinueDelay()); };
  const auto ball = [](CMachineSettings& m, int v) { m.BallSize(static_cast<unsigned>(v)); };
  const auto getBall = [](const CMachineSettings& m) { return static_cast<int>(m.BallSize()); };
  const std::vector<Case> cases = {
      {"HorizonDistance", horizon, getHorizon, 90001, 90000},
      {"HorizonDistance", horizon, getHorizon, 1799, 0},
      {"HorizonDistance", horizon, getHorizon, 255 * 1800 + 1799, 255 * 1800},
      {"HorizonDistance", horizon, getHorizon, 256 * 1800, 255 * 1800},
      {"HorizonDistance", horizon, getHorizon, -90000, 0},
      {"ShadowDistance", shadow, getShadow, 21600, 21600},
      {"ShadowDistance", shadow, getShadow, 2000000, 255 * 1800},
      {"ChippingDistance", chipping, getChipping, 1000, 972},
      {"ChippingDistance", chipping, getChipping, 36 * 300, 36 * 255},
      {"SwapFileSizeMB", swap, getSwap, 64, 60},
      {"SwapFileSizeMB", swap, getSwap, 1280, 1275},
      {"SwapFileSizeMB", swap, getSwap, 4096, 1275},
      {"SwapFileSizeMB", swap, getSwap, -64, 0},
      {"AutoContinueDelay", delay, getDelay, 255, 255},
      {"AutoContinueDelay", delay, getDelay, 300, 255},
      {"BallSize", ball, getBall, 2, 2},
  };
  for (const Case& c : cases) {
    CMachineSettings m;
    c.set(m, c.value);
    EXPECT_EQ(c.get(m), c.expected) << c.field << "(" << c.value << ")";
  }
}

// The arrays hold 28 and 14 entries. Index 28, 14 or -1 is ignored on writing and reads as 0, so
// the 7s must not turn up anywhere.
TEST(MachineSettingsTest, FrequenciesAreReachedOnlyInsideTheirArrays) {
  CMachineSettings m;
  m.SoundFrequency(27, 9);
  m.OtherMotionFrequency(13, 8);
  m.SoundFrequency(28, 7);
  m.SoundFrequency(-1, 7);
  m.OtherMotionFrequency(14, 7);
  EXPECT_EQ(m.SoundFrequency(27), 9);
  EXPECT_EQ(m.OtherMotionFrequency(13), 8);
  EXPECT_EQ(m.SoundFrequency(28), 0);
  EXPECT_EQ(m.SoundFrequency(-1), 0);
  EXPECT_EQ(m.OtherMotionFrequency(14), 0);
  // The neighbour of the sound array is untouched by the refused writes.
  EXPECT_EQ(m.OtherMotionFrequency(0), 0);
  EXPECT_EQ(m.AutoContinueDelay(), 0u);
}

// Each switch must set and clear its own bit and no other, which the full 32-bit mask shows. Bit
// 0x8000 is not in the table: MakeMeHost and MakeMeClient work it, and they are tried below.
TEST(MachineSettingsTest, EachMachineFlagHasItsBit) {
  struct Flag {
    DWORD bit;
    std::function<void(CMachineSettings&, bool)> set;
    std::function<bool(const CMachineSettings&)> get;
  };
#define FLAG(bit, name)                                                                                       \
  Flag {                                                                                                      \
    bit, [](CMachineSettings& m, bool on) { m.name(on); }, [](const CMachineSettings& m) { return m.name(); } \
  }
  const std::vector<Flag> flags = {
      FLAG(0x1, GeneralOptionChanges),
      FLAG(0x2, CourseOptionChanges),
      FLAG(0x4, GolferOptionChanges),
      FLAG(0x8, SoundOptionChanges),
      FLAG(0x10, SoundIsEnabled),
      FLAG(0x20, UsePanorama),
      FLAG(0x40, HighDetailPanorama),
      FLAG(0x80, HighDetailObject),
      FLAG(0x100, VaryConditions),
      FLAG(0x200, AlwaysVary),
      FLAG(0x400, GolferShadow),
      FLAG(0x800, CrowdSounds),
      FLAG(0x1000, PlayByPlay),
      FLAG(0x2000, UseHardware),
      FLAG(0x4000, SaveDebris),
      FLAG(0x20000, HighLatency),
      FLAG(0x40000, AntiAliasing),
      FLAG(0x100000, BallTracer),
      FLAG(0x200000, HelpTips),
      Flag{0x10000, [](CMachineSettings& m, bool on) { m.SetOnlineScoring(on); },
           [](const CMachineSettings& m) { return m.OnlineScoring(); }},
  };
#undef FLAG
  for (const Flag& f : flags) {
    CMachineSettings m;
    m.MachineFlags().Set(0);  // a new machine starts with some flags on
    f.set(m, true);
    EXPECT_EQ(m.MachineFlags().GetMask(0xFFFFFFFFu), f.bit);
    EXPECT_TRUE(f.get(m)) << std::hex << f.bit;
    f.set(m, false);
    EXPECT_EQ(m.MachineFlags().GetMask(0xFFFFFFFFu), 0u);
  }

  CMachineSettings m;
  // Starts from a mixed pattern with 0x8000 clear, so both a lost and a stray bit would show: the
  // host call turns 0x00FF00FF into 0x00FF80FF, and the client call turns it back.
  m.MachineFlags().Set(0x00FF00FF);
  m.MakeMeHost();
  EXPECT_TRUE(m.AmIHost());
  EXPECT_EQ(m.MachineFlags().GetMask(0xFFFFFFFFu), 0x00FF80FFu);
  m.MakeMeClient();
  EXPECT_FALSE(m.AmIHost());
  EXPECT_EQ(m.MachineFlags().GetMask(0xFFFFFFFFu), 0x00FF00FFu);
}

// Every stored field set to a value of its own.
CMachineSettings Configured() {
  CMachineSettings m;
  // Frequencies differ from entry to entry, 1 to 28 and then 100 to 113, so an entry that is lost,
  // shifted or taken from the other array shows up in a comparison.
  for (int i = 0; i < CMachineSettings::kSoundFrequencies; ++i) m.SoundFrequency(i, static_cast<BYTE>(i + 1));
  for (int i = 0; i < CMachineSettings::kOtherMotionFrequencies; ++i)
    m.OtherMotionFrequency(i, static_cast<BYTE>(100 + i));
  m.AutoContinueDelay(7);
  // Stepped values are exact multiples, such as 120 = 24 * 5, 90000 = 50 * 1800 and 972 = 27 * 36,
  // so they read back unchanged and the tests can expect these literals.
  m.SwapFileSizeMB(120);
  m.HorizonDistance(90000);
  m.ShadowDistance(21600);
  m.GolferDetail(3);
  m.BallSize(2);
  m.ChippingDistance(972);
  m.ShowGrid(static_cast<GridShowE>(1));
  m.CameraView(4);
  const GUID id{0x01020304, 0x0506, 0x0708, {9, 10, 11, 12, 13, 14, 15, 16}};
  m.MachineGUID(&id);
  // Negative, so that a volume stored without its sign would be noticed.
  m.AmbientVolume(-10);
  m.GolferVolume(20);
  m.CaddieVolume(30);
  m.MusicVolume(40);
  m.TVAnnounceVolume(50);
  m.CrowdVolume(60);
  m.UsrInitVolume(70);
  m.ShowOverhead(true);
  m.ShowSwingFeedback(true);
  m.ShowMiniScore(false);
  m.ShowAutoReplay(true);
  m.HighLatency(true);
  m.BallTracer(true);
  m.PatheticLooserMachine(true);
  return m;
}

// Reads the raw bytes of the saved value. GetValue returns the size, which cuts the 2048-byte
// buffer down to the value; a value that outgrows the buffer needs a larger one here.
std::vector<BYTE> StoredValue() {
  RegEntry entry(HKEY_CURRENT_USER, kMachineKey);
  std::vector<BYTE> bytes(2048);
  bytes.resize(entry.GetValue("Settings", bytes.data(), static_cast<DWORD>(bytes.size())));
  return bytes;
}

// Compares through the getters, so it sees what a caller sees and not the stored bytes. A new
// setting has to be added both here and in Configured, or a copy that drops it will pass.
void ExpectSame(const CMachineSettings& a, const CMachineSettings& b) {
  for (int i = 0; i < CMachineSettings::kSoundFrequencies; ++i) EXPECT_EQ(a.SoundFrequency(i), b.SoundFrequency(i));
  for (int i = 0; i < CMachineSettings::kOtherMotionFrequencies; ++i)
    EXPECT_EQ(a.OtherMotionFrequency(i), b.OtherMotionFrequency(i));
  EXPECT_EQ(a.AutoContinueDelay(), b.AutoContinueDelay());
  EXPECT_EQ(a.SwapFileSizeMB(), b.SwapFileSizeMB());
  EXPECT_EQ(a.HorizonDistance(), b.HorizonDistance());
  EXPECT_EQ(a.ShadowDistance(), b.ShadowDistance());
  EXPECT_EQ(a.GolferDetail(), b.GolferDetail());
  EXPECT_EQ(a.BallSize(), b.BallSize());
  EXPECT_EQ(a.ChippingDistance(), b.ChippingDistance());
  EXPECT_EQ(a.ShowGrid(), b.ShowGrid());
  EXPECT_EQ(a.CameraView(), b.CameraView());
  EXPECT_EQ(std::memcmp(a.MachineGUID(), b.MachineGUID(), sizeof(GUID)), 0);
  EXPECT_EQ(a.AmbientVolume(), b.AmbientVolume());
  EXPECT_EQ(a.UsrInitVolume(), b.UsrInitVolume());
  EXPECT_EQ(a.ShowOverhead(), b.ShowOverhead());
  EXPECT_EQ(a.ShowSwingFeedback(), b.ShowSwingFeedback());
  EXPECT_EQ(a.ShowMiniScore(), b.ShowMiniScore());
  EXPECT_EQ(a.ShowAutoReplay(), b.ShowAutoReplay());
  EXPECT_EQ(a.MachineFlags().GetMask(0xFFFFFFFFu), b.MachineFlags().GetMask(0xFFFFFFFFu));
  EXPECT_EQ(a.PatheticLooserMachine(), b.PatheticLooserMachine());
}

TEST(MachineSettingsTest, AssignmentCopiesTheFlagsAndTheSlowMachineSwitch) {
  const CMachineSettings source = Configured();
  CMachineSettings copy;
  copy = source;
  ExpectSame(copy, source);
}

TEST(MachineSettingsTest, TheRegistryGivesBackWhatWasSaved) {
  const CMachineSettings saved = Configured();
  ASSERT_TRUE(saved.SaveToRegistry());
  CMachineSettings loaded;
  ASSERT_TRUE(loaded.LoadFromRegistry());
  ExpectSame(loaded, saved);
  // ExpectSame would also pass if both machines were wrong in the same way, so a few values are
  // checked against what Configured set: entry 27 holds 27 + 1 = 28.
  EXPECT_EQ(loaded.HorizonDistance(), 90000);
  EXPECT_EQ(loaded.SoundFrequency(27), 28);
  EXPECT_EQ(loaded.AmbientVolume(), -10);

  // Saving what was loaded writes the same value again.
  const std::vector<BYTE> first = StoredValue();
  ASSERT_TRUE(loaded.SaveToRegistry());
  EXPECT_EQ(StoredValue(), first);

  // The value's bytes are the image, and read without the registry alike.
  const std::string image = saved.RegistryImage();
  EXPECT_EQ(std::vector<BYTE>(image.begin(), image.end()), first);
  CMachineSettings read;
  ASSERT_TRUE(read.FromRegistryImage(image.data(), image.size()));
  ExpectSame(read, saved);
}

// Loading is all or nothing: each case spoils a copy of a good value, writes it to the registry
// and expects the load to fail with the machine unchanged.
TEST(MachineSettingsTest, ABadRegistryValueIsRefusedAndChangesNothing) {
  ASSERT_TRUE(Configured().SaveToRegistry());
  const std::vector<BYTE> good = StoredValue();
  // The cases index the value and cut it to 4 bytes, so it must be longer than that for them to
  // mean anything.
  ASSERT_GT(good.size(), 8u);
  struct Case {
    const char* what;
    std::function<std::vector<BYTE>(std::vector<BYTE>)> spoil;
  };
  const std::vector<Case> cases = {
      {"another version",
       [](std::vector<BYTE> v) {
         v[0] = 2;
         return v;
       }},
      {"cut short",
       [](std::vector<BYTE> v) {
         v.pop_back();
         return v;
       }},
      {"too long",
       [](std::vector<BYTE> v) {
         v.push_back(0);
         return v;
       }},
      {"a switch that is neither 0 nor 1",
       [](std::vector<BYTE> v) {
         v[v.size() - 1] = 2;
         return v;
       }},
      {"only the version",
       [](std::vector<BYTE> v) {
         v.resize(4);
         return v;
       }},
  };
  for (const Case& c : cases) {
    const std::vector<BYTE> bad = c.spoil(good);
    {
      CreateRegEntry entry(HKEY_CURRENT_USER, kMachineKey);
      ASSERT_TRUE(entry.SetValue("Settings", bad.data(), static_cast<DWORD>(bad.size()), REG_BINARY));
    }
    CMachineSettings m;
    // 9 differs from the 2 that Configured stores, and sound entry 0 would read 1 after a partial
    // load, so either field would betray a value that was taken over.
    m.BallSize(9);
    EXPECT_FALSE(m.LoadFromRegistry()) << c.what;
    EXPECT_EQ(m.BallSize(), 9u) << c.what;
    EXPECT_EQ(m.SoundFrequency(0), 0) << c.what;
    EXPECT_FALSE(m.FromRegistryImage(bad.data(), bad.size())) << c.what;
    EXPECT_EQ(m.BallSize(), 9u) << c.what;
  }
  {
    // With the whole key gone the load must fail too, and no saved machine is left behind.
    CreateRegEntry entry(HKEY_CURRENT_USER, "Software\\Halvane\\Brackenfall");
    entry.DeleteKey("Machine");
  }
  CMachineSettings none;
  EXPECT_FALSE(none.LoadFromRegistry());
}

}  // namespace

TEST(MachineSettingsTest, ANewMachineIsAudibleAndSuggestSoundPutsItsVolumesBack) {
  CMachineSettings fresh;
  EXPECT_GT(fresh.MusicVolume(), 5);  // the options page reads 5 or less as off
  EXPECT_GT(fresh.UsrInitVolume(), 5);
  // A ball in flight can be followed: never under 3 pixels, its tracer drawn.
  EXPECT_EQ(fresh.BallSize(), 2u);
  EXPECT_TRUE(fresh.BallTracer());
  CMachineSettings changed = Configured();
  // Configured has spread the volumes from -10 to 70; SuggestSound must bring them back to those
  // of a new machine and leave the other settings alone.
  changed.SuggestSound();
  EXPECT_EQ(changed.AmbientVolume(), fresh.AmbientVolume());
  EXPECT_EQ(changed.CaddieVolume(), fresh.CaddieVolume());
  EXPECT_EQ(changed.MusicVolume(), fresh.MusicVolume());
  EXPECT_EQ(changed.TVAnnounceVolume(), fresh.TVAnnounceVolume());
  EXPECT_EQ(changed.UsrInitVolume(), fresh.UsrInitVolume());
  EXPECT_EQ(changed.HorizonDistance(), 90000);  // nothing but the volumes
}

TEST(MachineSettingsTest, ANewMachinesGolfersCastShadowsUntilTheOptionsTurnThemOff) {
  CMachineSettings fresh;
  EXPECT_TRUE(fresh.GolferShadow());
  fresh.GolferShadow(false);
  const std::string image = fresh.RegistryImage();
  // Starts with the shadows on, so the false read at the end can only come from the image.
  CMachineSettings stored;
  ASSERT_TRUE(stored.FromRegistryImage(image.data(), image.size()));
  EXPECT_FALSE(stored.GolferShadow());
}
