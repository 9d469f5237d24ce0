#pragma once
// The course render's layers that the program reaches only through the render manager: sky, water
// reflections, shadow map, panorama and rain, and the objects they hold (the sky's procedural
// clouds, the water, the rain system).
#include <memory>

#include "scene/CRBase.h"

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

// Least form: the sky, reflections, shadow map, panorama and rain layers hold their objects; they
// lack their drawing, which comes with the course drawing.
class CRSkydome : public CRBase {
 public:
  explicit CRSkydome(CCourse* course) : CRBase(course), mClouds(std::make_shared<ProceduralClouds>()) {}
  ProceduralClouds* GetProcClouds() const { return mClouds.get(); }

 private:
  // A copy of the sky shows the same clouds.
  std::shared_ptr<ProceduralClouds> mClouds;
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

class CRShadowMap : public CRBase {
 public:
  using CRBase::CRBase;
};

class CRPanorama : public CRBase {
 public:
  using CRBase::CRBase;
};

class CRRain : public CRBase {
 public:
  explicit CRRain(CCourse* course) : CRBase(course), mRain(std::make_shared<RainSystem>()) {}
  RainSystem* GetRainSystem() const { return mRain.get(); }

 private:
  std::shared_ptr<RainSystem> mRain;
};
