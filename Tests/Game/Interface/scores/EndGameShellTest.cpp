/*
 * Drives the results screen shown when a round ends and checks what it decides from the settings
 * and the selected golfers. The fixture sets up a local game in which a play-off is possible,
 * golfers are put in the selected list with a pairing, a total and a side, and the screen is hung
 * below an owner that records exit codes. A tick then lets the screen stay up or leave by itself.
 * The outcome is read from those exit codes, the raised message boxes, the labels, and the
 * settings and player lists the screen changed. Settings and lists are reached through the system
 * command and are shared state, so tables of cases reset what an earlier row left behind.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "AppShell.h"
#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Support/ScreenText.h"
#include "Support/ShellQueries.h"
#include "Utils/Utils.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/players/HumanPlayer.h"
#include "model/players/Team.h"
#include "records/SkillsDisplayShell.h"
#include "scene/frames/AnimatedText.h"
#include "scores/EndGameShell.h"
#include "scores/ScoreShell.h"

namespace HudTests {
namespace {

using Owner = ExitCodeOwner;

// Golfers must be added before Open(), because the screen weighs up the tie in its first tick.
// Settings() reaches state outside the fixture, which is why the destructor empties the player
// lists.
class EndGameShellTest : public HudTest {
 protected:
  EndGameShellTest() {
    // The texts given here are the ones expectations spell out or look up, so the tests don't
    // depend on the game's own language files. Where a message has no entry here, as with 24125,
    // its id is compared instead.
    Language::LoadTextTableFromText(
        "24037\t--\n24116\t%s wins the sudden death\n24117\t%s wins the play-off\n25139\t%s wins the event\n"
        "25473\tRound Results\n25475\tName\n",
        "results");
    // These values together allow a play-off: a local game of type 1 with sudden death on and
    // pairing 0 watched. NoPlayOffWhereItCannotBePlayed changes them one at a time.
    CGameSettings& s = Settings();
    s.GameType(PLAYGOLF_LOCAL);
    s.UserMode(USERMODE_GAME);
    s.TypeOfPlay(static_cast<TYPEOFPLAY>(1));
    s.SuddenDeath(true);
    s.WatchGroup(0);
    s.FirstHoleNumber(1);
    s.LastHoleNumber(18);
    root.AddChild(owner);
  }
  ~EndGameShellTest() override {
    // The screens go first, then the lists they read. All this happens in the destructor's body,
    // so the lists are emptied before the member teams, which the golfers were added to, are
    // destroyed.
    root.RemoveAllChildren();
    Settings().FlushSelectedPlayers();
    Settings().FlushAvailablePlayers();
  }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }

  // A golfer of the selected list with its total and side (a side of its own by default).
  CPlayer* Golfer(const char* name, int pairing, int total, CTeam* team = nullptr) {
    auto golfer = std::make_unique<HumanPlayer>(name);
    golfer->Pairing(pairing);
    golfer->SetTotalScore(total);
    // Golfers on one side cannot tie with each other, so each golfer gets a separate side unless
    // the caller passes one. The vector holds pointers, so a CTeam keeps its address when the
    // vector grows.
    if (!team) {
      teams.push_back(std::make_unique<CTeam>());
      team = teams.back().get();
    }
    team->AddMember(golfer.get());
    // The raw pointer is taken before the move, since the unique_ptr is empty afterwards. Callers
    // use it to read back the pairing or to set winnings.
    CPlayer* player = golfer.get();
    static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(golfer));
    return player;
  }
  std::vector<std::string> Selected() {
    std::vector<std::string> names;
    const PlayerRefArray& list = *Settings().GetSelectedPlayers();
    // Each entry is asked for its golfer's name, so this must not be called while the list holds a
    // reference without a golfer.
    for (int i = 0; i < list.GetSize(); ++i) names.push_back(list[i]->GetPlayer()->GetName());
    return names;
  }
  std::vector<std::string> Available() {
    std::vector<std::string> names;
    const PlayerRefArray& list = *Settings().GetAvailablePlayers();
    for (int i = 0; i < list.GetSize(); ++i) names.push_back(list[i]->GetPlayer()->GetName());
    return names;
  }

  GenericEndGameShell* Open() {
    // One tick is enough for the screen to leave by itself when a play-off hole starts or no
    // pairing is watched. The returned pointer may be used only while IsUp() holds; tests that
    // expect the screen to leave ignore it.
    auto* screen = new GenericEndGameShell(nullptr);
    owner->AddChild(screen);
    Tick();
    return screen;
  }
  bool IsUp() { return !Support::ChildrenOf<GenericEndGameShell>(*owner).empty(); }
  // Presses continue on the screen that is up; answers the exit code it left.
  int Continue(GenericEndGameShell* screen) {
    // The command is only posted here and takes effect during the ticks. The exit code must
    // therefore be read after them, and a test that goes on opens a new screen.
    screen->PostCommand(EndGameShell::kContinueCommand);
    Tick();
    Tick();
    return LastExit();
  }
  // The value -99 means that no exit code was recorded. Codes pile up over several screens and the
  // latest is answered, so a test that expects the same code twice has to clear the list in
  // between.
  int LastExit() const { return owner->exitCodes.empty() ? -99 : owner->exitCodes.back(); }
  std::vector<Support::RaisedBox> Boxes() { return booted.sink.Boxes(); }

  Owner* owner = new Owner;
  // Owns the sides made for golfers without a given team. It is not cleared between the rows of a
  // table, so the sides outlive the golfers flushed there.
  std::vector<std::unique_ptr<CTeam>> teams;
};

// ---------------------------------------------------------------------------
// Ties and play-offs

TEST_F(EndGameShellTest, ATieNeedsTheBestTotalSharedAcrossSides) {
  // A has a side of its own, and with sameTeam B and C share one. In the second row B and C both
  // stand at -1, the best total, but on one side, so there is no tie. The best is the lowest total
  // for types 1 and 3 and the highest for 2, 4 and 7: totals of 2, 5 and 5 give -1 no meaning in
  // skins, where 5 leads and is tied.
  const struct {
    int typeOfPlay;
    bool sameTeam;
    int a, b, c;
    bool tie;
    int best;
  } rows[] = {
      {1, false, 2, -1, -1, true, -1},                                   // two sides share the lowest total
      {1, true, 2, -1, -1, false, -1},                                   // one side's two golfers never tie
      {1, false, -1, 3, 0, false, -1},                                   // a clear leader
      {7, false, 2, 5, 5, true, 5},                                      // skins: the most skins lead
      {7, false, 5, 2, 2, false, 5},    {2, false, -2, 2, 0, false, 2},  // a match: the most holes up lead
      {4, false, 30, 34, 34, true, 34},                                  // Stableford: the most points lead
      {3, false, 2, -1, 0, false, -1},                                   // best ball: the fewest strokes lead
  };
  for (const auto& row : rows) {
    Settings().FlushSelectedPlayers();
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(row.typeOfPlay));
    CTeam shared;
    Golfer("A", 0, row.a);
    Golfer("B", 0, row.b, row.sameTeam ? &shared : nullptr);
    Golfer("C", 0, row.c, row.sameTeam ? &shared : nullptr);
    // The screen is not added to the owner and gets no tick. The two queries are thus asked
    // directly, and a tie cannot start a play-off that would change the lists. Without a parent,
    // it has to be deleted by hand.
    auto* screen = new GenericEndGameShell(nullptr);
    EXPECT_EQ(screen->CheckForTie(), row.tie) << row.typeOfPlay << " " << row.a << row.b << row.c;
    EXPECT_EQ(screen->GetWinningScore(), row.best);
    DeleteShell(screen);
    // The golfers must leave the list before `shared` goes out of scope at the end of this pass,
    // as two of them may belong to it.
    Settings().FlushSelectedPlayers();
  }
}

// With an empty selected list the name label keeps its heading, text 25475, and the score card
// command opens nothing. Continue still has to work, or the player could not leave the screen.
TEST_F(EndGameShellTest, WithoutGolfersThereIsNoTieNoCardAndContinueEndsTheRound) {
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  EXPECT_FALSE(screen->IsTieForLead());
  EXPECT_TRUE(screen->GetListedPlayers().IsEmpty());
  EXPECT_EQ(Support::Text(screen->GetNameText()), Support::TextOf(25475));
  screen->PostCommand(EndGameShell::kScoreCardCommand);
  Tick();
  EXPECT_TRUE(Support::ChildrenOf<CScoreShell>(*screen).empty());
  EXPECT_EQ(Continue(screen), APPSHELL_ROUND_OVER);
}

TEST_F(EndGameShellTest, ATieWithTheWatchedPairingGoesStraightToAPlayOffHole) {
  // In the first row A is watched in pairing 0 and B plays in pairing 1. Afterwards A is in 1, B
  // in 0 and the watched pairing is 1, so the watch has moved along with A. In the second row both
  // share pairing 0 and nothing moves.
  const struct {
    int pairingA, pairingB;
    int watchedAfter;
    int pairingAAfter, pairingBAfter;
  } rows[] = {
      {0, 1, 1, 1, 0},  // one tied golfer watched, one not
      {0, 0, 0, 0, 0},  // both watched
  };
  for (const auto& row : rows) {
    Settings().FlushSelectedPlayers();
    Settings().FlushAvailablePlayers();
    Settings().WatchGroup(0);
    // The play-off started by the row before turned InSuddenDeath on, cleared GameOver and set
    // both holes to 18. Each row has to begin again from a finished round of 18 holes.
    Settings().InSuddenDeath(false);
    Settings().GameOver(true);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(18);
    // Both rows expect the same exit code, so the code of the first must not be able to satisfy
    // the second.
    owner->exitCodes.clear();
    CPlayer* a = Golfer("A", row.pairingA, -2);
    Golfer("Out", 0, 4);
    CPlayer* b = Golfer("B", row.pairingB, -2);
    Open();
    // Nothing was drawn: the screen went on at once, announcing the play-off.
    EXPECT_FALSE(IsUp());
    EXPECT_EQ(LastExit(), APPSHELL_RESTART_ROUND);
    ASSERT_FALSE(Boxes().empty());
    EXPECT_EQ(Boxes().back().textId, 24125u);
    EXPECT_EQ(Selected(), (std::vector<std::string>{"A", "B"}));
    // The golfer who dropped out is kept, with the players to choose.
    EXPECT_EQ(Available(), std::vector<std::string>{"Out"});
    // The argument -1 asks for the pairing without setting it, whereas Golfer() passes 0 or more
    // to set one. RunningHoleNumber(-1) below is used in the same way.
    EXPECT_EQ(a->Pairing(-1), row.pairingAAfter);
    EXPECT_EQ(b->Pairing(-1), row.pairingBAfter);
    EXPECT_EQ(Settings().WatchGroup(), row.watchedAfter);
    EXPECT_TRUE(Settings().InSuddenDeath());
    EXPECT_FALSE(Settings().GameOver());
    // The play-off replays the round's last hole.
    EXPECT_EQ(Settings().FirstHoleNumber(), 18);
    EXPECT_EQ(Settings().LastHoleNumber(), 18);
    EXPECT_EQ(a->RunningHoleNumber(-1), 18);
  }
}

TEST_F(EndGameShellTest, PlayOffHolesFollowOneAnotherAroundTheCourse) {
  CGameSettings& s = Settings();
  // Holes are numbered through all four rounds, so 72 is the 18th hole of the fourth round: 72 - 3
  // * 18 = 18. The play-off starts there, then wraps from 18 to 1 and goes on to 2.
  s.FirstHoleNumber(55);
  s.LastHoleNumber(72);
  s.SetSuddenDeathStartingHole();
  EXPECT_EQ(s.FirstHoleNumber(), 18);
  s.InSuddenDeath(true);
  s.SetSuddenDeathNextHole();
  EXPECT_EQ(s.FirstHoleNumber(), 1);
  EXPECT_EQ(s.LastHoleNumber(), 1);
  s.SetSuddenDeathNextHole();
  EXPECT_EQ(s.FirstHoleNumber(), 2);
  // Outside sudden death the call takes the round's last hole instead of moving on. First stands
  // at 2 and last at 9, so an advance would have given 3 or 10, not 9.
  s.InSuddenDeath(false);
  s.LastHoleNumber(9);
  s.SetSuddenDeathNextHole();
  EXPECT_EQ(s.FirstHoleNumber(), 9);
}

TEST_F(EndGameShellTest, ATieAmongOthersIsWonAtRandomAndTheRoundEnds) {
  // The watched golfer's 3 is out of the tie at -1, so there is nothing for the player to play and
  // the screen draws a winner itself. It stays up to show the result, unlike in a play-off with
  // the watched pairing.
  Golfer("Watched", 0, 3);
  Golfer("Ann", 1, -1);
  Golfer("Bea", 2, -1);
  SetRandomSeed(7);
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  ASSERT_TRUE(screen->WasPlayoffSimulated());
  const std::string winner = screen->GetSimulatedWinnerName().GetString();
  // Either name is accepted, so the test does not hang on the sequence the seed produces. The box
  // must name the same golfer the screen reports.
  EXPECT_TRUE(winner == "Ann" || winner == "Bea") << winner;
  EXPECT_TRUE(Settings().SuddenDeathWasSimulated());
  ASSERT_FALSE(Boxes().empty());
  EXPECT_EQ(Boxes().back().text, winner + " wins the play-off");
  EXPECT_EQ(Boxes().back().captionId, 24000u);
  EXPECT_EQ(Continue(screen), APPSHELL_ROUND_OVER);
  // A simulated play-off drops nobody: all three golfers remain selected, whereas a play-off hole
  // moves the others to the available list.
  EXPECT_EQ(Selected().size(), 3u);
}

TEST_F(EndGameShellTest, NoPlayOffWhereItCannotBePlayed) {
  // Each row changes one setting from a state where the tie between A and B, both in the watched
  // pairing, would start a play-off hole. The tie itself is still reported; only its playing and
  // its simulation are ruled out.
  const struct {
    const char* what;
    void (*set)(CGameSettings&);
  } rows[] = {
      {"skins", [](CGameSettings& s) { s.TypeOfPlay(TYPEOFPLAY_SKINS); }},
      {"practice", [](CGameSettings& s) { s.GameType(PLAYGOLF_PRACTICE); }},
      {"remote", [](CGameSettings& s) { s.GameType(PLAYGOLF_LAN); }},
      {"no sudden death", [](CGameSettings& s) { s.SuddenDeath(false); }},
  };
  for (const auto& row : rows) {
    Settings().FlushSelectedPlayers();
    // The settings a row may change are put back first, so that a row is refused for its own
    // reason and not for the one before.
    Settings().GameType(PLAYGOLF_LOCAL);
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(1));
    Settings().SuddenDeath(true);
    row.set(Settings());
    Golfer("A", 0, 1);
    Golfer("B", 0, 1);
    GenericEndGameShell* screen = Open();
    ASSERT_TRUE(IsUp()) << row.what;
    EXPECT_TRUE(screen->IsTieForLead()) << row.what;
    EXPECT_FALSE(screen->WasPlayoffSimulated()) << row.what;
    EXPECT_EQ(Continue(screen), APPSHELL_ROUND_OVER) << row.what;
    EXPECT_EQ(Selected().size(), 2u) << row.what;
  }
}

TEST_F(EndGameShellTest, A72HoleEventGoesOnToItsNextRoundUntilTheLast) {
  // A round is 18 holes, so continuing after 1 to 18 sets 19 to 36, and so on up to 55 to 72. From
  // there the round is over and the range stays as it is. Without FourRounds even the first round
  // ends the event.
  const struct {
    bool fourRounds;
    int first;
    int exit;
    int nextFirst, nextLast;
  } rows[] = {
      {true, 1, APPSHELL_NEXT_ROUND, 19, 36},  {true, 19, APPSHELL_NEXT_ROUND, 37, 54},
      {true, 37, APPSHELL_NEXT_ROUND, 55, 72}, {true, 55, APPSHELL_ROUND_OVER, 55, 72},
      {false, 1, APPSHELL_ROUND_OVER, 1, 18},
  };
  // One golfer is enough and stays for all the rows. Being alone, he cannot tie, so no play-off
  // gets in the way of the exit codes.
  Golfer("A", 0, 1);
  for (const auto& row : rows) {
    Settings().FourRounds(row.fourRounds);
    Settings().FirstHoleNumber(row.first);
    Settings().LastHoleNumber(row.first + 17);
    GenericEndGameShell* screen = Open();
    ASSERT_TRUE(IsUp()) << row.first;
    EXPECT_EQ(Continue(screen), row.exit) << row.first;
    EXPECT_EQ(Settings().FirstHoleNumber(), row.nextFirst);
    EXPECT_EQ(Settings().LastHoleNumber(), row.nextLast);
  }
}

TEST_F(EndGameShellTest, WithNoWatchedPairingTheScreenEndsBeforeItIsDrawn) {
  Golfer("A", 1, 1);
  Settings().WatchGroup(-1);
  Open();
  EXPECT_FALSE(IsUp());
  EXPECT_EQ(LastExit(), APPSHELL_ROUND_OVER);
}

TEST_F(EndGameShellTest, TheButtonsFollowTheKindOfGame) {
  Golfer("A", 0, 1);
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  EXPECT_NE(screen->GetContinueButton(), nullptr);
  EXPECT_NE(screen->GetScoreCardButton(), nullptr);
  EXPECT_EQ(screen->GetLeaderBoardButton(), nullptr);
  EXPECT_EQ(Support::Text(screen->GetTitle()), Support::TextOf(25473));
  screen->PostCommand(EndGameShell::kScoreCardCommand);
  Tick();
  const auto cards = Support::ChildrenOf<CScoreShell>(*screen);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(std::string(cards[0]->GetPlayer()->GetName()), "A");
  Continue(screen);

  // The settings are changed between two screens, and the second is built under them. With a
  // skills tournament the leader board button appears, and the same card command opens the skills
  // display in place of the score card.
  Settings().Tournament(true);
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  screen = Open();
  EXPECT_NE(screen->GetLeaderBoardButton(), nullptr);
  screen->PostCommand(EndGameShell::kScoreCardCommand);
  Tick();
  EXPECT_EQ(Support::ChildrenOf<CSkillsDisplayShell>(*screen).size(), 1u);
  EXPECT_TRUE(Support::ChildrenOf<CScoreShell>(*screen).empty());
}

// An empty entry of the selected list (a reference without its golfer) is
// passed over wherever the screen reads the golfers: the tie, the play-off
// and who drops out of it, the simulated winner's event, the card.
TEST_F(EndGameShellTest, AnEmptyEntryOfTheListIsPassedOver) {
  // The reference is added without a golfer. Empty entries are placed before, between and after
  // the real ones, so first, middle and last positions are all covered.
  const auto empty = [] { Settings().GetSelectedPlayers()->Add(new PlayerReference); };
  // Tied with the watched pairing: the play-off hole starts, the empty entries stay as they were.
  empty();
  CPlayer* a = Golfer("A", 0, -2);
  empty();
  Golfer("Out", 0, 4);
  CPlayer* b = Golfer("B", 1, -2);
  empty();
  Open();
  EXPECT_FALSE(IsUp());
  EXPECT_EQ(LastExit(), APPSHELL_RESTART_ROUND);
  // Six entries went in and Out was moved away, which leaves A, B and three empty ones. The size
  // is read directly because Selected() would ask the empty entries for a name.
  EXPECT_EQ(Settings().GetSelectedPlayers()->GetSize(), 5);
  EXPECT_EQ(Available(), std::vector<std::string>{"Out"});
  EXPECT_EQ(a->Pairing(-1), 1);
  EXPECT_EQ(b->Pairing(-1), 0);

  // A tie among others, won at random, with the list led by an empty entry.
  Settings().FlushSelectedPlayers();
  Settings().FlushAvailablePlayers();
  // The play-off above left its marks in the settings. They are cleared so that the second half
  // starts like a fresh round with pairing 0 watched.
  Settings().InSuddenDeath(false);
  Settings().SuddenDeathWasSimulated(false);
  Settings().WatchGroup(0);
  empty();
  Golfer("Watched", 0, 3);
  Golfer("Ann", 1, -1);
  Golfer("Bea", 2, -1);
  empty();
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  EXPECT_TRUE(screen->WasPlayoffSimulated());
  EXPECT_EQ(screen->GetWinningScore(), -1);

  // The card shows the watched golfer, not the empty entry beside him.
  screen->PostCommand(EndGameShell::kScoreCardCommand);
  Tick();
  const auto cards = Support::ChildrenOf<CScoreShell>(*screen);
  ASSERT_EQ(cards.size(), 1u);
  EXPECT_EQ(std::string(cards[0]->GetPlayer()->GetName()), "Watched");
  EXPECT_EQ(Continue(screen), APPSHELL_ROUND_OVER);
}

// ---------------------------------------------------------------------------
// The generic results

TEST_F(EndGameShellTest, TheTableListsTheWatchedPairingWithItsCountsAndMoney) {
  Settings().TypeOfPlay(TYPEOFPLAY_SKINS);
  CPlayer* ann = Golfer("Ann", 0, -1);
  // Other has a lower total but plays in pairing 1, so she must not be listed: the table follows
  // the watched pairing, not the standings.
  Golfer("Other", 1, -3);
  Golfer("Bea", 0, 2);
  ann->SetWinnings(1500);
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  EXPECT_EQ(Support::Lines(screen->GetPlayerList()), (std::vector<std::string>{"Ann", "Bea"}));
  EXPECT_EQ(Support::Text(screen->GetNameText()), "Ann");
  for (int row = 1; row <= 6; ++row) EXPECT_TRUE(screen->IsRowShown(row)) << row;
  EXPECT_EQ(Support::Text(screen->GetValue(5)), "$1,500");
  EXPECT_EQ(Support::Text(screen->GetValue(2)), "0");
  // Skins are told as strokes against par.
  EXPECT_EQ(Support::Text(screen->GetValue(1)), "-1");
  // No headline outside stroke play.
  EXPECT_EQ(Support::Text(screen->GetHeadline()), "");
  // Moving the selection is followed by the list's command, and the details change at the next
  // tick. Row 5, the winnings, then goes from Ann's $1,500 to $0, as Bea was given none.
  screen->GetPlayerList()->SetSelection(1, true);
  screen->PostCommand(GenericEndGameShell::kListCommand);
  Tick();
  EXPECT_EQ(Support::Text(screen->GetNameText()), "Bea");
  EXPECT_EQ(Support::Text(screen->GetValue(5)), "$0");
}

TEST_F(EndGameShellTest, OtherGamesShowFourRowsAndSkillsShowTheBestDistance) {
  Golfer("Ann", 0, 0);
  GenericEndGameShell* screen = Open();
  EXPECT_FALSE(screen->IsRowShown(5));
  EXPECT_FALSE(screen->IsRowShown(6));
  EXPECT_EQ(Support::Text(screen->GetValue(1)), "E");
  Continue(screen);
  Settings().TypeOfPlay(TYPEOFPLAY_SKILLS);
  screen = Open();
  // No game ran: no distance for her side.
  EXPECT_EQ(Support::Text(screen->GetValue(1)), Support::TextOf(24037));
}

TEST_F(EndGameShellTest, ConcededHolesOfALaterRoundCountNothingAndNeverFail) {
  // Holes 19 to 36 keep no stats of their own; one of them was conceded.
  Settings().FirstHoleNumber(19);
  Settings().LastHoleNumber(36);
  CPlayer* ann = Golfer("Ann", 0, 0);
  // The conceded holes are a set of bits, here with only bit 20 set. The assertion below makes
  // sure that it counts as conceded within holes 19 to 36; otherwise the zeros would prove
  // nothing.
  ann->SetConcededValues(1 << 20);
  ASSERT_TRUE(ann->ConcededHoleInRound());
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  for (int row = 2; row <= 4; ++row) EXPECT_EQ(Support::Text(screen->GetValue(row)), "0") << row;
}

TEST_F(EndGameShellTest, TheHeadlineNamesTheOneWinnerOfAStrokePlayPairing) {
  const struct {
    int typeOfPlay;
    std::vector<int> totals;
    bool named;
  } rows[] = {
      {1, {-2, 1}, true},
      {1, {1, 1}, false},  // a tie for the lowest total
      {1, {-2}, false},    // one golfer listed
      {2, {-2, 1}, false},
  };
  for (const auto& row : rows) {
    Settings().FlushSelectedPlayers();
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(row.typeOfPlay));
    // Without this the pair tied at 1 would go straight to a play-off hole, and there would be no
    // screen whose headline could be read.
    Settings().SuddenDeath(false);
    const char* names[] = {"Ann Lee", "Bea"};
    for (std::size_t i = 0; i < row.totals.size(); ++i) Golfer(names[i], 0, row.totals[i]);
    GenericEndGameShell* screen = Open();
    ASSERT_TRUE(IsUp());
    std::string expected;
    // The expected headline stays empty unless the row names a winner. Otherwise text 25139 is
    // filled in and put in capitals, giving ANN LEE WINS THE EVENT. The cast to unsigned char is
    // needed because toupper is undefined for negative values other than EOF.
    if (row.named) {
      CString text = Support::TextOf(25139).c_str();
      expected = Platform::FillPlaceholders(text.GetString(), {"Ann Lee"});
      for (char& c : expected) c = static_cast<char>(toupper(static_cast<unsigned char>(c)));
    }
    EXPECT_EQ(Support::Text(screen->GetHeadline()), expected) << row.typeOfPlay << " " << row.totals.size();
    Continue(screen);
  }
}

TEST_F(EndGameShellTest, TheSideBetsButtonNeedsSideBetsAndMoreThanOnePlayer) {
  // Allowing side bets is not enough on its own. Ann is in the selected list, but that list is not
  // what the player count is taken from.
  Settings().AllowSideBets(true);
  Golfer("Ann", 0, 0);
  GenericEndGameShell* screen = Open();
  ASSERT_TRUE(IsUp());
  // No round is running: the game has no players.
  EXPECT_FALSE(screen->IsSideBetButtonShown());
}

}  // namespace
}  // namespace HudTests
