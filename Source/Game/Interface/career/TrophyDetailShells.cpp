/*
 * Builds and runs two modal pop-ups, one for a trophy ball and one for a trophy, using tables that
 * turn an enum value into its pictures and texts. Start lays out the panel, buttons and texts,
 * then stays in RunModal until a command closes the pop-up. Process turns a button's command into
 * the closing call and then runs the base class. The owner has to set justWon before Start,
 * because the layout is chosen from it once. Positions are written for a screen 800 wide and
 * multiplied by a scale taken at construction.
 */
#include "career/TrophyDetailShells.h"

#include "Language/Language.h"
#include "career/PopUpButton.h"
#include "hud/IndicatorShell.h"
#include "scene/frames/Animate.h"
#include "scene/frames/AnimatedText.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kSortOrder = 12;

// Only the width sets the factor, and heights use it too: a screen 1024 wide gives 1.28.
float ScreenScale() { return static_cast<float>(IndicatorShell::ScreenSize().cx) / 800.0f; }

int Scaled(int value, float scale) { return static_cast<int>(value * scale); }

// Each edge is cut to a whole pixel on its own, so boxes sharing an edge still meet, but a width
// can differ by one from the scaled width: at 1.28 the edges 505 and 583 become 646 and 746, 100
// apart, while 78 alone gives 99.
CRect Scaled(const CRect& rect, float scale) {
  return CRect(Scaled(rect.left, scale), Scaled(rect.top, scale), Scaled(rect.right, scale),
               Scaled(rect.bottom, scale));
}

// The test is called through a member pointer. The table's size is fixed by kBalls, so a row
// missing at its end would hold a null pointer that GetAmount would call: change both together.
struct BallRow {
  bool (CareerPlayer::*earned)() const;
  bool replay;
};

// By TROPHYBALLS value.
constexpr BallRow kBallRows[TrophyBallDetailShell::kBalls] = {
    {&CareerPlayer::Earned12BirdiesInRound, false},
    {&CareerPlayer::Earned2EaglesInRow, false},
    {&CareerPlayer::Earned4EaglesInRound, false},
    {&CareerPlayer::Earned6BirdiesInRow, false},
    {&CareerPlayer::EarnedDrive300, true},
    {&CareerPlayer::EarnedDrive350, true},
    {&CareerPlayer::EarnedFirstAce, true},
    {&CareerPlayer::EarnedFirstAlbatross, true},
    {&CareerPlayer::EarnedFirstBirdie, true},
    {&CareerPlayer::EarnedFirstEagle, true},
    {&CareerPlayer::EarnedFirstPar, true},
    {&CareerPlayer::EarnedFirstWin, false},
    {&CareerPlayer::EarnedNoBogeyRound, false},
    {&CareerPlayer::EarnedPar4Green, true},
    {&CareerPlayer::EarnedFinalBall, false},
    {&CareerPlayer::EarnedPutt20, true},
    {&CareerPlayer::EarnedPutt50, true},
    {&CareerPlayer::EarnedSub60Round, false},
    {&CareerPlayer::EarnedSubPar, false},
};

// By TROPHIES value; each description is the picture id less 1196.
constexpr int kTrophyPictures[] = {22021, 22029, 22023, 22030, 22019, 22027, 22016, 22020,
                                   22018, 22017, 22026, 22022, 22024, 22025, 22031, 22028};
// Holds for the whole table, so a new picture needs its description at the same distance: trophy 0
// has picture 22021 and text 20825.
constexpr int kTrophyTextOffset = 1196;

CString UpperText(int id) {
  CString text;
  GetString(static_cast<UINT>(id), text);
  return text.MakeUpper();
}

}  // namespace

TrophyBallDetailShell::TrophyBallDetailShell(CShell* parent, TROPHYBALLS ball, CareerPlayer* golfer)
    : CPopUpScreen(parent, RECT{0, 0, 200, 182}),
      golfer(golfer),
      ball(ball),
      justWon(false),
      scale(ScreenScale()),
      mPanel(nullptr),
      mBallPicture(nullptr),
      mReplayButton(nullptr),
      mCloseButton(nullptr),
      mTexts{} {}

