/*
 * Wraps non-blocking TCP and UDP descriptors, each owned by one Socket that closes it when
 * destroyed. An address from ParseEndpoint, Any or Loopback goes to ListenTcp, ConnectTcp or
 * OpenUdp, where failure shows as a socket that is not open. A connection that was started must be
 * followed with FinishConnect, and a listener yields its peers through Accept. The transfer calls
 * pass their result through Moved, which turns errno into an IoStatus, so nothing may disturb
 * errno between the system call and Moved.
 */
#include "Net/Socket.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <unistd.h>

#include <cctype>
#include <cerrno>
#include <cstring>

namespace Platform {

namespace {

bool MakeNonBlocking(int fd) {
  const int flags = fcntl(fd, F_GETFL, 0);
  return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}

Socket NewSocket(int family, int type) {
  // Both flags are set as the descriptor is created, so it is at no time blocking or inherited
  // across an exec.
  Socket socket(::socket(family, type | SOCK_CLOEXEC | SOCK_NONBLOCK, 0));
  return socket;
}

bool WouldBlock(int error) { return error == EAGAIN || error == EWOULDBLOCK; }

IoResult Moved(ssize_t count) {
  if (count >= 0) return {IoStatus::Done, static_cast<std::size_t>(count)};
  // An interrupted call moved nothing and can be repeated, so it is reported like one that would
  // block.
  if (WouldBlock(errno) || errno == EINTR) return {IoStatus::WouldBlock, 0};
  if (errno == EPIPE || errno == ECONNRESET) return {IoStatus::Closed, 0};
  return {IoStatus::Failed, 0};
}

bool ParsePort(const std::string& text, std::uint16_t& port) {
  // At most five digits keeps value at 99999 or less, so the sum cannot overflow. Leading zeros
  // pass: "00080" is 80. port is written only on success.
  if (text.empty() || text.size() > 5) return false;
  unsigned value = 0;
  for (char c : text) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    value = value * 10 + static_cast<unsigned>(c - '0');
  }
  if (value == 0 || value > 65535) return false;
  port = static_cast<std::uint16_t>(value);
  return true;
}

bool IsHostNameChar(char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '-' || c == '_'; }

std::string Trimmed(const std::string& text) {
  const auto first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  const auto last = text.find_last_not_of(" \t");
  return text.substr(first, last - first + 1);
}

}  // namespace

std::uint16_t NetEndpoint::Port() const {
  // The port is kept in network byte order at a place that depends on the family; an endpoint
  // without a family reads as port 0, and SetPort leaves it unchanged.
  if (Family() == AF_INET) return ntohs(reinterpret_cast<const sockaddr_in&>(storage).sin_port);
  if (Family() == AF_INET6) return ntohs(reinterpret_cast<const sockaddr_in6&>(storage).sin6_port);
  return 0;
}

void NetEndpoint::SetPort(std::uint16_t port) {
  if (Family() == AF_INET) reinterpret_cast<sockaddr_in&>(storage).sin_port = htons(port);
  if (Family() == AF_INET6) reinterpret_cast<sockaddr_in6&>(storage).sin6_port = htons(port);
}

std::string NetEndpoint::ToText() const {
  char text[INET6_ADDRSTRLEN] = {};
  if (Family() == AF_INET) {
    inet_ntop(AF_INET, &reinterpret_cast<const sockaddr_in&>(storage).sin_addr, text, sizeof text);
    return std::string(text) + ":" + std::to_string(Port());
  }
  if (Family() == AF_INET6) {
    inet_ntop(AF_INET6, &reinterpret_cast<const sockaddr_in6&>(storage).sin6_addr, text, sizeof text);
    // The brackets keep the colons of the IPv6 address apart from the one before the port.
    return "[" + std::string(text) + "]:" + std::to_string(Port());
  }
  return {};
}

NetEndpoint NetEndpoint::Loopback(std::uint16_t port, bool v6) {
  NetEndpoint endpoint = Any(port, v6);
  if (v6) {
    reinterpret_cast<sockaddr_in6&>(endpoint.storage).sin6_addr = in6addr_loopback;
  } else {
    reinterpret_cast<sockaddr_in&>(endpoint.storage).sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  }
  return endpoint;
}

