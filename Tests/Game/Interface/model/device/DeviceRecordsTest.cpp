// The wrapper library's text, sprite, render-to-texture, application and sound records.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Support/HeadlessDisplayFixture.h"
#include "Win32/Messages.h"
#include "model/device/D3DApplication.h"
#include "model/device/D3DFont.h"
#include "model/device/Direct3DDevice8.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/device/SpriteRecords.h"
#include "model/sound/DirectSoundWrappers.h"

namespace {

// The display and the renderer are shared by the font, application, sprite and device tests below.
class DeviceRecordsTest : public Support::HeadlessDisplayTest {
 protected:
  DeviceRecordsTest() { UseSizedPictures(); }
  CDisplay display;
  // Has to stay below display, because gpRenderer is read at this point, once the display has been
  // built.
  Render3D& renderer = *gpRenderer;
};

// Drawing needs two steps in order, init and then restore, for the font, and a restore of the text
// itself. The test tries to draw after each step, and one attempt alone may reach the frame.
TEST_F(DeviceRecordsTest, AFontDrawsOnlyWhileItsDeviceObjectsAreMadeAndRestored) {
  CD3DFont font("Sans", 14);
  CD3DText text(&font, 30, 40, 0xFF102030);
  text.SetText("Fore");
  ASSERT_EQ(renderer.BeginScene(), D3D_OK);
  EXPECT_EQ(font.DrawText(0, 0, 0xFFFFFFFF, "x"), D3DERR_INVALIDCALL);  // not made
  EXPECT_EQ(font.InitDeviceObjects(nullptr), E_FAIL);
  EXPECT_EQ(font.RestoreDeviceObjects(), E_FAIL);
  ASSERT_EQ(font.InitDeviceObjects(&renderer), S_OK);
  EXPECT_EQ(font.DrawText(0, 0, 0xFFFFFFFF, "x"), D3DERR_INVALIDCALL);  // not restored
  ASSERT_EQ(font.RestoreDeviceObjects(), S_OK);
  EXPECT_EQ(text.Render(), D3DERR_INVALIDCALL);  // the text itself not restored
  ASSERT_EQ(text.RestoreDeviceObjects(), S_OK);
  EXPECT_EQ(text.Render(), D3D_OK);
  EXPECT_EQ(font.DrawText(5, 6, 0xFFFFFFFF, nullptr), D3DERR_INVALIDCALL);
  font.InvalidateDeviceObjects();
  // The text is still restored, but its font no longer is, and that is enough to refuse it.
  EXPECT_EQ(text.Render(), D3DERR_INVALIDCALL);
  ASSERT_EQ(renderer.EndScene(), D3D_OK);

  const auto& draws = renderer.LastFrame().draws;
  // The refused attempts left nothing behind, so this is the text drawn while both were ready.
  ASSERT_EQ(draws.size(), 1u);
  EXPECT_EQ(draws[0].text, "Fore");
  EXPECT_EQ(draws[0].fontSize, 14);
  EXPECT_EQ(draws[0].color, 0xFF102030u);
  EXPECT_EQ(draws[0].area.left, 30);
  EXPECT_EQ(draws[0].area.top, 40);
}

// Each character's cell is given as left, top, right and bottom in texture coordinates, from the
// space at the origin to character 255 at the far corner.
TEST_F(DeviceRecordsTest, AFontsCharactersHaveCellsOfTheirOwnFrom32To255) {
  CD3DFont font("A name longer than the eighty characters a font keeps for its name, and then some more", 0);
  // The name is cut to 79 characters, which with the ending zero fills eighty.
  EXPECT_EQ(std::string(font.GetName()).size(), 79u);
  // A height of 0 is raised to 1.
  EXPECT_EQ(font.GetHeight(), 1u);
  float space[4];
  float last[4];
  // Filled beforehand to show that a refused character leaves the caller's array untouched.
  float control[4] = {9, 9, 9, 9};
  ASSERT_TRUE(font.GetTexCoords(' ', space));
  ASSERT_TRUE(font.GetTexCoords(255, last));
  EXPECT_FALSE(font.GetTexCoords('\n', control));
  EXPECT_EQ(control[0], 9.0f);
  EXPECT_EQ(space[0], 0.0f);
  EXPECT_EQ(space[1], 0.0f);
  EXPECT_FLOAT_EQ(last[2], 1.0f);
  EXPECT_FLOAT_EQ(last[3], 1.0f);
  EXPECT_LT(space[0], space[2]);
}

// A shell whose callbacks are logged; Render ends the loop after three frames.
class LoggedApplication : public CD3DApplication {
 public:
  HRESULT OneTimeSceneInit() override { return Log("OneTime", failAt == 1); }
  HRESULT InitDeviceObjects() override { return Log("Init", failAt == 2); }
  HRESULT RestoreDeviceObjects() override { return Log("Restore", failAt == 3); }
  HRESULT FrameMove() override { return Log("Move", false); }
  HRESULT Render() override {
    // The quit message is posted in the middle of the third frame, which is still finished and
    // logged. Its 7 is what Run returns.
    if (++frames == 3) PostQuitMessage(7);
    return Log("Render", false);
  }
  HRESULT InvalidateDeviceObjects() override { return Log("Invalidate", false); }
  HRESULT DeleteDeviceObjects() override { return Log("Delete", false); }
  HRESULT FinalCleanup() override { return Log("Cleanup", false); }