// The buttons are not deleted here, as they were handed to AddDialogControl. Slots that were not
// filled are null, which delete accepts.
TrophyBallDetailShell::~TrophyBallDetailShell() {
  delete mPanel;
  delete mBallPicture;
  for (AnimatedText* text : mTexts) delete text;
}

bool TrophyBallDetailShell::HasReplay(int ball) { return ball >= 0 && ball < kBalls && kBallRows[ball].replay; }

// -1 is kept apart from 0 so that BuildContent can leave the amount blank without a golfer, yet
// print a zero sum for a ball not earned.
int TrophyBallDetailShell::GetAmount() const {
  if (!golfer) return -1;
  // Refused by its signed value, whatever the enum's underlying type.
  const int index = static_cast<int>(ball);
  if (index < 0 || index >= kBalls) return 0;
  // A ball pays once, when it is won.
  return (golfer->*kBallRows[index].earned)() ? CareerPlayer::kTrophyBallMoney : 0;
}

void TrophyBallDetailShell::Start() {
  BuildScreen(0, true);
  mPanel = NewPicture(1707, Scaled(236, scale), Scaled(213, scale), kSortOrder, scale);
  StartAnimation(mPanel);
  // A ball just won gets no replay button at all, so GetReplayButton returns null then. Otherwise
  // the button is shown, but disabled for a ball without a replay.
  if (!justWon) {
    mReplayButton = NewPopUpButton(this, kReplayCommand, kReplayCommand, Scaled(CRect(385, 437, 495, 460), scale),
                                   CSize(Scaled(98, scale), Scaled(23, scale)), Scaled(10, scale), 1768, 1767, scale);
    // Over the panel, which the pop-up's pictures share the sort order of.
    mReplayButton->SetSortOrder(kSortOrder);
    AddDialogControl(mReplayButton);
    if (!HasReplay(static_cast<int>(ball))) mReplayButton->DisableInState(BUTTONSTATE_NORMAL);
  }
  mCloseButton = NewPopUpButton(this, kCloseCommand, kCloseCommand, Scaled(CRect(505, 437, 583, 460), scale),
                                CSize(Scaled(67, scale), Scaled(23, scale)), Scaled(10, scale), 1766, 1765, scale);
  mCloseButton->SetSortOrder(kSortOrder);
  AddDialogControl(mCloseButton);
  BuildContent();
  // Does not return until the pop-up closes, so every control and text has to be added before it.
  RunModal();
}

// Name, description and picture ids run in step with the ball's value: ball 4 is captioned "#5"
// with name 31551, description 20274 and picture 1714. The 19 names end at 31565, right below the
// replay label's 31566, so that run has no room for another ball.
void TrophyBallDetailShell::BuildContent() {
  const int b = static_cast<int>(ball);
  CString caption;
  CString name;
  GetString(static_cast<UINT>(31547 + b), name);
  caption.Format("#%d %s", b + 1, name.GetString());
  caption.MakeUpper();
  CString amount;
  const int earned = GetAmount();
  // Without a golfer there is no amount to show.
  if (earned >= 0) PrintAmericanMoney(amount, static_cast<unsigned>(earned), false);

  // A line holds its text, or else the text of its id.
  struct Line {
    Text slot;
    CString text;
    int textId;
    CRect rect;
    int fontSize;
    unsigned format;
  };
  const Line lines[] = {
      {kCaption, caption, 0, CRect(246, 213, 586, 243), 14, 38},
      {kReplayLabel, CString(), 31566, CRect(373, 281, 586, 301), 14, kLeftLine},
      {kDescription, UpperText(20270 + b), 0, CRect(373, 308, 586, 390), 12, 16},
      {kAmountLabel, CString(), 31567, CRect(373, 369, 586, 383), 14, kLeftLine},
      // 13 high in its layout, the amount's box cannot hold a line of its 14-point font: grown
      // by two above and two below.
      {kAmount, amount, 0, CRect(373, 386, 586, 403), 14, kLeftLine},
      {kBanner, CString(), 31570, CRect(242, 250, 575, 263), 11, 37},
  };
  for (const Line& line : lines) {
    // The banner's slot then stays null, which is why the loop below tests each slot and GetBanner
    // can return null.
    if (line.slot == kBanner && !justWon) continue;
    const CRect rect = Scaled(line.rect, scale);
    const int size = Scaled(line.fontSize, scale);
    auto* info = line.textId
                     ? new TextInfo(static_cast<DWORD>(line.textId), rect, size, line.format, kWhite, kWhite, true)
                     : new TextInfo(line.text, rect, size, line.format, kWhite, kWhite, true);
    mTexts[line.slot] = NewTextElement(info, kSortOrder);
  }
  for (AnimatedText* text : mTexts)
    if (text) StartAnimation(text);
  mBallPicture = NewPicture(1710 + b, Scaled(245, scale), Scaled(290, scale), kSortOrder, scale);
  StartAnimation(mBallPicture);
}

