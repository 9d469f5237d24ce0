#include "scene/course/CRManager.h"

#include <algorithm>
#include <bit>
#include <cmath>

#include "Animator/GlobalClock.h"
#include "DXWrap/HeldPicture.h"
#include "model/course/Course.h"
#include "model/course/CourseManager.h"
#include "model/device/Render3D.h"
#include "model/device/RenderKernel.h"
#include "model/kernel/GolfKernel.h"
#include "model/settings/CachedProfileC.h"
#include "model/settings/MachineSettings.h"
#include "model/settings/RenderSettings.h"
#include "scene/course/BodyC.h"
#include "scene/course/CourseLifeManager.h"

CRManager* GetCourseRender() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  return kernel != nullptr && kernel->CourseManager() != nullptr ? kernel->CourseManager()->GetCourseRender() : nullptr;
}

void DeleteCourseRender() {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  if (kernel != nullptr && kernel->CourseManager() != nullptr) kernel->CourseManager()->DeleteCourseRender();
}

D3DCOLOR LightOnTheCourse() {
  const CRManager* render = GetCourseRender();
  return render != nullptr && render->IsReady() ? CRTerrain::GroundLight(render->CurrentSky()) : 0xFFFFFFFFu;
}

CRData* GetCRDataPtr() {
  CRManager* render = GetCourseRender();
  return render != nullptr ? render->GetCRData() : nullptr;
}

CRBaseWithData::CRBaseWithData() : mData(GetCRDataPtr()) {}

CRManager::CRManager(CCourse* course)
    : CRBase(course),
      mData(std::make_unique<CRData>(course)),
      mTerrain(std::make_unique<CRTerrain>(course, mData.get())),
      mSkydome(std::make_unique<CRSkydome>(course)),
      mReflections(std::make_unique<CRReflections>(course)),
      mVegetation(std::make_unique<CRVegetation>(course, mData.get())),
      mShadowMap(std::make_unique<CRShadowMap>(course)),
      mPanorama(std::make_unique<CRPanorama>(course)),
      mRain(std::make_unique<CRRain>(course)),
      mGrass(std::make_unique<TerrainGrass>(CourseData::SURFACE_ROUGH)),
      mFlare(std::make_unique<LensFlare>()) {}

CRManager::CRManager(const CRManager& other) : CRBase(other) { CopyFrom(other); }

CRManager& CRManager::operator=(const CRManager& other) {
  if (this != &other) {
    CRBase::operator=(other);
    CopyFrom(other);
  }
  return *this;
}

CRManager::~CRManager() = default;

void CRManager::CopyFrom(const CRManager& other) {
  mReserved0 = other.mReserved0;
  mFlushSwingPlayer = other.mFlushSwingPlayer;
  mData = std::make_unique<CRData>(*other.mData);
  mTerrain = std::make_unique<CRTerrain>(*other.mTerrain);
  mTerrain->SetData(mData.get());
  mSkydome = std::make_unique<CRSkydome>(*other.mSkydome);
  mReflections = std::make_unique<CRReflections>(*other.mReflections);
  mVegetation = std::make_unique<CRVegetation>(*other.mVegetation);
  mVegetation->SetData(mData.get());
  mShadowMap = std::make_unique<CRShadowMap>(*other.mShadowMap);
  mSettingsChanges = other.mSettingsChanges;
  mPanorama = std::make_unique<CRPanorama>(*other.mPanorama);
  mRain = std::make_unique<CRRain>(*other.mRain);
  mGrass = std::make_unique<TerrainGrass>(*other.mGrass);
  mFlare = std::make_unique<LensFlare>(*other.mFlare);
  mDrawTerrain = other.mDrawTerrain;
  mDrawVegetation = other.mDrawVegetation;
  mDrawPan = other.mDrawPan;
  mDrawSkydome = other.mDrawSkydome;
  mDrawReflections = other.mDrawReflections;
  mDrawRain = other.mDrawRain;
}

namespace {

// A value of the course's sky as its ini file gives it; a composite course's own ini may leave it
// to the course its ground comes from, whose land and sky the view shows.
int SkyValue(CCourse& course, const char* key, int none) {
  CachedProfileC* ini = course.GetCourseIniFile();
  const int value = ini != nullptr ? ini->GetInt("Course", key, none) : none;
  if (value != none || !course.IsComposite()) return value;
  CCourse* ground = static_cast<CompositeCourse&>(course).GetHoleCourse(0);
  return ground != nullptr && ground != &course ? SkyValue(*ground, key, none) : none;
}

}  // namespace

