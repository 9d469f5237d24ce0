/*
 * Drives the game setup screen the way a player would and checks what ends up in the game
 * settings. A test prepares defaults, golfers and the kind of game first, because the screen reads
 * them as it opens. It then sets a list, box or field, posts the matching command and runs ticks
 * so that the screen and its pages act on it. The settings object, the defaults file and the basic
 * page's remembered rows outlive a single screen, so tests can close one and see what the next
 * picks up. The last test repeats the path in the booted program.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <string>

#include "../shell/ScreenFixture.h"
#include "AppShell.h"
#include "Engine/KernelState.h"
#include "Host/RunTimeFolders.h"
#include "Language/Language.h"
#include "Support/BootedRoundTest.h"
#include "Support/ShellQueries.h"
#include "Utils/Utils.h"
#include "controls/CheckBoxShell.h"
#include "controls/ComboBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "setup/AdvancedSettingsTabs.h"
#include "setup/GameSetupShell.h"
#include "setup/SideGamesTab.h"
#include "setup/StandardSettingsTab.h"

namespace ScreenTests {
namespace {

using List = CStandardSettingsTab::List;

// The texts the pages fill: labels and descriptions name their ids.
std::string SetupTexts() {
  // Each entry is an id, a tab, the text and a newline. The letters and words before %s tell the
  // labels apart, so a test can see both which label a page chose and which amount it put in, as
  // in "A $250".
  std::string texts =
      "29660\tPurse %s\n30026\tUp to %s\n30069\tA %s\n30070\tB %s\n30071\tC %s\n30072\tD %s\n30073\tEach %s\n"
      "30074\tE %s\n30082\tFirst %s\n30075\tSecond %s\n";
  // A description's text is just "D" and its own id, so comparing the shown text proves which id
  // the page looked up.
  for (const GameTypeChoice& row : GameTypeChoice::kTable)
    texts += std::to_string(row.description) + "\tD" + std::to_string(row.description) + "\n";
  return texts;
}

std::string Text(const AnimatedText* text) {
  CString out;
  text->GetTextInfo()->GetText(out);
  return out.GetString();
}

// The cast selects the overload for AnimatedText. Without it the call would match this same
// function again and recurse without end.
std::string Text(const CEditTextShell* field) { return Text(static_cast<const AnimatedText*>(field)); }

// A golfer without a handicap: the kernel's golfers always have one.
class NoHandicapGolfer : public HumanPlayer {
 public:
  // CPlayer is a virtual base, so the most derived class has to construct it. The name given to
  // CPlayer here is the one that counts, whatever HumanPlayer passes on.
  NoHandicapGolfer() : CPlayer("Nell"), HumanPlayer("Nell") {}
  int GetHandicap() const override { return -1; }
};

// A career golfer of any rank, even one the career never gives.
class RankedGolfer : public CareerPlayer {
 public:
  // As above, the virtual base CPlayer must be named here. In rank(rank) the outer name is the
  // member and the inner one the parameter.
  explicit RankedGolfer(int rank) : CPlayer("Cara"), CareerPlayer("Cara"), rank(rank) {}
  // The cast lets through numbers outside the career's ranks, such as 6 and -1, which the bet
  // ceiling test relies on.
  Rank GetRank() const override { return static_cast<Rank>(rank); }
  // Open to change after the golfer has gone into the list, so one golfer can step through many
  // ranks.
  int rank;
};

// Gives each test the same start: no saved defaults, no remembered rows and a fixed random seed.
// Tests that need something else set it up before calling Open.
class GameSetupShellTest : public ScreenTest {
 protected:
  GameSetupShellTest() {
    Language::LoadTextTableFromText(SetupTexts(), "game setup test");
    // A defaults file left by an earlier test would choose the type of play and the list rows on
    // opening. The result is ignored because having no file to remove is just as good.
    std::remove((Platform::UserDataFolder().path + "/GameDefaults.dat").c_str());
    // The remembered rows are static and survive a screen, so they would otherwise carry over from
    // one test to the next.
    CStandardSettingsTab::ResetRememberedRows();
    // The hole draws are random, and some tests expect every possible hole to turn up within a
    // fixed number of draws. A fixed seed makes that outcome repeatable.
    SetRandomSeed(73);
    settings = CSystemCommand().GetGameSettings();
  }
  // Takes down a screen that the test left open, since many tests end without calling Close.
  ~GameSetupShellTest() override { root.RemoveAllChildren(); }

  // Builds a new screen under the root and lets it settle. Close must come before a second Open,
  // because the pointer to the earlier screen is overwritten here.
  GameSetupShell* Open() {
    shell = new GameSetupShell(&root);
    root.AddChild(shell);
    Ticks();
    return shell;
  }
  // Ends the screen without Next, Back or Cancel unless the test called one of them before. The
  // settings keep their values, which the next Open then meets.
  void Close() {
    root.RemoveChild(shell);
    shell = nullptr;
  }
  // The screen applies a command, then its pages the commands that follow.
  void Ticks() {
    for (int i = 0; i < 10; ++i) Tick();
  }
  // The row is an index into GameTypeChoice::kTable. Setting the selection is followed by posting
  // the combo's command, and the ticks let the screen act on it before the test reads any result.
  void ChooseRow(int row) {
    shell->GetTypeOfPlayCombo()->SetSelection(row, true);
    shell->PostCommand(GameSetupShell::kTypeOfPlayCommand);
    Ticks();
  }
  void Command(int command) {
    shell->PostCommand(command);
    Ticks();
  }
  CStandardSettingsTab* Basic() { return shell->GetStandardPage(); }
  ComboBoxShell* BasicList(List list) { return Basic()->GetList(list); }
  void ChooseLine(List list, int line) {
    BasicList(list)->SetSelection(line, true);
    // The command is the list's number added to kFieldList, so the List values and the page's list
    // commands have to stay in the same order.
    Basic()->PostCommand(CStandardSettingsTab::kFieldList + list);
    Ticks();
  }
  bool SideGamesButtonShown() {
    return shell->GetSideGamesButton()->IsShown() && !shell->GetSideGamesButton()->IsDisabled();
  }
  // Saved defaults that the next screen starts from.
  template <class Change>
  void SaveDefaults(Change change) {
    CGameSettings defaults;
    // Starting from the stored defaults keeps the fields that the change does not touch. Whether
    // loading worked is not checked, because a fresh fixture has no file yet; only the saving must
    // succeed.
    defaults.LoadDefaultSettings();
    change(defaults);
    ASSERT_TRUE(defaults.SaveDefaultSettings());
  }
  // Hands the golfer to the selected list, which owns it from then on. The plain pointer is taken
  // before the move empties the unique_ptr, and it must not be used once the list has been
  // flushed.
  template <class Player>
  Player* Select(std::unique_ptr<Player> player) {
    Player* raw = player.get();
    static_cast<PlayerList*>(settings->GetSelectedPlayers())->Adopt(std::move(player));
    return raw;
  }
  RankedGolfer* SelectCareerGolfer(int rank) { return Select(std::make_unique<RankedGolfer>(rank)); }
  // Keeps the order of the list, so comparisons also check where a golfer or group was put back.
  static std::vector<std::string> Names(const PlayerRefArray* list) {
    std::vector<std::string> names;
    for (int i = 0; i < list->GetSize(); ++i) names.push_back(list->GetAt(i)->GetPlayer()->GetName());
    return names;
  }

  // The program's shared settings, not owned here. The screen writes to this same object, so tests
  // read results from it even after Close.
  CGameSettings* settings = nullptr;
  // The open screen, or null after Close.
  GameSetupShell* shell = nullptr;
};

// ---------------------------------------------------------------------------
// The table of types of play

TEST_F(GameSetupShellTest, EveryRowOfTheTableDrivesThePagesTheButtonAndNext) {
  // Each pass opens a new screen while the settings and the defaults saved by the previous pass's
  // Next remain. A row must therefore set everything itself and not lean on the row before it.
  for (int row = 0; row < GameTypeChoice::kRows; ++row) {
    SCOPED_TRACE(row);
    const GameTypeChoice& choice = GameTypeChoice::kTable[row];
    Open();
    ChooseRow(row);
    EXPECT_EQ(settings->TypeOfPlay(), choice.typeOfPlay);
    // RowOf must lead back to the same row, which only works while no two rows share a type of
    // play.
    EXPECT_EQ(GameTypeChoice::RowOf(choice.typeOfPlay), row);
    EXPECT_EQ(Text(Basic()->GetDescription()), "D" + std::to_string(choice.description));
    // The table states what is offered while a list reports being disabled, hence the negation
    // here and in the next checks.
    EXPECT_EQ(!BasicList(CStandardSettingsTab::kField)->IsDisabled(), choice.aiGroup);
    EXPECT_EQ(!BasicList(CStandardSettingsTab::kHoles)->IsDisabled(), choice.holes);
    EXPECT_EQ(!BasicList(CStandardSettingsTab::kMulligans)->IsDisabled(), choice.mulligans);
    EXPECT_EQ(!BasicList(CStandardSettingsTab::kGimme)->IsDisabled(), choice.gimme);
    EXPECT_EQ(SideGamesButtonShown(), choice.sideGames);
    EXPECT_EQ(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_SUDDEN_DEATH),
              choice.typeOfPlay != TYPEOFPLAY_SHOOTOUT && choice.typeOfPlay != TYPEOFPLAY_SKILLS);

    Command(GameSetupShell::kAdvancedPageCommand);
    // The standard advanced page is the fallback; only the skins and skills kinds replace it.
    TabShell* advanced = shell->GetStandardAdvancedPage();
    if (choice.advanced == GameTypeChoice::Advanced::kSkins) advanced = shell->GetSkinsPage();
    if (choice.advanced == GameTypeChoice::Advanced::kSkills) advanced = shell->GetSkillsPage();
    EXPECT_EQ(shell->GetCurrentPage(), advanced);
    EXPECT_TRUE(advanced->IsShown());
    EXPECT_FALSE(Basic()->IsShown());
    EXPECT_FALSE(shell->GetTypeOfPlayCombo()->IsShown());
    Command(GameSetupShell::kBasicPageCommand);
    EXPECT_EQ(shell->GetCurrentPage(), Basic());
    EXPECT_TRUE(shell->GetTypeOfPlayCombo()->IsShown());

    EXPECT_TRUE(shell->OnNext());
    EXPECT_EQ(shell->GetExitCode(), GameSetupShell::kGolferSetup);
    // Picking up and side bets are compared only after Next has been accepted, unlike the flags
    // above, which already follow the choice of a row.
    EXPECT_EQ(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_ALLOW_PICKUP), choice.allowPickup);
    EXPECT_EQ(settings->AllowSideBets(), choice.sideGames);
    Close();
  }
}

TEST_F(GameSetupShellTest, ARemoteGameOffersNoComputerFieldAndNoMulligans) {
  for (int row : {0, 5, 11}) {
    SCOPED_TRACE(row);
    // Set before each opening, since the screen takes the kind of game from the settings as it is
    // built.
    settings->GameType(PLAYGOLF_INTERNET);
    Open();
    ChooseRow(row);
    EXPECT_FALSE(shell->AllowsComputerField());
    EXPECT_TRUE(BasicList(CStandardSettingsTab::kField)->IsDisabled());
    EXPECT_TRUE(BasicList(CStandardSettingsTab::kMulligans)->IsDisabled());
    // A disabled list is not enough: the stored count must be 0 too, or the round would still
    // grant mulligans.
    EXPECT_EQ(settings->MulligansAllowed(), 0);
    EXPECT_EQ(settings->GameType(), PLAYGOLF_INTERNET);
    Close();
  }
}

TEST_F(GameSetupShellTest, AChangeOfRowKeepsOnlyTheNetworkGameKinds) {
  const struct {
    PLAYGOLFTYPE entry;
    PLAYGOLFTYPE after;
  } cases[] = {{PLAYGOLF_LAN_OTHER, PLAYGOLF_LOCAL},
               {PLAYGOLF_INTERNET, PLAYGOLF_INTERNET},
               {PLAYGOLF_LAN, PLAYGOLF_LAN},
               {PLAYGOLF_DIRECT_IP, PLAYGOLF_DIRECT_IP},
               {PLAYGOLF_SEASON, PLAYGOLF_LOCAL}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.entry);
    settings->GameType(c.entry);
    Open();
    // The kind of game is already replaced on opening, before a row is chosen. The second check
    // shows that choosing a row leaves the result alone.
    EXPECT_EQ(settings->GameType(), c.after);
    ChooseRow(4);
    EXPECT_EQ(settings->GameType(), c.after);
    Close();
  }
}

TEST_F(GameSetupShellTest, TheSavedTypeOfPlayIsChosenExceptInAPracticeGame) {
  // Type of play 7 belongs to row 2 of the table, so a screen that ignored the defaults would show
  // row 0 instead.
  SaveDefaults([](CGameSettings& defaults) { defaults.TypeOfPlay(static_cast<TYPEOFPLAY>(7)); });
  Open();
  EXPECT_EQ(shell->GetChosenRow(), 2);
  EXPECT_EQ(settings->TypeOfPlay(), 7);
  Close();

  // The same defaults are still stored, yet a practice game opens on row 0 with type 1, and the
  // screen turns it into a local game.
  settings->GameType(PLAYGOLF_PRACTICE);
  Open();
  EXPECT_EQ(shell->GetChosenRow(), 0);
  EXPECT_EQ(settings->TypeOfPlay(), 1);
  EXPECT_EQ(settings->GameType(), PLAYGOLF_LOCAL);
}

// ---------------------------------------------------------------------------
// Next, Back and the defaults

TEST_F(GameSetupShellTest, TeamTypesAndSkillsPlayWithoutReadyPlay) {
  for (int row : {6, 7, 8, 12, 3}) {
    SCOPED_TRACE(row);
    Open();
    ChooseRow(row);
    // Switched on after the row is chosen, so that only Next can clear it.
    settings->ReadyPlay(true);
    EXPECT_TRUE(shell->OnNext());
    EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_READY_PLAY));
    Close();
  }
  // The counterpart: with row 0 the flag has to survive Next, which shows that it is not simply
  // cleared for all types.
  Open();
  ChooseRow(0);
  settings->ReadyPlay(true);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_READY_PLAY));
}

TEST_F(GameSetupShellTest, TheSkillsCompetitionPlaysAllHolesWithItsOwnRules) {
  Open();
  ChooseLine(CStandardSettingsTab::kHoles, 1);
  ChooseRow(3);
  settings->UseHandicap(true);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_USE_HANDICAP));
  EXPECT_EQ(settings->FirstHoleNumber(), 1);
  EXPECT_EQ(settings->LastHoleNumber(), 18);
  EXPECT_EQ(settings->SingleSkillType(), -2);
  EXPECT_EQ(settings->NumSkillAttempts(), 3);
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_SUDDEN_DEATH));
}

TEST_F(GameSetupShellTest, AShootoutPlaysNineHolesFromOneOfTheFirstTen) {
  Open();
  ChooseRow(4);
  // Indexed by hole number, so slot 0 stays unused.
  bool seen[11] = {};
  for (int accept = 0; accept < 40; ++accept) {
    // Each Next on the same open screen draws a new first hole. The nine holes end at first + 8,
    // so 10 is the highest start that still fits, ending on hole 18.
    shell->OnNext();
    const int first = settings->FirstHoleNumber();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 10);
    ASSERT_EQ(settings->LastHoleNumber(), first + 8);
    seen[first] = true;
  }
  for (int first = 1; first <= 10; ++first) EXPECT_TRUE(seen[first]) << first;
}

TEST_F(GameSetupShellTest, APracticeGameIsSavedAsChosenButPlaysWithoutGimmes) {
  Open();
  ChooseRow(5);
  ChooseLine(CStandardSettingsTab::kGimme, 3);
  // Set only after opening, because the screen turns a practice game into a local one as it opens.
  settings->GameType(PLAYGOLF_PRACTICE);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->GimmieDistance(), 0);
  EXPECT_EQ(settings->TypeOfPlay(), 1);
  CGameSettings saved;
  ASSERT_TRUE(saved.LoadDefaultSettings());
  EXPECT_EQ(saved.GimmieDistance(), 12);
  EXPECT_EQ(saved.TypeOfPlay(), 3);
}

TEST_F(GameSetupShellTest, NextAndBackLeadOnByTheKindOfGame) {
  const struct {
    PLAYGOLFTYPE kind;
    bool next;
    int exit;
  } cases[] = {
      {PLAYGOLF_LOCAL, true, 106}, {PLAYGOLF_LAN, true, 155}, {PLAYGOLF_LOCAL, false, 102}, {PLAYGOLF_LAN, false, 175}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.kind << (c.next ? " next" : " back"));
    settings->GameType(c.kind);
    Open();
    // Both ways out return true when accepted; the exit code then tells where the program goes
    // next.
    EXPECT_TRUE(c.next ? shell->OnNext() : shell->OnBack());
    EXPECT_EQ(shell->GetExitCode(), c.exit);
    Close();
  }
}

TEST_F(GameSetupShellTest, ALocalEntryStartsTheDifficultyAndControlsAfreshARemoteOneKeepsThem) {
  SaveDefaults([](CGameSettings& defaults) {
    defaults.DifficultySetting(static_cast<DifficultyLevel>(2));
    defaults.ControlMethod(3);
  });
  settings->DifficultySetting(static_cast<DifficultyLevel>(1));
  settings->ControlMethod(5);
  Open();
  // Neither the saved 2 and 3 nor the earlier 1 and 5 may show through: a local game starts at -1
  // and 0.
  EXPECT_EQ(settings->DifficultySetting(), -1);
  EXPECT_EQ(settings->ControlMethod(), 0u);
  EXPECT_EQ(settings->UserMode(), USERMODE_GAME);
  Close();

  // Here the live values 1 and 5 must stay, and the defaults, still 2 and 3, must not replace
  // them.
  settings->GameType(PLAYGOLF_LAN);
  settings->DifficultySetting(static_cast<DifficultyLevel>(1));
  settings->ControlMethod(5);
  Open();
  EXPECT_EQ(settings->DifficultySetting(), 1);
  EXPECT_EQ(settings->ControlMethod(), 5u);
}

TEST_F(GameSetupShellTest, NextSavesTheSettingsAsTheDefaultsOfTheNextSetup) {
  Open();
  ChooseRow(11);
  ChooseLine(CStandardSettingsTab::kMulligans, 2);
  EXPECT_TRUE(shell->OnNext());
  Close();
  // Overwrites the live settings, so that row 11 on the next screen has to come from the saved
  // defaults.
  settings->TypeOfPlay(static_cast<TYPEOFPLAY>(1));
  settings->MulligansAllowed(0);
  Open();
  EXPECT_EQ(shell->GetChosenRow(), 11);
  EXPECT_EQ(settings->MulligansAllowed(), 2);
}

// ---------------------------------------------------------------------------
// The bet ceiling

TEST_F(GameSetupShellTest, TheBetCeilingFollowsTheFirstGolfersCareerRank) {
  EXPECT_EQ(GetBetCeiling(), 40000);  // nobody selected
  Select(std::make_unique<HumanPlayer>("Hal"));
  EXPECT_EQ(GetBetCeiling(), 40000);
  settings->FlushSelectedPlayers();
  // The list is flushed first because the ceiling goes by the first golfer, and Hal would still be
  // in front of Cara.
  RankedGolfer* cara = SelectCareerGolfer(0);
  // Ranks 0 to 5 each have a ceiling of their own. Numbers outside that range, here 6 and -1, fall
  // back to the 4500 of rank 0.
  const std::pair<int, int> ranks[] = {{0, 4500},  {1, 18000}, {2, 40000}, {3, 45000},
                                       {4, 50000}, {5, 55000}, {6, 4500},  {-1, 4500}};
  for (const auto& [rank, ceiling] : ranks) {
    cara->rank = rank;
    EXPECT_EQ(GetBetCeiling(), ceiling) << rank;
  }
  settings->GameType(PLAYGOLF_INTERNET);
  // Cara's rank is still -1, which gives 4500 in a local game, so 18000 can only come from the
  // game being remote.
  EXPECT_EQ(GetBetCeiling(), 18000);
}

// ---------------------------------------------------------------------------
// The basic page

class BasicPageTest : public GameSetupShellTest {
 protected:
  // Selected: Hal, group Alpha, group Beta; available: group Gamma, Ivy.
  void SelectGroups() {
    // Has to run before Open, since the page takes groups out of both lists when it is built. Two
    // groups are selected on purpose, as only the first of them is offered.
    Select(std::make_unique<HumanPlayer>("Hal"));
    Select(std::make_unique<AIGroup>("Alpha"));
    Select(std::make_unique<AIGroup>("Beta"));
    auto* available = static_cast<PlayerList*>(settings->GetAvailablePlayers());
    available->Adopt(std::make_unique<HumanPlayer>("Ivy"));
    available->Adopt(std::make_unique<AIGroup>("Gamma"));
  }
  std::vector<std::string> Selected() { return Names(settings->GetSelectedPlayers()); }
  std::vector<std::string> Available() { return Names(settings->GetAvailablePlayers()); }
};

TEST_F(BasicPageTest, TheFirstSelectedGroupIsOfferedAndChosenTheOthersWait) {
  SelectGroups();
  Open();
  EXPECT_EQ(Basic()->GetHeldGroupCount(), 2);
  EXPECT_EQ(Selected(), (std::vector<std::string>{"Hal", "Beta"}));
  EXPECT_EQ(Available(), (std::vector<std::string>{"Ivy"}));
  EXPECT_EQ(BasicList(CStandardSettingsTab::kField)->GetSelection(0), 1);
  EXPECT_TRUE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT));
  EXPECT_FALSE(SideGamesButtonShown());
  ChooseLine(CStandardSettingsTab::kField, 0);
  // Beta is still among the selected golfers, so the tournament flag follows the chosen line and
  // not the contents of the list.
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT));
  EXPECT_TRUE(SideGamesButtonShown());
}

TEST_F(BasicPageTest, NextTakesTheChosenGroupAlongAndPutsTheOthersBack) {
  SelectGroups();
  Open();
  ChooseLine(CStandardSettingsTab::kField, 2);
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(Selected(), (std::vector<std::string>{"Hal", "Beta", "Gamma"}));
  EXPECT_EQ(Available(), (std::vector<std::string>{"Ivy", "Alpha"}));
  EXPECT_EQ(Basic()->GetHeldGroupCount(), 0);
}

TEST_F(BasicPageTest, BackCancelAndAnyEndGiveTheGroupsBackAsTheyWere) {
  enum class Leave { kBack, kCancel, kEnd };
  for (Leave leave : {Leave::kBack, Leave::kCancel, Leave::kEnd}) {
    SCOPED_TRACE(static_cast<int>(leave));
    // The settings outlive the screen, so without flushing, the golfers of the previous pass would
    // still be listed.
    settings->FlushSelectedPlayers();
    settings->FlushAvailablePlayers();
    SelectGroups();
    Open();
    // Choosing Gamma must have no effect when the screen is left without Next.
    ChooseLine(CStandardSettingsTab::kField, 2);
    if (leave == Leave::kBack) {
      EXPECT_TRUE(shell->OnBack());
    } else if (leave == Leave::kCancel) {
      EXPECT_TRUE(shell->OnCancel());
    }
    // For kEnd no handler has run, so taking down the screen has to return the groups by itself.
    // After Back or Cancel it must not return them again.
    Close();
    // Alpha is selected again but now stands behind Beta, because a returned group goes to the end
    // of its list.
    EXPECT_EQ(Selected(), (std::vector<std::string>{"Hal", "Beta", "Alpha"}));
    EXPECT_EQ(Available(), (std::vector<std::string>{"Ivy", "Gamma"}));
  }
}

TEST_F(BasicPageTest, TheDrawnHoleRangesStayOnTheCourse) {
  Open();
  bool seenOne[19] = {};
  bool seenThree[17] = {};
  for (int draw = 0; draw < 120; ++draw) {
    ChooseLine(CStandardSettingsTab::kHoles, 3);
    const int hole = settings->FirstHoleNumber();
    ASSERT_GE(hole, 1);
    ASSERT_LE(hole, 18);
    ASSERT_EQ(settings->LastHoleNumber(), hole);
    // The range checks above end the test on a bad hole, which also keeps this index inside the
    // array.
    seenOne[hole] = true;
    ChooseLine(CStandardSettingsTab::kHoles, 4);
    const int first = settings->FirstHoleNumber();
    ASSERT_GE(first, 1);
    ASSERT_LE(first, 16);
    ASSERT_EQ(settings->LastHoleNumber(), first + 2);
    seenThree[first] = true;
  }
  for (int hole = 1; hole <= 18; ++hole) EXPECT_TRUE(seenOne[hole]) << hole;
  for (int first = 1; first <= 16; ++first) EXPECT_TRUE(seenThree[first]) << first;
}

TEST_F(BasicPageTest, UnknownSavedValuesAreShownAsTheRulesSay) {
  SaveDefaults([](CGameSettings& defaults) {
    defaults.GimmieDistance(7);
    defaults.MulligansAllowed(7);
    defaults.FirstHoleNumber(3);
    defaults.LastHoleNumber(8);
    defaults.TournamentRound(2);
  });
  Open();
  // A gimme no line shows becomes 6.
  EXPECT_EQ(settings->GimmieDistance(), 6);
  EXPECT_EQ(BasicList(CStandardSettingsTab::kGimme)->GetSelection(0), 1);
  // A mulligan count no line carries selects none and is kept.
  EXPECT_EQ(BasicList(CStandardSettingsTab::kMulligans)->GetSelection(0), -1);
  EXPECT_EQ(settings->MulligansAllowed(), 7);
  // A hole range no line names becomes 18 holes.
  EXPECT_EQ(settings->FirstHoleNumber(), 1);
  EXPECT_EQ(settings->LastHoleNumber(), 18);
  // The saved round 2 is not taken over; setup starts at round 0.
  EXPECT_EQ(settings->TournamentRound(), 0);
}

TEST_F(BasicPageTest, ADisabledListWritesRowZeroAndGetsItsRowBackEvenOnTheNextScreen) {
  Open();
  ChooseRow(0);
  ChooseLine(CStandardSettingsTab::kMulligans, 3);
  ChooseLine(CStandardSettingsTab::kHoles, 1);
  ChooseLine(CStandardSettingsTab::kGimme, 2);
  EXPECT_EQ(settings->MulligansAllowed(), 4);
  EXPECT_EQ(settings->LastHoleNumber(), 9);
  // Skills: no holes, mulligans or gimme list.
  ChooseRow(3);
  EXPECT_EQ(settings->MulligansAllowed(), 0);
  EXPECT_EQ(settings->GimmieDistance(), 0);
  // The disabled list shows row 0 and the settings hold its full course, so what is shown and what
  // would be played still match.
  EXPECT_EQ(BasicList(CStandardSettingsTab::kHoles)->GetSelection(0), 0);
  EXPECT_EQ(settings->FirstHoleNumber(), 1);
  EXPECT_EQ(settings->LastHoleNumber(), 18);
  ChooseRow(0);
  EXPECT_EQ(settings->MulligansAllowed(), 4);
  EXPECT_EQ(settings->GimmieDistance(), 9);
  // The shown row and the hole range agree again.
  EXPECT_EQ(BasicList(CStandardSettingsTab::kHoles)->GetSelection(0), 1);
  EXPECT_EQ(settings->LastHoleNumber(), 9);
  // Leaves while the lists are disabled and without Next, so nothing was saved and the live
  // mulligan count is 0. The 4 expected on the next screen can only come from the remembered rows.
  ChooseRow(3);
  Close();

  Open();
  ChooseRow(0);
  EXPECT_EQ(BasicList(CStandardSettingsTab::kMulligans)->GetSelection(0), 3);
  EXPECT_EQ(settings->MulligansAllowed(), 4);
}

// ---------------------------------------------------------------------------
// The advanced pages

TEST_F(GameSetupShellTest, TheSkinsPurseIsSpreadByTheChosenDistribution) {
  // The four values cover holes 1 to 6, 7 to 12, 13 to 17 and 18. Row 0 spreads 10000 as 6 x 250 +
  // 6 x 500 + 5 x 700 + 2000, which uses it up. Row 1 divides by 18 and drops the fraction, so 555
  // a hole adds up to 9990. Row 2 spreads 18000 as 6 x 500 + 6 x 1000 + 6 x 1500.
  const struct {
    int row;
    int purse;
    int front, middle, late, last;
    std::vector<std::string> lines;
  } cases[] = {
      {0, 10000, 250, 500, 700, 2000, {"A $250", "B $500", "C $700", "D $2,000"}},
      {1, 10000, 555, 555, 555, 555, {"Each $555", "", "", ""}},
      {2, 18000, 500, 1000, 1500, 1500, {"A $500", "B $1,000", "E $1,500", ""}},
  };
  Open();
  ChooseRow(2);
  CSkinsAdvancedTab* skins = shell->GetSkinsPage();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    skins->GetDistributionList()->SetSelection(c.row, true);
    skins->GetPurseField()->SetText(std::to_string(c.purse).c_str());
    // Only the purse field's command is posted, so handling it must take the newly chosen
    // distribution into account as well.
    skins->PostCommand(CSkinsAdvancedTab::kPurseField);
    Ticks();
    for (int hole = 1; hole <= 18; ++hole)
      EXPECT_EQ(skins->GetHoleValue(hole), hole <= 6    ? c.front
                                           : hole <= 12 ? c.middle
                                           : hole <= 17 ? c.late
                                                        : c.last)
          << hole;
    // Spread lines that a distribution does not need must be empty, not left over from the
    // previous case.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(Text(skins->GetSpreadLine(i)), c.lines[i]);
  }
  EXPECT_TRUE(shell->OnNext());
  // The amounts are those of the last case, the 18000 purse.
  EXPECT_EQ(settings->GetTotalSkinPurse(), 18000);
  EXPECT_EQ(settings->SkinValue(1), 500);
  EXPECT_EQ(settings->SkinValue(18), 1500);
}

TEST_F(GameSetupShellTest, APurseTypedAboveTheCeilingIsCutToIt) {
  // Rank 3 has a ceiling of 45000.
  SelectCareerGolfer(3);
  Open();
  ChooseRow(2);
  CSkinsAdvancedTab* skins = shell->GetSkinsPage();
  skins->GetPurseField()->SetText("99999");
  skins->PostCommand(CSkinsAdvancedTab::kPurseField);
  Ticks();
  EXPECT_EQ(Text(skins->GetPurseField()), "$45,000");
  // Typed again, and Next before the field's editing ended.
  skins->GetPurseField()->SetText("99999");
  // The skills page does not belong to the chosen row, but Next caps and stores its purse as well.
  shell->GetSkillsPage()->GetPurseField()->SetText("99999");
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->GetTotalSkinPurse(), 45000);
  EXPECT_EQ(settings->GetTotalSkillsPurse(), 45000);
}

TEST_F(GameSetupShellTest, TheSkillsPrizesAreATenthOfThePurse) {
  Open();
  ChooseRow(3);
  CSkillsAdvancedTab* skills = shell->GetSkillsPage();
  // No career golfer is selected, so the ceiling is 40000 and this purse just fits without being
  // cut.
  skills->GetPurseField()->SetText("40000");
  skills->PostCommand(CSkillsAdvancedTab::kPurseField);
  Ticks();
  EXPECT_EQ(Text(skills->GetPrizeLine(0)), "First $4,000");
  EXPECT_EQ(Text(skills->GetPrizeLine(1)), "Second $4,000");
}

TEST_F(GameSetupShellTest, AGolferWithoutAHandicapPlaysWithoutHandicaps) {
  // Replaces the kernel's golfer before the screen opens.
  Engine::StateOf(&booted.kernel)->univPlayer = std::make_unique<NoHandicapGolfer>();
  for (int row : {0, 2}) {
    SCOPED_TRACE(row);
    Open();
    ChooseRow(row);
    // Set again after the row is chosen, so that showing the advanced page has to clear the flag.
    settings->UseHandicap(true);
    Command(GameSetupShell::kAdvancedPageCommand);
    // Row 0 leads to the standard advanced page and row 2 to the skins page. The switches are
    // reached through their common base, so the same checks serve both.
    auto* page = static_cast<CGameFlagsTab*>(shell->GetCurrentPage());
    CheckBoxShell* handicap = page->GetSwitch(CGameFlagsTab::kHandicap);
    EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_USE_HANDICAP));
    EXPECT_TRUE(handicap->IsDisabled());
    EXPECT_FALSE(handicap->IsChecked());
    Close();
  }
}

TEST_F(GameSetupShellTest, SwitchesWriteTheirFlagsAndShowUncheckedInAPracticeGame) {
  // Both flags are on in the defaults, so a box without a tick can only be due to the practice
  // game.
  SaveDefaults([](CGameSettings& defaults) {
    defaults.UseHandicap(true);
    defaults.TournamentAudio(true);
  });
  settings->GameType(PLAYGOLF_PRACTICE);
  Open();
  // Built while the game was a practice one.
  EXPECT_FALSE(shell->GetSkillsPage()->GetSwitch(CGameFlagsTab::kTournamentAudio)->IsChecked());
  EXPECT_FALSE(shell->GetStandardAdvancedPage()->GetSwitch(CGameFlagsTab::kHandicap)->IsChecked());
  ChooseRow(0);
  Command(GameSetupShell::kAdvancedPageCommand);
  CheckBoxShell* audio = shell->GetStandardAdvancedPage()->GetSwitch(CGameFlagsTab::kTournamentAudio);
  EXPECT_TRUE(audio->IsChecked());  // read again on showing, now a local game
  // Setting the state only changes the box; the command posted next makes the page write it to the
  // flag.
  audio->SetButtonState(BUTTONSTATE_NORMAL);
  shell->GetStandardAdvancedPage()->PostCommand(CGameFlagsTab::kTournamentAudioSwitch);
  Ticks();
  EXPECT_FALSE(settings->GameFlags().GetFlag(CGameSettings::GAMEFLAG_TOURNAMENT_AUDIO));
}

// ---------------------------------------------------------------------------
// The side games page

class SideGamesTest : public GameSetupShellTest {
 protected:
  // Positions on the page, which are not the bet indices the settings use. Only the rows needed by
  // the tests have names.
  enum Row : int { kLowBall = 0, kLowPutt = 1, kAce = 2, kFrontNine = 5, kBackNine = 6, kFullRound = 12 };
  CSideGamesTab* Page() { return shell->GetSideGamesPage(); }
  // Puts in the text without posting the row's command, so the amount is not capped until a
  // command, a click on the box or Next deals with it.
  void Type(int row, const char* text) { Page()->GetField(row)->SetText(text); }
};

TEST_F(SideGamesTest, AmountsAreCappedByATenthOrHalfOfTheCeiling) {
  SelectCareerGolfer(0);  // a ceiling of 4500
  // With a ceiling of 4500 a tenth is 450, the cap of the ace, and half is 2250, the cap of the
  // front nine. The 300 for low ball lies below both and stays.
  SaveDefaults([](CGameSettings& defaults) {
    defaults.BetAmount(BET_ACE, 9999);
    defaults.BetAmount(BET_FRONT9, 9999);
    defaults.BetAmount(BET_LOWBALL, 300);
  });
  Open();
  EXPECT_EQ(Text(Page()->GetField(kAce)), "$450");
  EXPECT_EQ(Text(Page()->GetField(kFrontNine)), "$2,250");
  EXPECT_EQ(Text(Page()->GetField(kLowBall)), "$300");
  // Typed and ended.
  Type(kFullRound, "99999");
  Page()->PostCommand(CSideGamesTab::RowCommand(kFullRound));
  Ticks();
  EXPECT_EQ(Text(Page()->GetField(kFullRound)), "$2,250");
}

TEST_F(SideGamesTest, EachRowIsStoredAtItsOwnBetIndex) {
  Open();
  const std::pair<int, BET_TYPES> rows[] = {{kFrontNine, BET_FRONT9},    {kBackNine, BET_BACK9},
                                            {kFullRound, BET_FULLROUND}, {kLowBall, BET_LOWBALL},
                                            {kLowPutt, BET_LOWPUTT},     {kAce, BET_ACE}};
  int amount = 100;
  // Gives the rows 111, 122, 133 and so on, so a value stored at a wrong index is noticed. All lie
  // far below the caps of the default ceiling of 40000.
  for (const auto& [row, index] : rows) Type(row, std::to_string(amount += 11).c_str());
  Type(kAce, "");
  Page()->GetCheckBox(kAce)->SetButtonState(BUTTONSTATE_SELECTED);
  EXPECT_TRUE(shell->OnNext());
  amount = 100;
  for (const auto& [row, index] : rows) {
    // Counts on for the ace row too, although it is not compared, to keep in step with the loop
    // that typed the amounts.
    amount += 11;
    if (index != BET_ACE) {
      EXPECT_EQ(settings->ActualBetAmount(index), amount) << index;
    }
  }
  // An empty field is 0, and a ticked game at 0 is still played.
  EXPECT_EQ(settings->ActualBetAmount(BET_ACE), 0);
  EXPECT_TRUE(settings->UseAce());
  // Low ball has an amount but no tick: the amount is stored, yet the game is not played.
  EXPECT_FALSE(settings->UseLowBall());
}

TEST_F(SideGamesTest, ClickingABoxCapsItsRowAndNextCapsAFieldStillBeingEdited) {
  Open();
  ChooseRow(0);
  Command(GameSetupShell::kSideGamesPageCommand);
  ASSERT_EQ(shell->GetCurrentPage(), Page());
  Type(kAce, "99999");
  Page()->GetCheckBox(kAce)->Click();
  Ticks();
  EXPECT_TRUE(Page()->GetCheckBox(kAce)->IsChecked());
  // A tenth of the 40000 ceiling; the front nine below gets half of it, 20000.
  EXPECT_EQ(Text(Page()->GetField(kAce)), "$4,000");
  Type(kFrontNine, "99999");
  EXPECT_TRUE(shell->OnNext());
  EXPECT_EQ(settings->ActualBetAmount(BET_FRONT9), 20000);
  EXPECT_EQ(settings->ActualBetAmount(BET_ACE), 4000);
  EXPECT_TRUE(settings->UseAce());
}

// A field still being edited when the screen ends: ending the field ends its editing, which told
// the screen (half taken down by then: its pages gone) of the field's command.
TEST_F(GameSetupShellTest, TheScreenEndsWithAFieldOfEachPageStillBeingEdited) {
  using Field = std::function<CEditTextShell*(GameSetupShell*)>;
  // Functions rather than pointers, because the fields belong to a screen and each pass opens a
  // new one.
  const std::pair<const char*, Field> cases[] = {
      {"side games", [](GameSetupShell* s) { return s->GetSideGamesPage()->GetField(3); }},
      {"skins purse", [](GameSetupShell* s) { return s->GetSkinsPage()->GetPurseField(); }},
      {"skills purse", [](GameSetupShell* s) { return s->GetSkillsPage()->GetPurseField(); }},
  };
  for (const auto& [name, field] : cases) {
    SCOPED_TRACE(name);
    Open();
    ChooseRow(0);
    CEditTextShell* edited = field(shell);
    edited->SetText("99999");
    // The field must really be in editing here, or Close would not go through the ending of an
    // edit at all.
    ASSERT_TRUE(edited->SetEditing(true));
    Close();
    // Lets the root work on whatever was posted during the closing. There is no value to compare;
    // the test passes if nothing touches the removed screen.
    Ticks();
  }
}

// ---------------------------------------------------------------------------
// In the booted program

class GameSetupBootTest : public Support::BootedRoundTest {};

TEST_F(GameSetupBootTest, TheRootShowsTheScreenAndNextLeadsToGolferSetupWithTheDefaultsSaved) {
  Support::BootedProgram program("/NOINTRO");
  ASSERT_TRUE(program.started);
  CAppShell& root = program.Root();
  // Drops commands still waiting from the start, so that the request for the setup screen is the
  // one acted on.
  root.ClearCommands();
  root.PostCommand(APPSHELL_GAME_SETUP);
  // The result is not checked: the call serves to give the root time to build the screen, which is
  // then looked up among its children.
  program.RunRootUntil(SHELL_CLOSE, 20);
  const std::vector<GameSetupShell*> screens = Support::ChildrenOf<GameSetupShell>(root);
  ASSERT_EQ(screens.size(), 1u);
  GameSetupShell* setup = screens[0];
  EXPECT_EQ(setup->GetChosenRow(), 0);
  setup->GetTypeOfPlayCombo()->SetSelection(11, true);
  setup->PostCommand(GameSetupShell::kTypeOfPlayCommand);
  program.RunRootUntil(SHELL_CLOSE, 12);
  // Row 11 is type of play 4, and the screen must have written it before Next is called.
  ASSERT_EQ(CSystemCommand().GetGameSettings()->TypeOfPlay(), 4);
  EXPECT_TRUE(setup->OnNext());
  EXPECT_TRUE(program.RunRootUntil(APPSHELL_GOLFER_SETUP, 20));
  // A separate object filled from the file, so the check proves the saving and not just the live
  // settings.
  CGameSettings saved;
  ASSERT_TRUE(saved.LoadDefaultSettings());
  EXPECT_EQ(saved.TypeOfPlay(), 4);
}

}  // namespace
}  // namespace ScreenTests
