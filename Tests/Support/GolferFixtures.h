#pragma once
// Golfers for tests: the build's golfer figures installed where the kernel finds them, and the
// kernel's golfer posed in its swing at a place.
#include <gtest/gtest.h>

#include <cstdint>
#include <filesystem>

#include "Support/TestFolders.h"
#include "model/figures/Motion.h"
#include "model/kernel/GolfKernel.h"
#include "model/players/GolferData.h"
#include "scene/course/BodyC.h"

namespace Support {

// The golfer tests pose: a man in the wardrobe's third outfit.
inline tagGolferBody TestGolferBody() {
  tagGolferBody body;
  body.attributes = tagGolferBody::kMale | 2;
  return body;
}

// Copies the build's golfer figures and motions into the test's install folder.
inline void InstallBuiltGolfers() {
  const std::filesystem::path to = InstallPath("Golfers");
  std::filesystem::create_directories(to);
  for (const char* file : {"Male.gmd", "Female.gmd", "Golfer.gmo"})
    std::filesystem::copy_file(std::filesystem::path(QUILLON_BUILD_DIR "/Golfers") / file, to / file,
                               std::filesystem::copy_options::overwrite_existing);
}

// The test golfer's figure of the kernel in its swing's pose at swingMs, standing at the place.
inline ::testing::AssertionResult PoseSwingingGolfer(CGolfKernel& kernel, std::uint32_t swingMs,
                                                     const GolferPlace& place, BodyC& figure) {
  CGolferData& data = *kernel.GolferData();
  const tagGolferBody body = TestGolferBody();
  const Engine::GolferModel* model = data.GetFigure(data.RegisterGolfer("", body));
  if (model == nullptr) return ::testing::AssertionFailure() << "the golfer has no figure";
  const Engine::GolferMotion* swing = data.FindMotionFor("Swing", *model);
  if (swing == nullptr) return ::testing::AssertionFailure() << "the figure has no swing";
  Engine::GolferPose pose;
  TSkeletonAnimation::Sample(*swing, swingMs, pose);
  figure.Pose(*model, pose, place, GolferOutfit::Of(body, ""));
  return ::testing::AssertionSuccess();
}

}  // namespace Support