long CRManager::LoadHole() {
  // The course's sky: the clouds of a fair day and the panorama.
  if (mCourse != nullptr) {
    const int clouds = SkyValue(*mCourse, "Clouds", -1);
    if (clouds >= 0 && clouds <= 100) mSkydome->GetProcClouds()->SetCover(static_cast<float>(clouds) / 100.0f);
    const int panorama = SkyValue(*mCourse, "Panorama", 0);
    mPanorama->SetPicture(panorama > 0 && panorama < DXWrap::kNoPicture ? panorama : 0);
  }
  // The patches first: the layers read them.
  mData->LoadHole();
  mTerrain->LoadHole();
  mSkydome->LoadHole();
  mReflections->LoadHole();
  mVegetation->LoadHole();
  mShadowMap->LoadHole();
  mPanorama->LoadHole();
  mRain->LoadHole();
  // What lives on the course, read once the course's ground is there to stand on.
  if (mCourse != nullptr) {
    if (mCourse->GetCourseLifeManager() == nullptr) {
      auto life = std::make_unique<CourseLifeManager>(mCourse);
      life->InitFromIniFile();
      mCourse->SetCourseLifeManager(std::move(life));
    }
    mCourse->RefreshCourseLife();
  }
  return 0;
}

long CRManager::UnloadHole(LoadStatus* status) {
  mRain->UnloadHole(status);
  mPanorama->UnloadHole(status);
  mShadowMap->UnloadHole(status);
  mVegetation->UnloadHole();
  mReflections->UnloadHole(status);
  mSkydome->UnloadHole(status);
  mTerrain->UnloadHole();
  mData->UnloadHole(status);
  return 0;
}

void CRManager::SettingsChanged() {
  ++mSettingsChanges;
  mData->SettingsChanged();
  mTerrain->SettingsChanged();
  mSkydome->SettingsChanged();
  mReflections->SettingsChanged();
  mVegetation->SettingsChanged();
  mShadowMap->SettingsChanged();
  mPanorama->SettingsChanged();
  mRain->SettingsChanged();
}

void CRManager::UpdateFromIni() {
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CMachineSettings* machine = kernel ? kernel->MachineSettings() : nullptr;
  if (machine) mGolferShadows = machine->GolferShadow();
  SettingsChanged();
}

SkyLook CRManager::CurrentSky() const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  RenderKernel* lights = kernel != nullptr ? kernel->RenderManager() : nullptr;
  const CourseLighting fair;
  const CourseLighting& lighting = lights != nullptr ? lights->GetLighting() : fair;
  return SkyLook::Of(lighting.timeOfDay, lighting.weather, mSkydome->GetProcClouds()->GetCover());
}

bool CRManager::TreesCastShadows() const {
  CGolfKernel* kernel = CGolfKernel::GetKernel();
  // With the quality tuned by itself, the trees' shadows follow the settings' tree shadow level.
  // Otherwise they cast as everything else does: a shadow mask made again for the ground alone
  // (an upkeep change in the designer) keeps the trees' part.
  const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr;
  return settings == nullptr || !settings->UseAutoSettings() || settings->TreeShadowMappingLevel() != 0;
}

