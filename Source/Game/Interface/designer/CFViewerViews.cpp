// The designer's camera views: a hand-placed position from the course ini when one is stored,
// else one worked out from the hole with the kernel's terrain and tree searches.
#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "Host/TextFormat.h"
#include "Utils/Utils.h"
#include "designer/CFViewerShell.h"
#include "model/Commands/SystemCommand.h"
#include "model/course/Course.h"
#include "model/course/Hole.h"
#include "model/course/TerrainHit.h"
#include "model/device/Display.h"
#include "model/device/Render3D.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/RenderSettings.h"
#include "model/sound/AudioSample.h"
#include "model/views/CameraTransition.h"
#include "scene/course/CRManager.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/TerrainGrass.h"

namespace {

// The .ini keys of each view's stored camera and target (index: the view).
struct StoredViewKeys {
  const char* camera;
  const char* target;
};
// FlyToStoredView indexes this table with the current view, so the order must follow the view
// numbers. Entry 0 holds null keys and is not read, because views of 0 or less are refused before
// a std::string is built from them. The two tree views share one pair of keys.
constexpr StoredViewKeys kStoredViews[] = {
    {nullptr, nullptr},
    {"CF Fairway Cam", "CF Fairway Target"},
    {"CF Green Cam", "CF Green Target"},
    {"CF Bunker Cam", "CF Bunker Target"},
    {"CF Rough Cam", "CF Rough Target"},
    {"CF Tree Density Cam", "CF Tree Density Target"},
    {"CF Wind Cam", "CF Wind Target"},
    {"CF Undulation Cam", "CF Undulation Target"},
    {"CF Upkeep Cam", "CF Upkeep Target"},
    {"CF TOD Cam", "CF TOD Target"},
    {"CF Tree Density Cam", "CF Tree Density Target"},
};
// Taken from the table itself, so the range check in FlyToStoredView follows when an entry is
// added.
constexpr int kViewCount = static_cast<int>(sizeof(kStoredViews) / sizeof(kStoredViews[0]));

constexpr TeeType kBackTee = static_cast<TeeType>(3);
constexpr TeeType kFirstTee = static_cast<TeeType>(0);
constexpr float kTreeViewDistance = 180000.0f;
// The searches that walk outward stop after this many steps, or at the course's edge.
constexpr int kMaxOutwardSteps = 200;
// TreeView backs off a quarter of the tree's height per step, so 64 steps reach at most 16 heights
// away.
constexpr int kMaxTreeSteps = 64;
constexpr int kScreenInset = 25;
// World units in a yard. Distances below are in these units: 360 is 10 yards, 1800 is 50 and 7200
// is 200.
constexpr float kYard = 36.0f;

bool IsTreeView(int view) { return view == DESIGNER_VIEW_TREE_COLOR || view == DESIGNER_VIEW_TREE_KIND; }

APosition Sum(const APosition& a, const APosition& b) { return APosition(a.x + b.x, a.y + b.y, a.z + b.z); }
APosition Difference(const APosition& a, const APosition& b) { return APosition(a.x - b.x, a.y - b.y, a.z - b.z); }
APosition Scaled(const APosition& a, float by) { return APosition(a.x * by, a.y * by, a.z * by); }

// Of length 1, or all zero for none.
APosition SafeNormalize(const APosition& a) {
  // The finite test also sends an overflowed or NaN length to the zero vector, so callers can test
  // for "no direction" by looking for zeros.
  const float length = std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z);
  return length > 0.0f && std::isfinite(length) ? Scaled(a, 1.0f / length) : APosition();
}

APosition Flat(const APosition& a) { return APosition(a.x, 0.0f, a.z); }
float Length(const APosition& a) { return std::sqrt(a.x * a.x + a.y * a.y + a.z * a.z); }

CameraTransition Record(CameraTransitionCode code, const APosition& at, int element, int flags, int time) {
  CameraTransition record;
  record.code = code;
  record.x = at.x;
  record.y = at.y;
  record.z = at.z;
  record.element = element;
  record.flags = flags;
  // One byte of time: a longer sound holds the move at its longest.
  record.time = static_cast<BYTE>(std::clamp(time, 0, 255));
  return record;
}

// True when the ground type under the sample carries at least one of the bits, so a combined mask
// such as kPenalised asks "either of these".
bool Has(const HoleLineSample& sample, DWORD bits) {
  return (CCourse::GetTerrainTypeAttributes(TerrainHit::TerrainType(sample.ground)) & bits) != 0;
}

constexpr DWORD kPenalised = LIE_UNPLAYABLE | LIE_HAZARD;

}  // namespace

// Without a course the ground counts as flat at height 0.
float CFViewerShell::GroundHeight(float x, float z) const { return mCourse ? mCourse->GetTerrainHeight(x, z) : 0.0f; }

