/*
 * Builds a composite course on disk and in the registry, selects it in the settings, and lets a
 * test open the designer's viewer over it as a child of the root. The constructor prepares the
 * course but opens nothing, so a test can change the settings or files before calling Open.
 * Accessors that go through the viewer need Open first, while the tap records message ids from
 * construction on. The destructor removes the viewer, then the course's traces.
 */
#pragma once
// The course designer's viewer on the real kernel, opened under a started root over a
// composite course: the fixture its suites share.
#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "Engine/KernelState.h"
#include "Game/Interface/RootFixture.h"
#include "Host/ByteOrder.h"
#include "Host/Video.h"
#include "Language/Language.h"
#include "Support/CourseFixtures.h"
#include "Support/Pictures.h"
#include "Utils/GuidText.h"
#include "Utils/Utils.h"
#include "controls/ButtonShell.h"
#include "controls/ScrollBarShell.h"
#include "designer/CFControlInfo.h"
#include "designer/CFDesignerControls.h"
#include "designer/CFViewerShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/CompositeCourseSettings.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/course/Hole.h"
#include "model/course/TerrainHit.h"
#include "model/device/Render3D.h"
#include "model/device/RenderKernel.h"
#include "model/files/TBFile.h"
#include "model/settings/RegEntry.h"
#include "model/settings/RenderSettings.h"
#include "presentation/CameraShell.h"
#include "scene/course/CRLayers.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/Camera.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/WavingFlag2.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Animator.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/TextInfo.h"
#include "shell/PleaseWaitShell.h"

namespace CFViewerTesting {

constexpr const char* kLinks = "{5A1C0E77-2B6D-4F0E-9C3B-8E7D6A5F4C21}";
// Counted from 1, as the viewer counts holes; per-hole settings count from 0, so this hole's
// levels are at index 6.
constexpr int kWrenfoldHole = 7;
// The treeless course hole 7 comes from (the process's own: see ProcessCourse).
constexpr const char* kBareMoor = "{0B5E7A11-6C2D-4E8F-9A1B-3C4D5E6F7A81}";

using Sent = std::vector<int>;

// What the root offers its children: the message ids.
class RootTap : public CGolfShell {
 public:
  // Returning false reports the message as not handled, so the tap only records it.
  bool OnShellMessage(const ShellMessage& message) override {
    seen.push_back(message.id);
    return false;
  }
  Sent seen;
};

// A text that does not parse fails the test but does not stop it; the caller still gets a GUID
// back.
inline GUID Guid(const char* text) {
  GUID guid{};
  EXPECT_TRUE(Utils::ParseGuid(text, guid));
  return guid;
}

inline std::string Text(AnimatedText* text) { return text->GetTextInfo()->Text().GetString(); }

class CFViewerShellTest : public RootFixture<CAppShell> {
 protected:
  // The order matters: the viewer pointer and control registry outlive a single test and are
  // cleared first, the moor must exist before the composite can name its GUID, and the registry
  // entry must be written before FindAllCourses looks for courses.
  CFViewerShellTest() : RootFixture("Designer Test Window") {
    CFViewerShell::ResetCurrentViewer();
    ClearCFControlRegistry();
    const std::string key = std::string(CCourseManager::kCoursesKey) + "\\" + kLinks;
    moor = std::make_unique<Support::ProcessCourse>("BareMoor", "Bare Moor", kBareMoor, kWrenfoldHole);
    EXPECT_TRUE(moor->Installed());
    EXPECT_TRUE(Support::WriteCompositeCourse("Links", Guid(Support::kGorsebeck), kWrenfoldHole - 1, moor->Guid()));
    EXPECT_TRUE(
        CSystemCommand().CreateLPCourseRegEntry(key.c_str(), "Links", Support::CompositeCourseFile("Links").c_str()));
    booted.kernel.CourseManager()->FindAllCourses(false, true);
    Settings().CourseGuid(Guid(kLinks));
    tap = new RootTap;
    root.AddChild(tap);
  }
  // A test whose viewer was closed by the root must set the pointer to null itself, or it would be
  // removed a second time here.
  ~CFViewerShellTest() override {
    if (viewer) root.RemoveChild(viewer);
    // Only the composite course and the moor go: the other installed courses are the build's.
    RegEntry(HKEY_LOCAL_MACHINE, CCourseManager::kCoursesKey).DeleteKey(kLinks);
    moor.reset();
    // The error code overloads keep a failed removal from throwing out of the destructor.
    std::error_code error;
    std::filesystem::remove_all(Support::CompositeCourseFile("Links"), error);
    std::filesystem::remove(IniFile(), error);
    CFColorSliderBase::ResetSharedTreeColor();
  }
  // The composite course's own ini, beside its file.
  static std::string IniFile() {
    std::string path = Support::CompositeCourseFile("Links");
    // Swaps the last four characters, so the course file's extension must be a dot and three
    // letters.
    return path.substr(0, path.size() - 4) + ".ini";
  }
  static void WriteIni(const std::string& text) { std::ofstream(IniFile()) << text; }
  static std::string FileBytes(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
  }
  void DynamicCameras(bool on) { CSystemCommand().GetRenderSettings()->DynamicCameras(on); }
  CHole& Hole(int hole) { return *viewer->GetCourse()->GetHole(hole); }

  CFViewerShell* Open(int exitCode = 227) {
    viewer = new CFViewerShell;
    // Set before the viewer joins the root, since a course that cannot be created closes it at
    // once with this code.
    viewer->SetExitCode(exitCode);
    root.AddChild(viewer);
    return viewer;
  }
  void Close() {
    root.RemoveChild(viewer);
    // Cleared so that the destructor does not remove the viewer again.
    viewer = nullptr;
  }
  CompositeCourseSettings& Levels() { return *viewer->GetCourseSettings(); }
  // A live reference: copy it to compare the counters before and after an update.
  CourseLighting& Lighting() { return booted.kernel.RenderManager()->GetLighting(); }
  // Looks at everything recorded since the list was last cleared; clear it first to test a single
  // step.
  bool Seen(int id) const { return std::find(tap->seen.begin(), tap->seen.end(), id) != tap->seen.end(); }
  // The index counts all the category's controls, not just sliders, and must be within its list; a
  // control of another kind gives null.
  CFSliderInfo* Slider(int category, int index) {
    return dynamic_cast<CFSliderInfo*>(viewer->GetCategoryControls(category)[static_cast<std::size_t>(index)]);
  }
  // Goes straight to the viewer, bypassing the root's own mouse handling.
  bool Mouse(UINT message, POINT point) { return viewer->OnMouse(ShellMouseEvent{message, 0, 0, point}); }

  RootTap* tap = nullptr;
  std::unique_ptr<Support::ProcessCourse> moor;
  CFViewerShell* viewer = nullptr;
};

}  // namespace CFViewerTesting
