#pragma once
// The kernel's sound manager, reached through CGolfKernel::SoundManager.

// Least form: only the clean-up switch; the mixer, its channels and the
// loaded sounds come with the sound kernel.
class CSoundManager {
 public:
  // Works on the kernel's clean-up switch.
  explicit CSoundManager(bool* cleanupAllowed) : mCleanupAllowed(cleanupAllowed) {}
  CSoundManager(const CSoundManager&) = delete;
  CSoundManager& operator=(const CSoundManager&) = delete;

  // While off, a session torn down leaves the loaded sounds to the next one.
  void AllowCleanup(bool allow) { *mCleanupAllowed = allow; }
  bool IsCleanupAllowed() const { return *mCleanupAllowed; }

 private:
  bool* mCleanupAllowed;
};
