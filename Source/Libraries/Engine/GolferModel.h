#pragma once
// Our golfer figures: a skeleton with a low-polygon mesh bound to it (one bone per vertex), and
// keyed motions that turn its bones. Both are files of our own format, made at build time by
// tools/golfermaker and read back here (the body's records pose and draw them); once in the install or user folder they
// are outside input, so every count, bone index, vertex index and key time is checked before use.
//
// Space: inches, y up; a figure stands at the origin facing +z (towards the ball it addresses),
// so for a right-hander the target lies along -x.
#include <cstdint>
#include <string>
#include <vector>

#include "model/math/Matrix4.h"
#include "model/math/Quaternion.h"
#include "model/math/Vector.h"

namespace Engine {

// What a vertex is part of; the golfer's outfit gives each its colour.
enum GolferPart : std::uint8_t {
  kPartSkin,
  kPartHair,
  kPartShirt,
  kPartTrousers,
  kPartShoes,
  kPartCap,
  kPartClub,
  kPartCount
};

struct GolferBone {
  std::string name;
  std::int16_t parent = -1;  // a bone before this one; -1 for the root (bone 0 only)
  CVector3 offset;           // the joint, from the parent's joint, at rest
};

struct GolferVertex {
  CVector3 position;  // at rest, in the figure's space
  CVector3 normal;
  std::uint8_t bone = 0;
  std::uint8_t part = kPartSkin;
};

struct GolferModel {
  static constexpr std::size_t kMaxBones = 64;
  static constexpr std::size_t kMaxVertices = 65535;
  static constexpr std::size_t kMaxIndices = 3 * 65535;

  bool male = true;
  std::vector<GolferBone> bones;
  std::vector<GolferVertex> vertices;
  std::vector<std::uint16_t> indices;  // triangles

  // -1 for none; names compare byte for byte.
  int FindBone(const char* name) const;
  // Every bone's joint at rest, in the figure's space.
  std::vector<CVector3> RestJoints() const;
};

// One key of a motion: when it falls, where the root bone is moved from its rest place, and every
// bone's turn from its rest pose (one rotation per bone of the skeleton).
struct GolferKey {
  std::uint32_t timeMs = 0;
  CVector3 root;
  std::vector<CQuaternion> rotations;
};

struct GolferMotion {
  static constexpr std::uint32_t kNoImpact = 0xFFFFFFFFu;

  std::string name;
  std::int32_t flag = 0;
  bool loops = false;
  // When the club meets the ball (ms from the motion's start); kNoImpact for a motion without one.
  std::uint32_t impactMs = kNoImpact;
  std::vector<GolferKey> keys;  // times strictly rising, the first at 0

  std::uint32_t DurationMs() const { return keys.empty() ? 0 : keys.back().timeMs; }
};

struct GolferMotionSet {
  static constexpr std::size_t kMaxMotions = 256;
  static constexpr std::size_t kMaxKeys = 1024;

  std::uint16_t boneCount = 0;
  std::vector<GolferMotion> motions;

  // Names compare without regard to case; null for none.
  const GolferMotion* Find(const char* name) const;
};

// The file images. A reader fills its record only when the whole image is sound; otherwise it
// answers false with the reason.
std::string WriteGolferModel(const GolferModel& model);
bool ReadGolferModel(const std::string& bytes, GolferModel& model, std::string& problem);
std::string WriteGolferMotions(const GolferMotionSet& set);
bool ReadGolferMotions(const std::string& bytes, GolferMotionSet& set, std::string& problem);
// A file of either kind read through the program's paths; the problem names the file.
bool LoadGolferModel(const char* path, GolferModel& model, std::string& problem);
bool LoadGolferMotions(const char* path, GolferMotionSet& set, std::string& problem);

// A pose: a rotation per bone and the root's move. The body's records pose a figure from a
// motion's keys (TSkeletonAnimation) and skin its mesh by it (CSkinMesh).
struct GolferPose {
  CVector3 root;
  std::vector<CQuaternion> rotations;
};

}  // namespace Engine
