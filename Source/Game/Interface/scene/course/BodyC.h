#pragma once
// A golfer's body in the 3-D scene: the golfer model posed by a motion, dressed in the golfer's
// outfit, sized by its body, standing where the body stands and lit by the sun like the course,
// with a soft shadow on the ground under it as the ball has. One golfer at a time casts the shadow
// that the course shows under the player with the honour.
//
// The body is skinned on the CPU into its mesh's vertex buffer (a few hundred vertices) and drawn
// in one call, so four golfers cost four draws a frame.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "Engine/GolferModel.h"
#include "model/course/APosition.h"
#include "model/device/Render3D.h"
#include "model/figures/SkinMesh.h"

class BodyUpdate;
class CPlayer;
class CRenderSettings;
class tagGolferBody;

// The colour of each part of a figure.
struct GolferOutfit {
  std::uint32_t colors[Engine::kPartCount];

  static constexpr int kOutfits = 6;
  // Outfit n (wrapping) of the wardrobe; men and women have their own skin and hair shades.
  static GolferOutfit Numbered(int number, bool male);
  // A golfer's outfit: the body word's low byte picks it when set, else the golfer's name does,
  // so the golfers of a round differ.
  static GolferOutfit Of(const tagGolferBody& body, const char* name);
};

// Where and how large a figure stands.
struct GolferPlace {
  APosition feet;
  float facing = 0.0f;  // the aim, as CPlayer::AimAngle: the target lies along (sin, cos) of it
  float height = 1.0f;  // the golfer's size (the model scale of its traits)
  bool lefty = false;   // mirrored: the target lies to the figure's right
  float width = 1.0f;   // its breadth against its height (the creator's features)
};

// Which golfer casts the course's shadow.
struct ShadowOwner {
  int game = -1;
  int player = -1;
};

class BodyC {
 public:
  BodyC() = default;
  // A body runs its own step; copies would end it twice.
  BodyC(const BodyC&) = delete;
  BodyC& operator=(const BodyC&) = delete;
  ~BodyC();

  // Farther than this from the eye a figure is not drawn; past the detail distance it is drawn
  // without its shadow (inches).
  static constexpr float kFarthest = 400.0f * 36.0f;
  static constexpr float kDetailDistance = 60.0f * 36.0f;

  // Poses the model (its skinning matrices from the pose) and places it in the world; the mesh is
  // coloured again only when the outfit changed.
  void Pose(const Engine::GolferModel& model, const Engine::GolferPose& pose, const GolferPlace& place,
            const GolferOutfit& outfit);
  // The posed model in another pose, where it stands and in what it wears (nothing before Pose).
  void Repose(const Engine::GolferPose& pose);
  // A golfer that may not move holds its motion's first pose: whether the body holds it for that
  // model and motion at that place since it was posed so (Pose forgets it).
  bool HoldsStill(const Engine::GolferModel* model, const void* motion, const GolferPlace& place) const;
  void MarkStill(const void* motion, const GolferPlace& place);
  // Changes with every pose (unique across bodies): a shadow laid from the same pose is the same.
  std::uint64_t GetPoseStamp() const { return mPoseStamp; }
  // Draws the posed figure under the label, and its shadow when asked; false when it drew nothing
  // (nothing posed, outside a scene, too far).
  bool Draw(Render3D& renderer, const CVector3& eye, bool shadow, const char* label = "golfer");

  // The posed vertices and the triangles, as the mesh's buffers hold them.
  std::span<const SceneVertex> GetVertices() const { return mMesh.GetSkinnedVertices(); }
  std::span<const std::uint32_t> GetIndices() const { return mMesh.GetIndices(); }
  // The model posed last (null before).
  const Engine::GolferModel* GetModel() const { return mModel; }
  // Where a bone's joint is in the world, as posed (the zero vector for no such bone).
  CVector3 GetJoint(int bone) const;
  // The tip of the club's head: the lowest point of the club part, as posed.
  CVector3 GetClubHead() const;

  // The step the body runs: the one running ends (deleted when it answers AutoDelete) and the new
  // one begins; a step done at its beginning ends at once. Null only ends the running one.
  void SetUpdatable(BodyUpdate* step);
  BodyUpdate* GetUpdatable() const { return mStep; }
  // A frame of the running step; a step that is done ends.
  void Update();