void CFViewerShell::SetView(int view, int transition) {
  const CRenderSettings* settings = CSystemCommand().GetRenderSettings();
  // Turning dynamic cameras off also replaces a negative transition, which would make FlyTo pick a
  // random sound, so the view then jumps silently.
  if (settings && !settings->DynamicCameras()) transition = 0;
  if (gpRenderer) gpRenderer->SetBackgroundColor(0, 48, 10);
  CRManager* render = GetCourseRender();
  const bool treeView = IsTreeView(view);
  // This drawing state is set before the early return below, so asking again for the current view
  // still puts the trees, their detail distances and the shadows right.
  if (CRVegetation* vegetation = render ? render->GetCRVegetation() : nullptr) {
    const CVector3 origin(0.0f, 0.0f, 0.0f);
    if (treeView) {
      vegetation->RenderOnlyTree(GetTree(mCurrentTree));
      // With the same huge distance for each level, the single tree is not dropped to a coarser
      // model because of how far off the camera stands.
      vegetation->SetupLODBoundary(origin, kTreeViewDistance, kTreeViewDistance, kTreeViewDistance, kTreeViewDistance,
                                   0.0f, FADEOBJECT_NONE);
    } else {
      vegetation->RenderAllTrees();
      // Without settings the detail distances stay as they were last set, which may be those of a
      // tree view.
      if (settings)
        vegetation->SetupLODBoundary(origin, static_cast<float>(settings->TreeLODTransition()),
                                     static_cast<float>(settings->TreeLOD1Dist()),
                                     static_cast<float>(settings->TreeLOD2Dist()),
                                     static_cast<float>(settings->TreeLOD3Dist()), 0.0f, FADEOBJECT_NONE);
    }
  }
  if (CRTerrain* terrain = render ? render->GetCRTerrain() : nullptr) terrain->SetRenderShadowMap(!treeView);
  TerrainGrass::DoShadowMap(!treeView);
  // The tree kind view is exempt because the chosen tree can change while the view and transition
  // stay the same, and the camera must then move again.
  if (view == mCurrentView && view != DESIGNER_VIEW_TREE_KIND && transition == mViewTransition) return;
  // Must be stored before the flight: FlyToStoredView and TreeView read mCurrentView instead of
  // taking the view as an argument.
  mCurrentView = view;
  mViewTransition = transition;
  if (!FlyToStoredView(transition)) ComputeView(view, transition);
}

// Reached when no stored camera was usable. Several views hand over to another when the hole lacks
// what they show: wind to rough, rough to bunker, bunker to fairway and fairway to green, where
// the chain ends.
void CFViewerShell::ComputeView(int view, int transition) {
  switch (view) {
    case DESIGNER_VIEW_FAIRWAY: FairwayView(transition, 600.0f); break;
    case DESIGNER_VIEW_GREEN: GreenView(transition); break;
    case DESIGNER_VIEW_BUNKER: BunkerView(transition); break;
    case DESIGNER_VIEW_ROUGH: RoughView(transition); break;
    case DESIGNER_VIEW_TREE_COLOR:
    case DESIGNER_VIEW_TREE_KIND: TreeView(transition); break;
    case DESIGNER_VIEW_WIND: WindView(transition); break;
    case DESIGNER_VIEW_UNDULATION: UndulationView(transition); break;
    case DESIGNER_VIEW_UPKEEP: {
      const CHole* hole = LoadedHole();
      if (hole && hole->Par() < 4) {
        GreenView(transition);
      } else {
        // The same spot as the fairway view, but 264 units up instead of 600, so the turf is seen
        // from closer.
        FairwayView(transition, 264.0f);
      }
      break;
    }
    case DESIGNER_VIEW_TIME_OF_DAY: TimeOfDayView(transition); break;
    default: break;
  }
}

// Returns false, with no move made, when there is no usable stored camera; SetView then computes
// the view. Stored points are offsets from the back tee, or from the tree itself in a tree view,
// not world positions.
bool CFViewerShell::FlyToStoredView(int transition) {
  CHole* hole = LoadedHole();
  CachedProfileC* ini = mCourse ? mCourse->GetCourseIniFile() : nullptr;
  if (!hole || !ini || mCurrentView <= 0 || mCurrentView >= kViewCount) return false;
  const std::string section = Platform::FillPlaceholders("Hole %d", {static_cast<int>(hole->GetHoleNumber())});
  std::string cameraKey = kStoredViews[mCurrentView].camera;
  std::string targetKey = kStoredViews[mCurrentView].target;
  const bool treeView = IsTreeView(mCurrentView);
  if (treeView) {
    // Tree views keep one pair of points per tree: tree 3 reads "CF Tree Density Cam 3".
    cameraKey = Platform::FillPlaceholders("%s %d", {cameraKey, mCurrentTree});
    targetKey = Platform::FillPlaceholders("%s %d", {targetKey, mCurrentTree});
  }
  // A value that does not read as three numbers leaves its point at the origin: not stored.
  APosition camera;
  APosition target;
  if (!ini->GetPosition(section.c_str(), cameraKey.c_str(), camera.x, camera.y, camera.z)) camera = APosition();
  if (!ini->GetPosition(section.c_str(), targetKey.c_str(), target.x, target.y, target.z)) target = APosition();
  // The camera's x alone decides, so an x of exactly 0 counts as not stored whatever y and z hold.
  // A missing target is accepted, and the camera then looks at the base point.
  if (camera.x == 0.0f) return false;
  APosition base;
  if (treeView) {
    const tagTreeS* tree = GetTree(mCurrentTree);
    if (!tree) return false;
    base = APosition(tree->position[0], tree->position[1], tree->position[2]);
    // A stored tree view is a jump, with no sound and no glide, whatever was asked for.
    transition = 0;
  } else {
    base = hole->TeePosition(kBackTee);
  }
  const bool fairway = mCurrentView == DESIGNER_VIEW_FAIRWAY;
  // Both points are world positions once the base is added, so their heights are not measured from
  // the ground again.
  FlyTo(Sum(camera, base), Sum(target, base), fairway ? 1800.0f : 1200.0f, fairway ? 300.0f : 180.0f, transition,
        false);
  return true;
}

