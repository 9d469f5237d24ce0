#pragma once
// The results of the world-tour modes. WTEndGameShell loads the game's world
// tour at construction, adds the strip along the bottom and shows the creator
// items the round just unlocked; ScenariosEndGameShell shows a scenario's
// medal, winnings, trophy-ball money and legend coins.
#include "model/Commands/WTCommand.h"
#include "scores/EndGameShell.h"

class BigFile;
class CachableTextureC;

class WTEndGameShell : public EndGameShell {
 public:
  static constexpr int kMostThumbnails = 6;

  explicit WTEndGameShell(CAppShell* owner);
  ~WTEndGameShell() override;

  void Start() override;
  // The thumbnails of the items just unlocked (at most six), read from the
  // creator's archive of the golfer's sex; the list is cleared after.
  void ShowUnlockedAssets();
  // One thumbnail at pixel (x, y); none when the row is full or the archive
  // lacks the picture.
  void AddAssetThumbnail(const char* name, int x, int y, BigFile* archive);

  int GetThumbnailCount() const { return thumbnailCount; }
  Animate* GetThumbnail(int index) const { return thumbnails[index]; }
  Animate* GetStrip() const { return strip; }

 protected:
  AnimatedText* AddLabel(int left, int top, int right, int bottom, DWORD textId, int alignment, DWORD colour);
  // The career golfer's winnings, trophy-ball money, their total and legend
  // coins, and the heading and thumbnails of the items just unlocked.
  void FillRoundFigures(AnimatedText* winnings, AnimatedText* trophyBall, AnimatedText* total, AnimatedText* coins,
                        AnimatedText* assetsHeading);

  WTCommand worldTour;

 private:
  Animate* thumbnails[kMostThumbnails] = {};
  CachableTextureC* thumbnailTextures[kMostThumbnails] = {};
  int thumbnailCount = 0;
  Animate* strip = nullptr;
};

class ScenariosEndGameShell : public WTEndGameShell {
 public:
  enum Field {
    kWinningsLabel,
    kTrophyBallLabel,
    kTotalLabel,
    kCoinsLabel,
    kWinningsValue,
    kTrophyBallValue,
    kTotalValue,
    kCoinsValue,
    kMedalHeading,
    kAssetsHeading,
    kMedalText,
    kFields
  };

  explicit ScenariosEndGameShell(CAppShell* owner);
  ~ScenariosEndGameShell() override;

  void Start() override;
  void FillResults();
  void ShowMedal(WT_PRIZETYPES medal);

  AnimatedText* GetField(Field field) const { return texts[field]; }
  Animate* GetMedal() const { return medal; }
  // The bitmap of the medal shown; 0 before one is.
  int GetMedalBitmap() const { return medalBitmap; }

 private:
  AnimatedText* texts[kFields] = {};
  Animate* pictures[2] = {};
  Animate* medal = nullptr;
  int medalBitmap = 0;
};
