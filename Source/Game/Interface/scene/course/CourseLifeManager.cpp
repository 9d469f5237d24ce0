/*
 * Fills a hole with what the course's ini file describes: actors, sprinklers and marks of wear,
 * then moves, draws and sounds them. InitFromIniFile reads the sections and links templates and
 * sources; InitCourseLife then places everything for one hole, and needs those sources to be
 * there. After that Advance moves paths and particles by the clock, while DrawScene draws actors
 * and particles and plays sounds as seen from the eye; DrawImperfections is a call of its own.
 * Actors, paths, sounds and imperfections point into the loaded sections, so they are always
 * dropped before the sections are.
 */
#include "scene/course/CourseLifeManager.h"

#include <strings.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <optional>

#include "Engine/ProfileSection.h"
#include "Sound/SoundPlacement.h"
#include "Utils/IniDocument.h"
#include "Utils/Utils.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/device/Render3D.h"
#include "model/kernel/GolfKernel.h"
#include "model/math/ColorPacking.h"
#include "model/math/GridSample.h"
#include "model/math/Random.h"
#include "model/settings/CachedProfileC.h"
#include "model/sound/AudioSample.h"
#include "model/sound/SoundManager.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"

namespace {

constexpr float kTurn = 6.2831853f;

// The seed of a source's draws on a hole.
std::uint32_t SeedOf(DWORD sourceId, CHole* hole) {
  const std::uint32_t holeNumber = hole != nullptr ? hole->GetHoleNumber() : 0;
  // Seeding by source and hole gives a hole the same actors on each visit, and gives two sources
  // different draws. Source 3 on hole 2 gets 1 + 2931 + 262142 = 265074. Without a hole the number
  // 0 is used. Overflow just wraps, the arithmetic being unsigned.
  return 1u + sourceId * 977u + holeNumber * 131071u;
}

constexpr float kInchesPerYard = 36.0f;
constexpr std::uint64_t kFrameMs = 33;
// The most particle frames one advance catches up on.
constexpr std::uint64_t kMostFrames = 30;

// A 3-D sample of the kernel's sound driver playing the install's sound file; null when there is
// no driver or the file does not load.
std::unique_ptr<AudioSample> KernelSound(const std::string& file) {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel == nullptr || kernel->SoundManager() == nullptr) return nullptr;
  char install[MAX_PATH] = {};
  GetInstallDir(install);
  // Built as a string of its own because Create is handed a writable character pointer.
  std::string path = std::string(install) + "\\" + file;
  auto sample = std::make_unique<Sample3D>(kernel->SoundManager()->Get3DDriver(), 0);
  if (sample->Create(true, path.data()) == 0) return nullptr;
  return sample;
}

// Gives every section type a maker of one and the same signature, so ReadSection can keep them in
// a plain table of function pointers.
template <typename T>
std::unique_ptr<CourseLifeIniFileSection> Made() {
  return std::make_unique<T>();
}

}  // namespace

// Floats are compared exactly on purpose: the same draws give the same bits, so laying a hole
// again with nothing changed compares equal and LayImperfections can skip the rebuild.
bool CourseLifeManager::Imperfection::operator==(const Imperfection& other) const {
  return actorTemplate == other.actorTemplate && position.x == other.position.x && position.y == other.position.y &&
         position.z == other.position.z && angle == other.angle && size == other.size;
}

float CourseLifeManager::CurrentUpkeep() const {
  const float upkeep = mCourse != nullptr ? mCourse->GetUpkeep() : 1.0f;
  // A level that is not one is taken as kept.
  return std::isfinite(upkeep) ? std::clamp(upkeep, 0.0f, 1.0f) : 1.0f;
}

// Lays the current hole's imperfections again when the upkeep has changed, or always when forced.
// The answer is whether the places changed, not whether the level did: with at most 10 instances,
// upkeep 0.80 and 0.79 both round to 2 marks, so going from one to the other answers false.
bool CourseLifeManager::UpdateUpkeep(bool force) {
  const float upkeep = CurrentUpkeep();
  if (!force && upkeep == mLaidUpkeep) return false;
  mLaidUpkeep = upkeep;
  return LayImperfections(mCourse != nullptr ? mCourse->GetHole(mCourse->GetCurrentHole()) : nullptr, upkeep);
}

// Collects the imperfection templates that belong to the ground the hole lies on. For a composite
// course that ground is another course, whose sections are read by a second manager kept in
// mGroundLife until a hole on different ground is asked for. The pointers returned belong to that
// manager, or to this one for a plain course, and die with its sections.
std::vector<ActorTemplate*> CourseLifeManager::ImperfectionTemplates(CHole* hole) {
  CourseLifeManager* life = this;
  if (auto* composite = dynamic_cast<CompositeCourse*>(mCourse); composite != nullptr && hole != nullptr) {
    // Hole numbers start at 1 and the composite's holes at 0.
    CCourse* ground = composite->GetHoleCourse(static_cast<int>(hole->GetHoleNumber()) - 1);
    if (ground != mGroundCourse) {
      mGroundLife.reset();
      mGroundCourse = ground;
      if (ground != nullptr) {
        mGroundLife = std::make_unique<CourseLifeManager>(ground);
        // Only the sections are wanted from this manager. InitCourseLife is not called on it, so
        // it holds no actors, sounds or particles.
        mGroundLife->InitFromIniFile();
        ground->ReleaseCourseIniFile();
      }
    }
    life = mGroundLife.get();
  }
  std::vector<ActorTemplate*> templates;
  if (life == nullptr) return templates;
  for (const auto& section : life->mSections)
    if (section->GetSectionType() == CLSECTION_TEMPLATE) {
      auto* actorTemplate = static_cast<ActorTemplate*>(section.get());
      if (actorTemplate->IsImperfection()) templates.push_back(actorTemplate);
    }
  return templates;
}

