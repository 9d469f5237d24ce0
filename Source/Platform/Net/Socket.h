#pragma once
// TCP and UDP sockets for network play: non-blocking, polled from the one
// user-interface thread, never raising SIGPIPE. Addresses are IPv4 or IPv6.
#include <sys/socket.h>

#include <cstddef>
#include <cstdint>
#include <string>

namespace Platform {

// A socket address of either family.
struct NetEndpoint {
  sockaddr_storage storage{};
  socklen_t length = 0;

  bool IsSet() const { return length != 0; }
  int Family() const { return storage.ss_family; }
  std::uint16_t Port() const;
  void SetPort(std::uint16_t port);
  // "1.2.3.4:80" or "[::1]:80".
  std::string ToText() const;

  static NetEndpoint Loopback(std::uint16_t port, bool v6 = false);
  static NetEndpoint Any(std::uint16_t port, bool v6 = false);
};

enum class AddressError {
  None,
  Empty,     // nothing but blanks
  BadPort,   // a port that is not 1 to 65535 in decimal digits
  BadName,   // characters no address or host name holds
  NotFound,  // a name the resolver does not know
};

// A typed host: an IPv4 address, an IPv6 address (bare, or in brackets when a
// port follows) or a host name, with an optional ":port"; defaultPort when
// none is given. Blanks around the text are ignored. A name is resolved by the
// system's resolver; its first address is taken.
AddressError ParseEndpoint(const std::string& text, std::uint16_t defaultPort, NetEndpoint& out);

enum class IoStatus {
  Done,        // bytes moved (bytes may be 0 only for an empty send)
  WouldBlock,  // nothing to read, or no room to write, now
  Closed,      // the other side ended the stream
  Failed,      // any other error; the socket is of no more use
};

struct IoResult {
  IoStatus status = IoStatus::Failed;
  std::size_t bytes = 0;
};

class Socket {
 public:
  Socket() = default;
  explicit Socket(int fd) : mFd(fd) {}
  ~Socket() { Close(); }
  Socket(Socket&& other) noexcept : mFd(other.mFd) { other.mFd = -1; }
  Socket& operator=(Socket&& other) noexcept;
  Socket(const Socket&) = delete;
  Socket& operator=(const Socket&) = delete;

  bool IsOpen() const { return mFd >= 0; }
  int Fd() const { return mFd; }
  void Close();

  // A listening TCP socket at the address (port 0: any free port); closed on failure.
  static Socket ListenTcp(const NetEndpoint& at, int backlog = 16);
  // Starts a TCP connection; FinishConnect tells when it stands. Closed on failure.
  static Socket ConnectTcp(const NetEndpoint& to);
  // A UDP socket bound at the address; with broadcast it may send to broadcast addresses.
  static Socket OpenUdp(const NetEndpoint& at, bool broadcast);

  // The next waiting connection, non-blocking; a closed socket when none waits.
  Socket Accept(NetEndpoint* from = nullptr);
  // 1 once the connection stands, 0 while it is still being made after
  // waiting up to waitMs, -1 when it failed.
  int FinishConnect(int waitMs);

  IoResult Send(const void* data, std::size_t size);
  IoResult Receive(void* buffer, std::size_t size);
  IoResult SendTo(const void* data, std::size_t size, const NetEndpoint& to);
  IoResult ReceiveFrom(void* buffer, std::size_t size, NetEndpoint& from);

  bool LocalEndpoint(NetEndpoint& out) const;

 private:
  int mFd = -1;
};

}  // namespace Platform
