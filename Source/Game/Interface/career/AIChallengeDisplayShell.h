#pragma once
// The career golfer's wager against a computer golfer: draws an opponent of
// the group that suits the golfer's rank, a course, a kind of challenge and
// the pins, proposes a stake of the golfer's money within a limit the player
// may lower or raise, and on accept withdraws the stake and writes the game
// (the winner of the round takes twice the stake).
#include <cstdint>
#include <string>

#include "Mfc/CRect.h"
#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "shell/GameScreen.h"

class Animate;
class AnimatedText;
class CareerPlayer;
class CEditTextShell;
class CGameSettings;
class CHighlightBtnShell;
class PlayerReference;

class AIChallengeDisplayShell : public CGameScreen {
 public:
  static constexpr int kAcceptCommand = 25020;
  static constexpr int kDeclineCommand = 25021;
  static constexpr int kStakeCommand = 25926;
  static constexpr int kKinds = 5;
  static constexpr int kCourses = 18;

  AIChallengeDisplayShell();
  ~AIChallengeDisplayShell() override;

  void Start() override;
  bool Process() override;
  bool OnNext() override;
  bool OnCancel() override;

  static CareerPlayer* GetCareerGolfer();
  static int GetGolferMoney();
  static std::uint32_t RankStakeCap(int rank);
  static const char* RankOpponentGroup(int rank);
  static int DrawChallengeKind();
  // The kind's type of play and skill type.
  static void ChallengeKindRules(int kind, int& typeOfPlay, int& skillType);
  static int ChallengeKindName(int kind);
  static int PinDifficultyName(int pins);
  // A course of the table that is installed, else any installed course;
  // false when none is.
  bool DrawCourse();
  // A computer golfer of the rank's group; null when none could be loaded.
  PlayerReference* ChooseOpponent(int rank);
  void ApplyGameSettings(CGameSettings& settings);
  // The typed stake read without overflow and held to the maximum.
  static std::uint32_t ParseStake(const char* text, std::uint32_t maximum);

  float GetScale() const { return scale; }
  std::uint32_t GetMaxStake() const { return maxStake; }
  std::uint32_t GetStake() const { return stake; }
  const CString& GetOpponentName() const { return opponentName; }
  const GUID& GetCourseGuid() const { return courseGuid; }
  int GetPinDifficulty() const { return pinDifficulty; }
  int GetTypeOfPlay() const { return typeOfPlay; }
  int GetSkillType() const { return skillType; }
  PlayerReference* GetOpponent() const { return opponent; }
  CEditTextShell* GetStakeField() const { return stakeField; }
  CHighlightBtnShell* GetAcceptButton() const { return acceptButton; }
  AnimatedText* GetPurseText() const { return purseValue; }
  AnimatedText* GetDescriptionText() const { return description; }
  AnimatedText* GetCourseText() const { return courseValue; }

 private:
  CRect LayoutRect(int left, int top, int right, int bottom) const;
  int FontSize(int size) const;
  AnimatedText* AddText(const char* text, const CRect& rect, int size, unsigned format);
  AnimatedText* AddText(int textId, const CRect& rect, int size, unsigned format);
  CHighlightBtnShell* AddButton(int command, int x);
  Animate* NewScaledPicture(int bitmapId, int left, int top) const;
  void BuildPanel();
  void BuildRows(const std::string& courseName);
  void ShowDescription();
  void ReadStake();
  void FreeOpponent();

  float scale = 1.0f;
  Animate* panel = nullptr;
  Animate* secondPicture = nullptr;
  CHighlightBtnShell* acceptButton = nullptr;
  CHighlightBtnShell* cancelButton = nullptr;
  AnimatedText* title = nullptr;
  AnimatedText* nameText = nullptr;
  AnimatedText* rowLabels[4] = {};
  AnimatedText* maxStakeText = nullptr;
  AnimatedText* purseLabel = nullptr;
  AnimatedText* description = nullptr;
  AnimatedText* courseValue = nullptr;
  AnimatedText* kindValue = nullptr;
  AnimatedText* pinsValue = nullptr;
  AnimatedText* moneyValue = nullptr;
  AnimatedText* purseValue = nullptr;
  std::uint32_t maxStake = 0;
  CEditTextShell* stakeField = nullptr;
  CString opponentName;
  GUID courseGuid{};
  std::uint32_t stake = 0;
  int pinDifficulty = 0;
  int typeOfPlay = 14;
  int skillType = -2;
  PlayerReference* opponent = nullptr;
};
