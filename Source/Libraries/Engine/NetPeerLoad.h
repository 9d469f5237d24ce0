#pragma once
// What one connection may make this machine hold. A peer sends frames within an
// allowance that fills again with time (a burst at once, a rate after it), and
// what it sent waits in this machine's message queue only up to a depth; a peer
// past either outruns this machine and is cut off. Counted per connection, and
// for the connections of one address together, so one peer's flood uses up no
// one else's allowance and a peer that comes back under a new name finds its
// address's allowance as it left it.
#include <cstddef>
#include <cstdint>
#include <string>

namespace Engine {

struct NetPeerLimits {
  std::uint64_t frameBurst = 0;
  std::uint64_t framesPerSecond = 0;
  std::uint64_t byteBurst = 0;
  std::uint64_t bytesPerSecond = 0;
  std::size_t queuedMessages = 0;
  std::size_t queuedBytes = 0;

  // The same allowance for a connection that speaks for that many machines.
  NetPeerLimits Times(std::uint64_t machines) const;
};

enum class NetOverrun {
  None,
  Frames,          // more frames than its burst and rate allow
  Bytes,           // more bytes than its burst and rate allow
  QueuedMessages,  // more of its messages wait here than the depth allows
  QueuedBytes,     // its waiting messages hold more bytes than allowed
  Unread,          // it leaves more of what this machine sends it unread than allowed
};

class NetPeerLoad {
 public:
  // The allowance starts full, or (full false) empty, to fill at its rate.
  NetPeerLoad(const NetPeerLimits& limits, std::uint64_t nowMs, bool full = true);

  // A frame of that many bytes came in: None while the allowance holds it,
  // which it then takes from; otherwise what it overran.
  NetOverrun Arrived(std::size_t bytes, std::uint64_t nowMs);
  // The same, asked without taking anything; and what a frame takes, whether or
  // not the allowance holds it (an empty allowance stays empty).
  NetOverrun CanArrive(std::size_t bytes, std::uint64_t nowMs);
  void TakeArrival(std::size_t bytes);
  // The share of the allowance left, 0 to 1: the less of its frames' and its bytes'.
  double Left(std::uint64_t nowMs);
  // One of its messages goes into the queue, or comes out of it.
  NetOverrun Queued(std::size_t bytes);
  NetOverrun CanQueue(std::size_t bytes) const;
  void Taken(std::size_t bytes);

  std::size_t QueuedMessages() const { return mQueuedMessages; }
  std::size_t QueuedBytes() const { return mQueuedBytes; }
  const NetPeerLimits& Limits() const { return mLimits; }

 private:
  void Refill(std::uint64_t nowMs);

  NetPeerLimits mLimits;
  // The allowance left, in thousandths of a frame and of a byte, so that
  // each millisecond adds its exact share of the rate.
  std::uint64_t mFrameMilli = 0;
  std::uint64_t mByteMilli = 0;
  std::uint64_t mLastMs = 0;
  std::size_t mQueuedMessages = 0;
  std::size_t mQueuedBytes = 0;
};

// Why a peer was cut off, for the log: what it overran, with the bound it passed
// (unreadLimit: the bytes a peer may leave unread).
std::string DescribeOverrun(NetOverrun overrun, const NetPeerLimits& limits, std::size_t unreadLimit);

}  // namespace Engine
