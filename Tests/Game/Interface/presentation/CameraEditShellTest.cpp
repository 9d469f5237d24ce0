// The camera preset editor over a round of Gorsebeck Heath, and the kernel's
// view records behind it: presets read, replaced when refused, saved and
// placed about the followed golfer's ball; the arrow buttons driving the live
// camera.
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <string>
#include <vector>

#include "Game/Interface/presentation/CameraFixture.h"
#include "Win32/Cursor.h"
#include "Win32/Messages.h"
#include "controls/ListBoxShell.h"
#include "controls/ScrollBarShell.h"
#include "model/settings/RegEntry.h"
#include "model/views/ViewSettings.h"
#include "presentation/CameraEditShell.h"
#include "scene/frames/AnimatedText.h"
#include "scene/frames/TextInfo.h"

namespace {

using namespace CameraTesting;
using TestCamera = TestCameraOf<CameraShell>;

constexpr const char* kInterfaceKey = "Software\\Halvane\\Brackenfall\\Interface";
constexpr const char* kCameraKey = "Software\\Halvane\\Brackenfall\\Interface\\Camera";

// The stored bytes of a preset; empty when there is none.
std::vector<std::uint8_t> StoredBytes(int preset) {
  RegEntry entry(HKEY_CURRENT_USER, kCameraKey);
  std::vector<std::uint8_t> bytes(256);
  bytes.resize(entry.GetValue(std::to_string(preset).c_str(), bytes.data(), static_cast<DWORD>(bytes.size())));
  return bytes;
}

DWORD StoredType(int preset) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_CURRENT_USER, kCameraKey, 0, KEY_READ, &key) != ERROR_SUCCESS) return 0;
  DWORD type = 0;
  RegQueryValueExA(key, std::to_string(preset).c_str(), nullptr, &type, nullptr, nullptr);
  RegCloseKey(key);
  return type;
}

std::vector<std::uint8_t> BytesOf(const ViewSettings& view) {
  return std::vector<std::uint8_t>(view.Bytes(), view.Bytes() + ViewSettings::kSize);
}

void ForgetPresets() { RegEntry(HKEY_CURRENT_USER, kInterfaceKey).DeleteKey("Camera"); }

// The camera's unit view direction.
APosition Facing(Camera* camera) { return *camera->GetOrientation(); }

