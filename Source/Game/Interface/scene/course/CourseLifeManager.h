#pragma once
// The course life: the actors (animals, props, gallery, moving trees) placed on the course from
// the sources of the course-life ini file.
//
// InitFromIniFile reads the file at the root path (the course's ini file unless another is
// given): every section whose "CourseLife" key names a kind (Geometry, Texture, Sound, Template,
// Source, WorldSource, GolferSource, DynamicTreeSource). A section that does not load (an unusable
// value, a reference to a section that is not there or did not load, too many templates) is
// noted by name among the problems and left out; the others load. InitCourseLife then places the
// actors of every source on the hole, drawing from a seed of the source's id and the hole, so a
// hole looks the same on every run; at most 6,144 actors live, and at most 512 show at once. The
// hole's sprinkler heads (its "SprinklerN" lines, "x z" in yards) run while it is played, each a
// jet and its mist.
//
// A template with a path ("Path", the radius of its circuit in inches) walks its actors round the
// place they were put, at up to its speed, starting at the circuit's first point or wherever
// they were turned to; at the circuit's end they go round again, stop or go, as it says. Actors
// draw with their template's geometry and texture, facing the eye when billboards; the sound of a
// template plays, placed at each actor it names, while the listener is within its distance.
//
// The upkeep lays the hole's imperfections, the templates marked so: at the course's upkeep of the
// hole (1 kept, nothing laid; 0 worn, each template's most), on the surfaces each names, where play
// wears the ground: round the tees, along the line of play and round the green. They are drawn from
// a seed of the course and the hole, so a hole wears alike on every run, and a poorer upkeep keeps
// every imperfection a better one lays. A composite course's hole wears as the course it comes from.
//
// The manager owns its sections and actors; it is not copied.
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "Mfc/CString.h"
#include "model/course/APosition.h"
#include "model/device/DeviceResource.h"
#include "model/device/Render3D.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"
#include "scene/course/Actor.h"
#include "scene/course/CourseLifeSections.h"
#include "scene/course/ParticleEngine.h"
#include "scene/frames/Animation.h"
#include "scene/frames/StackArray.h"

class AudioSample;
class CCourse;
class CHole;
class Render3D;

class CourseLifeManager : public Animation, public CDeviceResource {
 public:
  explicit CourseLifeManager(CCourse* course = nullptr);
  // Not copied: a copy member by member would share the owned sections, actors and device
  // resources with the original, and the second of the two to go would release them again. The
  // course owns its one manager and hands it out by pointer; nothing needs a second.
  CourseLifeManager(const CourseLifeManager&) = delete;
  CourseLifeManager& operator=(const CourseLifeManager&) = delete;
  ~CourseLifeManager() override;

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override { return 0; }

  // Reads the sections afresh; false when there is no file to read.
  virtual bool InitFromIniFile();
  // Places the actors of the sources on the hole, after letting the last hole's go.
  virtual void InitCourseLife(CHole* hole);
  // Lets every actor go.
  virtual void CleanUpCourseLife();
  // Lets the actors and the sections go.
  virtual void CleanUp();
  // The world matrix of an actor standing at the position: scaled by the scale, turned by the
  // angle about the normal's axis, moved to the position. A fixed orientation ignores the angle.
  virtual void CalculateWorldMatrixForNormal(CMatrix4& world, APosition& position, CVector3& normal,
                                             ActorOrientE orient, float angle);

