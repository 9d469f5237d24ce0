#pragma once
// The score card's rows: one golfer's event hole by hole as the card keeps
// it, the tab-separated text of one nine of it, the order of the rows, and
// the list descriptor that colours each cell by its score against par.
#include <cstdint>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "scene/frames/ListBoxInfo.h"

class CCourse;
class CGameCommand;
class CGameSettings;
class CPlayer;

// Score colours: under par, par, over par.
enum ScoreColor : DWORD {
  SCORECOLOR_UNDER = 0x0A0ADC,
  SCORECOLOR_PAR = 0xFFFFFF,
  SCORECOLOR_OVER = 0xD27928,
};

// One golfer's line of the card. Only held in memory, so its layout is ours.
struct PlayerScoreData {
  static constexpr int kNameLength = 32;
  static constexpr int kHoles = 72;
  static constexpr int kNines = 8;
  static constexpr int kRounds = 4;
  // Cells that are never strokes.
  static constexpr int kConceded = 150;     // stroke rows: shown "-"
  static constexpr int kSkinlessLow = 200;  // skins: lowest strokes, no skin; shown blank
  static constexpr int kMatchBlank = -1;    // match: not played, or after the match was decided
  static constexpr int kNoLastHole = 255;

  PlayerScoreData();

  char name[kNameLength + 1];
  std::int16_t teamNumber;
  std::int32_t totalScore;
  std::uint8_t handicapOrLastHole;  // stroke and match rows: handicap; skins: last hole played
  std::int32_t holeScore[kHoles];   // 18 x round index + hole - 1
  std::int32_t nineTotal[kNines];   // round r: front nine 2r, back nine 2r + 1
  std::int32_t roundTotal[kRounds];
  std::int32_t grandTotal;
  std::uint8_t mulligansUsed;
  std::uint8_t gimmiesUsed;
  std::int32_t winnings;
};

// The row of a golfer of the game `game` is selected on. seasonDone: the
// season's tournament is over (a skins row then names no last hole).
PlayerScoreData BuildScoreRow(const CPlayer& golfer, const CGameSettings& settings, CGameCommand& game,
                              bool seasonDone);

// FormatScoreRow flags: begin with the name and score (else one tab); the
// back nine of the round.
constexpr int kScoreRowWithName = 1;
constexpr int kScoreRowBackNine = 2;
// The text of one nine of a row: cells separated by tabs, 0 name, 1 score or
// money, 2-10 the holes, 11 nine total, 12 round total (skins: grand total),
// 13 handicap and 14 net (not in skins rows).
void FormatScoreRow(const PlayerScoreData& row, const CGameSettings& settings, CString& out, int roundIndex, int flags);

// Rows are listed by the size of their team number.
int ScoreRowSortValue(const PlayerScoreData& row);

// The colour of a score d against par.
DWORD ScoreColorOf(int d);

// The card's golfer list: each tab-separated cell in its own column, the
// score cells coloured against the par of their hole, white in match play.
class ScoreTextInfo : public ListBoxInfo {
 public:
  // `showBackNine` is read at every draw, so the colours follow the nine shown.
  ScoreTextInfo(CRect rect, int fontSize, CCourse* course, const bool* showBackNine);

  // The colour of cell `cell` of a line with that text (exposed for the card's checks).
  DWORD CellColor(int cell, const char* text) const;

 protected:
  void DrawLine(char* line, CRect rect) override;

 private:
  CCourse* mCourse;
  const bool* mShowBackNine;
};
