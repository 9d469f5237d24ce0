#include "scene/course/BodyC.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <numbers>

#include "D3D/D3DX.h"
#include "Engine/Appearance.h"
#include "Engine/KernelState.h"
#include "Host/Clock.h"
#include "model/figures/AnimationManager.h"
#include "model/figures/BodyUpdate.h"
#include "model/figures/Motion.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"
#include "model/players/Player.h"
#include "scene/course/CRManager.h"

namespace {

constexpr float kPi = std::numbers::pi_v<float>;

// Skin and hair shades of the wardrobe; the clothes follow in the outfit table.
constexpr std::uint32_t kSkins[2] = {0xFFD9A47Cu, 0xFFB07850u};
constexpr std::uint32_t kHair[2] = {0xFF4A3020u, 0xFF2A1A10u};
// Shirt, trousers, shoes, cap of each outfit.
constexpr std::uint32_t kClothes[GolferOutfit::kOutfits][4] = {
    {0xFFF4F4F0u, 0xFF2A3550u, 0xFFF0F0F0u, 0xFF1E3A80u},  // white shirt, navy trousers
    {0xFFC8302Cu, 0xFF303030u, 0xFF202020u, 0xFFC8302Cu},  // red and charcoal
    {0xFF3C7AC8u, 0xFFD8D0B8u, 0xFF704830u, 0xFFF0F0F0u},  // blue and stone
    {0xFFF0C830u, 0xFF404858u, 0xFFF0F0F0u, 0xFF404858u},  // yellow and slate
    {0xFF6A3C90u, 0xFFE8E8E8u, 0xFFF0F0F0u, 0xFF6A3C90u},  // purple and white
    {0xFF2E8A5Au, 0xFF6A5440u, 0xFF3A2A20u, 0xFFE8E0C8u},  // green and brown
};
constexpr std::uint32_t kClubColor = 0xFFB8BCC4u;
// The shadow lies a hair above the ground, as dark as the ball's.
constexpr std::uint32_t kShadowColor = 0x58000000u;
constexpr float kShadowLift = 0.3f;
constexpr float kShadowRadius[2] = {16.0f, 11.0f};
constexpr int kShadowSegments = 12;

std::uint32_t NameHash(const char* name) {
  std::uint32_t hash = 2166136261u;
  for (const char* c = name; c != nullptr && *c != '\0'; ++c)
    hash = (hash ^ static_cast<unsigned char>(*c)) * 16777619u;
  return hash;
}

}  // namespace

GolferOutfit GolferOutfit::Numbered(int number, bool male) {
  const int n = ((number % kOutfits) + kOutfits) % kOutfits;
  // Negative numbers wrap like the outfit does: never a shade below the first.
  const int shade = ((number / kOutfits) % 2 + 2) % 2;
  GolferOutfit outfit;
  outfit.colors[Engine::kPartSkin] = kSkins[shade];
  outfit.colors[Engine::kPartHair] = kHair[male ? 1 : 0];
  outfit.colors[Engine::kPartShirt] = kClothes[n][0];
  outfit.colors[Engine::kPartTrousers] = kClothes[n][1];
  outfit.colors[Engine::kPartShoes] = kClothes[n][2];
  outfit.colors[Engine::kPartCap] = kClothes[n][3];
  outfit.colors[Engine::kPartClub] = kClubColor;
  return outfit;
}

GolferOutfit GolferOutfit::Of(const tagGolferBody& body, const char* name) {
  const DWORD chosen = body.attributes & 0xFFu;
  return Numbered(static_cast<int>(chosen != 0 ? chosen - 1 : NameHash(name) % (2 * kOutfits)), body.IsMale());
}

