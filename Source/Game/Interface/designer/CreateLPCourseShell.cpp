/*
 * Makes a new course out of an owned course and a typed name. Start adds the name label, field
 * picture and edit box to the base pop-up. OnNext checks the selection, the ownership and the name
 * in that order, and only then has the course settings made, records the course with the golfer,
 * and tells the other screens. A failed check shows a message and returns false with nothing
 * recorded.
 */
#include "designer/CreateLPCourseShell.h"

#include "controls/EditTextShell.h"
#include "controls/MadeAtScale.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/players/Player.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kSortOrder = 12;
constexpr int kNameLabelText = 32213;
constexpr int kNameFieldBitmap = 4029;
constexpr DWORD kStartName = 29016;

}  // namespace

CreateLPCourseShell::CreateLPCourseShell(CShell* parent)
    : BuyLarchProofShell(parent),
      nameLabelText(nullptr),
      selectedCourseGuid{},
      nameEdit(nullptr),
      nameFieldPicture(nullptr) {}

CreateLPCourseShell::~CreateLPCourseShell() {
  delete nameFieldPicture;
  delete nameLabelText;
}

void CreateLPCourseShell::Start() {
  if (IsStarted()) return;
  BuyLarchProofShell::Start();
  auto* label =
      new TextInfo(static_cast<DWORD>(kNameLabelText), CRect(140, 272, 228, 282), 12, 4, kWhite, CLR_NONE, true);
  // Its 10-px box is shorter than a 12-pt line: it grows about its middle, the label stays put.
  TallEnoughForItsLine(*label);
  nameLabelText = NewTextElement(label, kSortOrder);
  StartAnimation(nameLabelText);
  nameFieldPicture = NewPicture(kNameFieldBitmap, 147, 291, kSortOrder);
  StartAnimation(nameFieldPicture);
  auto* info = new TextInfo(kStartName, CRect(147, 291, 419, 319), 12, kLeftLine, kWhite, CLR_NONE, true);
  info->SetTextColorOn(0, kWhite);
  info->SetTextColorOff(kWhite, CLR_NONE);
  // The name becomes a file name.
  info->FileNamesOnly(true);
  info->SetMaxLength(kMaxName);
  nameEdit = new CEditTextShell(this, info, kNameCommand);
  AddControl(nameEdit);
}

bool CreateLPCourseShell::OnNext() {
  const CourseInfoC* course = SelectedCourse();
  // Kept in a member because CreateD18CourseShell reads it through GetSelectedCourseGuid once this
  // method has returned true.
  selectedCourseGuid = course ? course->GetGuid() : GUID{};
  if (!course || !player || !player->OwnsLPCourse(selectedCourseGuid)) {
    CErrorCommand().Show(kNotOwnedText, kCaption, MB_OK);
    return false;
  }
  CString name = nameEdit->GetTextInfo()->Text();
  name.TrimLeft();
  name.TrimRight();
  // A name of nothing but blanks has been trimmed away by now and is refused like an empty one.
  if (name.IsEmpty()) {
    CErrorCommand().Show(kNoNameText, kCaption, MB_OK);
    return false;
  }
  if (!CSystemCommand().CreateLPCourseSettings(selectedCourseGuid, name.GetString())) {
    CErrorCommand().Show(kNotMadeText, kCaption, MB_OK);
    return false;
  }
  // Reached only after the settings were made, so a failure above never leaves the golfer with a
  // course that does not exist.
  player->AddLPdCourse(selectedCourseGuid);
  PlayerReference::SavePlayer(player);
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_REFRESHDISPLAYS, 0, 0});
  // The search has to follow the making of the course, or the catalogue would not contain it yet.
  if (CGolfKernel* kernel = CGolfKernel::GetKernel())
    if (CCourseManager* catalogue = kernel->CourseManager()) catalogue->FindAllCourses(false, true);
  // Goes straight to CPopUpScreen, so the OnNext of BuyLarchProofShell does not run here.
  return CPopUpScreen::OnNext();
}
