// The head, body and face pages: the slider byte encoding, the random helpers, which sliders each
// page shows a man and a woman, the first edit from the golfer's body and the quick setup, the
// randomize of each page and the pages they come back to.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "CreatorPagesFixture.h"
#include "Engine/Appearance.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/PlayerScrollBarShell.h"
#include "controls/StateSlider.h"
#include "creator/CreatePlayerBody.h"
#include "creator/CreatePlayerFace.h"
#include "creator/CreatePlayerHead.h"
#include "creator/SetupGolferShell.h"
#include "model/figures/tagGolferBody.h"
#include "model/players/Golfer.h"
#include "model/players/HumanPlayer.h"

namespace {

using CreatorSliders::ByteOfBodyValue;
using CreatorSliders::ByteOfPosition;
using CreatorSliders::PositionOfByte;

// 0.345f is stored a little below 0.345, so its 34.4999 rounds down to 34, while 0.995f is stored
// a little above 0.995 and rounds up to 100. The two would swap sides if the rounding worked on a
// value that had already been rounded to hundredths.
TEST(SliderEncodingTest, PositionsRoundToBytesAndBytesReadBackWithinTheTrack) {
  const struct {
    float position;
    int byte;
  } saved[] = {{0.5f, 50}, {0.257f, 26}, {1.0f, 100}, {0.345f, 34}, {0.0f, 0}, {0.994f, 99}, {0.995f, 100}};
  for (const auto& c : saved) EXPECT_EQ(ByteOfPosition(c.position), c.byte) << c.position;
  EXPECT_FLOAT_EQ(PositionOfByte(50), 0.5f);
  EXPECT_FLOAT_EQ(PositionOfByte(0), 0.0f);
  EXPECT_FLOAT_EQ(PositionOfByte(100), 1.0f);
  // Every byte a file can hold: on the track, and written back as itself (or 100 above it).
  for (int byte = 0; byte <= 255; ++byte) {
    // The way there and back must be exact for 0 to 100, or a golfer would drift each time the
    // file is loaded and saved. A byte such as 180 reads as 1.0 and is written back as 100.
    const float position = PositionOfByte(static_cast<std::uint8_t>(byte));
    EXPECT_GE(position, 0.0f);
    EXPECT_LE(position, 1.0f);
    EXPECT_EQ(ByteOfPosition(position), std::min(byte, 100)) << byte;
  }
  // The body's values are truncated on the single-precision value.
  EXPECT_EQ(ByteOfBodyValue(0.9f), 89);
  // In the line above, 0.9f is stored as about 0.89999998, so cutting its 89.99999 gives 89 where
  // rounding would give 90. 0.345f ends at 34 by either way, and 1.0f is exact and keeps its 100.
  EXPECT_EQ(ByteOfBodyValue(0.345f), 34);
  EXPECT_EQ(ByteOfBodyValue(1.0f), 100);
}

// The fixed seed makes the 2000 draws the same in every run, so the checks that a value does turn
// up cannot fail by chance.
TEST(SliderRandomTest, HelpersStayInTheirRanges) {
  SetRandomSeed(88);
  std::set<int> jitterOfZero;
  bool lowSplit = false;
  bool highSplit = false;
  for (int i = 0; i < 2000; ++i) {
    const int zero = JitterPercent(0);
    jitterOfZero.insert(zero);
    EXPECT_GE(zero, 0);
    EXPECT_LE(zero, 10);
    const int hundred = JitterPercent(100);
    EXPECT_GE(hundred, 90);
    EXPECT_LE(hundred, 100);
    const int middle = JitterPercent(50);
    EXPECT_GE(middle, 40);
    EXPECT_LE(middle, 60);
    // The jitter is at most 10 either way and the clamp comes after it: 180 can only fall to 170,
    // which still ends at 100. The first edit of the body relies on this for a build of 180.
    EXPECT_EQ(JitterPercent(180), 100);
    const float split = RandomSplitFraction(50);
    // A split may land on either side of one half. The upper bound is checked on each draw, and
    // the two flags collect whether both sides were reached.
    EXPECT_LE(split, 0.99f);
    (split < 0.5f ? lowSplit : highSplit) = true;
    // The argument is an upper limit in hundredths that is itself not reached: 40 gives at most
    // 0.39.
    EXPECT_LE(RandomFraction(40), 0.39f);
    EXPECT_GE(RandomFraction(40), 0.0f);
  }
  // Eleven different values within 0 to 10 means that each of them came up, so negative jitter is
  // clamped to 0 without losing the values above it.
  EXPECT_EQ(jitterOfZero.size(), 11u);
  EXPECT_TRUE(lowSplit && highSplit);
}

// The ages stand in pairs on both sides of each limit: 11 and 12, 19 and 20, 54 and 55, 69 and 70.
// Moving a limit by one year makes one of them draw from the wrong row.
TEST(SliderRandomTest, TheAgeFeatureDrawsFromTheRowOfTheAge) {
  const std::vector<int> rows[] = {{89, 93, 97}, {17, 20, 34, 37, 40}, {100, 3, 7, 14}, {63, 67}, {0, 69}};
  const struct {
    int age;
    int row;
  } cases[] = {{11, 0}, {12, 1}, {19, 1}, {20, 2}, {25, 2}, {54, 2}, {55, 3}, {69, 3}, {70, 4}, {99, 4}};
  SetRandomSeed(7);
  for (const auto& c : cases) {
    const std::vector<int>& row = rows[c.row];
    std::set<int> seen;
    // The longest row has five values, so 200 draws are ample to meet each one. Comparing sets
    // then catches a value that is never drawn as well as one that belongs to another row.
    for (int i = 0; i < 200; ++i) seen.insert(CreatePlayerHead::PickAgeBracketValue(c.age));
    EXPECT_EQ(seen, std::set<int>(row.begin(), row.end())) << "age " << c.age;
  }
}

// Opens the creator on a golfer of either sex and reads back which sliders a page has on the
// screen. Pages act on posted commands, so the helpers tick the screen after each step.
class SliderTabsTest : public CreatorTests::CreatorPagesTest {
 protected:
  // The quick setup's result is static and outlives a test. It is reset on both sides so that
  // neither an earlier test's ages and builds get in here nor this test's get out.
  SliderTabsTest() { SetupGolferResult::Reset(); }
  ~SliderTabsTest() override { SetupGolferResult::Reset(); }

