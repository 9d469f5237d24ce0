// Golfer figures and motions: the files written and read back, bad files refused with a reason,
// motions sampled at and between their keys, poses skinned, and the figures the build makes.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "D3D/D3DX.h"
#include "Engine/GolferModel.h"
#include "Host/HostPath.h"
#include "model/figures/Motion.h"
#include "model/figures/SkinMesh.h"

namespace {

using Engine::GolferModel;
using Engine::GolferMotion;
using Engine::GolferMotionSet;

// The identity turn: x, y and z are zero and w is one, so setting w to zero leaves a rotation of
// no length.
const CQuaternion kRest(0, 0, 0, 1);

CQuaternion AboutZ(float degrees) {
  CQuaternion q;
  const CVector3 axis(0, 0, 1);
  // D3DX takes the angle in radians, so 90 degrees goes in as about 1.5708.
  D3DXQuaternionRotationAxis(&q, &axis, degrees * 3.14159265f / 180.0f);
  return q;
}

// A root at hip height with an arm hanging from a shoulder above it; a triangle on each bone.
GolferModel SmallFigure() {
  GolferModel model;
  model.male = false;
  // Each offset is measured from the parent's joint, so at rest the root's joint lies at y 30 and
  // the arm's at 30 + 10 = 40. The parent is an index into this list and has to be lower than the
  // bone's own; -1 marks the root.
  model.bones = {{"Root", -1, CVector3(0, 30, 0)}, {"Arm", 0, CVector3(0, 10, 0)}};
  // Vertices 0 to 2 go to the root, all at y 40 because bone is 0 there. Vertices 3 to 5 go to the
  // arm, at y 40, 30 and 20.
  for (std::uint8_t bone = 0; bone < 2; ++bone)
    for (int corner = 0; corner < 3; ++corner)
      model.vertices.push_back({CVector3(static_cast<float>(corner), 40.0f - 10.0f * corner * bone, 0),
                                CVector3(0, 0, 1), bone, static_cast<std::uint8_t>(Engine::kPartShirt + bone)});
  model.indices = {0, 1, 2, 3, 4, 5};
  return model;
}

// The arm swings from rest to 90 degrees and on to 180, with an impact halfway.
GolferMotionSet SmallMotions() {
  GolferMotionSet set;
  // Every key holds this many rotations, in the order of the figure's bones.
  set.boneCount = 2;
  GolferMotion swing;
  swing.name = "Swing";
  swing.impactMs = 100;
  // A key is its time in milliseconds, the shift of the root and one rotation for each bone. The
  // gaps of 100 and 200 ms differ, so a blend that took the keys as evenly spaced would give wrong
  // angles.
  swing.keys = {{0, CVector3(0, 0, 0), {kRest, kRest}},
                {100, CVector3(0, 2, 0), {kRest, AboutZ(90)}},
                {300, CVector3(0, 0, 0), {kRest, AboutZ(180)}}};
  set.motions.push_back(swing);
  // The idle motion keeps the swing's keys, so a difference between the two when sampled comes
  // from looping alone.
  GolferMotion idle = swing;
  idle.name = "Idle";
  idle.loops = true;
  idle.impactMs = GolferMotion::kNoImpact;
  set.motions.push_back(idle);
  return set;
}

// For unit quaternions the dot product is the cosine of half the angle between the turns, so the
// tolerance of 1e-4 lets them differ by about 1.6 degrees.
void ExpectSameRotation(const CQuaternion& a, const CQuaternion& b) {
  // q and -q are the same turn.
  EXPECT_NEAR(std::fabs(D3DXQuaternionDot(&a, &b)), 1.0f, 1e-4f);
}

TEST(GolferModelFileTest, AFigureAndItsMotionsReadBackAsWritten) {
  const GolferModel model = SmallFigure();
  GolferModel read;
  std::string problem;
  ASSERT_TRUE(Engine::ReadGolferModel(Engine::WriteGolferModel(model), read, problem)) << problem;
  EXPECT_FALSE(read.male);
  ASSERT_EQ(read.bones.size(), 2u);
  EXPECT_EQ(read.bones[1].name, "Arm");
  EXPECT_EQ(read.bones[1].parent, 0);
  EXPECT_FLOAT_EQ(read.bones[0].offset.y, 30.0f);
  ASSERT_EQ(read.vertices.size(), 6u);
  EXPECT_EQ(read.vertices[4].bone, 1);
  EXPECT_EQ(read.vertices[4].part, Engine::kPartShirt + 1);
  EXPECT_FLOAT_EQ(read.vertices[5].position.y, 20.0f);
  EXPECT_EQ(read.indices, model.indices);

  GolferMotionSet motions;
  ASSERT_TRUE(Engine::ReadGolferMotions(Engine::WriteGolferMotions(SmallMotions()), motions, problem)) << problem;
  EXPECT_EQ(motions.boneCount, 2);
  ASSERT_EQ(motions.motions.size(), 2u);
  // The name is looked up whatever its case; a name that is not there gives a null pointer.
  const GolferMotion* swing = motions.Find("SWING");
  ASSERT_NE(swing, nullptr);
  EXPECT_EQ(swing->impactMs, 100u);
  EXPECT_FALSE(swing->loops);
  // A motion lasts until the time of its last key.
  EXPECT_EQ(swing->DurationMs(), 300u);
  ExpectSameRotation(swing->keys[1].rotations[1], AboutZ(90));
  EXPECT_TRUE(motions.Find("idle")->loops);
  EXPECT_EQ(motions.Find("Walk"), nullptr);
}

// A file image spoiled one way; the reader must refuse it and say why.
struct Spoil {
  const char* what;
  bool figure;  // read as a figure, else as motions
  // A function rather than a finished string, so the image is built inside the running test from
  // the good images below.
  std::function<std::string()> image;
  // Only a part of the message that must occur in it, so the rest of the wording may change.
  const char* reason;
};

// Offsets into the images of the small figure and motions.
constexpr std::size_t kModelHead = 18;
// The parent index is the two bytes at offset 24 of a bone, before the 12 bytes of its offset.
constexpr std::size_t kBone = 38;
// Position and normal take 12 bytes each; the bone follows at offset 24 and the part at 25, one
// byte each.
constexpr std::size_t kVertex = 26;
constexpr std::size_t kMotionHead = 10;
// The impact time is the four bytes at offset 29 of this record.
constexpr std::size_t kMotion = 35;
// Four bytes of time and twelve of root shift, then sixteen for the rotation of each of the two
// bones: 48 in all.
constexpr std::size_t kKey = 16 + 2 * 16;

std::string Patched(std::string image, std::size_t at, std::uint32_t value, std::size_t width) {
  // Writes the low byte first, as the files store numbers: 400 in four bytes becomes 0x90, 0x01,
  // 0, 0. The image is a copy, so the shared good one stays whole for the other cases.
  for (std::size_t i = 0; i < width; ++i) image[at + i] = static_cast<char>(value >> (8 * i));
  return image;
}

class GolferFileRefusalTest : public testing::TestWithParam<Spoil> {};

TEST_P(GolferFileRefusalTest, IsRefusedWithItsReason) {
  const Spoil& spoil = GetParam();
  const std::string image = spoil.image();
  std::string problem;
  if (spoil.figure) {
    // Starts from a filled figure, because an empty one could not show that a failed read had
    // cleared or half replaced it.
    GolferModel model = SmallFigure();
    EXPECT_FALSE(Engine::ReadGolferModel(image, model, problem)) << spoil.what;
    EXPECT_EQ(model.bones.size(), 2u) << "a refused file leaves the record as it was";
  } else {
    GolferMotionSet set;
    EXPECT_FALSE(Engine::ReadGolferMotions(image, set, problem)) << spoil.what;
    EXPECT_TRUE(set.motions.empty());
  }
  // A refusal for some other reason fails too, so each case proves that its own check was reached.
  EXPECT_NE(problem.find(spoil.reason), std::string::npos) << spoil.what << ": " << problem;
}

const std::string kModel = Engine::WriteGolferModel(SmallFigure());
const std::string kMotions = Engine::WriteGolferMotions(SmallMotions());
// These follow the order of the file: head, two bones, six vertices, then indices of two bytes
// each. For the figure the vertices start at 18 + 2 * 38 = 94 and the indices at 94 + 6 * 26 =
// 250.
const std::size_t kFirstVertex = kModelHead + 2 * kBone;
const std::size_t kFirstIndex = kFirstVertex + 6 * kVertex;
const std::size_t kFirstKey = kMotionHead + kMotion;

// Most cases sit right at a limit: bone 2 of a two-bone figure, vertex 6 of six, an impact at 301
// in a motion of 300. The second key moved to 400 passes the third at 300. Clearing w of a rest
// rotation leaves all four numbers zero, and 0x7FC00000 is the bit pattern of a float NaN.
INSTANTIATE_TEST_SUITE_P(
    Spoiled, GolferFileRefusalTest,
    testing::Values(
        Spoil{"a figure cut short", true, [] { return kModel.substr(0, kModel.size() - 1); }, "size"},
        Spoil{"a figure cut in its head", true, [] { return kModel.substr(0, 9); }, "ends inside its head"},
        Spoil{"another version", true, [] { return Patched(kModel, 4, 2, 2); }, "version 2"},
        Spoil{"a vertex on a bone past the skeleton", true, [] { return Patched(kModel, kFirstVertex + 24, 2, 1); },
              "past the skeleton"},
        Spoil{"a triangle on a vertex past the mesh", true, [] { return Patched(kModel, kFirstIndex + 2, 6, 2); },
              "past the mesh"},
        Spoil{"a bone hanging from itself", true, [] { return Patched(kModel, kModelHead + kBone + 24, 1, 2); },
              "not before it"},
        Spoil{"a vertex of no part", true, [] { return Patched(kModel, kFirstVertex + 25, Engine::kPartCount, 1); },
              "no part"},
        Spoil{"more vertices than the file", true, [] { return Patched(kModel, 10, 60000, 4); }, "size"},
        Spoil{"motions cut short", false, [] { return kMotions.substr(0, kMotions.size() - 3); },
              "more keys than the file"},
        Spoil{"keys out of order", false, [] { return Patched(kMotions, kFirstKey + kKey, 400, 4); }, "out of order"},
        Spoil{"a first key after the start", false, [] { return Patched(kMotions, kFirstKey, 5, 4); }, "out of order"},
        Spoil{"an impact after the end", false, [] { return Patched(kMotions, kMotionHead + 29, 301, 4); },
              "after it ends"},
        Spoil{"a rotation of no length", false, [] { return Patched(kMotions, kFirstKey + 16 + 12, 0, 4); },
              "no rotation"},
        Spoil{"a rotation that is not a number", false,
              [] { return Patched(kMotions, kFirstKey + 16, 0x7FC00000u, 4); }, "no rotation"},
        Spoil{"more motions than the file", false, [] { return Patched(kMotions, 8, 200, 2); }, "more motions"},
        Spoil{"bytes after the last motion", false, [] { return kMotions + "x"; }, "bytes follow"},
        Spoil{"a motion file read as a figure", true, [] { return kMotions; }, "not a golfer"}),
    [](const testing::TestParamInfo<Spoil>& info) { return "Case" + std::to_string(info.index); });

TEST(GolferMotionSampleTest, KeysGiveTheirPosesAndBetweenThemABlend) {
  GolferMotionSet set = SmallMotions();
  const GolferMotion& swing = set.motions[0];
  Engine::GolferPose pose;
  // Includes the last key, at exactly 300 ms, where a motion that does not loop must not wrap to
  // its start.
  for (const Engine::GolferKey& key : swing.keys) {
    TSkeletonAnimation::Sample(swing, key.timeMs, pose);
    ExpectSameRotation(pose.rotations[1], key.rotations[1]);
    EXPECT_FLOAT_EQ(pose.root.y, key.root.y);
  }
  // Halfway from 0 to 100 ms: half of 90 degrees, and half of the root's rise of 2.
  TSkeletonAnimation::Sample(swing, 50, pose);
  ExpectSameRotation(pose.rotations[1], AboutZ(45));
  EXPECT_FLOAT_EQ(pose.root.y, 1.0f);
  // Halfway from 100 to 300 ms, so halfway from 90 to 180 degrees.
  TSkeletonAnimation::Sample(swing, 200, pose);
  ExpectSameRotation(pose.rotations[1], AboutZ(135));
  // Past its end a motion holds its last key; a looping one starts again.
  TSkeletonAnimation::Sample(swing, 5000, pose);
  ExpectSameRotation(pose.rotations[1], AboutZ(180));
  // The looping motion is 300 ms long, so 350 falls at 50 ms of its second round.
  TSkeletonAnimation::Sample(set.motions[1], 350, pose);
  ExpectSameRotation(pose.rotations[1], AboutZ(45));
}

TEST(GolferMotionSampleTest, SkinningTurnsABoneAboutItsJointAndCarriesItsChildren) {
  const GolferModel model = SmallFigure();
  Engine::GolferPose pose;
  pose.root = CVector3(0, 2, 0);
  // Rotations are matched to bones by index, so only the arm turns here.
  pose.rotations = {kRest, AboutZ(90)};
  std::vector<CMatrix4> skin;
  CSkinMesh::BoneMatrices(model, pose, skin);
  ASSERT_EQ(skin.size(), 2u);
  // The arm's joint stays where the lifted root carries it; its hand, 20 below, swings to the side.
  CVector3 joint(0, 40, 0), hand(0, 20, 0), out;
  D3DXVec3TransformCoord(&out, &joint, &skin[1]);
  EXPECT_NEAR(out.x, 0.0f, 1e-4f);
  EXPECT_NEAR(out.y, 42.0f, 1e-4f);
  // The hand is at (0, -20) from its joint; a quarter turn about z takes that to (20, 0), and the
  // joint at y 42 is added.
  D3DXVec3TransformCoord(&out, &hand, &skin[1]);
  EXPECT_NEAR(out.x, 20.0f, 1e-3f);
  EXPECT_NEAR(out.y, 42.0f, 1e-3f);
  // A pose without rotations is the rest pose.
  CSkinMesh::BoneMatrices(model, Engine::GolferPose{}, skin);
  D3DXVec3TransformCoord(&out, &hand, &skin[1]);
  EXPECT_NEAR(out.y, 20.0f, 1e-4f);
}

TEST(GolferMadeFilesTest, TheBuildsFiguresAndMotionsReadAndFitEachOther) {
  const std::string folder = QUILLON_BUILD_DIR "/Golfers/";
  GolferModel male, female;
  GolferMotionSet motions;
  std::string problem;
  ASSERT_TRUE(Engine::LoadGolferModel(Platform::ProgramPath(folder + "Male.gmd").c_str(), male, problem)) << problem;
  ASSERT_TRUE(Engine::LoadGolferModel(Platform::ProgramPath(folder + "Female.gmd").c_str(), female, problem))
      << problem;
  ASSERT_TRUE(Engine::LoadGolferMotions(Platform::ProgramPath(folder + "Golfer.gmo").c_str(), motions, problem))
      << problem;
  EXPECT_TRUE(male.male);
  EXPECT_FALSE(female.male);
  // The motions are shared by both figures, and a key has one rotation for each bone, so the
  // counts have to agree.
  EXPECT_EQ(male.bones.size(), motions.boneCount);
  EXPECT_EQ(female.bones.size(), motions.boneCount);
  EXPECT_GE(male.FindBone("Club"), 0);
  // The women's figure stands lower.
  EXPECT_LT(female.RestJoints()[4].y, male.RestJoints()[4].y);
  for (const char* swing : {"Swing", "Chip", "Putt"}) {
    const GolferMotion* motion = motions.Find(swing);
    ASSERT_NE(motion, nullptr) << swing;
    // The impact has to come before the last key, not merely at it.
    EXPECT_LT(motion->impactMs, motion->DurationMs()) << swing;
  }
  for (const char* name : {"Address", "Unaddress", "Waggle", "Idle", "WaitTurn", "Walk", "Cheer", "Groan"})
    EXPECT_NE(motions.Find(name), nullptr) << name;
  EXPECT_TRUE(motions.Find("Walk")->loops);
}

TEST(GolferMadeFilesTest, AFileThatCannotBeReadIsNamed) {
  GolferModel model;
  std::string problem;
  EXPECT_FALSE(Engine::LoadGolferModel("C:\\Nowhere\\Gone.gmd", model, problem));
  EXPECT_NE(problem.find("Gone.gmd"), std::string::npos) << problem;
}

}  // namespace