NetEndpoint NetEndpoint::Any(std::uint16_t port, bool v6) {
  NetEndpoint endpoint;
  if (v6) {
    auto& in6 = reinterpret_cast<sockaddr_in6&>(endpoint.storage);
    in6.sin6_family = AF_INET6;
    in6.sin6_addr = in6addr_any;
    endpoint.length = sizeof(sockaddr_in6);
  } else {
    auto& in4 = reinterpret_cast<sockaddr_in&>(endpoint.storage);
    in4.sin_family = AF_INET;
    in4.sin_addr.s_addr = htonl(INADDR_ANY);
    endpoint.length = sizeof(sockaddr_in);
  }
  // Must come after the family is set, because SetPort chooses the field by it.
  endpoint.SetPort(port);
  return endpoint;
}

// Splits off the port, then tries the host as IPv4, as IPv6 and last as a name. out is written
// only on success, so a failed parse leaves the caller's endpoint as it was.
AddressError ParseEndpoint(const std::string& typed, std::uint16_t defaultPort, NetEndpoint& out) {
  const std::string text = Trimmed(typed);
  if (text.empty()) return AddressError::Empty;
  std::string host = text;
  std::uint16_t port = defaultPort;
  if (text.front() == '[') {
    const auto close = text.find(']');
    if (close == std::string::npos) return AddressError::BadName;
    // For "[::1]:80" the bracket closes at 4, so the host is the 3 characters "::1" and the rest
    // is ":80". An empty rest keeps the default port.
    host = text.substr(1, close - 1);
    const std::string rest = text.substr(close + 1);
    if (!rest.empty() && (rest.front() != ':' || !ParsePort(rest.substr(1), port))) return AddressError::BadPort;
  } else if (text.find(':') == text.rfind(':') && text.find(':') != std::string::npos) {
    // One colon: a host and a port. More than one: a bare IPv6 address.
    const auto colon = text.find(':');
    host = text.substr(0, colon);
    // A colon with nothing after it is a bad port, not a request for the default.
    if (!ParsePort(text.substr(colon + 1), port)) return AddressError::BadPort;
  }
  if (host.empty()) return AddressError::BadName;

  NetEndpoint endpoint;
  auto& in4 = reinterpret_cast<sockaddr_in&>(endpoint.storage);
  auto& in6 = reinterpret_cast<sockaddr_in6&>(endpoint.storage);
  if (inet_pton(AF_INET, host.c_str(), &in4.sin_addr) == 1) {
    in4.sin_family = AF_INET;
    endpoint.length = sizeof(sockaddr_in);
  } else if (inet_pton(AF_INET6, host.c_str(), &in6.sin6_addr) == 1) {
    in6.sin6_family = AF_INET6;
    endpoint.length = sizeof(sockaddr_in6);
  } else {
    // Only text that is neither kind of numeric address gets here. Odd characters are refused
    // before the resolver is asked, as that call blocks until it has an answer.
    for (char c : host) {
      if (!IsHostNameChar(c)) return AddressError::BadName;
    }
    addrinfo hints{};
    hints.ai_family = AF_UNSPEC;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found) return AddressError::NotFound;
    std::memcpy(&endpoint.storage, found->ai_addr, found->ai_addrlen);
    endpoint.length = found->ai_addrlen;
    freeaddrinfo(found);
  }
  // Done last for all three kinds of host: no service was passed to getaddrinfo, so its address
  // carries no port.
  endpoint.SetPort(port);
  out = endpoint;
  return AddressError::None;
}

Socket& Socket::operator=(Socket&& other) noexcept {
  // Without this test, assigning a socket to itself would close its own descriptor.
  if (this != &other) {
    Close();
    mFd = other.mFd;
    other.mFd = -1;
  }
  return *this;
}

void Socket::Close() {
  if (mFd >= 0) ::close(mFd);
  // Marks the socket as closed, so that a later Close or the destructor does not close a
  // descriptor number the system may have given out again.
  mFd = -1;
}

Socket Socket::ListenTcp(const NetEndpoint& at, int backlog) {
  Socket socket = NewSocket(at.Family(), SOCK_STREAM);
  if (!socket.IsOpen()) return socket;
  const int on = 1;
  // Lets the port be bound again while connections of an earlier listener are still in TIME_WAIT;
  // it has to be set before bind.
  setsockopt(socket.mFd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof on);
  if (::bind(socket.mFd, reinterpret_cast<const sockaddr*>(&at.storage), at.length) != 0 ||
      ::listen(socket.mFd, backlog) != 0) {
    socket.Close();
  }
  return socket;
}

