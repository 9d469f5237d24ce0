#include "presentation/CaddieBookShell.h"

#include "Image/Image.h"
#include "hud/InterfaceControlShell.h"
#include "hud/RunningHud.h"
#include "model/Commands/ErrorCommand.h"
#include "model/device/Display.h"
#include "model/math/SaturateCast.h"
#include "presentation/CourseNotesShell.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"

namespace {

CRect FullScreen() {
  if (gpDisplay) return gpDisplay->FullScreenRect();
  return CRect(0, 0, CaddieBookShell::kDesignWidth, 768);
}

}  // namespace

CaddieBookShell::CaddieBookShell(CShell* owner)
    : CGameScreen(owner, RECT{0, 0, FullScreen().Width(), FullScreen().Height()}),
      mCurrentTab(nullptr),
      mBookFrameShown(false),
      mGameId(0),
      mNotesTab(nullptr),
      mFramePicture(nullptr),
      mScale(static_cast<float>(FullScreen().Width()) / kDesignWidth) {}

// The tab is a child: the base ends and deletes it.
CaddieBookShell::~CaddieBookShell() { delete mFramePicture; }

int CaddieBookShell::End() {
  ShowBookFrame(false);
  return CGameScreen::End();
}

void CaddieBookShell::Start() {
  if (IsStarted()) return;
  Init(true, 0);
  if (InterfaceControlShell* hud = RunningHud()) hud->HideHud(0, true, true);
  mFramePosition = CPoint(TruncateToInt(137 * mScale), TruncateToInt(131 * mScale));
  // Every book coordinate is the design's times the scale: so is the frame, made at that size.
  auto* picture = new SurfaceFrame(kFrameBitmap, mFramePosition, mScale, GetBmpInstance(), nullptr);
  if (mScale != 1.0f) picture->MakePicturesAtScale();
  auto* frame = new ShowAnimate(picture, kFrameSortOrder, ShowAnimate::kStill, 1);
  frame->AutoDelete(false);
  mFramePicture = frame;
  AddAnimation(mFramePicture);
  mBookFrameShown = true;
  BuildTabs();
  mNotesTab->Show();
  mCurrentTab = mNotesTab;
}

void CaddieBookShell::BuildTabs() {
  mNotesTab = new CourseNotesShell(this, RECT{0, 0, FullScreen().Width(), FullScreen().Height()});
  mNotesTab->SetGameId(mGameId);
  AddChild(mNotesTab);
}

bool CaddieBookShell::LeaveBook() {
  if (mNotesTab->IsModified() && CErrorCommand().ReallyDo(kSaveQuestionText, kSaveQuestionCaption) &&
      !mNotesTab->SaveNotes()) {
    // The edits stay in the book for another try.
    CErrorCommand().Show(CourseNotesShell::kSaveFailedText, CourseNotesShell::kSaveFailedCaption,
                         MB_OK | MB_ICONEXCLAMATION);
    return false;
  }
  OnCancel();
  return true;
}

void CaddieBookShell::ShowBookFrame(bool shown) {
  if (mBookFrameShown && !shown)
    RemoveAnimation(mFramePicture);
  else if (!mBookFrameShown && shown)
    AddAnimation(mFramePicture);
  mBookFrameShown = shown;
}
