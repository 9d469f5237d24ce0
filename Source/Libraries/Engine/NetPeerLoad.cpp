/*
 * Meters what a connection sends with two allowances, frames and bytes, and separately counts what
 * waits in the queue. Refill brings both allowances up to the given time before they are checked
 * or read. Arrived joins the check and the taking, which CanArrive and TakeArrival offer apart.
 * The queue counts ignore time: Queued adds to them and Taken gives back.
 */
#include "Engine/NetPeerLoad.h"

#include <algorithm>
#include <cstdio>

namespace Engine {

namespace {

// Long enough to fill any allowance again; a clock that jumps further gives no more.
constexpr std::uint64_t kLongestRefillMs = std::uint64_t{24} * 60 * 60 * 1000;

// A larger unit is used only when it divides evenly, so the text stays exact: 65536 gives 64 KB,
// but 1500 stays 1500 bytes.
std::string SizeText(std::uint64_t bytes) {
  char text[32];
  if (bytes >= 1024 * 1024 && bytes % (1024 * 1024) == 0)
    std::snprintf(text, sizeof text, "%llu MB", static_cast<unsigned long long>(bytes / (1024 * 1024)));
  else if (bytes >= 1024 && bytes % 1024 == 0)
    std::snprintf(text, sizeof text, "%llu KB", static_cast<unsigned long long>(bytes / 1024));
  else
    std::snprintf(text, sizeof text, "%llu bytes", static_cast<unsigned long long>(bytes));
  return text;
}

}  // namespace

NetPeerLimits NetPeerLimits::Times(std::uint64_t machines) const {
  NetPeerLimits more = *this;
  more.frameBurst *= machines;
  more.framesPerSecond *= machines;
  more.byteBurst *= machines;
  more.bytesPerSecond *= machines;
  more.queuedMessages *= machines;
  more.queuedBytes *= machines;
  return more;
}

NetPeerLoad::NetPeerLoad(const NetPeerLimits& limits, std::uint64_t nowMs, bool full)
    : mLimits(limits),
      mFrameMilli(full ? limits.frameBurst * 1000 : 0),
      mByteMilli(full ? limits.byteBurst * 1000 : 0),
      mLastMs(nowMs) {}

void NetPeerLoad::Refill(std::uint64_t nowMs) {
  // A clock that stands still or steps back adds nothing and leaves mLastMs alone, so no span of
  // time is credited twice.
  if (nowMs <= mLastMs) return;
  const std::uint64_t elapsed = std::min(nowMs - mLastMs, kLongestRefillMs);
  mLastMs = nowMs;
  // Milliseconds times a rate per second are already thousandths: 20 frames a second over 50 ms
  // adds 1000, one whole frame. The burst caps the sum.
  mFrameMilli = std::min(mLimits.frameBurst * 1000, mFrameMilli + elapsed * mLimits.framesPerSecond);
  mByteMilli = std::min(mLimits.byteBurst * 1000, mByteMilli + elapsed * mLimits.bytesPerSecond);
}

NetOverrun NetPeerLoad::CanArrive(std::size_t bytes, std::uint64_t nowMs) {
  Refill(nowMs);
  // Frames are tested first, so a frame that overruns both is reported as Frames.
  if (mFrameMilli < 1000) return NetOverrun::Frames;
  if (mByteMilli < static_cast<std::uint64_t>(bytes) * 1000) return NetOverrun::Bytes;
  return NetOverrun::None;
}

void NetPeerLoad::TakeArrival(std::size_t bytes) {
  const std::uint64_t byteMilli = static_cast<std::uint64_t>(bytes) * 1000;
  // Each amount taken is held to what is left, since an unsigned value going below zero would wrap
  // to a huge allowance.
  mFrameMilli -= std::min<std::uint64_t>(mFrameMilli, 1000);
  mByteMilli -= std::min(mByteMilli, byteMilli);
}

NetOverrun NetPeerLoad::Arrived(std::size_t bytes, std::uint64_t nowMs) {
  const NetOverrun overrun = CanArrive(bytes, nowMs);
  if (overrun == NetOverrun::None) TakeArrival(bytes);
  return overrun;
}

double NetPeerLoad::Left(std::uint64_t nowMs) {
  Refill(nowMs);
  const auto share = [](std::uint64_t left, std::uint64_t burst) {
    // A zero burst counts as a full share, which avoids dividing by zero and lets the other
    // allowance decide.
    return burst == 0 ? 1.0 : static_cast<double>(left) / (static_cast<double>(burst) * 1000.0);
  };
  return std::min(share(mFrameMilli, mLimits.frameBurst), share(mByteMilli, mLimits.byteBurst));
}

NetOverrun NetPeerLoad::CanQueue(std::size_t bytes) const {
  // Reaching the depth is allowed and passing it is not: with a limit of 4, the fifth message is
  // refused.
  if (mQueuedMessages + 1 > mLimits.queuedMessages) return NetOverrun::QueuedMessages;
  if (mQueuedBytes + bytes > mLimits.queuedBytes) return NetOverrun::QueuedBytes;
  return NetOverrun::None;
}

NetOverrun NetPeerLoad::Queued(std::size_t bytes) {
  const NetOverrun overrun = CanQueue(bytes);
  if (overrun != NetOverrun::None) return overrun;
  ++mQueuedMessages;
  mQueuedBytes += bytes;
  return NetOverrun::None;
}

// Pass the size that Queued was given, or the byte count drifts from what really waits.
void NetPeerLoad::Taken(std::size_t bytes) {
  mQueuedMessages -= std::min<std::size_t>(mQueuedMessages, 1);
  mQueuedBytes -= std::min(mQueuedBytes, bytes);
}

std::string DescribeOverrun(NetOverrun overrun, const NetPeerLimits& limits, std::size_t unreadLimit) {
  char text[160];
  switch (overrun) {
    case NetOverrun::Frames:
      std::snprintf(text, sizeof text, "it sent more than %llu frames at once or %llu a second",
                    static_cast<unsigned long long>(limits.frameBurst),
                    static_cast<unsigned long long>(limits.framesPerSecond));
      return text;
    case NetOverrun::Bytes:
      return "it sent more than " + SizeText(limits.byteBurst) + " at once or " + SizeText(limits.bytesPerSecond) +
             " a second";
    case NetOverrun::QueuedMessages:
      std::snprintf(text, sizeof text, "more than %llu of its messages waited here",
                    static_cast<unsigned long long>(limits.queuedMessages));
      return text;
    case NetOverrun::QueuedBytes: return "its waiting messages passed " + SizeText(limits.queuedBytes);
    case NetOverrun::Unread: return "it left more than " + SizeText(unreadLimit) + " unread";
    case NetOverrun::None: break;
  }
  return "none";
}

}  // namespace Engine