void ExpectNear(const APosition& a, const APosition& b, float tolerance, const std::string& what) {
  EXPECT_NEAR(a.x, b.x, tolerance) << what;
  EXPECT_NEAR(a.y, b.y, tolerance) << what;
  EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

class CameraEditTest : public CameraFixture<TestCamera> {
 protected:
  CameraEditTest() {
    ForgetPresets();
    EXPECT_TRUE(kernel.Select(0));
    cursorAtStart = Platform::GetCursorDisplayCount();
  }
  ~CameraEditTest() override {
    if (editor) root.RemoveChild(editor);
    ForgetPresets();
    // The display count is process-wide: put it back for the next test.
    for (int count = Platform::GetCursorDisplayCount(); count > cursorAtStart; --count) ShowCursor(FALSE);
    for (int count = Platform::GetCursorDisplayCount(); count < cursorAtStart; ++count) ShowCursor(TRUE);
  }

  CameraEditShell* Open() {
    editor = new CameraEditShell;
    root.AddChild(editor);
    return editor;
  }
  // One tick of the editor with the command, as the root gives it.
  void Run(int command) {
    editor->PostCommand(command);
    root.ProcessChild(editor);
  }
  void TickEditor() { root.ProcessChild(editor); }
  POINT ArrowCentre(int direction) const { return editor->ArrowRect(direction).CenterPoint(); }
  void Press(int direction) {
    ASSERT_TRUE(editor->OnMouse(ShellMouseEvent{WM_LBUTTONDOWN, MK_LBUTTON, 0, ArrowCentre(direction)}));
  }
  void Release(int direction) {
    ASSERT_TRUE(editor->OnMouse(ShellMouseEvent{WM_LBUTTONUP, 0, 0, ArrowCentre(direction)}));
  }
  void Click(int direction) {
    Press(direction);
    Release(direction);
  }
  CameraData Data() {
    CameraData data;
    EXPECT_TRUE(kernel.GetLastCameraData(data));
    return data;
  }
  Camera* LiveCamera() { return kernel.GetCamera(); }
  void WriteRaw(int preset, const std::vector<std::uint8_t>& bytes) {
    CreateRegEntry writer(HKEY_CURRENT_USER, kCameraKey);
    ASSERT_TRUE(
        writer.SetValue(std::to_string(preset).c_str(), bytes.data(), static_cast<DWORD>(bytes.size()), REG_BINARY));
  }
  ViewSettings Default(int preset) {
    ViewSettings view;
    EXPECT_TRUE(kernel.GetDefaultViewSettings(preset, view));
    return view;
  }

  CCameraCommand kernel;
  CameraEditShell* editor = nullptr;
  int cursorAtStart = 0;
};

// ---------------------------------------------------------------------------
// The kernel's view records

// A default record, placed by MoveToView, is the kernel's own view of that
// number; a record read back from the live camera places it again where it was.
TEST_F(CameraEditTest, DefaultRecordsPlaceTheKernelsViewsAndTheLiveCameraReadsBack) {
  ada->AimAngle(0.7f, 0);
  for (int view = 0; view < ViewSettings::kPresets; ++view) {
    ASSERT_EQ(kernel.DefaultView(view), 1) << view;
    const APosition kernelPlace = *LiveCamera()->GetPosition();
    const APosition kernelFacing = Facing(LiveCamera());
    const ViewSettings record = Default(view);
    EXPECT_EQ(record.AttachType(), OBJECTTYPE_GOLFER);
    EXPECT_EQ(record.TargetType(), OBJECTTYPE_GOLFER);
    ASSERT_EQ(kernel.MoveToView(record), 1) << view;
    ExpectNear(*LiveCamera()->GetPosition(), kernelPlace, 0.01f, "place of view " + std::to_string(view));
    // The overhead view looks straight down, which the camera stops short of.
    if (view != 4) ExpectNear(Facing(LiveCamera()), kernelFacing, 0.001f, "facing of view " + std::to_string(view));

    APosition position;
    float pitch = 0.0f;
    float pan = 0.0f;
    ASSERT_TRUE(kernel.CalculateCameraParamsFromCurrent(position, pitch, pan));
    ExpectNear(position, record.Position(), 0.01f, "offset of view " + std::to_string(view));
    if (view != 4) {
      EXPECT_NEAR(pitch, record.FirstAngle(), 0.001f) << view;
      EXPECT_NEAR(std::remainder(pan - record.SecondAngle(), 6.2831853f), 0.0f, 0.001f) << view;
    }
  }
}

// A stored preset keeps its place about the ball whichever way the golfer aims.
TEST_F(CameraEditTest, AStoredPresetTurnsWithTheGolfersAim) {
  ViewSettings preset;
  preset.SetPosition(APosition(30.0f, 100.0f, -400.0f));
  preset.SetFirstAngle(-0.2f);
  preset.SetSecondAngle(0.25f);
  ASSERT_TRUE(preset.SavePreset(3));
  const APosition ball = *ada->GetBallPosition();
  for (float aim : {0.0f, 1.5707963f, -2.5f}) {
    ada->AimAngle(aim, 0);
    ASSERT_EQ(kernel.DefaultView(3), 1);
    const float dx = std::sin(aim);
    const float dz = std::cos(aim);
    // 30 to the right of the aim, 400 behind the ball, 100 up.
    const APosition expected(ball.x + 30.0f * dz - 400.0f * dx, ball.y + 100.0f, ball.z - 30.0f * dx - 400.0f * dz);
    ExpectNear(*LiveCamera()->GetPosition(), expected, 0.01f, "aim " + std::to_string(aim));
    const CameraData data = Data();
    EXPECT_NEAR(data.pitch, -0.2f, 0.001f) << aim;
    EXPECT_NEAR(std::remainder(data.pan - aim - 0.25f, 6.2831853f), 0.0f, 0.001f) << aim;
  }
}

TEST_F(CameraEditTest, ViewRecordsRefuseWhatTheyCannotPlace) {
  ViewSettings untouched;
  untouched.SetSlider(7);
  for (int view : {-1, 10}) {
    EXPECT_FALSE(kernel.GetDefaultViewSettings(view, untouched)) << view;
    EXPECT_EQ(untouched.Slider(), 7);
  }
  ViewSettings bad = Default(1);
  bad.SetFirstAngle(std::numeric_limits<float>::quiet_NaN());
  const APosition before = *LiveCamera()->GetPosition();
  EXPECT_EQ(kernel.MoveToView(bad), 0);
  ExpectNear(*LiveCamera()->GetPosition(), before, 0.0f, "a refused record moves nothing");
  // Without a followed golfer there is nothing to place about.
  kernel.SelectPlayer(5);
  EXPECT_EQ(kernel.MoveToView(Default(1)), 0);
  APosition position(1.0f, 2.0f, 3.0f);
  float pitch = 9.0f;
  float pan = 9.0f;
  EXPECT_FALSE(kernel.CalculateCameraParamsFromCurrent(position, pitch, pan));
  EXPECT_EQ(pitch, 9.0f);
  EXPECT_EQ(Data().attachObject, 0);
}

// ---------------------------------------------------------------------------
// The editor

TEST_F(CameraEditTest, TheEditorIsAModalFullScreenOfPriority49) {
  Open();
  EXPECT_EQ(editor->GetPriority(), 49u);
  EXPECT_TRUE(editor->IsModal());
  EXPECT_EQ(editor->QueryAtPoint(POINT{500, 500}, 7), 0);
  EXPECT_EQ(editor->GetPresetList()->GetNumLines(), 10);
  EXPECT_EQ(editor->GetChoiceList()->GetNumLines(), 6);
  EXPECT_EQ(editor->GetFollowList()->GetNumLines(), 4);
  EXPECT_EQ(editor->GetFollowList()->GetSelection(0), 0);
  EXPECT_STREQ(editor->GetPresetText()->GetTextInfo()->Text().GetString(), "1");
  EXPECT_EQ(editor->GetPressed(), -1);
  EXPECT_FLOAT_EQ(editor->GetSpeed(), 0.1f);
  // Arrows 4 and 7 have no button.
  EXPECT_TRUE(editor->ArrowRect(4).IsRectEmpty());
  EXPECT_TRUE(editor->ArrowRect(7).IsRectEmpty());
  const float s = editor->GetScale();
  EXPECT_EQ(editor->ArrowRect(0), CRect(static_cast<int>(425 * s), static_cast<int>(483 * s), static_cast<int>(455 * s),
                                        static_cast<int>(508 * s)));
  // Back keeps it open; close ends it.
  EXPECT_TRUE(editor->OnBack());
  EXPECT_FALSE(editor->IsClosedBack());
  // Close ends it: the root lets it go.
  editor->PostCommand(CameraEditShell::kCloseCommand);
  for (int tick = 0; tick < 3; ++tick) {
    const auto open = Support::ChildrenOf<CameraEditShell>(root);
    if (open.empty()) break;
    root.ProcessChild(open.front());
  }
  EXPECT_TRUE(Support::ChildrenOf<CameraEditShell>(root).empty());
  editor = nullptr;
}

// Line i of the preset list is preset (i + 1) mod 10; the digits 1 to 9 pick lines 0 to 8.
TEST_F(CameraEditTest, ListLinesAndDigitKeysStandForTheirPresets) {
  Open();
  for (int line = 0; line < ViewSettings::kPresets; ++line) {
    const int preset = (line + 1) % 10;
    EXPECT_EQ(CameraEditShell::PresetOfLine(line), preset);
    editor->GetPresetList()->SetSelection(line, true);
    Run(CameraEditShell::kLoadCommand);
    EXPECT_EQ(editor->GetPreset(), preset) << line;
    EXPECT_STREQ(editor->GetPresetText()->GetTextInfo()->Text().GetString(), std::to_string(preset).c_str()) << line;
    EXPECT_EQ(StoredBytes(preset), BytesOf(Default(preset))) << line;
  }
  // Line 9 saves as "0".
  ForgetPresets();
  Run(CameraEditShell::kSaveCommand);
  EXPECT_EQ(StoredBytes(0).size(), ViewSettings::kSize);
  EXPECT_TRUE(StoredBytes(9).empty());

  for (UINT key = '1'; key <= '9'; ++key) {
    editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, key});
    EXPECT_EQ(editor->GetPresetList()->GetSelection(0), static_cast<int>(key - '1'));
    EXPECT_EQ(editor->GetPreset(), static_cast<int>(key - '0'));
    EXPECT_EQ(StoredBytes(static_cast<int>(key - '0')).size(), ViewSettings::kSize);
  }
  // A key up, and 0, load nothing.
  editor->OnKey(ShellKeyEvent{WM_KEYUP, 0, '2'});
  editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '0'});
  EXPECT_EQ(editor->GetPreset(), 9);
}