// Finds places by trial: it draws a spot near a tee, the line of play or the green, then refuses
// it if the surface, height, pin or a neighbour forbids it. It stops at the wanted count or when
// the tries run out, so it can return fewer than wanted. Without terrain or a hole line it returns
// none.
std::vector<CourseLifeManager::Imperfection> CourseLifeManager::WearPlaces(ActorTemplate& actorTemplate, CHole& hole,
                                                                           int wanted) {
  std::vector<Imperfection> places;
  const int line = hole.TotalHoleLinePoints();
  if (mCourse == nullptr || !mCourse->HasTerrain() || line < 1) return places;
  const CourseData::TerrainGrid& grid = mCourse->GetTerrainGrid();
  const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
  const int most = std::clamp(actorTemplate.GetMaxInstances(), 0, kMostImperfections);
  // The draws: a seed of the course, the hole and the template, so each wears alike on every run.
  const GUID guid = mCourse->GetGuid();
  std::uint32_t seed = 2166136261u;
  const auto mix = [&seed](const void* bytes, std::size_t count) {
    for (std::size_t i = 0; i < count; ++i) seed = (seed ^ static_cast<const unsigned char*>(bytes)[i]) * 16777619u;
  };
  const UINT holeNumber = hole.GetHoleNumber();
  mix(&guid, sizeof guid);
  mix(&holeNumber, sizeof holeNumber);
  // The name is part of the seed, so renaming a template moves all its places.
  mix(actorTemplate.GetName().GetString(), static_cast<std::size_t>(actorTemplate.GetName().GetLength()));
  Random random(seed);
  // A float holds 24 significant bits. Dropping the low eight of a 32-bit draw therefore keeps the
  // quotient exact and below 1; a value rounded up to 1 would pick a tee set past the last one
  // further down.
  const auto draw = [&random] { return static_cast<float>(random.Generate() >> 8) / 16777216.0f; };

  // Where play wears the ground: the tee boxes, the line of play and the green's surrounds.
  const APosition first = hole.HoleLine(0);
  const APosition last = hole.HoleLine(line - 1);
  // The distance along the hole line up to each point, measured on the flat. Legs of 9000 and 5000
  // inches give 0, 9000 and 14000.
  std::vector<float> reach(static_cast<std::size_t>(line), 0.0f);
  for (int i = 1; i < line; ++i) {
    const APosition a = hole.HoleLine(i - 1), b = hole.HoleLine(i);
    reach[static_cast<std::size_t>(i)] = reach[static_cast<std::size_t>(i) - 1] + std::hypot(b.x - a.x, b.z - a.z);
  }
  const float length = reach.back();
  const float playX = last.x - first.x, playZ = last.z - first.z;
  // The heading from the first point of the line to the last, 0 along z and turning towards x, the
  // same sense in which BuildImperfectionPatches turns a patch.
  const float playAngle = playX == 0.0f && playZ == 0.0f ? 0.0f : std::atan2(playX, playZ);
  const APosition pin = hole.PinPlacement();
  const DWORD mask = actorTemplate.GetTerrainMask();
  const float apart = actorTemplate.GetExclusionDistance();
  constexpr float kTeeReach = 15.0f * kInchesPerYard;
  constexpr float kLineReach = 25.0f * kInchesPerYard;
  constexpr float kGreenReach = 30.0f * kInchesPerYard;
  constexpr int kTriesEach = 24;
  // The tries are bounded by the most places, not the wanted: fewer wanted are the first of more.
  for (int tries = most * kTriesEach; tries > 0 && static_cast<int>(places.size()) < std::min(wanted, most); --tries) {
    // Every try takes the same draws whatever comes of it, so one refusal moves no other place.
    const float zone = draw(), a = draw(), b = draw(), c = draw(), turn = draw(), grow = draw();
    float x = 0.0f, z = 0.0f;
    if (zone < 1.0f / 3.0f) {
      const APosition tee = hole.TeePosition(static_cast<TeeType>(static_cast<int>(c * CourseData::kTeeSets)));
      // The square root spreads the places evenly over the disc: b of 0.25 gives half the radius,
      // and half the radius holds a quarter of the area. Without it they would crowd round the
      // tee.
      const float angle = a * kTurn, distance = std::sqrt(b) * kTeeReach;
      x = tee.x + std::cos(angle) * distance;
      z = tee.z + std::sin(angle) * distance;
    } else if (zone < 2.0f / 3.0f || length <= 0.0f) {
      // Along the line by its length, to one side of it or the other.
      const float along = a * length;
      int leg = 1;
      while (leg + 1 < line && reach[static_cast<std::size_t>(leg)] < along) ++leg;
      const APosition from = hole.HoleLine(std::max(leg - 1, 0)), to = hole.HoleLine(std::min(leg, line - 1));
      const float legLength = std::hypot(to.x - from.x, to.z - from.z);
      const float share = legLength > 0.0f
                              ? std::clamp((along - reach[static_cast<std::size_t>(leg) - 1]) / legLength, 0.0f, 1.0f)
                              : 0.0f;
      const float side = (b * 2.0f - 1.0f) * kLineReach;
      // The leg's unit direction; (-uz, ux) is square to it and carries the sideways shift. A leg
      // of no length has no direction, so both parts and the share are 0 and the place falls on
      // the leg's first point.
      const float ux = legLength > 0.0f ? (to.x - from.x) / legLength : 0.0f;
      const float uz = legLength > 0.0f ? (to.z - from.z) / legLength : 0.0f;
      x = from.x + (to.x - from.x) * share - uz * side;
      z = from.z + (to.z - from.z) * share + ux * side;
    } else {
      const float angle = a * kTurn, distance = std::sqrt(b) * kGreenReach;
      x = last.x + std::cos(angle) * distance;
      z = last.z + std::sin(angle) * distance;
    }
    int column = 0, row = 0;
    if (!NearestGridSample(grid, mesh, x, z, column, row)) continue;
    const BYTE surface = grid.surfaces[static_cast<std::size_t>(row) * static_cast<std::size_t>(grid.columns) +
                                       static_cast<std::size_t>(column)];
    // Never on the water, whatever the mask says.
    if (surface >= 32 || (mask & (1u << surface)) == 0 || surface == CourseData::SURFACE_WATER) continue;
    float height = 0.0f;
    CVector3 normal;
    if (!CRTerrain::GroundAt(grid, mesh, x, z, height, normal)) continue;
    if (height < actorTemplate.GetMinElevation() || height > actorTemplate.GetMaxElevation()) continue;
    if ((x - pin.x) * (x - pin.x) + (z - pin.z) * (z - pin.z) < actorTemplate.GetMinPinProximitySq()) continue;
    // Only places of this same template are compared, so marks of different templates may overlap.
    if (apart > 0.0f && std::any_of(places.begin(), places.end(), [&](const Imperfection& laid) {
          return (laid.position.x - x) * (laid.position.x - x) + (laid.position.z - z) * (laid.position.z - z) <
                 apart * apart;
        }))
      continue;
    Imperfection place;
    place.actorTemplate = &actorTemplate;
    place.position = CVector3(x, height, z);
    // A divot is cut along the line of play; what is not cut that way lies at any turn.
    place.angle = actorTemplate.GetOrient() == ACTOR_ORIENT_FIXED ? playAngle + (turn - 0.5f) * 0.6f : turn * kTurn;
    // Sizes run from 0.8 to 1.2 times the template's own.
    place.size = actorTemplate.GetImperfectionSize() * (0.8f + 0.4f * grow);
    places.push_back(place);
  }
  return places;
}