void CFViewerShell::FlyTo(const APosition& camera, const APosition& target, float back, float up, int transition,
                          bool overGround) {
  // Cleared first, so that after a move without a random sound no earlier sound is still reported
  // as the last one.
  mLastSound = -1;
  // A negative transition means "choose a sound and last as long as it does"; 0 is a jump, and a
  // positive value is the time of the glide.
  if (transition < 0) {
    const int sound = random(kTransitionSounds);
    transition = mSoundLengths[static_cast<std::size_t>(sound)] / 100;
    mSounds[static_cast<std::size_t>(sound)]->Play();
    mLastSound = sound;
    // A sound length under 100 divides to 0, which would turn the glide into a jump, so a time of
    // 20 stands in.
    if (transition == 0) transition = 20;
  }
  // Points from the target to the camera. When the two coincide it is zero, and the glide then
  // starts straight above the camera.
  const APosition away = SafeNormalize(Difference(camera, target));
  mLastMove.clear();
  if (transition != 0) {
    // The glide starts farther back and higher than it ends. The direction is normalised with its
    // height, so a steep view backs off less along the ground: 400 across and 300 up gives 0.8,
    // and a back of 1800 moves 1440.
    APosition start(camera.x + away.x * back, camera.y + up, camera.z + away.z * back);
    // With overGround, camera.y is a height above the ground, so the start adds the ground under
    // the final camera position to get a world height.
    if (overGround) start.y = GroundHeight(camera.x, camera.z) + camera.y + up;
    mLastMove.push_back(Record(CAMERA_TRANSITION_POSITION, start, 1, 7, 0));
    mLastMove.push_back(Record(CAMERA_TRANSITION_TARGET, target, 2, 0, 0));
    // The start position and the target come first with no time, and then this record carries the
    // camera to its place. The 16 goes with a height given over the ground; the jump below adds it
    // to its 7 to make 23.
    mLastMove.push_back(Record(CAMERA_TRANSITION_POSITION, camera, 1, overGround ? 16 : 0, transition));
  } else {
    mLastMove.push_back(Record(CAMERA_TRANSITION_TARGET, target, 2, 0, 0));
    mLastMove.push_back(Record(CAMERA_TRANSITION_POSITION, camera, 1, overGround ? 23 : 7, 0));
  }
  // The parameter named camera hides the member, hence the explicit this.
  this->camera.ExecuteTransitions(mLastMove.data(), static_cast<int>(mLastMove.size()));
  ++mMoves;
}

// ---------------------------------------------------------------------------
// The hole line's landing spot

int CFViewerShell::SampleHoleLine(HoleLineSample* samples, int count, int& filled) {
  // Walks the hole line backward from its last point, at the green, toward the tee. It returns the
  // index of the best landing spot, or -1 if there is none, and filled tells how many samples hold
  // data. A lower index is nearer the green.
  filled = 0;
  const CHole* hole = LoadedHole();
  if (!hole || !samples || count < 1) return -1;
  const int points = hole->TotalHoleLinePoints();
  float length = 0.0f;
  for (int i = 1; i < points; ++i) length += Length(Flat(Difference(hole->HoleLine(i), hole->HoleLine(i - 1))));
  // Measured on the ground plane. A line of 14400 units with 100 samples gives 144 units, or 4
  // yards, between samples.
  const float step = length / static_cast<float>(count);
  // Written as a negated comparison so that NaN is refused along with zero. A zero step would
  // leave stepLeft standing still in the loop below.
  if (!(step > 0.0f) || !std::isfinite(step)) return -1;
  const DWORD layers = mCourseSettings ? mCourseSettings->GetActivePinchLayers(mCurrentHole - 1) : 0;
  APosition sum;
  // Distance from the start of the current segment to the next sample. What is left at a segment's
  // end carries over, which keeps the spacing even across bends.
  float stepLeft = step;
  float fromGreen = 0.0f;
  int k = 0;
  for (int i = points - 1; i >= 1 && k < count; --i) {
    const APosition start = hole->HoleLine(i);
    const APosition way = Flat(Difference(hole->HoleLine(i - 1), start));
    const float segment = Length(way);
    // Repeated points give a segment of no length, which has no direction and would divide by
    // zero.
    if (!(segment > 0.0f)) continue;
    const APosition u = Scaled(way, 1.0f / segment);
    // The strict comparison passes a sample lying right on a segment's end to the next segment. At
    // the tee end there is no next one, so filled can be one less than count.
    while (stepLeft < segment && k < count) {
      HoleLineSample& sample = samples[k];
      // Adds the line's direction once per sample, so the mean is the average heading from the
      // green out to here, with long stretches weighing more.
      sum = Sum(sum, u);
      const APosition mean = SafeNormalize(sum);
      const APosition at = Sum(start, Scaled(u, stepLeft));
      mCourse->GetTerrainHeight(at.x, at.z, &sample.ground);
      sample.direction = CVector3(u.x, 0.0f, u.z);
      // Yards back from the green along the line: 3600 units already walked plus 1800 into this
      // segment is 150.
      sample.yards = (fromGreen + stepLeft) / kYard;
      sample.width = 0.0f;
      sample.score = 0;
      if (Has(sample, LIE_FAIRWAY)) {
        TerrainHeightInfo left;
        TerrainHeightInfo right;
        // Searches to both sides, square to the line, for the first ground that is not fairway, up
        // to 200 yards out. Both edges are needed; with one missing, the sample stays on the line
        // with width 0.
        const bool toLeft = mCourse->FindTerrain(at, APosition(-u.z, 0.0f, u.x), 7200.0f, LIE_FAIRWAY,
                                                 CCourse::FLAGOP_LACKS, 0xFFFFFFFFu, &left, 1, &layers) > 0;
        const bool toRight = mCourse->FindTerrain(at, APosition(u.z, 0.0f, -u.x), 7200.0f, LIE_FAIRWAY,
                                                  CCourse::FLAGOP_LACKS, 0xFFFFFFFFu, &right, 1, &layers) > 0;
        if (toLeft && toRight) {
          const APosition a = TerrainHit::Point(left);
          const APosition b = TerrainHit::Point(right);
          const APosition middle = Scaled(Sum(a, b), 0.5f);
          // The sample keeps its own ground's type: it stays a fairway sample.
          const int type = TerrainHit::TerrainType(sample.ground);
          TerrainHit::SetPoint(sample.ground, APosition(middle.x, GroundHeight(middle.x, middle.z), middle.z), type);
          sample.width = Length(Flat(Difference(a, b))) / kYard;
        }
      }
      // Cosine between this segment and the average heading: 1 on a straight hole, less once the
      // line has bent.
      sample.alignment = u.x * mean.x + u.z * mean.z;
      ++k;
      stepLeft += step;
    }
    // With segments of 100 and a step of 30, samples fall at 30, 60 and 90; stepLeft is then 120,
    // and the next sample lies 20 into the following segment.
    stepLeft -= segment;
    fromGreen += segment;
  }
  filled = k;
  if (k == 0) return -1;

  // The wanted distance from the green in yards: 200 on a par 4, 300 on a par 5.
  const float aim = static_cast<float>(hole->Par() * 100 - 200);
  int best = 0;
  for (int j = 0; j < k; ++j) {
    HoleLineSample& sample = samples[j];
    // Peaks at the wanted distance and loses 2 points per yard either way. With an aim of 200, a
    // sample at 200 yards scores 400 and one at 150 scores 300.
    int score = static_cast<int>(2.0f * (aim - std::fabs(aim - sample.yards)));
    if (Has(sample, LIE_FAIRWAY)) {
      score += 100;
      score = static_cast<int>(static_cast<float>(score) + sample.width * 20.0f);
      // Rewards unbroken fairway toward the green. The high power makes a bend costly: an
      // alignment of 1 earns 15 per sample, while 0.95 earns about 5.
      for (int m = j - 1; m >= 0 && Has(samples[m], LIE_FAIRWAY); --m)
        score = static_cast<int>(static_cast<float>(score) + 15.0f * std::pow(sample.alignment, 20.0f));
    } else {
      // Off the fairway, the unbroken stretch without it toward the green costs 2 points per
      // sample.
      for (int m = j - 1; m >= 0 && !Has(samples[m], LIE_FAIRWAY); --m) score -= 2;
    }
    if (Has(sample, kPenalised)) {
      score -= 20;
      // A run of unplayable or hazard ground costs 20 more per sample, so spots just behind a wide
      // hazard lose most.
      for (int m = j - 1; m >= 0 && Has(samples[m], kPenalised); --m) score -= 20;
    }
    sample.score = score;
    // On equal scores the earlier sample, nearer the green, is kept.
    if (score > samples[best].score) best = j;
  }
  return best;
}