// Loading shows a stored preset's parameters and jumps the live camera to it.
TEST_F(CameraEditTest, LoadingAPresetShowsItAndMovesTheCamera) {
  ViewSettings stored;
  stored.SetCameraParameter(4.0f / 6.0f);
  stored.SetListSelection(2);
  stored.SetSlider(150);
  stored.SetPosition(APosition(0.0f, 200.0f, -300.0f));
  stored.SetFirstAngle(-0.3f);
  ASSERT_TRUE(stored.SavePreset(4));
  Open();
  editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '4'});
  EXPECT_EQ(editor->GetChoiceList()->GetSelection(0), 4);
  EXPECT_EQ(editor->GetFollowList()->GetSelection(0), 2);
  EXPECT_FLOAT_EQ(editor->GetSlider()->GetPosition(), 0.5f);
  EXPECT_EQ(BytesOf(editor->GetSettings()), BytesOf(stored));
  EXPECT_NEAR(Data().pitch, -0.3f, 0.001f);
  // Values past the lists' and slider's ends show the nearest end.
  stored.SetCameraParameter(1e9f);
  stored.SetListSelection(40000);
  stored.SetSlider(-5);
  ASSERT_TRUE(stored.SavePreset(5));
  editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '5'});
  EXPECT_EQ(editor->GetChoiceList()->GetSelection(0), 5);
  EXPECT_EQ(editor->GetFollowList()->GetSelection(0), 3);
  EXPECT_FLOAT_EQ(editor->GetSlider()->GetPosition(), 0.0f);
}

