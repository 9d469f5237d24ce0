/*
 * Runs a modal menu frame whose strips scroll while the screen is ticked. Init follows
 * construction: it builds the screen, creates the pictures and buttons and stamps the clock. From
 * then on each Process first calls the virtual AnimateStrips, which moves the pieces when the
 * clock allows it, and then handles the dialog commands. The second class reuses the clock, the
 * buttons and this tick but replaces the pictures and their movement.
 */
#include "shell/FwdBkScreen.h"

#include "controls/HighlightBtnShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kStripSortOrder = 9;
constexpr int kStripStepMs = 10;
constexpr double kStripWidth = 1024.0;
constexpr int kUpperStripY = 58;
constexpr int kLowerStripY = 510;
constexpr double kLowerStripEnd = 800.0;
// One strip width left of the -224 start: the run from here to 800 is 2048 pixels, two strips
// long, so one piece is about halfway when the other restarts.
constexpr double kLowerStripRestart = -1248.0;

void Place(Animate* piece, double x, int y) { piece->MoveAnim(static_cast<int>(x), y, 0, 0, CPoint(0, 0)); }

}  // namespace

CFwdBkScreen::CFwdBkScreen(CShell* parent, int backgroundId, int titleTextId, int stripBitmapId, const RECT& rect)
    : CDialogScreen(parent, rect),
      mCorner(nullptr),
      mTitle(nullptr),
      mBackgroundId(backgroundId),
      mTitleTextId(titleTextId),
      mStripBitmapId(stripBitmapId),
      mUpperX{0.0, 0.0},
      mLowerX{0.0, 0.0},
      mUpper{nullptr, nullptr},
      mLower{nullptr, nullptr} {}

CFwdBkScreen::~CFwdBkScreen() {
  delete mCorner;
  delete mTitle;
  for (int i = 0; i < 2; ++i) {
    delete mUpper[i];
    delete mLower[i];
  }
}

void CFwdBkScreen::Init(int) {
  BuildScreen(mBackgroundId, true);
  CreateTitle();
  CreateNextButton(0xFFFF);
  CreateBackButton(0xFFFF);
  if (mStripBitmapId != 0) {
    for (int i = 0; i < 2; ++i) {
      mUpperX[i] = kStripWidth * i;
      mUpper[i] = NewPicture(mStripBitmapId + i, static_cast<int>(mUpperX[i]), kUpperStripY, kStripSortOrder);
      AddAnimation(mUpper[i]);
      mLowerX[i] = -kStripWidth * i - 224.0;
      // The bitmaps are crossed because the second piece lies to the left: piece 0 at -224 takes
      // the second bitmap and piece 1 at -1248 the first, so the pair still reads left to right in
      // id order.
      mLower[i] = NewPicture(mStripBitmapId + 1 - i, static_cast<int>(mLowerX[i]), kLowerStripY, kStripSortOrder);
      AddAnimation(mLower[i]);
    }
  }
  mCorner = NewPicture(1439, 34, 511, kLabelSortOrder);
  AddAnimation(mCorner);
  mStripClock.Stamp(0);
}

void CFwdBkScreen::CreateTitle() {
  // Set flush with the screen's right edge, the title's last letter would touch it (a letter whose
  // ink stands a pixel past its pen would leave the screen): it ends a few pixels in.
  constexpr int kTitleRight = 796;
  auto* info =
      new TextInfo(static_cast<DWORD>(mTitleTextId), CRect(552, 10, kTitleRight, 40), 12, 38, kWhite, CLR_NONE, true);
  info->SetTextColorOn(kWhite, CLR_NONE);
  info->SetFont(28, "Myriad Pro", false, true, -1);
  // Null on the first call; on a repeated one the earlier title is replaced rather than leaked.
  delete mTitle;
  mTitle = NewTextElement(info, kStripSortOrder);
  AddAnimation(mTitle);
}

CHighlightBtnShell* CFwdBkScreen::CreateNextButton(int) {
  CHighlightBtnShell* next = CreateStandardButton(STDBUTTON_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
  next->SetButtonState(BUTTONSTATE_SELECTED);
  return next;
}

CHighlightBtnShell* CFwdBkScreen::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_BACK, STDBUTTON_LEFT);
}

void CFwdBkScreen::HideLowerStrips() {
  for (Animate* piece : mLower)
    if (piece) piece->Hide();
}

