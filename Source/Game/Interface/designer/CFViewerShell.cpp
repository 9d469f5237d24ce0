/*
 * Runs the course designer's screen, from opening a composite course to saving it. Start fetches
 * the course, makes this viewer the current one, builds the widgets and goes to the first hole;
 * the order matters because the controls look the viewer up and going to a hole needs the
 * controls. Process then hands each command to a registered control or to the slider being
 * dragged, and the controls write to the course settings. Costly ground and light work is only
 * flagged by them and done on a later pass that brings no such command. Loading a hole ends with a
 * speed test, whose answer turns the camera on again. The viewer owns its control objects, texts
 * and pictures and deletes them in its destructor, while the course itself stays with the course
 * manager.
 */
#include "designer/CFViewerShell.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "Host/TextFormat.h"
#include "Image/Image.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "Win32/Messages.h"
#include "controls/ButtonShell.h"
#include "controls/ScrollBarShell.h"
#include "designer/CFDesignerControls.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CourseCommand.h"
#include "model/Commands/ErrorCommand.h"
#include "model/Commands/RenderCommand.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/device/RenderKernel.h"
#include "model/files/TBFile.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/Matrix4.h"
#include "model/settings/RenderSettings.h"
#include "model/sound/AudioSample.h"
#include "model/sound/SoundManager.h"
#include "scene/course/CRLayers.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"
#include "shell/ScreenStyle.h"
#include "shell/ShellRegistry.h"

namespace {

// The viewer the controls work on. It is set in Start only once a composite course is open, so a
// viewer that failed to open one never becomes current.
CFViewerShell* gCurrentViewer = nullptr;

constexpr int kPictureSortOrder = 8;
constexpr int kTextSortOrder = 12;
constexpr int kLogoSortOrder = 8;
// The speed test's argument: the test of one hole.
int gSpeedTestOfHole = 1;

// The layout of the designer screen (800 x 600).
constexpr int kFirstPanelBitmap = 3000;
const CPoint kPanelAt(11, 68);
constexpr int kHeaderBitmap = 3060;
const CPoint kHeaderAt(10, 9);
constexpr int kTitleText = 32180;
const CRect kTitleRect(13, 20, 48, 29);
// The yardage and par lines' boxes are as tall as their 10-point lines (their places give 9 pixels).
const CRect kYardageRect(620, 12, 720, 27);
// The par line uses the yardage box moved down by its own height: 12 to 27 becomes 27 to 42, so
// the two touch without overlapping.
constexpr int kParLineDrop = 15;
constexpr int kLineFontSize = 10;
const CPoint kLogoAt(700, 6);
constexpr float kLogoScale = 0.75f;
const CRect kLogoClip(0, 0, 128, 128);

const CRect kFirstHoleButton(56, 15, 71, 35);
constexpr int kHoleButtonStep = 23;
constexpr int kFirstHoleHighlight = 3020;
const CRect kFirstCategoryButton(11, 45, 106, 62);
// The buttons are 95 pixels wide, so a step of 96 leaves one pixel between neighbours: they begin
// at 11, 107, 203 and 299.
constexpr int kCategoryButtonStep = 96;
constexpr int kCategoryNormal = 3062;
constexpr int kCategoryHighlight = 3061;
constexpr int kSmallFont = 8;
// Save and Cancel are as wide as their face (118): at their places' 108 the faces lay 12 pixels
// over each other. Save keeps its left edge and Cancel ends where it begins.
const CRect kSaveRect(677, 564, 795, 588);
constexpr int kSaveText = 32193;
const CRect kCancelRect(559, 564, 677, 588);
constexpr int kCancelText = 29001;

// The category-3 texts: tree kind, tree counter, hint, colour.
struct TextRow {
  int textId;
  CRect rect;
  unsigned format;
};
constexpr int kHintText = 22169;
const CRect kHintRect(23, 273, 181, 308);
const CPoint kHintAtAtmosphere(23, 273);
const CPoint kHintAtTrees(23, 284);
// The tree kind's name and counter stand between the two tree-kind buttons (23-39 and 159-175),
// two pixels clear of each, not under their edges.
const TextRow kTreeKindText{32178, CRect(41, 96, 90, 113), 0};
const TextRow kTreeCounterText{32177, CRect(129, 96, 157, 116), 2};
const TextRow kColourText{32179, CRect(23, 127, 52, 134), 0};

constexpr int kWholeCourseNormal = 3065;
constexpr int kWholeCourseHighlight = 3064;
constexpr int kApplyAllText = 32171;
constexpr int kRandomizeAllText = 32172;

// Sliders built with the default look, with their title and labels.
struct SliderRow {
  // A first label of 0 means that the slider gets no label range.
  CRect rect;
  int title;
  int firstLabel;
  int lastLabel;
};

CGolfKernel* Kernel() { return CGolfKernel::GetKernel(); }

// Gives the base class its rectangle; with no display it falls back to the size the layout is
// drawn for.
RECT FullScreen() {
  if (gpDisplay) return gpDisplay->FullScreenRect();
  return RECT{0, 0, 800, 600};
}

Platform::Sound::AudioOutput* SoundDriver() {
  CSoundManager* sounds = Kernel() ? Kernel()->SoundManager() : nullptr;
  return sounds ? sounds->Get2DDriver() : nullptr;
}

}  // namespace

CFViewerShell* CFViewerShell::GetCurrentViewer() { return gCurrentViewer; }
void CFViewerShell::ResetCurrentViewer() { gCurrentViewer = nullptr; }

CFViewerShell::CFViewerShell() : DynamicCameraShell(FullScreen()) {
  // Only the sample objects are made here. LoadTransitionSounds fills them from their files once a
  // course has been opened, and relies on each of them being there.
  for (auto& sound : mSounds) sound = std::make_unique<Sample2D>(SoundDriver(), 2);
}

