#pragma once
// The game kernel: created once at start-up, booted with the program's message
// sink, deleted at shut-down. The front end reaches it through the command
// objects (model/Commands) and reads its managers directly.
//
// A manager whose work is not built yet has a null pointer.
#include <cstdint>

class CAnimationManager;
class CCameraManager;
class CCourseManager;
class CGameManager;
class CGolferData;
class CMachineSettings;
class CMessageManager;
class CModelManager;
class CPinmarkManager;
class CRenderSettings;
class CScriptManager;
class CSeasonManager;
class CSoundManager;
class CStatsManager;
class CareerKernel;
class LoadStatus;
class NetworkKernel;
class PlayerKernel;
class RenderKernel;
class WorldTourKernel;

class CGolfKernel;
namespace Engine {
class KernelState;
// The kernel's own tables (games, players, settings ...); null for a null kernel.
KernelState* StateOf(const CGolfKernel* kernel);
// Forgets the one kernel without deleting it, and takes its sink off the text
// library's boxes, for a test that starts afresh.
void ResetProcessState();
}  // namespace Engine

class CGolfKernel {
 public:
  // The newest kernel becomes the one GetKernel answers.
  CGolfKernel();
  // Owns its managers, so it is never copied.
  CGolfKernel(const CGolfKernel&) = delete;
  CGolfKernel& operator=(const CGolfKernel&) = delete;
  virtual ~CGolfKernel();

  // The one kernel, or null before it is created and after it is deleted.
  static CGolfKernel* GetKernel();
  // A number that names the kernel while it lives, never reused; 0 for null
  // or for an address whose kernel has been deleted.
  static std::uint64_t LiveSerial(const CGolfKernel* kernel);

  // Hands the kernel the sink of its message boxes, which must outlive the
  // kernel's use of it; the text library's boxes (MB) go to it too, until the
  // kernel is deleted. Non-zero on success; zero (a null sink) ends start-up.
  int BootStrap(CMessageManager* sink);
  // Releases the session's kernel data (its games and players, its cameras),
  // reporting progress to the status when one is given.
  void CleanUpSession(LoadStatus* status);

  CCourseManager* CourseManager() const { return mCourseManager; }
  // The camera book, brought up to the loaded course (camera 0 while one is loaded).
  CCameraManager* CameraManager() const;
  CGameManager* GameManager() const { return mGameManager; }
  CStatsManager* StatsManager() const { return mStatsManager; }
  CSoundManager* SoundManager() const { return mSoundManager; }
  CSeasonManager* SeasonManager() const { return mSeasonManager; }
  CScriptManager* ScriptManager() const { return mScriptManager; }
  CModelManager* ModelManager() const { return mModelManager; }
  CMachineSettings* MachineSettings() const { return mMachineSettings; }
  CRenderSettings* RenderSettings() const { return mRenderSettings; }
  // The sink given to BootStrap; null until the kernel is booted.
  CMessageManager* MessageManager() const { return mMessageManager; }
  CPinmarkManager* PinmarkManager() const { return mPinmarkManager; }
  CGolferData* GolferData() const { return mGolferData; }
  NetworkKernel* NetworkManager() const { return mNetworkManager; }
  RenderKernel* RenderManager() const { return mRenderManager; }
  CareerKernel* CareerManager() const { return mCareerManager; }
  WorldTourKernel* WorldTourManager() const { return mWorldTourManager; }
  PlayerKernel* PlayerManager() const { return mPlayerManager; }
  CAnimationManager* AnimationManager() const;

 private:
  friend Engine::KernelState* Engine::StateOf(const CGolfKernel* kernel);

  Engine::KernelState* mState;
  CCourseManager* mCourseManager;
  CCameraManager* mCameraManager;
  CGameManager* mGameManager;
  CStatsManager* mStatsManager;
  CSoundManager* mSoundManager;
  CSeasonManager* mSeasonManager;
  CScriptManager* mScriptManager;
  CModelManager* mModelManager;
  CMachineSettings* mMachineSettings;
  CRenderSettings* mRenderSettings;
  CMessageManager* mMessageManager;
  CPinmarkManager* mPinmarkManager;
  CGolferData* mGolferData;
  NetworkKernel* mNetworkManager;
  RenderKernel* mRenderManager;
  CareerKernel* mCareerManager;
  WorldTourKernel* mWorldTourManager;
  PlayerKernel* mPlayerManager;
};