// Works out the whole set anew and swaps it in only if it differs, answering whether it did. The
// number per template is its maximum times the wear: 40 instances at upkeep 0.7 give 12, and at
// upkeep 1 none. A null hole gives an empty set, which clears what was laid. Each template's
// places are appended together, and DrawImperfections depends on that grouping.
bool CourseLifeManager::LayImperfections(CHole* hole, float upkeep) {
  std::vector<Imperfection> laid;
  if (hole != nullptr) {
    const float wear = 1.0f - upkeep;
    for (ActorTemplate* actorTemplate : ImperfectionTemplates(hole)) {
      if (!actorTemplate->GetUpkeepEnabled()) continue;
      const int most = std::clamp(actorTemplate->GetMaxInstances(), 0, kMostImperfections);
      // A poorer upkeep lays the first places of the same draws, and more of them.
      const auto wanted = static_cast<int>(std::lround(static_cast<float>(most) * wear));
      if (wanted == 0) continue;
      const std::vector<Imperfection> places = WearPlaces(*actorTemplate, *hole, wanted);
      laid.insert(laid.end(), places.begin(), places.end());
    }
  }
  if (laid == mImperfections) return false;
  mImperfections = std::move(laid);
  BuildImperfectionPatches();
  return true;
}

// Lays a grid of kPatchSide by kPatchSide vertices over the ground for each imperfection, in the
// order of mImperfections. DrawImperfections finds a patch by its index alone, so the two lists
// must change together. Returning early without terrain leaves them matched, since WearPlaces lays
// nothing there either.
void CourseLifeManager::BuildImperfectionPatches() {
  mPatches.clear();
  if (mCourse == nullptr || !mCourse->HasTerrain()) return;
  const CourseData::TerrainGrid& grid = mCourse->GetTerrainGrid();
  const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
  for (const Imperfection& laid : mImperfections) {
    const float across = std::cos(laid.angle), along = std::sin(laid.angle);
    for (int r = 0; r < kPatchSide; ++r)
      for (int c = 0; c < kPatchSide; ++c) {
        const float u = static_cast<float>(c) / static_cast<float>(kPatchSide - 1);
        const float v = static_cast<float>(r) / static_cast<float>(kPatchSide - 1);
        // The patch's own axes, turned by its angle about the up axis.
        const float sideways = (u - 0.5f) * laid.size, forward = (v - 0.5f) * laid.size;
        // At angle 0 the patch's forward axis runs along z; at a quarter turn it runs along x.
        const float x = laid.position.x + sideways * across + forward * along;
        const float z = laid.position.z - sideways * along + forward * across;
        // The answer of GroundAt is not looked at here, so height and normal start with usable
        // values: the height of the patch's centre and straight up.
        float height = laid.position.y;
        CVector3 normal(0.0f, 1.0f, 0.0f);
        CRTerrain::GroundAt(grid, mesh, x, z, height, normal);
        SceneVertex vertex = ColoredVertex(x, height, z, 0xFFFFFFFFu);
        vertex.nx = normal.x;
        vertex.ny = normal.y;
        vertex.nz = normal.z;
        vertex.u = u;
        vertex.v = v;
        mPatches.push_back(vertex);
      }
  }
}

// Draws the laid patches that are within their template's fade distance and answers how many. It
// needs an open scene. The stored patches are copied before they are changed, because the shift
// towards the eye differs from one view to the next.
int CourseLifeManager::DrawImperfections(Render3D& renderer, const CVector3& eye, D3DCOLOR shade, D3DCOLOR ambient) {
  if (!renderer.InScene() || mImperfections.empty()) return 0;
  constexpr std::size_t kPoints = static_cast<std::size_t>(kPatchSide) * kPatchSide;
  int drawn = 0;
  renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
  renderer.SetRenderState(D3DRS_LIGHTING, TRUE);
  renderer.SetRenderState(D3DRS_AMBIENT, ambient);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
  // Patches are tested against depth but do not write it, so overlapping marks blend instead of
  // cutting each other out. Depth writes and blending are set back after the loop.
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, FALSE);
  ScopedDrawLabel label("imperfections");
  // A draw per template, of its imperfections in view.
  for (std::size_t start = 0; start < mImperfections.size();) {
    ActorTemplate* actorTemplate = mImperfections[start].actorTemplate;
    std::size_t end = start;
    while (end < mImperfections.size() && mImperfections[end].actorTemplate == actorTemplate) ++end;
    const ActorTexture* texture = actorTemplate->GetTexture();
    mPatchScratch.clear();
    mPatchIndices.clear();
    // Without its picture an imperfection would lie as a bare square: it is left out.
    for (std::size_t i = start; texture != nullptr && texture->IsLoaded() && i < end; ++i) {
      const CVector3 offset = mImperfections[i].position - eye;
      const float fade = actorTemplate->GetFadeDist();
      if (fade > 0.0f && offset.LengthSq() > fade * fade) continue;
      const auto first = static_cast<std::uint32_t>(mPatchScratch.size());
      for (std::size_t p = 0; p < kPoints; ++p) {
        SceneVertex vertex = mPatches[i * kPoints + p];
        // Drawn where the ground is, a hair nearer the eye along its ray, so the ground drawn
        // before does not hide it and it stands on the screen where the ground does.
        const CVector3 toEye(eye.x - vertex.x, eye.y - vertex.y, eye.z - vertex.z);
        const float distance = std::sqrt(toEye.LengthSq());
        if (distance > 0.0f) {
          // The shift is first a length, then divided by the distance into a share of the ray.
          // From 5000 inches away it is 5000 * 0.0004 = 2 inches. Close up at least half an inch
          // is used, but never more than half the way: 0.6 inches away it is 0.3, so a vertex
          // can't reach or pass the eye.
          const float pull = std::min(std::max(0.5f, distance * 4.0e-4f), distance * 0.5f) / distance;
          vertex.x += toEye.x * pull;
          vertex.y += toEye.y * pull;
          vertex.z += toEye.z * pull;
        }
        vertex.color = shade;
        mPatchScratch.push_back(vertex);
      }
      for (int r = 0; r + 1 < kPatchSide; ++r)
        for (int c = 0; c + 1 < kPatchSide; ++c) {
          // Two triangles for each cell of the patch; first moves the indices to where this patch
          // begins in the shared scratch list.
          const std::uint32_t a = first + static_cast<std::uint32_t>(r * kPatchSide + c);
          const std::uint32_t b = a + static_cast<std::uint32_t>(kPatchSide);
          mPatchIndices.insert(mPatchIndices.end(), {a, b, a + 1, a + 1, b, b + 1});
        }
      ++drawn;
    }
    // Indices are present only if the texture was there and loaded, so the texture needs no null
    // test inside.
    if (!mPatchIndices.empty()) {
      renderer.SetTexture(0, texture->GetTexture());
      renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(mPatchScratch.size()),
                                      static_cast<UINT>(mPatchIndices.size() / 3), mPatchIndices.data(),
                                      mPatchScratch.data());
    }
    start = end;
  }
  renderer.SetTexture(0, nullptr);
  renderer.SetRenderState(D3DRS_ZWRITEENABLE, TRUE);
  renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  return drawn;
}