  // Only the sex bit of the attributes is changed, the others stay as the fixture made them. The
  // tick runs the commands waiting after opening, so the first page has settled when the screen is
  // returned. A test that opens another golfer takes this screen off the root first.
  CreatePlayerShell* OpenGolfer(bool male) {
    CreatePlayerShell* screen = OpenOn<HumanPlayer>(CREATEPLAYER_EDIT, false, [male](HumanPlayer& golfer) {
      DWORD& attributes = golfer.GetPlayerTraits()->body.attributes;
      attributes = male ? (attributes | tagGolferBody::kMale) : (attributes & ~tagGolferBody::kMale);
    });
    Tick(screen);
    return screen;
  }
  // The features whose sliders stand on the screen and show.
  static std::vector<int> Visible(const SliderTabShell& page) {
    // Both conditions are needed: a slider the golfer's sex does not have is no child of the
    // screen, while those of a hidden page remain children and are merely not shown. The features
    // keep the order of GetSliders, so a comparison with Range checks that order too.
    std::vector<int> features;
    for (CPlayerScrollBarShell* slider : page.GetSliders())
      if (slider->IsChild() && slider->IsShown()) features.push_back(slider->GetOwnerValue());
    return features;
  }
  // Both ends are included: Range(1001, 1009, {1005}) gives the eight features 1001 to 1004 and
  // 1006 to 1009.
  static std::vector<int> Range(int first, int last, std::vector<int> except = {}) {
    std::vector<int> features;
    for (int f = first; f <= last; ++f)
      if (std::find(except.begin(), except.end(), f) == except.end()) features.push_back(f);
    return features;
  }
  // The shown sliders stand on consecutive rows.
  static void ExpectRowsWithoutGaps(const SliderTabShell& page) {
    std::vector<int> tops;
    for (CPlayerScrollBarShell* slider : page.GetSliders())
      if (slider->IsChild() && slider->IsShown())
        tops.push_back(page.SliderOf(slider->GetOwnerValue())->GetRect()->top);
    // Sorting makes the check independent of the order in which the page lists its sliders. A row
    // left empty shows up as a distance of 54, and two sliders on one row as 0. With fewer than
    // two sliders there is nothing to compare.
    std::sort(tops.begin(), tops.end());
    for (std::size_t i = 1; i < tops.size(); ++i) EXPECT_EQ(tops[i] - tops[i - 1], 27) << "row " << i;
  }
  // Each command is handled before the next is posted, because a later one may depend on the page
  // the earlier one opened, as 31781 does on the face.
  static void Show(CreatePlayerShell* screen, int tab, std::initializer_list<int> commands) {
    screen->SelectTab(tab);
    Tick(screen);
    for (int command : commands) {
      screen->GetTab(tab)->PostCommand(command);
      Tick(screen);
    }
  }
};

TEST_F(SliderTabsTest, EachPageShowsAManAndAWomanTheirOwnSlidersOnConsecutiveRows) {
  struct Case {
    int tab;
    std::vector<int> commands;
    std::vector<int> man;
    std::vector<int> woman;
  };
  // The commands run from left to right: on the face, 31864 opens a main page and 31781 then its
  // second sub-page, where a man has 1105 and 1106 and a woman 1105 to 1110.
  const std::vector<Case> cases = {
      {CREATORTAB_HEAD, {}, Range(1015, 1027), Range(1015, 1023)},
      {CREATORTAB_HEAD, {31781}, Range(1097, 1104), Range(1097, 1104, {1099, 1100})},
      {CREATORTAB_HEAD, {31796}, Range(1028, 1032), Range(1028, 1032)},
      {CREATORTAB_BODY, {}, Range(1000, 1006), Range(1001, 1009, {1005})},
      {CREATORTAB_BODY, {31798}, Range(1010, 1013), Range(1010, 1014)},
      {CREATORTAB_FACE, {}, Range(1037, 1044), Range(1037, 1044)},
      {CREATORTAB_FACE, {31864}, Range(1045, 1055), Range(1045, 1056)},
      {CREATORTAB_FACE, {31864, 31781}, Range(1105, 1106), Range(1105, 1110)},
      {CREATORTAB_FACE, {31865}, Range(1066, 1077), Range(1066, 1077)},
      {CREATORTAB_FACE, {31866}, Range(1057, 1065), Range(1057, 1065, {1059})},
      {CREATORTAB_FACE, {31866, 31781}, Range(1111, 1118), Range(1111, 1123, {1117, 1118})},
      {CREATORTAB_FACE, {31867}, Range(1033, 1036), Range(1033, 1035)},
      {CREATORTAB_FACE, {31868}, Range(1078, 1084), Range(1078, 1085, {1084})},
      {CREATORTAB_FACE, {31868, 31781}, Range(1124, 1129), Range(1124, 1129, {1126, 1127})},
      {CREATORTAB_FACE, {31869}, Range(1086, 1096), Range(1086, 1096)},
      {CREATORTAB_FACE, {31869, 31781}, Range(1130, 1134), Range(1130, 1134, {1132, 1133})},
  };
  for (bool male : {true, false}) {
    CreatePlayerShell* screen = OpenGolfer(male);
    for (const Case& c : cases) {
      // Going by way of Vitals makes every case a new showing of its page, even when two cases in
      // a row use the same tab.
      screen->SelectTab(CREATORTAB_VITALS);
      Tick(screen);
      screen->SelectTab(c.tab);
      Tick(screen);
      auto& page = *dynamic_cast<SliderTabShell*>(screen->GetTab(c.tab));
      // Each case starts from the page's own first sub-page.
      if (c.tab == CREATORTAB_HEAD) page.PostCommand(31795);
      // The face gets no such command. It comes back to the main page chosen last, so its case
      // without commands has to stand before its other cases in the table.
      Tick(screen);
      for (int command : c.commands) {
        page.PostCommand(command);
        Tick(screen);
      }
      EXPECT_EQ(Visible(page), male ? c.man : c.woman)
          << (male ? "man" : "woman") << " tab " << c.tab << " after " << (c.commands.empty() ? 0 : c.commands.back());
      // A man's lists in the table have no holes. A woman's leave out features in the middle, such
      // as 1005 between 1004 and 1006, so hers are the pages where the remaining rows have to
      // close up.
      if (!male) ExpectRowsWithoutGaps(page);
    }
    root.RemoveChild(screen);
  }
}

TEST_F(SliderTabsTest, EverySliderDrivesItsFeatureAndIsSteppedWhereTheFeatureHasStates) {
  CreatePlayerShell* screen = OpenGolfer(true);
  std::set<int> features;
  for (int tab : {CREATORTAB_HEAD, CREATORTAB_BODY, CREATORTAB_FACE}) {
    auto& page = *dynamic_cast<SliderTabShell*>(screen->GetTab(tab));
    for (CPlayerScrollBarShell* slider : page.GetSliders()) {
      const int feature = slider->GetOwnerValue();
      // The set is shared by the three pages, so the insertion fails when two sliders drive the
      // same feature, on one page or on different ones.
      EXPECT_TRUE(features.insert(feature).second) << feature;
      // The slider's class has to agree with the feature's data in both directions: a feature with
      // at least one state needs a StateSlider, and one without states must not have it.
      EXPECT_EQ(dynamic_cast<StateSlider*>(slider) != nullptr, GetNumCatStates(feature) >= 1) << feature;
      EXPECT_EQ(slider->IsSlow(), IsSlowSlider(feature, 0)) << feature;
      EXPECT_EQ(slider->GetParent(), screen) << "a child of the screen even while its page is hidden";
    }
  }
  // The features are distinct, so 135 of them between 1000 and 1134 fill that range without a hole
  // (1134 - 1000 + 1 = 135).
  EXPECT_EQ(features.size(), 135u);
  EXPECT_EQ(*features.begin(), 1000);
  EXPECT_EQ(*features.rbegin(), 1134);
}

// Each slider's help names a feature no other slider has: a page never borrows another page's
// features under a number.
TEST_F(SliderTabsTest, EverySlidersShippedHelpNamesAFeatureOfItsOwn) {
  CreatePlayerShell* screen = OpenGolfer(true);
  std::map<int, int> helpOfFeature;
  for (int tab : {CREATORTAB_HEAD, CREATORTAB_BODY, CREATORTAB_FACE})
    for (CPlayerScrollBarShell* slider : dynamic_cast<SliderTabShell*>(screen->GetTab(tab))->GetSliders())
      helpOfFeature[slider->GetOwnerValue()] = slider->GetHelpTextId();
  // The help numbers have been copied into the map, so the screen is no longer needed when the
  // language table is replaced below.
  root.RemoveChild(screen);
  ASSERT_EQ(helpOfFeature.size(), 135u);
  // Drops any table loaded earlier, so the texts compared are those of the shipped file.
  Language::Reset();
  ASSERT_TRUE(Language::LoadTextTable(QUILLON_SOURCE_DIR "/Data/Data/Text/English.txt").ok());
  std::map<std::string, int> featureOfHelp;
  for (const auto& [feature, help] : helpOfFeature) {
    CString text;
    ASSERT_NE(GetString(static_cast<UINT>(help), text), nullptr) << feature;
    const std::string shown = text.GetString();
    // A digit would let two texts differ by a number alone and pass the comparison below, although
    // they name the same thing.
    EXPECT_EQ(shown.find_first_of("0123456789"), std::string::npos) << feature << ": " << shown;
    // emplace leaves an entry that is already there untouched, so on a repeated text other->second
    // is the first feature that used it and the message can name both.
    const auto [other, fresh] = featureOfHelp.emplace(shown, feature);
    EXPECT_TRUE(fresh) << feature << " and " << other->second << ": " << shown;
  }
  Language::Reset();
}

// The first argument of SerializeBlock picks the work: 1 writes the sliders into the block, 0 sets
// the sliders from the block, and 2, used by the first-edit tests, fills both from the golfer's
// body and the quick setup. Each page has a layout of its own: byte 28 is 1031 for the head and
// 1040 for the face.
TEST_F(SliderTabsTest, SavingAndLoadingKeepEachFeatureInItsGroupsByteAndClampDamagedBytes) {
  CreatePlayerShell* screen = OpenGolfer(true);
  auto& face = PageOf<CreatePlayerFace>(screen, CREATORTAB_FACE);
  std::array<unsigned char, CreatePlayerShell::kBlockSize> block{};
  // 0xEE is 238, above the 100 a slider can write, so a byte that still holds it was not touched.
  block.fill(0xEE);
  face.SliderOf(1057)->SetThumbPosition(0.257f);
  face.SliderOf(1134)->SetThumbPosition(1.0f);
  face.SerializeBlock(1, block.data());
  EXPECT_EQ(block[125], 26) << "1057 leads the group at byte 125";
  EXPECT_EQ(block[254], 100);
  EXPECT_EQ(block[4], 0xEE) << "bytes between the groups are not written";
  EXPECT_EQ(block[255], 0xEE);

  auto& head = PageOf<CreatePlayerHead>(screen, CREATORTAB_HEAD);
  block.fill(0);
  block[0] = 255;  // 1015, damaged
  block[25] = 40;  // 1028
  block[57] = 7;   // 1104
  // The golfer's value is taken before loading, to show afterwards that the block reached the
  // slider and not the body.
  const float before = Golfer().GetBody()->GetFeature(1028, -1.0f);
  head.SerializeBlock(0, block.data());
  EXPECT_FLOAT_EQ(head.SliderOf(1015)->GetPosition(), 1.0f);
  EXPECT_FLOAT_EQ(head.SliderOf(1028)->GetPosition(), 0.4f);
  EXPECT_FLOAT_EQ(head.SliderOf(1104)->GetPosition(), 0.07f);
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1028, -1.0f), before) << "loading moves thumbs only";

  // A damaged file: every slider of every page stays on its track, and the golfer within 0..1.
  block.fill(0xFF);
  for (int tab : {CREATORTAB_HEAD, CREATORTAB_BODY, CREATORTAB_FACE}) {
    auto& page = *dynamic_cast<SliderTabShell*>(screen->GetTab(tab));
    page.SerializeBlock(0, block.data());
    for (CPlayerScrollBarShell* slider : page.GetSliders()) EXPECT_FLOAT_EQ(slider->GetPosition(), 1.0f);
  }
  // The step that carries the thumbs over to the golfer. Since the thumbs were clamped on loading,
  // the 255 in the block arrives as 1.0.
  screen->RefreshAllSliders(false);
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1000, -1.0f), 1.0f);
}

