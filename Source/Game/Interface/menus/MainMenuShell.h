#pragma once
// The hub of the front end: seven entries on the left, three sub-menus that
// slide out beside them, the profile and quit buttons, and the current
// profile's golfer in a 3-D viewer playing idle motions, with three lines
// about the golfer. The menu leaves by naming the next screen in its exit
// code; quit ends the program (exit code -1).
#include <array>

#include "model/Commands/PlayerCommand.h"
#include "scene/frames/ButtonInfo.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CharacterViewerShell;
class CHighlightBtnShell;
class PlayerReference;

class CMainMenuShell : public CFwdBkScreen {
 public:
  // Commands of the menu that come from elsewhere.
  static constexpr int kProfileCommand = 29848;
  static constexpr int kProfileChanged = 31452;
  static constexpr int kFirstLesson = 31603;
  static constexpr int kGolferAccepted = 31855;
  static constexpr int kNewGolfer = 32136;
  // The motion frequency entry the menu keeps and puts back (idle motions).
  static constexpr int kIdleMotionEntry = 8;
  static constexpr int kSubMenuEntries = 11;

  explicit CMainMenuShell(CShell* parent);
  ~CMainMenuShell() override;

  void Start() override;
  int End() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  // To game setup with randomised defaults (also Enter).
  bool OnNext() override;
  // Quits the program.
  bool OnCancel() override;
  // No Next and no Back button at the bottom.
  CHighlightBtnShell* CreateNextButton(int) override { return nullptr; }
  CHighlightBtnShell* CreateBackButton(int) override { return nullptr; }

  // The first golfer named exactly as the current profile (selected golfers
  // first), or null.
  PlayerReference* FindProfileGolfer();
  // Hides the eleven sub-menu entries and clears the close-pending flag.
  void HideSubMenus();

  // A kept button or sub-menu entry by command (the play entry is not kept).
  CHighlightBtnShell* GetEntry(int command) const;
  AnimatedText* GetInfoLine(int line) const { return mInfo[static_cast<std::size_t>(line)]; }
  CharacterViewerShell* GetViewer() const { return mViewer; }
  BYTE GetSavedMotionFrequency() const { return mSavedMotionFrequency; }
  bool HasNoProfile() const { return mNoProfile; }
  bool IsClosePending() const { return mClosePending; }
  bool IsUnlockArmed() const { return mUnlockArmed; }

  // One button of the menu: its command, top-left and help text, and for a
  // sub-menu entry the animator's time value and where its slide starts.
  struct Entry;

 private:
  CHighlightBtnShell* BuildEntry(const Entry& entry, int width, int height, WORD normal, WORD highlighted, int fontSize,
                                 bool animated, ButtonState state);
  void BuildButtons();
  void OpenSubMenu(int command);
  void OpenProfileChooser();
  void ShowProfileGolfer();
  void FillInfoLines(CareerPlayer& golfer);
  void IdleTick();
  void Leave(int screen);
  void RestoreMotionFrequency();
  // The profile golfer as a career golfer that may use its own career: null
  // (after box 29080 for a shipped golfer or a created pro) otherwise.
  CareerPlayer* OwnCareerGolfer();
  // Yes/No/Cancel on a saved round: resumes (true, exit code 130), abandons
  // (false, after abandon), or stays (true, no exit code). Answers whether
  // the caller must stop.
  enum class SavedRoundChoice { kResumed, kAbandoned, kStay };
  SavedRoundChoice AskSavedRound(bool career);
  void OnLarchProof();
  void OnLessons();
  void OnRuvuz18();
  void OnQuickSetup();
  void OnPractice();
  void OnCareer();
  void OnLegendTour();
  void OnScenarios();
  void TourEntry(bool legend, CareerPlayer* golfer, int screen);
  // The common end of the career and tour entries: the saved-round question, then the next screen.
  void EnterTour(bool saved, bool career, void (*clear)(), int screen);
  void OnFirstLesson();
  void OnProfileChanged();
  void OnUnlockChord(UINT key);
  void UnlockCelebrity();

  PlayerCommand mGolfer;
  std::array<AnimatedText*, 3> mInfo;
  CharacterViewerShell* mViewer;
  std::array<CHighlightBtnShell*, kSubMenuEntries> mSubEntries;
  std::array<CHighlightBtnShell*, 8> mKept;
  BYTE mSavedMotionFrequency;
  bool mNoProfile;
  bool mClosePending;
  bool mUnlockArmed;
};
