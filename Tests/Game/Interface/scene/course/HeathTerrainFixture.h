#pragma once
// Gorsebeck Heath as built on the headless display, for the tests of its terrain and its trees.
#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "CourseData/CourseLayout.h"
#include "Host/HostPath.h"
#include "Image/Image.h"
#include "Support/CountedResources.h"
#include "Support/CourseFixtures.h"
#include "Support/HeadlessDisplayFixture.h"
#include "Support/Pictures.h"
#include "Support/RecordingMessageSink.h"
#include "Support/TestFolders.h"
#include "model/Commands/RenderCommand.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/CachableTexture.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/figures/Motion.h"
#include "model/math/Matrix4.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/CRManager.h"
#include "scene/course/CourseLifeManager.h"
#include "scene/course/CourseMarkers.h"
#include "scene/course/LensFlare.h"
#include "scene/course/TerrainGrass.h"
#include "scene/course/TreeSkinMesh.h"
#include "scene/frames/Animator.h"

// Gorsebeck Heath as built, on the headless display: the renderer records each draw.
class HeathTerrainTest : public Support::HeadlessDisplayTest {
 protected:
  void SetUp() override {
    ASSERT_TRUE(surfaces.Installed());
    ASSERT_TRUE(panoramas.Installed());
    course = Support::LoadBuiltCourse(*booted.kernel.CourseManager(), "Gorsebeck", Support::kGorsebeck);
    ASSERT_NE(course, nullptr);
    ASSERT_EQ(display.SetMode(SCREENMODE_640X480, BITDEPTH_32, true, true, D3DSWAPEFFECT_DISCARD), D3D_OK);
  }
  void TearDown() override { Support::ForgetCourses(); }

  // The triangles of the terrain's draws in one scene of the view from the eye.
  UINT DrawnTriangles(CRManager& render, const CVector3& eye, const CVector3& target) {
    EXPECT_EQ(gpRenderer->BeginScene(), D3D_OK);
    render.Render(eye, target, 0.8f);
    EXPECT_EQ(gpRenderer->EndScene(), D3D_OK);
    UINT triangles = 0;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == "terrain" || draw.label == "water") triangles += draw.primitiveCount;
    return triangles;
  }

  // The first draw of the last frame with the label.
  static const DrawRecord* FirstDrawOf(const char* label) {
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws)
      if (draw.label == label) return &draw;
    return nullptr;
  }

  // Straight down over the middle of the course, high enough for every patch to be in view (the
  // views of DrawnTriangles: 0.8 radians high, 640x480).
  static CVector3 OverTheWholeCourse(const CRManager& render) {
    CVector3 low, high;
    render.GetLoadedDims(low, high);
    const CVector3 centre = (low + high) * 0.5f;
    const float halfHeight = std::tan(0.4f), halfWidth = halfHeight * 640.0f / 480.0f;
    const float above = 1.1f * std::max((high.x - low.x) / 2.0f / halfWidth, (high.z - low.z) / 2.0f / halfHeight);
    return centre + CVector3(0.0f, high.y - centre.y + above, 0.0f);
  }

  // How many draws of each label the view from the eye made in one scene.
  std::map<std::string, int> DrawsOfView(CRManager& render, const CVector3& eye, const CVector3& target) {
    DrawnTriangles(render, eye, target);
    std::map<std::string, int> draws;
    for (const DrawRecord& draw : gpRenderer->LastFrame().draws) ++draws[draw.label];
    return draws;
  }

  // The surfaces' textures, the panoramas and the course life's figures.
  Support::BuiltPictures surfaces{CRTerrain::kFirstSurfaceTexture, CRTerrain::kLastSurfaceTexture};
  Support::BuiltPictures panoramas{28730, 28733};
  Support::BootedKernel booted;
  CDisplay display;
  CCourse* course = nullptr;
};
