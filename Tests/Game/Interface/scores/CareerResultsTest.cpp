/*
 * Opens the career, scenario and legend results screens under a bare owner shell and checks their
 * texts, pictures, message boxes and saved golfers. A test first writes a tour or scenario file,
 * then adds golfers to the selected list, then opens the screen, which reads all of this as it
 * opens. Message boxes go to a recording sink whose answers are queued beforehand. Settings,
 * loaded careers and golfers are shared state, so tables of cases clear the screen and the golfers
 * after each row, and the fixture clears the rest at its end.
 */
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "../hud/HudFixture.h"
#include "Engine/Appearance.h"
#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Support/RecordingMessageSink.h"
#include "Support/ScreenText.h"
#include "Support/ShellQueries.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "Win32/Files.h"
#include "controls/HighlightBtnShell.h"
#include "controls/TextIds.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/WTCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/files/BigFile.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Stats.h"
#include "scene/frames/AnimFrame.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "scores/CareerEndGameShell.h"
#include "scores/LTEndGameShell.h"
#include "scores/ResultsText.h"
#include "scores/WTEndGameShell.h"

namespace HudTests {
namespace {

constexpr const char* kTour = "Results Tour.trn";
constexpr const char* kScenarios = "Results Scenarios.wts";
constexpr const char* kThumbFolder = "Data/Images/Intro/CreatePlayer";
// The values of IDYES and IDNO, which a Windows message box returns for its Yes and No buttons.
constexpr int kYes = 6;
constexpr int kNo = 7;

// A plain shell of screen size that stands in the root as parent of the results screens, so they
// can be opened and closed without the root itself changing.
class Owner : public CGolfShell {
 public:
  Owner() : CGolfShell(RECT{0, 0, 1024, 768}) {}
};

class CareerResultsTest : public HudTest {
 protected:
  // Sets up a finished local round of 18 holes with pairing 0 watched and "Pat" as the profile,
  // which is what makes the golfer of that name the career golfer.
  CareerResultsTest() {
    // Each entry is an id, a tab, the text and a line end. Trailing spaces count: "Won by %d. "
    // carries its own gap for the next sentence, while "Lost by %d." ends the text, and the
    // expected strings below repeat them exactly.
    Language::LoadTextTableFromText(
        "24005\tConfirm\n25489\tCoins:\n25521\tCoins won:\n24392\tWell done, %s\n24396\tTake %s?\n24397\tLeave %s? "
        "Take %s? Drop %s?\n"
        "25469\tScenario Card\n25482\tRESULTS: \n25491\tAdvanced!\n25495\tConquered\n25496\tNot this time\n"
        "25523\tUnlocked\n25524\tNothing unlocked\n25525\tWon by %d. \n25526\tLost by %d.\n25527\tMastered %s. \n"
        "25528\tBeat %s on %s.\n25529\tBeat %s. \n25530\tLegends await.\n30299\t-\n31612\tGold\n31613\tSilver\n"
        "31614\tBronze\n31615\tNone\n32248\tTips\n32501\tTip one\n32502\tTip two\n",
        "career results");
    SetCurrentProfile("Pat");
    CGameSettings& s = Settings();
    s.GameType(PLAYGOLF_LOCAL);
    s.TypeOfPlay(static_cast<TYPEOFPLAY>(1));
    s.SuddenDeath(false);
    s.WatchGroup(0);
    s.FirstHoleNumber(1);
    s.LastHoleNumber(18);
    s.TournamentEvent(0);
    root.AddChild(owner);
  }
  ~CareerResultsTest() override {
    // The screens go before the golfers, because a screen can still point at a golfer of the
    // selected list.
    root.RemoveAllChildren();
    Settings().FlushSelectedPlayers();
    Settings().FlushAvailablePlayers();
    CareerCommand().RemoveAll();
    WTCommand().RemoveAll();
    // With an error code remove_all does not throw, so tests that never wrote the thumbnail folder
    // end normally too.
    std::error_code ignored;
    std::filesystem::remove_all(Support::InstallPath(kThumbFolder), ignored);
    SetCurrentProfile("");
  }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