TEST_F(SliderTabsTest, AFirstEditTakesTheBodyAndReplacesOnlyWhatTheQuickSetupDecides) {
  CreatePlayerShell* screen = OpenGolfer(true);
  auto& head = PageOf<CreatePlayerHead>(screen, CREATORTAB_HEAD);
  auto& body = PageOf<CreatePlayerBody>(screen, CREATORTAB_BODY);
  // The body's own values, set apart from the sliders so that a kept one shows.
  for (int feature = 1000; feature <= 1032; ++feature) UpdateCRaPStates(Golfer().GetBody(), feature, 0, 0.73f, true);
  // The expected bytes are read back from the body rather than taken to be 73, because the lookup
  // of a feature's states and the truncation both have a say in the result.
  std::map<int, int> bodyBytes;
  for (int feature = 1000; feature <= 1032; ++feature)
    bodyBytes[feature] = ByteOfBodyValue(ReverseLookupCRaPStates(feature, 0));
  // Two ages with separate uses: the percentage feeds the jittered sliders, the years choose the
  // row for 1015.
  SetupGolferResult::agePercent = 30;
  SetupGolferResult::ageYears = 40;
  SetupGolferResult::heightPercent = 64;
  SetupGolferResult::buildPercent = 180;
  SetRandomSeed(3);
  std::array<unsigned char, CreatePlayerShell::kBlockSize> block{};
  head.SerializeBlock(2, block.data());
  for (int feature = 1015; feature <= 1032; ++feature) {
    // The head's features lie in two groups: 1015 to 1027 at bytes 0 to 12 and 1028 to 1032 at
    // bytes 25 to 29. So 1030 is found at 25 + 2 = 27.
    const int byte = block[feature <= 1027 ? feature - 1015 : 25 + feature - 1028];
    if (feature == 1022) {
      // The age of 30 percent, moved by up to 10 either way.
      EXPECT_GE(byte, 20);
      EXPECT_LE(byte, 40);
    } else if (feature == 1015) {
      // The row for the ages 20 to 54, since the setup says 40 years.
      EXPECT_TRUE(byte == 100 || byte == 3 || byte == 7 || byte == 14) << byte;
    } else {
      EXPECT_EQ(byte, bodyBytes[feature]) << feature;
    }
    EXPECT_FLOAT_EQ(head.SliderOf(feature)->GetPosition(), byte / 100.0f) << "the thumb moved: " << feature;
  }
  // The head's bytes are wiped, as the body uses the same positions for other features and a
  // leftover could pass for its result.
  block.fill(0);
  body.SerializeBlock(2, block.data());
  EXPECT_EQ(block[4], 64) << "height as the setup says";
  for (int byte : {0, 1, 2, 3, 5, 6, 25, 26, 27, 28}) EXPECT_EQ(block[byte], 100) << "build 180 clamps: " << byte;
  // These three follow the age of 30 percent and stay within 10 of it, unlike the build's bytes
  // around them.
  for (int byte : {7, 8, 9}) EXPECT_NEAR(block[byte], 30, 10) << byte;
  EXPECT_EQ(block[29], bodyBytes[1014]) << "1014 keeps the body's value";
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1004, -1.0f), 0.73f) << "the golfer waits for the creator";
  screen->RefreshAllSliders(false);
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1004, -1.0f), 0.64f) << "the creator's apply-all changes it";
}

