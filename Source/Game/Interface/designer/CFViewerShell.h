#pragma once
// The course designer: one full-screen 3-D shell on the dynamic camera that shows a composite
// course hole by hole and lets the player change its settings in four categories of sliders and
// buttons. It edits the settings of the loaded composite course in place; Save writes them to
// the course file. It keeps the camera's free-fly keys and mouse look, holds ground and lighting
// work back to the next idle tick (many slider moves in one tick give one update), and plays a
// transition sound with the camera's longer moves.
#include <array>
#include <memory>
#include <vector>

#include "model/CachableTexture.h"
#include "model/tagTree.h"
#include "presentation/DynamicCameraShell.h"

class AnimatedText;
class CCourse;
class CompositeCourseSettings;
class CFButtonInfo;
class CFCategoryBtnInfo;
class CFControlInfo;
class CFHoleBtnInfo;
class Sample2D;
class ShowAnimate;

// The four categories of controls, and none.
enum DesignerCategory : int {
  DESIGNER_HOLE_SHAPE = 0,
  DESIGNER_CONDITIONS = 1,
  DESIGNER_ATMOSPHERE = 2,
  DESIGNER_TREES = 3,
  DESIGNER_NO_CATEGORY = 5,
};

// The camera views of the designer (0: none yet).
enum DesignerView : int {
  DESIGNER_VIEW_NONE = 0,
  DESIGNER_VIEW_FAIRWAY = 1,
  DESIGNER_VIEW_GREEN = 2,
  DESIGNER_VIEW_BUNKER = 3,
  DESIGNER_VIEW_ROUGH = 4,
  DESIGNER_VIEW_TREE_COLOR = 5,
  DESIGNER_VIEW_WIND = 6,
  DESIGNER_VIEW_UNDULATION = 7,
  DESIGNER_VIEW_UPKEEP = 8,
  DESIGNER_VIEW_TIME_OF_DAY = 9,
  DESIGNER_VIEW_TREE_KIND = 10,
};

// The deferred work, in the camera's flags (bits the camera itself leaves alone).
enum DesignerFlags : DWORD {
  DESIGNER_GROUND_PENDING = 0x4000000,
  DESIGNER_UPKEEP_FIRST = 0x8000000,
  DESIGNER_UPKEEP_FORCED = 0x10000000,
  DESIGNER_LIGHTING_PENDING = 0x20000000,
};

class CFViewerShell : public DynamicCameraShell {
 public:
  static constexpr int kCategories = 4;
  static constexpr int kHoles = 18;
  static constexpr int kTransitionSounds = 6;
  // The please-wait text of a hole load.
  static constexpr int kLoadingHoleText = 32170;
  // What the player is told before the designer closes on a course it cannot show.
  static constexpr int kCannotOpenText = 32890;
  static constexpr int kFilesGoneText = 32891;
  static constexpr int kMessageCaption = 24000;
  // How near the hole's line a tree shown for its kind stands (inches).
  static constexpr float kTreeRange = 1800.0f;

  // On the display's full-screen rectangle.
  CFViewerShell();
  // Deletes the controls and empties their registry, lets the course, its render and the
  // camera go.
  ~CFViewerShell() override;

  // Loads the course of the game settings, builds the screen and shows hole 1 with the camera
  // off until the speed test of the hole is over.
  void Start() override;
  // The renderer's background black again and the player's render settings back.
  int End() override;
  // The command of the tick: close, a control's report, a slider's thumb, or the deferred
  // ground and lighting work; then the camera's own.
  bool Process() override;
  // The speed test's end turns the camera on, flies to the fairway and closes the please-wait box.
  bool OnShellMessage(const ShellMessage& message) override;
  // Digits and E (the camera's fixed views) are refused.
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  bool UsesClickMeter(PlayerTraitsInterp*) override { return false; }

  // Loads and shows one hole (1 to 18).
  void GoToHole(int hole);
  // Sets every slider from the current hole's settings and moves the camera.
  virtual void LoadSliders();
  // Shows one category of controls.
  void SetCategory(int category);
  // Moves the camera to a view; transition -1 plays a random transition sound.
  virtual void SetView(int view, int transition);
  // Applies the pin position of a hole.
  virtual void UpdatePin(int hole);
  void PreviousTree();
  void NextTree();
  virtual void UpdateTreeSliders();
  void RequestGroundUpdate(bool recomputeUpkeep, bool upkeepArgument);
  void RequestLightingUpdate(float weather, float timeOfDay);
  // The first control of the current category (in build order) whose rectangle holds the point.
  CFControlInfo* FindControlAt(POINT point);
  // A please-wait box over the designer; seconds 0 waits for GM_WAITDONE.
  void ShowPleaseWait(int textId, int seconds);
  // Closes an open please-wait box.
  void SendWaitDone();
  virtual void SaveCourse();

  // The viewer the designer's controls work on: set by Start, cleared when it goes.
  static CFViewerShell* GetCurrentViewer();
  static void ResetCurrentViewer();