void BodyC::Pose(const Engine::GolferModel& model, const Engine::GolferPose& pose, const GolferPlace& place,
                 const GolferOutfit& outfit) {
  mModel = &model;
  mPlace = place;
  // A size from a player file outside a golfer's range draws the figure at its own size.
  const float size = std::isfinite(place.height) && place.height > 0.5f && place.height < 1.5f ? place.height : 1.0f;
  mPlace.height = size;
  const float breadth = size * (std::isfinite(place.width) ? std::clamp(place.width, 0.5f, 1.5f) : 1.0f);
  CMatrix4 scale, turn, move;
  D3DXMatrixScaling(&scale, place.lefty ? -breadth : breadth, size, breadth);
  // The figure faces its +z; the aim's target must lie along its -x, so it turns a quarter more.
  D3DXMatrixRotationY(&turn, (std::isfinite(place.facing) ? place.facing : 0.0f) + kPi / 2.0f);
  D3DXMatrixTranslation(&move, place.feet.x, place.feet.y, place.feet.z);
  D3DXMatrixMultiply(&mWorld, &scale, &turn);
  D3DXMatrixMultiply(&mWorld, &mWorld, &move);

  // The mesh is built once per model (and again should a model take the address of one gone).
  const bool built = mMesh.GetModel() == &model && mMesh.GetSkinnedVertices().size() == model.vertices.size() &&
                     mMesh.GetIndices().size() == model.indices.size() / 3 * 3;
  if (!built) {
    mColored = false;
    if (!mMesh.Build(model)) return;
  }
  if (!mColored || !std::equal(std::begin(outfit.colors), std::end(outfit.colors), std::begin(mOutfit.colors))) {
    mOutfit = outfit;
    ColorMesh();
  }
  Repose(pose);
}

void BodyC::ColorMesh() {
  GolferOutfit shown = mOutfit;
  for (std::uint32_t& color : shown.colors) color = ModulatedColor(color, mShade | 0xFF000000u);
  mMesh.ColorParts(shown.colors);
  mColored = true;
}

void BodyC::SetLight(DWORD ambient, DWORD shade) {
  mAmbient = ambient;
  if (shade == mShade) return;
  mShade = shade;
  // A body already coloured takes the shade now: one holding still is not posed again.
  if (mColored && !mMesh.GetSkinnedVertices().empty()) ColorMesh();
}

BodyC::~BodyC() { EndStep(); }

void BodyC::UpdateTextures(bool clothes, bool skin) {
  if (mGolfer == nullptr || (!clothes && !skin)) return;
  const GolferOutfit look = OutfitOf(*mGolfer);
  for (int part = 0; part < Engine::kPartCount; ++part) {
    const bool worn = part != Engine::kPartSkin && part != Engine::kPartHair;
    if (worn ? clothes : skin) mOutfit.colors[part] = look.colors[part];
  }
  // A body not yet built takes the colours with its mesh.
  if (!mMesh.GetSkinnedVertices().empty()) ColorMesh();
}

bool BodyC::HoldsStill(const Engine::GolferModel* model, const void* motion, const GolferPlace& place) const {
  const GolferPlace& held = mStill.place;
  return mStill.held && model == mModel && motion == mStill.motion && held.feet.x == place.feet.x &&
         held.feet.y == place.feet.y && held.feet.z == place.feet.z && held.facing == place.facing &&
         held.height == place.height && held.lefty == place.lefty && held.width == place.width;
}

void BodyC::MarkStill(const void* motion, const GolferPlace& place) { mStill = StillPose{true, motion, place}; }

void BodyC::Repose(const Engine::GolferPose& pose) {
  mStill.held = false;
  mPoseStamp = ++poses;
  if (mModel == nullptr) return;
  CSkinMesh::BoneMatrices(*mModel, pose, mSkin);
  std::vector<CMatrix4> placed(mSkin.size());
  for (std::size_t i = 0; i < mSkin.size(); ++i) D3DXMatrixMultiply(&placed[i], &mSkin[i], &mWorld);
  // A mirrored figure turns its faces inside out; its normals turn back out.
  mMesh.UpdateSkinnedMesh(placed.data(), mPlace.lefty);
}

void BodyC::EndStep() {
  BodyUpdate* step = mStep;
  mStep = nullptr;
  if (step == nullptr) return;
  step->End();
  if (step->AutoDelete()) delete step;
}

void BodyC::SetUpdatable(BodyUpdate* step) {
  EndStep();
  if (step == nullptr) return;
  mStep = step;
  if (step->Begin() == GOLFER_STATE_DONE && mStep == step) EndStep();
}