  // The selected list takes the golfer over; the returned pointer holds only until
  // FlushSelectedPlayers. Pairing 0 puts the golfer into the group the settings watch.
  template <class Golfer>
  Golfer* Add(std::unique_ptr<Golfer> golfer, int total = 0) {
    golfer->Pairing(0);
    golfer->SetTotalScore(total);
    // Taken before the move, which leaves the unique_ptr empty.
    Golfer* raw = golfer.get();
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(golfer));
    return raw;
  }
  // The name has to match both the profile and the "Pat" entry that WriteCareer puts into the
  // event.
  CareerPlayer* AddPat(int total = 0) { return Add(std::make_unique<CareerPlayer>("Pat"), total); }

  // A career of one event that Pat finished in that place with that money.
  void WriteCareer(int position, int money, int sponsor) {
    Engine::TourRecord record = Support::OneEventTour(kTour);
    record.valid = true;
    record.events[0].sponsor = sponsor;
    record.events[0].entries.emplace_back(Engine::TourEntry::kEligible, position, money, 0, "Pat");
    ASSERT_TRUE(Support::WriteTour(record));
    // The career stays loaded after this local command is gone, which is how the screen finds it
    // later.
    CareerCommand career;
    ASSERT_TRUE(career.LoadFromFile(kTour));
  }
  // A scenario set of one scenario with that best finish.
  void WriteScenario(int bestFinish, bool legendMatch) {
    Engine::ScenarioSet set = Support::ScenarioSetOf(kScenarios);
    set.scenarios[0].bestFinish = bestFinish;
    set.scenarios[0].legendMatch = legendMatch;
    ASSERT_TRUE(Support::WriteScenarioSet(set));
    // Nothing is loaded here: the screen reads the set by this name when it opens, so call this
    // before Open.
    Settings().TourName(kScenarios);
  }

  // Adds the screen to the owner and runs one tick. The returned pointer is good until the screen
  // is continued or its owner is cleared.
  template <class Screen>
  Screen* Open() {
    auto* screen = new Screen(nullptr);
    owner->AddChild(screen);
    Tick();
    return screen;
  }
  // Presses the screen's continue button by command and gives it two ticks, after which the screen
  // is expected to have left the owner; its pointer must not be used again.
  void Continue(EndGameShell* screen) {
    screen->PostCommand(EndGameShell::kContinueCommand);
    Tick();
    Tick();
  }
  static std::string Text(AnimatedText* text) { return Support::Text(text); }
  // Formats the expected amount with the game's own function, so tests do not depend on the
  // currency layout. The cast to unsigned limits it to amounts of zero or more.
  static std::string Money(int amount) {
    CString text;
    PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
    return text.GetString();
  }

  // The golfer's file as saved; null when there is none.
  static std::unique_ptr<CPlayer> Saved(CPlayer* golfer) {
    CString path;
    if (!golfer->MakeFileName(path)) return nullptr;
    std::unique_ptr<CPlayer> out;
    if (Engine::ReadPlayerFile(path.GetString(), out) != ERROR_SUCCESS) return nullptr;
    return out;
  }
  // Called before a screen opens, so that a file found afterwards can only come from that screen.
  // A file that does not exist is no error.
  static void Unsave(CPlayer* golfer) {
    CString path;
    if (golfer->MakeFileName(path)) DeleteFileA(path.GetString());
  }