  int GetCurrentHole() const { return mCurrentHole; }
  int GetCurrentCategory() const { return mCurrentCategory; }
  int GetCurrentView() const { return mCurrentView; }
  int GetViewTransition() const { return mViewTransition; }
  int GetCurrentTree() const { return mCurrentTree; }
  int GetAvailableTreeCount() const { return mAvailableTrees; }
  int GetTreeKindCount() const { return static_cast<int>(mTreeList.size()); }
  const tagTreeS* GetTree(int kind) const;
  CCourse* GetCourse() const { return mCourse; }
  CompositeCourseSettings* GetCourseSettings() const { return mCourseSettings; }
  const std::vector<CFControlInfo*>& GetCategoryControls(int category) const;
  CFControlInfo* GetActiveControl() const { return mActiveControl; }
  CFControlInfo* GetPointedControl() const { return mPointedControl; }
  CFHoleBtnInfo* GetHoleButton(int hole) const;
  CFCategoryBtnInfo* GetCategoryButton(int category) const;
  CFButtonInfo* GetSaveButton() const { return mSaveButton; }
  CFButtonInfo* GetCancelButton() const { return mCancelButton; }
  ShowAnimate* GetCategoryPanel(int category) const;
  AnimatedText* GetTitleText() const { return mTitleText; }
  AnimatedText* GetHintText() const { return mHintText; }
  AnimatedText* GetTreeText(int i) const { return mTreeTexts[static_cast<std::size_t>(i)]; }
  AnimatedText* GetParLine() const { return mParLine; }
  AnimatedText* GetYardageLine() const { return mYardageLine; }
  ShowAnimate* GetLogoFrame() const { return mLogoFrame; }
  float GetPendingWeather() const { return mPendingWeather; }
  float GetPendingTimeOfDay() const { return mPendingTimeOfDay; }
  int GetTransitionSoundLength(int i) const { return mSoundLengths[static_cast<std::size_t>(i)]; }

 protected:
  // Builds the pictures, texts and controls of the screen once, ending with category 0.
  void BuildInterface();

 private:
  // The parts of the screen.
  void BuildPictures();
  void BuildHoleButtons();
  void BuildCategoryButtons();
  void BuildCategoryControls();
  void BuildTreeTexts();
  AnimatedText* NewText(int textId, const CRect& rect, int fontSize, unsigned format);
  ShowAnimate* NewPicture(int bitmapId, CPoint at);
  // Adds a control to a category, created by the layout's row.
  void AddControl(int category, CFControlInfo* control);
  // Steps of a hole change.
  void LoadHoleGround(int hole);
  void RebuildTreeList(int previousKinds);
  void ShowCourseLogo();
  void ShowHoleLines();
  void StartSpeedTest();
  void LoadTransitionSounds();
  // The deferred ground and lighting work of an idle tick.
  void RunDeferredUpdates();
  // The thumb searches and reports of the sliders.
  void OnThumbMoved();
  void OnThumbGrabbed();
  // Closes at the next tick after telling the player why, with the please-wait box shut first.
  void CloseWithMessage(int textId);

  CFButtonInfo* mSaveButton = nullptr;
  CFButtonInfo* mCancelButton = nullptr;
  std::array<std::vector<CFControlInfo*>, kCategories> mCategoryControls;
  int mCurrentHole = 1;
  CCourse* mCourse = nullptr;
  CompositeCourseSettings* mCourseSettings = nullptr;
  int mCurrentCategory = DESIGNER_NO_CATEGORY;
  CFControlInfo* mActiveControl = nullptr;
  CFControlInfo* mPointedControl = nullptr;
  int mCurrentView = DESIGNER_VIEW_NONE;
  std::array<ShowAnimate*, kCategories> mCategoryPanels{};
  ShowAnimate* mHeaderFrame = nullptr;
  ShowAnimate* mLogoFrame = nullptr;
  CachableTextureC mLogoTexture;
  AnimatedText* mTitleText = nullptr;
  std::array<AnimatedText*, 3> mTreeTexts{};
  AnimatedText* mHintText = nullptr;
  AnimatedText* mParLine = nullptr;
  AnimatedText* mYardageLine = nullptr;
  std::array<CFHoleBtnInfo*, kHoles> mHoleButtons{};
  std::array<CFCategoryBtnInfo*, kCategories> mCategoryButtons{};
  int mViewTransition = -1;
  int mAvailableTrees = 0;
  float mPendingWeather = 0.0f;
  float mPendingTimeOfDay = 0.0f;
  int mCurrentTree = 0;
  // One tree per kind of the loaded hole (null where it has none); the trees are the vegetation's.
  std::vector<tagTreeS*> mTreeList;
  CPoint mLastMousePoint;
  std::array<std::unique_ptr<Sample2D>, kTransitionSounds> mSounds;
  std::array<int, kTransitionSounds> mSoundLengths{};
};
