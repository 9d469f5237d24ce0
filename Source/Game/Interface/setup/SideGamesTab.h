#pragma once
// The side-games page of the game setup screen: for each of the thirteen side
// games a check box that plays it and the amount of its bet, capped by the
// bet ceiling (a tenth of it for the per-hole games, half of it for the
// front nine, back nine and full round). The fields and boxes hold the values
// until the screen's Next writes them (WriteBets).
#include "shell/TabShell.h"

class AnimatedText;
class CEditTextShell;
class CGameSettings;
class CheckBoxShell;
class ShowAnimate;

class CSideGamesTab : public TabShell {
 public:
  static constexpr int kRows = 13;

  CSideGamesTab(CAnimatedDisplayShell* owner, CGameSettings* settings, const RECT& rect);
  ~CSideGamesTab() override;

  void Start() override;
  // A row's command (its field's editing ended, or its box was clicked) caps its amount.
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // Next: every amount, capped, and every box into the settings.
  void WriteBets();

  // Rows in the page's order: low ball, low putt, ace, greenies, birdies,
  // front nine, back nine, up and downs, sandies, splashies, long drive,
  // chip-ins, full round.
  CEditTextShell* GetField(int row) const { return mFields[row]; }
  CheckBoxShell* GetCheckBox(int row) const { return mBoxes[row]; }
  static int RowCommand(int row);
  // The largest amount of the row under the ceiling now in force.
  static int RowCap(int row);

 private:
  void ReadBets();

  ShowAnimate* mPictures[2];
  // The row labels, the note 30003 and the two limit notes.
  AnimatedText* mTexts[kRows + 3];
  CEditTextShell* mFields[kRows];
  CheckBoxShell* mBoxes[kRows];
  CGameSettings* mSettings;
};