  // The call is logged before its result is given, so a step told to fail still appears in the
  // log.
  HRESULT Log(const char* call, bool fail) {
    log.emplace_back(call);
    return fail ? E_FAIL : S_OK;
  }
  // 1, 2 or 3 picks the set-up step that fails; 0 lets them all succeed.
  int failAt = 0;
  int frames = 0;
  std::vector<std::string> log;
};

TEST_F(DeviceRecordsTest, AnApplicationBringsItsSceneUpRunsItsFramesAndBringsItDown) {
  LoggedApplication app;
  // Any value will do, since it is only compared with what GetInstance gives back.
  const HINSTANCE instance = reinterpret_cast<HINSTANCE>(0x400000);
  ASSERT_EQ(app.Create(instance), S_OK);
  EXPECT_EQ(app.GetInstance(), instance);
  EXPECT_TRUE(app.IsReady());
  EXPECT_EQ(app.Run(), 7);
  EXPECT_EQ(app.FrameCount(), 3u);  // the third frame asked to quit as it rendered
  // Run also brings the scene down before it returns, in the reverse order of setting it up.
  const std::vector<std::string> expected = {"OneTime", "Init", "Restore", "Move",       "Render", "Move",
                                             "Render",  "Move", "Render",  "Invalidate", "Delete", "Cleanup"};
  EXPECT_EQ(app.log, expected);
  EXPECT_FALSE(app.IsReady());
}

TEST_F(DeviceRecordsTest, AFailedSetUpStepUndoesWhatCameBeforeIt) {
  struct Case {
    int failAt;
    std::vector<std::string> log;
  };
  // The failed step is undone together with those before it: when Init fails, Delete still runs.
  // The clean-up callbacks must therefore cope with a step that got only part of the way.
  const Case cases[] = {
      {1, {"OneTime", "Cleanup"}},
      {2, {"OneTime", "Init", "Delete", "Cleanup"}},
      {3, {"OneTime", "Init", "Restore", "Invalidate", "Delete", "Cleanup"}},
  };
  for (const Case& c : cases) {
    LoggedApplication app;
    app.failAt = c.failAt;
    EXPECT_EQ(app.Create(nullptr), E_FAIL) << c.failAt;
    EXPECT_EQ(app.log, c.log) << c.failAt;
    EXPECT_FALSE(app.IsReady());
  }
}

TEST_F(DeviceRecordsTest, PausesNestAndCloseEndsTheLoop) {
  CD3DApplication app;
  app.Pause(true);
  app.Pause(true);
  // Two pauses and one release leave the application paused, so pauses are counted and not just
  // switched.
  app.Pause(false);
  EXPECT_TRUE(app.IsPaused());
  app.Pause(false);
  // One release too many. Were the count to fall to -1, the next pause would bring it only to 0
  // and have no effect.
  app.Pause(false);
  EXPECT_FALSE(app.IsPaused());
  app.Pause(true);
  EXPECT_TRUE(app.IsPaused());
  app.Pause(false);
  EXPECT_EQ(app.MsgProc(nullptr, WM_CLOSE, 0, 0), 0);
  MSG message{};
  // Taking the message off the queue also keeps it from ending the loop of a later test on this
  // thread.
  ASSERT_TRUE(PeekMessageA(&message, nullptr, 0, 0, PM_REMOVE));
  EXPECT_EQ(message.message, WM_QUIT);
}

// A sprite interface that records what it is asked to draw.
class RecordingSprite : public ID3DXSprite {
 public:
  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  // Counts without deleting, because the test keeps the object on the stack and reads the count
  // afterwards.
  ULONG Release() override { return --references; }
  HRESULT Begin() override { return D3D_OK; }
  HRESULT End() override { return D3D_OK; }
  HRESULT Draw(IDirect3DTexture9* texture, const RECT*, const D3DXVECTOR2*, const D3DXVECTOR2*, float rotation,
               const D3DXVECTOR2*, D3DCOLOR color) override {
    drawn.push_back(texture);
    lastRotation = rotation;
    lastColor = color;
    return D3D_OK;
  }
  HRESULT DrawTransform(IDirect3DTexture9* texture, const RECT*, const D3DXMATRIX*, D3DCOLOR) override {
    drawn.push_back(texture);
    return D3D_OK;
  }
  // Starts with the one reference that the sprite record takes over.
  ULONG references = 1;
  std::vector<IDirect3DTexture9*> drawn;
  float lastRotation = 0.0f;
  D3DCOLOR lastColor = 0;
};

TEST_F(DeviceRecordsTest, SpritesForwardTheHeldPictureAndRefuseWithoutOne) {
  RecordingSprite held;
  CachableTextureC empty;
  {
    // The inner scope ends the record's life while held still exists, so its last Release can be
    // seen.
    CSprite8 sprite(&held);
    CSprite8 none;
    // Three ways to have nothing to draw with: a record with no interface, a holder with no
    // picture and no holder at all. None may reach the interface.
    EXPECT_EQ(none.Draw(&empty, nullptr, nullptr, nullptr, 0.0f, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite.Draw(&empty, nullptr, nullptr, nullptr, 0.0f, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite.Draw(nullptr, nullptr, nullptr, nullptr, 0.0f, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_EQ(sprite.DrawTransform(&empty, nullptr, nullptr, 0), D3DERR_INVALIDCALL);
    EXPECT_TRUE(held.drawn.empty());
  }
  EXPECT_EQ(held.references, 0u);  // the record let its reference go

  CRenderToTexture8 target;
  D3DSURFACE_DESC desc{};
  // With no target made, each call is refused instead of going through a null interface.
  EXPECT_EQ(target.GetDesc(&desc), D3DERR_INVALIDCALL);
  EXPECT_EQ(target.BeginScene(&empty, nullptr), D3DERR_INVALIDCALL);
  EXPECT_EQ(target.EndScene(), D3DERR_INVALIDCALL);

  // The sound records hold nothing.
  CDirectSoundBuffer buffer;
  CKsPropertySet set;
  EXPECT_EQ(buffer.Release(), 0u);
  EXPECT_EQ(set.Release(), 0u);
}

}  // namespace

namespace {

TEST_F(DeviceRecordsTest, TheDeviceClearsInTheColourAskedAndKeepsItsBackground) {
  CDirect3DDevice8& device = *display.Get3DDevice8();
  device.SetBackgroundColor(1, 2, 3);
  ASSERT_EQ(device.BeginSceneBase(), D3D_OK);
  const RECT rects[2] = {{0, 0, 10, 10}, {20, 20, 30, 30}};
  // Two rectangles are announced but none given, so the call is refused before anything is drawn.
  EXPECT_EQ(device.Clear(2, nullptr, D3DCLEAR_TARGET, 0xFF405060), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.Clear(2, rects, D3DCLEAR_TARGET, 0xFF405060), D3D_OK);
  ASSERT_EQ(device.EndSceneBase(), D3D_OK);
  const auto& draws = device.LastFrame().draws;
  // One draw for each rectangle, in the order given, so the second starts at 20.
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[1].color, 0xFF405060u);
  EXPECT_EQ(draws[1].area.left, 20);
  // The three parts are packed as red, green and blue under a full alpha, and clearing in another
  // colour has not changed them.
  EXPECT_EQ(device.GetBackgroundColor(), 0xFF010203u);
}

TEST_F(DeviceRecordsTest, TheDeviceKeepsAViewportWithinItsTargetAndItsStageStates) {
  CDirect3DDevice8& device = *display.Get3DDevice8();
  D3DVIEWPORT9 viewport;
  ASSERT_EQ(device.GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(static_cast<int>(viewport.Width), device.Width());
  EXPECT_EQ(static_cast<int>(viewport.Height), device.Height());

  struct Case {
    D3DVIEWPORT9 viewport;
    HRESULT result;
  };
  const DWORD w = static_cast<DWORD>(device.Width());
  // One good viewport, then one thing wrong in each: a left edge at w leaves no room, 0xFFFFFFFF +
  // 2 becomes 1 in 32 bits, a least depth of 0.6 lies above the greatest of 0.5, and 1.5 lies past
  // the end of the depth range.
  const Case cases[] = {
      {{10, 10, 100, 50, 0.0f, 1.0f}, D3D_OK},
      {{w, 0, 1, 1, 0.0f, 1.0f}, D3DERR_INVALIDCALL},
      {{0xFFFFFFFFu, 0, 2, 1, 0.0f, 1.0f}, D3DERR_INVALIDCALL},  // wraps past 32 bits
      {{0, 0, 10, 10, 0.6f, 0.5f}, D3DERR_INVALIDCALL},
      {{0, 0, 10, 10, 0.0f, 1.5f}, D3DERR_INVALIDCALL},
  };
  for (const Case& c : cases) EXPECT_EQ(device.SetViewport(&c.viewport), c.result) << c.viewport.X;
  // The first case is still in force, so the refused ones changed nothing.
  ASSERT_EQ(device.GetViewport(&viewport), D3D_OK);
  EXPECT_EQ(viewport.X, 10u);
  EXPECT_EQ(viewport.Width, 100u);
  EXPECT_EQ(device.SetViewport(nullptr), D3DERR_INVALIDCALL);

  DWORD value = 9;
  EXPECT_EQ(device.SetTextureStageStateBase(1, 4, 7), D3D_OK);
  EXPECT_EQ(device.GetTextureStageState(1, 4, &value), D3D_OK);
  EXPECT_EQ(value, 7u);
  // State 4 was set for stage 1 alone. Stage 2 still has 0, which shows that the stages are kept
  // apart.
  EXPECT_EQ(device.GetTextureStageState(2, 4, &value), D3D_OK);
  EXPECT_EQ(value, 0u);
  // Stages count from 0, so kTextureStages is one past the last.
  EXPECT_EQ(device.SetTextureStageStateBase(CDirect3DDevice8::kTextureStages, 4, 7), D3DERR_INVALIDCALL);
  EXPECT_EQ(device.GetTextureStageState(CDirect3DDevice8::kTextureStages, 4, &value), D3DERR_INVALIDCALL);

  DWORD passes = 0;
  EXPECT_EQ(device.ValidateDevice(&passes), D3D_OK);
  EXPECT_EQ(passes, 1u);
  EXPECT_LE(device.GetAvailableTextureMem(), display.GetTotalVRAM());
  EXPECT_EQ(device.CreatePixelShader(nullptr, nullptr), D3DERR_NOTAVAILABLE);
  // Handle 0, no shader, is accepted; a handle the device never gave is not.
  EXPECT_EQ(device.SetVertexShader(0), D3D_OK);
  EXPECT_EQ(device.SetVertexShader(3), D3DERR_INVALIDCALL);
}

}  // namespace
