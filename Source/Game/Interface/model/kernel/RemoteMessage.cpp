/*
 * Keeps one process-wide list of shown messages: constructing with a text appends a copy,
 * UpdateMessages drops the finished ones and Flush empties it.
 */
#include "model/kernel/RemoteMessage.h"

#include "Animator/GlobalClock.h"

namespace {

std::vector<RemoteMessage>& ShownList() {
  static std::vector<RemoteMessage> shown;
  return shown;
}

}  // namespace

RemoteMessage::RemoteMessage(const char* text, bool fromPeer, int number)
    : mTimer(kShowMs), mFromPeer(fromPeer ? 1 : 0), mNumber(number), mString(text ? text : "") {
  mTimer.Start(static_cast<std::int64_t>(Anim::GlobalTime()));
  std::vector<RemoteMessage>& shown = ShownList();
  // Makes room before the append: with 32 held, 32 - 32 + 1 = 1 goes from the front, so the list
  // stays within 32.
  if (shown.size() >= kMostShown)
    shown.erase(shown.begin(), shown.begin() + static_cast<std::ptrdiff_t>(shown.size() - kMostShown + 1));
  shown.push_back(*this);
}

void RemoteMessage::UpdateMessages(bool) {
  std::vector<RemoteMessage>& shown = ShownList();
  std::erase_if(shown, [](RemoteMessage& message) { return message.mTimer.TimeDone() >= 1.0f; });
}

void RemoteMessage::Flush(int) { ShownList().clear(); }

const std::vector<RemoteMessage>& RemoteMessage::Shown() { return ShownList(); }