  // Lays the current hole's imperfections (divots, worn patches) for its upkeep; with force even
  // when the upkeep is the one last laid (the ground's surfaces moved). Answers whether what lies
  // on the ground changed.
  bool UpdateUpkeep(bool force);
  float GetLaidUpkeep() const { return mLaidUpkeep; }
  // One imperfection laid: its template, the ground under its middle, its turn about the up axis
  // and its size across (inches).
  struct Imperfection {
    ActorTemplate* actorTemplate = nullptr;
    CVector3 position{0.0f, 0.0f, 0.0f};
    float angle = 0.0f;
    float size = 0.0f;
    bool operator==(const Imperfection& other) const;
  };
  const std::vector<Imperfection>& GetImperfections() const { return mImperfections; }
  // The most imperfections of one template on a hole.
  static constexpr int kMostImperfections = 400;
  // Draws, into the renderer's open scene, the imperfections within their template's fade distance
  // of the eye onto the ground drawn before, lit as the ground is (its shade, the sky's ambient
  // light); answers how many drew.
  int DrawImperfections(Render3D& renderer, const CVector3& eye, D3DCOLOR shade, D3DCOLOR ambient);

  void UpdateGolferSources() { mUpdateGolferSources = 1; }
  bool IsGolferSourcesUpdateRequested() const { return mUpdateGolferSources != 0; }
  std::vector<Source*>& GetSources() { return mSources; }
  CStackArray<Actor*, kMaxCourseLifeActors>& GetActors() { return mActors; }
  CStackArray<Actor*, kMaxVisibleActors>& GetVisibleActors() { return mVisible; }
  CVector3& GetWorldMin() { return mWorldMin; }
  CVector3& GetWorldMax() { return mWorldMax; }
  CString& GetRootPath() { return mRootPath; }
  void SetRootPath(const char* path) { mRootPath = path != nullptr ? path : ""; }
  // The sections that did not load, each as "name: why".
  const std::vector<std::string>& GetProblems() const { return mProblems; }
  // The section of that name that loaded; null for none.
  CourseLifeIniFileSection* FindSection(const std::string& name) const;

  // Shows the actors within their template's fade distance of the eye (a fade distance of 0:
  // always), nearest first, at most 512.
  void SetViewPoint(const CVector3& eye);

  // The speed of a path at its template's multiplier 1, inches a second.
  static constexpr float kPathSpeed = 150.0f;
  // The particles of a sprinkler's jet and of its mist.
  static constexpr unsigned long kJetParticles = 240;
  static constexpr unsigned long kMistParticles = 160;

  // Moves the actors along their paths and steps the sprinklers to the time (milliseconds, on the
  // animation clock); the first call starts the paths.
  void Advance(std::uint64_t nowMs);
  // Draws, into the renderer's open scene, the actors seen from the eye and the sprinklers' water,
  // and places the actors' sounds about the eye; answers the actors drawn.
  // The eye is the listener of the sounds, facing the way it looks.
  int DrawScene(Render3D& renderer, const CVector3& eye, const CVector3& facing);
  // The actors shown from the eye, each a draw; answers how many drew.
  int DrawActors(Render3D& renderer, const CVector3& eye);
  // The sprinklers' particles; answers the streaks drawn.
  UINT DrawParticles(Render3D& renderer);
  // Plays the sound of each actor that has one within its distance of the listener, placed at the
  // actor; stops the others.
  void PlaceSounds(const CVector3& listener);
  // The sprinklers of the hole (each jet followed by its mist).
  const std::vector<std::unique_ptr<ParticleEngine>>& GetParticleEngines() const { return mParticles; }
  // Where the sprinklers stand on the hole (inches, on the ground).
  const std::vector<CVector3>& GetSprinklerHeads() const { return mSprinklerHeads; }
  // Makes a placed sound of a sound file; by default a 3-D sample of the kernel's sound driver.
  using SoundMaker = std::function<std::unique_ptr<AudioSample>(const std::string& file)>;
  void SetSoundMaker(SoundMaker maker) { mMakeSound = std::move(maker); }
  // The sound playing for the actor; null for none.
  AudioSample* GetActorSound(const Actor* actor) const;
  // Whether the actor has come to its path's end and gone.
  bool IsGone(const Actor* actor) const;

  CRect& Draw(Animator* animator) override;
  // Draw switches of the two layers, on until switched off.
  void DrawActorsLayer(bool on) { mDrawActors = on; }
  void DrawParticlesLayer(bool on) { mDrawParticles = on; }