  // This initializer runs before the constructor body, which hands the shell to the root.
  Owner* owner = new Owner;
};

// ---------------------------------------------------------------------------
// Career

TEST_F(CareerResultsTest, TheSponsorOfferIsSavedOnlyWhenAccepted) {
  // An offer needs a win, an event with a sponsor, a golfer who is not shipped and a sponsor other
  // than the golfer's own. A golfer who already has one is asked a second time before giving it
  // up.
  constexpr short kNone = CareerCommand::kNoSponsor;
  const struct {
    const char* what;
    int position;
    int eventSponsor;
    short own;
    bool shipped;
    std::vector<int> answers;
    int boxes;
    short after;
  } rows[] = {
      {"second place", 2, 3, kNone, false, {}, 0, kNone},
      {"event of no sponsor", 1, kNone, kNone, false, {}, 0, kNone},
      {"the golfer's own sponsor", 1, 3, 3, false, {}, 0, 3},
      {"shipped golfer", 1, 3, kNone, true, {}, 0, kNone},
      {"no sponsor yet, yes", 1, 3, kNone, false, {kYes}, 1, 3},
      {"no sponsor yet, no", 1, 3, kNone, false, {kNo}, 1, kNone},
      {"a sponsor, yes and yes", 1, 3, 5, false, {kYes, kYes}, 2, 3},
      {"a sponsor, yes then no", 1, 3, 5, false, {kYes, kNo}, 2, 5},
      {"a sponsor, no", 1, 3, 5, false, {kNo}, 1, 5},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteCareer(row.position, 1000, row.eventSponsor);
    CareerPlayer* pat = AddPat();
    pat->Sponsor(row.own);
    pat->SetShippedPlayer(row.shipped);
    Unsave(pat);
    booted.sink.Clear();
    // Queued before the screen opens, in the order the boxes will ask. For "a sponsor, yes then
    // no" the first box gets 6 and the second 7, and sponsor 5 stays.
    for (int answer : row.answers) booted.sink.QueueAnswer(answer);
    auto* screen = Open<CareerEndGameShell>();
    // The offer belongs to the continue step, not to the opening of the screen; the next test
    // relies on the same rule.
    Continue(screen);
    ASSERT_TRUE(Support::ChildrenOf<CareerEndGameShell>(*owner).empty());
    const auto boxes = booted.sink.Boxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), row.boxes);
    if (row.boxes >= 1) {
      EXPECT_EQ(boxes[0].caption, "Well done, Pat");
      EXPECT_EQ(boxes[0].text, "Take " + std::string(GetSponsorDisplayName(3).GetString()) + "?");
    }
    if (row.boxes == 2) EXPECT_EQ(boxes[1].captionId, 24005u);
    EXPECT_EQ(pat->Sponsor(), row.after);
    const std::unique_ptr<CPlayer> saved = Saved(pat);
    // A file is expected exactly when the sponsor changed: 5 to 3 saves, 5 to 5 leaves no file.
    EXPECT_EQ(saved != nullptr, row.after != row.own);
    if (saved) EXPECT_EQ(dynamic_cast<CareerPlayer*>(saved.get())->Sponsor(), row.after);
    // Otherwise the next row would have two golfers called Pat in the watched pairing.
    Settings().FlushSelectedPlayers();
  }
}

TEST_F(CareerResultsTest, AScreenRemovedWithoutContinueMakesNoOffer) {
  WriteCareer(1, 1000, 3);
  CareerPlayer* pat = AddPat();
  pat->Sponsor(CareerCommand::kNoSponsor);
  booted.sink.Clear();
  Open<CareerEndGameShell>();
  // Takes the screen away without the continue command, as when the shell around it is torn down.
  owner->RemoveAllChildren();
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_EQ(pat->Sponsor(), CareerCommand::kNoSponsor);
}

// A golfer as a new career makes it has no sponsor: a win offers the event's sponsor once,
// with no sponsor to give up.
TEST_F(CareerResultsTest, ANewGolferHasNoSponsorToGiveUp) {
  WriteCareer(1, 1000, 3);
  // The sponsor is left as the constructor sets it. If that were a real sponsor, a second box
  // would appear and the count below would fail.
  CareerPlayer* pat = AddPat();
  Unsave(pat);
  booted.sink.Clear();
  booted.sink.QueueAnswer(kYes);
  Continue(Open<CareerEndGameShell>());
  EXPECT_EQ(booted.sink.Boxes().size(), 1u);
  EXPECT_EQ(pat->Sponsor(), 3);
}

