#pragma once
// The kernel's golfer models: the bodies of every golfer of the session's games.
class CGolfKernel;

class CModelManager {
 public:
  explicit CModelManager(CGolfKernel* kernel) : mKernel(kernel) {}

  // Every golfer's motion ends now, so no body is caught mid-motion while
  // something else (a menu over the course) holds the view.
  void FlushGolferAnimations();

 private:
  CGolfKernel* mKernel;
};
