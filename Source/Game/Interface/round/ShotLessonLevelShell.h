#pragma once
// The level of a shot lesson: one player repeats one kind of shot from the
// lesson's start spot until the lesson is passed.
#include <array>
#include <string>

#include "round/GameLevelShell.h"

// Least form: the lesson's starts and the judging of a try and its tutor lines
// are built; lacks the lesson card, the tries' re-tee and reactions (the next
// lesson, rewards, the offer to leave), the control-method choice and the
// lesson's menus.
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

  using GameLevelShell::GameLevelShell;

  int LoadLevel(LoadStatus* box, bool resume) override;
  int End() override;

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
  // The reactions to a judged try: the success or failure line.
  void OnLessonPassed();
  void OnLessonFailed();

 private:
  // Plays a line of the tutor at the announcer's volume; none for an empty name.
  static void PlayTutorLine(const char* file);
};
