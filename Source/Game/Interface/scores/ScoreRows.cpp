/*
 * Turns a golfer's results into the score card's lines in two stages: BuildScoreRow copies them
 * into a PlayerScoreData, and FormatScoreRow prints one nine of that row as tab-separated cells.
 * The build picks a filler by type of play, and HoleCell reads back the values and markers it
 * wrote, so both stages need the same settings. ScoreTextInfo then splits such a line at its tabs
 * and colours a cell by its position, so the cell order of FormatScoreRow and the numbers in
 * CellColor must change together.
 */
#include "scores/ScoreRows.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <string>

#include "Language/Language.h"
#include "Win32/DrawTextFlags.h"
#include "model/Commands/GameCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/players/Player.h"
#include "model/players/Team.h"
#include "model/settings/GameSettings.h"

namespace {

constexpr int kHolesPerRound = 18;
constexpr int kSkinsHoles = 18;
constexpr int kWorldTourScenario = 7;
constexpr DWORD kTextAllSquare = 24252;
// Skins cells that print blank.
constexpr int kSkinsBlankCell = 100;
// Names stand a little off the list's edge (in pixels, not scaled).
constexpr int kNameInset = 5;

// Zero-based nine of a one-based hole: 9 gives 0, 10 gives 1 and 72 gives 7.
int NineOf(int hole) { return (hole - 1) / 9; }

bool IsSkins(const CGameSettings& settings) { return settings.TypeOfPlay() == TYPEOFPLAY_SKINS; }

void FillSkins(PlayerScoreData& row, const CPlayer& golfer, CGameCommand& game, bool seasonDone) {
  // The current hole counts as played only once it has strokes: on hole 7 with none yet, the last
  // hole is 6. Before any hole is played the result is 0, stored as kNoLastHole.
  int last = golfer.CurrentHoleNumber();
  if (golfer.GetStrokesEntry(last) == 0) --last;
  row.handicapOrLastHole = static_cast<std::uint8_t>(
      seasonDone || last <= 0 || last >= PlayerScoreData::kNoLastHole ? PlayerScoreData::kNoLastHole : last);
  for (int hole = 1; hole <= kSkinsHoles; ++hole) {
    int& cell = row.holeScore[hole - 1];
    if (!game.HadLowestStrokes(&golfer, hole)) continue;
    const int skins = game.GetSkinsScore(&golfer, hole);
    if (skins == 0) {
      cell = PlayerScoreData::kSkinlessLow;
      continue;
    }
    cell = skins;
    row.nineTotal[NineOf(hole)] += skins;
  }
  row.grandTotal = row.nineTotal[0] + row.nineTotal[1];
}

// The cells hold the standing after each hole, not the hole's own result: results of 1, 0 and 1
// give 1, 1 and 2.
void FillMatch(PlayerScoreData& row, const CPlayer& golfer, const CGameSettings& settings, CGameCommand& game) {
  int running = 0;
  if (settings.IsWorldTourGameType()) {
    // The event's standing carried in from before this round.
    int thisRound = 0;
    for (int hole = 1; hole <= kHolesPerRound; ++hole)
      if (golfer.GetStrokesEntry(hole) != 0) thisRound += game.GetMatchScore(&golfer, hole);
    // TotalScore is taken to include this round, so what its played holes brought comes off: a
    // total of 3 with 1 from this round starts the count at 2.
    running = golfer.TotalScore() - thisRound;
  }
  for (int hole = 1; hole <= PlayerScoreData::kHoles; ++hole) {
    int& cell = row.holeScore[hole - 1];
    // A hole after the decision is blank once the standing has reached the match's total.
    const bool decided = game.IsMatchOutcomeDetermined(hole) && golfer.TotalScore() == running;
    if (golfer.GetStrokesEntry(hole) == 0 || decided) {
      cell = PlayerScoreData::kMatchBlank;
      continue;
    }
    running += game.GetMatchScore(&golfer, hole);
    cell = running;
  }
  // Sums of running standings mean nothing, so nines and rounds carry the blank marker and
  // FormatScoreRow prints dashes for them.
  std::fill(std::begin(row.nineTotal), std::end(row.nineTotal), PlayerScoreData::kMatchBlank);
  std::fill(std::begin(row.roundTotal), std::end(row.roundTotal), PlayerScoreData::kMatchBlank);
  row.grandTotal = running;
}

void FillStrokes(PlayerScoreData& row, const CPlayer& golfer) {
  for (int hole = 1; hole <= PlayerScoreData::kHoles; ++hole) {
    int& cell = row.holeScore[hole - 1];
    // A conceded hole leaves before the sum, or its marker of 150 would be counted as strokes.
    if (golfer.WasHoleConceded(hole)) {
      cell = PlayerScoreData::kConceded;
      continue;
    }
    cell = static_cast<std::int16_t>(golfer.GetAdjustedStrokes(hole, true));
    row.nineTotal[NineOf(hole)] += cell;
  }
  row.grandTotal = 0;
  for (int round = 0; round < PlayerScoreData::kRounds; ++round) {
    row.roundTotal[round] = row.nineTotal[2 * round] + row.nineTotal[2 * round + 1];
    row.grandTotal += row.roundTotal[round];
  }
}

CString Positive(int number) {
  CString text;
  PrintPositiveNumber(text, number);
  return text;
}

CString Money(int amount) {
  CString text;
  // Clamped before the cast, since a negative amount turned unsigned would print as a huge sum.
  PrintAmericanMoney(text, static_cast<unsigned>(std::max(0, amount)), false);
  return text;
}

std::string HoleCell(const CGameSettings& settings, int value) {
  if (IsSkins(settings)) {
    if (value == kSkinsBlankCell || value == PlayerScoreData::kConceded || value == PlayerScoreData::kSkinlessLow)
      return " ";
    return Positive(value).GetString();
  }
  if (settings.MatchBasedRound()) {
    // Catches the blank marker and any standing below zero alike, so only level or ahead is
    // printed: 0 as the all-square text, 2 as "+2".
    if (value < 0) return " ";
    if (value == 0) {
      CString text;
      GetString(kTextAllSquare, text);
      return text.GetString();
    }
    return "+" + std::to_string(value);
  }
  // No stroke is ever 0: the hole is still to be played, and its cell stays blank as an unplayed
  // match hole's does (a "0" there read as a score, in the under-par colour).
  if (value == 0) return " ";
  return value == PlayerScoreData::kConceded ? "-" : Positive(value).GetString();
}

}  // namespace

