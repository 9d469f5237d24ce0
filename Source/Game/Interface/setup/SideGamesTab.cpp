/*
 * Runs a page of side-game bets from one table, whose row index also selects the amount field and
 * the check box. Start builds the elements and loads them from the settings; Show and Hide only
 * put them on the screen or take them off. Edits stay in the controls, capped as each row's
 * command arrives, and reach the settings only through WriteBets, which needs Start to have run.
 */
#include "setup/SideGamesTab.h"

#include <algorithm>

#include "controls/CheckBoxShell.h"
#include "controls/EditTextShell.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "setup/GameSetupShell.h"
#include "setup/SetupPageParts.h"
#include "shell/ScreenStyle.h"

namespace {

// One row of the page: its text and command, where it is kept in the settings, how its cap is
// worked out, its help texts and its place.
struct SideGame {
  // Also the command of the row's field and box.
  int text;
  DWORD flag;
  BET_TYPES bet;
  // The cap is the ceiling divided by this.
  int capDivisor;
  int boxHelp;
  int fieldHelp;
  bool rightColumn;
  int labelTop;
};

// The order is a contract: a row number given to RowCommand, RowCap, GetField or GetCheckBox means
// the position here. The seven rows of the left column come first, then the six of the right. A
// new row also needs kRows raised, which sizes the element arrays.
constexpr SideGame kSideGames[CSideGamesTab::kRows] = {
    {30005, CGameSettings::SIDEGAME_LOW_BALL, BET_LOWBALL, 10, 20020, 20039, false, 123},
    {30009, CGameSettings::SIDEGAME_LOW_PUTT, BET_LOWPUTT, 10, 20021, 20040, false, 163},
    {30004, CGameSettings::SIDEGAME_ACE, BET_ACE, 10, 20022, 20041, false, 203},
    {30006, CGameSettings::SIDEGAME_GREENIES, BET_GREENIES, 10, 20023, 20042, false, 243},
    {30008, CGameSettings::SIDEGAME_BIRDIES, BET_BIRDIES, 10, 20024, 20043, false, 283},
    {30015, CGameSettings::SIDEGAME_FRONT9, BET_FRONT9, 2, 20030, 20049, false, 415},
    {30014, CGameSettings::SIDEGAME_BACK9, BET_BACK9, 2, 20031, 20050, false, 455},
    {30010, CGameSettings::SIDEGAME_UP_AND_DOWNS, BET_UPANDDOWNS, 10, 20025, 20044, true, 123},
    {30007, CGameSettings::SIDEGAME_SANDIES, BET_SANDIES, 10, 20026, 20045, true, 163},
    {30011, CGameSettings::SIDEGAME_SPLASHIES, BET_SPLASHIES, 10, 20027, 20046, true, 203},
    {30012, CGameSettings::SIDEGAME_LONG_DRIVE, BET_LONGDRIVE, 10, 20028, 20047, true, 243},
    {30013, CGameSettings::SIDEGAME_CHIP_INS, BET_CHIPINS, 10, 20029, 20048, true, 283},
    {30016, CGameSettings::SIDEGAME_FULL_ROUND, BET_FULLROUND, 2, 20032, 20051, true, 415},
};

constexpr int kFirstLabelTop = 123;
constexpr int kFieldLength = 5;
constexpr int kLimitText = 30026;

// The first row's rectangles of a column; lower rows move down with their labels.
CRect LabelRect(const SideGame& game) {
  return game.rightColumn ? CRect(545, game.labelTop, 669, game.labelTop + 12)
                          : CRect(340, game.labelTop, 419, game.labelTop + 12);
}
// The offset from the first label moves the field: a label at 163 lies 40 below 123, so its field
// spans 155 to 183 instead of 115 to 143. Boxes follow the same rule, which keeps a row aligned
// when only its label top is changed.
CRect FieldRect(const SideGame& game) {
  CRect rect = game.rightColumn ? CRect(676, 115, 733, 143) : CRect(424, 115, 481, 143);
  rect.OffsetRect(0, game.labelTop - kFirstLabelTop);
  return rect;
}
CRect BoxRect(const SideGame& game) {
  CRect rect = game.rightColumn ? CRect(739, 119, 758, 138) : CRect(487, 119, 506, 138);
  rect.OffsetRect(0, game.labelTop - kFirstLabelTop);
  return rect;
}

}  // namespace

int CSideGamesTab::RowCommand(int row) { return kSideGames[row].text; }

// The ceiling is asked for on each call, so a changed ceiling takes effect at the next capping.
// The division drops fractions: a ceiling of 1005 gives 100 for a divisor of 10 and 502 for a
// divisor of 2.
int CSideGamesTab::RowCap(int row) { return GetBetCeiling() / kSideGames[row].capDivisor; }

