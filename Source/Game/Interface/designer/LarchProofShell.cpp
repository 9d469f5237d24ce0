/*
 * Lists the golfer's own LarchProof courses and lets the player preview, make, delete or open one.
 * The buttons and the list arrive as commands in Process, which hands them to the matching method;
 * changes made in a pop-up arrive as GM_REFRESHDISPLAYS and end in the same refill. FillCourseList
 * keeps the list lines and lineGuids in step, and SelectedCourse uses both to find the course
 * again in the catalogue. It may return null after the catalogue has changed, so its callers test
 * the result.
 */
#include "designer/LarchProofShell.h"

#include <string>

#include "Engine/KernelSound.h"
#include "Image/Image.h"
#include "Utils/GuidText.h"
#include "Utils/HostFiles.h"
#include "controls/HighlightBtnShell.h"
#include "controls/ListBoxShell.h"
#include "designer/BuyLarchProofShell.h"
#include "designer/CreateLPCourseShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CourseInfoC.h"
#include "model/course/CourseManager.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/CareerPlayer.h"
#include "model/settings/GameSettings.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ButtonFrame.h"
#include "scene/frames/ButtonInfo.h"
#include "scene/frames/ListBoxInfo.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenIds.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

constexpr int kBackground = 1506;
constexpr int kTitleText = 32210;
constexpr int kStripBitmap = 1018;
constexpr int kBackdropSortOrder = 11;
constexpr int kTextSortOrder = 12;
constexpr int kHeadingText = 32202;
constexpr int kListTrack = 3005;
constexpr int kScrollBarGap = 20;
constexpr std::size_t kMaxLine = 255;
constexpr float kPreviewScale = 0.8f;
// MB_YESNO
constexpr DWORD kYesNo = 4;

// Place, size, pictures and caption of one button. The command is also the text id of the caption:
// kCreate sends 32211 and shows text 32211.
struct ScreenButton {
  int command;
  int x;
  int y;
  int width;
  int height;
  WORD normal;
  WORD lit;
  int fontSize;
  bool animated;
  float scale;
};
constexpr ScreenButton kCreate{LarchProofShell::kCreateCommand, 486, 505, 135, 20, 21091, 21090, 10, true, 0.75f};
constexpr ScreenButton kDelete{LarchProofShell::kDeleteCommand, 630, 505, 135, 20, 21091, 21090, 10, true, 0.75f};
constexpr ScreenButton kMovie{LarchProofShell::kMovieCommand, 441, 562, 118, 27, 1430, 1429, 12, false, 1.0f};

CHighlightBtnShell* AddButton(CAnimatedDisplayShell* owner, const ScreenButton& layout) {
  const CRect size(0, 0, layout.width, layout.height);
  auto* caption = new TextInfo(static_cast<DWORD>(layout.command), size, layout.fontSize, 37, kWhite, CLR_NONE, true);
  auto* info = new ButtonInfo(GetBmpInstance(), layout.command, CPoint(layout.x, layout.y), size, layout.normal,
                              layout.lit, 0, BUTTONSTATE_NORMAL);
  auto* button = new CHighlightBtnShell(owner, info, nullptr, caption, layout.animated, layout.scale, 0);
  // A face laid out smaller than its picture is made at that size, not squeezed as it is drawn.
  if (auto* face = dynamic_cast<ButtonFrame*>(button->GetFrame()); face && layout.scale != 1.0f)
    face->MakePicturesAtScale();
  owner->AddControl(button);
  return button;
}

CCourseManager* Catalogue() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel ? kernel->CourseManager() : nullptr;
}

}  // namespace

LarchProofShell::LarchProofShell(CShell* parent)
    : CFwdBkScreen(parent, kBackground, kTitleText, kStripBitmap, RECT{0, 0, 800, 600}),
      headingBackdrop(nullptr),
      listBackdrop(nullptr),
      headingText(nullptr),
      courseList(nullptr),
      previewPicture(nullptr),
      previewFrame(nullptr),
      deleteButton(nullptr),
      createButton(nullptr),
      movieButton(nullptr),
      golfer(BuyLarchProofShell::ProfileCareerGolfer()) {}

// The preview is taken out of the animations before it is deleted, and the texture goes last
// because the preview's frame was given a pointer to it.
LarchProofShell::~LarchProofShell() {
  delete headingBackdrop;
  delete listBackdrop;
  delete headingText;
  if (previewPicture) {
    RemoveAnimation(previewPicture);
    delete previewPicture;
  }
  previewTexture.Free();
}

