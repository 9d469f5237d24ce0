/*
 * Draws a diagnostic overlay of text lines over two backing pictures. The constructor makes the
 * pieces empty or hidden and hands them to the animator, and the destructor takes them back and
 * deletes them. A key press steps mMode, which Process and OnKey share: 0 shows nothing, 1 the
 * frame rate alone, 2 the display and camera figures too. While the mode is not 0, Process refills
 * the lines from the profiler, the display and the camera.
 */
#include "hud/FrameRateDisplayShell.h"

#include <cstdio>
#include <cstdlib>
#include <string>

#include "Image/Image.h"
#include "Utils/Utils.h"
#include "Win32/DrawTextFlags.h"
#include "Win32/Messages.h"
#include "hud/IndicatorShell.h"
#include "model/Commands/AnimationCommand.h"
#include "model/Commands/CameraCommand.h"
#include "model/device/Display.h"
#include "model/settings/CachedProfileC.h"
#include "scene/course/Camera.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/Profiler.h"
#include "scene/frames/ShowAnimate.h"
#include "scene/frames/SurfaceFrame.h"
#include "scene/frames/TextInfo.h"
#include "shell/ScreenStyle.h"

namespace {

constexpr UINT kKeyR = 82;
// COLORREF order: red is the low byte.
constexpr DWORD kRed = 0x0000FF;

// Where each line stands from the screen's right edge, its height and its font.
struct LineLayout {
  // Also the line's width, as its rectangle ends at the screen's right edge: 200 on a screen 1024
  // wide spans 824 to 1024.
  int leftFromRight;
  int top;
  int bottom;
  int height;
  int fontSize;
  bool red;
};
constexpr LineLayout kLayout[FrameRateDisplayShell::kLines] = {
    {200, 0, 20, 12, 8, true},      {200, 20, 40, 12, 8, true},     {200, 40, 60, 12, 8, true},
    {450, 210, 232, 32, 10, false}, {450, 232, 254, 22, 20, false}, {450, 254, 276, 22, 20, false},
    {450, 276, 298, 22, 20, false},
};
constexpr int kFrameRateLines = 3;

void ShowOrHide(Animate* animate, bool shown) {
  if (shown)
    animate->Show();
  else
    animate->Hide();
}

}  // namespace

// The overlay's key works only if the ini file in the install directory's Bin folder holds a
// nonzero FrameRate; a missing entry means no.
bool FrameRateDisplayShell::FrameRateKeyAllowed() {
  char install[MAX_PATH];
  const std::string ini = std::string(GetInstallDir(install, sizeof install)) + "\\Bin\\Quillon.ini";
  char value[32];
  CachedProfileC profile(ini.c_str());
  if (!profile.GetString("Quillon", "FrameRate", value, sizeof value)) return false;
  // Only a whole number counts; anything else is 0.
  char* end = nullptr;
  const long number = std::strtol(value, &end, 10);
  // The first test rejects text with no digits, the second anything after the number: "2" allows
  // the key, while "2x" and "0" do not.
  return end != value && *end == '\0' && number != 0;
}

AnimatedText* FrameRateDisplayShell::NewLine(const CRect& rect, int height, unsigned format, int fontSize,
                                             int sortOrder) {
  auto* info = new TextInfo("", rect, height, format, HUD_TEXT_WHITE, CLR_NONE, true);
  info->SetFont(fontSize, HUD_FONT_FACE, false, true, -1);
  auto* line = new AnimatedText(info);
  line->SetSortOrder(sortOrder);
  // The shell keeps ownership, and its destructor deletes the line.
  line->AutoDelete(false);
  CAnimationCommand().AddAnimation(line);
  return line;
}

ShowAnimate* FrameRateDisplayShell::NewBacking(int bitmapId, CPoint at, int sortOrder) {
  auto* frame = new SurfaceFrame(static_cast<WORD>(bitmapId), at, 1.0f, GetBmpInstance(), nullptr);
  auto* backing = new ShowAnimate(frame, sortOrder, ShowAnimate::kStill, 0);
  backing->AutoDelete(false);
  // Stays out of sight until OnKey picks a mode that needs it.
  backing->Hide();
  CAnimationCommand().AddAnimation(backing);
  return backing;
}