// The element arrays start out null, so destroying a page that was never started deletes nothing.
CSideGamesTab::CSideGamesTab(CAnimatedDisplayShell* owner, CGameSettings* settings, const RECT& rect)
    : TabShell(owner, rect), mPictures{}, mTexts{}, mFields{}, mBoxes{}, mSettings(settings) {}

// The fields and boxes are the screen's: it ends and deletes them with its children.
CSideGamesTab::~CSideGamesTab() {
  for (ShowAnimate* picture : mPictures) delete picture;
  for (AnimatedText* text : mTexts) delete text;
}

void CSideGamesTab::Start() {
  TabShell::Start();
  mPictures[0] = SetupPage::NewPicture(1489, 424, 115);
  mPictures[1] = SetupPage::NewPicture(1479, 676, 115);
  const int ceiling = GetBetCeiling();
  mTexts[0] = SetupPage::NewText(SetupPage::MoneyLine(kLimitText, ceiling / 10).GetString(), CRect(646, 78, 780, 92),
                                 kLeftLine);
  // Slot 0 holds the upper limit note, so row labels take slots 1 to 13; the lower limit note and
  // text 30003 follow in 14 and 15.
  for (int row = 0; row < kRows; ++row)
    mTexts[1 + row] = SetupPage::NewText(kSideGames[row].text, LabelRect(kSideGames[row]), 38);
  mTexts[kRows + 1] = SetupPage::NewText(SetupPage::MoneyLine(kLimitText, ceiling / 2).GetString(),
                                         CRect(646, 369, 780, 383), kLeftLine);
  mTexts[kRows + 2] = SetupPage::NewText(30003, CRect(317, 369, 377, 381), kLeftLine);
  for (int row = 0; row < kRows; ++row) {
    const SideGame& game = kSideGames[row];
    mFields[row] = SetupPage::NewMoneyField(mOwner, "0", FieldRect(game), kFieldLength, game.text, game.fieldHelp);
    HoldControl(mFields[row]);
  }
  // The fields must exist by now, since ReadBets writes into them; the "0" they were built with is
  // replaced here.
  ReadBets();
  for (int row = 0; row < kRows; ++row) {
    const SideGame& game = kSideGames[row];
    mBoxes[row] = SetupPage::NewCheckBox(mOwner, game.text, BoxRect(game),
                                         mSettings->SideGameFlags().GetFlag(game.flag), game.boxHelp, false);
    HoldControl(mBoxes[row]);
  }
}

void CSideGamesTab::ReadBets() {
  for (int row = 0; row < kRows; ++row) {
    // A stored bet above the cap is shown lowered, but the settings keep the old amount until
    // WriteBets.
    const int amount = std::min(mSettings->ActualBetAmount(kSideGames[row].bet), RowCap(row));
    mFields[row]->SetText(SetupPage::MoneyText(amount).GetString());
  }
}

bool CSideGamesTab::Process() {
  // The state is compared with each row's command, and the matching field is capped before the
  // base class handles the same state.
  for (int row = 0; row < kRows; ++row)
    if (mState == kSideGames[row].text) SetupPage::CapMoneyField(mFields[row], RowCap(row));
  return TabShell::Process();
}

bool CSideGamesTab::Show() {
  if (!TabShell::Show()) return false;
  // Lives until the function returns, so the animator resumes only after the last element has been
  // handled.
  SetupPage::PausedAnimations paused;
  // The column pictures stand behind the amount fields, in the same layer: started first, so the
  // amounts are drawn over them.
  for (ShowAnimate* picture : mPictures) ShowAnimation(picture);
  for (AnimatedText* text : mTexts) ShowAnimation(text);
  for (int row = 0; row < kRows; ++row) {
    AddControl(mFields[row]);
    AddControl(mBoxes[row]);
  }
  return true;
}

bool CSideGamesTab::Hide() {
  if (!TabShell::Hide()) return false;
  SetupPage::PausedAnimations paused;
  for (int row = 0; row < kRows; ++row) {
    HideControl(mFields[row]);
    HideControl(mBoxes[row]);
  }
  for (ShowAnimate* picture : mPictures) HideAnimation(picture);
  for (AnimatedText* text : mTexts) HideAnimation(text);
  return true;
}

void CSideGamesTab::WriteBets() {
  for (int row = 0; row < kRows; ++row) {
    // A field still being edited has not been capped yet.
    mSettings->BetAmount(kSideGames[row].bet, SetupPage::CapMoneyField(mFields[row], RowCap(row)));
    mSettings->SideGameFlags().SetFlag(kSideGames[row].flag, mBoxes[row]->IsChecked());
  }
}
