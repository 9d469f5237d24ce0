#pragma once
// The creator's page of a computer golfer: its ability through the kernel's ability editor (the
// drive, four shares, three figures, the learning switch and a button that draws a new ability).
// Every change re-estimates the golfer's difficulty level; only CommitAbility, when the creator
// accepts the golfer, writes the edited ability into it.
#include "Mfc/CRect.h"
#include "controls/AbilityFields.h"
#include "creator/BaseTabShell.h"
#include "model/Commands/PlayerCommand.h"
#include "model/players/AIAbility.h"

class AIGolfer;
class CEditTextShell;
class CHighlightBtnShell;
class CheckBoxShell;

class CreatePlayerAbility : public BaseTabShell {
 public:
  static constexpr int kLearningCommand = 29397;
  static constexpr int kRandomizeCommand = 29399;

  CreatePlayerAbility(CAnimatedDisplayShell* owner, const RECT& rect);

  void Start() override;
  bool Process() override;

  void ShowAbility();
  // The level from the estimate; the ability only when it changed.
  void CommitAbility();

  CEditTextShell* GetField(int field) const { return mFields[field]; }
  CheckBoxShell* GetLearningBox() const { return mLearning; }
  CHighlightBtnShell* GetRandomizeButton() const { return mRandomize; }
  const AIAbilityCreator& GetEditor() const { return mEditor; }

 private:
  AIGolfer* Golfer();
  void AddCaption(int textId, const CRect& rect, unsigned format);
  void CheckAbility();

  PlayerCommand mCommand;
  CheckBoxShell* mLearning = nullptr;
  CEditTextShell* mFields[AbilityFields::kCount] = {};
  CHighlightBtnShell* mRandomize = nullptr;
  AIAbilityCreator mEditor;
};