void BodyC::Update() {
  BodyUpdate* step = mStep;
  if (step != nullptr && step->Update() == GOLFER_STATE_DONE && mStep == step) EndStep();
}

CVector3 BodyC::GetJoint(int bone) const {
  if (mModel == nullptr || bone < 0 || static_cast<std::size_t>(bone) >= mSkin.size()) return CVector3(0, 0, 0);
  const CVector3 rest = mModel->RestJoints()[static_cast<std::size_t>(bone)];
  CMatrix4 m;
  D3DXMatrixMultiply(&m, &mSkin[static_cast<std::size_t>(bone)], &mWorld);
  CVector3 at;
  D3DXVec3TransformCoord(&at, &rest, &m);
  return at;
}

CVector3 BodyC::GetClubHead() const {
  CVector3 lowest(0, 0, 0);
  bool found = false;
  const std::span<const SceneVertex> vertices = GetVertices();
  for (std::size_t i = 0; mModel != nullptr && i < vertices.size(); ++i) {
    if (mModel->vertices[i].part != Engine::kPartClub) continue;
    if (!found || vertices[i].y < lowest.y) lowest = CVector3(vertices[i].x, vertices[i].y, vertices[i].z);
    found = true;
  }
  return lowest;
}

bool BodyC::Draw(Render3D& renderer, const CVector3& eye, bool shadow, const char* label) {
  const std::span<const SceneVertex> vertices = GetVertices();
  const std::span<const std::uint32_t> indices = GetIndices();
  if (mModel == nullptr || vertices.empty() || indices.empty() || !renderer.InScene()) return false;
  const float distance = std::hypot(mPlace.feet.x - eye.x, mPlace.feet.y - eye.y, mPlace.feet.z - eye.z);
  if (distance > kFarthest) return false;
  if (shadow && distance <= kDetailDistance) DrawShadow(renderer);
  renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
  renderer.SetTexture(0, nullptr);
  renderer.SetRenderState(D3DRS_LIGHTING, TRUE);
  renderer.SetRenderState(D3DRS_AMBIENT, mAmbient);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  // The model is closed, so its back faces are hidden behind its front ones: leaving them out
  // halves the pixels shaded. Its faces wind counter-clockwise seen from outside (the figure
  // maker's boxes); a mirrored figure's wind the other way round.
  renderer.SetRenderState(D3DRS_CULLMODE, mPlace.lefty ? D3DCULL_CCW : D3DCULL_CW);
  ScopedDrawLabel named(label);
  const HRESULT drawn =
      renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size()),
                                      static_cast<UINT>(indices.size() / 3), indices.data(), vertices.data());
  renderer.SetRenderState(D3DRS_CULLMODE, D3DCULL_NONE);
  return SUCCEEDED(drawn);
}

void BodyC::DrawShadow(Render3D& renderer) {
  // Under the body's middle, stretched along the line the feet stand on.
  const float along = mPlace.facing;
  const float y = mPlace.feet.y + kShadowLift;
  mShadow.clear();
  for (int i = 0; i < kShadowSegments; ++i) {
    const auto rim = [&](int k) {
      const float a = 2.0f * kPi * static_cast<float>(k) / kShadowSegments;
      const float u = kShadowRadius[0] * std::cos(a) * mPlace.height;
      const float w = kShadowRadius[1] * std::sin(a) * mPlace.height;
      return ColoredVertex(mPlace.feet.x + u * std::sin(along) + w * std::cos(along), y,
                           mPlace.feet.z + u * std::cos(along) - w * std::sin(along), kShadowColor);
    };
    mShadow.insert(mShadow.end(), {ColoredVertex(mPlace.feet.x, y, mPlace.feet.z, kShadowColor), rim(i), rim(i + 1)});
  }
  renderer.DrawOnCourseUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mShadow.size() / 3), mShadow.data());
}

GolferPlace PlaceOf(CPlayer& player) {
  GolferPlace place;
  const Position& at = *player.GetBodyPosition();
  place.feet = APosition(at.x, at.y, at.z);
  place.facing = player.AimAngle();
  place.height = player.GetModelScale();
  place.lefty = player.GetPlayerTraits()->body.IsLeftHanded();
  return place;
}

