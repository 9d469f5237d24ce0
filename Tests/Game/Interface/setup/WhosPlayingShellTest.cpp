/*
 * Drives the player select screen of a golf game through its public commands and checks what
 * becomes of the golfers. A test fills the live game's selected and available lists, sets the game
 * type and perhaps a season file, then opens the shell under a root shell, whose tick runs what
 * the shell posted for itself. Results are read back from the lists, the shell's exit code and the
 * message boxes caught by a recording sink. Questions take their answers from a queue, so an
 * answer has to be queued before the step that asks. Settings, season and remembered season are
 * shared state that outlives a shell, so the fixture and the loops over cases reset what the next
 * run depends on.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../shell/ScreenFixture.h"
#include "Engine/PlayerFile.h"
#include "Support/TestFolders.h"
#include "Support/TourFixtures.h"
#include "controls/CycleTextShell.h"
#include "controls/GraphicListBoxShell.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "controls/TextIds.h"
#include "model/Commands/SeasonCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/players/AIGolfer.h"
#include "model/players/CareerPlayer.h"
#include "model/players/HumanPlayer.h"
#include "model/players/RemotePlayer.h"
#include "model/settings/GameSettings.h"
#include "setup/AIAbilityScreen.h"
#include "setup/ShippedGolfers.h"
#include "setup/WhosPlayingShell.h"

namespace ScreenTests {
namespace {

// A golfer better than scratch, which our kernel's own statistics never make.
struct PlusHandicapGolfer : HumanPlayer {
  // CPlayer is a virtual base, so this most derived class has to initialise it itself; the
  // initialiser for it in HumanPlayer is skipped here.
  explicit PlusHandicapGolfer(const char* name) : CPlayer(name), HumanPlayer(name) {}
  int GetHandicap() const override { return -2; }
};

constexpr PLAYGOLFTYPE kSeasonGame = static_cast<PLAYGOLFTYPE>(7);

// Keeps no lists of its own: the helpers reach into the live game, so whatever a test adds stays
// there from one opened shell to the next until it is flushed.
class WhosPlayingShellTest : public ScreenTest {
 protected:
  // The remembered season is static and would otherwise carry over from an earlier test, making
  // the next shell load that season again.
  WhosPlayingShellTest() {
    CPlayerSelectShell::ResetRememberedSeason();
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().TypeOfPlay(TYPEOFPLAY(1));
    Settings().DifficultySetting(static_cast<DifficultyLevel>(-1));
    Settings().ControlMethod(0);
  }
  // The shells go first, because a shell that ends still puts its groups back into the game's
  // lists.
  ~WhosPlayingShellTest() override {
    root.RemoveAllChildren();
    SeasonCommand().RemoveAll();
    CPlayerSelectShell::ResetRememberedSeason();
  }

  static CGameSettings& Settings() { return LiveGame(); }
  // The cast is unchecked and relies on the live game's list really being a PlayerList, which the
  // tests need for Adopt().
  static PlayerList& Available() { return *static_cast<PlayerList*>(Settings().GetAvailablePlayers()); }
  static PlayerList& Selected() { return *static_cast<PlayerList*>(Settings().GetSelectedPlayers()); }
  // Builds a golfer of the given kind from a name alone and hands him to the list, which owns him
  // from then on. The returned pointer lasts only as long as the golfer does, so it must not be
  // used after a step that deletes him.
  template <class Kind = HumanPlayer>
  static Kind* Add(PlayerList& list, const char* name) {
    auto golfer = std::make_unique<Kind>(name);
    // Taken before the move, since the unique_ptr no longer holds the golfer afterwards.
    Kind* raw = golfer.get();
    list.Adopt(std::move(golfer));
    return raw;
  }
  // Add() cannot make this kind, because a RemotePlayer is built here from another golfer and not
  // from a name.
  static CPlayer* AddRemote(PlayerList& list, const char* name) {
    auto golfer = std::make_unique<RemotePlayer>(HumanPlayer(name));
    CPlayer* raw = golfer.get();
    list.Adopt(std::move(golfer));
    return raw;
  }
  // The group owns its members, and the list owns the group. An empty member list is allowed and
  // gives a group without golfers.
  static AIGroup* AddGroup(PlayerList& list, const char* name, const std::vector<const char*>& members) {
    AIGroup* group = Add<AIGroup>(list, name);
    for (const char* member : members) group->AddMember(std::make_unique<AIGolfer>(member));
    return group;
  }
  // Built and started; what it posts itself waits for the next tick.
  CWhosPlayingShell* Build() {
    // No test deletes the shell: it goes away by being removed from the root, and the pointer must
    // not be used after that.
    auto* shell = new CWhosPlayingShell(&root);
    root.AddChild(shell);
    return shell;
  }
  // The one tick runs the command the shell posted at its start. If that command asks something,
  // the answer must already be queued when this is called.
  CWhosPlayingShell* Open() {
    CWhosPlayingShell* shell = Build();
    Tick();
    return shell;
  }
  // A season of one tournament, loaded as the kernel's season.
  static void LoadSeason(Engine::TourRecord record) {
    // The path is always overwritten, so each load replaces the same file and tests can read it
    // back by that name. A failed ASSERT leaves just this helper, not the test that called it.
    record.path = "season.tour";
    ASSERT_TRUE(Support::WriteTour(record));
    ASSERT_TRUE(SeasonCommand().LoadFromFile("season.tour"));
  }
  // The entries go to the tour's single event. In an entry the first number is the golfer's
  // eligibility and the last value his name, so {2, 0, 0, 0, "Bea"} gives Bea eligibility 2.
  static Engine::TourRecord Season(std::vector<Engine::TourEntry> entries = {}, int rounds = 1) {
    Engine::TourRecord record = Support::OneEventTour("season.tour", rounds);
    record.events[0].entries = std::move(entries);
    return record;
  }
  const std::vector<Support::RaisedBox>& Boxes() const { return booted.sink.Boxes(); }
  // Keeps the list's order, so a comparison checks the golfers' places as well as who is there.
  static std::vector<std::string> Names(const PlayerRefArray& list) {
    std::vector<std::string> names;
    for (int i = 0; i < list.GetSize(); ++i) names.emplace_back(list[i]->GetPlayer()->GetName());
    return names;
  }
  // Worked out at the time of the call, so it follows the type of play a case has just set.
  static DWORD Title() { return static_cast<DWORD>(GameTypeTitleTextId(Settings().TypeOfPlay())); }
};

// ---------------------------------------------------------------------------
// Which golfers a game takes

TEST_F(WhosPlayingShellTest, CheckPlayerAllowedAppliesTheGamesRules) {
  // The values also index the names array in the loop below, so both must keep the same order:
  // kOne is 4 and names[4] is "One". The kinds that are built with a fixed name have an empty
  // string there.
  enum Golfer { kHuman, kComputer, kGroup, kPlus, kOne, kTwo, kThree, kFour, kZero, kCommentator, kTourPlayer };
  enum SeasonKind { kNoSeason, kListed, kTourMembers };
  const struct {
    const char* what;
    PLAYGOLFTYPE type;
    bool handicaps;
    SeasonKind season;
    Golfer golfer;
    // 0 means the golfer may play; otherwise it is the refusal CheckPlayerAllowed() answers, such
    // as 29247 for a golfer who was cut.
    int refusal;
  } cases[] = {
      {"practice refuses a computer golfer", PLAYGOLF_PRACTICE, false, kNoSeason, kComputer, 27496},
      {"shot lessons refuse a group", PLAYGOLF_SHOT_LESSONS, false, kNoSeason, kGroup, 27496},
      {"practice takes a human", PLAYGOLF_PRACTICE, false, kNoSeason, kHuman, 0},
      {"a local game takes a group", PLAYGOLF_LOCAL, false, kNoSeason, kGroup, 0},
      {"a network game refuses a group", PLAYGOLF_LAN, false, kNoSeason, kGroup, 27496},
      {"handicaps refuse a plus handicap", PLAYGOLF_LOCAL, true, kNoSeason, kPlus, 29240},
      {"without handicaps it plays", PLAYGOLF_LOCAL, false, kNoSeason, kPlus, 0},
      {"practice uses no handicaps", PLAYGOLF_PRACTICE, true, kNoSeason, kPlus, 0},
      {"eligibility 1", PLAYGOLF_LOCAL, false, kListed, kOne, 29248},
      {"eligibility 2, cut", PLAYGOLF_LOCAL, false, kListed, kTwo, 29247},
      {"eligibility 3", PLAYGOLF_LOCAL, false, kListed, kThree, 29249},
      {"eligibility 4", PLAYGOLF_LOCAL, false, kListed, kFour, 0},
      {"eligibility 0", PLAYGOLF_LOCAL, false, kListed, kZero, 29246},
      {"a commentator is no tour player", PLAYGOLF_LOCAL, false, kTourMembers, kCommentator, 29249},
      {"a shipped golfer is a tour player", PLAYGOLF_LOCAL, false, kTourMembers, kTourPlayer, 0},
      {"a created golfer is no tour player", PLAYGOLF_LOCAL, false, kTourMembers, kHuman, 29249},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().GameType(c.type);
    Settings().UseHandicap(c.handicaps);
    SeasonCommand().RemoveAll();
    // Dropping the loaded season is not enough: a new shell reloads the remembered one, and a case
    // without a season would then be judged by the season of the case before.
    CPlayerSelectShell::ResetRememberedSeason();
    if (c.season == kListed)
      LoadSeason(Season({{1, 0, 0, 0, "One"},
                         {2, 0, 0, 0, "Two"},
                         {3, 0, 0, 0, "Three"},
                         {4, 0, 0, 0, "Four"},
                         {0, 0, 0, 0, "Zero"}}));
    if (c.season == kTourMembers) {
      Engine::TourRecord record = Season();
      // This season lists no entries, so the answer comes from the rule: the created human gets
      // 29249 although nothing is entered against him.
      record.events[0].eligibilityRule = Engine::TourEvent::kTourMembersOnly;
      LoadSeason(record);
    }
    std::unique_ptr<CPlayer> golfer;
    const char* names[] = {"Human",   "", "", "", "One", "Two", "Three", "Four", "Zero", kCommentatorGolfers[0],
                           "Ida Rusk"};
    switch (c.golfer) {
      case kComputer: golfer = std::make_unique<AIGolfer>("Bot"); break;
      case kGroup: golfer = std::make_unique<AIGroup>("Pros"); break;
      case kPlus: golfer = std::make_unique<PlusHandicapGolfer>("Plus"); break;
      case kCommentator:
      case kTourPlayer:
        golfer = std::make_unique<AIGolfer>(names[c.golfer]);
        // Both golfers of this branch are shipped computer golfers and differ just in their names,
        // so it is the name that gets the commentator refused.
        golfer->SetShippedPlayer(true);
        break;
      default: golfer = std::make_unique<HumanPlayer>(names[c.golfer]); break;
    }
    // With nobody to choose the screen first offers to finish the season's tournament.
    if (c.season != kNoSeason) booted.sink.QueueAnswer(IDNO);
    CWhosPlayingShell* shell = Open();
    // The golfer is in neither list: the check needs nothing but the golfer, the settings and the
    // season.
    EXPECT_EQ(shell->CheckPlayerAllowed(golfer.get()), c.refusal);
    // The shell ends here while the golfer still exists; he is deleted at the end of this pass.
    root.RemoveAllChildren();
  }
}

// Practice refuses computer golfers and groups. Opening the shell with Ann and Bot selected
// therefore marks Bot, moves him to the available list and leaves Ann alone.
TEST_F(WhosPlayingShellTest, RefusedGolfersAreMarkedAndMovedOffTheSelectedList) {
  Settings().GameType(PLAYGOLF_PRACTICE);
  Add(Selected(), "Ann");
  AIGolfer* bot = Add<AIGolfer>(Selected(), "Bot");
  AIGroup* pros = AddGroup(Available(), "Pros", {"Pro A", "Pro B"});
  CWhosPlayingShell* shell = Open();
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});
  EXPECT_TRUE(bot->NotEligible());
  EXPECT_EQ(Names(Available()), std::vector<std::string>{"Bot"});
  // Groups stay off the lists while the screen is open, and come back when it ends.
  root.RemoveChild(shell);
  // The group returns behind Bot, who came into the list while it was away, and it is the same
  // object as before.
  EXPECT_EQ(Names(Available()), (std::vector<std::string>{"Bot", "Pros"}));
  EXPECT_EQ(Available()[1]->GetPlayer(), pros);
}

// ---------------------------------------------------------------------------
// Accept, back and cancel

TEST_F(WhosPlayingShellTest, AcceptReportsWhatIsWrongAndStays) {
  // A box carries either a text id with an empty text, or id 0 with a text already filled in, so
  // each case expects one of the two. Type of play 5 shows both counts: one golfer lacks 3 to make
  // four, and five golfers lack 1 to make six.
  const struct {
    const char* what;
    PLAYGOLFTYPE type;
    int typeOfPlay;
    int humans;
    DWORD text;
    const char* shown;  // the text as filled in, for a text given whole
  } cases[] = {
      {"more golfers than a round holds", PLAYGOLF_LOCAL, 1, 9, 29244, ""},
      {"three golfers missing", PLAYGOLF_LOCAL, 5, 1, 0, "3 more"},
      {"a team not whole", PLAYGOLF_LOCAL, 5, 5, 0, "1 for teams"},
      {"a client with too many golfers", PLAYGOLF_LAN, 1, 4, 29239, ""},
  };
  // Each line is a text id, a tab and the text; %d takes the number of missing golfers.
  Language::LoadTextTableFromText("29242\t%d more\n29243\t%d for teams\n", "setup texts");
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    // The golfers of the case before are still in the live game and would be counted again.
    Selected().Flush();
    Settings().GameType(c.type);
    Settings().TypeOfPlay(TYPEOFPLAY(c.typeOfPlay));
    for (int i = 0; i < c.humans; ++i) Add(Selected(), ("Golfer " + std::to_string(i)).c_str());
    CWhosPlayingShell* shell = Open();
    // Counted after opening, so a box raised by the opening itself is not taken for one raised by
    // OnNext().
    const std::size_t before = Boxes().size();
    EXPECT_FALSE(shell->OnNext());
    ASSERT_EQ(Boxes().size(), before + 1);
    EXPECT_EQ(Boxes().back().textId, c.text);
    EXPECT_EQ(Boxes().back().text, c.shown);
    EXPECT_EQ(Boxes().back().captionId, Title());
    EXPECT_FALSE(shell->IsClosedForward());
    root.RemoveAllChildren();
  }
}

// The validation result packs two counts into one negative number. From -1 down to -10 it is the
// number of golfers missing, so -3 gives "3 more"; below -10 the part beyond ten is the number
// missing for whole teams, so -12 gives 12 - 10 = 2. The value -10 still belongs to the first
// kind.
TEST_F(WhosPlayingShellTest, MissingGolfersAreCountedByTheirKind) {
  Language::LoadTextTableFromText("29242\t%d more\n29243\t%d for teams\n", "setup texts");
  const struct {
    int validation;
    const char* shown;
  } cases[] = {{-12, "2 for teams"}, {-3, "3 more"}, {-10, "10 more"}, {-11, "1 for teams"}};
  for (const auto& c : cases) {
    // Static, so no shell has to be open; the second argument comes back as the caption id.
    CWhosPlayingShell::ShowMissingGolfers(c.validation, 33);
    EXPECT_EQ(Boxes().back().text, c.shown) << c.validation;
    EXPECT_EQ(Boxes().back().captionId, 33u);
    EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_OK));
  }
}

// One golfer is enough for type of play 1, which the fixture sets, so OnNext() passes its checks
// and the exit code depends on the game type alone.
TEST_F(WhosPlayingShellTest, AcceptLeadsToTheCourseOrTheWaitScreen) {
  const struct {
    PLAYGOLFTYPE type;
    int exit;
  } cases[] = {{PLAYGOLF_LOCAL, 155}, {PLAYGOLF_LAN, 160}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.exit);
    Selected().Flush();
    Settings().GameType(c.type);
    Add(Selected(), "Ann");
    CPlayerSelectShell::ResetRememberedSeason();
    CWhosPlayingShell* shell = Open();
    EXPECT_TRUE(shell->OnNext());
    EXPECT_TRUE(shell->IsClosedForward());
    EXPECT_EQ(shell->GetExitCode(), c.exit);
    root.RemoveAllChildren();
  }
}

// No golfer is selected in these cases, so leaving backwards is not held up by the checks OnNext()
// makes. Practice goes back to the same exit as cancel, 102, while a local game goes back to 156.
TEST_F(WhosPlayingShellTest, BackAndCancelLeadBackWithoutTheGolfers) {
  const struct {
    const char* what;
    PLAYGOLFTYPE type;
    bool cancel;
    int exit;
  } cases[] = {
      {"back from a game", PLAYGOLF_LOCAL, false, 156},
      {"back from practice", PLAYGOLF_PRACTICE, false, 102},
      {"cancel", PLAYGOLF_LOCAL, true, 102},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    Settings().GameType(c.type);
    CWhosPlayingShell* shell = Open();
    EXPECT_TRUE(c.cancel ? shell->OnCancel() : shell->OnBack());
    EXPECT_TRUE(shell->IsClosedBack());
    EXPECT_EQ(shell->GetExitCode(), c.exit);
    root.RemoveAllChildren();
  }
}

// ---------------------------------------------------------------------------
// Adding and removing golfers

TEST_F(WhosPlayingShellTest, AddAndRemoveMoveGolfersAndTheFirstRowStays) {
  Add(Selected(), "Ann");
  Add(Available(), "Bea");
  Add(Available(), "Cal");
  CWhosPlayingShell* shell = Open();
  // Nothing highlighted but the first selected golfer: neither button acts.
  shell->ExecuteCommand(CPlayerSelectShell::kAddCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});
  EXPECT_FALSE(shell->IsAddEnabled());
  shell->ExecuteCommand(CPlayerSelectShell::kRemoveCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});

  // Cal is in row 1. Adding him puts him behind Ann in selected row 1 and moves the highlight
  // along with him, which is why Remove becomes enabled and Add does not stay so.
  shell->SelectAvailableRow(1);
  // The tick comes between a change of highlight and the look at the buttons, which are brought up
  // to date by then.
  Tick();
  EXPECT_TRUE(shell->IsAddEnabled());
  EXPECT_FALSE(shell->IsRemoveEnabled());
  shell->ExecuteCommand(CPlayerSelectShell::kAddCommand);
  EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann", "Cal"}));
  EXPECT_EQ(Names(Available()), std::vector<std::string>{"Bea"});
  EXPECT_EQ(shell->GetSelectedRow(), 1);
  EXPECT_TRUE(shell->IsRemoveEnabled());
  EXPECT_FALSE(shell->IsAddEnabled());

  // The first row stays in a game that is not remote, and shows no Remove.
  shell->SelectSelectedRow(0);
  Tick();
  EXPECT_FALSE(shell->IsRemoveEnabled());
  EXPECT_TRUE(shell->GetKindCycle()->IsDisabled());
  // The command is run although the button is disabled: the shell has to refuse it itself, not
  // rely on the button.
  shell->ExecuteCommand(CPlayerSelectShell::kRemoveCommand);
  EXPECT_EQ(Names(Selected()), (std::vector<std::string>{"Ann", "Cal"}));

  shell->SelectSelectedRow(1);
  Tick();
  shell->ExecuteCommand(CPlayerSelectShell::kRemoveCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Names(Available()), (std::vector<std::string>{"Bea", "Cal"}));
  // The highlight follows Cal back to row 1 of the available list, so he could be added again at
  // once.
  EXPECT_EQ(shell->GetAvailableRow(), 1);
  EXPECT_TRUE(shell->IsAddEnabled());
  EXPECT_FALSE(shell->IsRemoveEnabled());
}

// The handicap of -2 is refused because this local game uses handicaps. The refusal is shown in a
// box with an OK button, and the golfer stays out of the selected list.
TEST_F(WhosPlayingShellTest, ARefusedGolferIsNotAdded) {
  Settings().UseHandicap(true);
  Add(Selected(), "Ann");
  Add<PlusHandicapGolfer>(Available(), "Plus");
  CWhosPlayingShell* shell = Open();
  shell->SelectAvailableRow(0);
  Tick();
  shell->ExecuteCommand(CPlayerSelectShell::kAddCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().captionId, 24000u);
  EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_OK));
}

TEST_F(WhosPlayingShellTest, AnEligibilityRefusalNamesTheTournamentsRule) {
  // The refusal texts hold a %s that is filled with the text of the tournament's own rule: 29249
  // takes the eligibility rule and 29247 the cut rule.
  Language::LoadTextTableFromText(
      "29249\tNot eligible: %s.\n30132\tinvited golfers only\n"
      "29247\tCut: %s.\n29905\tthe leading 50\n",
      "refusals");
  // Ann's 3 leads to refusal 29249, and eligibility rule 2 fills it with text 30132. Bea's 2 leads
  // to 29247, and cut rule 2 fills it with text 29905.
  Engine::TourRecord record = Season({{3, 0, 0, 0, "Ann"}, {2, 0, 0, 0, "Bea"}});
  record.events[0].eligibilityRule = 2;
  record.events[0].cutRule = 2;
  LoadSeason(record);
  Add(Available(), "Ann");
  Add(Available(), "Bea");
  // Nobody may enter: the screen first offers to finish the tournament.
  booted.sink.QueueAnswer(IDNO);
  CWhosPlayingShell* shell = Open();
  EXPECT_EQ(Boxes().back().textId, 29238u);
  const struct {
    int row;
    const char* text;
  } cases[] = {{0, "Not eligible: invited golfers only."}, {1, "Cut: the leading 50."}};
  for (const auto& c : cases) {
    shell->SelectAvailableRow(c.row);
    Tick();
    shell->ExecuteCommand(CPlayerSelectShell::kAddCommand);
    EXPECT_EQ(Boxes().back().text, c.text);
    EXPECT_EQ(Selected().GetSize(), 0);
  }
}

// Practice has one place, so adding swaps the two golfers instead of appending. This is the one
// way the first row changes here, since Remove leaves it alone in a game that is not remote.
TEST_F(WhosPlayingShellTest, InPracticeTheAddedGolferTakesThePlaceOfTheOneChosen) {
  Settings().GameType(PLAYGOLF_PRACTICE);
  Add(Selected(), "Ann");
  Add(Available(), "Bea");
  CWhosPlayingShell* shell = Open();
  shell->SelectAvailableRow(0);
  Tick();
  shell->ExecuteCommand(CPlayerSelectShell::kAddCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Bea"});
  EXPECT_EQ(Names(Available()), std::vector<std::string>{"Ann"});
  // After the swap one golfer is selected again, which is what accepting needs.
  EXPECT_TRUE(shell->OnNext());
}

// A local golfer moves to the available list without a question. A remote one is asked about
// first, and after a yes he is in neither list.
TEST_F(WhosPlayingShellTest, ARemoteGolferIsRemovedOnlyWhenConfirmedAndIsDeleted) {
  Settings().GameType(PLAYGOLF_LAN);
  Add(Selected(), "Ann");
  AddRemote(Selected(), "Far");
  CWhosPlayingShell* shell = Open();
  shell->SelectSelectedRow(1);
  Tick();
  EXPECT_TRUE(shell->GetKindCycle()->IsDisabled());
  booted.sink.QueueAnswer(IDNO);
  shell->ExecuteCommand(CPlayerSelectShell::kRemoveCommand);
  EXPECT_EQ(Boxes().back().textId, 27495u);
  EXPECT_EQ(Selected().GetSize(), 2);
  booted.sink.QueueAnswer(IDYES);
  shell->ExecuteCommand(CPlayerSelectShell::kRemoveCommand);
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Ann"});
  EXPECT_EQ(Available().FindByName("Far"), -1);
  EXPECT_FALSE(shell->IsPanelShown());
  // The panel showed the golfer who is now gone, so the shell must let go of him and hide the
  // panel rather than keep a stale pointer.
  EXPECT_EQ(shell->GetCurrentGolfer(), nullptr);
}

TEST_F(WhosPlayingShellTest, TheListsShowKindsAndTheFeaturedGolferFirst) {
  Add(Selected(), "Ann");
  Add<AIGolfer>(Selected(), "Bot");
  Add(Available(), "Abe");
  Add(Available(), kFeaturedGolfer);
  Add(Available(), "Zed");
  CWhosPlayingShell* shell = Open();
  EXPECT_EQ(Names(Available()), (std::vector<std::string>{kFeaturedGolfer, "Abe", "Zed"}));
  CGraphicListBoxShell* list = shell->GetSelectedList();
  // The list's picture state is 1 for a human and 0 for a computer golfer.
  EXPECT_EQ(list->GetItemState(0), 1);
  EXPECT_EQ(list->GetItemState(1), 0);
  // A click in the picture column of the highlighted computer golfer makes him human.
  shell->SelectSelectedRow(1);
  Tick();
  // The cycle counts the other way round from the picture state: 0 is human and 1 is computer.
  // Mixing up the two numberings would swap the kinds.
  EXPECT_EQ(shell->GetKindCycle()->GetCurrent(), 1);
  EXPECT_TRUE(shell->GetAbilityButton()->IsShown());
  // The height adds up to 132, which lies in the second row, where the highlighted golfer is.
  Mouse(WM_LBUTTONDOWN, 755, 108 + 19 + 5);
  Tick();
  EXPECT_TRUE(Selected()[1]->GetPlayer()->IsLocalHuman());
  EXPECT_EQ(shell->GetKindCycle()->GetCurrent(), 0);
  EXPECT_FALSE(shell->GetAbilityButton()->IsShown());
}

// The game prescribes 2 and 1024 while Ann has 1 and 256. Both cycles are disabled but show her
// own values, and applying the panel succeeds without writing the game's values into her.
TEST_F(WhosPlayingShellTest, AFixedDifficultyOrControlMethodIsShownButKept) {
  Settings().DifficultySetting(static_cast<DifficultyLevel>(2));
  Settings().ControlMethod(1024);
  HumanPlayer* ann = Add(Selected(), "Ann");
  ann->SetDifficultyLevel(1);
  ann->SetControlMethod(256);
  CWhosPlayingShell* shell = Open();
  EXPECT_EQ(shell->GetCurrentGolfer()->GetPlayer(), ann);
  EXPECT_TRUE(shell->GetDifficultyCycle()->IsDisabled());
  EXPECT_TRUE(shell->GetControlCycle()->IsDisabled());
  EXPECT_EQ(shell->GetDifficultyCycle()->GetCurrent(), 1);
  EXPECT_EQ(shell->GetControlCycle()->GetCurrentItemData(), 256);
  EXPECT_TRUE(shell->ApplyPanel());
  EXPECT_EQ(ann->GetDifficultyLevel(false), 1);
  EXPECT_EQ(ann->GetControlMethod(false), 256u);
}

TEST_F(WhosPlayingShellTest, MugShotsComeOnlyFromThePlayersFolder) {
  ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("data/players/generic_hv_pic.dds"), "fallback"));
  ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("data/players/face.dds"), "face"));
  // Lies two folders above the players folder, exactly where the case "..\\..\\secret.dds" points.
  // The file exists, so the fallback there comes from the name and not from a missing file.
  ASSERT_TRUE(Support::WriteTextFile(Support::InstallPath("secret.dds"), "secret"));
  HumanPlayer* ann = Add(Selected(), "Ann");
  const struct {
    const char* name;
    const char* shown;
  } cases[] = {
      {"face.dds", "face.dds"},
      {"..\\..\\secret.dds", "generic_hv_pic.dds"},
      {"sub\\face.dds", "generic_hv_pic.dds"},
      {"face.png", "generic_hv_pic.dds"},
      {"missing.dds", "generic_hv_pic.dds"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Set before opening, as the shell shows the picture of the first selected golfer when it
    // opens.
    ann->SetMugShot(c.name);
    CWhosPlayingShell* shell = Open();
    EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(c.shown));
    // A created golfer chooses his picture with the arrows.
    EXPECT_TRUE(shell->AreArrowsShown());
    root.RemoveAllChildren();
  }
  CWhosPlayingShell* shell = Open();
  const int count = static_cast<int>(shell->GetMugShotNames().size());
  // The two files written into the players folder; the one outside it is not offered.
  ASSERT_EQ(count, 2);
  // The golfer's picture is not listed: Next starts at the first, Previous wraps to the last.
  shell->ExecuteCommand(CPlayerSelectShell::kNextPicture);
  EXPECT_STREQ(ann->GetMugShot(), shell->GetMugShotNames()[0].c_str());
  // Ann still has "missing.dds" from the last case. Next took her to index 0, and one step back
  // from there wraps to index 1, the last.
  shell->ExecuteCommand(CPlayerSelectShell::kPreviousPicture);
  EXPECT_STREQ(ann->GetMugShot(), shell->GetMugShotNames()[static_cast<std::size_t>(count - 1)].c_str());
  EXPECT_EQ(shell->GetShownPicture(), Engine::MugShotPath(ann->GetMugShot()));
}

// Types 10 to 12 are the local kinds and 20 to 22 the same kinds played remotely. Type 21 is read
// as the remote prefix followed by the text for 11. Numbers next to these ranges, such as 13 and
// 23, give "-".
TEST_F(WhosPlayingShellTest, PlayerTypeTextsNameEachKind) {
  // The blank at the end of the remote text is what separates the two words in "Remote Human".
  Language::LoadTextTableFromText("29231\tRemote \n29232\tComputer\n29233\tHuman\n29234\tGroup\n", "kinds");
  const struct {
    BYTE type;
    const char* text;
  } cases[] = {{10, "Human"},
               {11, "Computer"},
               {12, "Group"},
               {20, "Remote Human"},
               {21, "Remote Computer"},
               {22, "Remote Group"},
               {13, "-"},
               {0, "-"},
               {23, "-"}};
  for (const auto& c : cases) {
    CString text;
    GetPlayerTypeText(c.type, text);
    // Widened to int because a BYTE would be printed as a character in the failure message.
    EXPECT_STREQ(text, c.text) << int{c.type};
  }
}

// ---------------------------------------------------------------------------
// Seasons

TEST_F(WhosPlayingShellTest, ARoundSavedMidWayIsOfferedAtOnce) {
  Settings().GameType(kSeasonGame);
  Engine::TourRecord record = Season();
  record.savedMidRound = true;
  // Both answers run on a freshly written season, so the second pass does not start from what the
  // first left behind.
  for (const int answer : {IDCANCEL, IDOK}) {
    SCOPED_TRACE(answer);
    LoadSeason(record);
    Add(Selected(), "Ann");
    booted.sink.QueueAnswer(answer);
    // Built without a tick, so the question is still waiting in the queue; the test looks at it
    // and then runs it itself.
    CWhosPlayingShell* shell = Build();
    EXPECT_EQ(shell->PeekCommand(), CWhosPlayingShell::kAskResumeMidRound);
    shell->ExecuteCommand(CWhosPlayingShell::kAskResumeMidRound);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().textId, 29250u);
    EXPECT_EQ(Boxes().back().flags, static_cast<DWORD>(MB_OKCANCEL));
    EXPECT_EQ(shell->GetExitCode(), answer == IDOK ? 130 : 156);
    if (answer == IDOK) {
      EXPECT_EQ(Names(Available()), std::vector<std::string>{"Ann"});
    }
    // Ann ends in a different list depending on the answer, so both are emptied.
    Selected().Flush();
    Available().Flush();
    root.RemoveAllChildren();
  }
}

TEST_F(WhosPlayingShellTest, ASeasonNobodyMayEnterIsFinishedWhenTheUserAgrees) {
  Settings().GameType(kSeasonGame);
  // Eligibility 1 is refused, so the available golfer cannot enter and nobody is left to play the
  // two rounds.
  LoadSeason(Season({{1, 0, 0, 0, "Ann"}}, 2));
  Add(Available(), "Ann");
  booted.sink.QueueAnswer(IDYES);
  CWhosPlayingShell* shell = Build();
  EXPECT_EQ(shell->PeekCommand(), CWhosPlayingShell::kAskFinishTournament);
  shell->ExecuteCommand(CWhosPlayingShell::kAskFinishTournament);
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().textId, 29238u);
  // Without opponents every round is played out and the tournament finished.
  EXPECT_EQ(shell->GetExitCode(), 156);
  // Read from the file and not from the loaded season, which shows that the result was written
  // back: completed, with the current round at 2.
  const Engine::TourRecord saved = Support::ReadTour("season.tour");
  EXPECT_TRUE(saved.events[0].completed);
  EXPECT_EQ(saved.events[0].currentRound, 2);
}

TEST_F(WhosPlayingShellTest, FinishingWithOpponentsGoesOnWithoutTheUser) {
  Settings().GameType(kSeasonGame);
  Engine::TourRecord record = Season();
  record.events[0].opponents = "Club Pros";
  LoadSeason(record);
  // Starts without members and bears the name the event gives for its opponents. The member found
  // at the end can therefore come only from the player file written below.
  AIGroup* pros = AddGroup(Selected(), "Club Pros", {});
  ASSERT_TRUE(Engine::MakeFolders(pros->GetFolder()));
  ASSERT_EQ(Engine::WritePlayerFile((pros->GetFolder() + "\\Pro A.plr").c_str(), AIGolfer("Pro A")),
            static_cast<DWORD>(ERROR_SUCCESS));
  CWhosPlayingShell* shell = Build();
  booted.sink.QueueAnswer(IDYES);
  // False although the user agreed: the shell does not close on this call but through
  // kFinishTournament, which the test runs next. With the group held off the lists, no golfer is
  // selected here.
  EXPECT_FALSE(shell->OnNext());
  EXPECT_EQ(Boxes().back().textId, 29237u);
  shell->ExecuteCommand(CWhosPlayingShell::kFinishTournament);
  EXPECT_EQ(shell->GetExitCode(), 155);
  EXPECT_TRUE(shell->IsClosedForward());
  // Unlike the season without opponents, the tournament is not completed; the shell closes forward
  // with 155, the exit of an accepted local game.
  EXPECT_FALSE(Support::ReadTour("season.tour").events[0].completed);
  // The group goes back to the selected golfers with the screen, with its golfers loaded.
  root.RemoveAllChildren();
  EXPECT_EQ(Names(Selected()), std::vector<std::string>{"Club Pros"});
  EXPECT_EQ(pros->GetGroupList()->GetSize(), 1);
}

// The remembered path is static and survives the shell. Taking the shell off the root keeps it,
// while leaving through OnCancel() empties it.
TEST_F(WhosPlayingShellTest, TheSeasonIsRememberedUntilTheScreenIsLeftItsOwnWay) {
  LoadSeason(Season());
  Add(Selected(), "Ann");
  CWhosPlayingShell* shell = Open();
  EXPECT_STREQ(CPlayerSelectShell::RememberedSeason(), "season.tour");
  // Another screen may drop the season; the next player select screen reloads it.
  SeasonCommand().RemoveAll();
  root.RemoveAllChildren();
  // No season is loaded at this point, so the valid season checked next was read again from the
  // remembered path.
  Open();
  EXPECT_TRUE(SeasonCommand().IsValidSeason());
  root.RemoveAllChildren();
  shell = Open();
  shell->OnCancel();
  EXPECT_STREQ(CPlayerSelectShell::RememberedSeason(), "");
}

}  // namespace
}  // namespace ScreenTests