TEST_F(SliderTabsTest, TheFaceFirstEditFollowsAgeAndClampsItsFeatures) {
  CreatePlayerShell* screen = OpenGolfer(true);
  auto& face = PageOf<CreatePlayerFace>(screen, CREATORTAB_FACE);
  // A value of 0.61 is far from the 90 and more that the quick setup gives 1040, so a kept byte
  // and a replaced one cannot be mistaken for each other.
  UpdateCRaPStates(Golfer().GetBody(), 1040, 0, 0.61f, true);
  const int bodyByte = ByteOfBodyValue(ReverseLookupCRaPStates(1040, 0));
  SetupGolferResult::agePercent = 0;
  const struct {
    int years;
    bool replaced;
  } cases[] = {{12, false}, {13, true}, {17, true}, {18, false}};
  // The ages stand on both sides of the limits: 1040 is replaced from 13 to 17 years and keeps the
  // body's value at 12 and 18. The twenty seeds try the ranges on many draws.
  for (const auto& c : cases) {
    SetupGolferResult::ageYears = c.years;
    for (std::uint32_t seed = 1; seed <= 20; ++seed) {
      SetRandomSeed(seed);
      std::array<unsigned char, CreatePlayerShell::kBlockSize> block{};
      face.SerializeBlock(2, block.data());
      if (c.replaced) {
        EXPECT_GE(block[28], 90) << c.years;
      } else {
        EXPECT_EQ(block[28], bodyByte) << c.years;
      }
      EXPECT_GE(block[29], 45) << "1041: (100 - 0..10) halved";
      EXPECT_LE(block[29], 50);
      // The age percentage is 0 here, so this small value comes from the setup and its jitter, not
      // from a thumb left high.
      EXPECT_LE(block[27], 20) << "1039";
      for (int byte : {75, 76, 79, 105}) EXPECT_EQ(block[byte], 20) << byte;
    }
  }
}