// What the loader refuses counts as missing: the kernel's default takes its place.
TEST_F(CameraEditTest, AMissingShortOrCorruptPresetIsReplacedByTheDefault) {
  std::vector<std::uint8_t> good = BytesOf(Default(6));
  good[24] = 99;
  std::vector<std::uint8_t> shortValue(good.begin(), good.end() - 1);
  std::vector<std::uint8_t> withNan = good;
  const float nan = std::numeric_limits<float>::quiet_NaN();
  std::memcpy(&withNan[8], &nan, sizeof nan);
  const struct {
    const char* name;
    const std::vector<std::uint8_t>* bytes;
  } cases[] = {{"missing", nullptr}, {"57 bytes", &shortValue}, {"a NaN", &withNan}};
  Open();
  for (const auto& c : cases) {
    ForgetPresets();
    if (c.bytes) WriteRaw(6, *c.bytes);
    editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '6'});
    EXPECT_EQ(StoredBytes(6), BytesOf(Default(6))) << c.name;
    EXPECT_EQ(StoredType(6), static_cast<DWORD>(REG_BINARY)) << c.name;
    EXPECT_EQ(BytesOf(editor->GetSettings()), BytesOf(Default(6))) << c.name;
  }
}

TEST_F(CameraEditTest, SavingStoresTheControlsAndTheLiveCamera) {
  // A stored record whose second position is not the origin.
  ViewSettings dirty = Default(3);
  dirty.SetSecondPosition(APosition(5.0f, 6.0f, 7.0f));
  ASSERT_TRUE(dirty.SavePreset(3));
  Open();
  editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '3'});
  editor->GetChoiceList()->SetSelection(3, true);
  editor->GetFollowList()->SetSelection(1, true);
  editor->GetSlider()->SetPosition(0.5f);
  // The live camera somewhere of its own.
  kernel.MoveUp(40.0f, 0);
  kernel.Pan(Data().pan + 0.3f, 0, 0);
  APosition position;
  float pitch = 0.0f;
  float pan = 0.0f;
  ASSERT_TRUE(kernel.CalculateCameraParamsFromCurrent(position, pitch, pan));
  const APosition live = *LiveCamera()->GetPosition();
  Run(CameraEditShell::kSaveCommand);

  ViewSettings saved;
  ASSERT_TRUE(ViewSettings::LoadPreset(3, saved));
  EXPECT_EQ(StoredBytes(3).size(), 58u);
  EXPECT_EQ(StoredType(3), static_cast<DWORD>(REG_BINARY));
  EXPECT_FLOAT_EQ(saved.CameraParameter(), 0.5f);
  EXPECT_EQ(saved.ListSelection(), 1);
  EXPECT_EQ(saved.Slider(), 150);
  EXPECT_EQ(saved.AttachType(), OBJECTTYPE_GOLFER);
  EXPECT_EQ(saved.TargetType(), OBJECTTYPE_GOLFER);
  ExpectNear(saved.Position(), position, 0.01f, "position");
  EXPECT_NEAR(saved.FirstAngle(), pitch, 0.001f);
  EXPECT_NEAR(saved.SecondAngle(), pan, 0.001f);
  ExpectNear(saved.SecondPosition(), APosition(0.0f, 0.0f, 0.0f), 0.0f, "second position");
  // The camera stays where it was saved, and the round's digit key finds it there.
  ExpectNear(*LiveCamera()->GetPosition(), live, 0.01f, "after saving");
  ASSERT_EQ(kernel.DefaultView(1), 1);
  ASSERT_EQ(kernel.DefaultView(3), 1);
  ExpectNear(*LiveCamera()->GetPosition(), live, 0.01f, "the saved view");
}

