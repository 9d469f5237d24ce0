/*
 * Shows one title and one message on a panel and cancels itself when its button's command arrives.
 * The text ids are stored first and turned into text elements in Start, so SetTexts has to come
 * before it; later changes to the ids leave the shown texts as they are.
 */
#include "records/ShotLessonInformShell.h"

#include "scene/frames/AnimatedText.h"

namespace {

constexpr int kPanelBitmap = 11143;
constexpr unsigned kRightCentred = 6;
constexpr unsigned kWordBreakCentred = 20;

}  // namespace

ShotLessonInformShell::ShotLessonInformShell() = default;

ShotLessonInformShell::~ShotLessonInformShell() {
  delete panelPicture;
  delete secondPicture;
  delete messageText;
  delete titleText;
}

void ShotLessonInformShell::SetTexts(int title, int message) {
  titleTextId = title;
  messageTextId = message;
}

void ShotLessonInformShell::CreateTitleText() {
  const int left = AtX(8);
  titleText = AddText(static_cast<DWORD>(titleTextId), Box(left, originY, 400, 31), Scaled(18), kRightCentred);
}

void ShotLessonInformShell::Start() {
  Init(true, 0);
  panelPicture = AddPanel(kPanelBitmap, originX, originY);
  okButton = AddButton(kOkCommand, AtX(338), AtY(224), 91, 21, 91, 21, Scaled(10), 11146, 11145);
  // CreateTitleText may have run already; a second element would replace the pointer and leave the
  // first undeleted.
  if (!titleText) CreateTitleText();
  if (!messageText) {
    const int left = AtX(10);
    messageText =
        AddText(static_cast<DWORD>(messageTextId), Box(left, AtY(20), 400, 217), Scaled(14), kWordBreakCentred);
  }
  // Id 0 means no second picture.
  if (secondPictureId != 0) secondPicture = AddPanel(secondPictureId, AtX(8), AtY(8));
}

bool ShotLessonInformShell::Process() {
  if (GetState() == kOkCommand) CDialogScreen::OnCancel();
  return CDialogScreen::Process();
}

bool ShotLessonInformShell::OnNext() { return CDialogScreen::OnNext(); }

bool ShotLessonInformShell::OnCancel() { return CDialogScreen::OnCancel(); }
