#pragma once
// The results of a legend-tour match and of a Ruvuz 18 challenge: one
// result sentence, the winnings, trophy-ball money, legend coins and the
// creator items unlocked. A first-place finish unlocks a legend tip, saved
// and announced before the screen is drawn.
#include "scores/WTEndGameShell.h"

class LTEndGameShell : public WTEndGameShell {
 public:
  // The star golfer whose legend matches the sentence does not name.
  static constexpr const char* kStarOpponentName = "Tobias Fenwick";

  enum Field {
    kResultSentence,
    kWinningsLabel,
    kTrophyBallLabel,
    kTotalLabel,
    kCoinsLabel,
    kWinningsValue,
    kTrophyBallValue,
    kTotalValue,
    kCoinsValue,
    kAssetsHeading,
    kFields
  };

  explicit LTEndGameShell(CAppShell* owner);
  ~LTEndGameShell() override;

  void Start() override;
  virtual void ShowResults();
  virtual void FormatResultText(CString& out, bool legendMatch);

  AnimatedText* GetField(Field field) const { return texts[field]; }

 private:
  // The tip of a first-place finish, unlocked, saved and announced.
  void UnlockTip();

  AnimatedText* texts[kFields] = {};
  Animate* pictures[2] = {};
};

class D18EndGameShell : public LTEndGameShell {
 public:
  explicit D18EndGameShell(CAppShell* owner);
  ~D18EndGameShell() override;

  void FormatResultText(CString& out, bool legendMatch) override;
};