// Takes only the ini file's path and the terrain's bounds; nothing is read until InitFromIniFile.
// The bounds are not refreshed later, so the course needs its terrain before the manager is made.
// Without an ini file the path stays empty and InitFromIniFile answers false.
CourseLifeManager::CourseLifeManager(CCourse* course) : mCourse(course) {
  if (course == nullptr) return;
  if (CachedProfileC* ini = course->GetCourseIniFile()) mRootPath = ini->GetIniFile();
  if (course->HasTerrain()) {
    mWorldMin = course->GetTerrainMesh().GetMinCoords();
    mWorldMax = course->GetTerrainMesh().GetMaxCoords();
  }
}

CourseLifeManager::~CourseLifeManager() { CleanUp(); }

// Null while the actor is out of hearing, since PlaceSounds keeps samples only for the actors
// heard.
AudioSample* CourseLifeManager::GetActorSound(const Actor* actor) const {
  const auto found = mSounds.find(actor);
  return found != mSounds.end() ? found->second.get() : nullptr;
}

// Only an actor on a path can be gone. It stays in mActors until CleanUpCourseLife and is merely
// left out of view and hearing.
bool CourseLifeManager::IsGone(const Actor* actor) const {
  const auto found = mPaths.find(actor);
  return found != mPaths.end() && found->second.gone;
}

void CourseLifeManager::Problem(const std::string& section, const std::string& why) {
  mProblems.push_back(section + ": " + why);
}

// Looks only among the sections already accepted, ignoring case, and the first of that name wins.
// While the file is loading, a section is therefore found only once its own pass has taken it.
CourseLifeIniFileSection* CourseLifeManager::FindSection(const std::string& name) const {
  for (const auto& section : mSections) {
    if (strcasecmp(section->GetName().GetString(), name.c_str()) == 0) return section.get();
  }
  return nullptr;
}

// Makes the object for the kind named, ignoring case, and lets it read its own section. An unknown
// kind and a section that fails to read both give null and leave a note among the problems.
std::unique_ptr<CourseLifeIniFileSection> CourseLifeManager::ReadSection(ProfileC& ini, const std::string& name,
                                                                         const std::string& kind) {
  static const struct {
    const char* kind;
    std::unique_ptr<CourseLifeIniFileSection> (*make)();
  } kKinds[] = {
      {"Geometry", Made<ActorGeometry>},
      {"Texture", Made<ActorTexture>},
      {"Sound", Made<ActorSound>},
      {"Template", Made<ActorTemplate>},
      {"Source", Made<Source>},
      {"WorldSource", Made<WorldSource>},
      {"GolferSource", Made<GolferSource>},
      {"DynamicTreeSource", Made<DynamicTreeSource>},
  };
  for (const auto& entry : kKinds) {
    if (strcasecmp(entry.kind, kind.c_str()) != 0) continue;
    std::unique_ptr<CourseLifeIniFileSection> section = entry.make();
    if (section->InitFromIniFile(&ini, name.c_str())) return section;
    Problem(name, section->GetProblem());
    return nullptr;
  }
  Problem(name, "no course-life kind " + kind);
  return nullptr;
}

// Answers false only when there is no path or the file does not load. A bad section does not fail
// the load: it is noted and dropped, and so is whatever needs it. A template that names a missing
// texture goes, and then any source that names that template goes too.
bool CourseLifeManager::InitFromIniFile() {
  CleanUp();
  mProblems.clear();
  Utils::IniDocument document;
  if (mRootPath.IsEmpty() || Utils::LoadIniFile(mRootPath.GetString(), document) != ERROR_SUCCESS) return false;
  CachedProfileC ini(mRootPath.GetString());
  std::vector<std::unique_ptr<CourseLifeIniFileSection>> read;
  for (const std::string& name : document.SectionNames()) {
    const std::optional<std::string> kind = Engine::ProfileValue(ini, name.c_str(), "CourseLife");
    if (!kind) continue;  // a section of the course's own
    if (auto section = ReadSection(ini, name, *kind)) read.push_back(std::move(section));
  }
  // What templates name loads first, then the templates, then the sources that name them.
  const auto kindOf = [](CourseLifeIniFileSection& section) {
    // This relies on the order of the enum: every type from CLSECTION_SOURCE upwards is cast to
    // Source below.
    const CourseLifeIniSectionE type = section.GetSectionType();
    return type == CLSECTION_TEMPLATE ? 1 : (type >= CLSECTION_SOURCE ? 2 : 0);
  };
  for (int pass = 0; pass < 3; ++pass) {
    for (auto& section : read) {
      // Sections moved out or refused in an earlier pass are null by now and are passed over.
      if (section == nullptr || kindOf(*section) != pass) continue;
      bool linked = true;
      if (pass == 1) linked = LinkTemplate(static_cast<ActorTemplate&>(*section));
      if (pass == 2) linked = LinkSource(static_cast<Source&>(*section));
      if (!linked) {
        section.reset();
        continue;
      }
      if (pass == 2) {
        auto* source = static_cast<Source*>(section.get());
        if (auto* world = dynamic_cast<WorldSource*>(source)) world->SetWorldExtents(mWorldMin, mWorldMax);
        mSources.push_back(source);
      }
      mSections.push_back(std::move(section));
    }
  }
  CreateSourcesFromTemplates();
  return true;
}