CFViewerShell::~CFViewerShell() {
  // Deletes the control objects only; their widgets are children of the viewer and go with it. The
  // entries in mSliders point at these same objects and are not deleted again.
  for (auto& controls : mCategoryControls) {
    for (CFControlInfo* control : controls) delete control;
    controls.clear();
  }
  ClearCFControlRegistry();
  mTreeList.clear();
  delete mSaveButton;
  delete mCancelButton;
  // The pictures and texts were made with AutoDelete(false), so nobody else frees them.
  for (ShowAnimate* panel : mCategoryPanels) delete panel;
  for (CFCategoryBtnInfo* button : mCategoryButtons) delete button;
  for (CFHoleBtnInfo* button : mHoleButtons) delete button;
  delete mHeaderFrame;
  delete mTitleText;
  delete mLogoFrame;
  for (AnimatedText* text : mTreeTexts) delete text;
  delete mHintText;
  delete mParLine;
  delete mYardageLine;
  // The drawing goes before the catalogue and the render kernel are cleaned up, since it shows a
  // course that the catalogue holds.
  DeleteCourseRender();
  if (CCourseManager* catalogue = Kernel() ? Kernel()->CourseManager() : nullptr) catalogue->CleanUp();
  if (RenderKernel* render = Kernel() ? Kernel()->RenderManager() : nullptr) render->CleanUp();
  CCameraCommand cameraZero;
  cameraZero.Select(0);
  cameraZero.Remove();
  for (auto& sound : mSounds) sound.reset();
  // Checked because a viewer that never became current must not clear the pointer of another one.
  if (gCurrentViewer == this) gCurrentViewer = nullptr;
}

// ---------------------------------------------------------------------------
// Life

void CFViewerShell::Start() {
  // Opens the course named in the game settings. Each failure up to the composite check ends in a
  // message and a posted close, before any widget is built and before the viewer becomes current.
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  CourseCommand courseCommand;
  if (!settings || !courseCommand.Create(settings->CourseGuid())) {
    CloseWithMessage(kCannotOpenText);
    return;
  }
  mCourse = Kernel()->CourseManager()->GetCourse(courseCommand.CourseId());
  auto* composite = dynamic_cast<CompositeCourse*>(mCourse);
  if (!composite) {
    // Only a composite course has designer settings to edit.
    mCourse = nullptr;
    CloseWithMessage(kCannotOpenText);
    return;
  }
  mCourseSettings = &composite->GetCompositeCourseSettings();
  mCourse->SetInLPViewer(true);
  // A course that already has a life manager keeps it; otherwise a new one is set up from its ini
  // file and handed over to the course.
  if (!mCourse->GetCourseLifeManager()) {
    auto life = std::make_unique<CourseLifeManager>(mCourse);
    life->InitFromIniFile();
    mCourse->SetCourseLifeManager(std::move(life));
  }

  // The first hole loads as kept; its own upkeep is put back afterwards.
  const float firstUpkeep = mCourseSettings->GetHoleSettings(0).GetUpkeepLevel();
  mCourseSettings->SetUpkeepLevel(0, 1.0f);
  CSystemCommand().GetRenderSettings()->LoadSettingsLevelFromRegistry(mCourse, 0);
  if (!mCourse->LoadFirstHole(mCurrentHole, 0, 1))
    CErrorCommand().SelectAnotherCourse(settings->GetCourseInfo() ? settings->GetCourseInfo()->GetName() : "");
  mCourseSettings->SetUpkeepLevel(0, firstUpkeep);

  // Has to come before BuildInterface, because a control builds its widget on the current viewer.
  // GoToHole follows the building since it sets button states, slider positions and the par and
  // yardage lines.
  gCurrentViewer = this;
  DynamicCameraShell::Start();
  BuildInterface();
  GoToHole(mCurrentHole);
  LoadTransitionSounds();
  CameraOff();
}

int CFViewerShell::End() {
  // Puts back a black background and the stored render settings, so the designer's changes to them
  // do not outlast it.
  if (gpRenderer) gpRenderer->SetBackgroundColor(0, 0, 0);
  LoadIniRenderSettings(kStoredRenderSettings);
  return DynamicCameraShell::End();
}

void CFViewerShell::CloseWithMessage(int textId) {
  // The wait is ended first, so a please-wait box does not stay up with the message. The close is
  // then put at the front, ahead of commands that still wait.
  SendWaitDone();
  CErrorCommand().Show(static_cast<DWORD>(textId), static_cast<DWORD>(kMessageCaption), 0);
  PostCommandFront(SHELL_CLOSE);
}

void CFViewerShell::LoadTransitionSounds() {
  char install[MAX_PATH] = {};
  GetInstallDir(install);
  for (int i = 0; i < kTransitionSounds; ++i) {
    // The files are numbered from 1 and the array from 0: entry 0 holds LPCamTrans1.wav.
    std::string path = Platform::FillPlaceholders("%s\\Sounds\\Interface\\LPCamTrans%d.wav", {install, i + 1});
    mSounds[static_cast<std::size_t>(i)]->Create(true, path.data());
    mSoundLengths[static_cast<std::size_t>(i)] = mSounds[static_cast<std::size_t>(i)]->GetSampleLength();
  }
}

// ---------------------------------------------------------------------------
// Commands and input