GolferOutfit OutfitOf(CPlayer& player, GolferPlace* shaped) {
  // The body's look from the creator: its items colour the outfit, its features shape the figure.
  GolferOutfit outfit = GolferOutfit::Of(player.GetPlayerTraits()->body, player.GetName());
  GolferPlace unshaped;
  GolferPlace& place = shaped != nullptr ? *shaped : unshaped;
  if (const Golfer* golfer = player.GetBody())
    Engine::DressFigure(Engine::KernelAppearance(), *golfer, outfit.colors, place.height, place.width);
  return outfit;
}

BodyC* KeptBodyOf(CPlayer& player) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel == nullptr || player.GetBody() == nullptr) return nullptr;
  BodyC& body = kernel->AnimationManager()->BodyOf(*player.GetBody());
  body.SetGolfer(&player);
  return &body;
}

bool PoseGolfer(CPlayer& player, const GolferPlace& place, std::uint64_t nowMs, bool moving, BodyC& figure) {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  if (state == nullptr) return false;
  const tagGolferBody& body = player.GetPlayerTraits()->body;
  const Engine::GolferModel* model = state->golferData.GetFigure(state->golferData.RegisterGolfer("", body));
  if (model == nullptr) return false;
  const Golfer* golfer = player.GetBody();
  const CHGMotion* motion =
      golfer != nullptr ? state->animationManager.FindMotion(state->golferData, golfer->GetMotionName().c_str(), *model)
                        : nullptr;
  // Still, it keeps the pose it holds: neither posed nor skinned again.
  figure.SetGolfer(&player);
  if (!moving && figure.HoldsStill(model, motion, place)) return true;
  Engine::GolferPose pose;
  if (motion != nullptr) {
    const Engine::GolferMotion& keys = motion->GetSKA()->GetMotion();
    const std::uint32_t impact = keys.impactMs == Engine::GolferMotion::kNoImpact ? 0 : keys.impactMs;
    motion->GetSKA()->SampleAt(moving ? golfer->MotionTime(nowMs, impact) : 0, pose);
  }
  GolferPlace dressed = place;
  const GolferOutfit outfit = OutfitOf(player, &dressed);
  figure.Pose(*model, pose, dressed, outfit);
  if (!moving) figure.MarkStill(motion, place);
  return true;
}

namespace {

// The golfer's figure at the origin, turned to the facing, in its motion's first pose; the bone's
// index, -1 without a figure or such a bone.
int PoseStillAtOrigin(CPlayer& player, float facing, const char* bone, BodyC& figure) {
  GolferPlace place;
  place.facing = facing;
  place.height = player.GetModelScale();
  place.lefty = player.GetPlayerTraits()->body.IsLeftHanded();
  return PoseGolfer(player, place, 0, false, figure) ? figure.GetModel()->FindBone(bone) : -1;
}

}  // namespace

float JointHeight(CPlayer& player, float facing, const char* bone) {
  BodyC figure;
  const int joint = PoseStillAtOrigin(player, facing, bone, figure);
  return joint >= 0 ? figure.GetJoint(joint).y : 0.0f;
}

bool BoneBounds(CPlayer& player, float facing, const char* bone, CVector3& low, CVector3& high) {
  BodyC figure;
  const int index = PoseStillAtOrigin(player, facing, bone, figure);
  if (index < 0) return false;
  const std::span<const SceneVertex> vertices = figure.GetVertices();
  bool any = false;
  for (std::size_t i = 0; i < vertices.size() && i < figure.GetModel()->vertices.size(); ++i) {
    if (figure.GetModel()->vertices[i].bone != index) continue;
    const CVector3 at(vertices[i].x, vertices[i].y, vertices[i].z);
    low = any ? CVector3(std::min(low.x, at.x), std::min(low.y, at.y), std::min(low.z, at.z)) : at;
    high = any ? CVector3(std::max(high.x, at.x), std::max(high.y, at.y), std::max(high.z, at.z)) : at;
    any = true;
  }
  return any;
}

