#pragma once
// The course render's layers that the program reaches only through the render manager: sky, water
// reflections, shadow map, panorama and rain, and the objects they hold (the sky's procedural
// clouds, the water, the rain system). The sky, the panorama, the shadows and the rain draw here;
// the water draws with the terrain, which reads the sky's look for it.
#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "D3D/D3D9Types.h"
#include "model/device/Render3D.h"
#include "model/math/Vector.h"
#include "scene/course/CRBase.h"

class ProceduralClouds {
 public:
  float GetCover() const { return mCover; }
  void SetCover(float cover) { mCover = cover; }

 private:
  float mCover = 0.0f;
};

class RainSystem {
 public:
  bool IsRaining() const { return mRaining; }
  void SetRaining(bool raining) { mRaining = raining; }

 private:
  bool mRaining = false;
};

// The water the reflections renderer draws; deleted through its virtual destructor.
class NVWater {
 public:
  virtual ~NVWater() = default;
};

// How the sky and the light look at a time of day (0 dawn, 0.5 noon, 1 dusk) in a weather (0 fair,
// 1 storm) under a cloud cover (0 clear, 1 overcast).
struct SkyLook {
  D3DCOLOR zenith = 0;
  D3DCOLOR horizon = 0;
  D3DCOLOR cloud = 0;
  D3DCOLOR sunLight = 0;  // the colour of the light the sun casts
  D3DCOLOR ambient = 0;   // the sky's light on the side away from the sun
  CVector3 toSun;         // a unit vector from the ground towards the sun
  float cover = 0.0f;
  // How much of the view the haze leaves clear (1: as fair weather has it).
  float clearShare = 1.0f;
  bool sunShows = true;
  bool raining = false;

  // The settings' weathers in their list's order; each holds an equal band of the weather level,
  // as the designer's weather slider labels it.
  enum Weather : int { kRandom, kClear, kPartlyCloudy, kOvercast, kLightRain, kHeavyRain, kFog, kStorm, kWeathers };
  // The settings' times of day (early morning to evening), likewise bands of the time of day.
  static constexpr int kTimesOfDay = 5;
  // The weather whose band holds the level.
  static Weather WeatherOf(float weather);
  // The level in the middle of band `band` of `count` (a band out of range is the nearest one).
  static float BandLevel(int band, int count);

  static SkyLook Of(float timeOfDay, float weather, float cloudCover);
  // The sun's light alone (opaque): warm and low at dawn and dusk, white at noon; bad weather
  // greys and darkens it, and an overcast sky holds back most of it.
  static D3DCOLOR LightColor(float weather, float timeOfDay);
};

// The sky: a dome round the eye, coloured from the horizon to the zenith by the time of day, with
// the clouds of the cover and the sun's disc and glow.
class CRSkydome : public CRBase {
 public:
  // The dome's rings above the horizon and its slices round it.
  static constexpr int kRings = 8;
  static constexpr int kSlices = 32;

  explicit CRSkydome(CCourse* course) : CRBase(course), mClouds(std::make_shared<ProceduralClouds>()) {}
  ProceduralClouds* GetProcClouds() const { return mClouds.get(); }
  // The look the next draw shows, round the eye, within the view's reach.
  void SetView(const SkyLook& look, const CVector3& eye, float reach) {
    mLook = look;
    mEye = eye;
    mReach = reach;
  }
  // Draws the dome, then the sun when it is up and shows; the number of draws made.
  long Draw(bool first, bool second) override;

 private:
  // A copy of the sky shows the same clouds.
  std::shared_ptr<ProceduralClouds> mClouds;
  SkyLook mLook;
  CVector3 mEye;
  float mReach = 0.0f;
};

class CRReflections : public CRBase {
 public:
  explicit CRReflections(CCourse* course) : CRBase(course), mWater(std::make_shared<NVWater>()) {}
  NVWater* GetWater() const { return mWater.get(); }
  // Takes the water over.
  void SetWater(std::unique_ptr<NVWater> water) { mWater = std::move(water); }
  // Deletes the water (once, whoever else shows it) and forgets it.
  void FreeWater() { mWater.reset(); }

