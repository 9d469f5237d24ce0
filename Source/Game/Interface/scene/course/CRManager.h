#pragma once
// The course render manager: one per loaded course, it holds the course's layer renderers (patches,
// terrain, sky, reflections, trees, shadow map, panorama, rain) with a draw switch per layer, and
// renders a view of the course through them. It is ready as soon as it is made.
//
// It owns its layers; a copy has copies of its own, whose layers read the copy's patches.
#include <memory>

#include "Win32/WinTypes.h"
#include "model/math/Vector.h"
#include "scene/course/CRBase.h"
#include "scene/course/CRData.h"
#include "scene/course/CRLayers.h"
#include "scene/course/CRTerrain.h"
#include "scene/course/CRVegetation.h"
#include "scene/course/LensFlare.h"
#include "scene/course/TerrainGrass.h"

class CPlayer;
class CRenderSettings;
class Render3D;

class CRManager : public CRBase {
 public:
  explicit CRManager(CCourse* course);
  CRManager(const CRManager& other);
  CRManager& operator=(const CRManager& other);
  ~CRManager() override;

  long LoadHole() override;
  long UnloadHole(LoadStatus* status) override;
  void SettingsChanged() override;
  void Serialize(CArchive& /*archive*/) override {}
  // Renders the view from the eye towards the target with that field of view (radians) into the
  // renderer's open scene: places the camera and the sun of the time of day, sets the fog the
  // render settings and the weather ask for and draws the layers switched on (sky, terrain with
  // its water, the trees with their shadows, the grass near the eye, the round's golfers and their
  // shadows, rain, the lens flare as the settings ask); false when no patch of the course is in view.
  virtual bool Render(const CVector3& eye, const CVector3& target, float fieldOfView);
  // The sky and light of the kernel's time of day and weather, under the sky's clouds.
  SkyLook CurrentSky() const;
  // Whether trees cast into the shadow map: unless the tuned quality leaves their shadows out.
  bool TreesCastShadows() const;
  // Finds the patches in view of the last eye; false when none is.
  virtual bool RenderData();

  bool IsReady() const { return mData != nullptr; }
  // How often the layers took up changed settings.
  int GetSettingsChanges() const { return mSettingsChanges; }
  // Takes up the machine settings the course is drawn by (whether golfers cast shadows), and
  // the render settings again.
  void UpdateFromIni();
  bool DrawsGolferShadows() const { return mGolferShadows; }

  CRData* GetCRData() const { return mData.get(); }
  CRTerrain* GetCRTerrain() const { return mTerrain.get(); }
  CRSkydome* GetCRSkydome() const { return mSkydome.get(); }
  CRReflections* GetCRReflections() const { return mReflections.get(); }
  CRVegetation* GetCRVegetation() const { return mVegetation.get(); }
  CRShadowMap* GetCRShadowMap() const { return mShadowMap.get(); }
  CRPanorama* GetCRPan() const { return mPanorama.get(); }
  CRRain* GetCRRain() const { return mRain.get(); }
  TerrainGrass* GetGrass() const { return mGrass.get(); }
  LensFlare* GetLensFlare() const { return mFlare.get(); }
  // Whether the land or a tree stands between the eye and the sun (towards toSun, a unit vector).
  bool SunHidden(const CVector3& eye, const CVector3& toSun);

  void SetFlushSwingPlayer(CPlayer* player) { mFlushSwingPlayer = player; }
  CPlayer* GetFlushSwingPlayer() const { return mFlushSwingPlayer; }
  void DrawTerrain(bool on) { mDrawTerrain = on; }
  void DrawVegetation(bool on) { mDrawVegetation = on; }
  void DrawPan(bool on) { mDrawPan = on; }
  void DrawSkydome(bool on) { mDrawSkydome = on; }
  void DrawReflections(bool on) { mDrawReflections = on; }
  void DrawRain(bool on) { mDrawRain = on; }
  bool IsDrawingTerrain() const { return mDrawTerrain; }
  bool IsDrawingVegetation() const { return mDrawVegetation; }
  bool IsDrawingPan() const { return mDrawPan; }
  bool IsDrawingSkydome() const { return mDrawSkydome; }
  bool IsDrawingReflections() const { return mDrawReflections; }
  bool IsDrawingRain() const { return mDrawRain; }

