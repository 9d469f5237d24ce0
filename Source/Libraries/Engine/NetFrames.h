#pragma once
// Cuts a received byte stream into frames: each frame is a packet header whose
// PacketSize gives the whole frame's length, then its payload. A length below
// a header or above kNetMaxFrame means the stream can no longer be framed.
#include <cstddef>
#include <string>

namespace Engine {

class NetFrameReader {
 public:
  // Takes received bytes; false once the stream can no longer be framed.
  bool Feed(const unsigned char* data, std::size_t size);
  // Moves the next whole frame into frame; false when none is complete.
  bool Next(std::string& frame);
  bool Broken() const { return mBroken; }
  std::size_t Buffered() const { return mBuffer.size() - mStart; }

 private:
  std::string mBuffer;
  std::size_t mStart = 0;
  bool mBroken = false;
};

}  // namespace Engine