// Moves the point to the average corner of the green triangles found within 1200 units along x and
// z. Without a course or a green there, the point is left as the caller set it.
void CFViewerShell::FindGreenCentre(APosition& point) {
  if (!mCourse) return;
  std::vector<TerrainHeightInfo> hits(kGreenTriangles);
  const int found = mCourse->FindTerrainRect(point.x - 1200.0f, point.z - 1200.0f, point.x + 1200.0f, point.z + 1200.0f,
                                             LIE_GREEN, CCourse::FLAGOP_ANY, 0xFFFFFFFFu, hits.data(), kGreenTriangles);
  if (found == 0) return;
  APosition sum;
  for (int i = 0; i < found; ++i)
    for (int c = 0; c < TerrainHit::kCorners; ++c)
      sum = Sum(sum, TerrainHit::Corner(hits[static_cast<std::size_t>(i)], c));
  const float corners = static_cast<float>(found * TerrainHit::kCorners);
  // A corner shared by several triangles counts once for each, so the result leans toward finely
  // divided ground. The height is read from the terrain afterwards, not averaged.
  point = APosition(sum.x / corners, 0.0f, sum.z / corners);
  point.y = GroundHeight(point.x, point.z);
}

// ---------------------------------------------------------------------------
// The computed views

void CFViewerShell::FairwayView(int transition, float extraHeight) {
  const CHole* hole = LoadedHole();
  if (!hole) return;
  if (hole->Par() <= 3) {
    GreenView(transition);
    return;
  }
  std::vector<HoleLineSample> samples(kHoleLineSamples);
  int filled = 0;
  const int best = SampleHoleLine(samples.data(), kHoleLineSamples, filled);
  if (best < 0) {
    GreenView(transition);
    return;
  }
  // The camera stands over the landing spot; the rest of the method chooses which sample between
  // there and the green to look at.
  const APosition spot = TerrainHit::Point(samples[static_cast<std::size_t>(best)].ground);
  std::vector<int> scores(static_cast<std::size_t>(best), 0);
  std::vector<TerrainHeightInfo> hits(kRayHits);
  std::vector<tagSurfaceStructure> trees(kRayHits);
  for (int j = 0; j < best; ++j) {
    const HoleLineSample& sample = samples[static_cast<std::size_t>(j)];
    const APosition toward = Difference(TerrainHit::Point(sample.ground), spot);
    const float range = Length(toward);
    // Ten points per yard ahead, so a far sample wins unless the way to it is obstructed. With the
    // spot at 200 yards, a sample at 50 starts with 1500.
    int score = static_cast<int>(10.0f * (samples[static_cast<std::size_t>(best)].yards - sample.yards));
    score -=
        mCourse->FindTerrain(spot, toward, range, kPenalised, CCourse::FLAGOP_ANY, 0xFFFFFFFFu, hits.data(), kRayHits);
    score -= mCourse->FindTerrain(spot, toward, range, LIE_FAIRWAY, CCourse::FLAGOP_LACKS, 0xFFFFFFFFu, hits.data(),
                                  kRayHits);
    score -=
        mCourse->FindTerrain(spot, toward, range, 0xFFFFFFFFu, CCourse::FLAGOP_ANY, 0x14000, hits.data(), kRayHits);
    // A tree in the line of sight costs 10 points, against 1 for a terrain hit in the three
    // searches above.
    score -= 10 * mCourse->FindTreeObstacle(spot, toward, range, trees.data(), kRayHits);
    scores[static_cast<std::size_t>(j)] = score;
  }
  // Favours fairway that runs on without a break from 10 samples ahead. With best at 40, sample 30
  // gains 500 and sample 29 gains 550, and the bonus ends at the first sample off the fairway.
  for (int j = best - 10; j >= 0 && Has(samples[static_cast<std::size_t>(j)], LIE_FAIRWAY); --j)
    scores[static_cast<std::size_t>(j)] += (best - j) * 50;
  // When best is 0 there is nothing nearer the green to score, and the target is the landing spot
  // itself.
  int target = 0;
  for (int j = 1; j < best; ++j)
    if (scores[static_cast<std::size_t>(j)] > scores[static_cast<std::size_t>(target)]) target = j;
  const APosition look = TerrainHit::Point(samples[static_cast<std::size_t>(target)].ground);
  // Aiming 240 units below the ground at the target tilts the view down.
  FlyTo(APosition(spot.x, spot.y + extraHeight, spot.z),
        APosition(look.x, GroundHeight(look.x, look.z) - 240.0f, look.z), 1800.0f, 300.0f, transition, false);
}