bool CFViewerShell::Process() {
  // A close ends the loop at once, without the base's turn. Control ids are tried next, then the
  // scroll bar's reports. Any other command lets the deferred work run, so a quick series of thumb
  // moves sets the same flags again and again and leads to one update afterwards instead of one
  // for each move.
  const int command = GetState();
  if (command == SHELL_CLOSE) return false;
  if (CFControlInfo* control = FindRegisteredCFControl(command)) {
    control->OnChange();
  } else if (command == SCROLLBAR_THUMBMOVE) {
    OnThumbMoved();
  } else if (command == SCROLLBAR_THUMBRELEASE) {
    if (mActiveControl) mActiveControl->OnLoseFocus();
  } else if (command == SCROLLBAR_THUMBGRAB) {
    OnThumbGrabbed();
  } else {
    RunDeferredUpdates();
  }
  return DynamicCameraShell::Process();
}

void CFViewerShell::OnThumbMoved() {
  // The report does not say which slider moved, so the lists are searched for the one being
  // dragged. Buttons answer false and are passed over, and the search ends at the first match.
  for (auto& controls : mCategoryControls)
    for (CFControlInfo* control : controls)
      if (control->IsDragging()) {
        control->OnChange();
        return;
      }
}

void CFViewerShell::OnThumbGrabbed() {
  CCameraCommand().Select(0);
  // With no control noted from a mouse move, the last mouse position decides. The control is then
  // kept in mActiveControl, because the pointer may leave it during the drag and the release must
  // still reach the control that was grabbed.
  if (!mPointedControl) mPointedControl = FindControlAt(mLastMousePoint);
  if (!mPointedControl) return;
  mActiveControl = mPointedControl;
  mActiveControl->OnFocus();
}

void CFViewerShell::RunDeferredUpdates() {
  // Without the upkeep flag the shadow mask is made straight away. With it, the mask is made only
  // if there is a life manager and its update answers true, so an upkeep change that alters
  // nothing costs no new mask.
  if (flags.GetFlag(DESIGNER_GROUND_PENDING)) {
    CourseLifeManager* life = mCourse ? mCourse->GetCourseLifeManager() : nullptr;
    if (!flags.GetFlag(DESIGNER_UPKEEP_FIRST) || (life && life->UpdateUpkeep(flags.GetFlag(DESIGNER_UPKEEP_FORCED))))
      RenderCommand().GenerateShadowmask(true, false);
  }
  if (flags.GetFlag(DESIGNER_LIGHTING_PENDING)) {
    // The course's drawing colours the sky and light by what this records. The sun is placed at once
    // where the sky draws it for that time of day, so its light, its disc and the shadows agree, and
    // the terrain shades itself again under it.
    RenderCommand().AdjustTimeOfDay(mPendingWeather, mPendingTimeOfDay, 0);
    const CVector3 toSun = SkyLook::Of(mPendingTimeOfDay, mPendingWeather, 0.0f).toSun;
    if (gpRenderer) gpRenderer->SetSunPosition(toSun.x, toSun.y, toSun.z, 1.0f, 1.0f);
    if (CRManager* render = GetCourseRender())
      if (CRTerrain* terrain = render->GetCRTerrain()) terrain->MarkShadingRefresh();
  }
  // All four flags are cleared together after both parts have run; a flag left set would repeat
  // the work on the next pass.
  flags.SetFlag(DESIGNER_LIGHTING_PENDING | DESIGNER_GROUND_PENDING | DESIGNER_UPKEEP_FIRST | DESIGNER_UPKEEP_FORCED,
                false);
}

bool CFViewerShell::OnShellMessage(const ShellMessage& message) {
  // The answer to the test that GoToHole starts. Until it arrives the camera is off, so this is
  // where the loading of a hole really ends.
  if (message.id == GM_SPEEDTESTDONE) {
    CameraOn();
    SetView(DESIGNER_VIEW_FAIRWAY, 0);
    SendWaitDone();
  }
  return DynamicCameraShell::OnShellMessage(message);
}

bool CFViewerShell::OnKey(const ShellKeyEvent& event) {
  // The camera's fixed views would leave the designer's own camera moves.
  if ((event.key >= '0' && event.key <= '9') || event.key == 'E') return false;
  return DynamicCameraShell::OnKey(event);
}

bool CFViewerShell::OnMouse(const ShellMouseEvent& event) {
  // Kept for every mouse message, while the pointed control changes only on a move; OnThumbGrabbed
  // uses this point when no control is noted.
  mLastMousePoint = event.point;
  if (event.message == WM_MOUSEMOVE) mPointedControl = FindControlAt(event.point);
  return DynamicCameraShell::OnMouse(event);
}

void CFViewerShell::RequestGroundUpdate(bool recomputeUpkeep, bool upkeepArgument) {
  // Requests add up until the next run and none withdraws an earlier one: after (true, true), a
  // later (true, false) still leaves the update forced. The second argument counts only together
  // with the first.
  flags.SetFlag(DESIGNER_GROUND_PENDING, true);
  if (recomputeUpkeep) flags.SetFlag(DESIGNER_UPKEEP_FIRST, true);
  if (recomputeUpkeep && upkeepArgument) flags.SetFlag(DESIGNER_UPKEEP_FORCED, true);
}

void CFViewerShell::RequestLightingUpdate(float weather, float timeOfDay) {
  // Only the last pair of values is kept, so several slider moves before the next run give one
  // change of light.
  flags.SetFlag(DESIGNER_LIGHTING_PENDING, true);
  mPendingWeather = weather;
  mPendingTimeOfDay = timeOfDay;
}

CFControlInfo* CFViewerShell::FindControlAt(POINT point) {
  // Only the category on screen is searched, because the controls of the hidden ones lie at the
  // same places. With no valid category nothing is found.
  if (mCurrentCategory < 0 || mCurrentCategory >= kCategories) return nullptr;
  for (CFControlInfo* control : mCategoryControls[static_cast<std::size_t>(mCurrentCategory)])
    if (control->GetRect().PtInRect(point)) return control;
  return nullptr;
}