// Fills in the sources that name a template source to copy from. It waits until every source has
// been accepted, so a source may stand before its pattern in the file. The loop runs over a copy
// of the list because Forget erases from mSources.
void CourseLifeManager::CreateSourcesFromTemplates() {
  for (Source* source : std::vector<Source*>(mSources)) {
    if (!source->IsTemplatizedSource()) continue;
    CourseLifeIniFileSection* from = FindSection(source->GetFromName());
    if (from == nullptr || from->GetSectionType() != CLSECTION_TEMPLATE_SOURCE) {
      Problem(source->GetName().GetString(), "no template source " + source->GetFromName());
      Forget(source);
      continue;
    }
    source->InitFromTemplate(static_cast<Source*>(from));
  }
}

// The source must be in both lists, as erasing at the end iterator is undefined. It leaves
// mSources first, because removing it from mSections destroys it.
void CourseLifeManager::Forget(Source* source) {
  mSources.erase(std::find(mSources.begin(), mSources.end(), source));
  mSections.erase(std::find_if(mSections.begin(), mSections.end(),
                               [source](const auto& section) { return section.get() == source; }));
}

// Resolves the names a template gives into pointers. All of them are looked up before any is set,
// and a single missing one refuses the template. Texture and sound may be left unnamed and are
// then null.
bool CourseLifeManager::LinkTemplate(ActorTemplate& actorTemplate) {
  // The section of that name and type; null (a problem noted) when there is none.
  auto named = [&](const std::string& wanted, CourseLifeIniSectionE type, const char* what) {
    CourseLifeIniFileSection* section = FindSection(wanted);
    if (section != nullptr && section->GetSectionType() == type) return section;
    Problem(actorTemplate.GetName().GetString(), std::string("no ") + what + " " + wanted);
    return static_cast<CourseLifeIniFileSection*>(nullptr);
  };
  // An imperfection needs no shape; one it names must be there all the same.
  CourseLifeIniFileSection* geometry = nullptr;
  CourseLifeIniFileSection* texture = nullptr;
  CourseLifeIniFileSection* sound = nullptr;
  if ((!actorTemplate.IsImperfection() || !actorTemplate.GetGeometryName().empty()) &&
      (geometry = named(actorTemplate.GetGeometryName(), CLSECTION_GEOMETRY, "geometry")) == nullptr)
    return false;
  if (!actorTemplate.GetTextureName().empty() &&
      (texture = named(actorTemplate.GetTextureName(), CLSECTION_TEXTURE, "texture")) == nullptr)
    return false;
  if (!actorTemplate.GetSoundName().empty() &&
      (sound = named(actorTemplate.GetSoundName(), CLSECTION_SOUND, "sound")) == nullptr)
    return false;
  actorTemplate.SetGeometry(static_cast<ActorGeometry*>(geometry));
  actorTemplate.SetTexture(static_cast<ActorTexture*>(texture));
  actorTemplate.SetSound(static_cast<ActorSound*>(sound));
  return true;
}

// The weights run parallel to the names and must be as many. A source refused halfway keeps the
// templates added so far, which does no harm because the caller destroys it.
bool CourseLifeManager::LinkSource(Source& source) {
  const std::vector<std::string>& names = source.GetTemplateNames();
  const std::vector<float>& weights = source.GetTemplateWeights();
  for (std::size_t i = 0; i < names.size(); ++i) {
    CourseLifeIniFileSection* section = FindSection(names[i]);
    if (section == nullptr || section->GetSectionType() != CLSECTION_TEMPLATE) {
      Problem(source.GetName().GetString(), "no template " + names[i]);
      return false;
    }
    source.AddTemplate(static_cast<ActorTemplate*>(section), weights[i]);
  }
  return true;
}

// Replaces all that lives on the course with what belongs to this hole. The clean-up comes first
// because it gives back the templates' instance counts, which PlaceActors checks before making an
// actor.
void CourseLifeManager::InitCourseLife(CHole* hole) {
  CleanUpCourseLife();
  for (Source* source : mSources) {
    // A template source is a pattern, not a place.
    if (source->GetSectionType() != CLSECTION_TEMPLATE_SOURCE && source->FindIfSourceExists(hole))
      PlaceActors(*source, hole);
  }
  StartSprinklers(hole);
  UpdateVisibleActors();
  // Storing the level here means UpdateUpkeep does nothing until the upkeep really changes.
  mLaidUpkeep = CurrentUpkeep();
  LayImperfections(hole, mLaidUpkeep);
}

// Reads Sprinkler1, Sprinkler2 and so on from the hole's section and stops at the first number not
// there, so a gap hides the ones after it. A malformed line is skipped without ending the count.
// Each head adds two engines to mParticles, a jet and a mist, but one entry to mSprinklerHeads.
void CourseLifeManager::StartSprinklers(CHole* hole) {
  if (hole == nullptr || mCourse == nullptr) return;
  CachedProfileC* ini = mCourse->GetCourseIniFile();
  if (ini == nullptr) return;
  const std::string section = "Hole " + std::to_string(hole->GetHoleNumber());
  for (int i = 1;; ++i) {
    const std::optional<std::string> line =
        Engine::ProfileValue(*ini, section.c_str(), ("Sprinkler" + std::to_string(i)).c_str());
    if (!line) break;
    float x = 0.0f, z = 0.0f;
    char rest = 0;
    // A line that is not two finite numbers is passed over.
    if (std::sscanf(line->c_str(), "%f %f %c", &x, &z, &rest) != 2 || !std::isfinite(x) || !std::isfinite(z) ||
        std::fabs(x) > 1.0e5f || std::fabs(z) > 1.0e5f)
      continue;
    CVector3 head(x * kInchesPerYard, 0.0f, z * kInchesPerYard);
    if (mCourse->HasTerrain()) head.y = mCourse->GetTerrainHeight(head.x, head.z);
    mSprinklerHeads.push_back(head);
    auto jet = std::make_unique<Sprinkler>();
    jet->SetupParticles(kJetParticles);
    auto mist = std::make_unique<SprinklerMist>();
    mist->SetupParticles(kMistParticles);
    for (ParticleEngine* engine : {static_cast<ParticleEngine*>(jet.get()), static_cast<ParticleEngine*>(mist.get())})
      engine->Move(APosition(head.x, head.y, head.z));
    mParticles.push_back(std::move(jet));
    mParticles.push_back(std::move(mist));
  }
}

