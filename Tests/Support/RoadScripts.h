#pragma once
// The hands of the two players of a network road: the input scripts that drive one copy of the
// program as the host of a one-hole game and another as its client, at 800x600 and headless (no
// start-up box to answer). The two-copy road tests play them, and the benchmarks' flood runs
// beside them on the release program. No GoogleTest here.
#include <cstdint>
#include <string>

namespace Support {

enum class RoadService { DirectIP, Lan };
// How the round ends for the client: at the results, or told that the host has gone mid-hole.
enum class RoadEnding { Results, HostKilled };

// The host: logged in as "Hosty", a one-hole game named Pair on the course offered first, every
// one of its guests let in, the game started, its computer golfer Maren Holt chosen and, once the
// client's golfer is in, the round; the results, then the main menu and a quit.
std::string RoadHostScript(RoadService service, int guests);
// The client: a new career golfer, Nell Ashby, made and set to play as a computer golfer, logged
// in as "Kid", the host's game joined, and the round to its end or to the host's going.
std::string RoadClientScript(RoadService service, RoadEnding ending);

// A loopback port nobody holds now, for a stream (SOCK_STREAM) or a datagram (SOCK_DGRAM) socket;
// 0 when none could be had.
std::uint16_t FreeLoopbackPort(int type);

}  // namespace Support
