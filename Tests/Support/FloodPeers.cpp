/*
 * Plays hostile clients against a host over non-blocking loopback sockets, and reads this
 * process's memory use. Frames are built with the game's own packet class and joined into large
 * bursts. Both floods share one cycle: send what is pending, drop what the host accepted, drain
 * what it sent back, and wait only when the connection is full. The unsent rest is kept between
 * passes, so frames reach the host whole and in order, greeting first. One flood ends when its
 * single connection is cut; the other reconnects until its time is up and returns a tally.
 */
#include "Support/FloodPeers.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <cstring>
#include <thread>
#include <vector>

#include "Engine/NetRecords.h"
#include "Net/Socket.h"
#include "model/kernel/NetworkPacket.h"

namespace Support {

namespace {

std::string FrameBytes(const NetworkPacket& packet) {
  // The bytes are copied with an explicit length, so zeros inside survive and the text outlives a
  // temporary packet.
  return std::string(reinterpret_cast<const char*>(packet.GetTransmitData()), packet.GetTransmitSize());
}

}  // namespace

std::string GreetingFrame(const std::string& alias) {
  unsigned char field[Engine::kNetAliasSize];
  Engine::PutText(field, sizeof field, alias);
  // The whole fixed-size field is sent, however short the alias.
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
  // Skips the six characters of "VmRSS:"; strtol then passes the blanks and stops before the unit,
  // so "VmRSS: 5120 kB" gives 5120. A result of 0 means the figure could not be read.
  return at ? std::strtol(at + 6, nullptr, 10) : 0;
}

int FloodWithChat(std::uint16_t port) {
  Platform::Socket socket = Platform::Socket::ConnectTcp(Platform::NetEndpoint::Loopback(port));
  if (socket.FinishConnect(5000) != 1) return 1;
  std::string pending = GreetingFrame("Flood");
  std::string burst;
  for (int i = 0; i < 1024; ++i) burst += ChatFrame("flood");
  std::vector<char> sink(64 * 1024);
  // The limit is 4 GiB, one more than 32 bits can hold, hence the 64-bit count. Only bytes the
  // connection accepted are counted.
  for (std::uint64_t sent = 0; sent < std::uint64_t{4} * 1024 * 1024 * 1024;) {
    if (pending.empty()) pending = burst;
    const Platform::IoResult wrote = socket.Send(pending.data(), pending.size());
    if (wrote.status == Platform::IoStatus::Done) {
      // A send may take only part: if 300 of 1000 bytes go, the other 700 lead the next send, so
      // no frame is broken.
      pending.erase(0, wrote.bytes);
      sent += wrote.bytes;
    } else if (wrote.status != Platform::IoStatus::WouldBlock) {
      return 0;
    }
    // Reads until nothing is waiting, so the host's replies do not pile up and stall it, and a
    // close is noticed here too.
    for (;;) {
      const Platform::IoResult got = socket.Receive(sink.data(), sink.size());
      if (got.status == Platform::IoStatus::Closed || got.status == Platform::IoStatus::Failed) return 0;
      if (got.status != Platform::IoStatus::Done) break;
    }
    if (wrote.status == Platform::IoStatus::WouldBlock) {
      // Wakes when there is room to send or something to read, and after a second at the latest.
      pollfd wait{socket.Fd(), POLLIN | POLLOUT, 0};
      ::poll(&wait, 1, 1000);
    }
  }
  return 2;
}

namespace {

// A connection from the source address to the loopback port; closed when it cannot be made.
Platform::Socket ConnectFrom(const char* source, std::uint16_t port) {
  const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
  if (fd < 0) return Platform::Socket();
  // From here the socket object owns the descriptor, so the early returns below close it.
  Platform::Socket socket(fd);
  // The port stays zero, which lets the system pick a free one for each connection from the same
  // address.
  sockaddr_in from{};
  from.sin_family = AF_INET;
  if (::inet_pton(AF_INET, source, &from.sin_addr) != 1 ||
      ::bind(fd, reinterpret_cast<sockaddr*>(&from), sizeof from) != 0)
    return Platform::Socket();
  const Platform::NetEndpoint to = Platform::NetEndpoint::Loopback(port);
  ::connect(fd, reinterpret_cast<const sockaddr*>(&to.storage), to.length);
  // A non-blocking connect usually returns before it is done, so its result is not looked at; this
  // wait decides.
  if (socket.FinishConnect(5000) != 1) return Platform::Socket();
  return socket;
}

}  // namespace

FloodTally FloodAndComeBack(const char* source, std::uint16_t port, double seconds, int atOnce) {
  struct Flooder {
    Platform::Socket socket;
    std::string pending;
    bool heard = false;  // the host said something: it was let in
  };
  FloodTally tally;
  std::string burst;
  for (int i = 0; i < 256; ++i) burst += ChatFrame(std::string(200, 'f'));
  // Zero or a negative number still gives one flooder.
  std::vector<Flooder> flooders(static_cast<std::size_t>(std::max(atOnce, 1)));
  std::vector<char> sink(64 * 1024);
  const auto end = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < end) {
    std::vector<pollfd> waits;
    for (Flooder& flooder : flooders) {
      if (!flooder.socket.IsOpen()) {
        flooder.socket = ConnectFrom(source, port);
        // A failed attempt is not tallied, and the slot tries again on the next pass.
        if (!flooder.socket.IsOpen()) continue;
        ++tally.connections;
        // The number comes from the running total, so a replacement never reuses a name: the third
        // connection is "Flood3" whichever slot it fills.
        flooder.pending = GreetingFrame("Flood" + std::to_string(tally.connections));
        flooder.heard = false;
      }
      if (flooder.pending.empty()) flooder.pending = burst;
      const Platform::IoResult wrote = flooder.socket.Send(flooder.pending.data(), flooder.pending.size());
      bool gone = wrote.status != Platform::IoStatus::Done && wrote.status != Platform::IoStatus::WouldBlock;
      if (wrote.status == Platform::IoStatus::Done) {
        flooder.pending.erase(0, wrote.bytes);
        tally.bytes += wrote.bytes;
      }
      // Skipped when the send has already failed. Otherwise it reads until the connection is
      // empty, which leaves gone false, or until it has ended.
      while (!gone) {
        const Platform::IoResult got = flooder.socket.Receive(sink.data(), sink.size());
        if (got.status == Platform::IoStatus::Done) {
          flooder.heard = true;
          continue;
        }
        gone = got.status == Platform::IoStatus::Closed || got.status == Platform::IoStatus::Failed;
        break;
      }
      if (gone) {
        ++tally.closed;
        // Cut off, it comes back at once; shut out, a moment later.
        if (!flooder.heard) std::this_thread::sleep_for(std::chrono::milliseconds(5));
        // An empty socket marks the slot for a new connection on the next pass.
        flooder.socket = Platform::Socket();
        continue;
      }
      if (wrote.status == Platform::IoStatus::WouldBlock) waits.push_back({flooder.socket.Fd(), POLLIN | POLLOUT, 0});
    }
    // Sleeps only if every flooder is blocked: with 7 of 8 full, the eighth keeps sending. The 100
    // ms cap lets the loop see its end time.
    if (waits.size() == flooders.size()) ::poll(waits.data(), waits.size(), 100);
  }
  // Connections still open now are not counted as closed, so connections minus closed is how many
  // lasted to the end.
  return tally;
}

}  // namespace Support