  // The golfer whose body this is (kept by the caller while the body is used); null for none.
  void SetGolfer(CPlayer* golfer) { mGolfer = golfer; }
  CPlayer* GetGolfer() const { return mGolfer; }
  // Dresses the body in its golfer's look as it is now: the clothes (shirt, trousers, shoes, cap
  // and club) and the skin (skin and hair), each when asked. Without a golfer nothing changes.
  void UpdateTextures(bool clothes, bool skin);
  const GolferOutfit& GetOutfit() const { return mOutfit; }
  // The light the figure stands in: the sky's on its side away from the sun, and the shade its
  // colours take (the course's wet in the rain, as the ground's). A figure off the course keeps
  // its own soft light and its colours as they are.
  static constexpr DWORD kOwnSkyLight = 0xFF606060u;
  void SetLight(DWORD ambient, DWORD shade);
  DWORD GetAmbient() const { return mAmbient; }
  DWORD GetShade() const { return mShade; }

  static void SetShadowOwner(int game, int player) { owner = ShadowOwner{game, player}; }
  static ShadowOwner GetShadowOwner() { return owner; }
  // Back to a fresh process: no golfer casts it.
  static void ResetShadowOwner() { owner = ShadowOwner{}; }

 private:
  void DrawShadow(Render3D& renderer);
  void EndStep();
  // The mesh coloured with the outfit in the shade.
  void ColorMesh();

  static inline ShadowOwner owner;
  static inline std::uint64_t poses = 0;

  struct StillPose {
    bool held = false;
    const void* motion = nullptr;
    GolferPlace place;
  };
  StillPose mStill;
  std::uint64_t mPoseStamp = 0;

  BodyUpdate* mStep = nullptr;
  CPlayer* mGolfer = nullptr;
  GolferOutfit mOutfit{};
  bool mColored = false;  // the mesh wears mOutfit in mShade
  DWORD mAmbient = kOwnSkyLight;
  DWORD mShade = 0xFFFFFFFFu;

  const Engine::GolferModel* mModel = nullptr;
  std::vector<CMatrix4> mSkin;
  CMatrix4 mWorld;
  GolferPlace mPlace;
  CSkinMesh mMesh;
  std::vector<SceneVertex> mShadow;
};

// A golfer's look: its outfit, coloured by the items it wears and the shades of its features;
// `shaped`, when given, takes the height and breadth its features give it.
GolferOutfit OutfitOf(CPlayer& player, GolferPlace* shaped = nullptr);
// The body the kernel keeps for a golfer across frames (null without a kernel or a body).
BodyC* KeptBodyOf(CPlayer& player);

// Poses a golfer of the kernel at a place: its registered figure in its motion at nowMs (or the
// motion's first pose when it is not let move). False when the golfer has no figure.
bool PoseGolfer(CPlayer& player, const GolferPlace& place, std::uint64_t nowMs, bool moving, BodyC& figure);
// How high a bone's joint of the golfer's figure stands above its feet, the golfer turned to the
// facing and holding its motion's first pose; 0 without a figure or such a bone.
float JointHeight(CPlayer& player, float facing, const char* bone);
// The box round what a bone of the golfer's figure carries (the head with its cap and face), from
// its feet, the golfer turned to the facing and holding its motion's first pose; false without a
// figure or such a bone.
bool BoneBounds(CPlayer& player, float facing, const char* bone, CVector3& low, CVector3& high);
// Where the kernel has a golfer stand: its body's place, its aim, its size and hand.
GolferPlace PlaceOf(CPlayer& player);

// The label a round's golfer is drawn under: "golfer" for the one the view follows, else
// "golfer <game>-<player>".
std::string GolferDrawLabel(int game, int player, bool followed);

// Draws the golfers of the kernel's games that stand on the loaded course in the open scene:
// the nearest first, as many as the render settings let be seen, and only as many moving as they
// let move (the rest hold the pose of their motion's start). Answers how many were drawn.
int DrawRoundGolfers(Render3D& renderer, const CVector3& eye);