TEST_F(SliderTabsTest, RandomizeMovesThumbsByEachPagesRulesAndTheScreenAppliesThem) {
  CreatePlayerShell* screen = OpenGolfer(true);
  auto& head = PageOf<CreatePlayerHead>(screen, CREATORTAB_HEAD);
  auto& body = PageOf<CreatePlayerBody>(screen, CREATORTAB_BODY);
  auto& face = PageOf<CreatePlayerFace>(screen, CREATORTAB_FACE);
  std::map<int, float> details;
  // These sliders are set to a known place because the head's randomize has to leave them alone;
  // the seed loop below compares them after each round.
  for (int feature = 1097; feature <= 1104; ++feature) {
    head.SliderOf(feature)->SetThumbPosition(0.42f);
    details[feature] = 0.42f;
  }
  // The body's 1006 is its last draw: the 16th split of the sequence, by 30.
  SetRandomSeed(11);
  // Uses up the fifteen draws that come before the one for 1006. The order of the draws is thereby
  // part of the test: a draw added or dropped earlier in the body's randomize changes the expected
  // value.
  for (int i = 0; i < 15; ++i) RandomSplitFraction(50);
  const float expected1006 = RandomSplitFraction(30);
  // The same seed again, so that the page starts from the beginning of the sequence just counted
  // through.
  SetRandomSeed(11);
  body.Randomize();
  EXPECT_FLOAT_EQ(body.SliderOf(1006)->GetPosition(), expected1006);

  // The body's thumbs have moved by now but no tick has run, so this is still the golfer's old
  // value.
  const float golfer1000 = Golfer().GetBody()->GetFeature(1000, -1.0f);
  for (std::uint32_t seed = 1; seed <= 10; ++seed) {
    SetRandomSeed(seed);
    head.Randomize();
    face.Randomize();
    for (int feature = 1097; feature <= 1104; ++feature)
      EXPECT_FLOAT_EQ(head.SliderOf(feature)->GetPosition(), details[feature]);
    EXPECT_LE(head.SliderOf(1022)->GetPosition(), 0.39f);
    for (int feature : {1050, 1051, 1060, 1089}) EXPECT_EQ(face.SliderOf(feature)->GetPosition(), 0.0f) << feature;
    // 1038 and 1039 are drawn again after their group, by a split of 30.
    for (int feature : {1037, 1040, 1041, 1042, 1043, 1044})
      EXPECT_LT(face.SliderOf(feature)->GetPosition(), 0.10f) << feature;
    for (int feature = 1086; feature <= 1096; ++feature)
      EXPECT_LT(face.SliderOf(feature)->GetPosition(), 0.50f) << feature;
    // Limits of their own inside the face's groups: hundredths below 35 for 1080 and below 20 for
    // 1085.
    EXPECT_LE(face.SliderOf(1080)->GetPosition(), 0.34f);
    EXPECT_LE(face.SliderOf(1085)->GetPosition(), 0.19f);
    // The face sends two features itself.
    for (int feature : {1038, 1039})
      EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(feature, -1.0f), face.SliderOf(feature)->GetPosition());
  }
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1000, -1.0f), golfer1000) << "not before the creator handles 243";
  // The tick lets the screen handle the command the pages left for it, and only then does the
  // golfer take over the thumbs.
  Tick(screen);
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1000, -1.0f), body.SliderOf(1000)->GetPosition());
}