TEST_F(CareerResultsTest, TheTotalAddsTheBonusAndTrophyMoneyAndCoinsFollowTheKindOfGolfer) {
  // Only the first row is a plain golfer; shipped golfers and created professionals get the money
  // lines but no coins and no advance notice.
  const struct { bool shipped, created; } rows[] = {{false, false}, {true, false}, {false, true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.shipped << row.created);
    WriteCareer(3, 12000, CareerCommand::kNoSponsor);
    CareerPlayer* pat = AddPat();
    pat->SetShippedPlayer(row.shipped);
    pat->IsCreatedPro(row.created);
    // Set for all three kinds, so a missing notice is due to the kind of golfer and not to a
    // missing advance.
    pat->JustAdvancedTourneyLevel(true);
    pat->WinTrophyBall(static_cast<TROPHYBALLS>(0));
    auto* screen = Open<CareerEndGameShell>();
    const int trophy = pat->GetTrophyBallMoneyThisRound();
    // Without this a trophy worth nothing would let the total pass even if the screen left it out.
    ASSERT_GT(trophy, 0);
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kNameHeadline)), "RESULTS: PAT");
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kMoneyValue)), Money(12000));
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kBonusValue)), Money(0));
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kTrophyBallValue)), Money(trophy));
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kTotalValue)), Money(12000 + trophy));
    const bool plain = !row.shipped && !row.created;
    // The label is empty for exactly the golfers that are not plain, hence the negation.
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kCoinsLabel)).empty(), !plain);
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kCoinsValue)), plain ? "0" : "");
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kAdvanceNotice)), plain ? "Advanced!" : "-");
    // Screen first, golfer last. The old owner leaves with the root's children, so the member must
    // point at a new one before the next row opens a screen.
    root.RemoveAllChildren();
    root.AddChild(owner = new Owner);
    Settings().FlushSelectedPlayers();
  }
}

TEST(SponsorBonus, PaysAShareOfTheMoneyPerSponsorItem) {
  Support::BootedKernel booted;
  Engine::TourRecord record = Support::OneEventTour(kTour);
  record.valid = true;
  record.events[0].entries.emplace_back(Engine::TourEntry::kEligible, 1, 10000, 0, "Pat");
  record.events[0].entries.emplace_back(Engine::TourEntry::kEligible, 2, 0, 0, "Lee");
  ASSERT_TRUE(Support::WriteTour(record));
  CareerCommand career;
  ASSERT_TRUE(career.LoadFromFile(kTour));
  // The bonus is worked out for the selected career, event and player, so all three are chosen
  // before it is asked for.
  career.Select(0);
  career.SelectEvent(0);
  career.SelectPlayer("Pat");
  EXPECT_EQ(career.GetSponsorBonus(0), 0);
  // Each item pays 5 % of the event money: 2 items of 10000 give 1000. Negative counts pay
  // nothing, and counts above the maximum pay as the maximum does.
  EXPECT_EQ(career.GetSponsorBonus(2), 1000);
  EXPECT_EQ(career.GetSponsorBonus(-3), 0);
  EXPECT_EQ(career.GetSponsorBonus(50), career.GetSponsorBonus(CareerCommand::kMostSponsorItems));
  career.SelectPlayer("Lee");
  // Lee won no money, so four items have nothing to take a share of.
  EXPECT_EQ(career.GetSponsorBonus(4), 0);
  EXPECT_EQ(career.EventSponsor(), CareerCommand::kNoSponsor);
  career.RemoveAll();
}

