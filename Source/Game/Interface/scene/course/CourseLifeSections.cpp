/*
 * Turns ini sections into the objects that describe and place actors, then draws the placements. A
 * section's init runs the base init first, reads its numbers into locals or a copy, and stores
 * them once the checks pass. Templates and sources keep the names of the sections they refer to;
 * the pointers are set separately, and a source can pick only from what AddTemplate has given it.
 * Placement then runs on one random sequence per source: Seed restarts it, StartGroup opens a
 * group, and the position methods share the group's centre and counter.
 */
#include "scene/course/CourseLifeSections.h"

#include <algorithm>
#include <cmath>

#include "Engine/ProfileSection.h"
#include "model/course/Hole.h"
#include "model/device/CachableTexture.h"
#include "model/device/Render3D.h"
#include "model/math/SaturateCast.h"
#include "scene/course/CRData.h"

namespace {

// A position key ("x,y,z"); the vector is unchanged when the key is missing.
void ReadVector(Engine::IniFieldReader& read, const char* key, CVector3& vector) {
  // The current components go in first, so they come back out when the key is absent.
  float values[3] = {vector.x, vector.y, vector.z};
  read(key, values);
  vector = CVector3(values);
}

// A missing key and an empty one both come back as an empty string, so callers need only one test.
std::string TextOf(ProfileC* ini, const char* section, const char* key) {
  return Engine::ProfileValue(*ini, section, key).value_or(std::string());
}

constexpr float kDensityArea = 10000.0f;
constexpr float kPi = 3.14159265f;

}  // namespace

bool CourseLifeIniFileSection::InitFromIniFile(ProfileC* ini, const char* section) {
  // The name is stored before anything can be refused, so a refused section can still be
  // identified. A null name becomes an empty one.
  mName = section != nullptr ? section : "";
  mProblem.clear();
  if (ini == nullptr || section == nullptr) return Refuse("no ini file");
  return true;
}

// Returns false in every case, so an init can record its reason and leave in one statement.
bool CourseLifeIniFileSection::Refuse(std::string problem) {
  mProblem = std::move(problem);
  return false;
}

// Called once after a run of reads rather than after each: the reader remembers a failure, and the
// key it reports goes into the problem text.
bool CourseLifeIniFileSection::Checked(const Engine::IniFieldReader& read) {
  if (read.Ok()) return true;
  return Refuse("the value of " + read.FailedKey() + " is not usable");
}

bool ActorGeometry::InitFromIniFile(ProfileC* ini, const char* section) {
  if (!CourseLifeIniFileSection::InitFromIniFile(ini, section)) return false;
  Engine::IniFieldReader read = Engine::ProfileSectionReader(*ini, section);
  CVector3 minimum(0.0f, 0.0f, 0.0f);
  // With neither key given, the quad is one unit wide and one high, flat at z 0.
  CVector3 maximum(1.0f, 1.0f, 0.0f);
  ReadVector(read, "Min", minimum);
  ReadVector(read, "Max", maximum);
  if (!Checked(read)) return false;
  // From here nothing can refuse, so extents, vertices, indices and counts change together.
  mMin = minimum;
  mMax = maximum;
  // An upright quad facing along z, its texture over the whole quad.
  mVertices = {{CVector3(minimum.x, minimum.y, minimum.z), 0.0f, 1.0f},
               {CVector3(maximum.x, minimum.y, maximum.z), 1.0f, 1.0f},
               {CVector3(maximum.x, maximum.y, maximum.z), 1.0f, 0.0f},
               {CVector3(minimum.x, maximum.y, minimum.z), 0.0f, 0.0f}};
  // Corners run from the minimum x and y along the bottom, then back along the top. The two
  // triangles share the diagonal from corner 0 to corner 2, so 6 indices make 2 primitives over 4
  // vertices. A new corner order in the vertices needs new indices here.
  mIndices = {0, 1, 2, 0, 2, 3};
  mNumVerts = static_cast<int>(mVertices.size());
  mNumPrims = static_cast<DWORD>(mIndices.size() / 3);
  return true;
}