void CFViewerShell::TimeOfDayView(int transition) {
  const CHole* hole = LoadedHole();
  if (!hole) return;
  APosition camera = hole->TeePosition(kFirstTee);
  // Shorter holes, and longer ones where no landing spot is found, are viewed from the first tee.
  if (hole->Par() >= 4) {
    std::vector<HoleLineSample> samples(kHoleLineSamples);
    int filled = 0;
    const int best = SampleHoleLine(samples.data(), kHoleLineSamples, filled);
    if (best >= 0) camera = TerrainHit::Point(samples[static_cast<std::size_t>(best)].ground);
  }
  camera.y += 300.0f;
  // The time of day shows in the sky and the land far off: the view turns to where the fewest trees
  // stand near before it (the first way kept among equals) and rises over any still there.
  constexpr float kNear = 1800.0f;
  // Half the width of view in radians, about 35 degrees. The 12 ways lie 30 degrees apart,
  // starting at 15, so neighbouring views overlap.
  constexpr float kHalfView = 0.61f;
  constexpr int kWays = 12;
  std::vector<tagSurfaceStructure> trees(kWindTrees);
  const int count = mCourse == nullptr
                        ? 0
                        : mCourse->FindTreeObstacleRect(camera.x - kNear, camera.z - kNear, camera.x + kNear,
                                                        camera.z + kNear, trees.data(), kWindTrees);
  // Tells whether a tree within 50 yards falls in the view at a heading, and gives its distance.
  // Heading 0 looks along -z, as the final direction w does; the two must agree.
  const auto inView = [&](const tagSurfaceStructure& tree, float heading, float& distance) {
    const float dx = tree.position[0] - camera.x, dz = tree.position[2] - camera.z;
    distance = std::hypot(dx, dz);
    // A tree right at the camera has no bearing and counts as in view at every heading; one beyond
    // the near range does not count.
    if (!(distance > 0.0f) || distance > kNear) return distance <= 0.0f;
    // Wraps the difference into half a turn either way. A tree at -0.2 seen from the last heading,
    // 6.02, is 0.06 off rather than 6.22.
    const float off = std::remainder(std::atan2(-dx, -dz) - heading, 2.0f * std::numbers::pi_v<float>);
    // The allowance for the tree's own width grows as it gets closer, so a near tree whose middle
    // is outside the view still counts.
    return std::fabs(off) < kHalfView + std::atan2(CCourse::kTreeRadius * 2.0f, distance);
  };
  constexpr float kTurn = 0.261799f;
  float heading = kTurn;
  float leastHidden = -1.0f;
  for (int way = 0; way < kWays; ++way) {
    const float turn = kTurn + 2.0f * std::numbers::pi_v<float> * static_cast<float>(way) / kWays;
    float hidden = 0.0f;
    for (int i = 0; i < count; ++i) {
      float distance = 0.0f;
      // Near trees hide more sky: one at 100 units adds 0.01 and one at 1000 adds 0.001. The floor
      // of 1 bounds the share of a tree at the camera.
      if (inView(trees[static_cast<std::size_t>(i)], turn, distance)) hidden += 1.0f / std::max(distance, 1.0f);
    }
    if (leastHidden < 0.0f || hidden < leastHidden) {
      leastHidden = hidden;
      heading = turn;
    }
  }
  for (int i = 0; i < count; ++i) {
    float distance = 0.0f;
    const tagSurfaceStructure& tree = trees[static_cast<std::size_t>(i)];
    // A second pass over the chosen way lifts the camera 60 units above the tallest tree in it.
    // The target below takes the camera's final height, so the view stays level.
    if (inView(tree, heading, distance)) camera.y = std::max(camera.y, tree.maxY + 60.0f);
  }
  const APosition w(-std::sin(heading), 0.0f, -std::cos(heading));
  FlyTo(camera, APosition(camera.x + 1200.0f * w.x, camera.y, camera.z + 1200.0f * w.z), 1800.0f, 300.0f, transition,
        false);
}