 private:
  std::shared_ptr<NVWater> mWater;
};

class CachableTextureC;
class CRTerrain;

// Who casts a shadow and in which pose (a stamp that changes with the pose): a caster laying its
// shadow again under the same key, sun and darkness lays the same mask.
struct ShadowKey {
  const void* caster = nullptr;
  std::uint64_t stamp = 0;
};

// The shadows of what stands on the course, from the sun: a caster's triangles are laid along the
// sun's rays onto the ground as a small mask, which darkens the terrain under it at once. Golfers
// and the flag cast as they draw; trees may cast through the same call.
class CRShadowMap : public CRBase {
 public:
  // The mask's side in texels, and the least ground (inches) it covers.
  static constexpr int kMaskSide = 64;
  static constexpr float kLeastCover = 48.0f;

  explicit CRShadowMap(CCourse* course = nullptr) : CRBase(course) {}
  // The sun and the ground of the frame about to draw, and whether trees cast; the frame starts
  // with no shadow laid.
  void SetView(const SkyLook& look, const CRTerrain* terrain, bool treesCast);
  bool TreesCast() const { return mTreesCast; }
  // How dark a full shadow makes the ground (0 to 1): none while the sun hides, less under cloud.
  float Darkness() const;
  // Lays the shadow of the triangles (a list, or indexed when indices are given) on the terrain
  // under them in the open scene; false when none falls (the sun hides or stands too low, no
  // terrain, nothing to cast, no scene). A caster with a key keeps its mask and texture while it
  // casts again under the same key.
  bool CastShadow(const SceneVertex* vertices, std::size_t count, const std::uint32_t* indices = nullptr,
                  std::size_t indexCount = 0, ShadowKey key = {});
  // How many masks were made anew since the frame began (kept ones are not).
  int GetMasksMade() const { return mMasksMade; }
  // The shadows laid since the frame began, and the masks filled anew since the renderer was
  // made (a caster with a key that casts again under it keeps its mask).
  int GetCasts() const { return mCasts; }
  int GetMaskFills() const { return mFills; }
  // How dark the shadows laid since the frame began make the ground at (x, z): 0 none, up to
  // the darkness of a full shadow.
  float ShadeAt(float x, float z) const;
  // The mask last laid (kMaskSide squared, row by row along z; 0 clear, 255 full shadow) and the
  // ground it covered: its lowest x and z and its side.
  const std::vector<std::uint8_t>& GetMask() const { return mMask; }
  CVector3 GetMaskCorner() const { return mCorner; }
  float GetMaskSide() const { return mSide; }
  // A shadow is laid only over the ground cells whose part of the mask is not clear: the rest of
  // its square would blend nothing over the ground. Off, it is laid over the whole square (the same
  // pixels, to compare).
  void LayOnlyUnderShade(bool on) { mOnlyUnderShade = on; }

 private:
  // The steps of a cast: the corners laid along the sun's rays onto the level of the lowest (x, z
  // pairs; the mask's square placed round them), the mask filled from their triangles and
  // softened (false when clear), the mask painted into the texture, and the ground cells under
  // its shade gathered with the mask laid over them (false when none).
  bool LayAlongTheSun(const SceneVertex* vertices, const std::uint32_t* indices, std::size_t corners,
                      std::vector<float>& laid);
  bool FillMask(const std::vector<float>& laid);
  bool PaintMask(float darkness, std::shared_ptr<CachableTextureC>& texture);
  // Makes the caster's mask (false when none falls), or takes the one its key kept; the texture
  // that holds it.
  CachableTextureC* MaskFor(const SceneVertex* vertices, const std::uint32_t* indices, std::size_t corners,
                            float darkness, ShadowKey key);
  bool GatherGround();

