/*
 * Checks the full score card from the data of one row up to the open card. BuildScoreRow turns a
 * golfer's record into numbers, FormatScoreRow turns those into a line of tab-separated cells, and
 * CScoreShell lists such lines beside the tee, par and rating lines. Some tests feed in loose
 * golfer records with no game behind them; others play short rounds through the kernel and then
 * open the card. For the latter, settings come first, then StartGame, then finished holes, then
 * Open, because the card is examined in the state it was opened with. Expected labels are looked
 * up by id in a text table the fixture loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "../hud/HudFixture.h"
#include "Engine/KernelState.h"
#include "Engine/RoundGame.h"
#include "Language/Language.h"
#include "Support/ShellQueries.h"
#include "Utils/GuidText.h"
#include "Win32/Input.h"
#include "Win32/Messages.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/kernel/RemoteMessage.h"
#include "model/players/Team.h"
#include "model/settings/MachineSettings.h"
#include "round/SideBetDisplayShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/TextInfo.h"
#include "scores/ScoreRows.h"
#include "scores/ScoreShell.h"

namespace HudTests {
namespace {

// Expected labels go through the same lookup and table as the card's own, so the tests compare
// ids, not wording.
std::string TextOf(DWORD id) {
  CString text;
  GetString(id, text);
  return static_cast<const char*>(text);
}

// Splits on tabs and keeps empty cells, so n tabs give n + 1 cells: "a\t\tb" becomes "a", "" and
// "b". In a golfer's line, cell 0 is the name, 1 the score, 2 to 10 the nine holes shown, 11 the
// nine's total, 12 the round's total, 13 the handicap and 14 the net score.
std::vector<std::string> Cells(const CString& line) {
  std::vector<std::string> cells;
  std::string text = line.GetString();
  std::size_t from = 0;
  for (std::size_t tab; (tab = text.find('\t', from)) != std::string::npos; from = tab + 1)
    cells.push_back(text.substr(from, tab - from));
  cells.push_back(text.substr(from));
  return cells;
}

class ScoreCardTest : public HudTest {
 protected:
  ScoreCardTest() {
    UseScreen(800, 600);
    // Matches the pairing 0 that StartGame gives each golfer. With no group watched, the card
    // closes itself.
    Settings().WatchGroup(0);
    // Labels read as their ids; the rating label carries placeholders of its own.
    std::string texts = "24078\tRating %s %d%%\n24252\tAS\n30024\t%s: %s\n30025\t%s %s %s\n29267\tHcp\n";
    for (int id : {24056, 24060, 24061, 24062, 24063, 24064, 24065, 24067, 24068, 24069, 24070, 24071,
                   24072, 24073, 24074, 24076, 24077, 24079, 24080, 24081, 30022, 30023, 30008, 30015})
      texts += std::to_string(id) + "\tt" + std::to_string(id) + "\n";
    Language::LoadTextTableFromText(texts, "score card");
  }
  // Removes the cards before the text table is emptied and before the base fixture takes its
  // kernel down.
  ~ScoreCardTest() override {
    root.RemoveAllChildren();
    Language::LoadTextTableFromText("", "none");
  }

  static CGameSettings& Settings() { return *CSystemCommand().GetGameSettings(); }
  // Looks the round up afresh by its id and dereferences the result unchecked, so StartGame must
  // have succeeded first.
  Engine::RoundGame& Round() { return *Engine::StateOf(&booted.kernel)->FindRound(gameId); }
  CPlayer* Golfer(int index) { return CGameCommand(gameId).GetPlayer(index); }

  // A round of Wrenfold's first `holes` holes, the first in play.
  void StartGame(const std::vector<const char*>& names, int holes) {
    // A failed ASSERT in a helper returns from the helper alone; the calling test goes on.
    ASSERT_NE(Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Wrenfold", Support::kWrenfold), nullptr);
    Settings().FirstHoleNumber(1);
    Settings().LastHoleNumber(holes);
    for (const char* name : names) {
      auto golfer = std::make_unique<HumanPlayer>(name);
      golfer->Pairing(0);
      // The settings' player list takes the golfer over, so the test keeps no pointer and later
      // reaches him by index through the game.
      static_cast<PlayerList*>(Settings().GetSelectedPlayers())->Adopt(std::move(golfer));
    }
    // Comes after the hole range and the golfers are in the settings, since the round is made from
    // them. The id is kept for Round, Golfer and Row.
    gameId = CGameCommand().Create(0);
    CGameCommand game(gameId);
    ASSERT_TRUE(game.StartGame(nullptr));
    ASSERT_TRUE(game.StartHole());
  }
  // The hole in play ends: the winner (or nobody, -1) plays it out, the others
  // pick up at the limit; the next hole starts when there is one.
  void FinishHole(int winner) {
    // PlayShot does the work in the loop's condition and ends it by returning false. The limit of
    // 40 keeps a golfer who never holes out from hanging the test.
    if (winner >= 0)
      for (int shots = 0; shots < 40 && Round().PlayShot(winner); ++shots) {
      }
    // The winner is included too; his finished hole keeps its result, as the skins and match tests
    // rely on.
    for (int i = 0; i < Round().GetNumPlayers(); ++i) Round().PickupBall(i);
    CGameCommand game(gameId);
    game.FinishHole();
    // Asked after FinishHole, so a round's last hole is ended without trying to start another.
    if (!game.IsLastHole()) game.StartHole();
  }
  // Builds the row from the running game as it stands now, so call it after the holes it should
  // cover. The last argument says that the tournament belongs to a finished season, which is false
  // here.
  PlayerScoreData Row(int index) {
    CGameCommand game(gameId);
    return BuildScoreRow(*Golfer(index), Settings(), game, false);
  }
  // Round index 0 covers holes 1 to 18 and index 1 holes 19 to 36. The flags choose between the
  // nines and whether the name goes in.
  static CString Text(const PlayerScoreData& row, int roundIndex, int flags) {
    CString text;
    FormatScoreRow(row, Settings(), text, roundIndex, flags);
    return text;
  }

  // The closing time is set before the card joins the root and gets its first tick; -1 leaves it
  // unset. The returned pointer is for use while the card is up.
  CScoreShell* Open(CCourse* course, CPlayer* golfer, int autoClose = -1) {
    auto* card = new CScoreShell(course, golfer);
    if (autoClose >= 0) card->SetAutoClose(autoClose);
    root.AddChild(card);
    Tick();
    return card;
  }
  // Asks the root's children instead of a card pointer, so it can be called after a card has
  // closed.
  bool IsUp() { return !Support::ChildrenOf<CScoreShell>(root).empty(); }
  static std::vector<std::string> Lines(CListBoxShell* list) {
    std::vector<std::string> lines;
    for (int i = 0; i < list->GetNumLines(); ++i) lines.emplace_back(list->GetListInfo()->GetLine(i).GetString());
    return lines;
  }
  CCourse* Course() { return booted.kernel.CourseManager()->GetCourse(-1); }

  // No round until StartGame stores one.
  int gameId = -1;
};

// A golfer record with strokes on some holes, outside any game.
struct Scored {
  explicit Scored(const char* name) : golfer(name) {}
  // Holes count from 1 and run on into the second round, so hole 19 is that round's first.
  // Returning the object lets calls be chained.
  Scored& Strokes(int hole, int strokes) {
    golfer.SetStrokesEntry(hole, strokes);
    return *this;
  }
  HumanPlayer golfer;
};

TEST_F(ScoreCardTest, AStrokeRowTwoHolesInLeavesTheHolesStillToPlayBlank) {
  Scored pat("Pat");
  pat.Strokes(1, 5).Strokes(2, 3);
  // A command bound to no game, so the row comes from the golfer's record and the settings.
  CGameCommand none;
  const PlayerScoreData row = BuildScoreRow(pat.golfer, Settings(), none, false);
  const auto front = Cells(Text(row, 0, kScoreRowWithName));
  ASSERT_EQ(front.size(), 15u);
  EXPECT_EQ(front[2], "5");
  EXPECT_EQ(front[3], "3");
  // Cells 4 to 10 are holes 3 to 9. An unplayed hole is a single space, not "0", which would read
  // as a score.
  for (int cell = 4; cell <= 10; ++cell) EXPECT_EQ(front[cell], " ") << cell;
  // 5 + 3 = 8, for the nine here and for the round in the next cell.
  EXPECT_EQ(front[11], "8");
  EXPECT_EQ(front[12], "8");
  // The back nine, not yet begun, is blank too, its total 0.
  const auto back = Cells(Text(row, 0, kScoreRowBackNine));
  for (int cell = 2; cell <= 10; ++cell) EXPECT_EQ(back[cell], " ") << cell;
  EXPECT_EQ(back[11], "0");
}

TEST_F(ScoreCardTest, StrokeRowsCountEachNineAndLeaveConcededHolesOutOfTheTotals) {
  Scored ann("Ann");
  // Fours over the first 18 holes and fives over the next 18, so a total taken from the wrong
  // round gives a different number.
  for (int hole = 1; hole <= 36; ++hole) ann.Strokes(hole, hole <= 18 ? 4 : 5);
  // The bit's position is the hole's own number, counted from 1, whereas holeScore below counts
  // from 0: hole 3 is bit 3 but element 2.
  ann.golfer.SetConcededValues(1 << 3);  // hole 3 conceded
  ann.golfer.SetTotalScore(-2);
  ann.golfer.SetLocalHandicap(7);
  CGameCommand none;
  const PlayerScoreData row = BuildScoreRow(ann.golfer, Settings(), none, false);
  EXPECT_EQ(row.holeScore[2], PlayerScoreData::kConceded);
  // Eight fours, the conceded hole left out, make 32. The back nine's 36 brings the round to 68,
  // and the second round's eighteen fives are 90, so the grand total is 158.
  EXPECT_EQ(row.nineTotal[0], 32);
  EXPECT_EQ(row.nineTotal[1], 36);
  EXPECT_EQ(row.roundTotal[0], 68);
  EXPECT_EQ(row.roundTotal[1], 90);
  EXPECT_EQ(row.grandTotal, 158);

  // Front nine with the name, back nine without it, round 2 of a 72-hole event.
  const auto front = Cells(Text(row, 0, kScoreRowWithName));
  ASSERT_EQ(front.size(), 15u);
  EXPECT_EQ(front[0], "Ann");
  EXPECT_EQ(front[1], "-2");
  // The conceded hole prints as a dash, unlike the space of a hole not yet played.
  EXPECT_EQ(front[4], "-");
  EXPECT_EQ(front[5], "4");
  EXPECT_EQ(front[11], "32");
  EXPECT_EQ(front[12], "68");
  EXPECT_EQ(front[13], "-");
  const auto back = Cells(Text(row, 0, kScoreRowBackNine));
  // Without the name flag the line stops at the round total: the handicap and net cells go as
  // well, and the name cell stays as an empty place holder, so hole cells keep their index.
  ASSERT_EQ(back.size(), 13u);
  EXPECT_EQ(back[0], "");
  EXPECT_EQ(back[11], "36");
  const auto second = Cells(Text(row, 1, kScoreRowWithName | kScoreRowBackNine));
  ASSERT_EQ(second.size(), 15u);
  EXPECT_EQ(second[2], "5");
  // Holes 28 to 36 at five strokes each make 45.
  EXPECT_EQ(second[11], "45");
  EXPECT_EQ(second[12], "90");

  // Handicap and net only with handicaps on, outside practice.
  Settings().UseHandicap(true);
  const auto net = Cells(Text(row, 0, kScoreRowWithName));
  CString handicap;
  PrintHandicap(handicap, 7, true);
  EXPECT_EQ(net[13], handicap.GetString());
  // Net is the grand total less the handicap, 158 - 7 = 151, even though this line shows the first
  // round.
  EXPECT_EQ(net[14], "151");
  Settings().GameType(PLAYGOLF_PRACTICE);
  // Handicaps are still switched on here; practice alone turns the cell back into a dash.
  EXPECT_EQ(Cells(Text(row, 0, kScoreRowWithName))[13], "-");
}

TEST_F(ScoreCardTest, AnAliasIsCutTo32CharactersAndMoneyShowsOnlyWithoutSideBets) {
  const std::string exact(32, 'x');
  Scored whole(exact.c_str());
  Scored longer((exact + "y").c_str());
  CGameCommand none;
  // Exactly 32 characters must survive whole; in the next row the 33rd is dropped.
  EXPECT_EQ(std::string(BuildScoreRow(whole.golfer, Settings(), none, false).name), exact);
  PlayerScoreData row = BuildScoreRow(longer.golfer, Settings(), none, false);
  EXPECT_EQ(std::string(row.name), exact);
  // Winnings on a row replace the score in cell 1 with money. Once side bets are allowed, the same
  // row shows its score again, "E" for level.
  row.winnings = 1500;
  CString money;
  PrintAmericanMoney(money, 1500, false);
  EXPECT_EQ(Cells(Text(row, 0, kScoreRowWithName))[1], money.GetString());
  Settings().AllowSideBets(true);
  EXPECT_EQ(Cells(Text(row, 0, kScoreRowWithName))[1], "E");
}

TEST_F(ScoreCardTest, SkinsRowsShowSkinsWonBlanksForCarriedLowsAndTheLastHole) {
  Settings().TypeOfPlay(TYPEOFPLAY_SKINS);
  Settings().SetTotalSkinPurse(300);  // a skin a hole at 100
  StartGame({"Ann", "Bea"}, 3);
  // Both golfers pick up at the same limit, so neither is alone in the lead and the skin is added
  // to the next hole's.
  FinishHole(-1);  // halved: both lowest, the skin carries
  FinishHole(0);   // Ann wins two skins
  const PlayerScoreData ann = Row(0);
  const PlayerScoreData bea = Row(1);
  // Lowest on the hole but without a skin is a value apart from 0, because it prints as a blank,
  // while a golfer who was not lowest prints "0".
  EXPECT_EQ(ann.holeScore[0], PlayerScoreData::kSkinlessLow);
  // The carried skin and the hole's own.
  EXPECT_EQ(ann.holeScore[1], 2);
  EXPECT_EQ(bea.holeScore[1], 0);  // not lowest there
  EXPECT_EQ(ann.grandTotal, 2);
  // In skins this field holds the last hole finished instead of a handicap, here hole 2 of 3.
  EXPECT_EQ(ann.handicapOrLastHole, 2);
  EXPECT_EQ(ann.teamNumber, 0);
  const auto cells = Cells(Text(ann, 0, kScoreRowWithName));
  ASSERT_EQ(cells.size(), 13u);  // no handicap or net in skins
  // Two skins at 300 / 3 = 100 each.
  EXPECT_EQ(cells[1], "$200");   // the skins' money, not the count
  EXPECT_EQ(cells[2], " ");
  EXPECT_EQ(cells[3], "2");
  EXPECT_EQ(cells[11], "2");
  EXPECT_EQ(cells[12], "2");
  EXPECT_EQ(Cells(Text(bea, 0, kScoreRowWithName))[3], "0");
  // A finished season's tournament names no last hole.
  CGameCommand game(gameId);
  EXPECT_EQ(BuildScoreRow(*Golfer(0), Settings(), game, true).handicapOrLastHole, PlayerScoreData::kNoLastHole);
}

TEST_F(ScoreCardTest, MatchRowsRunTheStandingAndBlankHolesNotPlayedOrAfterTheDecision) {
  Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(2));
  StartGame({"Ann", "Bea"}, 3);
  FinishHole(0);  // Ann 1 up
  FinishHole(0);  // 2 up with one to play: decided
  // Bea wins this hole, yet the standing must stay as it was when the match was decided.
  FinishHole(1);  // played after the decision
  const PlayerScoreData ann = Row(0);
  const PlayerScoreData bea = Row(1);
  // Each entry is the running standing after that hole, not the hole's own result: 1 up, then 2
  // up.
  EXPECT_EQ(ann.holeScore[0], 1);
  EXPECT_EQ(ann.holeScore[1], 2);
  // Hole 3 was played after the decision and hole 4 never; both get the same blank marker.
  EXPECT_EQ(ann.holeScore[2], PlayerScoreData::kMatchBlank);
  EXPECT_EQ(ann.holeScore[3], PlayerScoreData::kMatchBlank);
  EXPECT_EQ(bea.holeScore[0], -1);
  EXPECT_EQ(ann.grandTotal, 2);
  const auto cells = Cells(Text(ann, 0, kScoreRowWithName));
  EXPECT_EQ(cells[2], "+1");
  EXPECT_EQ(cells[3], "+2");
  EXPECT_EQ(cells[4], " ");
  // A match has no stroke totals, so both total cells hold dashes.
  EXPECT_EQ(cells[11], "-");
  EXPECT_EQ(cells[12], "-");
  // Bea's row stores -1 for this hole but prints a blank; the standing is written on the leader's
  // line.
  EXPECT_EQ(Cells(Text(bea, 0, kScoreRowWithName))[2], " ");
  // Alters a copy of the row to reach the level case without playing another match. Zero prints
  // the all-square label, not "0".
  PlayerScoreData square = ann;
  square.holeScore[0] = 0;
  EXPECT_EQ(Cells(Text(square, 0, 0))[2], TextOf(24252));
}

TEST_F(ScoreCardTest, CellColoursFollowScoreAgainstParAndAreWhiteInRoundsScoredHoleByHole) {
  StartGame({"Ann"}, 1);
  // The text info is given this variable's address, so changing it later switches the nine the
  // cells are compared with, without building a new one.
  bool back = false;
  ScoreTextInfo info(CRect(0, 0, 700, 22), 10, Course(), &back);
  const int par1 = Course()->GetHole(1)->Par();
  // Cell 2 means hole 1 on the front nine and hole 10 on the back, so the par it is measured
  // against has to change with the flag.
  const int par10 = Course()->GetHole(10)->Par();
  struct Case {
    int cell;
    std::string text;
    bool backNine;
    DWORD colour;
  } cases[] = {
      {0, "-5", false, SCORECOLOR_PAR},
      {1, "-2", false, SCORECOLOR_UNDER},
      {1, "+3", false, SCORECOLOR_OVER},
      {1, "E", false, SCORECOLOR_PAR},
      {1, "$1,500", false, SCORECOLOR_PAR},
      {2, std::to_string(par1 - 1), false, SCORECOLOR_UNDER},
      {2, std::to_string(par1), false, SCORECOLOR_PAR},
      {2, std::to_string(par10 + 1), true, SCORECOLOR_OVER},
      {2, "-", false, SCORECOLOR_PAR},
      {11, "1", false, SCORECOLOR_PAR},
  };
  // The name cell stays white even when it reads like a score, "-5". Cell 1 goes by its sign, hole
  // cells by par, and the total in cell 11 stays white although "1" would be far under any hole's
  // par.
  for (const Case& c : cases) {
    back = c.backNine;
    EXPECT_EQ(info.CellColor(c.cell, c.text.c_str()), static_cast<DWORD>(c.colour)) << c.cell << " " << c.text;
  }
  // A hole the course lacks has no par: white.
  ScoreTextInfo noCourse(CRect(0, 0, 700, 22), 10, nullptr, &back);
  EXPECT_EQ(noCourse.CellColor(2, "1"), static_cast<DWORD>(SCORECOLOR_PAR));
  // Rounds scored hole by hole (the matches and skins) and the lessons' unscored play keep every
  // cell white, a lost skin's "0" too; every other type colours against par.
  back = false;
  // The play type is changed after the text info was built, so the colour must follow the settings
  // at the time of the call.
  for (int type = 1; type <= 16; ++type) {
    Settings().TypeOfPlay(static_cast<TYPEOFPLAY>(type));
    const bool white = type == 2 || type == 5 || type == 7 || type == 10 || type == 11 || type == 12 || type == 16;
    EXPECT_EQ(info.CellColor(1, "-2"), static_cast<DWORD>(white ? SCORECOLOR_PAR : SCORECOLOR_UNDER)) << type;
    // A "0" is below any par, so outside the white types it takes the under-par colour; this is
    // what would tint a lost skin if skins were not among them.
    EXPECT_EQ(info.CellColor(2, "0"), static_cast<DWORD>(white ? SCORECOLOR_PAR : SCORECOLOR_UNDER)) << type;
  }
  Settings().TypeOfPlay(TYPEOFPLAY_STROKE);
}

TEST_F(ScoreCardTest, TheCardListsThePairingsGolfersInTeamOrderAndTogglesTheNine) {
  StartGame({"Ann", "Bea", "Cid"}, 2);
  FinishHole(1);
  // Marked before the card opens, so that no row is listed for him.
  Golfer(2)->MarkQuitter(true);
  CScoreShell* card = Open(Course(), Golfer(0));
  ASSERT_TRUE(IsUp());
  EXPECT_FALSE(card->IsBackNineShown());
  const std::vector<std::string> rows = Lines(card->GetList(CScoreShell::kGolferList));
  ASSERT_EQ(rows.size(), 2u);  // the quitter has none
  for (const std::string& row : rows) EXPECT_EQ(Cells(row.c_str()).size(), 15u);
  // Five tee lines, the par and stroke-index lines.
  EXPECT_EQ(Lines(card->GetList(CScoreShell::kTeeList)).size(), 5u);
  const auto par = Lines(card->GetList(CScoreShell::kParList));
  ASSERT_EQ(par.size(), 2u);
  // The par line uses the same columns as the golfers' lines, with hole 1 in cell 2.
  EXPECT_EQ(Cells(par[0].c_str())[2], std::to_string(Course()->GetHole(1)->Par()));
  // Rows whose team numbers are ordered; listed tail first unless ascending.
  const auto& stored = card->GetRows();
  ASSERT_EQ(stored.size(), 2u);
  // The stored rows run upwards by sort value, whichever end the list is shown from.
  EXPECT_LE(CScoreShell::GetSortValue(*stored[0]), CScoreShell::GetSortValue(*stored[1]));

  // The command is posted, not carried out at once, so a tick is needed before the nine has
  // changed.
  card->PostCommand(CScoreShell::kToggleNineCommand);
  Tick();
  EXPECT_TRUE(card->IsBackNineShown());
  CString header;
  card->GetHeaderLine()->GetTextInfo()->GetText(header);
  // The headings must follow the toggle: the first hole column now reads 10, and the total column
  // takes the back nine's label.
  EXPECT_EQ(Cells(header)[2], "10");
  EXPECT_EQ(Cells(header)[11], TextOf(24064));
  // Going back does not close this card.
  card->OnBack();
  Tick();
  EXPECT_TRUE(IsUp());
}

// Every cell of a golfer's row has a heading, and each heading starts inside the column its
// cells stand in: the names' heading where the names start, the score's (the skins won's) over it.
struct HeadingCase {
  TYPEOFPLAY typeOfPlay;
  // Text id of the heading expected over cell 1, which differs between stroke play and skins.
  DWORD scoreHeading;
};
// Adds a parameter to the card fixture, so the same layout check runs once for each kind of play.
class ScoreCardHeadingTest : public ScoreCardTest, public testing::WithParamInterface<HeadingCase> {};

TEST_P(ScoreCardHeadingTest, EachHeadingStandsOverTheColumnOfItsCells) {
  // Set before the round starts and the card opens, since the heading and the number of cells
  // depend on it.
  Settings().TypeOfPlay(GetParam().typeOfPlay);
  StartGame({"Ann", "Bea"}, 2);
  CScoreShell* card = Open(Course(), Golfer(0));
  ASSERT_TRUE(IsUp());
  TextInfo* headerInfo = card->GetHeaderLine()->GetTextInfo();
  CString header;
  headerInfo->GetText(header);
  const auto headings = Cells(header);
  ListBoxInfo* golfers = card->GetList(CScoreShell::kGolferList)->GetListInfo();
  const CString line = golfers->GetLine(0);
  const auto row = Cells(line);
  // Skins rows have no handicap or net; their headings stay.
  ASSERT_EQ(headings.size(), 15u);
  ASSERT_EQ(row.size(), GetParam().typeOfPlay == TYPEOFPLAY_SKINS ? 13u : 15u);
  EXPECT_EQ(headings[0], TextOf(24061));
  EXPECT_EQ(headings[1], TextOf(GetParam().scoreHeading));
  // The rows draw their names 5 pixels in from the line's left.
  int headingLeft = headerInfo->GetRect().left;
  // Both left edges are then moved along by their own tab widths, as headings and rows have
  // separate tab stops and separate starting points.
  int columnLeft = golfers->GetRect().left;
  EXPECT_NEAR(headingLeft, columnLeft + 5, 1);
  const CUIntArray& headingWidths = headerInfo->GetTabStops();
  const CUIntArray& columnWidths = golfers->GetTabStops();
  // A column starts at the line's left plus the widths before it: widths of 100 and 30 would put
  // column 2 at left + 130. The loop runs over the row's cells, so in skins the last two headings,
  // with no cells beneath them, are not measured.
  for (int i = 1; i < static_cast<int>(row.size()); ++i) {
    SCOPED_TRACE(headings[static_cast<std::size_t>(i)]);
    headingLeft += static_cast<int>(headingWidths[i - 1]);
    columnLeft += static_cast<int>(columnWidths[i - 1]);
    // A heading may start on its column's left edge but not before it, and must start short of the
    // right edge, or it would stand over the neighbour's cells.
    EXPECT_GE(headingLeft, columnLeft);
    // The last column runs to the line's end.
    const int columnRight = i < columnWidths.GetSize() ? columnLeft + static_cast<int>(columnWidths[i])
                                                       : static_cast<int>(golfers->GetRect().right);
    EXPECT_LT(headingLeft, columnRight);
  }
}

// Stroke play and skins differ in both the score heading and the number of cells.
INSTANTIATE_TEST_SUITE_P(StrokeAndSkins, ScoreCardHeadingTest,
                         testing::Values(HeadingCase{TYPEOFPLAY_STROKE, 24056}, HeadingCase{TYPEOFPLAY_SKINS, 24062}));

TEST_F(ScoreCardTest, HolesTheCourseLacksAreBlankAndAddNothing) {
  StartGame({"Ann"}, 1);
  // A course of four holes: the card's other holes have no course hole.
  const Support::ProcessCourse fourHoles("FourHoles", "Four Holes", "{4F0E1D2C-3B4A-4958-8776-655443322110}", 4);
  ASSERT_TRUE(fourHoles.Installed());
  const GUID four = fourHoles.Guid();
  // Has the course manager search again, so that the course just installed can be loaded by its
  // GUID.
  booted.kernel.CourseManager()->FindAllCourses(false, true);
  CCourse* heath = booted.kernel.CourseManager()->LoadCourse(four);
  ASSERT_NE(heath, nullptr);
  ASSERT_EQ(heath->GetNumHoles(), 4);
  int par = 0;
  for (int hole = 1; hole <= 4; ++hole) par += heath->GetHole(hole)->Par();
  // Runs the same checks with the short course and with no course at all; the card has to open in
  // both cases.
  for (CCourse* course : {heath, static_cast<CCourse*>(nullptr)}) {
    // Clears the previous card, and on the first pass does nothing.
    root.RemoveAllChildren();
    CScoreShell* card = Open(course, Golfer(0));
    const auto lines = Lines(card->GetList(CScoreShell::kParList));
    ASSERT_EQ(lines.size(), 2u);
    const auto cells = Cells(lines[0].c_str());
    ASSERT_EQ(cells.size(), 13u);
    // Cell 5 is hole 4, the last the course has. Holes 5 to 9 follow in cells 6 to 10 and are
    // empty strings here, not the single space used for unplayed holes in golfers' rows.
    EXPECT_EQ(cells[5], course ? std::to_string(heath->GetHole(4)->Par()) : "");
    for (int i = 6; i <= 10; ++i) EXPECT_EQ(cells[i], "") << i;
    // The missing holes add nothing, so the nine and the round both total the four pars, or 0
    // without a course.
    EXPECT_EQ(cells[11], std::to_string(course ? par : 0));
    EXPECT_EQ(cells[12], std::to_string(course ? par : 0));
  }
}

TEST_F(ScoreCardTest, RowsOfEqualValueKeepTheirBuildOrder) {
  StartGame({"Ann"}, 1);
  // Online scoring builds no rows of the game's golfers.
  CSystemCommand().GetMachineSettings()->SetOnlineScoring(true);
  // The card is opened while online scoring is on, so it starts with no rows and those added below
  // are the whole list.
  CScoreShell* card = Open(Course(), Golfer(0));
  CSystemCommand().GetMachineSettings()->SetOnlineScoring(false);
  std::vector<std::string> names;
  const auto add = [&](const char* name, int team) {
    // The row is handed to the card with InsertRow and not deleted here.
    auto* row = new PlayerScoreData;
    std::strcpy(row->name, name);
    row->teamNumber = static_cast<std::int16_t>(team);
    card->InsertRow(row);
  };
  // Sorting an empty card must leave it empty, and shows that no golfer's row slipped in
  // beforehand.
  card->ResortRows();
  for (PlayerScoreData* row : card->GetRows()) names.emplace_back(row->name);
  ASSERT_TRUE(names.empty());
  add("A", 1);
  add("B", 3);
  add("C", -1);
  add("D", 3);
  add("E", 0);
  names.clear();
  for (PlayerScoreData* row : card->GetRows()) names.emplace_back(row->name);
  // Each insert must land in its sorted place. B and D tie at team 3 and keep the order they came
  // in, and C with team -1 falls between 1 and 3 instead of first, so the order is not that of the
  // plain team numbers.
  EXPECT_EQ(names, (std::vector<std::string>{"E", "A", "C", "B", "D"}));
  // Listed tail first unless the card sorts ascending.
  card->ShowRows();
  const auto lines = Lines(card->GetList(CScoreShell::kGolferList));
  ASSERT_EQ(lines.size(), 5u);
  // E is the head of the stored order and D its tail; the setting decides which of them is listed
  // first.
  EXPECT_EQ(Cells(lines.front().c_str())[0], Settings().ScoreLowToHigh() ? "E" : "D");
}

TEST_F(ScoreCardTest, OnlineScoringLeavesTheListEmptyAndNoWatchedPairingClosesAtOnce) {
  StartGame({"Ann"}, 1);
  CSystemCommand().GetMachineSettings()->SetOnlineScoring(true);
  CScoreShell* card = Open(Course(), Golfer(0));
  // The card still opens, though its golfer list stays empty despite a running game.
  EXPECT_TRUE(Lines(card->GetList(CScoreShell::kGolferList)).empty());
  CSystemCommand().GetMachineSettings()->SetOnlineScoring(false);
  // The first card goes first, or IsUp would still find it and hide whether the second one closed.
  root.RemoveAllChildren();
  Settings().WatchGroup(-1);
  Open(Course(), Golfer(0));
  // Open has already ticked once; after this further tick the card must be gone.
  Tick();
  EXPECT_FALSE(IsUp());
}

TEST_F(ScoreCardTest, BetweenHolesTheCardHasNoButtonsAndClosesOnItsTime) {
  StartGame({"Ann"}, 1);
  // The time is given in seconds: 10 here is 10000 ms on the clock below.
  CScoreShell* card = Open(Course(), Golfer(0), 10);
  EXPECT_FALSE(card->IsModal());
  EXPECT_FALSE(card->GetCloseButton()->IsShown());
  EXPECT_FALSE(card->GetBackNineButton()->IsShown());
  // At exactly the limit the card is still up, and it closes once the time has been passed by a
  // millisecond.
  clock->Advance(10000);
  Tick();
  EXPECT_TRUE(IsUp());
  clock->Advance(1);
  Tick();
  Tick();
  EXPECT_FALSE(IsUp());
}

TEST_F(ScoreCardTest, TheArrowKeysMoveTheSelectionWithinTheRows) {
  StartGame({"Ann", "Bea"}, 1);
  // Opened with no golfer named.
  CScoreShell* card = Open(Course(), nullptr);
  CListBoxShell* list = card->GetList(CScoreShell::kGolferList);
  EXPECT_TRUE(card->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_DOWN}));
  // The first press lands on row 0, not row 1.
  EXPECT_EQ(list->GetSelection(0), 0);
  EXPECT_TRUE(card->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_LEFT}));
  // Left steps back a row and stops at the first one. The key still counts as handled.
  EXPECT_EQ(list->GetSelection(0), 0);
  EXPECT_TRUE(card->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, VK_RIGHT}));
  // Right steps forward a row, so the sideways keys move through the rows as well.
  EXPECT_EQ(list->GetSelection(0), 1);
}

TEST_F(ScoreCardTest, ClosingPostsTheSideBetLinesOnce) {
  Settings().AllowSideBets(true);
  StartGame({"Ann", "Bea"}, 1);
  // Two different kinds of bet, so the lines have to name each of them and not just give a sum.
  Golfer(0)->AddBetWinnings(BET_BIRDIES, 20);
  Golfer(0)->AddBetWinnings(BET_FRONT9, 50);
  CScoreShell* card = Open(Course(), Golfer(0));
  // A copy, so the count can still be compared after the card has been cancelled.
  const std::vector<CString> lines = card->GetSideBetLines();
  ASSERT_GE(lines.size(), 6u);
  EXPECT_EQ(lines.front(), TextOf(30022).c_str());
  // The bets are named as the side-bet panel names them.
  for (int bet : {BET_FRONT9, BET_BIRDIES}) {
    const std::string name = TextOf(SideBetDisplayShell::BetName(bet));
    // Searches all the lines for the bet's name, leaving their order and the wording around it
    // free.
    EXPECT_TRUE(std::any_of(lines.begin(), lines.end(), [&](const CString& line) {
      return std::string(line).find(name) != std::string::npos;
    })) << name;
  }
  // Taken before closing, so messages shown earlier do not count.
  const std::size_t before = RemoteMessage::Shown().size();
  // Cancelled twice with no tick between, so the card is still there for the second call, which
  // must not post the lines again.
  card->OnCancel();
  card->OnCancel();
  EXPECT_EQ(RemoteMessage::Shown().size(), before + lines.size());
}

// The rating line is the course's: the same whichever holes the game plays, another course's
// another, and the rating near the course's par. The label is plain text, a percent and all.
TEST_F(ScoreCardTest, TheRatingLineIsTheCoursesWhateverHolesTheGamePlays) {
  StartGame({"Ann"}, 1);
  // Opens a card for the given course and hole range, returns its rating line and closes the card,
  // so that each call starts with none up.
  const auto line = [this](const char* stem, const char* guid, int first, int last) {
    CCourse* course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), stem, guid);
    EXPECT_NE(course, nullptr);
    // EXPECT records the failure but does not stop, so a missing course has to be turned away here
    // before it is used.
    if (!course) return std::string();
    Settings().FirstHoleNumber(first);
    Settings().LastHoleNumber(last);
    const float rating = course->GetCourseScoreVelocity();
    EXPECT_NEAR(rating, static_cast<float>(course->GetCoursePar()), 10.0f) << stem;
    // Despite its name, the effective par is a difference: the rating less the course's par.
    EXPECT_FLOAT_EQ(course->GetEffectiveCoursePar(), rating - static_cast<float>(course->GetCoursePar())) << stem;
    CScoreShell* card = Open(course, Golfer(0));
    CString text;
    card->GetRatingLine()->GetTextInfo()->GetText(text);
    card->OnCancel();
    // Lets the closed card go before the next call opens another.
    Tick();
    return std::string(text.GetString());
  };
  const std::string whole = line("Wrenfold", Support::kWrenfold, 1, 18);
  // A result of 0 means the line starts with this label. Its %s and %d must come through
  // untouched, which shows that the label is not used as a format string.
  EXPECT_EQ(whole.rfind("Rating %s %d%% ", 0), 0u) << whole;
  // One hole, and then the back nine, must give the very line of the full 18.
  EXPECT_EQ(line("Wrenfold", Support::kWrenfold, 1, 1), whole);
  EXPECT_EQ(line("Wrenfold", Support::kWrenfold, 10, 18), whole);
  EXPECT_NE(line("Gorsebeck", Support::kGorsebeck, 1, 18), whole);
}

// Each shipped course is rated as a scratch golfer plays it by the length model (40.9 strokes for
// eighteen holes and one for each 220 yards from the stats tee): near its par, and printed as the
// rating to two places, then the strokes above or below par to the nearest.
TEST_F(ScoreCardTest, EachShippedCourseIsRatedByItsLengthNearItsPar) {
  StartGame({"Ann"}, 1);
  const struct {
    const char* stem;
    const char* guid;
    int par;
    float yards;  // from the stats tee
    const char* printed;
  } courses[] = {
      {"Gorsebeck", Support::kGorsebeck, 69, 5427.0f, " 65.57/-3"},
      {"Wrenfold", Support::kWrenfold, 72, 6915.0f, " 72.33/0"},
  };
  for (const auto& c : courses) {
    SCOPED_TRACE(c.stem);
    CCourse* course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), c.stem, c.guid);
    ASSERT_NE(course, nullptr);
    EXPECT_EQ(course->GetCoursePar(), c.par);
    // For Gorsebeck 5427 / 220 is about 24.67, so the rating is about 65.57; for Wrenfold 6915 /
    // 220 is about 31.43, giving 72.33.
    EXPECT_NEAR(course->GetCourseScoreVelocity(), 40.9f + c.yards / 220.0f, 0.1f);
    CScoreShell* card = Open(course, Golfer(0));
    CString text;
    card->GetRatingLine()->GetTextInfo()->GetText(text);
    // 65.57 less a par of 69 is -3.43 and prints as -3, while 72.33 less 72 is 0.33 and prints as
    // a bare 0 with no sign.
    EXPECT_EQ(std::string(text.GetString()), std::string("Rating %s %d%%") + c.printed);
    card->OnCancel();
    Tick();
  }
}

}  // namespace
}  // namespace HudTests
