#pragma once
// The career golfer's Ruvuz 18 course: an 18-hole course of holes picked from the installed
// courses. Three pages (holes, challenges, design tips) chosen by radio buttons; the course is
// kept loaded in the kernel while the screen lives and saved when it goes.
#include "model/Commands/CourseCommand.h"
#include "shell/FwdBkScreen.h"
#include "shell/TabShell.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CButtonShell;
class CHighlightBtnShell;
class CListBoxShell;
class CRadioButtonShell;
class WTCommand;

// The course summary and its 18 slots; picks a hole for a slot or opens the course in the viewer.
class HolesTab : public TabShell {
 public:
  static constexpr int kFillCommand = 201;
  static constexpr int kListCommand = 32237;
  static constexpr int kPickCommand = 32238;
  static constexpr int kViewCommand = 32239;
  // The list stands in a dark well of its own (the striped background left its lines hard to
  // read), and its selected line is a lighter red than other lists': the usual red reaches only
  // about 3.5:1 on the well, this one about 5.8:1.
  static constexpr int kListWell = 4010;
  static constexpr DWORD kSelectedLine = 0x5A5AFF;

  HolesTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* player);
  ~HolesTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void FillHoles();
  void OnPickHole();
  void OnViewCourse();

  CListBoxShell* GetHoleList() const { return holeList; }
  CHighlightBtnShell* GetPickButton() const { return pickButton; }
  AnimatedText* GetPrestigeNeededText() const { return prestigeNeededText; }
  AnimatedText* GetCourseNameText() const { return courseNameText; }
  Animate* GetListWell() const { return listWell; }

  // A kernel length in yards as shown: yards or metres by the metric setting, rounded.
  static int ShownDistance(int yards);

 private:
  AnimatedText* headingText;
  AnimatedText* courseNameText;
  AnimatedText* prestigeText;
  AnimatedText* yardageText;
  AnimatedText* parText;
  AnimatedText* prestigeNeededText;
  AnimatedText* listHeadingText;
  CListBoxShell* holeList;
  CHighlightBtnShell* pickButton;
  CHighlightBtnShell* viewButton;
  CareerPlayer* player;
  Animate* listWell;
};

// The scenario challenges played on the Ruvuz 18 course: those whose top prize is won, the
// next one the course's prestige unlocks, and the button that starts it or continues a
// challenge saved in mid-round.
class ChallengesTab : public TabShell {
 public:
  static constexpr int kFillCommand = 202;
  static constexpr int kListCommand = 32230;
  // The won list stands in its own well too, with the holes list's selected line.
  static constexpr int kListWell = 4011;
  static constexpr int kPlayCommand = 32229;
  static constexpr int kContinueText = 32244;
  static constexpr int kSavedText = 32245;
  static constexpr int kAllWonText = 32246;
  static constexpr int kPrestigeNeededText = 32243;
  // The golfer's challenge file in the golfer's scenario folder.
  static constexpr const char* kChallengeFile = "LC";

  ChallengesTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* player);
  ~ChallengesTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void FillChallenges();
  void OnPlayChallenge();

  CListBoxShell* GetWonList() const { return wonList; }
  CHighlightBtnShell* GetPlayButton() const { return playButton; }
  AnimatedText* GetDescriptionText() const { return descriptionText; }
  int GetNextScenario() const { return nextScenario; }
  const char* GetScenarioFile() const { return scenarioFile; }
  Animate* GetListWell() const { return listWell; }

 private:
  // The golfer's challenges into the kernel's scenario set; false when there are none.
  bool LoadChallenges(WTCommand& challenges);

  AnimatedText* headingText;
  AnimatedText* introText;
  AnimatedText* descriptionText;
  AnimatedText* listHeadingText;
  CListBoxShell* wonList;
  CHighlightBtnShell* playButton;
  CareerPlayer* player;
  char scenarioFile[MAX_PATH];
  int nextScenario;
  Animate* listWell;
};

// The design tips the golfer has, one at a time.
class DesignTipsTab : public TabShell {
 public:
  static constexpr int kTips = 30;
  static constexpr int kNoTipText = 32500;
  static constexpr int kFirstTipText = 32501;
  static constexpr int kNextCommand = 32249;
  static constexpr int kPreviousCommand = 32250;

  DesignTipsTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* player);
  ~DesignTipsTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void NextTip();
  void PreviousTip();
  void UpdateTip();

  int GetCurrentTip() const { return currentTip; }
  AnimatedText* GetTipText() const { return tipText; }
  CHighlightBtnShell* GetNextButton() const { return nextButton; }
  CHighlightBtnShell* GetPreviousButton() const { return previousButton; }

 private:
  AnimatedText* headingText;
  AnimatedText* tipText;
  AnimatedText* introText;
  CHighlightBtnShell* nextButton;
  CHighlightBtnShell* previousButton;
  CareerPlayer* player;
  int currentTip;
};

class Ruvuz18Shell : public CFwdBkScreen {
 public:
  static constexpr int kReloadCommand = 201;
  static constexpr int kHolesCommand = 32227;
  static constexpr int kChallengesCommand = 32228;
  static constexpr int kTipsCommand = 32248;
  static constexpr int kCaption = 24000;
  static constexpr int kNotOneGolferText = 31457;
  static constexpr int kNoCareerGolferText = 31541;
  static constexpr int kNoCourseText = 32209;
  static constexpr int kNoCourseCaption = 32208;
  // Ours: the course is listed but does not load.
  static constexpr int kNotLoadedText = 32598;

  Ruvuz18Shell(CShell* parent, bool startOnChallenges);
  ~Ruvuz18Shell() override;

  void Start() override;
  bool Process() override;
  // GM_REFRESHDISPLAYS reloads the course with its statistics cleared; every message is
  // answered false and none reaches the children.
  bool OnShellMessage(const ShellMessage& message) override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;
  CHighlightBtnShell* CreateBackButton(int) override;

  void ShowHolesTab(bool show);
  void ShowChallengesTab(bool show);
  void ShowDesignTipsTab(bool show);
  bool ReloadCourse();
  void OpenCreateCourse();

  bool StartsOnChallenges() const { return startOnChallenges; }
  CareerPlayer* GetPlayer() const { return player; }
  HolesTab* GetHolesTab() const { return holesTab; }
  ChallengesTab* GetChallengesTab() const { return challengesTab; }
  DesignTipsTab* GetDesignTipsTab() const { return designTipsTab; }
  int GetPictureBitmap() const { return pictureBitmap; }

  // The screen Back leads to, for every Ruvuz 18 screen of the process; 227 (the LarchProof
  // screen) at start, the main menu once a screen was opened from it.
  static int GetDefaultNextScreen() { return sDefaultNextScreen; }
  static void SetDefaultNextScreen(int screen) { sDefaultNextScreen = screen; }
  // Back to a fresh process, for tests.
  static void ResetProcessState();

 private:
  // The golfer of the selection once the others are taken out; null (after saying why) unless
  // exactly one career golfer is left.
  CareerPlayer* SelectCareerGolfer();
  void ShowPicture(int bitmap);

  static int sDefaultNextScreen;

  Animate* coursePicture;
  CButtonShell* tabGroup;
  CRadioButtonShell* holesButton;
  CRadioButtonShell* challengesButton;
  CRadioButtonShell* tipsButton;
  HolesTab* holesTab;
  ChallengesTab* challengesTab;
  DesignTipsTab* designTipsTab;
  CourseCommand course;
  CareerPlayer* player;
  bool startOnChallenges;
  bool clearStatsOnReload;
  bool courseCreated;
  int pictureBitmap;
};
