// A golfer figure (.gmd) or motion set (.gmo): the first byte chooses which (even: figure, odd:
// motions). A figure that is taken has every bone after its parent, every vertex on a bone and
// every triangle on its vertices; a motion set that is taken has rising keys of whole poses, and
// sampling and skinning any of them stays finite.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string>

#include "Engine/GolferModel.h"
#include "FuzzCheck.h"
#include "model/figures/Motion.h"
#include "model/figures/SkinMesh.h"

namespace {

void CheckFigure(const std::string& bytes) {
  Engine::GolferModel model;
  std::string problem;
  if (!Engine::ReadGolferModel(bytes, model, problem)) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  FUZZ_CHECK(!model.bones.empty() && model.bones[0].parent == -1);
  for (std::size_t i = 1; i < model.bones.size(); ++i)
    FUZZ_CHECK(model.bones[i].parent >= 0 && static_cast<std::size_t>(model.bones[i].parent) < i);
  for (const Engine::GolferVertex& v : model.vertices) FUZZ_CHECK(v.bone < model.bones.size());
  for (std::uint16_t index : model.indices) FUZZ_CHECK(index < model.vertices.size());
  Engine::GolferPose rest;
  std::vector<CMatrix4> skin;
  CSkinMesh::BoneMatrices(model, rest, skin);
  FUZZ_CHECK(skin.size() == model.bones.size());
}

void CheckMotions(const std::string& bytes) {
  Engine::GolferMotionSet set;
  std::string problem;
  if (!Engine::ReadGolferMotions(bytes, set, problem)) {
    FUZZ_CHECK(!problem.empty());
    return;
  }
  // A chain of the set's bones, a hand's length each.
  Engine::GolferModel chain;
  for (std::uint16_t i = 0; i < set.boneCount; ++i)
    chain.bones.push_back({"b" + std::to_string(i), static_cast<std::int16_t>(i - 1), CVector3(0, 4, 0)});
  for (const Engine::GolferMotion& motion : set.motions) {
    FUZZ_CHECK(!motion.keys.empty() && motion.keys[0].timeMs == 0);
    for (std::size_t k = 1; k < motion.keys.size(); ++k) FUZZ_CHECK(motion.keys[k].timeMs > motion.keys[k - 1].timeMs);
    for (std::uint32_t t : {0u, motion.DurationMs() / 3, motion.DurationMs() + 17}) {
      Engine::GolferPose pose;
      TSkeletonAnimation::Sample(motion, t, pose);
      FUZZ_CHECK(pose.rotations.size() == set.boneCount);
      std::vector<CMatrix4> skin;
      CSkinMesh::BoneMatrices(chain, pose, skin);
      for (const CMatrix4& m : skin) FUZZ_CHECK(std::isfinite(m._41) && std::isfinite(m._42) && std::isfinite(m._43));
    }
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size == 0) return 0;
  const std::string bytes(reinterpret_cast<const char*>(data) + 1, size - 1);
  if (data[0] % 2 == 0) {
    CheckFigure(bytes);
  } else {
    CheckMotions(bytes);
  }
  return 0;
}