// Grows one rectangle over the rects and then the points, with z taking the place of top and
// bottom. The result is a reference to mBounds, which the next call overwrites.
CRect& PointInCube::Bounding() {
  bool any = false;
  CRect bounds;
  auto include = [&](const CRect& rect) {
    // The first rectangle is taken whole. Merging it with a starting rectangle at 0 would stretch
    // bounds such as 100 to 200 back to the origin.
    if (!any) {
      bounds = rect;
      any = true;
      return;
    }
    bounds.left = std::min(bounds.left, rect.left);
    bounds.top = std::min(bounds.top, rect.top);
    bounds.right = std::max(bounds.right, rect.right);
    bounds.bottom = std::max(bounds.bottom, rect.bottom);
  };
  for (int i = 0; i < mRects.GetSize(); ++i) include(mRects[i]);
  for (int i = 0; i < mPoints.GetSize(); ++i) {
    const int x = TruncateToInt(mPoints[i].x);
    const int z = TruncateToInt(mPoints[i].z);
    // A point counts as a rectangle of no width or height, so it can share the merging above.
    include(CRect(x, z, x, z));
  }
  mBounds = any ? bounds : CRect(0, 0, 0, 0);
  return mBounds;
}

bool ActorTexture::InitFromIniFile(ProfileC* ini, const char* section) {
  if (!CourseLifeIniFileSection::InitFromIniFile(ini, section)) return false;
  mFile = TextOf(ini, section, "File");
  if (mFile.empty()) return Refuse("no File is named");
  const bool number = std::all_of(mFile.begin(), mFile.end(), [](char c) { return c >= '0' && c <= '9'; });
  // The length test comes before the conversion, so std::stoul sees at most five digits and can't
  // overflow. "123" gives id 123; "123456" or a file name gives 0, which stands for no id.
  const unsigned long id = number && mFile.size() < 6 ? std::stoul(mFile) : 0;
  if (id > 0 && id < 65536) mTexture = CoursePictureTexture(static_cast<UINT>(id));
  if (mTexture == nullptr) {
    // An object is made even when no picture was found, so GetTexture has something to return;
    // IsLoaded tells whether it holds a picture. An all-digit name is not tried as a file.
    mTexture = std::make_shared<CachableTextureC>();
    if (!number) mTexture->LoadFile(mFile.c_str());
  }
  return true;
}

bool ActorTexture::IsLoaded() const { return mTexture != nullptr && !mTexture->IsNull(); }

bool ActorSound::InitFromIniFile(ProfileC* ini, const char* section) {
  if (!CourseLifeIniFileSection::InitFromIniFile(ini, section)) return false;
  Engine::IniFieldReader read = Engine::ProfileSectionReader(*ini, section);
  float distance = mDistHigh;
  int actor = mActorID;
  int first = GetActorStartIndex();
  int last = GetActorEndIndex();
  read("Distance", distance);
  read("ActorID", actor);
  // The range ends at 6143, far below where a float stops holding whole numbers exactly, so the
  // indices survive being stored as floats.
  read("FirstActor", first, 0, kMaxCourseLifeActors - 1);
  read("LastActor", last, 0, kMaxCourseLifeActors - 1);
  if (!Checked(read)) return false;
  // Equal indices are accepted and mean a single actor.
  if (first > last) return Refuse("FirstActor lies after LastActor");
  mFile = TextOf(ini, section, "File");
  mDistHigh = distance;
  mActorID = actor;
  SetActorStartIndex(first);
  SetActorEndIndex(last);
  return true;
}

int ActorSound::GetActorStartIndex() const { return TruncateToInt(mFirstActor); }

int ActorSound::GetActorEndIndex() const { return TruncateToInt(mLastActor); }