namespace {

// From the green toward the tee along the hole's line (its last stretch), on the ground plane.
APosition TowardTee(const CHole& hole, const APosition& green) {
  const int points = hole.TotalHoleLinePoints();
  // The line's last point is at the green, so the one before it gives the direction of approach. A
  // line too short for that uses the back tee.
  const APosition from = points >= 2 ? hole.HoleLine(points - 2) : hole.TeePosition(kBackTee);
  const APosition way = SafeNormalize(Flat(Difference(from, green)));
  // Callers need a real direction to place a camera, so coinciding points give -z instead of zero.
  return way.x == 0.0f && way.z == 0.0f ? APosition(0.0f, 0.0f, -1.0f) : way;
}

}  // namespace

bool CFViewerShell::GreenCentreAndWayToTee(APosition& green, APosition& towardTee) {
  const CHole* hole = LoadedHole();
  if (!hole) return false;
  // The pin is the starting guess around which the green is searched, and it remains the answer if
  // no green triangle is found. The way to the tee is taken last, from the final centre.
  green = hole->PinPosition();
  green.y = GroundHeight(green.x, green.z);
  FindGreenCentre(green);
  towardTee = TowardTee(*hole, green);
  return true;
}

void CFViewerShell::GreenView(int transition) {
  APosition green;
  APosition u;
  if (!GreenCentreAndWayToTee(green, u)) return;
  APosition camera = Sum(green, Scaled(u, 1920.0f));
  // Stands 15 yards above the green or above the ground under the camera, whichever is higher, so
  // rising ground on the approach does not swallow it.
  camera.y = std::max(green.y + 540.0f, GroundHeight(camera.x, camera.z) + 540.0f);
  FlyTo(camera, green, 1200.0f, 180.0f, transition, false);
}

void CFViewerShell::UndulationView(int transition) {
  APosition green;
  APosition u;
  if (!GreenCentreAndWayToTee(green, u)) return;
  // Away from the tee: this view stands behind the green and looks back across it.
  const APosition d = Scaled(u, -1.0f);
  const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
  TerrainHeightInfo hit;
  float r = 120.0f;
  // Outward to the green's far edge, then back to its last green ground; the course's edge or
  // the step bound ends the search where it is.
  for (int step = 0; step < kMaxOutwardSteps; ++step) {
    const APosition probe = Sum(green, Scaled(d, r));
    if (!mesh.IsValidCameraLocation(probe.x, probe.z, false)) break;
    // Looks one step ahead for ground that is not green, so the edge lies between r and r + 120.
    if (mCourse->FindTerrain(probe, d, 120.0f, LIE_GREEN, CCourse::FLAGOP_LACKS, 0xFFFFFFFFu, &hit, 1) > 0) {
      const float limit = r;
      r += 120.0f;
      // Steps back by 12 from the far end of that stretch until green is met. With the edge at
      // 500, r is 480, goes to 600 and comes back to 504.
      while (r > limit) {
        const APosition back = Sum(green, Scaled(d, r));
        if (mCourse->FindTerrain(back, u, 12.0f, LIE_GREEN, CCourse::FLAGOP_ANY, 0xFFFFFFFFu, &hit, 1) > 0) break;
        r -= 12.0f;
      }
      break;
    }
    r += 120.0f;
  }
  // Stands 420 units past the point where the search ended, whichever way it ended.
  r += 420.0f;
  APosition camera(green.x + d.x * r, 0.0f, green.z + d.z * r);
  // A height above the ground, since FlyTo gets overGround here. It grows with the distance: about
  // 924 units away gives 231 + 96 = 327.
  camera.y = green.DistanceFrom(APosition(camera.x, 0.0f, camera.z)) / 4.0f + 96.0f;
  FlyTo(camera, APosition(green.x, 60.0f, green.z), 1200.0f, 180.0f, transition, true);
}

void CFViewerShell::BunkerView(int transition) {
  const CHole* hole = LoadedHole();
  if (!hole) return;
  APosition pin = hole->PinPosition();
  pin.y = GroundHeight(pin.x, pin.z);
  TerrainHeightInfo first;
  bool found = false;
  // Searches growing squares around the pin, from 20 to 200 yards each way, so a bunker close to
  // the green is preferred.
  for (float r = 720.0f; r < 7920.0f && !found; r += 720.0f)
    found = mCourse->FindTerrainRect(pin.x - r, pin.z - r, pin.x + r, pin.z + r, LIE_BUNKER, CCourse::FLAGOP_ANY,
                                     0xFFFFFFFFu, &first, 1) > 0;
  if (!found) {
    FairwayView(transition, 600.0f);
    return;
  }
  // The search gives one triangle of the bunker. The bunker triangles within 360 units of its
  // first corner are then averaged to find the middle.
  const APosition corner = TerrainHit::Corner(first, 0);
  std::vector<TerrainHeightInfo> hits(kBunkerTriangles);
  const int count =
      mCourse->FindTerrainRect(corner.x - 360.0f, corner.z - 360.0f, corner.x + 360.0f, corner.z + 360.0f, LIE_BUNKER,
                               CCourse::FLAGOP_ANY, 0xFFFFFFFFu, hits.data(), kBunkerTriangles);
  APosition centre = corner;
  if (count > 0) {
    APosition sum;
    for (int i = 0; i < count; ++i)
      for (int c = 0; c < TerrainHit::kCorners; ++c)
        sum = Sum(sum, TerrainHit::Corner(hits[static_cast<std::size_t>(i)], c));
    centre = Scaled(sum, 1.0f / static_cast<float>(count * TerrainHit::kCorners));
  }
  centre.y = GroundHeight(centre.x, centre.z);
  // Six yards beyond the sand on the side away from the pin, so the view runs across the bunker
  // toward the pin. If the two coincide, the camera stands straight above the centre.
  APosition camera = Sum(centre, Scaled(SafeNormalize(Difference(centre, pin)), 216.0f));
  camera.y = std::max(centre.y + 48.0f, GroundHeight(camera.x, camera.z) + 48.0f);
  FlyTo(camera, centre, 1200.0f, 180.0f, transition, false);
}