  void SetCourseMinY(float y) { mData->SetCourseMinY(y); }
  CachableTextureC* GetCourseBmp(unsigned short bitmap, int hole) { return mData->GetCourseBmp(bitmap, hole); }
  void ReloadCourseBmp(int hole, const char* path) { mData->ReloadCourseBmp(hole, path); }
  void ComputeLoadedHoleDimensions(CVector3& minimum, CVector3& maximum, int hole) {
    mData->ComputeLoadedHoleDimensions(minimum, maximum, hole);
  }
  void GetLoadedDims(CVector3& minimum, CVector3& maximum) const { mData->GetLoadedDims(minimum, maximum); }
  ProceduralClouds* GetProcCloudsPtr() const { return mSkydome->GetProcClouds(); }
  RainSystem* GetRainEffectPtr() const { return mRain->GetRainSystem(); }
  // Deletes the reflections' water when there is one.
  void FreeNVWater() { mReflections->FreeWater(); }

 private:
  // The nearest and farthest a view sees, as a ratio, and the least view distance (inches).
  static constexpr float kDepthRange = 4000.0f;
  static constexpr float kLeastViewDistance = 1000.0f;
  // The grass's blades without settings, and the least grass detail that grows blades.
  static constexpr int kDefaultGrassBlades = 1000;
  static constexpr float kLeastBladedGrass = 0.4f;

  void CopyFrom(const CRManager& other);
  // The grass blades the settings (none: the default) grow in reach of the eye.
  static int GrassBlades(const CRenderSettings* settings);
  // How far from the eye the blades grow: further with more grass detail.
  static float GrassReach(const CRenderSettings* settings);
  // The half angle off the view's direction (radians) out of which no blade shows; 0 for all round.
  static float GrassViewAngle(const CVector3& direction, float fieldOfView, const Render3D& renderer);
  // The fog ends this share of the ground's clip away, so the cut lies in it.
  static constexpr float kClipFogShare = 0.8f;
  // How far the ground and the trees reach: the settings' patch clip while the quality is tuned by
  // itself (no nearer than the least view distance), else the whole view.
  static float ViewReach(float far, const CRenderSettings* settings);
  static void SetFog(Render3D& renderer, float far, float reach, const SkyLook& look);
  // The sky and the panorama, depth-tested behind what is drawn of the course.
  void DrawBackdrop(Render3D& renderer, const CVector3& eye, float far, float reach, const SkyLook& look);

  BYTE mReserved0 = 0;
  CPlayer* mFlushSwingPlayer = nullptr;
  std::unique_ptr<CRData> mData;
  std::unique_ptr<CRTerrain> mTerrain;
  std::unique_ptr<CRSkydome> mSkydome;
  std::unique_ptr<CRReflections> mReflections;
  std::unique_ptr<CRVegetation> mVegetation;
  std::unique_ptr<CRShadowMap> mShadowMap;
  int mSettingsChanges = 0;
  bool mGolferShadows = true;
  std::unique_ptr<CRPanorama> mPanorama;
  std::unique_ptr<CRRain> mRain;
  std::unique_ptr<TerrainGrass> mGrass;
  std::unique_ptr<LensFlare> mFlare;
  bool mDrawTerrain = true;
  bool mDrawVegetation = true;
  bool mDrawPan = true;
  bool mDrawSkydome = true;
  bool mDrawReflections = true;
  bool mDrawRain = true;
};

// The render manager of the loaded course, and its patch renderer; null without a kernel or a
// loaded course.
CRManager* GetCourseRender();
// Lets the loaded course's render go (the course stays loaded); nothing when there is none.
void DeleteCourseRender();
// The light things standing on the loaded course take now (CRTerrain::GroundLight of its sky),
// opaque; white without a course render.
D3DCOLOR LightOnTheCourse();
CRData* GetCRDataPtr();
