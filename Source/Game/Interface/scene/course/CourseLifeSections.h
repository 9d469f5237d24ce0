#pragma once
// The sections of a course-life ini file: geometry, textures and sounds of actors, actor templates
// and the sources that place actors from their templates. Each section is one ini section whose
// "CourseLife" key names its kind; the other keys are its values. A section whose value is not
// usable (not a number, not finite, out of range, too many entries) refuses to load and says why.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "Mfc/CArray.h"
#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "model/math/Random.h"
#include "model/math/Vector.h"
#include "model/settings/FlagHandler.h"
#include "scene/frames/StackArray.h"

class CHole;
class CachableTextureC;
class ProfileC;
class Render3D;
struct tagSurfaceStructure;

namespace Engine {
class IniFieldReader;
}

enum CourseLifeIniSectionE : int {
  CLSECTION_GEOMETRY = 1,
  CLSECTION_SOUND = 2,
  CLSECTION_TEXTURE = 3,
  CLSECTION_TEMPLATE = 4,
  CLSECTION_SOURCE = 5,
  CLSECTION_TEMPLATE_SOURCE = 6,
  CLSECTION_WORLD_SOURCE = 7,
  CLSECTION_GOLFER_SOURCE = 8,
};

// The most actors the course life keeps, and the most it shows at once.
constexpr int kMaxCourseLifeActors = 6144;
constexpr int kMaxVisibleActors = 512;

class CourseLifeIniFileSection {
 public:
  CourseLifeIniFileSection() = default;
  CourseLifeIniFileSection(const CourseLifeIniFileSection&) = default;
  CourseLifeIniFileSection& operator=(const CourseLifeIniFileSection&) = default;
  virtual ~CourseLifeIniFileSection() = default;

  // Takes the section's name and reads its keys; false when a value is not usable (GetProblem).
  virtual bool InitFromIniFile(ProfileC* ini, const char* section);
  virtual CourseLifeIniSectionE GetSectionType() = 0;

  const CString& GetName() const { return mName; }
  // Why the section did not load; empty when it did.
  const std::string& GetProblem() const { return mProblem; }
  bool Refuse(std::string problem);

 protected:
  // Whether the reader took every key; the refused key noted as the problem when not.
  bool Checked(const Engine::IniFieldReader& read);

  CString mName;
  std::string mProblem;
};

// A point of an actor's geometry: where it is and its texture place.
struct ActorVertex {
  CVector3 position;
  float u;
  float v;
};

// The shape of an actor: an upright quad spanning its extents ("Min", "Max").
class ActorGeometry : public CourseLifeIniFileSection {
 public:
  bool InitFromIniFile(ProfileC* ini, const char* section) override;
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_GEOMETRY; }

  ActorVertex* GetVerts() { return mVertices.empty() ? nullptr : mVertices.data(); }
  unsigned short* GetIndices() { return mIndices.empty() ? nullptr : mIndices.data(); }
  const CVector3& GetMin() const { return mMin; }
  const CVector3& GetMax() const { return mMax; }
  DWORD GetNumPrims() const { return mNumPrims; }
  int GetNumVerts() const { return mNumVerts; }

 private:
  std::vector<ActorVertex> mVertices;
  std::vector<unsigned short> mIndices;
  CVector3 mMin{0.0f, 0.0f, 0.0f};
  CVector3 mMax{0.0f, 0.0f, 0.0f};
  DWORD mNumPrims = 0;
  int mNumVerts = 0;
};

// The bounds of a set of points and rectangles.
class PointInCube {
 public:
  CArray<CVector3, const CVector3&>& GetPoints() { return mPoints; }
  CArray<CRect, const CRect&>& GetRects() { return mRects; }
  // The rectangle that holds every rectangle and every point (x, z); empty when there are none.
  CRect& Bounding();

 private:
  CArray<CVector3, const CVector3&> mPoints;
  CArray<CRect, const CRect&> mRects;
  CRect mBounds;
};

