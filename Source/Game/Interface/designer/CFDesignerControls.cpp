/*
 * Carries changes of the designer's controls into the loaded course. A slider's handler gathers
 * the viewer, its course and its settings, and leaves them alone when one is missing. It then
 * stores the new value for the current hole or the whole course and has the affected parts
 * refreshed, either at once or through a request that the viewer works off later. Tree sliders
 * write to the holes that share the current hole's source course, and the three colour sliders
 * meet in one shared colour. The whole-course buttons push their values through one common setter.
 */
#include "designer/CFDesignerControls.h"

#include <algorithm>
#include <cstring>
#include <functional>

#include "Host/TextFormat.h"
#include "Language/Language.h"
#include "Utils/Utils.h"
#include "designer/CFViewerShell.h"
#include "model/Commands/ErrorCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/CourseMarkers.h"
#include "scene/frames/AnimatedText.h"
#include "shell/ShellRegistry.h"

namespace {

// Each colour slider replaces one component and then writes the whole colour, so the other two
// have to survive between calls.
CColorFloat gSharedTreeColor(0.5f, 0.5f, 0.5f, 1.0f);

// What a control works on: the viewer with its course and settings, all present.
struct Context {
  CFViewerShell* viewer = nullptr;
  CCourse* course = nullptr;
  CompositeCourseSettings* settings = nullptr;
  int hole = 0;  // the current hole's index in the settings (from 0)
};

// Fills the context and answers whether it can be used. The viewer counts holes from 1 and the
// settings from 0, so hole 7 gives index 6; calls to GetHole add the 1 back.
bool Current(Context& context) {
  context.viewer = CFViewerShell::GetCurrentViewer();
  if (!context.viewer) return false;
  context.course = context.viewer->GetCourse();
  context.settings = context.viewer->GetCourseSettings();
  context.hole = context.viewer->GetCurrentHole() - 1;
  return context.course && context.settings;
}

// Each hole (from 0) that comes from the same course as the current one.
void ForHolesOfSameSource(const Context& context, const std::function<void(int)>& apply) {
  // The current hole matches its own id, so apply runs for it too.
  const GUID source = context.settings->GetHoleSettings(context.hole).GetCourseGuid();
  for (int i = 0; i < context.settings->GetNumHoles(); ++i)
    if (std::memcmp(&context.settings->GetHoleSettings(i).GetCourseGuid(), &source, sizeof source) == 0) apply(i);
}

// The values of a category the whole-course buttons set, in their order, each from next().
void SetCategoryValues(CompositeCourseSettings& settings, int hole, int category, const std::function<float()>& next) {
  // The order of these calls is tied to the arrays in CFApplyAllBtnInfo::OnChange: the n-th call
  // of next must yield the n-th value there, five for the conditions and four for the shape. Every
  // category but the hole shape takes this first branch.
  if (category != DESIGNER_HOLE_SHAPE) {
    settings.SetUpkeepLevel(hole, next());
    settings.SetWetScale(hole, next());
    settings.SetRoughLength(hole, next());
    settings.SetSandDifficulty(hole, next());
    settings.SetPinPosition(hole, next());
  } else {
    settings.SetFairwayUndulationLevel(hole, next());
    settings.SetFairwayWidthLevel(hole, next());
    settings.SetGreenSizeLevel(hole, next());
    settings.SetSwapTexture(hole, CompositeCourseSettings::kSwapTexture, next());
  }
}

}  // namespace

// ---------------------------------------------------------------------------
// Hole shape

void CFUndulationSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  c.settings->SetFairwayUndulationLevel(c.hole, GetPosition());
  c.course->RefreshUndulation();
  // Runs after the undulation refresh because it reads the ground height at the pin again;
  // earlier, the flag would be set to the old surface.
  c.viewer->UpdatePin(0);
  if (CRManager* render = GetCourseRender()) {
    if (CRTerrain* terrain = render->GetCRTerrain()) terrain->MarkShadingRefresh();
    if (CRVegetation* vegetation = render->GetCRVegetation()) vegetation->ForceUpdate();
  }
}

void CFFairwaySlider::OnChange() {
  Context c;
  if (!Current(c)) return;
  // The settings answer the level here, so the base's OnChange is not used. A negative answer
  // leaves the label as it was.
  const int level = c.settings->SetFairwayWidthLevel(c.hole, GetPosition());
  if (level >= 0) SetLevel(level);
  c.viewer->RequestGroundUpdate(true, true);
  c.course->ForceGrassUpdate();
}