FrameRateDisplayShell::FrameRateDisplayShell() {
  const int width = IndicatorShell::ScreenSize().cx;
  mRateBacking = NewBacking(kRateBacking, CPoint(width - kLayout[0].leftFromRight, kLayout[0].top), 0);
  mCameraBacking = NewBacking(kCameraBacking, CPoint(width - kLayout[3].leftFromRight, kLayout[3].top), 0);
  for (int i = 0; i < kLines; ++i) {
    const LineLayout& layout = kLayout[i];
    const CRect rect(width - layout.leftFromRight, layout.top, width, layout.bottom);
    mLines[i] = NewLine(rect, layout.height, i < kFrameRateLines ? kCentredLine : DT_SINGLELINE, layout.fontSize, 0);
    if (layout.red) mLines[i]->GetTextInfo()->SetTextColor(kRed);
  }
}

FrameRateDisplayShell::~FrameRateDisplayShell() {
  CAnimationCommand animator;
  for (AnimatedText* line : mLines) {
    // Must come before the delete, or the animator would be left holding a freed pointer.
    animator.RemoveAnimation(line);
    delete line;
  }
  for (ShowAnimate* backing : {mRateBacking, mCameraBacking}) {
    animator.RemoveAnimation(backing);
    delete backing;
  }
}

bool FrameRateDisplayShell::Process() {
  if (mMode != 0) FillLines();
  return CGolfShell::Process();
}

void FrameRateDisplayShell::FillLines() {
  const Profiler& profiler = Profiler::GetInstance();
  char text[96];
  std::snprintf(text, sizeof text, "Average Frame Rate: %f", profiler.GetMedian());
  mLines[0]->SetText(text);
  // Mode 1 needs the first line only; OnKey has emptied the others.
  if (mMode != 2) return;
  DWORD polygons = 0;
  DWORD vertices = 0;
  // With no display the counts stay 0.
  if (gpDisplay) gpDisplay->GetStats(polygons, vertices);
  std::snprintf(text, sizeof text, "Polys/Mem used: %d/%d", static_cast<int>(polygons),
                static_cast<int>(gpDisplay ? gpDisplay->UsedVideoMem() : 0));
  mLines[1]->SetText(text);
  std::snprintf(text, sizeof text, "Highest Frame Rate: %f", profiler.GetHigh());
  mLines[2]->SetText(text);
  CCameraCommand command;
  // Camera 0 is selected before its position and state are asked for.
  command.Select(0);
  const APosition position = command.GetPosition();
  std::snprintf(text, sizeof text, "(%f,%f,%f)", position.x, position.y, position.z);
  mLines[3]->SetText(text);
  const Camera* camera = command.GetCamera();
  const int fields[] = {camera ? camera->GetSituation() : 0, camera ? camera->GetAction() : 0,
                        camera ? camera->GetResponse() : 0};
  const char* formats[] = {"SIT:  %i", "ACT:  %i", "RES:  %i"};
  for (int i = 0; i < 3; ++i) {
    std::snprintf(text, sizeof text, formats[i], fields[i]);
    mLines[4 + i]->SetText(text);
  }
}

bool FrameRateDisplayShell::OnKey(const ShellKeyEvent& event) {
  // The ini setting is tested last, so it is looked up only when the key itself goes down.
  if (event.message != WM_KEYDOWN || event.key != kKeyR || !FrameRateKeyAllowed()) return false;
  // Cycles 0, 1, 2 and back to 0.
  mMode = (mMode + 1) % 3;
  // The lines are emptied, not hidden. On entering mode 1 the first is filled again by the next
  // Process.
  if (mMode != 2)
    for (AnimatedText* line : mLines) line->SetText("");
  ShowOrHide(mRateBacking, mMode != 0);
  ShowOrHide(mCameraBacking, mMode == 2);
  // False even after a mode change, so the result does not tell the caller that the key was used.
  return false;
}