// Makes up to the wanted number of tries, so refusals leave fewer actors than wanted. Tries are
// taken in groups, and a refused try uses up a place in its group like any other. The seed set
// first makes the outcome the same whenever this source fills this hole.
void CourseLifeManager::PlaceActors(Source& source, CHole* hole) {
  source.Seed(SeedOf(source.GetID(), hole));
  const int wanted = source.GetMaxAllowableActors(1.0f);
  DWORD groupLeft = 0;
  for (int i = 0; i < wanted && mActors.GetSize() < kMaxCourseLifeActors; ++i) {
    if (groupLeft == 0) {
      source.StartGroup();
      groupLeft = source.DrawGroupSize();
    }
    --groupLeft;
    // Every draw is taken whatever comes of it, so one refusal does not move the others.
    ActorTemplate* actorTemplate = source.GetActorTemplate(false, source.Draw());
    CVector3 position = source.GetStartingPosition(true, actorTemplate);
    const bool kept = source.Draw() < source.GetProbability();
    const float angle = source.Draw() * kTurn;
    if (actorTemplate == nullptr || !kept || !actorTemplate->CanCreateNewActor()) continue;
    // The drawn height is replaced by the ground's before the elevation limits are tested, so the
    // limits apply to the terrain.
    if (mCourse != nullptr && mCourse->HasTerrain()) position.y = mCourse->GetTerrainHeight(position.x, position.z);
    if (position.y < actorTemplate->GetMinElevation() || position.y > actorTemplate->GetMaxElevation()) continue;
    if (hole != nullptr && actorTemplate->GetMinPinProximitySq() > 0.0f) {
      const APosition pin = hole->PinPlacement();
      const float dx = position.x - pin.x;
      const float dz = position.z - pin.z;
      if (dx * dx + dz * dz < actorTemplate->GetMinPinProximitySq()) continue;
    }
    // mActors holds plain pointers and owns them. CleanUpCourseLife deletes each actor and takes
    // back the instance counted at the end of this loop.
    auto* actor = new Actor(actorTemplate);
    actor->SetPosition(position.x, position.y, position.z);
    const float facing = actorTemplate->GetOrient() == ACTOR_ORIENT_RANDOM ? angle : source.GetAngle();
    SetWorld(*actor, facing);
    if (actorTemplate->HasPath()) {
      // The turn's draw also sets the pace, so a path takes no draw of its own.
      actor->SetPathSpeedMult(0.6f + 0.4f * std::fmod(angle * 7.0f, 1.0f));
      PathState path;
      // The place drawn is the centre of the circle, not a point on it: the first Advance moves
      // the actor out to the radius.
      path.centre = position;
      path.baseAngle = facing;
      path.startAngle = actorTemplate->GetPathStart() == ACTOR_PATH_START_RANDOM ? angle : 0.0f;
      mPaths[actor] = path;
    }
    mActors.Add(actor);
    actorTemplate->IncrementInstanceCount();
  }
}

// Builds the actor's matrix afresh from its position, its template's scale and the angle. It must
// therefore follow any SetPosition, or the actor is drawn where it was before.
void CourseLifeManager::SetWorld(Actor& actor, float angle) {
  const ActorTemplate* actorTemplate = actor.GetTemplate();
  const CVector3 position = actor.GetPosition();
  APosition at(position.x, position.y, position.z);
  CVector3 up(0.0f, 1.0f, 0.0f);
  const ActorOrientE orient = actorTemplate != nullptr ? actorTemplate->GetOrient() : ACTOR_ORIENT_FIXED;
  CalculateWorldMatrixForNormal(actor.GetWorldMatrix(), at, up, orient, angle);
  const CVector3 scale = actorTemplate != nullptr ? actorTemplate->GetScaler() : CVector3(1.0f, 1.0f, 1.0f);
  CMatrix4 scaled;
  D3DXMatrixScaling(&scaled, scale.x, scale.y, scale.z);
  // Scaled first, then turned and moved.
  scaled.MultiplyLeft(actor.GetWorldMatrix());
  actor.GetWorldMatrix() = scaled;
}

void CourseLifeManager::CalculateWorldMatrixForNormal(CMatrix4& world, APosition& position, CVector3& /*normal*/,
                                                      ActorOrientE orient, float angle) {
  CMatrix4 turn(1);
  // A fixed orientation ignores the angle altogether.
  if (orient != ACTOR_ORIENT_FIXED) D3DXMatrixRotationY(&turn, angle);
  CMatrix4 move;
  D3DXMatrixTranslation(&move, position.x, position.y, position.z);
  world = turn;
  world.MultiplyLeft(move);
}

// Empties the hole but keeps the loaded sections. Sounds and paths are keyed by actor pointers and
// go before the actors are deleted. The templates must still be alive here, because their instance
// counts are taken down.
void CourseLifeManager::CleanUpCourseLife() {
  StopSounds();
  mPaths.clear();
  mParticles.clear();
  mSprinklerHeads.clear();
  mLastStepMs = 0;
  for (int i = 0; i < mActors.GetSize(); ++i) {
    if (ActorTemplate* actorTemplate = mActors[i]->GetTemplate()) actorTemplate->DecrementInstanceCount();
    delete mActors[i];
  }
  mActors.RemoveAll();
  mVisible.RemoveAll();
  mImperfections.clear();
  mPatches.clear();
  // No real upkeep is below 0, so the next UpdateUpkeep is sure to lay the marks again.
  mLaidUpkeep = -1.0f;
}