void CFViewerShell::RoughView(int transition) {
  const CHole* hole = LoadedHole();
  if (!hole) return;
  const APosition tee = hole->TeePosition(kBackTee);
  TerrainHeightInfo hit;
  // Rough counts only within 10 yards of the back tee along x and z; otherwise the bunker view
  // takes over.
  if (mCourse->FindTerrainRect(tee.x - 360.0f, tee.z - 360.0f, tee.x + 360.0f, tee.z + 360.0f, LIE_ROUGH,
                               CCourse::FLAGOP_ANY, 0xFFFFFFFFu, &hit, 1) == 0) {
    BunkerView(transition);
    return;
  }
  APosition rough = TerrainHit::Corner(hit, 0);
  // The camera moves 120 units from the tee toward the rough. The height this gives is replaced on
  // the next line by the ground plus 48.
  APosition camera = Sum(tee, Scaled(SafeNormalize(Difference(rough, tee)), 120.0f));
  camera.y = GroundHeight(camera.x, camera.z) + 48.0f;
  rough.y = GroundHeight(rough.x, rough.z);
  FlyTo(camera, rough, 1200.0f, 180.0f, transition, false);
}

void CFViewerShell::WindView(int transition) {
  CHole* hole = LoadedHole();
  if (!hole) return;
  const APosition tee = hole->TeePosition(kBackTee);
  std::vector<tagSurfaceStructure> trees(kWindTrees);
  const int count = mCourse->FindTreeObstacleRect(tee.x - 3600.0f, tee.z - 3600.0f, tee.x + 3600.0f, tee.z + 3600.0f,
                                                  trees.data(), kWindTrees);
  if (count == 0) {
    RoughView(transition);
    return;
  }
  std::vector<tagSurfaceStructure> near(kNearTrees);
  // Starts so low that the first tree is taken even with a poor score; later ones must beat the
  // best so far.
  int bestScore = -1410065408;
  APosition bestCamera;
  APosition bestTarget;
  for (int i = 0; i < count; ++i) {
    const tagSurfaceStructure& tree = trees[static_cast<std::size_t>(i)];
    const float h = tree.maxY - tree.minY;
    // Height earns points up to 480 and loses them beyond: 400 scores 400, 480 scores 480 and 600
    // drops to 360.
    int score = static_cast<int>(std::min(h, 480.0f));
    if (h > 480.0f) score = static_cast<int>(static_cast<float>(score) - (h - 480.0f));
    // Viewing distance that grows with the tree: a height of 400 is seen from 660 units away, on
    // its -z side.
    const float q = 1.5f * h + 60.0f;
    APosition camera(tree.position[0], 0.0f, tree.position[2] - q);
    const DWORD ground = mCourse->GetTerrainLie(camera.x, camera.z);
    camera.y = GroundHeight(camera.x, camera.z) + ((ground & LIE_WEED_ROUGH) ? 12.0f : 6.0f);
    const APosition target(tree.position[0], GroundHeight(tree.position[0], tree.position[2]) + h / 2.0f,
                           tree.position[2]);
    const int nearCount = mCourse->FindTreeObstacle(camera, APosition(0.0f, 0.0f, 1.0f), q, near.data(), kNearTrees);
    for (int n = 0; n < nearCount; ++n) {
      const tagSurfaceStructure& other = near[static_cast<std::size_t>(n)];
      // The tree being scored also lies in the searched stretch and is recognised by its position,
      // so that it does not count against itself.
      if (other.position[0] == tree.position[0] && other.position[2] == tree.position[2]) continue;
      const float dx = other.position[0] - camera.x;
      const float dz = other.position[2] - camera.z;
      const float distance2 = dx * dx + dz * dz;
      // A nearer tree blocks more: the cost goes from 500 at the camera to 0 at distance q, and
      // halfway there it is 375.
      if (distance2 < q * q) score -= static_cast<int>((q * q - distance2) * 500.0f / (q * q));
    }
    if (ground & LIE_ROUGH) score += 300;
    if (ground & LIE_WEED_ROUGH) score += 800;
    if (mCourse->RayIntersect(camera, target, nullptr)) score -= 500;
    const APosition at(tree.position[0], tree.position[1], tree.position[2]);
    const APosition line = hole->ClosestHoleLinePosition(at);
    const float fromLine = Length(Flat(Difference(at, line)));
    // The two limits add up: a tree over 75 yards from the hole's line loses 200, and one over 100
    // yards loses 400.
    if (fromLine > 2700.0f) score -= 200;
    if (fromLine > 3600.0f) score -= 200;
    if (score > bestScore) {
      bestScore = score;
      bestCamera = camera;
      bestTarget = target;
    }
  }
  FlyTo(bestCamera, bestTarget, 1200.0f, 180.0f, transition, false);
}