bool CRManager::Render(const CVector3& eye, const CVector3& target, float fieldOfView) {
  CVector3 minimum, maximum;
  mData->GetLoadedDims(minimum, maximum);
  // The whole course stays within view; the near plane keeps the depth buffer's precision.
  const float far = std::max(kLeastViewDistance, std::sqrt((maximum - minimum).LengthSq()) * 1.2f);
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr;
  // The ground and the trees end at the settings' clip, hidden in the fog, when the quality is
  // tuned by itself; otherwise the whole course stays in view.
  const float reach = ViewReach(far, settings);
  mData->SetPatchClip(reach);
  mData->SetViewPoint(eye);
  const bool inView = RenderData();
  Render3D* renderer = gpRenderer;
  if (renderer == nullptr) return inView;
  renderer->SetViewer(eye, target - eye);
  renderer->SetProjection(fieldOfView, far / kDepthRange, far);
  // The time of day lights the course: the sun stands where it says (the renderer takes its colour
  // from the same record).
  const SkyLook look = CurrentSky();
  renderer->SetSunPosition(look.toSun * far);
  SetFog(*renderer, far, reach, look);
  mTerrain->SetSky(look);
  // The water mirrors the sky only while the reflections are drawn.
  mTerrain->SetWaterMirrors(mDrawReflections);
  // What draws on the course from here on casts its shadow onto the terrain of this view.
  mShadowMap->SetView(look, inView && mDrawTerrain ? mTerrain.get() : nullptr, TreesCastShadows());
  CourseLifeManager* life = mCourse != nullptr ? mCourse->GetCourseLifeManager() : nullptr;
  if (inView && mDrawTerrain) {
    mTerrain->Draw(true, false);
    // The course's wear lies on the ground, under the shadows laid next.
    if (life != nullptr) life->DrawImperfections(*renderer, eye, CRTerrain::GroundShade(look), look.ambient);
  }
  // The sky and the land beyond the course lie behind all of the course's ground, so drawn after it
  // they shade only where no ground stands (most of the panorama's foot hangs under the terrain);
  // before the trees and what else stands against them and blends over them.
  DrawBackdrop(*renderer, eye, far, reach, look);
  if (inView && mDrawVegetation) {
    if (mShadowMap->TreesCast()) {
      // A standing tree keeps the mask it laid while the sun stays.
      const std::vector<std::vector<SceneVertex>>& casters = mVegetation->GetShadowCasters(eye);
      const std::vector<const tagTreeS*>& trees = mVegetation->GetShadowCasterTrees();
      for (std::size_t i = 0; i < casters.size(); ++i)
        mShadowMap->CastShadow(casters[i].data(), casters[i].size(), nullptr, 0,
                               ShadowKey{trees[i], mVegetation->GetHoleTreesStamp()});
    }
    mVegetation->SetSky(look);
    mVegetation->SetViewReach(reach);
    mVegetation->Draw(true, false);
  }
  if (inView && mDrawTerrain && mCourse != nullptr) {
    const CourseData::TerrainGrid& grid = mCourse->GetTerrainGrid();
    mGrass->SetReach(GrassReach(settings));
    mGrass->SetSunLit(settings != nullptr && settings->GrassShader(), look.toSun);
    mGrass->SetView(target - eye, GrassViewAngle(target - eye, fieldOfView, *renderer));
    mGrass->DrawGrass(mTerrain->GetVertices(), grid.surfaces, mTerrain->GetColumns(), mTerrain->GetRows(), eye,
                      GrassBlades(settings), static_cast<float>(Anim::GlobalTime() % 3600000) / 1000.0f,
                      CRTerrain::GroundShade(look), [this](float x, float z) { return mShadowMap->ShadeAt(x, z); });
  }
  // The round's golfers stand in the same scene, hidden by the hills before them.
  if (inView) DrawRoundGolfers(*renderer, eye);
  // The course's life moves on the animation clock and stands in the same scene.
  if (inView && life != nullptr) {
    life->Advance(Anim::GlobalTime());
    life->DrawScene(*renderer, eye, target - eye);
  }
  if (mDrawRain) {
    mRain->SetView(eye, look.cloud, static_cast<std::int64_t>(Anim::GlobalTime()), look.raining);
    mRain->Draw(true, false);
  }
  if (settings == nullptr || settings->LensFlare()) {
    mFlare->Update(look.toSun, far * 0.9f, look.sunShows, look.sunShows && SunHidden(eye, look.toSun));
    mFlare->DrawFlare();
  }
  return inView;
}

void CRManager::DrawBackdrop(Render3D& renderer, const CVector3& eye, float far, float reach, const SkyLook& look) {
  if (mDrawSkydome) {
    mSkydome->SetView(look, eye, far);
    mSkydome->Draw(true, false);
  }
  // The land beyond the course takes the course's fog: a tree at its far edge reads no paler than
  // the land behind it.
  SetFog(renderer, far, reach, look);
  if (mDrawPan) {
    mPanorama->SetView(look, eye, far, mData->GetCourseBmp(static_cast<unsigned short>(mPanorama->GetPicture()), -1));
    mPanorama->Draw(true, false);
  }
}

