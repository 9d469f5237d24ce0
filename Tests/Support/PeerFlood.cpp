/*
 * Builds greeting and chat frames by hand and pushes them through a bare socket at a host on
 * loopback, reading what comes back as it goes. FloodWithChat gives 1 when it cannot connect, 0
 * when the connection ends, and 2 when the host took the whole amount. ResidentKb reads this
 * process's own memory use.
 */
#include "Support/PeerFlood.h"

#include <fcntl.h>
#include <poll.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <vector>

#include "Engine/NetRecords.h"
#include "Net/Socket.h"
#include "model/kernel/NetworkPacket.h"

namespace Support {

namespace {

std::string FrameBytes(const NetworkPacket& packet) {
  return std::string(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize());
}

}  // namespace

std::string GreetingFrame(const std::string& alias) {
  unsigned char field[Engine::kNetAliasSize];
  Engine::PutText(field, sizeof field, alias);
  return FrameBytes(NetworkPacket(NETFRAME_HELLO, 0, sizeof field, field));
}

std::string ChatFrame(const std::string& text) {
  const std::string line = Engine::EncodeChatLine(0, 0, text);
  NetworkPacket packet(NETEVENT_CHAT, 0, static_cast<DWORD>(line.size()), line.data());
  packet.SetMasterID(static_cast<DWORD>(-1));
  return FrameBytes(packet);
}

long ResidentKb() {
  char text[4096];
  const int fd = ::open("/proc/self/status", O_RDONLY | O_CLOEXEC);
  if (fd < 0) return 0;
  // One byte is held back for the terminator that strstr needs.
  const ssize_t got = ::read(fd, text, sizeof text - 1);
  ::close(fd);
  if (got <= 0) return 0;
  text[got] = '\0';
  const char* at = std::strstr(text, "VmRSS:");
  // Skips the six characters of "VmRSS:"; strtol passes over the blanks after it and stops at the
  // unit.
  return at ? std::strtol(at + 6, nullptr, 10) : 0;
}

int FloodWithChat(std::uint16_t port) {
  Platform::Socket socket = Platform::Socket::ConnectTcp(Platform::NetEndpoint::Loopback(port));
  if (socket.FinishConnect(5000) != 1) return 1;
  std::string pending = GreetingFrame("Flood");
  std::string burst;
  for (int i = 0; i < 1024; ++i) burst += ChatFrame("flood");
  std::vector<char> sink(64 * 1024);
  // 4 GiB does not fit in 32 bits, hence the 64-bit count.
  for (std::uint64_t sent = 0; sent < std::uint64_t{4} * 1024 * 1024 * 1024;) {
    if (pending.empty()) pending = burst;
    const Platform::IoResult wrote = socket.Send(pending.data(), pending.size());
    if (wrote.status == Platform::IoStatus::Done) {
      // A send may take only part of the bytes; the rest stays in front, so frames are never
      // broken or reordered.
      pending.erase(0, wrote.bytes);
      sent += wrote.bytes;
    } else if (wrote.status != Platform::IoStatus::WouldBlock) {
      return 0;
    }
    // Emptying the receive side keeps the host's replies from filling the buffers, and is also
    // where a closed connection shows.
    for (;;) {
      const Platform::IoResult got = socket.Receive(sink.data(), sink.size());
      if (got.status == Platform::IoStatus::Closed || got.status == Platform::IoStatus::Failed) return 0;
      if (got.status != Platform::IoStatus::Done) break;
    }
    if (wrote.status == Platform::IoStatus::WouldBlock) {
      pollfd wait{socket.Fd(), POLLIN | POLLOUT, 0};
      ::poll(&wait, 1, 1000);
    }
  }
  return 2;
}

}  // namespace Support