// The order matters: the actors and imperfections point at templates held by mSections or
// mGroundLife, and mSources borrows from mSections, so the owners go last.
void CourseLifeManager::CleanUp() {
  CleanUpCourseLife();
  mGroundLife.reset();
  mGroundCourse = nullptr;
  mSources.clear();
  mSections.clear();
}

void CourseLifeManager::SetViewPoint(const CVector3& eye) {
  mViewPoint = eye;
  UpdateVisibleActors();
}

// Picks the actors to draw: not gone, within their fade distance and among the kMaxVisibleActors
// nearest. A fade distance of 0 means no limit. Distances are compared squared, and mVisible ends
// up ordered from the nearest outwards.
void CourseLifeManager::UpdateVisibleActors() {
  mVisible.RemoveAll();
  std::vector<Actor*> inView;
  for (int i = 0; i < mActors.GetSize(); ++i) {
    Actor* actor = mActors[i];
    const CVector3 offset = actor->GetPosition() - mViewPoint;
    actor->SetDistSqr(offset.x * offset.x + offset.y * offset.y + offset.z * offset.z);
    const float fade = actor->GetTemplate() != nullptr ? actor->GetTemplate()->GetFadeDist() : 0.0f;
    actor->SetVisible(!IsGone(actor) && (fade <= 0.0f || actor->GetDistSqr() <= fade * fade));
    if (actor->IsVisible()) inView.push_back(actor);
  }
  // The stable sort keeps actors at equal distance in their placing order, so the cut at the limit
  // does not flip between them from frame to frame.
  std::stable_sort(inView.begin(), inView.end(),
                   [](const Actor* a, const Actor* b) { return a->GetDistSqr() < b->GetDistSqr(); });
  for (std::size_t i = 0; i < inView.size(); ++i) {
    if (i < static_cast<std::size_t>(kMaxVisibleActors)) {
      mVisible.Add(inView[i]);
    } else {
      inView[i]->SetVisible(false);
    }
  }
}

bool CourseLifeManager::NextFrame(float /*t*/) {
  UpdateVisibleActors();
  return mVisible.GetSize() > 0;
}

// Draws from the view point last set, as no eye is passed in here. Sounds are left to DrawScene.
CRect& CourseLifeManager::Draw(Animator* /*animator*/) {
  if (gpRenderer != nullptr) {
    DrawActors(*gpRenderer, mViewPoint);
    DrawParticles(*gpRenderer);
  }
  return mRect;
}

// Places every actor on a path by the time since its first Advance, not by steps, so the frame
// rate does not change where it is. Particles instead run in whole steps of kFrameMs.
void CourseLifeManager::Advance(std::uint64_t nowMs) {
  for (int i = 0; i < mActors.GetSize(); ++i) {
    Actor* actor = mActors[i];
    const auto found = mPaths.find(actor);
    const ActorTemplate* actorTemplate = actor->GetTemplate();
    if (found == mPaths.end() || actorTemplate == nullptr) continue;
    PathState& path = found->second;
    if (!path.started) {
      path.started = true;
      path.startMs = nowMs;
    }
    const std::uint64_t elapsed = nowMs > path.startMs ? nowMs - path.startMs : 0;
    actor->SetElapsed(static_cast<DWORD>(elapsed));
    const auto radius = static_cast<float>(actorTemplate->GetPathRadius());
    const float speed = kPathSpeed * actorTemplate->GetPathMaxSpeedMult() * actor->GetPathSpeedMult();
    // Distance gone over radius gives radians: a speed of 60 on a radius of 120 turns 2 radians in
    // 4 seconds. The milliseconds are divided as a double, since a float would lose precision over
    // a long run.
    float turned = speed * static_cast<float>(static_cast<double>(elapsed) / 1000.0) / radius;
    // A looping path wraps each turn, which keeps the angle small. Any other path stops after one
    // full turn, back where it started, and the removing kind is then marked gone.
    if (actorTemplate->GetPathDone() == ACTOR_PATH_DONE_LOOP) {
      turned = std::fmod(turned, kTurn);
    } else if (turned >= kTurn) {
      turned = kTurn;
      path.gone = actorTemplate->GetPathDone() == ACTOR_PATH_DONE_REMOVE;
    }
    const float angle = path.startAngle + turned;
    CVector3 at = path.centre + CVector3(std::cos(angle) * radius, 0.0f, std::sin(angle) * radius);
    if (actorTemplate->IsPathOnGround() && mCourse != nullptr && mCourse->HasTerrain())
      at.y = mCourse->GetTerrainHeight(at.x, at.z);
    actor->SetPosition(at.x, at.y, at.z);
    // Going round, its side faces out: the quad's width lies along the way it goes.
    float heading = std::fmod(-(angle + kTurn / 4.0f), kTurn);
    if (heading < 0.0f) heading += kTurn;
    const bool along = actorTemplate->GetPathOrient() == ACTOR_PATH_ORIENT_ALONG;
    if (along) actor->SetPathOrient(heading);
    SetWorld(*actor, along ? heading : path.baseAngle);
  }
  if (mParticles.empty()) return;
  std::uint64_t frames = 1;
  // The first call takes one step. After that 100 ms give 3 steps, and a pause of 5 seconds gives
  // kMostFrames rather than 151. A clock that went back gives none.
  if (mLastStepMs != 0) frames = nowMs > mLastStepMs ? std::min((nowMs - mLastStepMs) / kFrameMs, kMostFrames) : 0;
  // Leaving before the time is stored lets short frames add up: calls 16 ms apart step once 33 ms
  // have gathered.
  if (frames == 0) return;
  mLastStepMs = nowMs;
  for (std::uint64_t f = 0; f < frames; ++f)
    for (auto& engine : mParticles) engine->Step();
}

