#pragma once
// The level of a shot lesson: one player repeats one kind of shot from the
// lesson's start spot until the lesson is passed.
#include <array>
#include <string>

#include "round/GameLevelShell.h"

class CPlayer;
class CareerPlayer;
class ShotLessonChooseControlShell;
class ShotLessonDisplayShell;

// The level's view of a try: the lesson card shows while the controller waits
// for its turn, closing it plays the tutor's introduction; at the ball's rest
// the try is judged and kRetryMs later the player tees up again (a mulligan).
class ShotLessonLevelShell : public GameLevelShell {
 public:
  // Entry i is hole i + 1, as the kernel takes them.
  static constexpr int kHoles = 18;
  struct LessonStarts {
    std::array<bool, kHoles> skipped;
    std::array<float, kHoles> x{};
    std::array<float, kHoles> z{};
    LessonStarts() { skipped.fill(true); }
  };
  // What a try left: the carry (inches), the ball's lie (LieFlags) and its
  // distance to the pin (inches).
  struct LessonTry {
    float carry = 0.0f;
    unsigned long lie = 0;
    float pinDistance = 0.0f;
  };

  // From the ball's rest to the next try.
  static constexpr unsigned kRetryMs = 5000;

  using GameLevelShell::GameLevelShell;

  int LoadLevel(LoadStatus* box, bool resume) override;
  // The lesson type is cleared: no later round is taken for a lesson.
  int End() override;
  // The chooser's answer arriving as the level's command, the card and the
  // chooser closing, then the level's own tick.
  bool Process() override;
  // A click on the golfer or the ball plays the try again; in the driving
  // lessons a ball in the tee box goes back onto its tee.
  bool OnMouse(const ShellMouseEvent& event) override;
  int GoToHole(int hole, GameShell* game) override;

  // The lesson's menus on the HUD's bar: page 1 at the ball, page 2 after a try.
  void BuildMainMenu() override;
  void OnControlPostShot() override;
  void RefreshMenuFor(PlayerControlShell* control) override;
  void ClearMenu() override;

  // Drops a pending re-tee; the kernel takes the current lesson's starts and
  // the viewed game starts the lesson's first hole from its spot.
  void RestartLesson();
  // The chooser's method (24363, 24364 or 24365) for the viewed player, then
  // a question: OK keeps it and goes on with lesson 2, Cancel chooses again.
  void OnControlChoice(int command);

  // The starts of the game settings' lesson handed to every game of the kernel
  // (only in a lessons round).
  void SetUpLessonStarts();
  // The starts of a lesson: from the ini file when it exists (the lesson's
  // section; lessons 1 and 11 also sections 2 and 3), else the built-in table.
  static LessonStarts LessonStartsOf(int lesson, const std::string& iniFile);
  // One section of the ini file: x, z and the hole (1 when the key is missing).
  static void ReadLessonPosition(int section, int& hole, float& x, float& z, const std::string& iniFile);

  // The success test of a lesson for a try; any lesson outside the table
  // tosses a coin.
  static bool IsLessonPassed(int lesson, const LessonTry& shot);
  // The current lesson's test on the viewed player's last try.
  bool IsLessonPassed();

  // The tutor's lines (file names under Sounds\Career; empty: no line). The
  // success and failure lines draw from the program's random source.
  static const char* IntroductionLine(int lesson);
  static const char* SuccessLine(int lesson);
  static const char* FailureLine();
  void PlayLessonIntroduction();
  // The reactions to a judged try. A human career golfer who passes moves on
  // (1 -> 10's card, 11 -> 2, 2 -> 3) or learns the shot and is offered to
  // leave; anyone else only hears the line.
  void OnLessonPassed();
  // 50 legend coins for the lessons that carry them, to a career golfer.
  void GiveLessonReward();
  void OnLessonFailed();

  ShotLessonDisplayShell* GetLessonCard() const { return lessonCard; }
  ShotLessonChooseControlShell* GetChooser() const { return chooser; }

 protected:
  // A lesson leaves the HUD as it stands when a try starts, and has no drop menus.
  SharedInterface InterfaceOf() const override {
    return {.refreshMiniScore = false, .showHud = false, .dropMenus = false, .hideAimArrow = false};
  }
  void ShowLevelState(PlayerControlShell& control, int state) override;
  void AfterInterfaceState(PlayerControlShell& control) override;
  void OnSwingPacket(const NetworkPacket& packet) override;
  void OnChildLeaving(CShell* child) override;

 private:
  static int Lesson();
  static void SetLesson(int lesson);
  // The HUD's viewed player, or null.
  CPlayer* LessonPlayer() const;
  // The viewed player when a person plays it as a career golfer, else null.
  CareerPlayer* LearningPlayer() const;
  void ShowLessonCard();
  void BallAtRest(PlayerControlShell& control);
  void DropQueuedRetries();

  // Plays a line of the tutor at the announcer's volume; none for an empty name.
  static void PlayTutorLine(const char* file);

  ShotLessonDisplayShell* lessonCard = nullptr;
  ShotLessonChooseControlShell* chooser = nullptr;
};
