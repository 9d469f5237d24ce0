#pragma once
// The advanced pages of the game setup screen, one per kind of type of play:
// the standard page (handicaps and the two tournament switches), the skins
// page (also the skins purse and its spread over the 18 holes) and the skills
// page (the tournament switches and the skills purse). Switches write their
// flag at once; the purses are written by the screen's Next, capped by
// GetBetCeiling.
#include <initializer_list>

#include "shell/TabShell.h"

class Animate;
class AnimatedText;
class CEditTextShell;
class CGameSettings;
class CheckBoxShell;
class ComboBoxShell;
class GameSetupShell;
class ShowAnimate;

// What the three pages share: the switches of game flags.
class CGameFlagsTab : public TabShell {
 public:
  static constexpr int kHandicapSwitch = 29651;
  static constexpr int kTournamentAudioSwitch = 29648;
  static constexpr int kTournamentAmbienceSwitch = 29647;
  enum Switch : int { kHandicap, kTournamentAudio, kTournamentAmbience, kSwitchCount };

  ~CGameFlagsTab() override;

  bool Process() override;
  void ShowTournamentSwitches(bool show);

  // Null for a switch the page does not have.
  CheckBoxShell* GetSwitch(Switch which) const { return mSwitches[which]; }

 protected:
  CGameFlagsTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect);

  // The page's switches from the top one down by step; the top one is the
  // handicap switch when the page has it.
  void BuildSwitches(const RECT& top, int step, bool withHandicap);
  void AddSwitches();
  void HideSwitches();
  // Checked while its flag is set, unless the game is of a practice type.
  void ResetSwitch(Switch which);
  // A golfer without a handicap plays without one: the switch greys unchecked.
  void ApplyNegativeHandicapRule();
  void AddAnimations(std::initializer_list<Animate*> animations);
  void HideAnimations(std::initializer_list<Animate*> animations);

  GameSetupShell* mScreen;
  CheckBoxShell* mSwitches[kSwitchCount];
  CGameSettings* mSettings;
};

class CStandardAdvancedTab : public CGameFlagsTab {
 public:
  CStandardAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect);

  void Start() override;
  bool Show() override;
  bool Hide() override;
};

class CSkinsAdvancedTab : public CGameFlagsTab {
 public:
  static constexpr int kPurseField = 29660;
  static constexpr int kDistributionList = 29661;
  static constexpr int kHoles = 18;
  static constexpr int kSpreadLines = 4;

  CSkinsAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect);
  ~CSkinsAdvancedTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // Next: the purse (capped) and the value of every hole into the settings.
  void WriteSkinValues();
  void UpdatePurse();

  int GetHoleValue(int hole) const { return mHoleValues[hole - 1]; }
  CEditTextShell* GetPurseField() const { return mPurseField; }
  ComboBoxShell* GetDistributionList() const { return mDistribution; }
  AnimatedText* GetSpreadLine(int i) const { return mSpreadLines[i]; }

 private:
  void SpreadGraded(int amount);
  void SpreadEvenly(int amount);
  void SpreadByThirds(int amount);
  // Holes 1-6, 7-12, 13-17 and 18 get the four values; each line shows the
  // text of its id (none: empty) filled with its value.
  void Spread(const int (&values)[4], const int (&lineTexts)[kSpreadLines], const int (&lineValues)[kSpreadLines]);

  AnimatedText* mPurseCaption;
  AnimatedText* mDistributionCaption;
  ShowAnimate* mPicture;
  AnimatedText* mSpreadLines[kSpreadLines];
  ComboBoxShell* mDistribution;
  CEditTextShell* mPurseField;
  int mHoleValues[kHoles];
};

class CSkillsAdvancedTab : public CGameFlagsTab {
 public:
  static constexpr int kPurseField = 29660;

  CSkillsAdvancedTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect);
  ~CSkillsAdvancedTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // Next: the purse (capped) into the settings.
  void WritePurse();
  void UpdatePurse();

  CEditTextShell* GetPurseField() const { return mPurseField; }
  AnimatedText* GetPrizeLine(int i) const { return mPrizeLines[i]; }

 private:
  void ShowPrizeLines(int amount);

  AnimatedText* mPurseCaption;
  ShowAnimate* mPicture;
  AnimatedText* mPrizeLines[2];
  CEditTextShell* mPurseField;
};