// Refreshes the visible list for this eye, then draws each actor in it and answers how many draws
// succeeded. Outside an open scene it does nothing and leaves the view point alone.
int CourseLifeManager::DrawActors(Render3D& renderer, const CVector3& eye) {
  if (!renderer.InScene()) return 0;
  SetViewPoint(eye);
  int drawn = 0;
  std::vector<SceneVertex> vertices;
  std::vector<std::uint32_t> indices;
  const ActorTemplate* setUp = nullptr;
  // The gallery and the course's creatures stand in its light, as its ground does.
  const std::uint32_t light = LightOnTheCourse();
  {
    ScopedDrawLabel label("course life");
    for (int i = 0; i < mVisible.GetSize(); ++i) {
      Actor* actor = mVisible[i];
      ActorTemplate* actorTemplate = actor->GetTemplate();
      ActorGeometry* geometry = actorTemplate != nullptr ? actorTemplate->GetGeometry() : nullptr;
      // A template that is an imperfection may have no geometry, and then there is nothing to draw
      // here.
      if (geometry == nullptr || geometry->GetNumVerts() == 0 || geometry->GetNumPrims() == 0) continue;
      // Set up again only when the template changes from one actor to the next. The list is
      // ordered by distance, so the same template can come up several times in a frame.
      if (actorTemplate != setUp) {
        actorTemplate->SetupRender(&renderer);
        setUp = actorTemplate;
      }
      if (actorTemplate->GetOrient() == ACTOR_ORIENT_BILLBOARD) {
        // Turned to face the eye.
        const CVector3 position = actor->GetPosition();
        SetWorld(*actor, std::atan2(eye.x - position.x, eye.z - position.z));
      }
      renderer.SetTransform(D3DTS_WORLD, &actor->GetWorldMatrix());
      vertices.clear();
      const ActorVertex* verts = geometry->GetVerts();
      for (int v = 0; v < geometry->GetNumVerts(); ++v) {
        SceneVertex vertex = ColoredVertex(verts[v].position.x, verts[v].position.y, verts[v].position.z,
                                           ModulatedColor(static_cast<std::uint32_t>(actor->GetColor()), light));
        vertex.u = verts[v].u;
        vertex.v = verts[v].v;
        vertices.push_back(vertex);
      }
      const unsigned short* shortIndices = geometry->GetIndices();
      // The geometry keeps 16-bit indices; they are widened because the list handed to the draw is
      // 32-bit.
      indices.assign(shortIndices, shortIndices + geometry->GetNumPrims() * 3);
      if (SUCCEEDED(renderer.DrawIndexedPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<UINT>(vertices.size()),
                                                    static_cast<UINT>(geometry->GetNumPrims()), indices.data(),
                                                    vertices.data())))
        ++drawn;
    }
  }
  // If no template was set up, none of these states were touched and there is nothing to put back.
  if (setUp != nullptr) {
    renderer.SetTransform(D3DTS_WORLD, &renderer.GetIdentityMatrix());
    renderer.SetTexture(0, nullptr);
    renderer.SetRenderState(D3DRS_ALPHABLENDENABLE, FALSE);
  }
  return drawn;
}

UINT CourseLifeManager::DrawParticles(Render3D& renderer) {
  UINT drawn = 0;
  for (auto& engine : mParticles) drawn += engine->DrawParticles(renderer);
  return drawn;
}

void CourseLifeManager::StopSounds() {
  for (auto& [actor, sound] : mSounds) sound->Stop();
  mSounds.clear();
}

// Keeps one looping sample for each actor within hearing: it starts those that come into range,
// moves those that play and destroys those that leave. An actor that returns gets a new sample,
// which begins from the start.
void CourseLifeManager::PlaceSounds(const CVector3& listener) {
  // Each sound names its actors by their order among its template's actors.
  std::map<const ActorTemplate*, int> counted;
  for (int i = 0; i < mActors.GetSize(); ++i) {
    const Actor* actor = mActors[i];
    const ActorTemplate* actorTemplate = actor->GetTemplate();
    if (actorTemplate == nullptr || !actorTemplate->HasSound()) continue;
    // Counted before the hearing test, so far and gone actors keep their numbers and the others'
    // numbers do not shift as the listener moves. A sound with start 0 and end 1 belongs to its
    // template's first two actors.
    const int index = counted[actorTemplate]++;
    const ActorSound& sound = *actorTemplate->GetSound();
    const CVector3 offset = actor->GetPosition() - listener;
    const float distance = std::sqrt(offset.LengthSq());
    const bool heard = index >= sound.GetActorStartIndex() && index <= sound.GetActorEndIndex() && !IsGone(actor) &&
                       distance <= sound.GetDistHigh() && !sound.GetFile().empty();
    auto playing = mSounds.find(actor);
    if (!heard) {
      if (playing != mSounds.end()) {
        playing->second->Stop();
        mSounds.erase(playing);
      }
      continue;
    }
    if (playing == mSounds.end()) {
      if (std::find(mSilentFiles.begin(), mSilentFiles.end(), sound.GetFile()) != mSilentFiles.end()) continue;
      std::unique_ptr<AudioSample> made = mMakeSound ? mMakeSound(sound.GetFile()) : KernelSound(sound.GetFile());
      if (made == nullptr) {
        // A file that failed is remembered, or it would be tried again for every actor on every
        // frame.
        mSilentFiles.push_back(sound.GetFile());
        continue;
      }
      // The near distance is a tenth of the far one: a sound heard up to 3000 is given 300 and
      // 3000.
      made->SetDistances(sound.GetDistHigh() * 0.1f, sound.GetDistHigh());
      made->Loop(true);
      playing = mSounds.emplace(actor, std::move(made)).first;
    }
    const CVector3 at = actor->GetPosition();
    playing->second->SetPosition(at.x, at.y, at.z);
    if (!playing->second->IsPlaying()) playing->second->Play();
  }
}

// Draws actors and particles as their switches allow and answers the number of actors drawn.
// Sounds follow the eye even when both switches are off.
int CourseLifeManager::DrawScene(Render3D& renderer, const CVector3& eye, const CVector3& facing) {
  const int drawn = mDrawActors ? DrawActors(renderer, eye) : 0;
  if (mDrawParticles) DrawParticles(renderer);
  PlaceSounds(eye);
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  // The listener is moved only while samples made by the kernel's own driver are held; with a
  // sound maker supplied from outside the kernel is left alone.
  if (!mSounds.empty() && mMakeSound == nullptr && kernel != nullptr && kernel->SoundManager() != nullptr) {
    Platform::Sound::ListenerPlace listener;
    listener.position = {eye.x, eye.y, eye.z};
    listener.front = {facing.x, facing.y, facing.z};
    kernel->SoundManager()->SetListener(listener);
  }
  return drawn;
}
