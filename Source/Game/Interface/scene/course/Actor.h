#pragma once
// One live thing of the course life, placed from a template: where it stands, its world matrix,
// its colour, its place in the shadow map, its path and its time.
#include <cstdint>

#include "Win32/WinTypes.h"
#include "model/math/Matrix4.h"
#include "model/math/Vector.h"

class ActorTemplate;

class Actor {
 public:
  // Radians per step of the stored path orientation.
  static constexpr float kPathOrientStep = 0.0245436f;

  explicit Actor(ActorTemplate* actorTemplate = nullptr);
  Actor(const Actor&) = default;
  Actor& operator=(const Actor&) = default;
  virtual ~Actor() = default;

  const CVector3& GetPosition() const { return mPosition; }
  void SetPosition(float x, float y, float z) { mPosition = CVector3(x, y, z); }
  CMatrix4& GetWorldMatrix() { return mWorld; }
  // The world matrix's translation row.
  CVector3* GetRenderingPosition() { return reinterpret_cast<CVector3*>(&mWorld.m[3][0]); }
  void SetAlpha(BYTE alpha) { mAlpha = alpha; }
  void SetIntensity(BYTE intensity) { mIntensity = intensity; }
  // A = alpha, R = G = B = intensity.
  DWORD GetColor() const {
    return static_cast<DWORD>(mAlpha) << 24 | static_cast<DWORD>(mIntensity) << 16 |
           static_cast<DWORD>(mIntensity) << 8 | mIntensity;
  }
  // Each truncated toward zero, its low 16 bits kept; not-a-number gives 0.
  void SetShadowUV(float u, float v);
  std::int16_t GetShadowU() const { return mShadowU; }
  std::int16_t GetShadowV() const { return mShadowV; }
  float GetDistSqr() const { return mDistSqr; }
  void SetDistSqr(float distance) { mDistSqr = distance; }
  float GetPathSpeedMult() const { return mPathSpeedMult; }
  void SetPathSpeedMult(float mult) { mPathSpeedMult = mult; }
  float GetPathOrient() const { return static_cast<float>(mPathOrient) * kPathOrientStep; }
  // The angle in steps, truncated toward zero, its low 8 bits kept; not-a-number gives 0.
  void SetPathOrient(float angle);
  BYTE GetPathOrientStep() const { return mPathOrient; }
  DWORD GetElapsed() const { return mElapsed; }
  void SetElapsed(DWORD elapsed) { mElapsed = elapsed; }
  void IncrementElapsed(DWORD delta) { mElapsed += delta; }
  DWORD GetElapsedMinor() const { return mElapsedMinor; }
  void SetElapsedMinor(DWORD elapsed) { mElapsedMinor = elapsed; }
  void IncrementElapsedMinor(DWORD delta) { mElapsedMinor += delta; }
  bool IsVisible() const { return mVisible != 0; }
  void SetVisible(bool visible) { mVisible = visible ? 1 : 0; }
  ActorTemplate* GetTemplate() const { return mTemplate; }

 private:
  CVector3 mPosition{0.0f, 0.0f, 0.0f};
  CMatrix4 mWorld;
  BYTE mAlpha = 255;
  BYTE mIntensity = 255;
  std::int16_t mShadowU = 0;
  std::int16_t mShadowV = 0;
  float mDistSqr = 0.0f;
  float mPathSpeedMult = 1.0f;
  BYTE mPathOrient = 0;
  DWORD mElapsed = 0;
  DWORD mElapsedMinor = 0;
  BYTE mVisible = 0;
  ActorTemplate* mTemplate;
};
