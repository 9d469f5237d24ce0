/*
 * Builds a page that sets a column of career figures beside a golfer standing in a viewer. The
 * constructor only stores the career golfer; Start creates the pictures, texts and viewer, and
 * Show and Hide put them on screen and take them off, passing over whatever was not made. Process
 * keeps the idle motion going. The figures come from the career golfer passed in, but the body in
 * the viewer comes from PlayerCommand.
 */
#include "records/SummaryTab.h"

#include <cstdio>

#include "Image/Image.h"
#include "Language/Language.h"
#include "controls/TextIds.h"
#include "creator/CharacterViewerShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/PlayerCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/device/Display.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/Vector.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Golfer.h"
#include "records/PageElements.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/DialogScreen.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr int kPageBitmap = 12145;
constexpr int kTextPoints = 10;
constexpr int kRowStep = 20;
constexpr int kCaptionText = 24000;
constexpr int kFooterText = 26575;
// Label texts by field, and the field shown on each row.
constexpr int kLabelTexts[SummaryTab::kLabels] = {26570, 26571, 26572, 26573, 26574};
// The rows run rank, winnings, purse, Ruvuz value, legend coins, and Start makes the values in the
// same order, so the two must change together. mLabels is filled by field, not by row: row 2, the
// purse, uses field 4 with text 26574.
constexpr int kLabelOfRow[SummaryTab::kLabels] = {0, 1, 4, 3, 2};
// The golfer's segment measured to place it, and where it then stands.
constexpr int kMeasuredSegment = 9;
constexpr float kBelowOrigin = 3.0f;
constexpr float kDepth = 40.0f;
constexpr int kIdleMotion = 1;

AnimatedText* NewText(const char* value, const CRect& box, unsigned format) {
  return NewPageText(new TextInfo(value, box, kTextPoints, format, kWhite, CLR_NONE, true));
}

AnimatedText* NewText(int textId, const CRect& box, unsigned format) {
  return NewPageText(new TextInfo(static_cast<DWORD>(textId), box, kTextPoints, format, kWhite, CLR_NONE, true));
}

CString Money(int amount) {
  CString text;
  PrintAmericanMoney(text, static_cast<unsigned>(amount), false);
  return text;
}

CString Number(long long value) {
  // The longest value needs 21 bytes: a sign, 19 digits and the terminator.
  char text[24];
  std::snprintf(text, sizeof text, "%lld", value);
  return CString(text);
}

}  // namespace

SummaryTab::SummaryTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer)
    : TabShell(owner, rect),
      mViewer(nullptr),
      mName(nullptr),
      mLabels{},
      mRank(nullptr),
      mWinnings(nullptr),
      mLegendCoins(nullptr),
      mRuvuz(nullptr),
      mFooter(nullptr),
      mPurse(nullptr),
      mGolfer(golfer),
      mPagePicture(nullptr),
      mSponsor(nullptr) {}

// mGolfer is only borrowed and is not deleted here.
SummaryTab::~SummaryTab() {
  ForEachElement([](Animate* element) { delete element; });
}

// Skipping null members covers a page that never started and a golfer with three rows, whose
// labels 2 and 3 are not made.
template <class Each>
void SummaryTab::ForEachElement(Each each) const {
  Animate* const elements[] = {mPagePicture, mSponsor, mName, mRank, mWinnings, mPurse, mRuvuz, mLegendCoins, mFooter};
  for (Animate* element : elements)
    if (element) each(element);
  for (AnimatedText* label : mLabels)
    if (label) each(label);
}

int SummaryTab::GetSponsorLogo() const { return mGolfer ? SponsorLogoBitmapId(mGolfer->Sponsor()) : 0; }

// Each lookup is checked in turn, so a missing kernel, course manager or course record ends in the
// dash; the course file is read only for a known course.
CString SummaryTab::RuvuzCourseValue(const GUID& course) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  CCourseManager* courses = kernel ? kernel->CourseManager() : nullptr;
  const CourseInfoC* info = courses ? courses->GetCourseInfo(course) : nullptr;
  if (!info) return CString("-");
  return Number(CompositeCourseSettings::StoredCourseValue(info->GetFileName()));
}

