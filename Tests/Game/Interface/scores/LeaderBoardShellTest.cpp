/*
 * Checks the leader boards by giving them standings and reading their list box back as lines of
 * tab-separated columns. Rows are either handed to a board directly or gathered by it from the
 * running games, and the online board merges the network's standings with them. Opening a board
 * under the root fills the list at once; rows added later appear when ShowRows() runs, and
 * FillBoard() gathers the games' rows again first. Closing takes ticks of the root, and timed
 * closing also needs the test clock to advance.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/round/RoundShellFixture.h"
#include "Language/Language.h"
#include "Support/TourFixtures.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "hud/InterfaceControlShell.h"
#include "model/Commands/CareerCommand.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SeasonCommand.h"
#include "model/players/AIGolfer.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "scores/LeaderBoardShell.h"

namespace {

// Expected texts are looked up by id through the language table, so the expectations hold whatever
// wording is loaded.
std::string TextOf(DWORD id) {
  CString text;
  GetString(id, text);
  return text.GetString();
}

std::string Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
  return text.GetString();
}

std::vector<std::string> Split(const std::string& line) {
  // Starting with one empty column makes a line with n tabs give n + 1 columns, and empty columns
  // are kept. "1\tRex\tF\t69\t-3" has four tabs and gives five columns; an empty line gives one
  // empty column.
  std::vector<std::string> columns(1);
  for (char c : line) {
    if (c == '\t')
      columns.emplace_back();
    else
      columns.back().push_back(c);
  }
  return columns;
}

// Local golfers come from the selected list, so Select() has to run before a board is constructed.
// Golfers in a game are changed through InGame(), because the board reads the game's golfers.
class LeaderBoardTest : public RoundShellTest {
 protected:
  LeaderBoardTest() {
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(18);
  }
  // Boards left open by a test are removed here, before the base fixture is destroyed.
  ~LeaderBoardTest() override { CloseAll(); }

  // One tick of the root's tree.
  void Tick() { root.Process(); }
  // One pass of the program's loop: the root's next command, else the tree below it.
  void ProgramPass() {
    // When nothing is waiting, only the tree below the root runs and no command is popped. A
    // posted command therefore needs a pass of its own before its effect can be checked.
    if (root.PeekCommand() == SHELL_IDLE) {
      TickBelowRoot();
      return;
    }
    root.PopCommand();
    root.Process();
  }

  static LeaderboardData* Row(const char* name, int score, int strokes = 72, int hole = 4) {
    auto* row = new LeaderboardData;
    // The name goes straight into the field, not through SetName(), so that tests can hand the
    // board names with tabs in them. At most one byte less than the field is copied, which leaves
    // the last byte as the constructor set it.
    std::strncpy(row->name, name, sizeof row->name - 1);
    row->score = score;
    row->strokes = strokes;
    row->holeOrMoney = hole;
    return row;
  }
  template <class Board = CLeaderBoardShell>
  Board* Open(Board* board) {
    // The board fills its list on entering the root, so rows, the automatic closing time and the
    // scroll bar choice must be set before this call. The pointer comes back in its own type,
    // which spares the online tests a cast.
    root.AddChild(board);
    return board;
  }
  bool IsUp() { return !Children<CLeaderBoardShell>().empty(); }
  // Each line's position and name.
  static std::vector<std::string> Standings(CLeaderBoardShell* board) {
    std::vector<std::string> standings;
    for (const std::string& line : Lines(board)) {
      // Relies on lines having at least a position and a name. A tie mark is part of the position
      // column.
      const std::vector<std::string> columns = Split(line);
      standings.push_back(columns[0] + " " + columns[1]);
    }
    return standings;
  }
  static std::vector<std::string> Lines(CLeaderBoardShell* board) {
    std::vector<std::string> lines;
    // The list must exist: a board opened without a watched pairing has none, and this would then
    // go through a null pointer.
    const ListBoxInfo* info = board->GetList()->GetListInfo();
    for (int i = 0; i < info->GetNumLines(); ++i) lines.emplace_back(info->GetLine(i).GetString());
    return lines;
  }
  static std::vector<int> Highlighted(CLeaderBoardShell* board) {
    std::vector<int> lines;
    const ListBoxInfo* info = board->GetList()->GetListInfo();
    for (int i = 0; i < info->GetNumLines(); ++i)
      if (info->IsSelected(i)) lines.push_back(i);
    return lines;
  }
  static std::string Text(CLeaderBoardShell* board, int index) {
    return board->GetText(index)->GetTextInfo()->Text().GetString();
  }
  // Text 24059 is filled with the shared position, so Tie(2) is what all golfers sharing second
  // place show.
  static std::string Tie(int position) { return Platform::FillPlaceholders(TextOf(24059), {position}); }
  void CloseAll() {
    for (CLeaderBoardShell* board : Children<CLeaderBoardShell>()) root.RemoveChild(board);
  }
  // A game of these golfers (in the given pairing) with its id.
  int MakeGame(int pairing, std::vector<CPlayer*> golfers) {
    // Create() is told only the pairing, not the golfers, so they must carry it beforehand. An
    // empty vector is allowed and makes a game from what is already selected.
    for (CPlayer* golfer : golfers) golfer->Pairing(pairing);
    const int id = CGameCommand().Create(static_cast<unsigned long>(pairing));
    EXPECT_GE(id, 0);
    return id;
  }
  // The golfer of a game as the kernel holds it.
  static CPlayer* InGame(int gameId, int index) { return CGameCommand(gameId).GetPlayer(index); }
  // The golfer has played `holes` holes of `strokes` each and stands `score` against par, on the next hole.
  static void Played(CPlayer* golfer, int holes, int strokes, int score) {
    // The score is set apart from the strokes and is not worked out from them. Played(golfer, 2,
    // 4, 1) enters 4 strokes on holes 1 and 2, puts him on hole 3 and sets his score to +1. With 0
    // holes nothing is entered and he stands on hole 1.
    for (int hole = 1; hole <= holes; ++hole) golfer->SetStrokesEntry(hole, strokes);
    golfer->RunningHoleNumber(holes + 1);
    golfer->SetTotalScore(score);
  }
};

// ---------------------------------------------------------------------------
// Rows, positions and highlighting

TEST_F(LeaderBoardTest, PositionsMarkTiesAndLocalGolfersGoAheadOfEqualRows) {
  // Local names are matched without regard to case: "ann" and "BEA" below are highlighted for Ann
  // and Bea.
  Select("Ann", 0);
  Select("Bea", 0);
  struct Case {
    const char* what;
    int typeOfPlay;
    std::vector<std::pair<const char*, int>> rows;  // in the order handed to the board
    std::vector<std::string> standings;
    std::vector<int> highlighted;
  };
  // Scores of 70, 71, 71 and 72 give positions 1, 2, 2 and 4: a tie uses up the places it covers,
  // so there is no 3. Equal rows depend on the direction: Cal stays before Sid in the ascending
  // case, as handed over, but comes after him in Stableford. A local golfer goes ahead of equal
  // rows already there, which is why BEA, handed over last, leads ann and Rex.
  const Case cases[] = {
      {"ascending",
       1,
       {{"Dan", 72}, {"Cal", 71}, {"Rex", 70}, {"Sid", 71}},
       {"1 Rex", Tie(2) + " Cal", Tie(2) + " Sid", "4 Dan"},
       {}},
      {"most points first in Stableford",
       4,
       {{"Dan", 72}, {"Cal", 71}, {"Rex", 70}, {"Sid", 71}},
       {"1 Dan", Tie(2) + " Sid", Tie(2) + " Cal", "4 Rex"},
       {}},
      {"most points first in Bingo Bango Bongo", 6, {{"Rex", 70}, {"Dan", 72}}, {"1 Dan", "2 Rex"}, {}},
      {"fewest strokes first in best ball", 3, {{"Dan", 72}, {"Rex", 70}}, {"1 Rex", "2 Dan"}, {}},
      {"most holes up first in a match", 2, {{"Rex", -2}, {"Dan", 2}}, {"1 Dan", "2 Rex"}, {}},
      {"a local golfer ahead of an equal row",
       1,
       {{"Rex", 71}, {"Ann", 71}, {"Dan", 69}},
       {"1 Dan", Tie(2) + " Ann", Tie(2) + " Rex"},
       {1}},
      {"two locals and a remote golfer on one score",
       1,
       {{"Rex", 70}, {"ann", 70}, {"BEA", 70}},
       {Tie(1) + " BEA", Tie(1) + " ann", Tie(1) + " Rex"},
       {0, 1}},
      {"no rows", 1, {}, {}, {}},
  };
  for (const Case& c : cases) {
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(c.typeOfPlay));
    auto* board = new CLeaderBoardShell(false);
    for (const auto& [name, score] : c.rows) board->AddEntry(Row(name, score));
    Open(board);
    EXPECT_EQ(Standings(board), c.standings) << c.what;
    EXPECT_EQ(Highlighted(board), c.highlighted) << c.what;
    CloseAll();
  }
}

TEST_F(LeaderBoardTest, ALineShowsNameHoleStrokesAndScoreAndHandedRowsShowAtTheNextRefresh) {
  Settings().FirstHoleNumber(1);
  Settings().LastHoleNumber(18);
  auto* board = new CLeaderBoardShell(false);
  // The hole column turns into F once the round's last hole, here 18, is completed, and into a
  // dash when none is. A score of 0 reads E and a score over par gets a plus sign.
  board->AddEntry(Row("Rex", -3, 69, 18));
  board->AddEntry(Row("Sid", 0, 36, 9));
  board->AddEntry(Row("Tom", 2, 0, 0));
  Open(board);
  EXPECT_EQ(Lines(board), (std::vector<std::string>{"1\tRex\tF\t69\t-3", "2\tSid\t9\t36\tE", "3\tTom\t-\t0\t+2"}));
  // A row handed to an open board waits: the list keeps its three lines until ShowRows() sorts all
  // the rows again, which puts Ula's -5 first.
  board->AddEntry(Row("Ula", -5));
  EXPECT_EQ(board->GetList()->GetNumLines(), 3);
  board->ShowRows();
  EXPECT_EQ(Standings(board), (std::vector<std::string>{"1 Ula", "2 Rex", "3 Sid", "4 Tom"}));
}

TEST_F(LeaderBoardTest, NamesLoseTabsAndControlCharactersAndKeepAtMost32BytesOfWholeCharacters) {
  struct Case {
    std::string given;
    std::string kept;
  };
  const std::string e = "\xC3\xA9";  // one character of two bytes
  // The limit counts bytes but cuts between characters. After 31 letters the two-byte character
  // would end at byte 33, so it is dropped whole; after 30 it ends at byte 32 and stays, and the z
  // goes. The literal with \x7F is split in two because the b would otherwise be read as part of
  // the hex escape.
  const Case cases[] = {
      {"Ann\t-99\tx", "Ann-99x"},
      {"Bo\x01\x1F\x7F"
       "b",
       "Bob"},
      {std::string(40, 'a'), std::string(32, 'a')},
      {std::string(31, 'a') + e, std::string(31, 'a')},
      {std::string(30, 'a') + e + "z", std::string(30, 'a') + e},
      {"", ""},
  };
  for (const Case& c : cases) {
    LeaderboardData row;
    row.SetName(c.given);
    EXPECT_EQ(std::string(row.name), c.kept) << c.given;
  }

  // A name that fills the whole field without its end is cut too, and a
  // tab never shifts the columns that positions are read from.
  auto* board = new CLeaderBoardShell(false);
  // The row is made with an empty name and then overwritten to the last byte, terminator included.
  // Reading such a field as a plain C string would run past its end.
  LeaderboardData* full = Row("", 1);
  std::memset(full->name, 'z', sizeof full->name);
  board->AddEntry(full);
  board->AddEntry(Row("Rex\t+5\tE", 1));
  Open(board);
  const std::vector<std::string> lines = Lines(board);
  ASSERT_EQ(lines.size(), 2u);
  // Five columns are expected in spite of the two tabs in the second name. If they survived, "+5"
  // and "E" would be taken for the hole and the strokes.
  for (const std::string& line : lines) EXPECT_EQ(Split(line).size(), 5u) << line;
  EXPECT_EQ(Standings(board), (std::vector<std::string>{Tie(1) + " " + std::string(32, 'z'), Tie(1) + " Rex+5E"}));
}

TEST_F(LeaderBoardTest, TheFirstRefreshScrollsToTheFirstLocalGolferAndLaterOnesKeepTheScroll) {
  Select("Ann", 0);
  auto* board = new CLeaderBoardShell(false);
  // Scores equal the row's index, so R0 to R19 stand in order. The temporary string lives until
  // the end of the statement, and Row() has copied the name by then.
  for (int i = 0; i < 20; ++i) board->AddEntry(Row(("R" + std::to_string(i)).c_str(), i));
  board->AddEntry(Row("Ann", 15));  // ahead of R15: line 15
  Open(board);
  EXPECT_EQ(Highlighted(board), std::vector<int>{15});
  EXPECT_EQ(board->GetList()->GetTopLine(), 10);
  board->GetList()->TopLine(2);
  board->AddEntry(Row("Zed", -1));
  board->ShowRows();
  EXPECT_EQ(Highlighted(board), std::vector<int>{16});
  EXPECT_EQ(board->GetList()->GetTopLine(), 2);
  CloseAll();

  // A local golfer near the top leaves the list at its top.
  board = new CLeaderBoardShell(false);
  for (int i = 0; i < 20; ++i) board->AddEntry(Row(("R" + std::to_string(i)).c_str(), i));
  board->AddEntry(Row("Ann", 2));
  Open(board);
  EXPECT_EQ(Highlighted(board), std::vector<int>{2});
  EXPECT_EQ(board->GetList()->GetTopLine(), 0);
}

TEST_F(LeaderBoardTest, AtMostEightLocalNamesAreKept) {
  for (int i = 0; i < 10; ++i) Select(("Golfer" + std::to_string(i)).c_str(), 0);
  Select<AIGolfer>("Cy", 0);
  // The board is never opened: the local names are there once it is constructed. Golfer0 to
  // Golfer7 fill the eight places, and the later ones are left out.
  CLeaderBoardShell board(false);
  ASSERT_EQ(board.GetLocalNames().size(), 8u);
  EXPECT_STREQ(board.GetLocalNames().back(), "Golfer7");
}

TEST_F(LeaderBoardTest, ABoardOfHandedRowsNeverFillsItselfFromTheGames) {
  Select("Ann", 0);
  // Ann is already selected in pairing 0, so there is a game that a board filling itself could
  // draw on. Constructed with false, the board must ignore it even when FillBoard() is called
  // outright.
  MakeGame(0, {});
  auto* board = new CLeaderBoardShell(false);
  board->AddEntry(Row("Rex", 1));
  Open(board);
  board->FillBoard();
  board->ShowRows();
  EXPECT_EQ(Standings(board), std::vector<std::string>{"1 Rex"});
}

// ---------------------------------------------------------------------------
// Filling from the round

TEST_F(LeaderBoardTest, EveryGolferOfEveryGameIsListedButQuitters) {
  // With four holes in the round, F stands for four completed holes in the lines below.
  LoadHeath();  // holes 1 to 4
  CPlayer* ann = Select("Ann", 0);
  CPlayer* cy = Select<AIGolfer>("Cy", 0);
  CPlayer* rex = Select<AIGolfer>("Rex", 1);
  CPlayer* sid = Select<AIGolfer>("Sid", 1);
  const int first = MakeGame(0, {ann, cy});
  const int second = MakeGame(1, {rex, sid});
  Played(InGame(first, 0), 2, 4, 1);     // Ann: holes 1-2 done, on 3
  Played(InGame(first, 1), 4, 3, -4);    // Cy: all four done
  Played(InGame(second, 0), 0, 0, 0);    // Rex: none yet
  InGame(second, 1)->MarkQuitter(true);  // Sid
  auto* board = Open(new CLeaderBoardShell(true));
  // The scores -4, 0 and +1 set the order. Strokes are the sum of the entries: Cy has 4 * 3 = 12
  // and Ann 2 * 4 = 8. Cy plays beside Ann but is computer-controlled, so on this board only she
  // is highlighted.
  EXPECT_EQ(Lines(board), (std::vector<std::string>{"1\tCy\tF\t12\t-4", "2\tRex\t-\t0\tE", "3\tAnn\t2\t8\t+1"}));
  EXPECT_EQ(Highlighted(board), std::vector<int>{2});
  EXPECT_EQ(Text(board, 5), TextOf(24054));
  // A hole whose strokes are in counts as completed.
  InGame(first, 0)->SetStrokesEntry(3, 5);
  // Ann's strokes become 4 + 4 + 5 = 13 and her hole 3, although her running hole is still 3. Her
  // score stays at +1, because it comes from the total and not from the strokes. FillBoard()
  // gathers the figures and ShowRows() puts them in the list.
  board->FillBoard();
  board->ShowRows();
  EXPECT_EQ(Lines(board).back(), "3\tAnn\t3\t13\t+1");
}

TEST_F(LeaderBoardTest, CompletedEventsWithAPursePayMoneyInTheHoleColumn) {
  CPlayer* ann = Select("Ann", 0);
  CPlayer* cy = Select<AIGolfer>("Cy", 0);
  const int game = MakeGame(0, {ann, cy});
  // Both have completed one hole, so the third column reads "1" whenever it does not show money.
  // Cy's -1 keeps him on the first line and Ann on the second, which the prize checks below rely
  // on.
  Played(InGame(game, 0), 1, 4, 0);
  Played(InGame(game, 1), 1, 3, -1);
  struct Case {
    const char* what;
    bool season;
    bool completed;
    std::vector<int> prizes;
    bool money;
  };
  // Money needs both a completed event and a purse. The last two rows each lack one of them;
  // season and career differ only in which of the two holds the tour.
  const Case cases[] = {
      {"season over with a purse", true, true, {900, 400}, true},
      {"career event over with a purse", false, true, {900, 400}, true},
      {"season over without a purse", true, true, {}, false},
      {"career event still on", false, false, {900, 400}, false},
  };
  for (const Case& c : cases) {
    Engine::TourRecord tour = Support::OneEventTour("Money");
    tour.events[0].prizes = c.prizes;
    tour.events[0].completed = c.completed;
    tour.events[0].entries = {{4, 1, 900, -1, "Cy"}, {4, 2, 400, 0, "Ann"}};
    ASSERT_TRUE(Support::WriteTour(tour));
    SeasonCommand season;
    CareerCommand career;
    // Both are emptied before one is loaded, so the board can find the event only in the one the
    // row is about.
    season.RemoveAll();
    career.RemoveAll();
    ASSERT_TRUE(c.season ? season.LoadFromFile("Money") : career.LoadFromFile("Money")) << c.what;
    Settings().TournamentEvent(0);
    auto* board = Open(new CLeaderBoardShell(true));
    EXPECT_EQ(board->IsShowingMoney(), c.money) << c.what;
    EXPECT_EQ(Text(board, 5), TextOf(c.money ? 24058 : 24054)) << c.what;
    const std::vector<std::string> lines = Lines(board);
    ASSERT_EQ(lines.size(), 2u) << c.what;
    EXPECT_EQ(Split(lines[0])[2], c.money ? Money(900) : "1") << c.what;
    EXPECT_EQ(Split(lines[1])[2], c.money ? Money(400) : "1") << c.what;
    CloseAll();
    season.RemoveAll();
    career.RemoveAll();
  }
}

TEST_F(LeaderBoardTest, TheRoundLineShowsOnlyARoundWithinOneToSixAndABadOneIsReset) {
  struct Case {
    int round;
    std::string line;
    int after;
  };
  // Rounds 1 to 6 are valid, and 3 and 6 are shown. For 0, 7 and -2 the line is empty, and the
  // setting itself becomes 0: opening the board writes to the shared settings.
  const Case cases[] = {
      {3, TextOf(24051) + " 3", 3}, {6, TextOf(24051) + " 6", 6}, {0, "", 0}, {7, "", 0}, {-2, "", 0}};
  for (const Case& c : cases) {
    Settings().TournamentRound(c.round);
    auto* board = Open(new CLeaderBoardShell(false));
    EXPECT_EQ(Text(board, 2), c.line) << c.round;
    EXPECT_EQ(Settings().TournamentRound(), c.after) << c.round;
    EXPECT_EQ(Text(board, 0), TextOf(24050));
    CloseAll();
  }
}

// ---------------------------------------------------------------------------
// Opening and closing

TEST_F(LeaderBoardTest, WithoutAWatchedPairingTheBoardClosesAtOnceDrawingNothing) {
  Settings().WatchGroup(-1);
  auto* board = Open(new CLeaderBoardShell(true));
  // The list is never built in this case, so code that reaches for it must allow for null. The
  // board is still a child of the root until the next tick.
  EXPECT_EQ(board->GetList(), nullptr);
  Tick();
  EXPECT_FALSE(IsUp());
}

TEST_F(LeaderBoardTest, BetweenHolesTheBoardHasNoBarNorButtonAndClosesByItself) {
  auto* board = new CLeaderBoardShell(true);
  // Both calls come before Open(), since the board settles on entering the root whether it is
  // modal and shows its button. The time is in seconds and the clock in milliseconds.
  board->SetAutoClose(10);
  board->SetNoScrollBar(true);
  Open(board);
  EXPECT_FALSE(board->IsModal());
  EXPECT_FALSE(board->GetCloseButton()->IsShown());
  EXPECT_FALSE(board->GetList()->IsScrollBarEnabled());
  // Exactly 10000 milliseconds are not enough; the board closes once more than that has passed.
  // The single millisecond below pins down that limit.
  clock->Advance(10000);
  Tick();
  EXPECT_TRUE(IsUp());
  clock->Advance(1);
  Tick();
  Tick();
  EXPECT_FALSE(IsUp());

  // Opened by the player: modal, with its button and bar, until closed.
  board = Open(new CLeaderBoardShell(true));
  EXPECT_TRUE(board->IsModal());
  EXPECT_TRUE(board->GetCloseButton()->IsShown());
  EXPECT_TRUE(board->GetList()->IsScrollBarEnabled());
  // Without a closing time even ten minutes leave the board open.
  clock->Advance(600000);
  Tick();
  EXPECT_TRUE(IsUp());
}

TEST_F(LeaderBoardTest, TabTheCloseMessageAndAStartingHoleCloseTheBoard) {
  struct Case {
    const char* what;
    void (*close)(CLeaderBoardShell*);
  };
  const Case cases[] = {
      {"Tab",
       [](CLeaderBoardShell* b) {
         EXPECT_TRUE(b->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_TAB}));
       }},
      {"close message",
       [](CLeaderBoardShell* b) {
         b->OnShellMessage(ShellMessage{0, GM_CLOSESCOREBOARDS, 0, 0});
       }},
      {"hole started",
       [](CLeaderBoardShell* b) {
         b->OnShellMessage(ShellMessage{0, GM_HOLESTARTED, 0, 0});
       }},
      {"close button", [](CLeaderBoardShell* b) { b->PostCommand(CLeaderBoardShell::kCloseCommand); }},
  };
  for (const Case& c : cases) {
    // Each way of closing is tried on a modal board and on one between holes, because both have to
    // obey it. CloseAll() at the end of the pass keeps a board that failed to close from
    // disturbing the next case.
    for (bool betweenHoles : {false, true}) {
      auto* board = new CLeaderBoardShell(true);
      if (betweenHoles) board->SetAutoClose(10);
      Open(board);
      c.close(board);
      Tick();
      Tick();
      EXPECT_FALSE(IsUp()) << c.what << (betweenHoles ? " between holes" : "");
      CloseAll();
    }
  }
}

TEST_F(LeaderBoardTest, TheArrowKeysMoveTheSelectionWithinTheList) {
  auto* board = new CLeaderBoardShell(false);
  for (const char* name : {"Rex", "Sid", "Tom"}) board->AddEntry(Row(name, 0));
  Open(board);
  const auto press = [&](UINT key) { EXPECT_TRUE(board->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key})); };
  press(VK_DOWN);
  EXPECT_EQ(Highlighted(board), std::vector<int>{0});
  press(VK_RIGHT);
  press(VK_DOWN);
  press(VK_DOWN);
  EXPECT_EQ(Highlighted(board), std::vector<int>{2});
  press(VK_UP);
  press(VK_LEFT);
  press(VK_LEFT);
  EXPECT_EQ(Highlighted(board), std::vector<int>{0});
}

TEST_F(LeaderBoardTest, BetweenHolesOfATournamentRoundTheBoardHidesTheHudAndClosesByItself) {
  Settings().Tournament(true);
  Select("Ada", 0);
  Select<AIGolfer>("Cy", 0);
  Select<AIGolfer>("Rex", 1);
  LoadHeath();
  // A running level is needed because the HUD belongs to it. The golfers are selected beforehand
  // so that the session starts with them.
  session->PostCommand(SESSION_START);
  TickSession();
  ASSERT_NE(session->level, nullptr);
  InterfaceControlShell* hud = session->level->GetInterfaceControl();
  ASSERT_NE(hud, nullptr);
  EXPECT_FALSE(hud->IsHudHidden());

  // As the game asks between holes.
  root.PostCommand(APPSHELL_SCORES_BETWEEN_HOLES);
  // The first pass delivers the posted command, which opens the board and hides the HUD.
  ProgramPass();
  ASSERT_EQ(Children<CLeaderBoardShell>().size(), 1u);
  CLeaderBoardShell* board = Children<CLeaderBoardShell>()[0];
  EXPECT_TRUE(hud->IsHudHidden());
  EXPECT_FALSE(board->GetCloseButton()->IsShown());
  const std::vector<std::string> lines = Lines(board);
  ASSERT_EQ(lines.size(), 3u);
  // Scores are not set here, so the order of the lines is left open: Ada is found through the
  // highlight. That there is one also shows that the computer's golfers are not taken for local
  // ones.
  const std::vector<int> highlighted = Highlighted(board);
  ASSERT_EQ(highlighted.size(), 1u);
  EXPECT_EQ(Split(lines[static_cast<std::size_t>(highlighted[0])])[1], "Ada");

  // One millisecond past the ten seconds, as the board stays up until the limit is exceeded. The
  // HUD has to come back with the closing, or the next hole would be played without it.
  clock->Advance(10001);
  ProgramPass();
  ProgramPass();
  EXPECT_FALSE(IsUp());
  EXPECT_FALSE(hud->IsHudHidden());
}

// ---------------------------------------------------------------------------
// The internet board

class OnlineLeaderBoardTest : public LeaderBoardTest {
 protected:
  // Replaces the stored standings as a whole, so an empty list clears them. An open board shows
  // the change only when it is told to update.
  void Report(std::vector<NetLeaderboardEntry> entries) { State().network.SetLeaderboard(std::move(entries)); }
};

TEST_F(OnlineLeaderBoardTest, TheNetworksStandingsMergeWithThisMachinesGolfersStillInTheGame) {
  CPlayer* ann = Select("Ann", 0);
  CPlayer* bea = Select("Bea", 0);
  CPlayer* cy = Select<AIGolfer>("Cy", 0);
  CPlayer* dot = Select("Dot", 0);
  const int game = MakeGame(0, {ann, bea, cy, dot});
  // The four golfers differ in standing: Ann and Cy still play, Bea has quit and Dot has gone.
  // Only the first two get live rows; Dot, whom the network does not report, is missing from the
  // board altogether.
  Played(InGame(game, 0), 1, 4, 0);
  Played(InGame(game, 1), 1, 4, 0);
  InGame(game, 1)->MarkQuitter(true);
  Played(InGame(game, 2), 1, 3, -1);
  InGame(game, 3)->SetGoneFromGame(true);
  Report({{u"ANN", 4, 20, -9},  // this machine's Ann: its live row stands instead
          {u"Zed", 2, 9, 1},
          {u"Bea", 3, 13, 2},        // Bea quit here: the network's entry is someone else's now
          {u"Q\x263A\tx", 1, 4, 0},  // a character that does not fit, and a tab
          {u"cy", 1, 5, 2}});
  auto* board = Open(new COnlineLeaderBoardShell(true));
  // Here the computer-controlled Cy counts as local too, unlike on the plain board. That is what
  // lets his live row replace the network's "cy".
  EXPECT_EQ(board->GetLocalNames(), (std::vector<CString>{"Ann", "Cy"}));
  // Ann shows her live E after one hole, not the reported -9 after four. She ties with Q?x and
  // goes ahead of him as a local golfer. The character that does not fit has become a question
  // mark and the tab is gone. Bea is listed from the network alone and is not highlighted.
  const std::vector<std::string> expected = {"1\tCy\t1\t3\t-1", Tie(2) + "\tAnn\t1\t4\tE", Tie(2) + "\tQ?x\t1\t4\tE",
                                             "4\tZed\t2\t9\t+1", "5\tBea\t3\t13\t+2"};
  EXPECT_EQ(Lines(board), expected);
  EXPECT_EQ(Highlighted(board), (std::vector<int>{0, 1}));

  // Each announcement rebuilds the rows: the same list twice, new figures shown.
  board->OnShellMessage(ShellMessage{0, GM_LEADERBOARDUPDATE, 0, 0});
  // Sent twice on purpose: if the rows were added to the old ones instead of replacing them, the
  // list would grow.
  board->OnShellMessage(ShellMessage{0, GM_LEADERBOARDUPDATE, 0, 0});
  EXPECT_EQ(Lines(board), expected);
  Report({});
  board->OnShellMessage(ShellMessage{0, GM_LEADERBOARDUPDATE, 0, 0});
  // With the network's list empty only the live rows remain. Ann no longer shares her score, so
  // the tie mark goes and her position is a plain 2.
  EXPECT_EQ(Standings(board), (std::vector<std::string>{"1 Cy", "2 Ann"}));
  EXPECT_TRUE(IsUp());
}

TEST_F(OnlineLeaderBoardTest, WithoutAWatchedPairingTheNetworkIsNotAsked) {
  Select("Ann", 0);
  Report({{u"Zed", 2, 9, 1}});
  Settings().WatchGroup(-1);
  auto* board = Open(new COnlineLeaderBoardShell(true));
  EXPECT_EQ(board->GetList(), nullptr);
  // Filling is asked for outright while the board has no list. It has to return without touching
  // one, and the board still closes at the next tick.
  board->FillBoard();
  Tick();
  EXPECT_FALSE(IsUp());
}

}  // namespace
