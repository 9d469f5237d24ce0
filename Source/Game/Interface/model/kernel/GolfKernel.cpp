/*
 * Creates the kernel and keeps the process-wide record of which kernels exist. Most managers are
 * members of the KernelState it owns, and the class holds pointers to them; the model manager is
 * allocated separately. Construction registers the kernel and makes it current, BootStrap connects
 * the message sink, and destruction undoes these before freeing anything.
 */
#include "model/kernel/GolfKernel.h"

#include <map>

#include "Engine/KernelState.h"
#include "Engine/OverheadPicture.h"
#include "Language/Language.h"
#include "model/figures/ModelManager.h"
#include "model/kernel/MessageManager.h"

namespace {

CGolfKernel* gKernel = nullptr;
// Every kernel not yet deleted, with its serial; commands check theirs here.
// Kept to process exit: a kernel may be deleted by a static's destructor.
std::map<const CGolfKernel*, std::uint64_t>& LiveKernels() {
  static auto* live = new std::map<const CGolfKernel*, std::uint64_t>;
  return *live;
}
std::uint64_t gLastSerial = 0;
// The kernel whose sink shows the text library's boxes.
const CGolfKernel* gSinkOwner = nullptr;

// A null kernel releases the sink whoever owns it. Otherwise only the owner can, so deleting an
// older kernel leaves the boxes of a later-booted one in place.
void ReleaseLibrarySink(const CGolfKernel* kernel) {
  if (!gSinkOwner || (kernel && gSinkOwner != kernel)) return;
  Language::SetMessageBoxSink(nullptr);
  gSinkOwner = nullptr;
}

}  // namespace

namespace Engine {

KernelState* StateOf(const CGolfKernel* kernel) { return kernel ? kernel->mState : nullptr; }

// The registry is left alone: a kernel forgotten here keeps its serial until it is deleted.
void ResetProcessState() {
  ReleaseLibrarySink(nullptr);
  gKernel = nullptr;
  OverheadRender::Instance().Reset();
}

}  // namespace Engine

// The state must be created first, since the manager pointers are addresses inside it; members are
// initialised in the order the header declares them. The model manager receives this while the
// members declared after it are still unset.
CGolfKernel::CGolfKernel()
    : mState(new Engine::KernelState),
      mCourseManager(&mState->courseManager),
      mCameraManager(&mState->cameraManager),
      mGameManager(nullptr),
      mStatsManager(nullptr),
      mSoundManager(&mState->soundManager),
      mSeasonManager(nullptr),
      mScriptManager(nullptr),
      mModelManager(new CModelManager(this)),
      mMachineSettings(&mState->machineSettings),
      mRenderSettings(&mState->renderSettings),
      mMessageManager(nullptr),
      mPinmarkManager(nullptr),
      mGolferData(&mState->golferData),
      mNetworkManager(&mState->network),
      mRenderManager(&mState->renderKernel),
      mCareerManager(nullptr),
      mWorldTourManager(nullptr),
      mPlayerManager(nullptr) {
  gKernel = this;
  // Counting starts at 1, which leaves 0 free to mean no live kernel.
  LiveKernels()[this] = ++gLastSerial;
  mMachineSettings->MeasureHardware();
}

CGolfKernel::~CGolfKernel() {
  LiveKernels().erase(this);
  ReleaseLibrarySink(this);
  if (gKernel == this) gKernel = nullptr;
  // Goes before the state, so the state still exists while the model manager is destroyed.
  delete mModelManager;
  delete mState;
}

CGolfKernel* CGolfKernel::GetKernel() { return gKernel; }

// The pointer is only looked up, never followed, so a stale address may be asked about. A new
// kernel at a reused address has a different serial.
std::uint64_t CGolfKernel::LiveSerial(const CGolfKernel* kernel) {
  const auto found = LiveKernels().find(kernel);
  return found == LiveKernels().end() ? 0 : found->second;
}

int CGolfKernel::BootStrap(CMessageManager* sink) {
  if (!sink) return 0;
  mMessageManager = sink;
  // The library's boxes are shown by the same sink: one place for every box.
  Language::SetMessageBoxSink([sink](const Language::MessageBoxRequest& box) {
    return sink->Show(box.text.c_str(), box.caption.c_str(), box.flags);
  });
  gSinkOwner = this;
  return 1;
}

void CGolfKernel::CleanUpSession(LoadStatus* status) { mState->ReleaseSession(status); }

CAnimationManager* CGolfKernel::AnimationManager() const { return &mState->animationManager; }

// Syncing happens on this call, so a caller that keeps the pointer does not get later updates
// through it.
CCameraManager* CGolfKernel::CameraManager() const {
  mState->SyncCameras();
  return mCameraManager;
}