// The two pages differ on purpose in what they keep: after a visit to another tab the head opens
// on 31781 again, while the face keeps main page 31866 but starts on its first sub-page.
TEST_F(SliderTabsTest, TheHeadRemembersItsSubPageAndTheFaceOnlyItsMainPage) {
  CreatePlayerShell* screen = OpenGolfer(true);
  auto& face = PageOf<CreatePlayerFace>(screen, CREATORTAB_FACE);
  Show(screen, CREATORTAB_FACE, {31866, 31781});
  EXPECT_EQ(Visible(face), Range(1111, 1118));
  Show(screen, CREATORTAB_BODY, {});
  Show(screen, CREATORTAB_FACE, {});
  EXPECT_EQ(face.GetCurrentPage(), 31866);
  EXPECT_EQ(Visible(face), Range(1057, 1065));
  // The buttons have to follow the page: with the first sub-page back, 31780 is the selected one
  // and 31781 is released.
  EXPECT_EQ(face.GetSubPageButton(31780)->GetButtonState(), BUTTONSTATE_SELECTED);
  EXPECT_EQ(face.GetSubPageButton(31781)->GetButtonState(), BUTTONSTATE_NORMAL);
  // A second sub-page asked for on a page without one changes nothing.
  Show(screen, CREATORTAB_FACE, {31863, 31781});
  EXPECT_EQ(Visible(face), Range(1037, 1044));
  EXPECT_FALSE(face.GetSubPageButton(31781)->IsShown());

  auto& head = PageOf<CreatePlayerHead>(screen, CREATORTAB_HEAD);
  Show(screen, CREATORTAB_HEAD, {});
  EXPECT_EQ(head.GetCurrentPage(), 31795);
  // Posting a command does not press the button, so its state is set by hand. 31795 then looks at
  // the selected button and opens that sub-page instead of the first one.
  head.GetSubPageButton(31781)->SetButtonState(BUTTONSTATE_SELECTED);
  Show(screen, CREATORTAB_HEAD, {31781, 31796, 31795});
  EXPECT_EQ(Visible(head), Range(1097, 1104)) << "back on the selected sub-page";
  Show(screen, CREATORTAB_BODY, {});
  Show(screen, CREATORTAB_HEAD, {});
  EXPECT_EQ(head.GetCurrentPage(), 31781);
  EXPECT_EQ(Visible(head), Range(1097, 1104));
}

