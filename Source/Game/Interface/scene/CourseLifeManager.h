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
// hole looks the same on every run; at most 6,144 actors live, and at most 512 show at once.
//
// The manager owns its sections and actors; it is not copied.
#include <memory>
#include <string>
#include <vector>

#include "Mfc/CString.h"
#include "model/APosition.h"
#include "model/DeviceResource.h"
#include "model/Matrix4.h"
#include "model/Vector.h"
#include "scene/Actor.h"
#include "scene/Animation.h"
#include "scene/CourseLifeSections.h"
#include "scene/StackArray.h"

class CCourse;
class CHole;

// Least form: reads the sections, places and shows the actors and keeps the upkeep of the
// course's imperfections; lacks drawing them (Draw), their paths and sounds, which come with the
// course drawing.
class CourseLifeManager : public Animation, public CDeviceResource {
 public:
  explicit CourseLifeManager(CCourse* course = nullptr);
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

  // Lays the course's imperfections (divots, worn patches) for its current upkeep; with force
  // even when the upkeep is the one last laid. Answers whether the ground changed.
  bool UpdateUpkeep(bool force);
  float GetLaidUpkeep() const { return mLaidUpkeep; }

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
  void Forget(Source* source);
  // Places the source's actors on the hole.
  void PlaceActors(Source& source, CHole* hole);
  void UpdateVisibleActors();

  CCourse* mCourse;
  // The upkeep the imperfections were last laid for; below 0 before the first.
  float mLaidUpkeep = -1.0f;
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
};
