#pragma once
// Peers that flood a host by hand on loopback, and the resident set a test or a
// benchmark holds the host to while they come. No GoogleTest here: the
// benchmarks' flooder runs them too.
#include <cstdint>
#include <string>

namespace Support {

// A frame a client sends: its greeting under the alias, and a chat line for the
// whole room.
std::string GreetingFrame(const std::string& alias);
std::string ChatFrame(const std::string& text);

// This process's resident set in kB, read without a heap block of its own: a
// sanitizer's allocator keeps freed blocks a while, so reading often must not grow it.
long ResidentKb();

// Greets the host at the port as "Flood" and sends chat lines as fast as the
// connection takes them (reading and throwing away what comes back) until the
// host cuts it off: 0 then; 1 when it could not connect, 2 when it sent far more
// than any allowance without being cut off.
int FloodWithChat(std::uint16_t port);

// What a flood that comes back did.
struct FloodTally {
  int connections = 0;  // connections the host took (and greetings sent)
  int closed = 0;       // of them, closed by the host
  std::uint64_t bytes = 0;
};

// Floods the host at the loopback port from the source address (a loopback one,
// "127.0.0.2": another machine) for that many seconds of real time, with that many
// connections at once: each greets under a name of its own ("Flood1", "Flood2"...)
// and sends 200-character chat lines as fast as the connection takes them, reading
// and throwing away what comes back; one the host closes is replaced at once.
FloodTally FloodAndComeBack(const char* source, std::uint16_t port, double seconds, int atOnce);

}  // namespace Support
