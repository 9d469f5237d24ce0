/*
 * Checks the parts that make up a golfer's figure: the tree of bone joints, the motions that hold
 * key tracks, the skinned meshes and the model holding them, the table of golfers and motions, the
 * steps that drive a body, and the pose itself. Much of it is about ownership: trees and motions
 * take over raw pointers given to them, while copies of meshes and models need memory of their
 * own. The helpers at the top build small joints and tracks for the tests to hand over.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <numbers>
#include <span>
#include <string>
#include <vector>

#include "D3D/D3DX.h"
#include "Engine/GolferModel.h"
#include "Support/CountedResources.h"
#include "model/device/Render3D.h"
#include "model/figures/BodyUpdate.h"
#include "model/figures/Motion.h"
#include "model/figures/SkinMesh.h"
#include "model/math/Vector.h"
#include "model/players/Golfer.h"
#include "model/players/GolferData.h"

namespace {

// Returns a bare pointer that the tests never delete; the joint is meant to be given to AddJoint,
// and the tree then answers for it.
BoneJointC* Joint(const char* name) {
  auto* joint = new BoneJointC;
  joint->SetName(name);
  return joint;
}

// Follows the first child and then the sibling links, so the names come out in the order the tree
// itself stores them.
std::vector<std::string> ChildNames(const BoneJointC& parent) {
  std::vector<std::string> names;
  for (const BoneJointC* child = parent.GetChild(); child != nullptr; child = child->GetSibling())
    names.emplace_back(child->GetName());
  return names;
}

// A track with position keys at x = 10, 20, 30 ...
MotionJointC* Track(int keys) {
  // The arrays come from new[], because the motion that accepts the track also takes over freeing
  // them.
  auto* track = new MotionJointC;
  track->mPositionCount = static_cast<DWORD>(keys);
  track->mPositionKeys = new PositionKeyS[static_cast<std::size_t>(keys)];
  // Key i holds x = 10 * (i + 1), so key 2 holds 30 and no key holds zero. A zero answer therefore
  // always means that no key was found.
  for (int i = 0; i < keys; ++i) track->mPositionKeys[i] = {i, CVector3(10.0f * (i + 1), 0.0f, 0.0f)};
  track->mRotationKeys = new RotationKeyS[1]{};
  track->mRotationCount = 1;
  return track;
}

}  // namespace

// The first child keeps its place and each newcomer is linked in directly behind it: first, then
// first-second, then first-third-second.
TEST(BoneJointTest, LaterJointsGoRightAfterTheFirstChild) {
  BoneJointC root;
  root.AddJoint(Joint("first"));
  root.AddJoint(Joint("second"));
  root.AddJoint(Joint("third"));
  EXPECT_EQ(ChildNames(root), (std::vector<std::string>{"first", "third", "second"}));
}

// Two joints share the name, one below the arm and one beside it. The search goes down before it
// goes sideways, so the deeper one wins although both hang under the same root.
TEST(BoneJointTest, ChildrenAreSearchedBeforeSiblings) {
  BoneJointC root;
  root.SetName("root");
  BoneJointC* arm = Joint("arm");
  root.AddJoint(arm);
  arm->AddJoint(Joint("hand"));  // grandchild
  root.AddJoint(Joint("hand"));  // the arm's sibling
  BoneJointC* found = root.FindFrame("hand");
  ASSERT_NE(found, nullptr);
  EXPECT_EQ(found, arm->GetChild());
  EXPECT_EQ(root.FindFrame("root"), &root);
  EXPECT_EQ(root.FindFrame("Hand"), nullptr);  // names compare byte for byte
  EXPECT_EQ(root.FindFrame("foot"), nullptr);
}

TEST(BoneJointTest, ResetMatrixPutsTheWholeTreeBackToItsBasePose) {
  BoneJointC root;
  BoneJointC* child = Joint("child");
  root.AddJoint(child);
  // A scale of 2 with an offset of 1, 2, 3. The transform starts as identity and the combined
  // matrix as the base, the reverse of what the reset must leave, so neither check can pass unless
  // the reset did its work.
  child->mBase = CMatrix4(2, 0, 0, 0, 0, 2, 0, 0, 0, 0, 2, 0, 1, 2, 3, 1);
  child->mTransform = CMatrix4(1);
  child->mCombined = child->mBase;
  root.ResetMatrix();
  EXPECT_EQ(std::memcmp(&child->mTransform, &child->mBase, sizeof(CMatrix4)), 0);
  EXPECT_TRUE(child->mCombined.IsIdentity());
}

TEST(MotionTest, AMotionWithFramesFreesTheTracksItWasGiven) {
  // The sanitizers catch a track freed twice, or one never freed.
  auto motion = std::make_unique<MotionC>();
  ASSERT_TRUE(motion->AddAnimationFrame(Track(3)));
  ASSERT_TRUE(motion->AddAnimationFrame(Track(1)));
  EXPECT_EQ(motion->GetTrackCount(), 2);
  // The root's movement is read from the first track: key 2 exists there, while the second track
  // has only one key.
  EXPECT_FLOAT_EQ(motion->GetRootTranslation(2).x, 30.0f);
  // Destroyed here, which frees both tracks along with their key arrays.
  motion.reset();
}

TEST(MotionTest, RootTranslationWithoutSuchAKeyIsZero) {
  MotionC motion;
  EXPECT_FLOAT_EQ(motion.GetRootTranslation(0).Length(), 0.0f);  // no track
  motion.AddAnimationFrame(Track(2));
  // With two keys, 0 and 1 are valid; -1 is just below them, 2 just past them and 1000 far
  // outside.
  for (int key : {-1, 2, 1000}) EXPECT_FLOAT_EQ(motion.GetRootTranslation(key).Length(), 0.0f) << key;
}

TEST(MotionTest, TracksPastTheListsRoomAreRefused) {
  MotionC motion;
  for (int i = 0; i < MotionC::kMaxTracks; ++i) ASSERT_TRUE(motion.AddAnimationFrame(new MotionJointC));
  // A refused track stays with the caller, so this one is held by a unique_ptr. The accepted ones
  // belong to the motion and must not be freed here.
  auto extra = std::make_unique<MotionJointC>();
  EXPECT_FALSE(motion.AddAnimationFrame(extra.get()));
  EXPECT_EQ(motion.GetTrackCount(), MotionC::kMaxTracks);
}

// The model itself remembers how far the walk has come. Once past the end it keeps answering null,
// however often it is asked, until GetFirstSubmesh starts it again; two walks over one model would
// disturb each other.
TEST(SkinMeshTest, TheSubmeshWalkEndsAndStartsOver) {
  SkinnedMeshC model;
  model.CreateSubmeshes(2);
  CSkinMesh* first = model.GetFirstSubmesh();
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(model.GetNextSubmesh(), model.GetSubmesh(1));
  for (int i = 0; i < 3; ++i) EXPECT_EQ(model.GetNextSubmesh(), nullptr);
  EXPECT_EQ(model.GetFirstSubmesh(), first);

  // A model whose submeshes were never created can be walked too, and gives null at once.
  SkinnedMeshC empty;
  EXPECT_EQ(empty.GetFirstSubmesh(), nullptr);
  EXPECT_EQ(empty.GetNextSubmesh(), nullptr);
}

TEST(SkinMeshTest, IndexesOutsideTheSubmeshesGiveNull) {
  SkinnedMeshC model;
  model.CreateSubmeshes(2);
  // Covers both sides of the range 0 to 1, including 2, the first index past the end.
  for (int index : {-1, -1000, 2, 7}) EXPECT_EQ(model.GetSubmesh(index), nullptr) << index;
  EXPECT_NE(model.GetSubmesh(0), nullptr);
}

TEST(SkinMeshTest, LocksWithoutABufferInterfaceFail) {
  CSkinMesh mesh;
  void* data = nullptr;
  EXPECT_EQ(mesh.LockVertexBuffer(0, 0, &data, 0), E_FAIL);
  EXPECT_EQ(mesh.UnlockVertexBuffer(), E_FAIL);
  EXPECT_EQ(mesh.LockIndexBuffer(0, 0, &data, 0), E_FAIL);
  EXPECT_EQ(mesh.UnlockIndexBuffer(), E_FAIL);
  // A failed lock leaves the caller's pointer as it was.
  EXPECT_EQ(data, nullptr);
  // With no duplication table set, a vertex number stands for itself.
  EXPECT_EQ(mesh.GetOriginalVertIndex(41), 41);
}

TEST(SkinMeshTest, LocksReachTheHeldBufferAndTheMeshReleasesItOnce) {
  // Declared outside the inner block so that its reference count can still be read after the mesh
  // and the copy are gone.
  Support::CountedVertexBuffer buffer(1);
  {
    CSkinMesh mesh;
    mesh.GetVertexBuffer(0)->Set(&buffer);
    void* data = nullptr;
    EXPECT_EQ(mesh.LockVertexBuffer(0, 16, &data, 0), D3D_OK);
    EXPECT_EQ(data, buffer.bytes);
    EXPECT_EQ(mesh.UnlockVertexBuffer(), D3D_OK);
    CSkinMesh copy(mesh);
    EXPECT_EQ(copy.LockVertexBuffer(0, 16, &data, 0), E_FAIL);  // empty until made again
  }
  EXPECT_EQ(buffer.references, 0u);
}

// Two bones and a triangle on each: the mesh built from the model skins each point by its own
// bone's matrix alone.
TEST(SkinMeshTest, AGolferMeshSkinsEachPointByItsBone) {
  Engine::GolferModel model;
  model.bones = {{"pelvis", -1, CVector3(0, 0, 0)}, {"arm", 0, CVector3(0, 10, 0)}};
  // The normals all point along -z, so a half turn about y or a mirrored update shows up as a
  // change of sign in nz.
  const auto vertex = [](float x, float y, std::uint8_t bone, std::uint8_t part) {
    return Engine::GolferVertex{CVector3(x, y, 0), CVector3(0, 0, -1), bone, part};
  };
  // Points 0 to 2 are shirt on the pelvis and 3 to 5 are club on the arm, so bone and part change
  // together.
  model.vertices = {vertex(0, 0, 0, Engine::kPartShirt), vertex(1, 0, 0, Engine::kPartShirt),
                    vertex(0, 1, 0, Engine::kPartShirt), vertex(0, 10, 1, Engine::kPartClub),
                    vertex(1, 10, 1, Engine::kPartClub), vertex(0, 11, 1, Engine::kPartClub)};
  model.indices = {0, 2, 1, 3, 5, 4};
  CSkinMesh mesh;
  ASSERT_TRUE(mesh.Build(model));
  EXPECT_EQ(mesh.GetNumVertices(), 6);
  EXPECT_EQ(mesh.GetNumFaces(), 2);
  EXPECT_EQ(std::vector<std::uint32_t>(mesh.GetIndices().begin(), mesh.GetIndices().end()),
            (std::vector<std::uint32_t>{0, 2, 1, 3, 5, 4}));
  ASSERT_EQ(mesh.GetSkinnedVertices().size(), 6u);
  EXPECT_FLOAT_EQ(mesh.GetSkinnedVertices()[4].y, 10.0f);  // at rest until posed

  // One colour for each part, looked up by the part number stored in each vertex; parts not named
  // here stay 0.
  std::uint32_t colors[Engine::kPartCount] = {};
  colors[Engine::kPartShirt] = 0xFF112233u;
  colors[Engine::kPartClub] = 0xFFAABBCCu;
  mesh.ColorParts(colors);
  // The pelvis stays; the arm is carried 5 along x and turned a half turn about y.
  CMatrix4 bones[2], turn, move;
  D3DXMatrixIdentity(&bones[0]);
  D3DXMatrixRotationY(&turn, std::numbers::pi_v<float>);
  D3DXMatrixTranslation(&move, 5, 0, 0);
  // The turn comes first and the move second. Point 4 starts at x = 1, turns to -1 and is carried
  // to 4; the other order would give -6.
  D3DXMatrixMultiply(&bones[1], &turn, &move);
  // Mirroring flips the normals only: the positions checked below are the same in both passes,
  // while nz changes sign.
  for (bool mirrored : {false, true}) {
    mesh.UpdateSkinnedMesh(bones, mirrored);
    const std::span<const SceneVertex> v = mesh.GetSkinnedVertices();
    EXPECT_FLOAT_EQ(v[1].x, 1.0f);
    EXPECT_FLOAT_EQ(v[1].nz, mirrored ? 1.0f : -1.0f);
    EXPECT_NEAR(v[4].x, 4.0f, 1e-5f);
    EXPECT_NEAR(v[4].nz, mirrored ? -1.0f : 1.0f, 1e-5f);
    EXPECT_EQ(v[0].color, 0xFF112233u);
    EXPECT_EQ(v[5].color, 0xFFAABBCCu);
  }
  // A copy shares the points but has no buffers until built again.
  CSkinMesh copy(mesh);
  // Sharing is shown by comparing the pointers. The skinned vertices and the indices belong to
  // each mesh, so the copy has none until its own Build.
  EXPECT_EQ(copy.GetPoints(), mesh.GetPoints());
  EXPECT_TRUE(copy.GetSkinnedVertices().empty());
  EXPECT_TRUE(copy.GetIndices().empty());
  ASSERT_TRUE(copy.Build(model));
  EXPECT_EQ(copy.GetSkinnedVertices().size(), 6u);
}

TEST(SkinMeshTest, CopiesOwnTheirDuplicationIndicesAndBuffers) {
  DWORD indices[] = {4, 5, 6};
  CSkinMesh mesh;
  mesh.InitPointAndFacesCount(9, 3);
  // The 3 is the length of the index array, and the 6 is what GetNumOrigVerts reports. The array
  // lives on the stack, so the mesh has to copy it rather than keep the pointer.
  mesh.SetVertDup(VertDupS{3, 6, indices});
  EXPECT_EQ(mesh.GetNumOrigVerts(), 6u);
  EXPECT_NE(mesh.GetVertDup().indices, indices);  // a fresh copy

  auto copy = std::make_unique<CSkinMesh>(mesh);
  CSkinMesh assigned;
  assigned = mesh;
  // The copy constructor and the assignment operator must give the same result, so both copies go
  // through the same checks.
  for (const CSkinMesh* other : {static_cast<const CSkinMesh*>(copy.get()), static_cast<const CSkinMesh*>(&assigned)}) {
    EXPECT_EQ(other->GetNumVertices(), 9);
    EXPECT_EQ(other->GetNumOrigVerts(), 6u);
    EXPECT_NE(other->GetVertDup().indices, mesh.GetVertDup().indices);
    EXPECT_EQ(other->GetVertDup().indices[2], 6u);
    // Different addresses show that each mesh has buffer holders of its own, not ones borrowed
    // from the source.
    EXPECT_NE(other->GetVertexBuffer(0), mesh.GetVertexBuffer(0));
    EXPECT_NE(other->GetIndexBuffer(), mesh.GetIndexBuffer());
  }
  copy.reset();  // each frees its own, once
}

TEST(SkinMeshTest, AModelCopyHasSubmeshesAndBoneNamesOfItsOwn) {
  const char* bones[] = {"pelvis", "spine"};
  auto model = std::make_unique<SkinnedMeshC>();
  model->CreateSubmeshes(2);
  model->SetBoneNames(bones, 2);
  model->CreateBoneMatrices();
  const BYTE data[] = {1, 2, 3};
  model->SetData(data, sizeof data);

  SkinnedMeshC copy(*model);
  EXPECT_EQ(copy.GetSubmeshCount(), 2);
  EXPECT_NE(copy.GetSubmesh(0), model->GetSubmesh(0));
  EXPECT_NE(copy.GetBoneNames()[1], model->GetBoneNames()[1]);
  EXPECT_STREQ(copy.GetBoneNames()[1], "spine");
  // The source is destroyed before the copy's data is read, so a copy that merely kept the
  // source's pointer would be reading freed memory.
  model.reset();
  EXPECT_EQ(copy.GetDataSize(), 3u);
  EXPECT_EQ(copy.GetData()[2], 3);
}

TEST(GolferDataTest, MotionsAreFoundByNameAndFlag) {
  CGolferData data;
  // A motion is found by its name, ignoring case, together with its flag, so Drive can have one
  // number for flag 0 and another for flag 1.
  data.RegisterMotion(12, "Drive", 0);
  data.RegisterMotion(13, "Drive", 1);
  data.RegisterMotion(20, "Putt", 0);
  EXPECT_EQ(data.FindMotionNumber("drive", 1), 13);
  EXPECT_EQ(data.FindMotionNumber("Drive", 0), 12);
  EXPECT_EQ(data.FindMotionNumber("Putt", 1), -1);
  EXPECT_EQ(data.FindMotionNumber("Chip", 0), -1);
  EXPECT_EQ(data.FindMotionNumber(nullptr, 0), -1);
  // Registering the same name and flag again, even in other letters, replaces the number: 12
  // becomes 14.
  data.RegisterMotion(14, "DRIVE", 0);
  EXPECT_EQ(data.FindMotionNumber("Drive", 0), 14);
  EXPECT_TRUE(data.DoesMotionExist("putt"));
  EXPECT_FALSE(data.DoesMotionExist("Chip"));
}

TEST(GolferDataTest, AGolferRegisteredAgainKeepsItsId) {
  CGolferData data;
  tagGolferBody male;
  male.attributes = tagGolferBody::kMale;
  const int first = data.RegisterGolfer("Model01", male);
  EXPECT_EQ(data.RegisterGolfer("model01", male), first);
  // The same name with a body not marked male is a golfer of its own, so the name alone does not
  // decide the id.
  const int female = data.RegisterGolfer("Model01", tagGolferBody{});
  EXPECT_NE(female, first);
  EXPECT_TRUE(data.PreloadCAPData(first));
  EXPECT_TRUE(data.FindGolfer(first)->preloaded);
  EXPECT_FALSE(data.CommitCrAPSetting(999));

  CGolferData copy(data);
  // Registered only in the copy; the last check makes sure the original's table did not grow with
  // it.
  copy.RegisterMotion(1, "Walk", 0);
  EXPECT_EQ(copy.GetGolferCount(), 2);
  EXPECT_NE(copy.FindGolfer(first), data.FindGolfer(first));
  EXPECT_FALSE(data.DoesMotionExist("Walk"));
}

TEST(GolferDataTest, UsesAShaderOnlyForAPositiveVersion) {
  CGolferData data;
  // The answer is a plain 0 or 1, not the version: 200 still gives 1, and a negative version
  // counts as none.
  for (const auto& [version, expected] : std::vector<std::pair<int, int>>{{-3, 0}, {0, 0}, {1, 1}, {200, 1}}) {
    data.SetShaderVersion(version);
    EXPECT_EQ(data.IsUsingShader(), expected) << version;
  }
  EXPECT_EQ(data.RestoreDeviceObjects(), 0);
}

TEST(BodyUpdateTest, StepsAnswerWhetherTheyCanBeCutShortOrHidden) {
  // The three flags stand in the order preemptable, hideable, autoDelete. The swing steps may be
  // neither cut short nor hidden, and GolferFlushSwingRam is the one step here that is not deleted
  // automatically.
  struct Case {
    const char* name;
    std::unique_ptr<BodyUpdate> step;
    bool preemptable;
    bool hideable;
    bool autoDelete;
  };
  Case cases[] = {
      {"BodyUpdate", std::make_unique<BodyUpdate>(), true, true, true},
      {"GolferSwing", std::make_unique<GolferSwing>(), false, false, true},
      {"GolferHumanSwing", std::make_unique<GolferHumanSwing>(), false, false, true},
      {"GolferReplaySwing", std::make_unique<GolferReplaySwing>(), false, false, true},
      {"GolferFlushSwingRam", std::make_unique<GolferFlushSwingRam>(), false, false, false},
      {"BodyRotate", std::make_unique<BodyRotate>(), true, true, true},
      {"GolferImpact", std::make_unique<GolferImpact>(), true, true, true},
      {"BodyMotion", std::make_unique<BodyMotion>(nullptr, 4, false), true, true, true},
      {"BodyMove", std::make_unique<BodyMove>(), true, true, true},
  };
  for (Case& c : cases) {
    EXPECT_EQ(c.step->IsPreemptable(), c.preemptable) << c.name;
    EXPECT_EQ(c.step->IsHideable(), c.hideable) << c.name;
    EXPECT_EQ(c.step->AutoDelete(), c.autoDelete) << c.name;
  }
  // A looped motion keeps reporting that it is running, while one played once is done after a
  // single update; neither has a body here.
  BodyMotion looped(nullptr, 7, true);
  EXPECT_EQ(looped.GetMotion(), 7);
  EXPECT_EQ(looped.Update(), GOLFER_STATE_RUNNING);
  EXPECT_EQ(BodyMotion(nullptr, 7, false).Update(), GOLFER_STATE_DONE);
}

TEST(SkeletonRecordsTest, MaleBitAndAssignments) {
  CSkelBones bones;
  EXPECT_FALSE(bones.IsMale());
  // Only bit 0x10000 marks a male; the low bits set beside it must not matter. The value
  // 0xFFFEFFFF below has every other bit set and still answers no.
  bones.mAttributes = 0x10000 | 0x3;
  EXPECT_TRUE(bones.IsMale());
  bones.mAttributes = 0xFFFEFFFF;
  EXPECT_FALSE(bones.IsMale());

  CAnimBone bone;
  bone.mParent = 3;
  bone.mIndex = 4;
  bone.mFlags = 5;
  bone.mLevel = 6;
  CAnimBone other;
  other = bone;
  EXPECT_EQ(other.mParent, 3u);
  EXPECT_EQ(other.mLevel, 6);

  CSkeltonBone skeleton;
  std::strcpy(skeleton.name, "spine");
  skeleton.parent = 2;
  CSkeltonBone copy;
  copy = skeleton;
  EXPECT_STREQ(copy.name, "spine");
  EXPECT_EQ(copy.parent, 2);
}

TEST(GolferPoseTest, ASegmentStandsWhereThePoseTurnedAndSizedPutsIt) {
  Golfer body;
  CVector3 head(0.0f, 0.0f, 0.0f);
  CVector3 shoulder(0.0f, 0.0f, 0.0f);
  // The last part is the head. Both positions are taken before the golfer is turned or resized, as
  // the values to compare against.
  ASSERT_TRUE(body.GetBodyPartWorldPos(Golfer::kBodyParts - 1, head));
  ASSERT_TRUE(body.GetBodyPartWorldPos(5, shoulder));
  EXPECT_GT(head.y, shoulder.y);
  EXPECT_GT(shoulder.x, 0.0f);
  // A half turn puts the right shoulder on the left; height does not turn.
  body.Face(3.14159265f);
  CVector3 turned(0.0f, 0.0f, 0.0f);
  ASSERT_TRUE(body.GetBodyPartWorldPos(5, turned));
  // Half a turn about the upright axis only changes the sign of x; the tolerance allows for the
  // rounded value of pi.
  EXPECT_NEAR(turned.x, -shoulder.x, 1e-3f);
  EXPECT_NEAR(turned.y, shoulder.y, 1e-3f);
  // A bigger build stands taller.
  body.SetBuild(5);
  CVector3 taller(0.0f, 0.0f, 0.0f);
  ASSERT_TRUE(body.GetBodyPartWorldPos(Golfer::kBodyParts - 1, taller));
  EXPECT_GT(taller.y, head.y);
  // Parts run from 0 to kBodyParts - 1, so these are the nearest numbers outside on either side.
  for (int none : {-1, Golfer::kBodyParts}) EXPECT_FALSE(body.GetBodyPartWorldPos(none, head)) << none;
}

TEST(GolferPoseTest, ResettingThePoseStopsTheMotionAndTheSwingWaitingAtTheBall) {
  Golfer body;
  // Motion, swing and turning are all started, so the single ResetPose has to stop each of them.
  body.PlayMotion(~std::uint64_t{0});
  body.BeginSwing("Drive", 0);
  body.SetTurning(true);
  body.ResetPose();
  EXPECT_FALSE(body.IsMotionInProgress());
  EXPECT_EQ(body.GetMotionName(), "Idle");
  EXPECT_FALSE(body.IsTurning());
  // What the body wears stays.
  body.Wear(1, 2, 3);
  body.ResetPose();
  // Clothing is kept apart from the pose: the entry 3 stored under 1 and 2 outlives the reset.
  EXPECT_EQ(body.GetWornEntry(1, 2), 3);
}
