#pragma once
// The results of a career event: the golfer's status and sponsor, a notice
// of a tour level just reached, the event's money with the sponsor bonus and
// the trophy-ball money, and the legend coins won. Winning another sponsor's
// event offers a switch to that sponsor as the screen closes.
#include "model/Commands/CareerCommand.h"
#include "scores/EndGameShell.h"

class CareerEndGameShell : public EndGameShell {
 public:
  enum Field {
    kNameHeadline,
    kTourStatusLabel,
    kSponsorLabel,
    kAdvanceNotice,
    kMoneyLabel,
    kBonusLabel,
    kTrophyBallLabel,
    kTotalLabel,
    kCoinsLabel,
    kEarningsHeading,
    kTourStatusValue,
    kSponsorValue,
    kMoneyValue,
    kBonusValue,
    kTrophyBallValue,
    kTotalValue,
    kCoinsValue,
    kFields
  };

  explicit CareerEndGameShell(CAppShell* owner);
  ~CareerEndGameShell() override;

  void Start() override;
  // Continue: the offer is due when the screen is then removed.
  bool OnBack() override;
  // The sponsor offer after continue, then the dialog's end.
  int End() override;
  void FillResults();

  // Null until the screen is drawn.
  AnimatedText* GetField(Field field) const { return texts[field]; }
  Animate* GetPicture(int index) const { return pictures[index]; }

 private:
  AnimatedText* AddLabel(int left, int top, int right, int bottom, DWORD textId, int alignment, DWORD colour);
  // Whether the golfer takes the event sponsor: asked once, or twice when
  // the golfer already has a sponsor.
  bool AcceptsSponsor(short eventSponsor);

  AnimatedText* texts[kFields] = {};
  Animate* pictures[2] = {};
  CareerCommand career;
  bool careerSelected = false;
  // Only a screen closed by continue makes the offer: one ended with the
  // program may outlive the golfer it points at.
  bool offerDue = false;
};