bool ActorTemplate::InitFromIniFile(ProfileC* ini, const char* section) {
  if (!CourseLifeIniFileSection::InitFromIniFile(ini, section)) return false;
  mGeometryName = TextOf(ini, section, "Geometry");
  mTextureName = TextOf(ini, section, "Texture");
  mSoundName = TextOf(ini, section, "Sound");
  Engine::IniFieldReader read = Engine::ProfileSectionReader(*ini, section);
  // Values are read into a copy, so a refusal leaves the present settings alone. The three names
  // must be set before the copy is made, or the assignment at the end would put the old ones back.
  ActorTemplate values(*this);
  // The ini gives a distance but the square is stored, so the present value is turned back into a
  // distance to serve as the default. A MinPinProximity of 120 is kept as 14400.
  float pinProximity = std::sqrt(mMinPinProximitySq);
  read("Orient", values.mOrient, ACTOR_ORIENT_FIXED, ACTOR_ORIENT_BILLBOARD);
  read("FadeDistance", values.mFadeDist);
  ReadVector(read, "Scale", values.mScaler);
  read("LightWithTerrain", values.mLightWithTerrain, 0, 1);
  read("MaxSlope", values.mMaxSlope);
  read("TiltWithTerrain", values.mTiltWithTerrain, 0, 1);
  read("DistanceScaler", values.mDistanceScaler);
  read("DistanceScaling", values.mDistanceScaling, 0, 1);
  read("UseShadowMap", values.mUseShadowMap, 0, 1);
  read("ExclusionDistance", values.mExclusionDistance);
  read("MinPinProximity", pinProximity);
  read("MinElevation", values.mMinElevation);
  read("MaxElevation", values.mMaxElevation);
  read("Reflects", values.mReflects, 0, 1);
  read("TerrainMask", values.mTerrainMask);
  read("PropsExclusionMask", values.mPropsExclusionMask);
  read("MaxInstances", values.mMaxInstances, 0, kMaxCourseLifeActors);
  read("Upkeep", values.mUpkeepEnabled, 0, 1);
  read("Imperfection", values.mImperfection, 0, 1);
  read("ImperfectionSize", values.mImperfectionSize);
  read("Dynamic", values.mDynamic, 0, 1);
  read("GravityMult", values.mGravityMult);
  read("WindMult", values.mWindMult);
  read("RockSpeed", values.mRockSpeed);
  read("RockRadius", values.mRockRadius);
  read("SpinSpeed", values.mSpinSpeed);
  read("Path", values.mPath);
  read("PathDone", values.mPathDone, ACTOR_PATH_DONE_STOP, ACTOR_PATH_DONE_REMOVE);
  read("PathStart", values.mPathStart, ACTOR_PATH_START_FIRST, ACTOR_PATH_START_RANDOM);
  read("PathOrient", values.mPathOrient, ACTOR_PATH_ORIENT_NONE, ACTOR_PATH_ORIENT_ALONG);
  read("PathMaxSpeedMult", values.mPathMaxSpeedMult);
  read("PathOnGround", values.mPathOnGround, 0, 1);
  if (!Checked(read)) return false;
  // An imperfection lies on the ground as a patch of its size; anything else stands as its shape.
  if (values.mImperfection == 0 && mGeometryName.empty()) return Refuse("no Geometry is named");
  // Written as a negated range so that a value that fails both comparisons, such as NaN, is
  // refused too. Zero is refused; the upper limit itself is accepted.
  if (values.mImperfection != 0 &&
      !(values.mImperfectionSize > 0.0f && values.mImperfectionSize <= kMostImperfectionSize))
    return Refuse("an imperfection's ImperfectionSize lies outside 0 to " +
                  std::to_string(static_cast<int>(kMostImperfectionSize)));
  if (values.mMinElevation > values.mMaxElevation) return Refuse("MinElevation lies above MaxElevation");
  values.mMinPinProximitySq = pinProximity * pinProximity;
  *this = values;
  return true;
}

void ActorTemplate::SetupRender(Render3D* render) {
  if (render == nullptr) return;
  // Null is set when there is no loaded picture, which keeps the previous template's texture from
  // staying on stage 0. The states set here stay on the device after the call.
  render->SetTexture(0, mTexture != nullptr && mTexture->IsLoaded() ? mTexture->GetTexture() : nullptr);
  render->SetRenderState(D3DRS_LIGHTING, FALSE);
  render->SetRenderState(D3DRS_ALPHABLENDENABLE, TRUE);
}