bool CRManager::SunHidden(const CVector3& eye, const CVector3& toSun) {
  if (toSun.y <= 0.0f) return true;
  // The trees hide the sun only where the settings ask them to.
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr;
  const bool treesHide = settings == nullptr || settings->OccludeTrees();
  if (treesHide && mDrawVegetation && mVegetation->BlocksRay(eye, toSun, 1.0e6f)) return true;
  if (mCourse == nullptr) return false;
  // Along the ray until it stands above the highest land of the course.
  CVector3 low, high;
  mData->GetLoadedDims(low, high);
  const float step = 72.0f;
  for (float along = 0.0f; along < 400000.0f; along += step) {
    const CVector3 at = eye + toSun * along;
    if (at.y > high.y) return false;
    if (at.x < low.x || at.x > high.x || at.z < low.z || at.z > high.z) return false;
    if (mCourse->GetTerrainHeight(at.x, at.z) > at.y) return true;
  }
  return false;
}

float CRManager::ViewReach(float far, const CRenderSettings* settings) {
  if (settings == nullptr || !settings->UseAutoSettings() || settings->PatchClipDistance() == 0) return far;
  return std::clamp(static_cast<float>(settings->PatchClipDistance()), kLeastViewDistance, far);
}

void CRManager::SetFog(Render3D& renderer, float far, float reach, const SkyLook& look) {
  const CGolfKernel* kernel = CGolfKernel::GetKernel();
  const CRenderSettings* settings = kernel != nullptr ? kernel->RenderSettings() : nullptr;
  // Bad weather brings its haze whatever the settings say of fair-weather fog, and a view cut
  // short hides its end in it; the tuned settings' fog level 0 draws no fair-weather fog.
  const bool tuned = settings != nullptr && settings->UseAutoSettings();
  const bool fair = settings != nullptr && settings->ShowFog() && (!tuned || settings->FogEffectLOD() > 0);
  const bool clipped = reach < far;
  const bool fog = fair || clipped || look.clearShare < 1.0f;
  renderer.SetRenderState(D3DRS_FOGENABLE, fog ? TRUE : FALSE);
  if (!fog) return;
  // The haze takes the horizon's colour, thickening from near the eye until it hides the land
  // halfway to the end of the view (nearer in bad weather), and before the ground's cut: a patch
  // kept reaches past the clip by up to half its size.
  const float end = std::min(far * 0.5f, reach * kClipFogShare) * look.clearShare;
  renderer.SetRenderState(D3DRS_FOGCOLOR, look.horizon);
  renderer.SetRenderState(D3DRS_FOGSTART, std::bit_cast<DWORD>(end * 0.1f));
  renderer.SetRenderState(D3DRS_FOGEND, std::bit_cast<DWORD>(end));
}

int CRManager::GrassBlades(const CRenderSettings* settings) {
  if (settings == nullptr) return kDefaultGrassBlades;
  const int stored = static_cast<int>(settings->NumberGrassBlades());
  // Blades as the settings' grass detail allows (none below its least level unless the grass is
  // forced), thinned by the blade density the governor holds the frame rate with.
  int blades = settings->GrassDetail() >= kLeastBladedGrass ? stored : 0;
  if (blades == 0 && TerrainGrass::IsRenderForced()) blades = stored > 0 ? stored : kDefaultGrassBlades;
  return static_cast<int>(static_cast<float>(blades) * settings->BladeDensity());
}

float CRManager::GrassReach(const CRenderSettings* settings) {
  if (settings == nullptr) return TerrainGrass::kReach;
  // From the least bladed detail up the grass reaches further, a quarter as far again at full detail
  // (further still would spread the blades over ground too far off to show them).
  const float over = std::clamp((settings->GrassDetail() - kLeastBladedGrass) / (1.0f - kLeastBladedGrass), 0.0f, 1.0f);
  return TerrainGrass::kReach * (1.0f + 0.25f * over);
}

float CRManager::GrassViewAngle(const CVector3& direction, float fieldOfView, const Render3D& renderer) {
  const float length = std::sqrt(direction.LengthSq());
  // Looking steeply down, the ground in view lies all round the eye.
  if (!(length > 0.0f) || std::fabs(direction.y) > 0.5f * length || renderer.Height() <= 0) return 0.0f;
  const float aspect = static_cast<float>(renderer.Width()) / static_cast<float>(renderer.Height());
  // The corners' angle off the view's axis, which no cell in view lies beyond sideways.
  return std::atan(std::tan(fieldOfView * 0.5f) * std::sqrt(1.0f + aspect * aspect));
}

bool CRManager::RenderData() { return mData->FlagVisiblePatches(false); }