TEST(ResultsMoney, ALossShowsWithAMinusAndNeverWraps) {
  CString amount;
  PrintAmericanMoney(amount, 1500u, false);
  EXPECT_EQ(std::string(Results::Money(1500).GetString()), amount.GetString());
  EXPECT_EQ(std::string(Results::Money(-1500).GetString()), std::string("-") + amount.GetString());
  // The magnitude of INT_MIN is 2147483648, which does not fit in an int; it has to be formed as
  // unsigned to print correctly behind the minus.
  PrintAmericanMoney(amount, 2147483648u, false);
  EXPECT_EQ(std::string(Results::Money(INT_MIN).GetString()), std::string("-") + amount.GetString());
}

TEST_F(CareerResultsTest, AScreenTheBaseClosesAtOnceIsNotDrawn) {
  // No watched pairing: the base ends the screen before it is drawn.
  Settings().WatchGroup(-1);
  WriteCareer(1, 1000, 3);
  AddPat();
  auto* career = new CareerEndGameShell(nullptr);
  owner->AddChild(career);
  // Read before any tick, while the owner still holds the screen. Fields exist only once a screen
  // has drawn, so null shows that drawing was skipped.
  EXPECT_EQ(career->GetField(CareerEndGameShell::kMoneyValue), nullptr);
  WriteScenario(0, false);
  auto* legend = new LTEndGameShell(nullptr);
  owner->AddChild(legend);
  EXPECT_EQ(legend->GetField(LTEndGameShell::kResultSentence), nullptr);
  owner->RemoveAllChildren();
  Settings().WatchGroup(0);
}

// With a number, UnlockLegendTip gives that tip; without one it fills the lowest gap and returns
// its number. Holding 0 and 2, it yields 1 and then 3, and -1 once all are held.
TEST(LegendTips, EachUnlockTakesTheFirstTipNotHeld) {
  CareerPlayer pat("Pat");
  pat.UnlockLegendTip(0);
  pat.UnlockLegendTip(2);
  EXPECT_EQ(pat.UnlockLegendTip(), 1);
  EXPECT_EQ(pat.UnlockLegendTip(), 3);
  for (int tip = 0; tip < CareerPlayer::kLegendTips; ++tip) pat.UnlockLegendTip(tip);
  EXPECT_EQ(pat.UnlockLegendTip(), -1);
}

// ---------------------------------------------------------------------------
// World tour

// A small picture as a thumbnail archive holds it.
std::string Thumbnail(std::uint32_t colour) {
  std::string bytes;
  Image::EncodePicture(Image::Picture(64, 64, colour), bytes);
  return bytes;
}

// Packs one picture per item under the name "<item>.dds", so item 3 becomes "3.dds". An empty list
// still writes an archive and so replaces the one of the row before.
void WriteArchive(const char* file, const std::vector<int>& items) {
  std::vector<std::pair<std::string, std::string>> members;
  for (int item : items) members.emplace_back(std::to_string(item) + ".dds", Thumbnail(0xFF00FF00u + item));
  std::string archive;
  ASSERT_TRUE(BigFile::Pack(members, archive));
  ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath(std::string(kThumbFolder) + "/" + file), archive));
}

