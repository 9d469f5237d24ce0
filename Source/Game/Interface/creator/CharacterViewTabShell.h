#pragma once
// The creator's pages that show the golfer: a 3-D viewer with its rotate buttons and a randomize
// button, the fixed camera views the pages share, and the three operations through which the
// creator saves, loads and randomizes a page. Three values are kept for the whole process, shared
// by every page: the view, the golfer's facing and the idle motions the view allows.
#include <cstdint>
#include <vector>

#include "creator/BaseTabShell.h"
#include "model/Commands/PlayerCommand.h"

class CHighlightBtnShell;
class CharacterViewerShell;
class Golfer;

// Commands between the pages and the creator.
enum CreatorTabCommand : int {
  CREATOR_HANDEDNESS_CHANGED = 210,
  CREATOR_RANDOMIZE = 219,
  CREATOR_VIEW_WHOLE_BODY = 230,
  CREATOR_VIEW_HEAD = 231,
  CREATOR_SLIDERS_CHANGED = 243,
  CREATOR_ROTATE_LEFT = 2817,
  CREATOR_ROTATE_RIGHT = 2819,
};

class CharacterViewTabShell : public BaseTabShell {
 public:
  // The view states; 4 belongs to no view.
  static constexpr int kNoView = 0;
  static constexpr int kWholeBody = 1;
  static constexpr int kHead = 2;
  static constexpr int kHands = 3;
  static constexpr int kPosedWide = 5;
  static constexpr int kPosedLow = 6;
  static constexpr int kHeadClose = 7;
  // One press of a rotate button, per tick while it is held (2 degrees).
  static constexpr float kRotateStep = 0.03490659f;
  static constexpr float kRightHandedFacing = 1.5707964f;
  static constexpr RECT kViewerRect{478, 142, 787, 495};

  // The view goes back to none.
  CharacterViewTabShell(CAnimatedDisplayShell* owner, const RECT& rect);
  ~CharacterViewTabShell() override;

  // The viewer, the caption, the rotate buttons and the randomize button; the base start does
  // not run.
  void Start() override;
  // The golfer is drawn while the page shows.
  bool Show() override;
  bool Hide() override;
  // 219, 230, 231, 2817, 2819, then the children.
  bool Process() override;

  // Mode 1 copies the page's state into its 675-byte block; any other sets the page from it (2:
  // the golfer has no creator file yet; kKeepLook: the file's block was no use, and the page
  // takes what it can from the golfer as he is and changes nothing on him). The pages keep their
  // own layouts.
  static constexpr int kKeepLook = 3;
  virtual void SerializeBlock(int /*mode*/, unsigned char* /*block*/) {}
  // The block holds only values the page can show (a block read from a file); a
  // page that keeps nothing checkable takes any.
  virtual bool HoldsValidBlock(const unsigned char* /*block*/) const { return true; }
  // Remembered for every page.
  virtual void SetFacing(float radians) { gFacing = radians; }
  virtual void Randomize() {}

  void ViewWholeBody();
  void ViewHead();
  void ViewHandsFront();
  void ViewHandsBack();
  void ViewPosedBody();
  void ViewPosedWide();
  void ViewPosedLow();
  void ViewHeadClose();
  // The golfer 2 degrees further round (left: up the angle); nothing without a body.
  void RotateLeft();
  void RotateRight();

  CharacterViewerShell* GetViewer() const { return mViewer; }
  CHighlightBtnShell* GetRandomizeButton() const { return mRandomize; }

  static int GetViewState() { return gViewState; }
  static float GetFacing() { return gFacing; }
  static const std::vector<int>& GetIdleMotions() { return gIdleMotions; }
  // A fresh process: no view, the right-handed facing, no idle motions.
  static void ResetProcessState();

 protected:
  // A page that builds its own viewer in place of the base's.
  void SetViewer(CharacterViewerShell* viewer) { mViewer = viewer; }

  PlayerCommand command;

 private:
  // The body the views set; null without a golfer or body.
  Golfer* Body();
  bool IsLefty();
  // Sets the view state and the pose; answers false when the view is skipped (already in it).
  bool EnterView(int state, bool skipWhenCurrent, bool spreadArms);
  // Places the golfer with its feet at (x, y, z) turned by the rotation.
  void Place(float x, float y, float z, float rotation);
  // The golfer framed on a joint: y is the joint's height below the eye, 1.5 above it.
  void PlaceOnJoint(const char* joint, float x, float z, float rotation);
  void Finish(std::uint8_t a, std::uint8_t b, std::vector<int> idle);
  void Rotate(float step);

  CharacterViewerShell* mViewer = nullptr;
  CHighlightBtnShell* mRandomize = nullptr;

  static inline int gViewState = 0;
  static inline float gFacing = kRightHandedFacing;
  static inline std::vector<int> gIdleMotions;
};