bool Source::InitFromIniFile(ProfileC* ini, const char* section) {
  if (!CourseLifeIniFileSection::InitFromIniFile(ini, section)) return false;
  Engine::IniFieldReader read = Engine::ProfileSectionReader(*ini, section);
  // Locals start from the present members, so a missing key keeps its value, and a refusal further
  // down leaves the source's settings as they were.
  SourceTemplateE templateType = mTemplateType;
  DWORD id = mID;
  BYTE templatized = mTemplatized;
  DWORD minGrouping = mMinGrouping;
  DWORD maxGrouping = mMaxGrouping;
  float groupingRadius = mGroupingRadius;
  float density = mDensity;
  CVector3 position = mPosition;
  float radius = mRadius;
  float angle = mAngle;
  std::vector<float> weights;
  SourceHoleE holeType = mHoleType;
  int hole = mHoleNumber;
  float probability = mProbability;
  read("TemplateType", templateType, SOURCE_TEMPLATE_NONE, SOURCE_TEMPLATE_TEMPLATE);
  read("ID", id);
  read("Templatized", templatized, 0, 1);
  read("MinGrouping", minGrouping, 1, kMaxCourseLifeActors);
  read("MaxGrouping", maxGrouping, 1, kMaxCourseLifeActors);
  read("GroupingRadius", groupingRadius);
  read("Density", density);
  ReadVector(read, "Position", position);
  read("Radius", radius);
  read("Angle", angle);
  read("Weights", weights, static_cast<std::size_t>(kMaxTemplates));
  read("HoleType", holeType, SOURCE_HOLE_ALL, SOURCE_HOLE_ONE);
  read("Hole", hole, 0, 255);
  read("Probability", probability);
  if (!Checked(read)) return false;
  const std::vector<std::string> names = Engine::SplitList(TextOf(ini, section, "Templates"), ",");
  const std::string from = TextOf(ini, section, "From");
  // A templatized source may leave out Templates, because InitFromTemplate supplies them; any
  // other source must name at least one.
  if (templatized != 0 && from.empty()) return Refuse("a templatized source names no From");
  if (templatized == 0 && names.empty()) return Refuse("no Templates are named");
  if (names.size() > static_cast<std::size_t>(kMaxTemplates)) return Refuse("more than 16 Templates");
  // Weights pair with Templates by position, so the counts must agree. Leaving Weights out is
  // allowed and gives each template a weight of 1.
  if (!weights.empty() && weights.size() != names.size()) return Refuse("Weights do not match the Templates");
  if (minGrouping > maxGrouping) return Refuse("MinGrouping is above MaxGrouping");
  if (density < 0.0f || radius < 0.0f || groupingRadius < 0.0f) return Refuse("a negative Density or radius");
  for (float weight : weights) {
    if (weight < 0.0f) return Refuse("a negative weight");
  }
  mTemplateType = templateType;
  mID = id;
  mTemplatized = templatized;
  mMinGrouping = minGrouping;
  mMaxGrouping = maxGrouping;
  mGroupingRadius = groupingRadius;
  mDensity = density;
  mPosition = position;
  mRadius = radius;
  mAngle = angle;
  mHoleType = holeType;
  mHoleNumber = hole;
  // Probability is clamped rather than refused: 1.5 becomes 1 and -0.2 becomes 0.
  mProbability = std::clamp(probability, 0.0f, 1.0f);
  mFromName = from;
  mTemplateNames = names;
  mWeightsRead = weights.empty() ? std::vector<float>(names.size(), 1.0f) : weights;
  return true;
}

CourseLifeIniSectionE Source::GetSectionType() {
  return mTemplateType == SOURCE_TEMPLATE_TEMPLATE ? CLSECTION_TEMPLATE_SOURCE : CLSECTION_SOURCE;
}

// Copies the resolved templates as well as their names, so the other source needs its AddTemplate
// calls made before this one. Position, angle, ID and hole settings stay this source's own.
// Passing null or the source itself changes nothing.
void Source::InitFromTemplate(Source* from) {
  if (from == nullptr || from == this) return;
  mTemplates = from->mTemplates;
  mWeights = from->mWeights;
  mTemplateNames = from->mTemplateNames;
  mWeightsRead = from->mWeightsRead;
  mMinGrouping = from->mMinGrouping;
  mMaxGrouping = from->mMaxGrouping;
  mGroupingRadius = from->mGroupingRadius;
  mRadius = from->mRadius;
  mDensity = from->mDensity;
  mProbability = from->mProbability;
}

// Adds to both arrays together; GetActorTemplate relies on equal indices belonging to the same
// pair.
bool Source::AddTemplate(ActorTemplate* actorTemplate, float weight) {
  if (mTemplates.GetSize() >= kMaxTemplates) return false;
  mTemplates.Add(actorTemplate);
  mWeights.Add(weight);
  return true;
}

void Source::Seed(std::uint32_t seed) {
  mRandom = Random(seed);
  mGroupingCounter = 0;
}

// Each call moves the sequence on, so adding, dropping or reordering draws changes all later
// placements from the same seed.
float Source::Draw() {
  // 24 bits, so the float is exact and below 1.
  return static_cast<float>(mRandom.Generate() >> 8) / 16777216.0f;
}

void Source::StartGroup() { mGroupingCounter = 0; }

// With groups of 2 to 5 the spread is 4: a draw of 0.2 gives 2 + 0 = 2, and 0.99 gives 2 + 3 = 5.
// The maximum must not be below the minimum, since the subtraction is unsigned.
DWORD Source::DrawGroupSize() {
  const DWORD spread = mMaxGrouping - mMinGrouping + 1;
  return mMinGrouping + static_cast<DWORD>(Draw() * static_cast<float>(spread));
}