void CFGreenSizeSlider::OnChange() {
  Context c;
  if (!Current(c)) return;
  const int level = c.settings->SetGreenSizeLevel(c.hole, GetPosition());
  if (level >= 0) SetLevel(level);
  // A smaller green has fewer pin places: a pin past them goes back to the first.
  const CHole* hole = c.course->GetHole(c.hole + 1);
  // The number of pin places falls as this level rises: 0 gives 10 places, 0.5 gives 6 and 1 gives
  // 2. With pin index 7 and level 0.5 the last index is 5, so the position returns to 0. Moving
  // the pin slider then runs its OnChange, which places the pin and renews the label.
  const float greenSize = c.settings->GetHoleSettings(c.hole).GetGreenSizeLevel();
  if (hole && static_cast<int>(hole->PinNumber()) > CFViewerShell::PinCount(greenSize) - 1) {
    c.settings->SetPinPosition(c.hole, 0.0f);
    c.viewer->RefreshPinSlider();
  }
  c.viewer->RequestGroundUpdate(true, true);
  c.course->ForceGrassUpdate();
}

void CFMowerMarksSlider::OnChange() {
  Context c;
  if (!Current(c)) return;
  const int textures = c.course->GetNumSwapableTextures(CompositeCourseSettings::kSwapTexture);
  // There is one level more than there are textures. With 3 textures, position 0.5 gives level 2,
  // while position 1 would give 4 and is held at 3.
  const int level = std::min(textures, static_cast<int>(static_cast<float>(textures + 1) * GetPosition()));
  SetLevel(level);
  if (auto* composite = dynamic_cast<CompositeCourse*>(c.course))
    composite->SetSwapTextureIndex(c.hole, CompositeCourseSettings::kSwapTexture, GetPosition());
}

// ---------------------------------------------------------------------------
// Hole conditions

void CFUpkeepSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  c.settings->SetUpkeepLevel(c.hole, GetPosition());
  c.viewer->RequestGroundUpdate(true, false);
}

void CFRoughLengthSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  c.settings->SetRoughLength(c.hole, GetPosition());
  c.course->ResizeGrassGrids();
}

void CFGreenSpeedSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (Current(c)) c.settings->SetWetScale(c.hole, GetPosition());
}

void CFSandDifficultySlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (Current(c)) c.settings->SetSandDifficulty(c.hole, GetPosition());
}

void CFPinPositionSlider::OnChange() {
  Context c;
  if (!Current(c)) return;
  c.settings->SetPinPosition(c.hole, GetPosition());
  // Turns the stored position into a pin index on the hole, so it has to come before PinNumber is
  // read.
  c.viewer->UpdatePin(0);
  const CHole* hole = c.course->GetHole(c.hole + 1);
  if (!hole) return;
  const int pin = static_cast<int>(hole->PinNumber());
  // Many positions fall on the same pin, so the text is built again only when the index changes.
  // The start value -1 makes the first call write it.
  if (pin == mLastPin) return;
  CString format;
  GetString(kPinLabel, format);
  if (mLevelLabel) mLevelLabel->SetText(Platform::FillPlaceholders(format.GetString(), {pin + 1}).c_str());
  mLastPin = pin;
}

// ---------------------------------------------------------------------------
// Atmosphere

void CFTimeOfDaySlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  c.settings->SetTimeOfDayLevel(GetPosition());
  c.viewer->RequestLightingUpdate(c.settings->GetWeatherLevel(), GetPosition());
  // The new time also needs a new shadow mask; this request adds no upkeep step.
  c.viewer->RequestGroundUpdate(false, false);
}

void CFWeatherSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  c.settings->SetWeatherLevel(GetPosition());
  c.viewer->RequestLightingUpdate(GetPosition(), c.settings->GetTimeOfDayLevel());
}

void CFWindSlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  if (Wind1* wind = c.course->GetWindObject()) wind->SetSliderValue(GetPosition());
  c.settings->SetWind(GetPosition());
}

// ---------------------------------------------------------------------------
// Trees

void CFTreeDifficultySlider::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  const int tree = c.viewer->GetCurrentTree();
  const float difficulty = GetPosition();
  ForHolesOfSameSource(c, [&](int hole) { c.settings->SetTreeDifficulty(hole, tree, difficulty); });
}

CFColorSliderBase::CFColorSliderBase() {
  SetFocusView(5, 2);
  gSharedTreeColor.r = gSharedTreeColor.g = gSharedTreeColor.b = 0.5f;
}