TEST_F(CareerResultsTest, UnlockedItemsShowAtMostSixThumbnailsFromTheArchiveOfTheGolfersSex) {
  // The items 1 to `unlocked` are unlocked, and only those with a picture in the right archive can
  // show. With 4 unlocked and pictures for 1, 3 and 4, item 2 is passed over and 3 are shown.
  const struct {
    const char* what;
    bool male;
    std::vector<int> maleItems, femaleItems;
    std::string damaged;  // "": the archives as written
    int unlocked;
    int shown;
  } rows[] = {
      {"seven items, six shown", true, {1, 2, 3, 4, 5, 6, 7}, {}, "", 7, 6},
      {"a missing one is skipped", true, {1, 3, 4}, {}, "", 4, 3},
      {"a woman's come from her archive", false, {}, {1, 2}, "", 2, 2},
      {"a damaged archive shows none", true, {}, {}, "thumbnails.tbf", 3, 0},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    WriteArchive("thumbnails.tbf", row.maleItems);
    WriteArchive("fthumbnails.tbf", row.femaleItems);
    // Done after both archives are written, so the damaged bytes replace a good file.
    if (!row.damaged.empty())
      ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath(std::string(kThumbFolder) + "/" + row.damaged),
                                         "QLBF\x01\x00\x00\x00\xff\xff"));
    WriteScenario(1, false);
    CareerPlayer* pat = AddPat();
    pat->GetPlayerTraits()->body.attributes = row.male ? tagGolferBody::kMale : 0;
    for (int item = 1; item <= row.unlocked; ++item) pat->SetAssetLocked(item, false);
    ASSERT_EQ(pat->NumAssetsJustUnlocked(), row.unlocked);
    auto* screen = Open<ScenariosEndGameShell>();
    EXPECT_EQ(screen->GetThumbnailCount(), row.shown);
    // Opening the screen uses up the list of fresh unlocks, so a later results screen does not
    // announce them again.
    EXPECT_EQ(pat->NumAssetsJustUnlocked(), 0);
    EXPECT_EQ(GetCrAPDBGender(), row.male);
    EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kAssetsHeading)), "Unlocked");
    // Starts at 1 to compare each thumbnail with its left neighbour: same height, 70 further
    // right. With none or one shown there is nothing to compare.
    for (int i = 1; i < screen->GetThumbnailCount(); ++i) {
      const APosition before = screen->GetThumbnail(i - 1)->GetFrame()->CPos();
      const APosition at = screen->GetThumbnail(i)->GetFrame()->CPos();
      EXPECT_EQ(at.x - before.x, 70.0f);
      EXPECT_EQ(at.y, before.y);
    }
    root.RemoveAllChildren();
    root.AddChild(owner = new Owner);
    Settings().FlushSelectedPlayers();
  }
}

TEST_F(CareerResultsTest, EachMedalHasItsPictureAndText) {
  const struct {
    int medal, bitmap;
    const char* text;
  } rows[] = {{0, 1465, "Gold"}, {1, 1466, "Silver"}, {2, 1467, "Bronze"}, {3, 1468, "None"}, {-1, 1468, "None"}};
  WriteScenario(1, false);
  AddPat();
  auto* screen = Open<ScenariosEndGameShell>();
  // One screen shows all medals in turn, so each call must also replace the picture and text of
  // the one before. Both 3 and -1 end in the "None" picture.
  for (const auto& row : rows) {
    screen->ShowMedal(static_cast<WT_PRIZETYPES>(row.medal));
    EXPECT_EQ(screen->GetMedalBitmap(), row.bitmap) << row.medal;
    EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kMedalText)), row.text) << row.medal;
  }
}

TEST_F(CareerResultsTest, AScenarioWithoutAValidRecordShowsNoMedalOrValues) {
  // No file of this name is written, so the screen opens without a scenario record.
  Settings().TourName("Missing Scenarios.wts");
  CareerPlayer* pat = AddPat();
  pat->SetAssetLocked(1, false);
  auto* screen = Open<ScenariosEndGameShell>();
  EXPECT_EQ(screen->GetMedal(), nullptr);
  EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kWinningsValue)), "-");
  EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kMedalText)), "Gold");
  // Unlike with a valid record, the unlock is still counted as fresh afterwards.
  EXPECT_EQ(pat->NumAssetsJustUnlocked(), 1);
  EXPECT_NE(screen->GetStrip(), nullptr);
  ASSERT_NE(screen->GetScoreCardButton(), nullptr);
}

