/*
 * Builds a page of one button for each ball in kBallTable and turns a click into a detail pop-up
 * or a replayed game. Start makes the background and buttons once, and Show and Hide only attach
 * and detach them. Process maps a button's command back to its ball through the same table and
 * stores it in mSelectedBall before the pop-up opens. The pop-up's replay command arrives in
 * Process later, carries no ball, and so relies on that stored value. PlayBallReplay then finds
 * the file, fills the live game settings and closes the book.
 */
#include "records/TrophyBallTab.h"

#include "Engine/PlayerFile.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "career/TrophyDetailShells.h"
#include "controls/ScaleBtnShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseChecker.h"
#include "model/course/CourseInfoC.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "shell/ScreenIds.h"

namespace {

constexpr int kBackgroundBitmap = 1685;
constexpr int kBackgroundSortOrder = 11;
constexpr float kHoverScale = 1.1f;
// The table's button numbers fill this range without a gap, 19 numbers for 19 rows, but not in row
// order.
constexpr int kFirstButton = 1686;
constexpr int kLastButton = 1704;
constexpr int kFirstBirdieName = 31511;

}  // namespace

// A row's index is the ball's TROPHYBALLS value, so rows may not be reordered without changing
// that type. The help texts run along with the index, 20270 for row 0 to 20288 for row 18.
const TrophyBallTab::Ball TrophyBallTab::kBallTable[kBalls] = {
    {&CareerPlayer::Earned12BirdiesInRound, 1700, CPoint(342, 123), 20270, 31520},
    {&CareerPlayer::Earned2EaglesInRow, 1693, CPoint(608, 114), 20271, 31523},
    {&CareerPlayer::Earned4EaglesInRound, 1697, CPoint(342, 200), 20272, 31521},
    {&CareerPlayer::Earned6BirdiesInRow, 1699, CPoint(608, 195), 20273, 31522},
    {&CareerPlayer::EarnedDrive300, 1695, CPoint(342, 276), 20274, 31514},
    {&CareerPlayer::EarnedDrive350, 1696, CPoint(410, 276), 20275, 31524},
    {&CareerPlayer::EarnedFirstAce, 1687, CPoint(477, 275), 20276, 31513},
    {&CareerPlayer::EarnedFirstAlbatross, 1688, CPoint(543, 275), 20277, 31512},
    {&CareerPlayer::EarnedFirstBirdie, 1689, CPoint(612, 275), 20278, 31511},
    {&CareerPlayer::EarnedFirstEagle, 1690, CPoint(341, 353), 20279, 31519},
    {&CareerPlayer::EarnedFirstPar, 1691, CPoint(410, 353), 20280, 31510},
    {&CareerPlayer::EarnedFirstWin, 1692, CPoint(477, 354), 20281, 31516},
    {&CareerPlayer::EarnedNoBogeyRound, 1686, CPoint(543, 354), 20282, 31528},
    {&CareerPlayer::EarnedPar4Green, 1702, CPoint(612, 349), 20283, 31518},
    {&CareerPlayer::EarnedFinalBall, 1701, CPoint(341, 429), 20284, 31527},
    {&CareerPlayer::EarnedPutt20, 1694, CPoint(410, 430), 20285, 31515},
    {&CareerPlayer::EarnedPutt50, 1698, CPoint(477, 432), 20286, 31525},
    {&CareerPlayer::EarnedSub60Round, 1703, CPoint(543, 430), 20287, 31526},
    {&CareerPlayer::EarnedSubPar, 1704, CPoint(612, 432), 20288, 31517}};

TrophyBallTab::TrophyBallTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect), mButtons{}, mBackground(nullptr), mGolfer(golfer), mSelectedBall(TROPHYBALLS{}) {}

TrophyBallTab::~TrophyBallTab() {
  // The book deletes the buttons it holds; those it never got are the page's.
  for (CScaleBtnShell* button : mButtons)
    if (button && !button->IsChild()) delete button;
  delete mBackground;
}

// The command is searched for, not computed, because button numbers do not follow ball values:
// 1686 gives ball 12. An unearned ball's button has command 0, which fails the range test.
int TrophyBallTab::BallForCommand(int command) {
  if (command < kFirstButton || command > kLastButton) return -1;
  for (int ball = 0; ball < kBalls; ++ball)
    if (kBallTable[ball].button == command) return ball;
  return -1;
}

void TrophyBallTab::Start() {
  CGolfShell::Start();
  // The background doubles as the mark that the page is built, so a second Start makes nothing
  // new.
  if (mBackground) return;
  mBackground = new ShowAnimate(
      new SurfaceFrame(static_cast<WORD>(kBackgroundBitmap), CPoint(288, 79), 1.0f, GetBmpInstance(), nullptr),
      kBackgroundSortOrder, ShowAnimate::kStill, 0);
  // The destructor deletes this picture itself, so automatic deletion is switched off.
  mBackground->AutoDelete(false);
  BuildBallButtons();
}