  SkyLook mLook;
  const CRTerrain* mTerrain = nullptr;
  bool mTreesCast = true;
  bool mOnlyUnderShade = true;
  int mCasts = 0;
  std::vector<std::uint8_t> mMask;
  CVector3 mCorner;
  float mSide = 0.0f;
  // Every mask laid this frame, with its ground and darkness.
  struct LaidMask {
    CVector3 corner;
    float side;
    float darkness;
    std::vector<std::uint8_t> mask;
  };
  std::vector<LaidMask> mLaid;
  int mFills = 0;
  // One texture serves every cast without a key: each draw takes the pixels it was given at once.
  std::shared_ptr<CachableTextureC> mTexture;
  // The masks of the casters with a key, each in a texture of its own.
  struct KeptMask {
    std::uint64_t stamp = 0;
    CVector3 toSun;
    float darkness = 0.0f;
    CVector3 corner;
    float side = 0.0f;
    std::vector<std::uint8_t> mask;
    std::shared_ptr<CachableTextureC> texture;
  };
  static constexpr std::size_t kMostKeptMasks = 16;
  std::map<const void*, KeptMask> mKept;
  int mMasksMade = 0;
  std::vector<SceneVertex> mGround;
  std::vector<std::uint32_t> mGroundIndices;
};

// The distant land round the course: the course's panorama picture on a band at the horizon,
// twice round the eye, in front of the sky and behind the course, hazed by the sky's light. Under
// the band its foot's land goes on down to straight below the eye, so wherever the course ends in
// the view, from however high, land lies behind its edge and never the sky.
class CRPanorama : public CRBase {
 public:
  // The band's slices round the eye, and how high above the horizon its top and its foot stand
  // (radians); the land under the foot reaches straight down.
  static constexpr int kSlices = 48;
  static constexpr float kTop = 0.12f;
  static constexpr float kBottom = -0.02f;
  static constexpr float kFootBottom = -1.5707964f;
  // Where in the picture (0 top, 1 bottom) the foot's land takes its colours.
  static constexpr float kFootRow = 0.98f;

  using CRBase::CRBase;
  // The course's panorama (a bitmap id; 0: none), as its ini file names it.
  void SetPicture(int bitmap) { mPicture = bitmap; }
  int GetPicture() const { return mPicture; }
  // The look, the eye and the view's reach of the next draw, and the panorama's texture (null:
  // nothing to draw).
  void SetView(const SkyLook& look, const CVector3& eye, float reach, CachableTextureC* texture) {
    mLook = look;
    mEye = eye;
    mReach = reach;
    mTexture = texture;
  }
  // Draws the band; the number of draws made.
  long Draw(bool first, bool second) override;

 private:
  int mPicture = 0;
  SkyLook mLook;
  CVector3 mEye;
  float mReach = 0.0f;
  CachableTextureC* mTexture = nullptr;
};

// The rain: streaks falling round the eye while the weather rains, as many as the settings' rain
// level lets fall (none at level 0).
class CRRain : public CRBase {
 public:
  static constexpr int kStreaks = 1200;
  // The rain level that draws every streak.
  static constexpr unsigned kTopRainLevel = 4;
  // The streaks a rain level draws.
  static int StreaksAt(unsigned level);

  explicit CRRain(CCourse* course) : CRBase(course), mRain(std::make_shared<RainSystem>()) {}
  RainSystem* GetRainSystem() const { return mRain.get(); }
  // The eye the streaks fall round, their colour, the time (milliseconds) they have fallen for and
  // whether the weather rains.
  void SetView(const CVector3& eye, D3DCOLOR color, std::int64_t time, bool weatherRains) {
    mEye = eye;
    mColor = color;
    mTime = time;
    mWeatherRains = weatherRains;
  }
  // Draws the streaks when the weather rains or the rain system is switched on; the number of
  // draws made.
  long Draw(bool first, bool second) override;
  // Takes up the kernel's rain level: the rain level when the quality is tuned by itself, every
  // streak otherwise.
  void SettingsChanged() override;
  void TakeRainLevel(unsigned level) { mStreaks = StreaksAt(level); }
  int GetStreaks() const { return mStreaks; }

 private:
  std::shared_ptr<RainSystem> mRain;
  int mStreaks = kStreaks;
  CVector3 mEye;
  D3DCOLOR mColor = 0;
  std::int64_t mTime = 0;
  bool mWeatherRains = false;
};