// The zeroes matter: FillSkins and FillStrokes add to nineTotal with +=, and FillSkins leaves some
// cells unwritten.
PlayerScoreData::PlayerScoreData()
    : name{},
      teamNumber(0),
      totalScore(0),
      handicapOrLastHole(0),
      holeScore{},
      nineTotal{},
      roundTotal{},
      grandTotal(0),
      mulligansUsed(0),
      gimmiesUsed(0),
      winnings(0) {}

PlayerScoreData BuildScoreRow(const CPlayer& golfer, const CGameSettings& settings, CGameCommand& game,
                              bool seasonDone) {
  PlayerScoreData row;
  const char* alias = golfer.GetAlias();
  // At most 32 characters are taken, which leaves the last of the 33 bytes for the terminator; a
  // null alias gives an empty name.
  const std::size_t nameLength = alias ? strnlen(alias, PlayerScoreData::kNameLength) : 0;
  std::memcpy(row.name, alias ? alias : "", nameLength);
  row.name[nameLength] = '\0';
  row.winnings = golfer.GetWinnings();
  row.totalScore = golfer.TotalScore();
  // Skins rows leave early: their handicapOrLastHole holds a hole, and team number, mulligans and
  // gimmies stay 0.
  if (IsSkins(settings)) {
    FillSkins(row, golfer, game, seasonDone);
    return row;
  }
  const CTeam* team = golfer.GetTeam();
  row.teamNumber = static_cast<std::int16_t>(team ? team->GetTeamNumber() : 0);
  row.handicapOrLastHole = static_cast<std::uint8_t>(golfer.GetLocalHandicap());
  if (settings.MatchBasedRound())
    FillMatch(row, golfer, settings, game);
  else
    FillStrokes(row, golfer);
  row.mulligansUsed = static_cast<std::uint8_t>(golfer.GetMulligansUsed());
  row.gimmiesUsed = static_cast<std::uint8_t>(golfer.GetGimmiesUsed());
  return row;
}