TEST_F(SliderTabsTest, AWomansRemovedSlidersAreOutOfTheCreatorsReachUntilThePageShowsAgain) {
  CreatePlayerShell* screen = OpenGolfer(false);
  auto& body = PageOf<CreatePlayerBody>(screen, CREATORTAB_BODY);
  Show(screen, CREATORTAB_BODY, {});
  EXPECT_FALSE(body.SliderOf(1000)->IsChild());
  // Both thumbs get the same value, but only 1001 is on the screen. The refresh reaches the
  // sliders that are children, so 0.2 arrives for 1001 and not for 1000.
  body.SliderOf(1000)->SetThumbPosition(0.2f);
  body.SliderOf(1001)->SetThumbPosition(0.2f);
  screen->RefreshAllSliders(false);
  EXPECT_NE(Golfer().GetBody()->GetFeature(1000, -1.0f), 0.2f);
  EXPECT_FLOAT_EQ(Golfer().GetBody()->GetFeature(1001, -1.0f), 0.2f);
  Show(screen, CREATORTAB_HEAD, {});
  EXPECT_FALSE(body.SliderOf(1000)->IsChild()) << "hiding the page does not bring it back";
  // No tick here, unlike in Show: the moment between showing the page and handling its command is
  // what the next check looks at.
  screen->SelectTab(CREATORTAB_BODY);
  EXPECT_TRUE(body.SliderOf(1000)->IsChild()) << "showing the page adds every control back";
  Tick(screen);
  EXPECT_FALSE(body.SliderOf(1000)->IsChild()) << "until its page command removes it again";
}

}  // namespace
