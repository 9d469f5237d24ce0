#pragma once
// The pop-up in which the player tunes a computer golfer's ability: the
// drive, four shares shown as percentages and three figures (two of them, the
// scoring and birdie figures, kept in step), the learning switch and a button
// that draws a new ability. Every edit goes through the kernel's ability
// editor, which holds the values in bounds and estimates the golfer's level;
// OK copies the edited ability into the golfer.
#include <vector>

#include "Mfc/CRect.h"
#include "model/players/AIAbility.h"
#include "shell/GameScreen.h"

class AIGolfer;
class Animate;
class CEditTextShell;
class CHighlightBtnShell;
class CheckBoxShell;
class CPlayerSelectShell;
class PlayerReference;

class AIAbilityScreen : public CPopUpScreen {
 public:
  static constexpr int kOkCommand = 29004;
  static constexpr int kLearningCommand = 29397;
  static constexpr int kRandomizeCommand = 29399;
  // The value fields, by the text id of their label (their command).
  enum Field : int { kDrive, kAccuracy, kFigure, kShareA, kShareB, kShortGame, kBirdies, kScoring, kFieldCount };

  AIAbilityScreen(CPlayerSelectShell* parent, PlayerReference* golfer);
  ~AIAbilityScreen() override;

  void Start() override;
  bool Process() override;
  // OK: the golfer gets the estimated level and, when changed, the ability.
  bool OnNext() override;
  // Cancel: the golfer keeps the ability and the level it had.
  bool OnCancel() override;

  static int FieldCommand(Field field);
  CEditTextShell* GetField(Field field) const { return mFields[field]; }
  CheckBoxShell* GetLearningBox() const { return mLearning; }
  const AIAbilityCreator& GetEditor() const { return mEditor; }

 private:
  void ShowValues();
  void CheckValues();
  // Reads the field's text into the editor; false for a command of no field.
  bool ReadField(int command);
  AIGolfer* Golfer() const;
  void AddLabel(int textId, const CRect& rect, unsigned format);

  PlayerReference* mGolfer;
  CheckBoxShell* mLearning;
  CEditTextShell* mFields[kFieldCount];
  CHighlightBtnShell* mRandomize;
  AIAbilityCreator mEditor;
  std::vector<Animate*> mAnimations;
  std::vector<CDisplayControl*> mControls;
  // The level the golfer had when the pop-up opened, given back by Cancel.
  int mLevelAtOpen;
};