TEST_F(CameraEditTest, RestoringDefaultsShowsThemAndWritesNothing) {
  ViewSettings stored = Default(2);
  stored.SetCameraParameter(5.0f / 6.0f);
  stored.SetListSelection(3);
  stored.SetPosition(APosition(0.0f, 500.0f, -50.0f));
  ASSERT_TRUE(stored.SavePreset(2));
  Open();
  editor->OnKey(ShellKeyEvent{WM_KEYDOWN, 0, '2'});
  EXPECT_EQ(editor->GetChoiceList()->GetSelection(0), 5);
  Run(CameraEditShell::kRestoreCommand);
  EXPECT_EQ(BytesOf(editor->GetSettings()), BytesOf(Default(2)));
  EXPECT_EQ(editor->GetChoiceList()->GetSelection(0), 0);
  EXPECT_EQ(editor->GetFollowList()->GetSelection(0), 0);
  EXPECT_EQ(StoredBytes(2), BytesOf(stored));
  APosition position;
  float pitch = 0.0f;
  float pan = 0.0f;
  ASSERT_TRUE(kernel.CalculateCameraParamsFromCurrent(position, pitch, pan));
  ExpectNear(position, Default(2).Position(), 0.01f, "the camera at the default");
}

// The step is (slider + 0.1) x 10, read at each press.
TEST_F(CameraEditTest, AnArrowsStepFollowsTheSliderAtThePress) {
  Open();
  const struct {
    float slider;
    float step;
  } cases[] = {{0.0f, 1.0f}, {0.5f, 6.0f}, {1.0f, 11.0f}};
  for (const auto& c : cases) {
    editor->GetSlider()->SetPosition(c.slider);
    const float heightBefore = LiveCamera()->GetPosition()->y;
    Click(10);  // up
    EXPECT_NEAR(LiveCamera()->GetPosition()->y - heightBefore, c.step, 0.001f) << c.slider;
    const float panBefore = Data().pan;
    Click(2);  // pan the other way
    EXPECT_NEAR(std::remainder(panBefore - Data().pan - c.step * 3.14159265f / 180.0f, 6.2831853f), 0.0f, 0.0005f)
        << c.slider;
  }
  // Each moving arrow moves the camera its own way, by the step.
  editor->GetSlider()->SetPosition(0.0f);
  const struct {
    int direction;
    const char* call;
  } moves[] = {{5, "MoveForward"}, {6, "MoveBackward"}, {8, "MoveLeft"},
               {9, "MoveRight"},   {10, "MoveUp"},      {11, "MoveDown"}};
  for (const auto& m : moves) {
    Forget();
    const APosition before = *LiveCamera()->GetPosition();
    Click(m.direction);
    EXPECT_EQ(State().cameraCalls, (Calls{m.call})) << m.direction;
    EXPECT_NEAR(LiveCamera()->GetPosition()->DistanceFrom(before), 1.0f, 0.001f) << m.direction;
  }
}

