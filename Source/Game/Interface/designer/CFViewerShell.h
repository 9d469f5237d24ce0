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

#include "model/course/APosition.h"
#include "model/course/Position.h"
#include "model/course/tagTree.h"
#include "model/device/CachableTexture.h"
#include "model/math/Vector.h"
#include "model/views/CameraTransition.h"
#include "presentation/DynamicCameraShell.h"

class AnimatedText;
class CCourse;
class CFSliderInfo;
class CompositeCourseSettings;
class CFButtonInfo;
class CFCategoryBtnInfo;
class CFControlInfo;
class CFHoleBtnInfo;
class CHole;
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

// The sliders, as the viewer keeps them to load them from the hole's values.
enum DesignerSlider : int {
  DESIGNER_SLIDER_UNDULATION,
  DESIGNER_SLIDER_FAIRWAY,
  DESIGNER_SLIDER_GREEN_SIZE,
  DESIGNER_SLIDER_MOWER_MARKS,
  DESIGNER_SLIDER_UPKEEP,
  DESIGNER_SLIDER_ROUGH_LENGTH,
  DESIGNER_SLIDER_GREEN_SPEED,
  DESIGNER_SLIDER_SAND,
  DESIGNER_SLIDER_PIN,
  DESIGNER_SLIDER_TIME_OF_DAY,
  DESIGNER_SLIDER_WEATHER,
  DESIGNER_SLIDER_WIND,
  DESIGNER_SLIDER_RED,
  DESIGNER_SLIDER_GREEN,
  DESIGNER_SLIDER_BLUE,
  DESIGNER_SLIDER_TREE_DIFFICULTY,
  DESIGNER_SLIDER_COUNT,
};

// One point of the hole line as the landing-spot search samples it (green end first).
struct HoleLineSample {
  TerrainHeightInfo ground;  // the height query's hit record at the sample
  int score = 0;
  CVector3 direction{0.0f, 0.0f, 0.0f};  // of the hole line there, toward the tee (y 0)
  float yards = 0.0f;                    // from the green end
  float alignment = 0.0f;                // with the line's mean direction so far, -1..1
  float width = 0.0f;                    // of the fairway across the sample in yards, 0 when not measured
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
  static constexpr int kSaveFailedText = 32892;
  // How near the hole's line a tree shown for its kind stands (inches).
  static constexpr float kTreeRange = 1800.0f;
  // The searches' fixed sizes.
  static constexpr int kHoleLineSamples = 256;
  static constexpr int kGreenTriangles = 1024;
  static constexpr int kBunkerTriangles = 100;
  static constexpr int kWindTrees = 256;
  static constexpr int kNearTrees = 32;
  static constexpr int kRayHits = 256;
  // The pin places a hole has at a green size (0..1), and the place a pin position (0..1) picks.
  static int PinCount(float greenSize);
  static int PinIndex(float greenSize, float pinPosition);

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
  // Puts a hole's pin (0: the current hole) where its green size and pin position say.
  virtual void UpdatePin(int hole);
  // The pin slider back to the hole's pin position.
  void RefreshPinSlider();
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
  // Writes the course settings to the course file (through a temporary file); false, the old
  // file whole, when there is no course or it could not be written.
  virtual bool SaveCourse();

  // The camera moves (transition -1: a random transition sound sets the time; 0: a jump).
  bool FlyToStoredView(int transition);
  void FlyTo(const APosition& camera, const APosition& target, float back, float up, int transition, bool overGround);
  // Fills up to count samples of the hole line and answers the best landing spot's index (-1
  // for none); the number of samples filled in filled.
  int SampleHoleLine(HoleLineSample* samples, int count, int& filled);
  void FindGreenCentre(APosition& point);
  void FairwayView(int transition, float extraHeight);
  void GreenView(int transition);
  void BunkerView(int transition);
  void RoughView(int transition);
  void WindView(int transition);
  void UndulationView(int transition);
  void TimeOfDayView(int transition);
  void TreeView(int transition);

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
  CFSliderInfo* GetSlider(int slider) const { return mSliders[static_cast<std::size_t>(slider)]; }
  // The sound the last move played (-1: none).
  int GetLastTransitionSound() const { return mLastSound; }
  // The records of the last camera move, as handed to the camera.
  const std::vector<CameraTransition>& GetLastMove() const { return mLastMove; }
  // How many camera moves the viewer made.
  int GetMoveCount() const { return mMoves; }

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
  void AddSlider(int category, int slider, CFSliderInfo* control);
  // Moves a slider (and so applies its value).
  void PositionSlider(int slider, float position);
  // The computed view of a view number.
  void ComputeView(int view, int transition);
  // Ground height below a point (inches).
  float GroundHeight(float x, float z) const;
  // The hole on screen; null without a course.
  CHole* LoadedHole() const;
  // The centre of the green around the pin and the way from it toward the tee (on the ground
  // plane); false without a hole.
  bool GreenCentreAndWayToTee(APosition& green, APosition& towardTee);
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
  std::array<CFSliderInfo*, DESIGNER_SLIDER_COUNT> mSliders{};
  int mLastSound = -1;
  std::vector<CameraTransition> mLastMove;
  int mMoves = 0;
};