void LarchProofShell::Start() {
  if (IsStarted()) return;
  Init(1005);
  if (!golfer) {
    // Only a career golfer has LarchProof courses.
    CErrorCommand().Show(kNoCareerGolferText, kCaption, MB_OK);
    // The list and the buttons are still null on this path; DeleteSelectedCourse and OnNext test
    // courseList for that reason.
    OnBack();
    return;
  }
  headingBackdrop = NewPicture(1524, 470, 88, kBackdropSortOrder);
  StartAnimation(headingBackdrop);
  listBackdrop = NewPicture(3004, 480, 118, kBackdropSortOrder);
  StartAnimation(listBackdrop);
  headingText = NewTextElement(
      new TextInfo(static_cast<DWORD>(kHeadingText), CRect(485, 96, 685, 117), 16, 4, kWhite, CLR_NONE, true),
      kTextSortOrder);
  StartAnimation(headingText);
  auto* info = new ListBoxInfo("", CRect(485, 126, 740, 484), 10, 0, kWhite, CLR_NONE, false);
  // White lines, the selected one red.
  info->SetTextColorOn(kWhite, kSelectedRed);
  courseList = new CListBoxShell(this, info, kListCommand, kListTrack, nullptr, 1.0f, kScrollBarGap);
  AddControl(courseList);
  createButton = AddButton(this, kCreate);
  deleteButton = AddButton(this, kDelete);
  movieButton = AddButton(this, kMovie);
  FillCourseList();
  // The flag is set and saved right after the text is shown, so a golfer gets the introduction
  // once and not on later visits.
  if (!golfer->SawLarchProofIntro()) {
    CErrorCommand().ShowBig(kIntroText, kIntroCaption, MB_OK);
    golfer->SawLarchProofIntro(true);
    PlayerReference::SavePlayer(golfer);
  }
}

void LarchProofShell::FillCourseList() {
  CCourseManager* catalogue = Catalogue();
  if (catalogue) catalogue->FindAllCourses(false, true);
  courseList->Clear("");
  lineGuids.clear();
  if (catalogue && golfer) {
    const GUID ruvuz = golfer->GetD18Guid();
    int position = 0;
    // The position is raised in the loop header so that it also counts the courses skipped by
    // continue.
    for (POSITION at = catalogue->GetCourseInfoList().GetHeadPosition(); at; ++position) {
      const CourseInfoC* course = catalogue->GetCourseInfoList().GetNext(at);
      // Keeps only composite courses recorded for this golfer, and leaves out the golfer's D18
      // course, which has a screen of its own.
      if (!course || !course->IsCompositeCourse() || !golfer->HasLPdCourse(course->GetGuid()) ||
          CGUIDUtils::IsEqualGuid(course->GetGuid(), ruvuz))
        continue;
      std::string name = course->GetName() ? course->GetName() : "";
      if (name.size() > kMaxLine) name.resize(kMaxLine);
      const int line = courseList->AddString(name.c_str());
      courseList->SetItemData(line, position);
      lineGuids.push_back(course->GetGuid());
      // Selecting each line as it is added leaves the last one selected when the loop ends.
      courseList->SetSelection(line, true);
    }
  }
  if (!lineGuids.empty()) {
    // Posted so that Process loads the preview for the new selection, just as it does for a click
    // in the list.
    PostCommand(kListCommand);
    deleteButton->EnableInState(BUTTONSTATE_NORMAL);
  } else {
    courseList->SetSelection(-1, true);
    deleteButton->DisableInState(BUTTONSTATE_NORMAL);
  }
}

CourseInfoC* LarchProofShell::SelectedCourse() { return SelectedCatalogueCourse(courseList, lineGuids); }

// Acts on the command the shell is in now, then lets the base class do its own processing.
bool LarchProofShell::Process() {
  switch (GetState()) {
    case kRefillCommand: FillCourseList(); break;
    case kMovieCommand:
      SetExitCode(APPSHELL_MOVIE_1297);
      // Calls the base directly, because this class's OnNext would demand a selected course and
      // replace the exit code with the course viewer's.
      CFwdBkScreen::OnNext();
      break;
    case kListCommand: ShowSelectedPreview(); break;
    case kCreateCommand: AddChild(new CreateLPCourseShell(this)); break;
    case kDeleteCommand: DeleteSelectedCourse(); break;
    default: break;
  }
  return CFwdBkScreen::Process();
}