TEST_F(CareerResultsTest, ScenarioFiguresComeFromTheRoundAndNoUnlocksSaySo) {
  WriteScenario(1, false);
  CareerPlayer* pat = AddPat();
  PlayerStats* stats = pat->CountedRoundStats();
  stats->SetWinnings(2500);
  auto* screen = Open<ScenariosEndGameShell>();
  EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kWinningsValue)), Money(2500));
  // The round's winnings are the only money here, so the total repeats them.
  EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kTotalValue)), Money(2500));
  EXPECT_EQ(Text(screen->GetField(ScenariosEndGameShell::kAssetsHeading)), "Nothing unlocked");
  EXPECT_NE(screen->GetMedal(), nullptr);
  EXPECT_EQ(screen->GetThumbnailCount(), 0);
}

// ---------------------------------------------------------------------------
// Legend tour and Ruvuz 18

TEST_F(CareerResultsTest, TheLegendSentenceFollowsTheTotalTheMatchAndTheCourse) {
  // The sign of the total decides: above zero is a win, zero or below a loss, and the number is
  // shown without its sign, so -3 reads "Lost by 3." After a win the opponent, the kind of match
  // and the composite flag choose the sentences that follow.
  const struct {
    const char* what;
    int total;
    bool legendMatch;
    const char* opponent;  // null: no computer golfer
    int composite;         // -1: no course information
    std::string sentence;
  } rows[] = {
      {"lost", -3, true, "Cy", 0, "Lost by 3."},
      {"level", 0, false, "Cy", 0, "Lost by 0."},
      {"legend match", 2, true, "Cy", 1, "Won by 2. Beat Cy on Wrenfold Links."},
      {"star on a composite", 2, true, "tobias FENWICK", 1, "Won by 2. Mastered Wrenfold Links. "},
      {"hustler on a composite", 1, false, "Hustler Hal", 1,
       "Won by 1. Mastered Wrenfold Links. Beat Hustler Hal. Legends await."},
      {"plain", 4, false, "Cy", 0, "Won by 4. Beat Cy. "},
      {"no opponent", 4, true, nullptr, 0, "Won by 4. "},
      {"no course information", 2, true, "Cy", -1, "Won by 2. Beat Cy on ."},
  };
  ASSERT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Wrenfold", Support::kWrenfold), nullptr);
  GUID wrenfold{};
  ASSERT_TRUE(Utils::ParseGuid(Support::kWrenfold, wrenfold));
  CourseInfoC* info = booted.kernel.CourseManager()->GetCourseInfo(wrenfold);
  ASSERT_NE(info, nullptr);
  // The rows spell this name out, so a different translation should stop the test here and not in
  // every row.
  ASSERT_STREQ(TranslateCourseString(info->GetName()), "Wrenfold Links");
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    // A best finish of 3 is not a first place, so no tip box comes between opening the screen and
    // reading its sentence.
    WriteScenario(3, row.legendMatch);
    Settings().CourseGuid(row.composite < 0 ? GUID{} : wrenfold);
    // Changes the course information held by the course manager, not a copy for this row, so it is
    // set for every row and put back after the loop.
    info->SetCompositeCourse(row.composite == 1);
    AddPat(row.total);
    if (row.opponent) Add(std::make_unique<AIGolfer>(row.opponent));
    auto* screen = Open<LTEndGameShell>();
    EXPECT_EQ(Text(screen->GetField(LTEndGameShell::kResultSentence)), row.sentence);
    root.RemoveAllChildren();
    root.AddChild(owner = new Owner);
    Settings().FlushSelectedPlayers();
  }
  info->SetCompositeCourse(false);
  Settings().CourseGuid(GUID{});
}

