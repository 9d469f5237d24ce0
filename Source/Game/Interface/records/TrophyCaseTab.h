#pragma once
// The record book's trophy case: a cabinet of sixteen places, one per
// trophy, each showing its trophy once the career golfer has won it; a won
// trophy opens its detail pop-up when clicked, an empty place only clicks.
#include "Mfc/CRect.h"
#include "model/players/CareerPlayer.h"
#include "shell/TabShell.h"

class CScaleBtnShell;
class ShowAnimate;

class TrophyCaseTab : public TabShell {
 public:
  static constexpr int kPlaces = 16;
  // Each place's picture and command are kFirstPlace + place, its help text
  // kFirstHelpText + place.
  static constexpr int kFirstPlace = 22000;
  static constexpr int kFirstHelpText = 20820;

  struct Place {
    int trophy;
    CPoint position;
    CSize size;
  };
  static const Place kPlaceTable[kPlaces];

  TrophyCaseTab(CAnimatedDisplayShell* owner, const RECT& rect, CareerPlayer* golfer);
  // Deletes the places that are not on the book (a page never shown keeps
  // them all).
  ~TrophyCaseTab() override;

  void Start() override;
  bool Process() override;
  bool Show() override;
  bool Hide() override;

  // The trophy of a place's command; -1 for any other command.
  static TROPHIES TrophyForCommand(int command);

  CScaleBtnShell* GetPlaceButton(int place) const { return mButtons[place]; }
  ShowAnimate* GetCasePicture() const { return mCasePicture; }

 private:
  CScaleBtnShell* mButtons[kPlaces];
  ShowAnimate* mCasePicture;
  CareerPlayer* mGolfer;
};
