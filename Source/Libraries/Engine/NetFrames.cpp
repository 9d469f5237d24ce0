#include "Engine/NetFrames.h"

#include "Engine/NetRecords.h"
#include "Host/ByteOrder.h"

namespace Engine {

bool NetFrameReader::Feed(const unsigned char* data, std::size_t size) {
  if (mBroken) return false;
  // Bytes already handed out are dropped before the buffer grows.
  if (mStart != 0 && mStart >= mBuffer.size() / 2) {
    mBuffer.erase(0, mStart);
    mStart = 0;
  }
  mBuffer.append(reinterpret_cast<const char*>(data), size);
  // A bad length is found as soon as its four bytes are in.
  if (Buffered() >= 4) {
    const auto* at = reinterpret_cast<const unsigned char*>(mBuffer.data()) + mStart;
    const std::uint32_t length = Platform::LoadLE<std::uint32_t>(at);
    if (length < PACKET_HEADER_SIZE || length > kNetMaxFrame) mBroken = true;
  }
  return !mBroken;
}

bool NetFrameReader::Next(std::string& frame) {
  if (mBroken || Buffered() < 4) return false;
  const auto* at = reinterpret_cast<const unsigned char*>(mBuffer.data()) + mStart;
  const std::uint32_t length = Platform::LoadLE<std::uint32_t>(at);
  if (length < PACKET_HEADER_SIZE || length > kNetMaxFrame) {
    mBroken = true;
    return false;
  }
  if (Buffered() < length) return false;
  frame.assign(mBuffer, mStart, length);
  mStart += length;
  if (mStart == mBuffer.size()) {
    mBuffer.clear();
    mStart = 0;
  }
  return true;
}

}  // namespace Engine