void SummaryTab::Start() {
  CGolfShell::Start();
  // The page picture also marks the page as built: a second Start would otherwise make everything
  // again and lose the old pointers.
  if (!mGolfer || mPagePicture) return;
  mPagePicture = NewPagePicture(kPageBitmap, 378, 85);
  mSponsor = NewPagePicture(GetSponsorLogo(), 563, 387);
  mName = NewText(mGolfer->GetName(), CRect(378, 375, 644, 391), kCentredLine);

  const bool ownGolfer = !mGolfer->IsShippedPlayer() && !mGolfer->IsCreatedPro();
  const int rows = ownGolfer ? kLabels : 3;
  CRect label(264, 417, 395, 437);
  for (int row = 0; row < rows; ++row) {
    const int field = kLabelOfRow[row];
    mLabels[field] = NewText(kLabelTexts[field], label, kLeftLine);
    label.OffsetRect(0, kRowStep);
  }
  CRect value(420, 417, 538, 437);
  // Hands out the present row, then steps down: tops 417, 437 and so on, level with the labels.
  // The calls below must keep the row order.
  auto nextRow = [&value]() {
    const CRect row = value;
    value.OffsetRect(0, kRowStep);
    return row;
  };
  CString rank;
  GetString(static_cast<UINT>(RankTextId(mGolfer->GetRank())), rank);
  mRank = NewText(rank.GetString(), nextRow(), kLeftLine);
  mWinnings = NewText(Money(mGolfer->GetTotalCareerWinnings()).GetString(), nextRow(), kLeftLine);
  mPurse = NewText(Money(mGolfer->GetCurrentPurse()).GetString(), nextRow(), kLeftLine);
  if (ownGolfer) {
    mRuvuz = NewText(RuvuzCourseValue(mGolfer->GetD18Guid()).GetString(), nextRow(), kLeftLine);
    mLegendCoins = NewText(Number(mGolfer->GetTotalLegendCoins()).GetString(), nextRow(), kLeftLine);
  }
  mFooter = NewText(kFooterText, CRect(637, 495, 750, 510), kCentredLine);
  SetUpGolfer();
}

void SummaryTab::SetUpGolfer() {
  mViewer = new CharacterViewerShell(CRect(379, 86, 643, 365));
  AddChild(mViewer);
  PlayerCommand current;
  mViewer->SetCharacterRotation(current.IsLeftHanded() ? kLeftHandedTurn : kRightHandedTurn);
  mViewer->SetCharacterPosition(0.0f, 0.0f, 0.0f);
  CPlayer* player = current.GetPlayer();
  if (!player) {
    // The viewer is already a child by now; only the placing of the golfer is skipped.
    CErrorCommand().Show(static_cast<DWORD>(kNoCurrentPlayerText), static_cast<DWORD>(kCaptionText), MB_OK);
    return;
  }
  Golfer* body = player->GetBody();
  if (!body) return;
  // Measured standing still, the golfer is placed so that the segment sits
  // just below the viewer's origin.
  body->ResetPose();
  CVector3 segment(0.0f, 0.0f, 0.0f);
  body->GetBodyPartWorldPos(kMeasuredSegment, segment);
  // With the segment at y 12 the golfer moves to -15, which brings the segment to -3.
  mViewer->SetCharacterPosition(0.0f, -segment.y - kBelowOrigin, kDepth);
}

// A motion is started only when none is playing, so the idle repeats after it ends instead of
// starting over on every Process call.
void SummaryTab::AnimateGolfer() {
  CPlayer* player = PlayerCommand().GetPlayer();
  if (player && player->GetBody() && !player->IsMotionPlaying() && gpDisplay && gpDisplay->IsHardware())
    player->PlayMotion(kIdleMotion, MOTIONTYPE_IDLE, 0);
}

bool SummaryTab::Process() {
  AnimateGolfer();
  return CGolfShell::Process();
}

bool SummaryTab::Show() {
  if (!TabShell::Show()) return true;
  for (ShowAnimate* picture : {mPagePicture, mSponsor})
    if (picture) ShowAnimation(picture);
  if (mViewer) mViewer->AddCharacter();
  // The pictures were shown before the character, so they are left out here.
  ForEachElement([this](Animate* element) {
    if (element != mPagePicture && element != mSponsor) ShowAnimation(element);
  });
  return true;
}

bool SummaryTab::Hide() {
  if (!TabShell::Hide()) return false;
  ForEachElement([this](Animate* element) { HideAnimation(element); });
  if (mViewer) mViewer->RemoveCharacter();
  return true;
}