void CFViewerShell::ShowPleaseWait(int textId, int seconds) {
  CShell* root = GetRootShell();
  auto* box = new PleaseWaitShell(this, textId);
  // With 0 seconds no timeout is set on the box. The animation update at the end draws the box
  // before the caller starts its long work.
  if (seconds != 0) box->SetTimeout(seconds);
  if (auto* parent = dynamic_cast<CGolfShell*>(root)) parent->AddChild(box);
  CAnimationCommand().UpdateAnimations();
}

void CFViewerShell::SendWaitDone() {
  if (CShell* root = GetRootShell()) root->OnShellMessage(ShellMessage{0, GM_WAITDONE, 0, 0});
}

// ---------------------------------------------------------------------------
// Holes

void CFViewerShell::GoToHole(int hole) {
  // Takes a hole number from 1. The order is fixed: the ground loads first, then the tree list is
  // made from what was loaded, then the tree category is shown or hidden, and only then are the
  // sliders set. The current hole may be passed again, as Start does.
  if (!mCourse) return;
  if (!CourseCommand().CheckDataLoad()) {
    CloseWithMessage(kFilesGoneText);
    return;
  }
  for (int i = 1; i <= kHoles; ++i)
    if (CFHoleBtnInfo* button = GetHoleButton(i); button && button->GetButton())
      button->GetButton()->SetButtonState(i == hole ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  // The pressed button shows before the long load.
  if (hole != mCurrentHole) CAnimationCommand().UpdateAnimations();
  mCurrentHole = hole;
  // Read before the load, which can change the number; RebuildTreeList compares the two to decide
  // whether the chosen tree still fits.
  const int previousKinds = mCourse->GetNumTreeKinds();
  CSystemCommand().GetRenderSettings()->LoadSettingsLevelFromRegistry(mCourse, hole);
  LoadHoleGround(hole);
  RebuildTreeList(previousKinds);
  if (CFCategoryBtnInfo* trees = mCategoryButtons[DESIGNER_TREES]) {
    if (mAvailableTrees > 0) {
      ShowControl(trees->GetWidget());
    } else {
      HideControl(trees->GetWidget());
      // The open category would otherwise lose its button and have no tree to work on, so the
      // viewer falls back to the hole shape.
      if (mCurrentCategory == DESIGNER_TREES) SetCategory(DESIGNER_HOLE_SHAPE);
    }
  }
  LoadSliders();
  ShowCourseLogo();
  ShowHoleLines();
  CameraOff();
  StartSpeedTest();
}

void CFViewerShell::LoadHoleGround(int hole) {
  // The hole's ground loads plain and kept; its own shape and upkeep are put back after.
  const int index = hole - 1;
  // A copy taken before the levels are overwritten below; reading them from the settings after the
  // load would return the plain values.
  const CompositeHoleSettings levels = mCourseSettings->GetHoleSettings(index);
  mCourseSettings->SetUpkeepLevel(index, 1.0f);
  // Saved before the width and green size are set to 0, and put back right after the load, so a
  // change made to the layers in between does not stay.
  const DWORD pinchLayers = mCourseSettings->GetActivePinchLayers(index);
  mCourseSettings->SetFairwayWidthLevel(index, 0.0f);
  mCourseSettings->SetGreenSizeLevel(index, 0.0f);
  mCourse->LoadHole(hole);
  mCourseSettings->SetActivePinchLayers(index, pinchLayers);
  mCourseSettings->SetGreenSizeLevel(index, levels.GetGreenSizeLevel());
  mCourseSettings->SetFairwayWidthLevel(index, levels.GetFairwayWidthLevel());
  mCourseSettings->SetFairwayUndulationLevel(index, levels.GetFairwayUndulationLevel());
  mCourseSettings->SetUpkeepLevel(index, levels.GetUpkeepLevel());
  if (CourseLifeManager* life = mCourse->GetCourseLifeManager()) life->UpdateUpkeep(false);
  mCourse->ReleaseCourseIniFile();
  // Comes last, when the shape and the upkeep have both been put back, so the mask is made for the
  // hole as it will be shown.
  RenderCommand().GenerateShadowmask(true, true);
}

void CFViewerShell::RebuildTreeList(int previousKinds) {
  const int kinds = mCourse->GetNumTreeKinds();
  // An equal number of kinds keeps the choice. With another number the old index could lie past
  // the end of the new list, so it returns to 0.
  if (kinds != previousKinds) mCurrentTree = 0;
  mTreeList.clear();
  mAvailableTrees = 0;
  if (kinds <= 0) return;
  CRManager* render = GetCourseRender();
  CRVegetation* vegetation = render ? render->GetCRVegetation() : nullptr;
  mTreeList.assign(static_cast<std::size_t>(kinds), nullptr);
  for (int kind = 0; kind < kinds; ++kind) {
    // A kind with no tree found, or any kind when there is no vegetation, stays null in the list;
    // stepping skips it, but the list keeps one entry for each kind.
    tagTreeS* tree = vegetation ? vegetation->FindTreeOfType(kind, kTreeRange, true) : nullptr;
    mTreeList[static_cast<std::size_t>(kind)] = tree;
    mAvailableTrees += tree != nullptr;
  }
  // A step back and a step forward land on a kind that has a tree. For the list (none, tree, none,
  // tree) and current 0, the first goes to 3 and the second passes 0 and stops at 1. A current
  // kind that already has a tree is kept, and the tree sliders are set on the way.
  PreviousTree();
  NextTree();
}

const tagTreeS* CFViewerShell::GetTree(int kind) const {
  return kind >= 0 && kind < GetTreeKindCount() ? mTreeList[static_cast<std::size_t>(kind)] : nullptr;
}

void CFViewerShell::PreviousTree() {
  const int kinds = GetTreeKindCount();
  // This check is what lets the loop end: with at least one available tree it must meet an entry
  // that is not null. Going back from 0 wraps around, so with 4 kinds it gives 4 + 0 - 1 = 3.
  if (kinds == 0 || mAvailableTrees == 0) return;
  do {
    mCurrentTree = mCurrentTree - 1 < 0 ? kinds + mCurrentTree - 1 : mCurrentTree - 1;
  } while (!mTreeList[static_cast<std::size_t>(mCurrentTree)]);
  UpdateTreeSliders();
}

void CFViewerShell::NextTree() {
  const int kinds = GetTreeKindCount();
  if (kinds == 0 || mAvailableTrees == 0) return;
  do {
    mCurrentTree = (mCurrentTree + 1) % kinds;
  } while (!mTreeList[static_cast<std::size_t>(mCurrentTree)]);
  UpdateTreeSliders();
}

void CFViewerShell::ShowCourseLogo() {
  // The frame is deleted before its texture is freed, because it draws from that texture. A course
  // with no logo path, or with a file that does not load, simply shows no logo.
  delete mLogoFrame;
  mLogoFrame = nullptr;
  mLogoTexture.Free();
  const CourseInfoC* info = mCourse->GetCourseInfo();
  const char* path = info ? info->GetCourseLogoPath() : nullptr;
  if (!path || !*path || FAILED(mLogoTexture.LoadFile(path))) return;
  mLogoFrame = new ShowAnimate(new PassedSurfaceFrame(&mLogoTexture, kLogoAt, kLogoScale, &kLogoClip), kLogoSortOrder,
                               ShowAnimate::kStill, 0);
  mLogoFrame->AutoDelete(false);
  StartAnimationAt(mLogoFrame, 0);
}

void CFViewerShell::ShowHoleLines() {
  const CourseData::HoleRecord* record = mCourse->GetHoleInfo(mCurrentHole - 1);
  if (!record || !mParLine || !mYardageLine) return;
  // A temporary hole built from the course's record, used only to work out the length and the par.
  const CHole hole(static_cast<UINT>(mCurrentHole), *record, mCourse);
  const float yards = hole.TotalYards(static_cast<TeeType>(4));
  const bool metric = InMetric();
  // 36 turns yards into inches for the conversion. Adding 0.5 before floor rounds to the nearest
  // whole number: 365.4 is shown as 365 and 365.5 as 366.
  const int shown = static_cast<int>(std::floor(StandardizeDistance(yards * 36.0f, metric) + 0.5f));
  CString unit;
  GetString(metric ? 23009 : 23011, unit);
  CString par;
  GetString(24076, par);
  mParLine->SetText(Platform::FillPlaceholders("%s %d", {par.GetString(), hole.Par()}).c_str());
  mYardageLine->SetText(Platform::FillPlaceholders("%d %s", {shown, unit.GetString()}).c_str());
}

void CFViewerShell::StartSpeedTest() {
  if (CShell* root = GetRootShell())
    root->OnShellMessage(ShellMessage{0, GM_STARTSPEEDTEST, 0, reinterpret_cast<LPARAM>(&gSpeedTestOfHole)});
}

void CFViewerShell::LoadSliders() {
  if (mCourse && mCourseSettings) {
    // A copy: each slider re-applies its value, which may change the hole's others.
    const CompositeHoleSettings hole = mCourseSettings->GetHoleSettings(mCurrentHole - 1);
    // Each call moves a thumb and also applies its value through OnChange. The order matters for
    // the green size, which can send the pin back to the first place: the pin slider is set later,
    // from the copy, and so restores the hole's own pin position.
    PositionSlider(DESIGNER_SLIDER_UNDULATION, mCourse->GetUndulation());
    PositionSlider(DESIGNER_SLIDER_FAIRWAY, hole.GetFairwayWidthLevel());
    PositionSlider(DESIGNER_SLIDER_GREEN_SIZE, hole.GetGreenSizeLevel());
    PositionSlider(DESIGNER_SLIDER_MOWER_MARKS, hole.GetSwapTextureLevel());
    UpdateTreeSliders();
    PositionSlider(DESIGNER_SLIDER_UPKEEP, hole.GetUpkeepLevel());
    PositionSlider(DESIGNER_SLIDER_ROUGH_LENGTH, hole.GetRoughLength());
    PositionSlider(DESIGNER_SLIDER_GREEN_SPEED, hole.GetWetScale());
    PositionSlider(DESIGNER_SLIDER_SAND, hole.GetSandDifficulty());
    PositionSlider(DESIGNER_SLIDER_PIN, hole.GetPinPosition());
    // All three are read before the first of these sliders is set, so no OnChange can influence
    // the values the others receive.
    const float timeOfDay = mCourseSettings->GetTimeOfDayLevel();
    const float weather = mCourseSettings->GetWeatherLevel();
    const float wind = mCourseSettings->GetWind();
    PositionSlider(DESIGNER_SLIDER_TIME_OF_DAY, timeOfDay);
    PositionSlider(DESIGNER_SLIDER_WEATHER, weather);
    PositionSlider(DESIGNER_SLIDER_WIND, wind);
    UpdatePin(0);
  }
  // Forgotten first, so the view asked for next is never the one recorded as current.
  mCurrentView = DESIGNER_VIEW_NONE;
  SetView(mCurrentCategory == DESIGNER_TREES ? DESIGNER_VIEW_TREE_KIND : DESIGNER_VIEW_FAIRWAY, 0);
}

void CFViewerShell::PositionSlider(int slider, float position) {
  if (CFSliderInfo* control = mSliders[static_cast<std::size_t>(slider)]) control->SetPosition(position);
}

// For levels from 0 to 1 the count is even and falls from 10 to 2: 0.25 gives 8, 0.5 gives 6 and
// 0.75 gives 4.
int CFViewerShell::PinCount(float greenSize) { return 2 * (5 - static_cast<int>(greenSize * 4.0f)); }

int CFViewerShell::PinIndex(float greenSize, float pinPosition) {
  // The fraction is dropped, so the last place is reached only at position 1. With 6 places,
  // position 0.5 gives 2 and 0.99 gives 4, while 1 gives 5.
  return static_cast<int>(static_cast<float>(PinCount(greenSize) - 1) * pinPosition);
}

CHole* CFViewerShell::LoadedHole() const { return mCourse ? mCourse->GetHole(mCurrentHole) : nullptr; }

void CFViewerShell::UpdatePin(int hole) {
  if (!mCourse || !mCourseSettings) return;
  // 0 stands for the current hole; other numbers count from 1. The pin of any hole can be set, but
  // the flag moves only for the one on screen.
  const int number = hole == 0 ? mCurrentHole : hole;
  CHole* kept = mCourse->GetHole(number);
  if (!kept) return;
  const CompositeHoleSettings& levels = mCourseSettings->GetHoleSettings(number - 1);
  kept->SetPin(static_cast<UINT>(PinIndex(levels.GetGreenSizeLevel(), levels.GetPinPosition())));
  if (number != mCurrentHole) return;
  APosition pin = kept->PinPosition();
  // The height is taken from the ground as it is now, since the undulation may have changed since
  // the pin was last placed.
  pin.y = GroundHeight(pin.x, pin.z);
  const CRenderSettings* settings = CSystemCommand().GetRenderSettings();
  if (settings && settings->DynamicCameras()) pin.y -= 6.0f;
  if (WavingFlag2* flag = mCourse->GetWavingFlag()) {
    flag->PutInPin();
    flag->SetPos(&pin);
  }
}

void CFViewerShell::RefreshPinSlider() {
  if (mCourseSettings)
    PositionSlider(DESIGNER_SLIDER_PIN, mCourseSettings->GetHoleSettings(mCurrentHole - 1).GetPinPosition());
}

void CFViewerShell::UpdateTreeSliders() {
  CColorFloat color(0.5f, 0.5f, 0.5f, 1.0f);
  if (!mCourse || !mCourse->GetTreeColor(mCurrentTree, color)) color.r = color.g = color.b = 0.5f;
  // Set before the sliders are moved. The red slider's OnChange writes the whole shared colour,
  // and for a tree without a known colour it would otherwise store the previous tree's green and
  // blue.
  CFColorSliderBase::GetSharedTreeColor() = color;
  PositionSlider(DESIGNER_SLIDER_RED, color.r);
  PositionSlider(DESIGNER_SLIDER_GREEN, color.g);
  PositionSlider(DESIGNER_SLIDER_BLUE, color.b);
  float difficulty = 0.5f;
  // The default is set again on failure, so the value does not depend on what the failed call left
  // in the variable.
  if (!mCourse || !mCourse->GetTreeDifficulty(mCurrentTree, difficulty)) difficulty = 0.5f;
  PositionSlider(DESIGNER_SLIDER_TREE_DIFFICULTY, difficulty);
}

bool CFViewerShell::SaveCourse() {
  CGameSettings* settings = CSystemCommand().GetGameSettings();
  const CourseInfoC* info = settings ? settings->GetCourseInfo() : nullptr;
  if (!info || !mCourseSettings) return false;
  // Written under a temporary name; the old file is replaced only by a whole new one.
  TBFile file(info->GetFileName(), "wb");
  if (!file.IsOpen()) return false;
  if (!mCourseSettings->Serialize(file, true)) return false;
  // The result of closing counts as well, so an error in this last step is reported as a failed
  // save and the designer stays open.
  return file.Close();
}

// ---------------------------------------------------------------------------
// The screen

const std::vector<CFControlInfo*>& CFViewerShell::GetCategoryControls(int category) const {
  // The index is not checked here, so the caller must pass a category from 0 to kCategories - 1.
  return mCategoryControls[static_cast<std::size_t>(category)];
}

CFHoleBtnInfo* CFViewerShell::GetHoleButton(int hole) const {
  return hole >= 1 && hole <= kHoles ? mHoleButtons[static_cast<std::size_t>(hole - 1)] : nullptr;
}

CFCategoryBtnInfo* CFViewerShell::GetCategoryButton(int category) const {
  return category >= 0 && category < kCategories ? mCategoryButtons[static_cast<std::size_t>(category)] : nullptr;
}

ShowAnimate* CFViewerShell::GetCategoryPanel(int category) const {
  return category >= 0 && category < kCategories ? mCategoryPanels[static_cast<std::size_t>(category)] : nullptr;
}

AnimatedText* CFViewerShell::NewText(int textId, const CRect& rect, int fontSize, unsigned format) {
  // Text id 0 makes an empty text, which is filled later; the par and yardage lines start this
  // way. The caller keeps the pointer and has to delete it.
  TextInfo* info = textId != 0
                       ? new TextInfo(static_cast<DWORD>(textId), rect, fontSize, format, kWhite, CLR_NONE, true)
                       : new TextInfo("", rect, fontSize, format, kWhite, CLR_NONE, true);
  auto* text = new AnimatedText(info);
  text->AutoDelete(false);
  text->SetSortOrder(kTextSortOrder);
  StartAnimationAt(text, 0);
  return text;
}

ShowAnimate* CFViewerShell::NewPicture(int bitmapId, CPoint at) {
  auto* picture = new ShowAnimate(new SurfaceFrame(static_cast<WORD>(bitmapId), at, 1.0f, GetBmpInstance(), nullptr),
                                  kPictureSortOrder, ShowAnimate::kStill, 0);
  picture->AutoDelete(false);
  StartAnimationAt(picture, 0);
  return picture;
}

void CFViewerShell::BuildInterface() {
  BuildPictures();
  BuildHoleButtons();
  BuildCategoryButtons();
  mSaveButton = new CFSaveBtnInfo;
  mSaveButton->Create(kSaveText, kSaveRect, CFButtonInfo::kDefaultNormal, CFButtonInfo::kDefaultHighlight, kSmallFont,
                      kCentredLine);
  mCancelButton = new CFCancelBtnInfo;
  mCancelButton->Create(kCancelText, kCancelRect, CFButtonInfo::kDefaultNormal, CFButtonInfo::kDefaultHighlight,
                        kSmallFont, kCentredLine);
  BuildCategoryControls();
  // Comes last, because it goes through all the controls built before and hides those of the other
  // categories.
  SetCategory(DESIGNER_HOLE_SHAPE);
}

void CFViewerShell::BuildPictures() {
  for (int c = 0; c < kCategories; ++c)
    mCategoryPanels[static_cast<std::size_t>(c)] = NewPicture(kFirstPanelBitmap + c, kPanelAt);
  mHeaderFrame = NewPicture(kHeaderBitmap, kHeaderAt);
  mTitleText = NewText(kTitleText, kTitleRect, kSmallFont, kSingleLine);
  mYardageLine = NewText(0, kYardageRect, kLineFontSize, kSingleLine);
  CRect parRect = kYardageRect;
  parRect.OffsetRect(0, kParLineDrop);
  mParLine = NewText(0, parRect, kLineFontSize, kSingleLine);
}

void CFViewerShell::BuildHoleButtons() {
  for (int i = 0; i < kHoles; ++i) {
    auto* button = new CFHoleBtnInfo;
    CRect rect = kFirstHoleButton;
    rect.OffsetRect(i * kHoleButtonStep, 0);
    // The pictures follow the index: the last button, i = 17, uses 3057 and 3037 and begins at 56
    // + 17 * 23 = 447.
    button->Create(0, rect, CFHoleBtnInfo::kFirstNormalBitmap + i, kFirstHoleHighlight + i, 0, 0);
    mHoleButtons[static_cast<std::size_t>(i)] = button;
  }
}

void CFViewerShell::BuildCategoryButtons() {
  for (int c = 0; c < kCategories; ++c) {
    auto* button = new CFCategoryBtnInfo;
    CRect rect = kFirstCategoryButton;
    rect.OffsetRect(c * kCategoryButtonStep, 0);
    button->Create(CFCategoryBtnInfo::kFirstCaption + c, rect, kCategoryNormal, kCategoryHighlight, kSmallFont,
                   kLeftLine);
    mCategoryButtons[static_cast<std::size_t>(c)] = button;
  }
}

void CFViewerShell::AddControl(int category, CFControlInfo* control) {
  mCategoryControls[static_cast<std::size_t>(category)].push_back(control);
}

void CFViewerShell::AddSlider(int category, int slider, CFSliderInfo* control) {
  // The category list owns the slider. The second entry only lets PositionSlider find it by its
  // number, so a slider added without it would never receive the course's values.
  AddControl(category, control);
  mSliders[static_cast<std::size_t>(slider)] = control;
}

namespace {

template <class Slider>
Slider* DefaultSlider(const SliderRow& row) {
  auto* slider = new Slider;
  slider->CreateDefault(row.title, row.rect);
  // Set after the widget has been built; rows with a first label of 0 skip it.
  if (row.firstLabel != 0) slider->SetLabelRange(row.firstLabel, row.lastLabel);
  return slider;
}

template <class Button>
CFControlInfo* WholeCourseButton(int textId, const CRect& rect) {
  auto* button = new Button;
  button->Create(textId, rect, kWholeCourseNormal, kWholeCourseHighlight, kSmallFont, kCentredLine);
  return button;
}

template <class Slider>
Slider* ColourSlider(const CRect& rect, int track) {
  auto* slider = new Slider;
  // Built without a title or level label, so only the track picture tells the three colours apart.
  slider->Create(0, rect, track, false, kSmallFont, 0);
  return slider;
}

template <class Button>
CFControlInfo* ArrowButton(const CRect& rect, int normal, int highlight) {
  auto* button = new Button;
  button->Create(0, rect, normal, highlight, 0, 0);
  return button;
}

}  // namespace

void CFViewerShell::BuildCategoryControls() {
  const int shape = DESIGNER_HOLE_SHAPE;
  // Five labels give five levels: at position 0.7 the level is the whole part of 3.5, which is 3,
  // and the label is text 33173.
  AddSlider(shape, DESIGNER_SLIDER_UNDULATION,
            DefaultSlider<CFUndulationSlider>({CRect(18, 96, 177, 141), 32174, 33170, 33174}));
  AddSlider(shape, DESIGNER_SLIDER_FAIRWAY,
            DefaultSlider<CFFairwaySlider>({CRect(18, 152, 177, 197), 32175, 33150, 33154}));
  AddSlider(shape, DESIGNER_SLIDER_GREEN_SIZE,
            DefaultSlider<CFGreenSizeSlider>({CRect(18, 212, 177, 257), 32176, 33160, 33164}));
  AddSlider(shape, DESIGNER_SLIDER_MOWER_MARKS,
            DefaultSlider<CFMowerMarksSlider>({CRect(18, 274, 177, 319), 32196, 33180, 33184}));
  AddControl(shape, WholeCourseButton<CFApplyAllBtnInfo>(kApplyAllText, CRect(19, 340, 174, 359)));
  AddControl(shape, WholeCourseButton<CFRandomizeAllBtnInfo>(kRandomizeAllText, CRect(19, 365, 174, 384)));

  BuildTreeTexts();
  const int trees = DESIGNER_TREES;
  AddControl(trees, ArrowButton<CFPrevTreeButton>(CRect(23, 99, 39, 117), 3067, 3066));
  AddControl(trees, ArrowButton<CFNextTreeButton>(CRect(159, 99, 175, 117), 3069, 3068));
  AddSlider(trees, DESIGNER_SLIDER_RED, ColourSlider<CFRedSlider>(CRect(18, 142, 177, 167), 3071));
  AddSlider(trees, DESIGNER_SLIDER_GREEN, ColourSlider<CFGreenSlider>(CRect(18, 169, 177, 194), 3072));
  AddSlider(trees, DESIGNER_SLIDER_BLUE, ColourSlider<CFBlueSlider>(CRect(18, 196, 177, 221), 3073));
  AddSlider(trees, DESIGNER_SLIDER_TREE_DIFFICULTY,
            DefaultSlider<CFTreeDifficultySlider>({CRect(18, 228, 177, 273), 32194, 33110, 33114}));

  const int conditions = DESIGNER_CONDITIONS;
  AddSlider(conditions, DESIGNER_SLIDER_UPKEEP,
            DefaultSlider<CFUpkeepSlider>({CRect(18, 96, 177, 141), 32182, 33000, 33003}));
  AddSlider(conditions, DESIGNER_SLIDER_ROUGH_LENGTH,
            DefaultSlider<CFRoughLengthSlider>({CRect(18, 154, 177, 199), 32184, 33020, 33024}));
  AddSlider(conditions, DESIGNER_SLIDER_GREEN_SPEED,
            DefaultSlider<CFGreenSpeedSlider>({CRect(18, 214, 177, 259), 32183, 33010, 33014}));
  AddSlider(conditions, DESIGNER_SLIDER_SAND,
            DefaultSlider<CFSandDifficultySlider>({CRect(18, 272, 177, 317), 32185, 33030, 33034}));
  // Has no label range because the slider writes the pin's number into its label itself.
  AddSlider(conditions, DESIGNER_SLIDER_PIN,
            DefaultSlider<CFPinPositionSlider>({CRect(18, 332, 177, 377), 32195, 0, 0}));
  // The same two button classes serve the shape and the conditions. They ask the viewer for the
  // current category when pressed, so nothing about the category is stored in them.
  AddControl(conditions, WholeCourseButton<CFApplyAllBtnInfo>(kApplyAllText, CRect(19, 397, 174, 416)));
  AddControl(conditions, WholeCourseButton<CFRandomizeAllBtnInfo>(kRandomizeAllText, CRect(19, 422, 174, 441)));

  const int atmosphere = DESIGNER_ATMOSPHERE;
  AddSlider(atmosphere, DESIGNER_SLIDER_TIME_OF_DAY,
            DefaultSlider<CFTimeOfDaySlider>({CRect(18, 96, 177, 141), 32186, 33050, 33054}));
  AddSlider(atmosphere, DESIGNER_SLIDER_WEATHER,
            DefaultSlider<CFWeatherSlider>({CRect(18, 154, 177, 199), 32187, 33060, 33067}));
  AddSlider(atmosphere, DESIGNER_SLIDER_WIND,
            DefaultSlider<CFWindSlider>({CRect(18, 215, 177, 260), 32188, 33100, 33104}));
}

void CFViewerShell::BuildTreeTexts() {
  mTreeTexts[0] = NewText(kTreeKindText.textId, kTreeKindText.rect, kSmallFont, kTreeKindText.format);
  mTreeTexts[1] = NewText(kTreeCounterText.textId, kTreeCounterText.rect, kSmallFont, kTreeCounterText.format);
  // Kept apart from the three tree texts because the atmosphere category shows it too.
  mHintText = NewText(kHintText, kHintRect, kSmallFont, 16);
  mTreeTexts[2] = NewText(kColourText.textId, kColourText.rect, kSmallFont, kColourText.format);
}

void CFViewerShell::SetCategory(int category) {
  // Goes through every category, not only the old and the new one, so it also brings freshly built
  // controls into the right state. It does not move the camera.
  mCurrentCategory = category;
  for (int c = 0; c < kCategories; ++c) {
    const bool current = c == category;
    if (ShowAnimate* panel = mCategoryPanels[static_cast<std::size_t>(c)]) current ? panel->Show() : panel->Hide();
    if (CFCategoryBtnInfo* button = mCategoryButtons[static_cast<std::size_t>(c)]; button && button->GetButton())
      button->GetButton()->SetButtonState(current ? BUTTONSTATE_SELECTED : BUTTONSTATE_NORMAL);
  }
  for (AnimatedText* text : mTreeTexts)
    if (text) category == DESIGNER_TREES ? text->Show() : text->Hide();
  if (mHintText) {
    if (category == DESIGNER_TREES || category == DESIGNER_ATMOSPHERE) {
      const CPoint at = category == DESIGNER_TREES ? kHintAtTrees : kHintAtAtmosphere;
      // The rectangle is changed in place by the distance to the wanted corner: from (23, 273) to
      // (23, 284) it moves 11 down, and a repeated call moves it by nothing. TouchAnim then tells
      // the text that it has changed.
      CRect& rect = mHintText->GetTextInfo()->GetRect();
      rect.OffsetRect(at.x - rect.left, at.y - rect.top);
      mHintText->TouchAnim();
      mHintText->Show();
    } else {
      mHintText->Hide();
    }
  }
  for (int c = 0; c < kCategories; ++c)
    for (CFControlInfo* control : mCategoryControls[static_cast<std::size_t>(c)])
      c == category ? control->Show() : control->Hide();
}