// An actor's texture ("File": a picture id of the program's pictures, or a picture file), shared by
// the copies of the section. A picture that is not there leaves the texture empty: the actors then
// draw in their own colour.
class ActorTexture : public CourseLifeIniFileSection {
 public:
  bool InitFromIniFile(ProfileC* ini, const char* section) override;
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_TEXTURE; }

  CachableTextureC* GetTexture() const { return mTexture.get(); }
  const std::string& GetFile() const { return mFile; }
  bool IsLoaded() const;

 private:
  std::shared_ptr<CachableTextureC> mTexture;
  std::string mFile;
};

// The sound of an actor ("File", a sound file of the install): heard up to its far distance
// ("Distance"), played as actor "ActorID" of the actors "FirstActor" to "LastActor" (counted among
// the actors of the template that names it).
class ActorSound : public CourseLifeIniFileSection {
 public:
  bool InitFromIniFile(ProfileC* ini, const char* section) override;
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_SOUND; }

  float GetDistHigh() const { return mDistHigh; }
  int GetActorID() const { return mActorID; }
  void SetActorID(int id) { mActorID = id; }
  // Kept as floats: past 16,777,216 an index loses precision.
  void SetActorStartIndex(int index) { mFirstActor = static_cast<float>(index); }
  void SetActorEndIndex(int index) { mLastActor = static_cast<float>(index); }
  int GetActorStartIndex() const;
  int GetActorEndIndex() const;
  const std::string& GetFile() const { return mFile; }

 private:
  std::string mFile;
  float mDistHigh = 0.0f;
  std::int32_t mActorID = 0;
  float mFirstActor = 0.0f;
  float mLastActor = 0.0f;
};

enum ActorOrientE : int {
  ACTOR_ORIENT_FIXED = 0,
  ACTOR_ORIENT_RANDOM = 1,
  ACTOR_ORIENT_BILLBOARD = 2,
};
enum ActorPathDoneE : int { ACTOR_PATH_DONE_STOP = 0, ACTOR_PATH_DONE_LOOP = 1, ACTOR_PATH_DONE_REMOVE = 2 };
enum ActorPathStartE : int { ACTOR_PATH_START_FIRST = 0, ACTOR_PATH_START_RANDOM = 1 };
enum ActorPathOrientE : int { ACTOR_PATH_ORIENT_NONE = 0, ACTOR_PATH_ORIENT_ALONG = 1 };

// What places actors of a kind: their shape ("Geometry"), look and sound, how they stand and move.
// An imperfection ("Imperfection=1") is the course's wear instead: a divot or a worn patch laid flat
// on the ground, "ImperfectionSize" inches across, with its texture and no shape; the upkeep lays
// it ("Upkeep=1") on the surfaces of its "TerrainMask" (a bit per surface code), at most
// "MaxInstances" on a hole, "ExclusionDistance" apart.
class ActorTemplate : public CourseLifeIniFileSection {
 public:
  // The widest imperfection, inches.
  static constexpr float kMostImperfectionSize = 1000.0f;