void FormatScoreRow(const PlayerScoreData& row, const CGameSettings& settings, CString& out, int roundIndex,
                    int flags) {
  const bool skins = IsSkins(settings);
  const bool match = !skins && settings.MatchBasedRound();
  const bool back = (flags & kScoreRowBackNine) != 0;
  // Keeps the indices below in bounds: base is at most 18 x 3 + 9 = 63, and its ninth cell is then
  // 71, the last of holeScore.
  roundIndex = std::clamp(roundIndex, 0, PlayerScoreData::kRounds - 1);
  std::string text;
  if (flags & kScoreRowWithName) {
    CString score;
    settings.GetScoreText(score, row.totalScore, !skins);
    CString money("-");
    if (skins) {
      if (settings.UserMode() != kWorldTourScenario) money = Money(row.winnings);
    } else if (row.winnings > 0 && !settings.AllowSideBets()) {
      money = Money(row.winnings);
    }
    text = std::string(row.name) + "\t" + (money == "-" ? score : money).GetString();
  } else {
    // With the tab before the first hole this leaves cells 0 and 1 empty, so the holes still begin
    // at cell 2.
    text = "\t";
  }
  const int base = kHolesPerRound * roundIndex + (back ? 9 : 0);
  for (int i = 0; i < 9; ++i) text += "\t" + HoleCell(settings, row.holeScore[base + i]);
  const int nine = roundIndex * 2 + (back ? 1 : 0);
  if (skins) {
    text += "\t" + std::to_string(row.nineTotal[nine]) + "\t" + std::to_string(row.grandTotal);
    out = text.c_str();
    return;
  }
  if (match)
    text += "\t-\t-";
  else
    text += "\t" + std::to_string(row.nineTotal[nine]) + "\t" + std::to_string(row.roundTotal[roundIndex]);
  if (flags & kScoreRowWithName) {
    if (settings.UseHandicap()) {
      CString handicap;
      PrintHandicap(handicap, row.handicapOrLastHole, true);
      text += std::string("\t") + handicap.GetString() + "\t" +
              Positive(row.grandTotal - row.handicapOrLastHole).GetString();
    } else {
      text += "\t-\t-";
    }
  }
  out = text.c_str();
}

int ScoreRowSortValue(const PlayerScoreData& row) { return std::abs(static_cast<int>(row.teamNumber)); }

DWORD ScoreColorOf(int d) { return d < 0 ? SCORECOLOR_UNDER : d == 0 ? SCORECOLOR_PAR : SCORECOLOR_OVER; }

ScoreTextInfo::ScoreTextInfo(CRect rect, int fontSize, CCourse* course, const bool* showBackNine)
    : ListBoxInfo("", rect, fontSize, 1, 0xFFFFFF, 0xFFFFFFFF, false), mCourse(course), mShowBackNine(showBackNine) {}

DWORD ScoreTextInfo::CellColor(int cell, const char* text) const {
  const CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (settings && (settings->MatchBasedRound() || settings->TypeOfPlay() == TYPEOFPLAY_LESSONS)) return SCORECOLOR_PAR;
  if (cell == 1) return ScoreColorOf(std::atoi(text));
  if (cell < 2 || cell > 10 || text[0] == '-') return SCORECOLOR_PAR;
  // Cells 2 to 10 are holes 1 to 9, or 10 to 18 on the back nine: a 5 in cell 4 there is measured
  // against hole 12, and on a par 4 is one over.
  const int hole = cell - 1 + (mShowBackNine && *mShowBackNine ? 9 : 0);
  // A hole the course lacks has no par to measure against.
  CHole* info = mCourse ? mCourse->GetHole(hole) : nullptr;
  return info ? ScoreColorOf(std::atoi(text) - info->Par()) : SCORECOLOR_PAR;
}

// Walks the line by cutting it at each tab in place: the tab becomes a terminator while its cell
// is drawn and is put back before the next, so the line leaves as it came.
void ScoreTextInfo::DrawLine(char* line, CRect rect) {
  CRect nameRect = rect;
  nameRect.left += kNameInset;
  unsigned format = DT_VCENTER | DT_SINGLELINE;
  const CUIntArray& widths = GetTabStops();
  int left = rect.left;
  char* cell = line;
  for (int i = 0; cell; ++i) {
    char* tab = std::strchr(cell, '\t');
    if (tab) *tab = '\0';
    // The name may run over its column, as its area is the whole line; later cells get their own
    // column, and one past the last tab stop reaches to the right edge.
    CRect area = nameRect;
    if (i >= 1) {
      area.left = left;
      area.right = i < widths.GetSize() ? left + static_cast<int>(widths[i]) : rect.right;
    }
    if (i < widths.GetSize()) left += static_cast<int>(widths[i]);
    SetTextColor(CellColor(i, cell));
    TextInfo::SetShadowColor(static_cast<DWORD>(-1), static_cast<DWORD>(-1), 2, 1);
    TextInfo::DrawTextA(cell, -1, &area, format);
    format = DT_CENTER | DT_VCENTER | DT_SINGLELINE;
    if (!tab) break;
    *tab = '\t';
    cell = tab + 1;
  }
}