bool TrophyBallDetailShell::Process() {
  switch (GetState()) {
    case kReplayCommand: OnNext(); break;
    case kCloseCommand: OnCancel(); break;
    default: break;
  }
  return CDialogScreen::Process();
}

bool TrophyBallDetailShell::OnNext() {
  // Posted to the parent because this pop-up is about to close; without a parent it just closes.
  if (mParentShell) mParentShell->PostCommand(kReplayRequest);
  return CDialogScreen::OnNext();
}

TrophyCaseDetailShell::TrophyCaseDetailShell(CShell* parent, TROPHIES trophy)
    : CPopUpScreen(parent, RECT{0, 0, 534, 384}),
      trophyImage(0),
      trophyText(0),
      scale(ScreenScale()),
      justWon(false),
      mPanel(nullptr),
      mTrophyPicture(nullptr),
      mTitle(nullptr),
      mDescription(nullptr),
      mCloseButton(nullptr) {
  SetTrophy(trophy);
}

TrophyCaseDetailShell::~TrophyCaseDetailShell() {
  delete mPanel;
  delete mTrophyPicture;
  delete mTitle;
  delete mDescription;
}

// Has to run before Start, which reads both values once; a later call does not change a pop-up
// already on screen.
void TrophyCaseDetailShell::SetTrophy(TROPHIES trophy) {
  const int t = static_cast<int>(trophy);
  const bool listed = t >= 0 && t < static_cast<int>(std::size(kTrophyPictures));
  trophyImage = listed ? kTrophyPictures[t] : 0;
  trophyText = listed ? trophyImage - kTrophyTextOffset : 0;
}

void TrophyCaseDetailShell::Start() {
  BuildScreen(0, true);
  mPanel = NewPicture(22033, Scaled(133, scale), Scaled(108, scale), kSortOrder, scale);
  StartAnimation(mPanel);
  mCloseButton = NewPopUpButton(this, kCloseCommand, kCloseCommand, Scaled(CRect(588, 465, 666, 486), scale),
                                CSize(Scaled(78, scale), Scaled(21, scale)), Scaled(12, scale), 22035, 22034, scale);
  mCloseButton->SetSortOrder(kSortOrder);
  AddDialogControl(mCloseButton);
  mTitle = NewTextElement(new TextInfo(static_cast<DWORD>(GetTitleText()), Scaled(CRect(145, 109, 660, 140), scale),
                                       Scaled(14, scale), 38, kWhite, kWhite, true),
                          kSortOrder);
  StartAnimation(mTitle);
  mDescription = NewTextElement(new TextInfo(static_cast<DWORD>(trophyText), Scaled(CRect(460, 174, 643, 374), scale),
                                             Scaled(12, scale), 16, kWhite, kWhite, true),
                                kSortOrder);
  StartAnimation(mDescription);
  // 0 marks a trophy outside the table, and the pop-up then opens without a picture.
  if (trophyImage) {
    mTrophyPicture = NewPicture(trophyImage, Scaled(180, scale), Scaled(168, scale), kSortOrder, scale);
    StartAnimation(mTrophyPicture);
  }
  RunModal();
}

bool TrophyCaseDetailShell::Process() {
  if (GetState() == kCloseCommand) OnCancel();
  return CDialogScreen::Process();
}
