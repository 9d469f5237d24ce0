#include "Support/RoadScripts.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace Support {

namespace {

std::string LogIn(RoadService service, const char* name, bool hosts) {
  std::string lines =
      "on \"Multiplayer\" within 60000 mouse move 185 287\n"
      "after 500 mouse click left 185 287\n"
      "on \"Network Play\" within 60000 mouse move 361 283\n"
      "after 500 mouse click left 361 283\n"
      "on \"Host address:\" within 60000 mouse move 438 217\n";
  // The direct-IP choice, and the host's own or the client's typed address; on the LAN it finds them.
  if (service == RoadService::DirectIP) lines += "after 500 mouse click left 496 180\n";
  lines += "after 500 mouse click left 438 217\nafter 200 type " + std::string(name) + "\n";
  if (service == RoadService::DirectIP) {
    lines += hosts ? "after 200 mouse click left 496 302\n"
                   : "after 200 mouse click left 438 340\nafter 200 type 127.0.0.1\n";
  }
  return lines + "after 200 mouse click left 737 575\n";
}

}  // namespace

// The host: a one-hole game named Pair on the course offered first, every guest let in, the game
// started, its computer golfer Maren Holt chosen and, once the client's golfer is in, the round.
std::string RoadHostScript(RoadService service, int guests) {
  std::string lines = LogIn(service, "Hosty", true);
  lines += std::string("on \"") + (service == RoadService::DirectIP ? "Direct IP Lobby" : "LAN Lobby") +
           "\" within 60000 mouse move 412 246\n"
           "after 500 mouse click left 412 246\n"
           "on \"Game name:\" within 60000 type Pair\n"
           "after 500 mouse click left 737 575\n"
           "on \"Type of Play\" within 60000 mouse move 520 201\n"
           "after 500 mouse click left 520 201\n"
           "after 500 mouse click left 500 243\n"
           "after 500 mouse click left 737 575\n"
           "on \"Course Settings\" within 60000 mouse move 737 575\n"
           "after 500 mouse click left 737 575\n";
  for (int guest = 0; guest < guests; ++guest)
    lines +=
        "on \"asks to join\" within 600000 mouse move 470 400\n"
        "after 1000 mouse click left 474 407\n";
  // Start Game: the golfer set-up follows, where a host left in its lobby's room state stays.
  lines +=
      "after 1000 mouse click left 737 574\n"
      "on \"Who's Playing\" within 60000 mouse move 70 114\n"
      "after 500 mouse click left 70 114\n"
      "after 500 mouse click left 407 146\n"
      "on \"Nell Ashby\" within 600000 mouse move 737 574\n"
      "after 1000 mouse click left 737 574\n"
      // The client's results come within a stroke of the host's: it leaves first, then the host.
      "on \"Round Results\" within 900000 mouse move 400 300\n"
      "after 50000 mouse click left 550 446\n"
      "on \"Multiplayer\" within 60000 mouse move 738 576\n"
      "after 500 mouse click left 738 576\n"
      "after 30000 quit 3\n";
  return lines;
}

// The client: a new career golfer, Nell Ashby, made and set to play as a computer golfer (a
// career golfer first in the list stays human, so another golfer stands first meanwhile), the
// host's game joined, and the round to its end or to the host's going.
std::string RoadClientScript(RoadService service, RoadEnding ending) {
  std::string lines =
      "on \"Change Profile\" within 60000 mouse move 492 494\n"
      "after 500 mouse click left 492 494\n"
      "on \"Profiles\" within 60000 mouse move 518 255\n"
      "after 500 mouse click left 518 255\n"
      "on \"Quick Body Setup\" within 60000 mouse move 572 539\n"
      "after 500 mouse click left 572 539\n"
      "on \"Getting Started\" within 60000 mouse move 446 411\n"
      "after 1000 mouse click left 446 411\n"
      "after 1000 mouse click left 446 411\n"
      "on \"CREATE GOLFER\" within 60000 mouse move 310 156\n"
      "after 1000 mouse click left 310 156\n"
      "after 500 type Nell Ashby\n"
      "after 200 key press Enter\n"
      "after 500 mouse click left 619 575\n"
      "on \"Getting Started\" within 60000 mouse move 538 410\n"
      "after 1000 mouse click left 538 410\n"
      "on \"Leave the guide?\" within 60000 mouse move 470 400\n"
      "after 1000 mouse click left 474 407\n";
  lines += LogIn(service, "Kid", false);
  lines +=
      "on \"Pair\" within 600000 mouse move 560 106\n"
      "after 500 mouse click left 560 106\n"
      "after 500 mouse click left 413 286\n"
      "on \"Who's Playing\" within 600000 mouse move 70 142\n"
      // Tobias Fenwick first, Nell out and in again second, her mark switched to computer, Tobias out.
      "after 500 mouse click left 70 142\n"
      "after 500 mouse click left 407 146\n"
      "after 500 mouse dblclick left 600 114\n"
      "after 500 mouse click left 70 142\n"
      "after 500 mouse click left 407 146\n"
      "after 500 mouse click left 755 131\n"
      "after 500 mouse dblclick left 600 114\n"
      "after 500 mouse click left 737 575\n";
  if (ending == RoadEnding::Results) {
    lines +=
        "on \"Round Results\" within 900000 mouse move 400 300\n"
        "after 20000 mouse click left 550 446\n";
  } else {
    lines +=
        "on \"has left the game\" within 900000 mouse move 560 400\n"
        "after 1000 mouse click left 567 407\n";
  }
  lines +=
      "on \"Multiplayer\" within 60000 mouse move 738 576\n"
      "after 500 mouse click left 738 576\n"
      "after 30000 quit 3\n";
  return lines;
}

std::uint16_t FreeLoopbackPort(int type) {
  const int fd = socket(AF_INET, type, 0);
  sockaddr_in at{};
  at.sin_family = AF_INET;
  at.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  socklen_t size = sizeof at;
  const bool bound = fd >= 0 && bind(fd, reinterpret_cast<sockaddr*>(&at), sizeof at) == 0 &&
                     getsockname(fd, reinterpret_cast<sockaddr*>(&at), &size) == 0;
  if (fd >= 0) close(fd);
  return bound ? ntohs(at.sin_port) : 0;
}

}  // namespace Support
