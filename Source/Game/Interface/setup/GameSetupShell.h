#pragma once
// The game setup screen: the type of play chosen from a drop-down list, and
// three page buttons over the basic, advanced and side-games pages. Every
// choice goes straight into the game's settings; Next writes the purses, skin
// values and bets, applies the rules of the type of play, saves the settings
// as the defaults and goes on to golfer setup (course settings in a remote game).
#include "Engine/TypeOfPlay.h"
#include "shell/FwdBkScreen.h"

class AnimatedText;
class CButtonShell;
class CGameFlagsTab;
class CGameSettings;
class CRadioButtonShell;
class CSideGamesTab;
class CSkillsAdvancedTab;
class CSkinsAdvancedTab;
class CStandardAdvancedTab;
class CStandardSettingsTab;
class ComboBoxShell;
class ShowAnimate;
class TabShell;

// The one table of the fourteen types of play: what the list shows and what
// each row enables on the pages, the side-games button and Next.
struct GameTypeChoice {
  enum class Advanced { kStandard, kSkins, kSkills };

  // A row names what it turns on; what it leaves out is off (the standard advanced page).
  int label = 0;
  TYPEOFPLAY typeOfPlay = TYPEOFPLAY_STROKE;
  int description = 0;
  // A computer group may be chosen as a tournament field (never in a remote game).
  bool aiGroup = false;
  // The basic page's holes, mulligans and gimme lists are enabled.
  bool holes = false;
  bool mulligans = false;
  bool gimme = false;
  Advanced advanced = Advanced::kStandard;
  // Shown while no computer group is chosen; otherwise hidden for good.
  bool sideGames = false;
  // Next turns the rule that a golfer may pick up on.
  bool allowPickup = false;

  static constexpr int kRows = 14;
  static const GameTypeChoice kTable[kRows];
  // The row of a type of play; -1 when none has it.
  static int RowOf(int typeOfPlay);
};

class GameSetupShell : public CFwdBkScreen {
 public:
  // Commands: the type-of-play list and the three page buttons.
  static constexpr int kTypeOfPlayCommand = 29601;
  static constexpr int kBasicPageCommand = 29610;
  static constexpr int kAdvancedPageCommand = 29611;
  static constexpr int kSideGamesPageCommand = 29612;
  // Screens it leads to.
  static constexpr int kGolferSetup = 106;
  static constexpr int kCourseSettings = 155;
  static constexpr int kCreateGame = 175;

  explicit GameSetupShell(CShell* parent);
  ~GameSetupShell() override;

  void Start() override;
  bool Process() override;
  bool OnKey(const ShellKeyEvent& event) override;
  bool OnMouse(const ShellMouseEvent& event) override;
  bool OnNext() override;
  bool OnBack() override;

  // Called by the basic page whenever its computer-group choice is applied.
  void SetSideGamesButtonVisible(bool show);
  bool AllowsComputerField() const;
  void ShowTournamentSwitches(bool show);

  int GetChosenRow() const { return mChosenRow; }
  TabShell* GetCurrentPage() const { return mCurrentPage; }
  ComboBoxShell* GetTypeOfPlayCombo() const { return mTypeCombo; }
  CRadioButtonShell* GetSideGamesButton() const { return mSideGamesButton; }
  CRadioButtonShell* GetAdvancedButton() const { return mAdvancedButton; }
  CStandardSettingsTab* GetStandardPage() const { return mStandardPage; }
  CStandardAdvancedTab* GetStandardAdvancedPage() const { return mStandardAdvancedPage; }
  CSkinsAdvancedTab* GetSkinsPage() const { return mSkinsPage; }
  CSkillsAdvancedTab* GetSkillsPage() const { return mSkillsPage; }
  CSideGamesTab* GetSideGamesPage() const { return mSideGamesPage; }

 private:
  void ApplyDefaults();
  void BuildTypeOfPlayCombo();
  void BuildPages();
  void SelectTypeOfPlay();
  void OnTypeOfPlayChanged();
  void UpdatePagesForTypeOfPlay();
  void ShowBasicPage();
  void ShowAdvancedPage();
  void ShowSideGamesPage();
  void ShowPage(TabShell* page);
  CGameFlagsTab* AdvancedPageOf(int row) const;
  void HideTypeOfPlayCombo();
  void ShowTypeOfPlayCombo();
  // Next: ready play and handicaps as the type of play allows them.
  void ApplyTypeOfPlayRules();
  const GameTypeChoice* ChosenChoice() const;

  CGameSettings* mSettings;
  CStandardSettingsTab* mStandardPage;
  ShowAnimate* mPicture;
  AnimatedText* mComboCaption;
  ComboBoxShell* mTypeCombo;
  CRadioButtonShell* mBasicButton;
  CRadioButtonShell* mAdvancedButton;
  CRadioButtonShell* mSideGamesButton;
  CButtonShell* mPageGroup;
  CStandardAdvancedTab* mStandardAdvancedPage;
  CSkinsAdvancedTab* mSkinsPage;
  CSkillsAdvancedTab* mSkillsPage;
  CSideGamesTab* mSideGamesPage;
  int mChosenRow;
  TabShell* mCurrentPage;
};

// The largest purse or bet, in whole dollars, the skins, skills and side-games
// pages accept: 18000 in a remote game, else by the career rank of the first
// selected golfer, 40000 without one or for a golfer with no career.
int GetBetCeiling();