 protected:
  bool NextFrame(float t) override;
  // Gives each templatized source the settings of the template source it names; one whose
  // template source is not there is noted among the problems and left out.
  virtual void CreateSourcesFromTemplates();

 private:
  // Reads one section as the kind names; null (a problem noted) when it does not load.
  std::unique_ptr<CourseLifeIniFileSection> ReadSection(ProfileC& ini, const std::string& name,
                                                        const std::string& kind);
  // Finds the sections a template or a source names; false (a problem noted) when one is missing.
  bool LinkTemplate(ActorTemplate& actorTemplate);
  bool LinkSource(Source& source);
  void Problem(const std::string& section, const std::string& why);
  // The upkeep of the course's current hole, 1 without a course.
  float CurrentUpkeep() const;
  // The imperfection templates of the course whose ground the hole is on.
  std::vector<ActorTemplate*> ImperfectionTemplates(CHole* hole);
  // Lays the hole's imperfections for the upkeep; answers whether they changed.
  bool LayImperfections(CHole* hole, float upkeep);
  // The first places (at most wanted) the template's imperfections take on the hole, in the order
  // they are laid.
  std::vector<Imperfection> WearPlaces(ActorTemplate& actorTemplate, CHole& hole, int wanted);
  // The ground patch each imperfection is drawn as, from the laid imperfections.
  void BuildImperfectionPatches();
  void Forget(Source* source);
  // Places the source's actors on the hole.
  void PlaceActors(Source& source, CHole* hole);
  void UpdateVisibleActors();
  // Starts the hole's sprinklers from its ini lines.
  void StartSprinklers(CHole* hole);
  void StopSounds();
  // The actor's world matrix: its template's scale, turned by the angle about the up axis, at its
  // position.
  void SetWorld(Actor& actor, float angle);

  // Where a path actor goes round and when it started.
  struct PathState {
    CVector3 centre{0.0f, 0.0f, 0.0f};
    float startAngle = 0.0f;
    float baseAngle = 0.0f;
    bool started = false;
    std::uint64_t startMs = 0;
    bool gone = false;
  };

  CCourse* mCourse;
  // The upkeep the imperfections were last laid for; below 0 before the first.
  float mLaidUpkeep = -1.0f;
  std::vector<Imperfection> mImperfections;
  // Each imperfection's patch: kPatchSide by kPatchSide points on the ground, row by row.
  static constexpr int kPatchSide = 4;
  std::vector<SceneVertex> mPatches;
  std::vector<SceneVertex> mPatchScratch;
  std::vector<std::uint32_t> mPatchIndices;
  // The course life of the course a composite course's current hole comes from (its sections).
  std::unique_ptr<CourseLifeManager> mGroundLife;
  CCourse* mGroundCourse = nullptr;
  CString mRootPath;
  CVector3 mWorldMin{0.0f, 0.0f, 0.0f};
  CVector3 mWorldMax{0.0f, 0.0f, 0.0f};
  BYTE mUpdateGolferSources = 0;
  CVector3 mViewPoint{0.0f, 0.0f, 0.0f};
  std::vector<Source*> mSources;
  std::vector<std::unique_ptr<CourseLifeIniFileSection>> mSections;
  CStackArray<Actor*, kMaxCourseLifeActors> mActors;
  CStackArray<Actor*, kMaxVisibleActors> mVisible;
  std::vector<std::string> mProblems;
  std::map<const Actor*, PathState> mPaths;
  std::vector<std::unique_ptr<ParticleEngine>> mParticles;
  std::vector<CVector3> mSprinklerHeads;
  // The particles' last step, on the animation clock; 0 before the first.
  std::uint64_t mLastStepMs = 0;
  SoundMaker mMakeSound;
  bool mDrawActors = true;
  bool mDrawParticles = true;
  std::map<const Actor*, std::unique_ptr<AudioSample>> mSounds;
  // Sound files that did not load, not tried again.
  std::vector<std::string> mSilentFiles;
};