void CFwdBkScreen::AnimateStrips() {
  // Without strips there is nothing to move. The stamp restarts at each step, so a late tick is
  // not caught up: after 50 ms the strips still move one pixel.
  if (!mUpper[0] || mStripClock.LastStamp(0) < kStripStepMs) return;
  mStripClock.Stamp(0);
  for (int i = 0; i < 2; ++i) {
    // Piece 0 runs from 0 down to -1024 and on the next step reappears at 1024, to follow the
    // other piece in from the right.
    mUpperX[i] = mUpperX[i] > -kStripWidth ? mUpperX[i] - 1.0 : kStripWidth;
    Place(mUpper[i], mUpperX[i], kUpperStripY);
  }
  for (int i = 0; i < 2; ++i) {
    mLowerX[i] = mLowerX[i] < kLowerStripEnd ? mLowerX[i] + 1.0 : kLowerStripRestart;
    Place(mLower[i], mLowerX[i], kLowerStripY);
  }
}

bool CFwdBkScreen::Process() {
  AnimateStrips();
  return CDialogScreen::Process();
}

// The base OnBack would leave the screen open, so this takes the base OnCancel. Naming the class
// skips the override below, and the main menu exit code is not set.
bool CFwdBkScreen::OnBack() { return CDialogScreen::OnCancel(); }

bool CFwdBkScreen::OnCancel() {
  SetExitCode(kMainMenuScreen);
  return CDialogScreen::OnCancel();
}

// ---------------------------------------------------------------------------

namespace {

constexpr int kPieceWidth = 256;
constexpr int kUpperRowY = 8;
constexpr int kLowerRowY = 79;
constexpr int kFirstTile = 1060;
constexpr POINT kTileOrigins[] = {{0, 0}, {512, 0}, {768, 0}, {0, 512}, {512, 512}, {768, 512}};
constexpr POINT kBannerOrigins[] = {{0, 0}, {512, 0}, {768, 0}};

}  // namespace

// Init here does not call the base Init, so the base's own pictures and title stay null and its
// destructor has nothing to delete.
CFwdBkScreenAnim::CFwdBkScreenAnim(CShell* parent, int upperBitmapId, int lowerBitmapId, int bannerBitmapId,
                                   int captionTextId, const RECT& rect)
    : CFwdBkScreen(parent, 0, 0, 0, rect),
      mUpperBitmapId(upperBitmapId),
      mLowerBitmapId(lowerBitmapId),
      mBannerBitmapId(bannerBitmapId),
      mCaptionTextId(captionTextId),
      mRowUpper{},
      mRowLower{},
      mRowUpperX{},
      mRowLowerX{},
      mCaption(nullptr) {}

CFwdBkScreenAnim::~CFwdBkScreenAnim() {
  delete mCaption;
  for (Animate* picture : mPictures) delete picture;
}

Animate* CFwdBkScreenAnim::AddPicture(int bitmapId, int x, int y) {
  Animate* picture = NewPicture(bitmapId, x, y, kStripSortOrder);
  mPictures.push_back(picture);
  AddAnimation(picture);
  return picture;
}

void CFwdBkScreenAnim::Init(int) {
  BuildScreen(0, true);
  for (int i = 0; i < 6; ++i) AddPicture(kFirstTile + i, kTileOrigins[i].x, kTileOrigins[i].y);
  for (int i = 0; i < kPieces; ++i) {
    mRowUpperX[i] = mRowLowerX[i] = kPieceWidth * i;
    mRowUpper[i] = AddPicture(mUpperBitmapId + i, kPieceWidth * i, kUpperRowY);
    mRowLower[i] = AddPicture(mLowerBitmapId + i, kPieceWidth * i, kLowerRowY);
  }
  for (int i = 0; i < 3; ++i) AddPicture(mBannerBitmapId + i, kBannerOrigins[i].x, kBannerOrigins[i].y);
  // Right-aligned, vertically centred, single line, in black.
  auto* info = new TextInfo(static_cast<DWORD>(mCaptionTextId), CRect(292, 115, 799, 135), 10, 38, 0, CLR_NONE, true);
  mCaption = NewTextElement(info, kLabelSortOrder);
  AddAnimation(mCaption);
  CreateNextButton(0xFFFF);
  CreateBackButton(0xFFFF);
  mStripClock.Stamp(0);
}

void CFwdBkScreenAnim::AnimateStrips() {
  if (!mRowUpper[0] || mStripClock.LastStamp(0) < kStripStepMs) return;
  mStripClock.Stamp(0);
  for (int i = 0; i < kPieces; ++i) {
    // Five pieces of 256 pixels fill the loop from -256 to 1024. Place truncates, so the fraction
    // must be kept in the double: a piece shifts one whole pixel every four steps, and a quarter
    // added to an integer would be lost.
    mRowUpperX[i] = mRowUpperX[i] >= kStripWidth ? -kPieceWidth : mRowUpperX[i] + 0.25;
    Place(mRowUpper[i], mRowUpperX[i], kUpperRowY);
    mRowLowerX[i] = mRowLowerX[i] <= -kPieceWidth ? kStripWidth : mRowLowerX[i] - 0.5;
    Place(mRowLower[i], mRowLowerX[i], kLowerRowY);
  }
}