CColorFloat& CFColorSliderBase::GetSharedTreeColor() { return gSharedTreeColor; }
void CFColorSliderBase::ResetSharedTreeColor() { gSharedTreeColor = CColorFloat(0.5f, 0.5f, 0.5f, 1.0f); }

void CFColorSliderBase::OnChange() {
  CFSliderInfo::OnChange();
  Context c;
  if (!Current(c)) return;
  const int tree = c.viewer->GetCurrentTree();
  CColorFloat known;
  // The course's colour for this tree replaces the shared one before a component is set. If it is
  // (0.2, 0.7, 0.4) and the red slider stands at 0.9, the holes get (0.9, 0.7, 0.4). With no known
  // colour the shared values stay and keep the other sliders' components.
  if (c.course->GetTreeColor(tree, known)) gSharedTreeColor = known;
  Component(gSharedTreeColor) = GetPosition();
  ForHolesOfSameSource(c, [&](int hole) { c.settings->SetTreeColor(hole, tree, gSharedTreeColor); });
  if (CRManager* render = GetCourseRender())
    if (CRVegetation* vegetation = render->GetCRVegetation()) vegetation->ColorizeTree(tree);
}

void CFTreeStepButton::OnFocus() {
  if (CFViewerShell* viewer = CFViewerShell::GetCurrentViewer()) viewer->SetView(DESIGNER_VIEW_TREE_KIND, 0);
}

void CFTreeStepButton::OnChange() {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  Step(*viewer);
  viewer->SetView(DESIGNER_VIEW_TREE_KIND, 0);
}

void CFPrevTreeButton::Step(CFViewerShell& viewer) { viewer.PreviousTree(); }
void CFNextTreeButton::Step(CFViewerShell& viewer) { viewer.NextTree(); }

// ---------------------------------------------------------------------------
// The whole course

void CFSaveBtnInfo::OnChange() {
  CFViewerShell* viewer = CFViewerShell::GetCurrentViewer();
  if (!viewer) return;
  // Close only on a saved course: a failed save keeps the edits on screen.
  if (viewer->SaveCourse()) {
    viewer->PostCommand(SHELL_CLOSE);
    return;
  }
  CErrorCommand().Show(static_cast<DWORD>(CFViewerShell::kSaveFailedText),
                       static_cast<DWORD>(CFViewerShell::kMessageCaption), 0);
}

void CFCancelBtnInfo::OnChange() {
  if (CFViewerShell* viewer = CFViewerShell::GetCurrentViewer()) viewer->PostCommand(SHELL_CLOSE);
}

void CFApplyAllBtnInfo::OnChange() {
  Context c;
  if (!Current(c)) return;
  c.viewer->ShowPleaseWait(kWaitText, 2);
  // A copy, so the writes to the other holes cannot alter the source values.
  const CompositeHoleSettings h = c.settings->GetHoleSettings(c.hole);
  const int category = c.viewer->GetCurrentCategory();
  const float conditions[] = {h.GetUpkeepLevel(), h.GetWetScale(), h.GetRoughLength(), h.GetSandDifficulty(),
                              h.GetPinPosition()};
  const float shape[] = {h.GetFairwayUndulationLevel(), h.GetFairwayWidthLevel(), h.GetGreenSizeLevel(),
                         h.GetSwapTextureLevel()};
  const float* values = category != DESIGNER_HOLE_SHAPE ? conditions : shape;
  for (int i = 0; i < c.settings->GetNumHoles(); ++i) {
    if (i == c.hole) continue;
    int next = 0;
    SetCategoryValues(*c.settings, i, category, [&] { return values[next++]; });
    // The pin index depends on both the green size and the pin position, so either category can
    // move it.
    c.viewer->UpdatePin(i + 1);
  }
}

void CFRandomizeAllBtnInfo::OnChange() {
  Context c;
  if (!Current(c)) return;
  c.viewer->ShowPleaseWait(kWaitText, 2);
  const int category = c.viewer->GetCurrentCategory();
  for (int i = 0; i < c.settings->GetNumHoles(); ++i) {
    SetCategoryValues(*c.settings, i, category, [] { return rn(); });
    c.viewer->UpdatePin(i + 1);
  }
  // The loop changed the current hole in the settings. Loading the sliders moves their thumbs and,
  // through each OnChange, applies the values to the hole on screen.
  c.viewer->LoadSliders();
}