void CFViewerShell::TreeView(int transition) {
  const tagTreeS* tree = GetTree(mCurrentTree);
  CRManager* render = GetCourseRender();
  CRVegetation* vegetation = render ? render->GetCRVegetation() : nullptr;
  // Without a course, a tree or the vegetation there is nothing to frame, and the camera stays
  // where it is.
  if (!mCourse || !tree || !vegetation) return;
  // The tree's own shape: every point of every level of its kind's model, placed by its matrix.
  CMatrix4 identity;
  identity.Identity();
  const CMatrix4 world = vegetation->ComputeTreeMatrix(*tree, identity, 0, true);
  APosition least(1e10f, 1e10f, 0.0f);
  APosition most(-1e10f, -1e10f, 0.0f);
  // The leftmost, rightmost, lowest and highest points of the placed tree, in that order. They
  // stand for the whole tree in the screen test below.
  APosition extremes[4];
  std::vector<D3DXVECTOR3> points;
  const TreeSkinnedMeshC& model = vegetation->GetTreeModel(tree->kind);
  for (int i = 0; i < model.GetSubmeshCount(); ++i)
    for (const SceneVertex& p : static_cast<const CTreeSkinMesh*>(model.GetSubmesh(i))->GetModelVertices())
      points.emplace_back(p.x, p.y, p.z);
  for (const D3DXVECTOR3& vertex : points) {
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &vertex, &world);
    const APosition point(at.x, at.y, at.z);
    // Four separate tests, not a chain, because one point can be the limit in more than one
    // direction, as the first point is.
    if (point.x < least.x) {
      least.x = point.x;
      extremes[0] = point;
    }
    if (point.x > most.x) {
      most.x = point.x;
      extremes[1] = point;
    }
    if (point.y < least.y) {
      least.y = point.y;
      extremes[2] = point;
    }
    if (point.y > most.y) {
      most.y = point.y;
      extremes[3] = point;
    }
  }
  const float height = most.y - least.y;
  const float z0 = tree->position[2];
  // Aims a little above the middle: a tree 400 high is looked at 220 above its lowest point.
  APosition target((least.x + most.x) / 2.0f, least.y + 0.55f * height, z0);
  APosition camera = target;

  // Back away along -z until the whole tree shows inside the screen's margin.
  const CTerrainMesh& mesh = mCourse->GetTerrainMesh();
  // The search below moves the real viewer to try positions, so its place and direction are kept
  // here and put back before the transition starts.
  const CVector3 previousPosition = gpRenderer ? gpRenderer->GetPosition() : CVector3(0.0f, 0.0f, 0.0f);
  const CVector3 previousDirection = gpRenderer ? gpRenderer->GetDirection() : CVector3(0.0f, 0.0f, 1.0f);
  RECT screen = gpDisplay ? gpDisplay->FullScreenRect() : RECT{0, 0, 800, 600};
  InflateRect(&screen, -kScreenInset, -kScreenInset);
  for (int step = 0; step < kMaxTreeSteps; ++step) {
    camera.z -= height / 4.0f;
    // Leaves the camera at the refused position; the check after the loop then moves it to the
    // other side of the tree.
    if (!mesh.IsValidCameraLocation(camera.x, camera.z, false) || !gpRenderer) break;
    gpRenderer->SetViewer(CVector3(camera.x, camera.y, camera.z), CVector3(0.0f, 0.0f, 1.0f));
    bool inside = true;
    for (const APosition& extreme : extremes) {
      POINT shown{};
      // Once one point falls outside, the others are no longer projected for this step.
      inside = inside && gpRenderer->GlobalToScreen(extreme, &shown) && PtInRect(&screen, shown);
    }
    if (inside) break;
  }
  if (mCurrentView == DESIGNER_VIEW_TREE_COLOR) camera.z -= height / 8.0f;
  // Where the camera may not stand, or would be under the ground, it looks from the other side.
  if (!mesh.IsValidCameraLocation(camera.x, camera.z, false) || GroundHeight(camera.x, camera.z) > camera.y)
    camera.z = 2.0f * z0 - camera.z;
  // A target under the ground is held on it.
  target.y = std::max(target.y, GroundHeight(target.x, target.z));
  // Height of the target above its own ground, at least 24, so the camera below does not sit on
  // the ground when the target does.
  const float gap = std::max(target.y - GroundHeight(target.x, target.z), 24.0f);
  // The camera gets the same height above its own ground but does not go below the target. With a
  // gap of 150 and the target at 200, ground at 80 gives 230, while ground at 20 gives 200.
  camera.y = std::max(GroundHeight(camera.x, camera.z) + gap, target.y);
  if (gpRenderer) gpRenderer->SetViewer(previousPosition, previousDirection);
  // This view bypasses FlyTo, so a negative transition picks no sound here and becomes a jump.
  const int time = std::max(transition, 0);
  mLastMove.clear();
  // Position and target carry the same time, so the camera and the point it looks at arrive
  // together.
  mLastMove.push_back(Record(CAMERA_TRANSITION_POSITION, camera, 1, 7, time));
  mLastMove.push_back(Record(CAMERA_TRANSITION_TARGET, target, 2, 0, time));
  this->camera.ExecuteTransitions(mLastMove.data(), static_cast<int>(mLastMove.size()));
  ++mMoves;
}
