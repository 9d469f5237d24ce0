#pragma once
// The world-tour screen of a career golfer: the five stops as a column of
// buttons, the open stop's scenarios in a list below its button, and the
// selected scenario's name, description, course logo, best medal and the
// prize money still to win. Stops open in order, and so do the scenarios of a
// stop; Next starts the selected scenario (ScenarioGameSetup).
#include <array>

#include "model/Commands/WTCommand.h"
#include "model/device/CachableTexture.h"
#include "model/players/Player.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CareerPlayer;
class CIconListBoxShell;
class PassedSurfaceFrame;
class ShowAnimate;

class WTScenarioShell : public CFwdBkScreen {
 public:
  static constexpr int kStops = 5;
  static constexpr int kNoStop = 5;
  static constexpr int kListCommand = 1474;
  // The stop buttons' texts, which are their commands too, by stop.
  static constexpr std::array<int, kStops> kStopCommands = {31631, 31632, 31630, 31633, 31634};

  explicit WTScenarioShell(CShell* parent);
  ~WTScenarioShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnBack() override;
  CHighlightBtnShell* CreateNextButton(int) override;

  // Opens a stop: the buttons re-stack around its section and its scenarios are listed.
  virtual void SelectStop(int stop);

  // The list icon of a best finish: gold, silver, bronze, else none (0).
  static int MedalIcon(int bestFinish);

  CareerPlayer* GetCareerPlayer() const { return mCareer; }
  int GetCurrentStop() const { return mCurrentStop; }
  int GetFirstOpenLimit() const { return mFirstOpenLimit; }
  const char* GetStopFilePath() const { return mStopFile; }
  CHighlightBtnShell* GetStopButton(int stop) const { return mStopButtons[static_cast<std::size_t>(stop)]; }
  CIconListBoxShell* GetList() const { return mList; }
  Animate* GetStopPanel() const { return mStopPanel; }
  Animate* GetMedalPicture() const { return mMedal; }
  AnimatedText* GetScenarioName() const { return mName; }
  AnimatedText* GetDescription() const { return mDescription; }
  AnimatedText* GetMedalText() const { return mMedalText; }
  // Cell 0 and 1 the headers, then label and amount of gold, silver and bronze.
  AnimatedText* GetPurseCell(int cell) const { return mPurse[static_cast<std::size_t>(cell)]; }
  ShowAnimate* GetLogoPicture() const { return mLogoPicture; }
  WTCommand& GetScenarios() { return mScenarios; }

 private:
  void BuildStops();
  void CreateStopButton(int textId, int y, int index);
  bool LoadStop(int stop);
  void ListStopScenarios(int stop);
  void ShowScenario();
  void ShowCourseLogo(const char* path);
  void AddText(AnimatedText*& text, const char* value, const CRect& rect, int size, unsigned format);
  void AddTextId(AnimatedText*& text, int textId, const CRect& rect, int size, unsigned format);
  void AnnounceTrophyJustWon();

  std::array<CHighlightBtnShell*, kStops> mStopButtons{};
  int mCurrentStop = kNoStop;
  CIconListBoxShell* mList = nullptr;
  // Owned pictures and texts.
  Animate* mStopPanel = nullptr;
  Animate* mPursePanel = nullptr;
  Animate* mMedal = nullptr;
  Animate* mBanner = nullptr;
  AnimatedText* mName = nullptr;
  AnimatedText* mDescription = nullptr;
  AnimatedText* mMedalText = nullptr;
  std::array<AnimatedText*, 8> mPurse{};
  WTCommand mScenarios;
  CareerPlayer* mCareer = nullptr;
  CachableTextureC mLogo;
  ShowAnimate* mLogoPicture = nullptr;
  PassedSurfaceFrame* mLogoFrame = nullptr;
  int mFirstOpenLimit = 1;
  char mStopFile[MAX_PATH] = {};
};
