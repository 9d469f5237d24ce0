/*
 * Keeps the process-wide pointer to the kernel and gives engine code access to the state behind
 * it. The constructor allocates that state and publishes the kernel; the destructor withdraws the
 * pointer and frees the state.
 */
#include "model/GolfKernel.h"

#include "Engine/KernelState.h"

namespace {

CGolfKernel* gKernel = nullptr;

}  // namespace

namespace Engine {

KernelState* StateOf(const CGolfKernel* kernel) { return kernel ? kernel->mState : nullptr; }

void ResetProcessState() { gKernel = nullptr; }

}  // namespace Engine

// The two settings pointers are taken from mState, so mState has to be declared ahead of them in
// the class: members are initialized in declaration order.
CGolfKernel::CGolfKernel()
    : mState(new Engine::KernelState),
      mCourseManager(nullptr),
      mCameraManager(nullptr),
      mGameManager(nullptr),
      mStatsManager(nullptr),
      mSoundManager(nullptr),
      mSeasonManager(nullptr),
      mScriptManager(nullptr),
      mModelManager(nullptr),
      mMachineSettings(&mState->machineSettings),
      mRenderSettings(&mState->renderSettings),
      mMessageManager(nullptr),
      mPinmarkManager(nullptr),
      mGolferData(nullptr),
      mNetworkManager(nullptr),
      mRenderManager(nullptr),
      mCareerManager(nullptr),
      mWorldTourManager(nullptr),
      mPlayerManager(nullptr) {
  gKernel = this;
}

CGolfKernel::~CGolfKernel() {
  // A kernel built later has taken the pointer over, so a kernel clears it only while it still
  // names itself.
  if (gKernel == this) gKernel = nullptr;
  delete mState;
}

CGolfKernel* CGolfKernel::GetKernel() { return gKernel; }

int CGolfKernel::BootStrap(CMessageManager* sink) {
  // A null sink is refused with 0 and leaves the present message manager in place.
  if (!sink) return 0;
  mMessageManager = sink;
  return 1;
}

void CGolfKernel::CleanUpSession(LoadStatus* status) { mState->ReleaseSession(status); }

CAnimationManager* CGolfKernel::AnimationManager() const { return &mState->animationManager; }
