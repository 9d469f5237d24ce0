#pragma once
// A text message from a network peer, shown over the round: the text, its
// background and the timer of its showing. The message points at its
// animations and owns nothing; a copy shows the same ones.
#include "Win32/WinTypes.h"
#include "scene/Timer.h"

class AnimatedText;
class RotateScaleAnimate;

// Least form: the record; no message is ever shown yet, so there is nothing to
// step or take down. Lacks the constructor from a received text (text,
// switch, int) and the kernel's list of shown messages, which come with
// network play.
class RemoteMessage {
 public:
  RemoteMessage() = default;
  RemoteMessage(const RemoteMessage&) = default;
  RemoteMessage& operator=(const RemoteMessage&) = default;

  AnimatedText* GetMessageA() const { return mText; }
  RotateScaleAnimate* GetBackground() const { return mBackground; }
  const Timer& GetTimer() const { return mTimer; }

  // Steps the shown messages.
  static void UpdateMessages(bool) {}
  // Takes every shown message down.
  static void Flush(int) {}

 private:
  AnimatedText* mText = nullptr;
  RotateScaleAnimate* mBackground = nullptr;
  Timer mTimer;
};