TEST_F(CareerResultsTest, AFirstPlaceUnlocksSavesAndAnnouncesATipBeforeDrawing) {
  // A tip needs a best finish of 0, which is first place, and at least one tip not yet held. The
  // total of -1 plays no part in it: the plain rows read "Lost by 1." and can still earn a tip.
  const struct {
    bool ruvuz;
    int best;
    bool allHeld;
    int tipBoxes;
    const char* sentence;
  } rows[] = {
      {false, 0, false, 1, nullptr},    {false, 1, false, 0, nullptr},        {false, 0, true, 0, nullptr},
      {true, 0, false, 1, "Conquered"}, {true, 2, false, 0, "Not this time"},
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(::testing::Message() << row.ruvuz << " " << row.best << " " << row.allHeld);
    WriteScenario(row.best, false);
    CareerPlayer* pat = AddPat(-1);
    // With tip 0 already held the next one is tip 1, so the box must show text 32502 and not
    // 32501.
    pat->UnlockLegendTip(0);
    if (row.allHeld)
      for (int tip = 0; tip < CareerPlayer::kLegendTips; ++tip) pat->UnlockLegendTip(tip);
    Unsave(pat);
    booted.sink.Clear();
    LTEndGameShell* screen = row.ruvuz ? Open<D18EndGameShell>() : Open<LTEndGameShell>();
    // Looked at without continuing, because the tip is given and saved while the screen opens.
    const auto boxes = booted.sink.Boxes();
    ASSERT_EQ(static_cast<int>(boxes.size()), row.tipBoxes);
    if (row.tipBoxes) {
      EXPECT_EQ(boxes[0].textId, 32502u);
      EXPECT_EQ(boxes[0].captionId, 32248u);
      EXPECT_TRUE(pat->HasLegendTip(1));
      EXPECT_NE(Saved(pat), nullptr);
    } else {
      // No tip means no save: the golfer's file was removed above and must not come back.
      EXPECT_EQ(Saved(pat), nullptr);
    }
    EXPECT_EQ(Text(screen->GetField(LTEndGameShell::kResultSentence)), row.sentence ? row.sentence : "Lost by 1.");
    EXPECT_EQ(Text(screen->GetField(LTEndGameShell::kAssetsHeading)), "Nothing unlocked");
    root.RemoveAllChildren();
    root.AddChild(owner = new Owner);
    Settings().FlushSelectedPlayers();
  }
}

// ---------------------------------------------------------------------------
// Every screen without the career golfer, an opponent or course information

TEST_F(CareerResultsTest, EachScreenDrawsItsFrameAndLabelsWithoutTheCareerGolfer) {
  WriteCareer(1, 5000, 3);
  WriteScenario(0, true);
  Settings().CourseGuid(GUID{});
  // A golfer other than the profile's, so every screen opens with someone in the watched pairing
  // but no career golfer.
  Add(std::make_unique<HumanPlayer>("Sam"));
  booted.sink.Clear();
  {
    auto* screen = Open<CareerEndGameShell>();
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kNameHeadline)), "RESULTS: ");
    EXPECT_EQ(Text(screen->GetField(CareerEndGameShell::kMoneyValue)), "-");
    Continue(screen);
    EXPECT_TRUE(Support::ChildrenOf<CareerEndGameShell>(*owner).empty());
  }
  {
    auto* screen = Open<ScenariosEndGameShell>();
    EXPECT_EQ(screen->GetMedal(), nullptr);
    EXPECT_EQ(screen->GetThumbnailCount(), 0);
    Continue(screen);
  }
  // Both legend screens share the same fields, so one loop covers them through the common base
  // pointer.
  for (bool ruvuz : {false, true}) {
    LTEndGameShell* screen = ruvuz ? Open<D18EndGameShell>() : Open<LTEndGameShell>();
    EXPECT_EQ(Text(screen->GetField(LTEndGameShell::kResultSentence)), "");
    EXPECT_EQ(Text(screen->GetField(LTEndGameShell::kWinningsValue)), "-");
    Continue(screen);
  }
  // The career has a winning entry with a sponsor and the scenario a first place, so both an offer
  // and a tip were possible; without the career golfer neither may appear.
  EXPECT_TRUE(booted.sink.Boxes().empty());
  EXPECT_TRUE(Support::ChildrenOf<EndGameShell>(*owner).empty());
}

}  // namespace
}  // namespace HudTests