  bool InitFromIniFile(ProfileC* ini, const char* section) override;
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_TEMPLATE; }
  // Sets the device's states for drawing the template's actors: its texture (none: the actors'
  // colour alone), unlit, its cut-out edges blended.
  virtual void SetupRender(Render3D* render);

  // The sections the template names ("Geometry", "Texture", "Sound"); empty for none.
  const std::string& GetGeometryName() const { return mGeometryName; }
  const std::string& GetTextureName() const { return mTextureName; }
  const std::string& GetSoundName() const { return mSoundName; }
  void SetGeometry(ActorGeometry* geometry) { mGeometry = geometry; }
  void SetTexture(ActorTexture* texture) { mTexture = texture; }
  void SetSound(ActorSound* sound) { mSound = sound; }

  ActorOrientE GetOrient() const { return mOrient; }
  float GetFadeDist() const { return mFadeDist; }
  const CVector3& GetScaler() const { return mScaler; }
  bool DoLightWithTerrain() const { return mLightWithTerrain != 0; }
  float GetMaxSlope() const { return mMaxSlope; }
  bool DoTiltWithTerrain() const { return mTiltWithTerrain != 0; }
  float GetDistanceScaler() const { return mDistanceScaler; }
  bool DoDistanceScaling() const { return mDistanceScaling != 0; }
  bool UseShadowMap() const { return mUseShadowMap != 0; }
  float GetExclusionDistance() const { return mExclusionDistance; }
  float GetMinPinProximitySq() const { return mMinPinProximitySq; }
  float GetMinElevation() const { return mMinElevation; }
  float GetMaxElevation() const { return mMaxElevation; }
  bool DoesReflect() const { return mReflects != 0; }
  DWORD GetTerrainMask() const { return mTerrainMask.GetMask(0xFFFFFFFF); }
  DWORD GetPropsExclusionMask() const { return mPropsExclusionMask.GetMask(0xFFFFFFFF); }
  bool CanCreateNewActor() const { return mInstanceCount < mMaxInstances; }
  void IncrementInstanceCount() { ++mInstanceCount; }
  void DecrementInstanceCount() { --mInstanceCount; }
  void SetMaxInstances(int most) { mMaxInstances = most; }
  int GetMaxInstances() const { return mMaxInstances; }
  bool GetUpkeepEnabled() const { return mUpkeepEnabled != 0; }
  void SetUpkeepEnabled(bool on) { mUpkeepEnabled = on ? 1 : 0; }
  bool IsImperfection() const { return mImperfection != 0; }
  float GetImperfectionSize() const { return mImperfectionSize; }
  bool IsDynamic() const { return mDynamic != 0; }
  float GetGravityMult() const { return mGravityMult; }
  float GetWindMult() const { return mWindMult; }
  float GetRockSpeed() const { return static_cast<float>(mRockSpeed); }
  float GetRockRadius() const { return mRockRadius; }
  DWORD GetSpinSpeed() const { return mSpinSpeed; }
  bool HasPath() const { return mPath != 0; }
  // The radius of the path's circuit, in inches.
  DWORD GetPathRadius() const { return mPath; }
  ActorPathDoneE GetPathDone() const { return mPathDone; }
  ActorPathStartE GetPathStart() const { return mPathStart; }
  ActorPathOrientE GetPathOrient() const { return mPathOrient; }
  float GetPathMaxSpeedMult() const { return mPathMaxSpeedMult; }
  bool IsPathOnGround() const { return mPathOnGround != 0; }
  int GetActorStartIndex() const { return mActorStartIndex; }
  void SetActorStartIndex(int index) { mActorStartIndex = index; }
  int GetActorEndIndex() const { return mActorEndIndex; }
  void SetActorEndIndex(int index) { mActorEndIndex = index; }
  ActorSound* GetSound() const { return mSound; }
  bool HasSound() const { return mSound != nullptr; }
  ActorGeometry* GetGeometry() const { return mGeometry; }
  ActorTexture* GetTexture() const { return mTexture; }

 private:
  std::string mGeometryName;
  std::string mTextureName;
  std::string mSoundName;
  ActorOrientE mOrient = ACTOR_ORIENT_FIXED;
  float mFadeDist = 0.0f;
  CVector3 mScaler{1.0f, 1.0f, 1.0f};
  BYTE mLightWithTerrain = 0;
  float mMaxSlope = 90.0f;
  BYTE mTiltWithTerrain = 0;
  float mDistanceScaler = 1.0f;
  BYTE mDistanceScaling = 0;
  BYTE mUseShadowMap = 0;
  float mExclusionDistance = 0.0f;
  float mMinPinProximitySq = 0.0f;
  float mMinElevation = -1.0e9f;
  float mMaxElevation = 1.0e9f;
  BYTE mReflects = 0;
  FlagHandler mTerrainMask{0xFFFFFFFF};
  FlagHandler mPropsExclusionMask;
  std::int32_t mMaxInstances = kMaxCourseLifeActors;
  std::int32_t mInstanceCount = 0;
  BYTE mUpkeepEnabled = 0;
  BYTE mImperfection = 0;
  float mImperfectionSize = 0.0f;
  BYTE mDynamic = 0;
  float mGravityMult = 1.0f;
  float mWindMult = 1.0f;
  DWORD mRockSpeed = 0;
  float mRockRadius = 0.0f;
  DWORD mSpinSpeed = 0;
  DWORD mPath = 0;
  ActorPathDoneE mPathDone = ACTOR_PATH_DONE_STOP;
  ActorPathStartE mPathStart = ACTOR_PATH_START_FIRST;
  ActorPathOrientE mPathOrient = ACTOR_PATH_ORIENT_NONE;
  float mPathMaxSpeedMult = 1.0f;
  BYTE mPathOnGround = 0;
  std::int32_t mActorStartIndex = 0;
  std::int32_t mActorEndIndex = 0;
  ActorSound* mSound = nullptr;
  ActorGeometry* mGeometry = nullptr;
  ActorTexture* mTexture = nullptr;
};