Socket Socket::ConnectTcp(const NetEndpoint& to) {
  Socket socket = NewSocket(to.Family(), SOCK_STREAM);
  if (!socket.IsOpen()) return socket;
  const int on = 1;
  // Turns off Nagle's algorithm, so small messages are sent at once instead of being gathered.
  setsockopt(socket.mFd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  // EINPROGRESS is the usual answer of a non-blocking connect: the attempt is under way, and the
  // socket stays open for FinishConnect.
  if (::connect(socket.mFd, reinterpret_cast<const sockaddr*>(&to.storage), to.length) != 0 && errno != EINPROGRESS) {
    socket.Close();
  }
  return socket;
}

Socket Socket::OpenUdp(const NetEndpoint& at, bool broadcast) {
  Socket socket = NewSocket(at.Family(), SOCK_DGRAM);
  if (!socket.IsOpen()) return socket;
  const int on = 1;
  if (broadcast) setsockopt(socket.mFd, SOL_SOCKET, SO_BROADCAST, &on, sizeof on);
  if (::bind(socket.mFd, reinterpret_cast<const sockaddr*>(&at.storage), at.length) != 0) socket.Close();
  return socket;
}

Socket Socket::Accept(NetEndpoint* from) {
  NetEndpoint peer;
  // Holds the room available on the way in and the size of the peer's address on the way out.
  peer.length = sizeof peer.storage;
  const int fd = ::accept4(mFd, reinterpret_cast<sockaddr*>(&peer.storage), &peer.length, SOCK_CLOEXEC);
  Socket accepted(fd);
  if (!accepted.IsOpen()) return accepted;
  // On Linux an accepted descriptor does not take over the listener's non-blocking mode, so it is
  // set here; a connection that cannot be switched is dropped.
  if (!MakeNonBlocking(fd)) {
    accepted.Close();
    return accepted;
  }
  const int on = 1;
  setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof on);
  if (from) *from = peer;
  return accepted;
}

int Socket::FinishConnect(int waitMs) {
  if (!IsOpen()) return -1;
  pollfd entry{mFd, POLLOUT, 0};
  const int ready = ::poll(&entry, 1, waitMs);
  // Nothing happened within waitMs. A wait of 0 only looks, and a negative one waits without
  // limit.
  if (ready == 0) return 0;
  if (ready < 0) return errno == EINTR ? 0 : -1;
  int error = 0;
  socklen_t length = sizeof error;
  // The socket becomes writable when the attempt fails as well as when it succeeds; SO_ERROR tells
  // which. Reading it also clears it.
  if (getsockopt(mFd, SOL_SOCKET, SO_ERROR, &error, &length) != 0 || error != 0) return -1;
  return 1;
}

IoResult Socket::Send(const void* data, std::size_t size) {
  if (!IsOpen()) return {};
  // MSG_NOSIGNAL turns a broken stream into EPIPE, reported as Closed, instead of a SIGPIPE. A
  // stream may take only part of the data, so the caller must go on from the returned byte count.
  return Moved(::send(mFd, data, size, MSG_NOSIGNAL));
}

IoResult Socket::Receive(void* buffer, std::size_t size) {
  if (!IsOpen()) return {};
  const ssize_t count = ::recv(mFd, buffer, size, 0);
  // Zero bytes mean the end of the stream only if some were asked for; an empty request gives Done
  // with 0.
  if (count == 0 && size != 0) return {IoStatus::Closed, 0};
  return Moved(count);
}

IoResult Socket::SendTo(const void* data, std::size_t size, const NetEndpoint& to) {
  if (!IsOpen()) return {};
  return Moved(::sendto(mFd, data, size, MSG_NOSIGNAL, reinterpret_cast<const sockaddr*>(&to.storage), to.length));
}

IoResult Socket::ReceiveFrom(void* buffer, std::size_t size, NetEndpoint& from) {
  if (!IsOpen()) return {};
  from.length = sizeof from.storage;
  // Zero bytes are not taken as an end here, since a UDP datagram may be empty. What does not fit
  // the buffer is lost with its datagram.
  return Moved(::recvfrom(mFd, buffer, size, 0, reinterpret_cast<sockaddr*>(&from.storage), &from.length));
}

// Tells which port the system chose after a bind to port 0. out counts only when the answer is
// true, as its length is set before the call.
bool Socket::LocalEndpoint(NetEndpoint& out) const {
  if (!IsOpen()) return false;
  out.length = sizeof out.storage;
  return ::getsockname(mFd, reinterpret_cast<sockaddr*>(&out.storage), &out.length) == 0;
}

}  // namespace Platform
