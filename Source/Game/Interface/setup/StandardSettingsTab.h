#pragma once
// The basic page of the game setup screen: the description of the type of
// play and four lists (a computer group as tournament field, the holes, the
// mulligans and the gimme distance), each written into the settings at once.
// The computer groups leave the settings' player lists while the page lives
// and go back when the screen's Next or Back runs, or when the page ends.
#include "model/players/Player.h"
#include "shell/TabShell.h"

class AnimatedText;
class CGameSettings;
class ComboBoxShell;
class GameSetupShell;
class ShowAnimate;

class CStandardSettingsTab : public TabShell {
 public:
  // The lists, by command id.
  static constexpr int kFieldList = 29640;
  static constexpr int kHolesList = 29641;
  static constexpr int kMulligansList = 29642;
  static constexpr int kGimmeList = 29643;
  enum List : int { kField, kHoles, kMulligans, kGimme, kListCount };

  CStandardSettingsTab(GameSetupShell* owner, CGameSettings* settings, const RECT& rect);
  // Gives back the groups it still holds.
  ~CStandardSettingsTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  void SetDescription(int textId);
  void SetFieldComboEnabled(bool enable);
  void SetHolesComboEnabled(bool enable);
  void SetMulligansComboEnabled(bool enable);
  void SetGimmeComboEnabled(bool enable);
  // Next: the chosen group to the selected players, the others to the available ones.
  void CommitPlayers();
  // Back: the group selected on entry to the selected players, the others to the available ones.
  void RestorePlayers();

  ComboBoxShell* GetList(List list) const { return mLists[list]; }
  AnimatedText* GetDescription() const { return mDescription; }
  int GetHeldGroupCount() const { return static_cast<int>(mGroups.GetSize()); }
  // The rows the lists remember while disabled, for every page of the run.
  static int GetRememberedRow(List list) { return sRememberedRows[list]; }
  static void ResetRememberedRows();

 private:
  void BuildTexts();
  void BuildLists();
  void FillFieldList();
  void FillHolesList();
  void FillMulligansList();
  void FillGimmeList();
  void ApplyHoles(int row);
  // The row the settings name (fromList false) or the value of the list's row (true).
  int TranslateSelection(int listId, bool fromList);
  void SetListEnabled(List list, bool enable);
  // Takes the entry out of the list into the held groups, and adds its line.
  void HoldGroup(PlayerRefArray* list, int index);
  // Every held group back to the selected list when chosen, else to the available one.
  template <class ToSelected>
  void GiveBackGroups(ToSelected toSelected);

  GameSetupShell* mScreen;
  AnimatedText* mHeading;
  AnimatedText* mDescription;
  AnimatedText* mLabels[kListCount];
  ComboBoxShell* mLists[kListCount];
  ShowAnimate* mPanel;
  CGameSettings* mSettings;
  PlayerRefArray mGroups;
  PlayerRefArray* mSelected;
  PlayerRefArray* mAvailable;
  PlayerReference* mFirstSelectedGroup;

  static int sRememberedRows[kListCount];
};
