/*
 * Lays out sixteen places on a four by four grid and opens a detail pop-up for a won trophy. Start
 * asks the golfer about each trophy once and gives a won place the command kFirstPlace + place, an
 * unwon one 0. Process reverses that sum and looks the trophy up in kPlaceTable, so the table
 * serves both building and clicking.
 */
#include "records/TrophyCaseTab.h"

#include "Image/Image.h"
#include "career/TrophyDetailShells.h"
#include "controls/ScaleBtnShell.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

constexpr int kCaseBitmap = 22032;
constexpr int kCaseSortOrder = 11;

// Columns set x and width, rows set y and height. Column 1, row 2 gives position (444, 308) and
// size 80 by 93.
TrophyCaseTab::Place PlaceAt(int trophy, int column, int row) {
  constexpr int kX[4] = {358, 444, 529, 603};
  constexpr int kY[4] = {95, 202, 308, 406};
  constexpr int kWidth[4] = {66, 80, 64, 62};
  constexpr int kHeight[4] = {101, 99, 93, 93};
  return {trophy, CPoint(kX[column], kY[row]), CSize(kWidth[column], kHeight[row])};
}

}  // namespace

// Entries run row by row, and the index is the place, not the trophy. Each trophy value from 0 to
// 15 must stand here once, or a trophy could not be shown.
const TrophyCaseTab::Place TrophyCaseTab::kPlaceTable[kPlaces] = {
    PlaceAt(6, 0, 0),  PlaceAt(9, 1, 0), PlaceAt(8, 2, 0),  PlaceAt(4, 3, 0),  PlaceAt(7, 0, 1),  PlaceAt(0, 1, 1),
    PlaceAt(11, 2, 1), PlaceAt(2, 3, 1), PlaceAt(12, 0, 2), PlaceAt(13, 1, 2), PlaceAt(10, 2, 2), PlaceAt(5, 3, 2),
    PlaceAt(15, 0, 3), PlaceAt(1, 1, 3), PlaceAt(3, 2, 3),  PlaceAt(14, 3, 3)};

TrophyCaseTab::TrophyCaseTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect), mButtons{}, mCasePicture(nullptr), mGolfer(golfer) {}

TrophyCaseTab::~TrophyCaseTab() {
  // The book deletes the places it holds; those it never got are the page's.
  for (CScaleBtnShell* button : mButtons)
    if (button && !button->IsChild()) delete button;
  delete mCasePicture;
}

// Command 22001 is place 1 and gives trophy 9. An unwon place's command 0 becomes -22000 and fails
// the range test.
TROPHIES TrophyCaseTab::TrophyForCommand(int command) {
  const int place = command - kFirstPlace;
  return static_cast<TROPHIES>(place >= 0 && place < kPlaces ? kPlaceTable[place].trophy : -1);
}

void TrophyCaseTab::Start() {
  CGolfShell::Start();
  // The picture marks the page as built, so a repeated Start does not overwrite the button
  // pointers.
  if (mCasePicture) return;
  mCasePicture = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(kCaseBitmap), CPoint(324, 74), 1.0f, GetBmpInstance(), nullptr),
      kCaseSortOrder, ShowAnimate::kStill, 0);
  mCasePicture->AutoDelete(false);
  for (int place = 0; place < kPlaces; ++place) {
    const Place& at = kPlaceTable[place];
    // An unwon place has no picture and sends nothing.
    const bool won = mGolfer && mGolfer->WonTrophy(static_cast<TROPHIES>(at.trophy));
    const int picture = won ? kFirstPlace + place : 0;
    const CRect box(0, 0, at.size.cx, at.size.cy);
    mButtons[place] =
        new CScaleBtnShell(mOwner, GetBmpInstance(), picture, &at.position, &box, static_cast<WORD>(picture), 1.0f,
                           &at.position, nullptr, nullptr, false, 1.0f, 0);
    mButtons[place]->SetHelpTextId(kFirstHelpText + place);
  }
}

bool TrophyCaseTab::Process() {
  const TROPHIES trophy = TrophyForCommand(GetState());
  // Trophy 0 is a real one, standing in place 5, so only a negative value means that no place was
  // clicked.
  if (trophy >= 0) AddChild(new TrophyCaseDetailShell(mOwner, trophy));
  return CGolfShell::Process();
}

bool TrophyCaseTab::Show() {
  if (!TabShell::Show()) return false;
  if (mCasePicture) ShowAnimation(mCasePicture);
  for (CScaleBtnShell* button : mButtons)
    if (button) AddControl(button);
  return true;
}

bool TrophyCaseTab::Hide() {
  if (!TabShell::Hide()) return false;
  if (mCasePicture) HideAnimation(mCasePicture);
  for (CScaleBtnShell* button : mButtons)
    if (button) HideControl(button);
  return true;
}
