#pragma once
// A text message shown over the round: from a network peer, or the round's own
// notices. Constructing one with a text hands a copy to the kernel's list of
// shown messages, which shows it for a while; the caller keeps nothing. The
// record points at its animations and owns nothing; a copy shows the same ones.
#include <cstddef>
#include <vector>

#include "Mfc/CString.h"
#include "Win32/WinTypes.h"
#include "scene/frames/Timer.h"

class AnimatedText;
class RotateScaleAnimate;

class RemoteMessage {
 public:
  // How long a message stays up, in milliseconds of the frame clock.
  static constexpr DWORD kShowMs = 6000;
  // Messages up at once: more than a screen shows, however fast peers send; the oldest go first.
  static constexpr std::size_t kMostShown = 32;

  RemoteMessage() = default;
  // Shows the text: the kernel's list gets a copy whose timer starts now. A
  // peer's message (fromPeer) is shown as such; the number is kept with it.
  RemoteMessage(const char* text, bool fromPeer, int number);
  RemoteMessage(const RemoteMessage&) = default;
  RemoteMessage& operator=(const RemoteMessage&) = default;

  AnimatedText* GetMessageA() const { return mText; }
  RotateScaleAnimate* GetBackground() const { return mBackground; }
  const Timer& GetTimer() const { return mTimer; }
  const CString& GetText() const { return mString; }
  bool IsFromPeer() const { return mFromPeer != 0; }
  int GetNumber() const { return mNumber; }

  // Steps the shown messages: those whose time is up are taken down.
  static void UpdateMessages(bool redraw);
  // Takes every shown message down.
  static void Flush(int);
  // The messages on screen, oldest first.
  static const std::vector<RemoteMessage>& Shown();

 private:
  AnimatedText* mText = nullptr;
  RotateScaleAnimate* mBackground = nullptr;
  Timer mTimer;
  BYTE mFromPeer = 0;
  int mNumber = 0;
  CString mString;
};
