#pragma once
// A scene test: a fake clock, the frame clock sampled from it, the headless display (so the
// renderer records what each frame draws) and pictures sized by their ids (width id % 1000,
// height id / 1000).
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "Animator/GlobalClock.h"
#include "DXWrap/TextureCache.h"
#include "Host/Clock.h"
#include "Support/HeadlessDisplayFixture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "scene/frames/Animator.h"

namespace Support {

class SceneTest : public HeadlessDisplayTest {
 protected:
  SceneTest() {
    UseSizedPictures();
    Anim::ResetGlobalClock();
    UpdateGlobalClock();
  }
  ~SceneTest() override { Anim::ResetGlobalClock(); }

  // Moves the clock on, samples it and runs one frame of the animator.
  void RunFrame(Animator& animator, std::uint64_t ms = 0) {
    clock->Advance(ms);
    UpdateGlobalClock();
    animator.Update();
  }

  static const std::vector<DrawRecord>& LastDraws() { return gpRenderer->LastFrame().draws; }

  // The pictures the last frame drew, in order.
  static std::vector<std::string> DrawnPictures() {
    std::vector<std::string> names;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Blt) names.push_back(draw.texture);
    return names;
  }

  // The texts the last frame drew, in order.
  static std::vector<std::string> DrawnTexts() {
    std::vector<std::string> texts;
    for (const DrawRecord& draw : LastDraws())
      if (draw.kind == DrawKind::Text) texts.push_back(draw.text);
    return texts;
  }

  static std::string Picture(int id) { return DXWrap::TextureCache::PictureName(7, id).GetString(); }

  Platform::ScopedFakeClock clock{10000};
  CDisplay display;
};

}  // namespace Support