std::string GolferDrawLabel(int game, int player, bool followed) {
  return followed ? std::string("golfer") : "golfer " + std::to_string(game) + "-" + std::to_string(player);
}

int DrawRoundGolfers(Render3D& renderer, const CVector3& eye) {
  Engine::KernelState* state = Engine::StateOf(CGolfKernel::GetKernel());
  if (state == nullptr || !renderer.InScene()) return 0;
  struct Seen {
    CPlayer* player;
    float distance;
    int game;
    int index;
  };
  std::vector<Seen> seen;
  for (auto& [id, game] : state->games) {
    Engine::RoundGame* round = game.round.get();
    if (round == nullptr || !round->IsStarted()) continue;
    for (int i = 0; i < round->GetNumPlayers(); ++i) {
      CPlayer* player = round->GetPlayer(i);
      // A golfer whose putt drops is done from its strike on: he stays until his ball has stopped.
      if (player == nullptr || player->GetBody() == nullptr || !player->GetBody()->IsShown() ||
          (round->IsDone(i) && !round->IsBallInFlight(i)))
        continue;
      const Position& at = *player->GetBodyPosition();
      seen.push_back({player, std::hypot(at.x - eye.x, at.y - eye.y, at.z - eye.z), id, i});
    }
  }
  std::sort(seen.begin(), seen.end(), [](const Seen& a, const Seen& b) { return a.distance < b.distance; });
  // As many as the count in effect are seen. Of the moving count, 0 sets no limit (the records
  // start empty until a quality level fills them).
  const CRenderSettings& settings = state->renderSettings;
  const std::size_t visible = settings.WorkingNumVisibleGolfers();
  const std::size_t moving = settings.NumberMovingGolfers() > 0 ? settings.NumberMovingGolfers() : seen.size();
  const std::uint64_t now = Platform::GetClock().NowMs();
  const bool shadows = state->machineSettings.GolferShadow();
  // Near golfers cast into the course's shadow map; without one they keep their own soft shadow.
  CRManager* course = GetCourseRender();
  // They stand in the course's light, as its ground does.
  const SkyLook look = course != nullptr && course->IsReady() ? course->CurrentSky() : SkyLook{};
  const DWORD ambient = course != nullptr && course->IsReady() ? look.ambient : BodyC::kOwnSkyLight;
  const DWORD shade = course != nullptr && course->IsReady() ? CRTerrain::GroundShade(look) : 0xFFFFFFFFu;
  CRShadowMap* map = shadows && course != nullptr ? course->GetCRShadowMap() : nullptr;
  // The golfer the view follows, and so the shot it shows, is told apart from the others.
  const auto view = state->cameras.find(0);
  const Camera* camera = view != state->cameras.end() ? view->second.get() : nullptr;
  int drawn = 0;
  for (std::size_t i = 0; i < seen.size() && i < visible; ++i) {
    CPlayer& player = *seen[i].player;
    // Each golfer's own body: its mesh is built and coloured once, then only posed.
    BodyC* kept = KeptBodyOf(player);
    if (kept == nullptr) continue;
    BodyC& figure = *kept;
    figure.SetLight(ambient, shade);
    // Those past the moving count, or culled still at the hole's set-up, hold their pose.
    const bool moves = i < moving && player.GetBody()->CanMove();
    if (!PoseGolfer(player, PlaceOf(player), now, moves, figure)) continue;
    // A pose held keeps the shadow it laid.
    const bool cast =
        map != nullptr && seen[i].distance <= BodyC::kDetailDistance &&
        map->CastShadow(figure.GetVertices().data(), figure.GetVertices().size(), figure.GetIndices().data(),
                        figure.GetIndices().size(), ShadowKey{&figure, figure.GetPoseStamp()});
    const bool followed = camera != nullptr && camera->GetFollowingGame() == seen[i].game &&
                          camera->GetFollowingPlayer() == seen[i].index;
    if (figure.Draw(renderer, eye, shadows && !cast, GolferDrawLabel(seen[i].game, seen[i].index, followed).c_str()))
      ++drawn;
  }
  return drawn;
}
