#pragma once
// The steps a golfer's body runs frame by frame (swings, turns, impacts, motions). The body
// (BodyC::SetUpdatable) takes one step at a time: Begin once, Update every frame until the step
// says it is done, then End; a step whose AutoDelete answers true is deleted by the body.
// Preemptable steps may be cut short by the next one; hideable ones may run while the body is
// hidden.
#include <cstdint>

#include "Mfc/CArray.h"
#include "Win32/WinTypes.h"
#include "model/course/APosition.h"
#include "model/figures/Motion.h"

class Animator;
class BodyC;
struct tagSurfaceStructure;

// Where a step stands after Begin or Update.
enum GolferStates : int {
  GOLFER_STATE_RUNNING = 0,
  GOLFER_STATE_DONE = 1,
};

// A step of the base kind is done at its first Update.
class BodyUpdate {
 public:
  BodyUpdate() = default;
  BodyUpdate(const BodyUpdate&) = default;
  BodyUpdate& operator=(const BodyUpdate&) = default;
  virtual ~BodyUpdate() = default;

  virtual GolferStates Begin() { return GOLFER_STATE_RUNNING; }
  virtual GolferStates Update() { return GOLFER_STATE_DONE; }
  virtual void End() {}
  virtual bool AutoDelete() { return true; }
  virtual void UpdateAsyncData(Animator* /*animator*/) {}
  virtual bool IsPreemptable() { return true; }
  virtual bool IsHideable() { return true; }
};

// A swing of the body: it can be neither cut short nor hidden.
class GolferSwing : public BodyUpdate {
 public:
  bool IsPreemptable() override { return false; }
  bool IsHideable() override { return false; }
};

class GolferHumanSwing : public GolferSwing {
 public:
  bool AutoDelete() override { return true; }
};

class GolferReplaySwing : public GolferSwing {};

// A replayed swing whose recorded data the caller keeps: never deleted by the body.
class GolferFlushSwingRam : public GolferReplaySwing {
 public:
  bool AutoDelete() override { return false; }

  APosition mPosition;
};

class BodyRotate : public BodyUpdate {};

class GolferImpact : public BodyUpdate {};

// One motion of the body, by its number among the kernel's golfer motions, played once or looped:
// it turns the body's skeleton as the motion's keys do, frame by frame on the program's clock.
class BodyMotion : public BodyUpdate {
 public:
  BodyMotion(BodyC* body, int motion, bool loop) : mBody(body), mMotion(motion), mLoop(loop) {}

  BodyC* GetBody() const { return mBody; }
  int GetMotion() const { return mMotion; }
  bool IsLooped() const { return mLoop; }
  const CHGMotion& GetLoaded() const { return mLoaded; }
  // Loads the motion for the body's posed model and poses its first frame; done at once without
  // a body, a posed model or such a motion.
  GolferStates Begin() override;
  // Poses the body at the motion's time; done at its end, unless looped (a looped motion runs
  // until another step takes its place).
  GolferStates Update() override;

 private:
  BodyC* mBody;
  int mMotion;
  bool mLoop;
  CHGMotion mLoaded;
  std::uint64_t mStartMs = 0;
};

// A walk over the course's surfaces; it owns the surfaces' list, not the surfaces.
class BodyMove : public BodyUpdate {
 public:
  CArray<tagSurfaceStructure*, tagSurfaceStructure*>& GetSurfaces() { return mSurfaces; }

 private:
  CArray<tagSurfaceStructure*, tagSurfaceStructure*> mSurfaces;
};