// Held, an arrow moves once a tick; pitch stops short of 81 degrees, pan never.
TEST_F(CameraEditTest, HoldingAnArrowKeepsMovingWithinThePitchLimit) {
  Open();
  editor->GetSlider()->SetPosition(1.0f);
  kernel.Pitch(0.0f, 0, 0);
  Press(1);
  EXPECT_TRUE(editor->IsHeld());
  float last = Data().pitch;
  for (int tick = 0; tick < 20; ++tick) {
    TickEditor();
    const float pitch = Data().pitch;
    EXPECT_GE(pitch, last);
    EXPECT_LT(pitch, CameraEditShell::kPitchLimit);
    last = pitch;
  }
  // 11 degrees a step from level: 77 degrees is the last inside the limit.
  EXPECT_NEAR(last, 77.0f * 3.14159265f / 180.0f, 0.001f);
  Release(1);
  EXPECT_FALSE(editor->IsHeld());
  TickEditor();
  EXPECT_NEAR(Data().pitch, last, 0.0001f);

  // Pan: 40 steps of 11 degrees, more than a full turn, each applied.
  float turned = 0.0f;
  Press(0);
  float pan = Data().pan;
  for (int tick = 0; tick < 40; ++tick) {
    TickEditor();
    turned += std::remainder(Data().pan - pan, 6.2831853f);
    pan = Data().pan;
  }
  Release(0);
  EXPECT_NEAR(turned, 40.0f * 11.0f * 3.14159265f / 180.0f, 0.01f);
}

TEST_F(CameraEditTest, AQuickClickKeepsItsHighlightForAbout100Ms) {
  Open();
  Click(3);
  EXPECT_EQ(editor->GetPressed(), 3);
  EXPECT_TRUE(editor->IsHighlightShown(3));
  clock->Advance(100);
  TickEditor();
  EXPECT_TRUE(editor->IsHighlightShown(3));
  clock->Advance(1);
  TickEditor();
  EXPECT_FALSE(editor->IsHighlightShown(3));
  EXPECT_EQ(editor->GetPressed(), -1);
  // A release with nothing pressed is not the editor's; a press outside the arrows neither.
  EXPECT_FALSE(editor->OnMouse(ShellMouseEvent{WM_LBUTTONUP, 0, 0, ArrowCentre(3)}));
  EXPECT_EQ(editor->GetPressed(), -1);
}

// After every move the record holds what the live camera shows.
TEST_F(CameraEditTest, TheSettingsFollowTheLiveCameraAfterEachMove) {
  Open();
  for (int direction : {0, 1, 2, 3, 5, 6, 8, 9, 10, 11}) {
    Click(direction);
    APosition position;
    float pitch = 0.0f;
    float pan = 0.0f;
    ASSERT_TRUE(kernel.CalculateCameraParamsFromCurrent(position, pitch, pan));
    const ViewSettings& settings = editor->GetSettings();
    ExpectNear(settings.Position(), position, 0.0f, "position after " + std::to_string(direction));
    EXPECT_EQ(settings.FirstAngle(), pitch) << direction;
    EXPECT_EQ(settings.SecondAngle(), pan) << direction;
    EXPECT_EQ(settings.AttachType(), OBJECTTYPE_GOLFER) << direction;
    EXPECT_EQ(settings.TargetType(), OBJECTTYPE_GOLFER) << direction;
  }
}

// The pointer shows over the editor without the display count growing tick by tick.
TEST_F(CameraEditTest, ThePointerShowsWithoutItsCountGrowing) {
  while (ShowCursor(FALSE) >= -2) {
  }
  Open();
  TickEditor();
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
  for (int tick = 0; tick < 5; ++tick) TickEditor();
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 0);
  // A count raised by someone else stays as it is.
  ShowCursor(TRUE);
  TickEditor();
  EXPECT_EQ(Platform::GetCursorDisplayCount(), 1);
}

}  // namespace
