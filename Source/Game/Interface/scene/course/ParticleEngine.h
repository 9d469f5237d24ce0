#pragma once
// Particle effects on the course: the engine steps its particles every frame (activating,
// emitting and moving each), and a kind of effect says how. The sprinkler throws water in a turning
// jet, its mist drifts with the wind; the dynamic course life lets leaves and the like go within
// its emission times. The flying particles draw as short streaks along their flight, in the states
// their kind sets.
#include <cstdint>
#include <vector>

#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/device/DeviceResource.h"
#include "model/math/Vector.h"
#include "scene/frames/Animation.h"

// One particle: where it is, how it moves, whether it flies.
struct ParticleS {
  CVector3 position{0.0f, 0.0f, 0.0f};
  CVector3 velocity{0.0f, 0.0f, 0.0f};
  bool active = false;
};

class ParticleEngine : public Animation, public CDeviceResource {
 public:
  bool IsOnCourse() override { return true; }
  // The step of one frame, in seconds.
  static constexpr float kFrameSeconds = 1.0f / 30.0f;
  // Inches a second squared.
  static constexpr float kGravity = 386.0f;

  ParticleEngine() = default;

  long RestoreDeviceObjects() override { return 0; }
  long InvalidateDeviceObjects() override { return 0; }

  virtual float GetWindMult(int particle) = 0;
  virtual float GetGravityMult(int particle) = 0;
  virtual void SetupParticles(unsigned long count) = 0;
  virtual void SetupBuffers() = 0;
  virtual void SetRenderStates(Render3D* render) = 0;
  virtual void ProcessParticle(int particle) = 0;
  virtual bool DoActivateParticle(int particle) = 0;
  virtual bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) = 0;
  virtual float GetEmissionVelocity() = 0;
  virtual void BufferUpdate() = 0;
  virtual unsigned long GetPrimitiveCount() { return mPrimitiveCount; }
  virtual unsigned long GetVertexSize() = 0;
  virtual unsigned long GetVertexShader() = 0;

  using Animation::Move;
  // Moves the emitter.
  bool Move(const APosition& position) override;
  APosition CPos() override { return APosition(mEmitter.x, mEmitter.y, mEmitter.z); }
  // One frame's step, as the animation clock gives it.
  void Step() { NextFrame(0.0f); }
  // Draws the flying particles into the renderer's open scene; answers the primitives drawn (none
  // outside a scene or with none flying).
  UINT DrawParticles(Render3D& renderer);
  CRect& Draw(Animator* animator) override;
  // The colour the particles draw in.
  virtual std::uint32_t GetParticleColor() { return 0xB0E0F0FFu; }
  void SetWind(const CVector3& wind) { mWind = wind; }
  const std::vector<ParticleS>& GetParticles() const { return mParticles; }

 protected:
  // One frame: each particle is activated (emitted) when its kind says so, then moved.
  bool NextFrame(float t) override;
  // Emits the particle from where and how its kind says; false when it says none.
  bool Emit(int particle);
  // Moves a flying particle one frame: by its velocity, the wind and gravity; it lands (and stops)
  // below the emitter.
  void Fly(int particle);

  CVector3 mEmitter{0.0f, 0.0f, 0.0f};
  unsigned long mPrimitiveCount = 0;
  CVector3 mWind{0.0f, 0.0f, 0.0f};
  std::vector<ParticleS> mParticles;
};

// A sprinkler's jet: water thrown from the head at a turning angle, a few drops a frame, so the
// jet is a stream that sweeps round.
class Sprinkler : public ParticleEngine {
 public:
  // The drops let go in one frame.
  static constexpr int kDropsPerFrame = 5;

  float GetWindMult(int /*particle*/) override { return 0.1f; }
  float GetGravityMult(int /*particle*/) override { return 1.0f; }
  void SetupParticles(unsigned long count) override;
  void SetupBuffers() override {}
  // Unlit, blended over the scene without hiding what lies behind.
  void SetRenderStates(Render3D* render) override;
  void ProcessParticle(int particle) override { Fly(particle); }
  bool DoActivateParticle(int particle) override;
  bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
  // Inches a second: the jet carries some ten yards.
  float GetEmissionVelocity() override { return 420.0f; }
  void BufferUpdate() override;
  unsigned long GetVertexSize() override { return sizeof(CVector3) + sizeof(DWORD); }
  unsigned long GetVertexShader() override { return 0x042; }  // position and colour

 protected:
  // The jet's angle turns a little every frame.
  float mHeadAngle = 0.0f;
  // The drops still to let go this frame.
  int mDropsLeft = kDropsPerFrame;
};

// The mist of a sprinkler: slow, light, carried by the wind.
class SprinklerMist : public Sprinkler {
 public:
  float GetWindMult(int /*particle*/) override { return 1.0f; }
  float GetGravityMult(int /*particle*/) override { return 0.1f; }
  float GetEmissionVelocity() override { return 60.0f; }
  std::uint32_t GetParticleColor() override { return 0x60F4F8FFu; }
};

// Leaves and the like that the course life lets go between its two emission times (on the one
// clock, in milliseconds).
class DynamicCourseLifeManager : public ParticleEngine {
 public:
  // How far above the emitter a particle is let go.
  static constexpr float kDropHeight = 10.0f;

  float GetWindMult(int /*particle*/) override { return 1.0f; }
  float GetGravityMult(int /*particle*/) override { return 0.2f; }
  void SetupParticles(unsigned long count) override { mParticles.assign(count, ParticleS{}); }
  void SetupBuffers() override {}
  void SetRenderStates(Render3D* /*render*/) override {}
  void ProcessParticle(int particle) override { Fly(particle); }
  bool DoActivateParticle(int particle) override;
  bool GetEmissionPositionDirection(int particle, CVector3* position, CVector3* direction) override;
  float GetEmissionVelocity() override { return 0.5f; }
  void BufferUpdate() override {}
  unsigned long GetVertexSize() override { return 0; }
  unsigned long GetVertexShader() override { return 0; }
  CRect& Draw(Animator* /*animator*/) override { return mRect; }

  void SetEmissionTime(unsigned long start, unsigned long end) {
    mEmissionStart = start;
    mEmissionEnd = end;
  }
  unsigned long GetEmissionStart() const { return mEmissionStart; }
  unsigned long GetEmissionEnd() const { return mEmissionEnd; }

 private:
  unsigned long mEmissionStart = 0;
  unsigned long mEmissionEnd = 0;
};