void TrophyBallTab::BuildBallButtons() {
  if (!mGolfer) return;
  const CRect box(0, 0, 60, 58);
  for (int ball = 0; ball < kBalls; ++ball) {
    // A button already built is kept as it is. Whether its ball is earned is asked only when it is
    // made, so a ball earned afterwards does not change it.
    if (mButtons[ball]) continue;
    const Ball& row = kBallTable[ball];
    // A ball still to earn has no picture and sends nothing, but keeps its help.
    const int picture = (mGolfer->*row.earned)() ? row.button : 0;
    // At scale 1.1 the 60 by 58 box grows to 66 by about 64. Moving it from (342, 123) to (338,
    // 118) spreads that growth to both sides.
    const CPoint hover = HoverPosition(row.position);
    mButtons[ball] =
        new CScaleBtnShell(mOwner, GetBmpInstance(), picture, &row.position, &box, static_cast<WORD>(picture),
                           kHoverScale, &hover, nullptr, nullptr, false, 1.0f, 0);
    mButtons[ball]->SetHelpTextId(row.helpText);
  }
}

bool TrophyBallTab::Process() {
  const int command = GetState();
  const int ball = BallForCommand(command);
  if (ball >= 0) {
    // The choice is stored first because the replay branch below has no other way to know the
    // ball.
    mSelectedBall = static_cast<TROPHYBALLS>(ball);
    OpenBallDetail(mSelectedBall);
  } else if (command == kReplayCommand) {
    PlayBallReplay(mSelectedBall);
  }
  return CGolfShell::Process();
}

bool TrophyBallTab::Show() {
  if (!TabShell::Show()) return false;
  if (mBackground) ShowAnimation(mBackground);
  for (CScaleBtnShell* button : mButtons)
    if (button) AddControl(button);
  return true;
}

bool TrophyBallTab::Hide() {
  if (!TabShell::Hide()) return false;
  if (mBackground) HideAnimation(mBackground);
  // The buttons stay allocated while hidden, so the next Show adds the same ones again.
  for (CScaleBtnShell* button : mButtons)
    if (button) HideControl(button);
  return true;
}

void TrophyBallTab::OpenBallDetail(TROPHYBALLS ball) {
  // The page is the pop-up's parent, so its replay request comes here.
  AddChild(new TrophyBallDetailShell(this, ball, mGolfer));
}

CString TrophyBallTab::GetBallReplayName(TROPHYBALLS ball) {
  const int index = static_cast<int>(ball);
  // This text also names the replay file, so the file must have been saved under the very same
  // text to be found.
  const int nameText = index >= 0 && index < kBalls ? kBallTable[index].nameText : kFirstBirdieName;
  CString name;
  GetString(static_cast<UINT>(nameText), name);
  return name;
}

CString TrophyBallTab::BallReplayPath(TROPHYBALLS ball) const {
  if (!mGolfer) return CString();
  char userData[MAX_PATH];
  GetUserDataPath(userData, sizeof userData);
  const char* golfer = mGolfer->GetName();
  const CString stem = GetBallReplayName(ball);
  // Both become folder and file names: neither may climb out of the folder.
  if (!userData[0] || !Engine::IsFileNameText(golfer) || !Engine::IsFileNameText(stem.GetString())) return CString();
  const CString path = CString(userData) + "\\Career\\Players\\" + golfer + "\\Replays\\" + stem + ".rpl";
  // MAX_PATH counts the closing null, so the longest path accepted has 259 characters.
  return path.GetLength() < static_cast<int>(MAX_PATH) ? path : CString();
}

bool TrophyBallTab::PlayBallReplay(TROPHYBALLS ball) {
  const CString path = BallReplayPath(ball);
  // The path is stored before the load and read back below for the live settings. An empty path is
  // stored too, but the test on the next line then skips the load.
  mReplay.SaveFile(path.GetString());
  if (path.IsEmpty() || !mReplay.LoadFromFile(nullptr, true)) {
    CErrorCommand().Show(static_cast<DWORD>(kUnreadableReplay), static_cast<DWORD>(kCaption), MB_OK);
    return false;
  }
  CourseInfoC* course = mReplay.GetCourseInfo();
  // The course is checked before the live settings are touched, so a refusal here leaves the
  // current game as it was.
  if (!course || !CCourseChecker().CourseExists(*course)) {
    CErrorCommand().SelectAnotherCourse(course ? course->GetName() : "");
    return false;
  }
  if (CGameSettings* live = CSystemCommand().GetGameSettings()) {
    live->SetGameJustLoaded(true);
    live->RemoveBackup();
    live->SaveFile(mReplay.SaveFile());
  }
  CSystemCommand().DeleteUnivGolfer();
  if (CShell* book = GetParent()) {
    // The exit code is set before the close is posted, so it is already in place when the book
    // handles the close.
    book->SetExitCode(APPSHELL_LOAD_GAME);
    book->PostCommand(SHELL_CLOSE);
  }
  return true;
}