bool LarchProofShell::OnShellMessage(const ShellMessage& message) {
  // The refill is posted, not done here: the message can come from the OnNext of a pop-up that is
  // still at work, as CreateLPCourseShell sends it before its own catalogue search.
  if (message.id == GM_REFRESHDISPLAYS) PostCommand(kRefillCommand);
  return false;
}

bool LarchProofShell::OnKey(const ShellKeyEvent& event) { return CDialogScreen::OnKey(event); }

bool LarchProofShell::OnMouse(const ShellMouseEvent& event) { return CDialogScreen::OnMouse(event); }

void LarchProofShell::ShowSelectedPreview() {
  // With no course found, the picture shown last stays.
  if (const CourseInfoC* course = SelectedCourse()) LoadPreview(course->GetPictureFile());
}

void LarchProofShell::LoadPreview(const char* path) {
  // A null, empty or missing path falls back to the picture from the install folder, and
  // previewFile records the file that was really chosen.
  previewFile = path && *path && Utils::PathExists(path) ? path : Engine::InstallPath(kFallbackPicture);
  previewTexture.Free();
  // Made at the place's scale and drawn at its own size, not squeezed as it is drawn.
  previewTexture.LoadFileAtScale(previewFile.c_str(), kPreviewScale);
  // The first call builds the frame and the picture; later calls keep both and only give the frame
  // its surface again.
  if (!previewPicture) {
    const CRect clip(0, 0, 489, 455);
    previewFrame = new PassedSurfaceFrame(&previewTexture, CPoint(18, 88), 1.0f, &clip);
    previewPicture = new ShowAnimate(previewFrame, kBackdropSortOrder, ShowAnimate::kStill, 0);
    // The destructor deletes this picture, so the animator must not.
    previewPicture->AutoDelete(false);
    StartAnimation(previewPicture);
    return;
  }
  previewFrame->SetSurface(&previewTexture);
  previewPicture->TouchAnim();
}

void LarchProofShell::DeleteSelectedCourse() {
  if (!courseList || courseList->GetSelection(0) < 0) return;
  const CourseInfoC* course = SelectedCourse();
  if (!course) {
    // A search moved the courses: the lines are made again, nothing deleted.
    FillCourseList();
    return;
  }
  // Copied by value, so the deletion does not depend on the course pointer once the question has
  // been on the screen.
  const GUID guid = course->GetGuid();
  // Any answer but Yes leaves the course alone.
  if (CErrorCommand().Show(kDeleteQuestion, kScreenCaption, kYesNo) != IDYES) return;
  CSystemCommand().DeleteLPCourseSettings(guid);
  FillCourseList();
}

bool LarchProofShell::OnNext() {
  if (!courseList || courseList->GetSelection(0) < 0) {
    CErrorCommand().Show(kNothingSelectedText, kScreenCaption, MB_OK);
    return false;
  }
  const CourseInfoC* course = SelectedCourse();
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  if (!course || !settings) {
    // Either the course is no longer found or there are no settings to write to; the list is
    // rebuilt and the screen stays.
    FillCourseList();
    return false;
  }
  // The viewer takes its course from the game settings, so this must be set before the screen is
  // left.
  settings->CourseGuid(course->GetGuid());
  if (auto* root = dynamic_cast<CGolfShell*>(GetRootShell())) {
    root->AddChild(new PleaseWaitShell(root, kWaitText));
    CAnimationCommand().UpdateAnimations();
  }
  SetExitCode(APPSHELL_COURSE_VIEWER);
  return CFwdBkScreen::OnNext();
}

bool LarchProofShell::OnBack() {
  SetExitCode(APPSHELL_MAIN_MENU);
  return CFwdBkScreen::OnBack();
}

CHighlightBtnShell* LarchProofShell::CreateNextButton(int) {
  return CreateStandardButton(STDBUTTON_LARCHPROOF_NEXT, 0, INTERFACESOUND_FORWARD, STDBUTTON_RIGHT);
}

CHighlightBtnShell* LarchProofShell::CreateBackButton(int) {
  return CreateStandardButton(STDBUTTON_BACK, 0, INTERFACESOUND_CANCEL, STDBUTTON_LEFT);
}