// What a source's template type says: 1 makes it a template source.
enum SourceTemplateE : int {
  SOURCE_TEMPLATE_NONE = 0,
  SOURCE_TEMPLATE_TEMPLATE = 1,
};

// Which holes a source places actors on: every hole, or only its hole number.
enum SourceHoleE : int {
  SOURCE_HOLE_ALL = 0,
  SOURCE_HOLE_ONE = 1,
};

// A place that actors are placed around, picking among its templates by their weights
// ("Templates", "Weights", at most 16), within its radius of its position, in groups of
// "MinGrouping" to "MaxGrouping" actors within the grouping radius of each other, at the density
// "Density" (actors per 10,000 square units), each kept with the source's probability. A source of
// template type 1 places nothing itself: it is the pattern that templatized sources ("Templatized",
// "From") take their placement settings from.
class Source : public CourseLifeIniFileSection {
 public:
  static constexpr int kMaxTemplates = 16;

  bool InitFromIniFile(ProfileC* ini, const char* section) override;
  CourseLifeIniSectionE GetSectionType() override;
  // Takes over another source's placement settings (templates, weights, grouping, radius,
  // density, probability).
  virtual void InitFromTemplate(Source* from);
  // Where the next actor goes: within the radius, or, for the rest of a group, near its first.
  virtual CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate);
  // How many actors the source places at the density scaled by the factor, held to the course
  // life's capacity.
  virtual int GetMaxAllowableActors(float scale);
  // The template a draw from 0 to 1 picks by the weights; null without templates.
  virtual ActorTemplate* GetActorTemplate(bool dynamic, float draw);
  virtual float GetRadius() { return mRadius; }
  virtual float GetDensity(bool dynamic, float scale);
  // Whether the source places actors on the hole.
  virtual bool FindIfSourceExists(CHole* hole);
  // Where the present group stands; false before a group is started.
  virtual bool GetGroupPosition(CVector3& position, ActorTemplate* actorTemplate);
  virtual void ClearDynamicActors() {}

  // Starts the source's draws afresh from a seed, so a placement is the same on every run.
  void Seed(std::uint32_t seed);
  // A draw from 0 to 1 (below 1).
  float Draw();
  // A new group of actors starts at the next starting position.
  void StartGroup();
  // The number of actors for the present group, from the minimum to the maximum grouping.
  DWORD DrawGroupSize();

  // The template source a templatized source takes its settings from.
  const std::string& GetFromName() const { return mFromName; }
  // The templates' names and weights as read, for the course life to find the templates.
  const std::vector<std::string>& GetTemplateNames() const { return mTemplateNames; }
  const std::vector<float>& GetTemplateWeights() const { return mWeightsRead; }
  // Adds a template with its weight; false once the source holds 16.
  bool AddTemplate(ActorTemplate* actorTemplate, float weight);
  CStackArray<ActorTemplate*, kMaxTemplates>& GetTemplates() { return mTemplates; }

  SourceTemplateE GetTemplateType() const { return mTemplateType; }
  void SetTemplateType(SourceTemplateE type) { mTemplateType = type; }
  DWORD GetID() const { return mID; }
  void SetID(DWORD id) { mID = id; }
  bool IsTemplatizedSource() const { return mTemplatized != 0; }
  void SetSurfaceStructure(tagSurfaceStructure* surface) { mSurface = surface; }
  void SetMinGrouping(DWORD count) { mMinGrouping = count; }
  void SetMaxGrouping(DWORD count) { mMaxGrouping = count; }
  DWORD GetGroupingCounter() const { return mGroupingCounter; }
  void SetGroupingRadius(float radius) { mGroupingRadius = radius; }
  const CVector3& GetPosition() const { return mPosition; }
  void SetPosition(float x, float y, float z) { mPosition = CVector3(x, y, z); }
  void SetPosition(const CVector3& position) { mPosition = position; }
  void SetRadius(float radius) { mRadius = radius; }
  float GetAngle() const { return mAngle; }
  void SetSourceHoleType(SourceHoleE type) { mHoleType = type; }
  void SetHoleNumber(int hole) { mHoleNumber = hole; }
  float GetProbability() const { return mProbability; }
  void SetProbability(float probability) { mProbability = probability; }

 protected:
  // A point drawn evenly over the disc.
  CVector3 InDisc(const CVector3& centre, float reach);
  // The group starts at the position.
  CVector3 FirstOfGroup(const CVector3& position);
  // The next of the group: within the grouping radius of its first.
  CVector3 NextInGroup();

 private:
  SourceTemplateE mTemplateType = SOURCE_TEMPLATE_NONE;
  DWORD mID = 0;
  BYTE mTemplatized = 0;
  tagSurfaceStructure* mSurface = nullptr;
  DWORD mMinGrouping = 1;
  DWORD mMaxGrouping = 1;
  DWORD mGroupingCounter = 0;
  float mGroupingRadius = 0.0f;
  float mDensity = 0.0f;
  CVector3 mGroupCentre{0.0f, 0.0f, 0.0f};
  CVector3 mPosition{0.0f, 0.0f, 0.0f};
  float mRadius = 0.0f;
  float mAngle = 0.0f;
  std::string mFromName;
  std::vector<std::string> mTemplateNames;
  std::vector<float> mWeightsRead;
  CStackArray<ActorTemplate*, kMaxTemplates> mTemplates;
  CStackArray<float, kMaxTemplates> mWeights;
  SourceHoleE mHoleType = SOURCE_HOLE_ALL;
  std::int32_t mHoleNumber = 0;
  float mProbability = 1.0f;
  Random mRandom;
};

// A source over the whole course: it places actors anywhere within the world's extents.
class WorldSource : public Source {
 public:
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_WORLD_SOURCE; }
  CVector3 GetStartingPosition(bool grouped, ActorTemplate* actorTemplate) override;
  // Its density counts over the world's area, not a radius.
  int GetMaxAllowableActors(float scale) override;
  void SetWorldExtents(const CVector3& minimum, const CVector3& maximum) {
    mWorldMin = minimum;
    mWorldMax = maximum;
  }

 private:
  CVector3 mWorldMin{0.0f, 0.0f, 0.0f};
  CVector3 mWorldMax{0.0f, 0.0f, 0.0f};
};

// A source around the golfers (the gallery).
class GolferSource : public Source {
 public:
  CourseLifeIniSectionE GetSectionType() override { return CLSECTION_GOLFER_SOURCE; }
};

// A source of trees that move; clearing its dynamic actors sets its word to 20.
class DynamicTreeSource : public Source {
 public:
  void ClearDynamicActors() override { mDynamicWord = 20; }
  DWORD GetDynamicWord() const { return mDynamicWord; }

 private:
  DWORD mDynamicWord = 0;
};