CVector3 Source::InDisc(const CVector3& centre, float reach) {
  // Uniform over the disc.
  const float angle = Draw() * 2.0f * kPi;
  // The square root makes up for area growing with the square of the distance: half the reach
  // covers a quarter of the disc. With a reach of 100, a draw of 0.25 lands at 50; without the
  // root, points would crowd the centre.
  const float distance = std::sqrt(Draw()) * reach;
  return CVector3(centre.x + std::cos(angle) * distance, centre.y, centre.z + std::sin(angle) * distance);
}

// A counter of 1 marks the group as open, which is what lets later grouped calls go to
// NextInGroup.
CVector3 Source::FirstOfGroup(const CVector3& position) {
  mGroupCentre = position;
  mGroupingCounter = 1;
  return position;
}

// Measures from the group's first actor, not the latest, so a group doesn't drift. Two later
// members can lie up to twice the grouping radius apart.
CVector3 Source::NextInGroup() {
  ++mGroupingCounter;
  return InDisc(mGroupCentre, mGroupingRadius);
}

// An ungrouped call opens a new group each time. A grouped call does so only when the counter is
// 0, as after Seed or StartGroup.
CVector3 Source::GetStartingPosition(bool grouped, ActorTemplate* /*actorTemplate*/) {
  if (grouped && mGroupingCounter > 0) return NextInGroup();
  return FirstOfGroup(InDisc(mPosition, mRadius));
}

bool Source::GetGroupPosition(CVector3& position, ActorTemplate* /*actorTemplate*/) {
  // The caller's position is left untouched here.
  if (mGroupingCounter == 0) return false;
  position = mGroupCentre;
  return true;
}

float Source::GetDensity(bool /*dynamic*/, float scale) { return mDensity * scale; }

int Source::GetMaxAllowableActors(float scale) {
  // Density times the disc's area: density 2, radius 100 and scale 1 give 2 * 31416 / 10000 =
  // 6.28, so 6 actors. Anything under one whole actor gives 0.
  const float actors = GetDensity(false, scale) * kPi * mRadius * mRadius / kDensityArea;
  return std::clamp(TruncateToInt(actors), 0, kMaxCourseLifeActors);
}

// Walks the weights, taking each from the scaled draw until the rest fits. Weights 1 and 3 with a
// draw of 0.5 start at 2; the first leaves 1, which is below 3, so the second is picked.
ActorTemplate* Source::GetActorTemplate(bool /*dynamic*/, float draw) {
  float total = 0.0f;
  for (int i = 0; i < mWeights.GetSize(); ++i) total += mWeights[i];
  // Weights that add up to 0 also give null, even with templates present, so callers must test the
  // result.
  if (mTemplates.IsEmpty() || !(total > 0.0f)) return nullptr;
  float left = draw * total;
  for (int i = 0; i < mTemplates.GetSize(); ++i) {
    if (left < mWeights[i]) return mTemplates[i];
    left -= mWeights[i];
  }
  // Reached when the draw is 1 or rounding leaves a remainder after the last weight.
  return mTemplates[mTemplates.GetSize() - 1];
}

bool Source::FindIfSourceExists(CHole* hole) {
  // A source for every hole accepts a null hole; one tied to a hole number does not.
  if (mHoleType == SOURCE_HOLE_ALL) return true;
  return hole != nullptr && static_cast<int>(hole->GetHoleNumber()) == mHoleNumber;
}

// Only a group's first actor is spread over the world; the rest stay near it as in the base class,
// and may fall outside the extents. For x from -500 to 1500, a draw of 0.25 gives 0. The height
// comes from the source's own position.
CVector3 WorldSource::GetStartingPosition(bool grouped, ActorTemplate* /*actorTemplate*/) {
  if (grouped && GetGroupingCounter() > 0) return NextInGroup();
  const float x = mWorldMin.x + Draw() * (mWorldMax.x - mWorldMin.x);
  const float z = mWorldMin.z + Draw() * (mWorldMax.z - mWorldMin.z);
  return FirstOfGroup(CVector3(x, GetPosition().y, z));
}

int WorldSource::GetMaxAllowableActors(float scale) {
  // Until SetWorldExtents is called both corners are 0, so the area and the count are 0. An area
  // of 2000 by 3000 at density 0.5 gives 300 actors.
  const float area = (mWorldMax.x - mWorldMin.x) * (mWorldMax.z - mWorldMin.z);
  const float actors = GetDensity(false, scale) * std::fabs(area) / kDensityArea;
  return std::clamp(TruncateToInt(actors), 0, kMaxCourseLifeActors);
}
