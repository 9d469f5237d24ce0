/*
 * Tests the parsing of typed addresses and then real traffic over the loopback interface, both
 * streams and datagrams. Listeners are bound to port 0, so the system picks a free port, which is
 * read back with LocalEndpoint before anyone connects or sends. Accepting and receiving do not
 * wait, so the tests poll them in loops with a fixed number of tries; a missing connection or
 * message then fails the test instead of hanging it.
 */
#include <gtest/gtest.h>
#include <netinet/in.h>

#include <string>

#include "Net/Socket.h"

namespace {

using Platform::AddressError;
using Platform::NetEndpoint;

struct AddressCase {
  const char* text;
  AddressError error;
  // Null where parsing fails, and also for a name such as localhost, which may resolve to either
  // address family.
  const char* endpoint;  // as ToText writes it, when parsed
};

class ParseEndpointTest : public ::testing::TestWithParam<AddressCase> {};

TEST_P(ParseEndpointTest, TypedHostsGiveTheirAddressAndPort) {
  const AddressCase& c = GetParam();
  NetEndpoint endpoint;
  EXPECT_EQ(Platform::ParseEndpoint(c.text, 27830, endpoint), c.error) << c.text;
  if (c.error == AddressError::None && c.endpoint) {
    EXPECT_EQ(endpoint.ToText(), c.endpoint) << c.text;
  }
}

// A bare "::1" is taken whole as an address, so brackets are needed to give it a port. Ports 0 and
// 65536 lie just outside the accepted range, and anything but digits after the colon is a bad
// port. An unclosed bracket counts as a bad name, and spaces around the text are ignored.
INSTANTIATE_TEST_SUITE_P(Table, ParseEndpointTest,
                         ::testing::Values(AddressCase{"127.0.0.1", AddressError::None, "127.0.0.1:27830"},
                                           AddressCase{" 127.0.0.1:4000 ", AddressError::None, "127.0.0.1:4000"},
                                           AddressCase{"::1", AddressError::None, "[::1]:27830"},
                                           AddressCase{"[::1]:81", AddressError::None, "[::1]:81"},
                                           AddressCase{"localhost:90", AddressError::None, nullptr},
                                           AddressCase{"", AddressError::Empty, nullptr},
                                           AddressCase{"   ", AddressError::Empty, nullptr},
                                           AddressCase{"127.0.0.1:0", AddressError::BadPort, nullptr},
                                           AddressCase{"127.0.0.1:65536", AddressError::BadPort, nullptr},
                                           AddressCase{"127.0.0.1:8x", AddressError::BadPort, nullptr},
                                           AddressCase{"[::1]x", AddressError::BadPort, nullptr},
                                           AddressCase{"host name", AddressError::BadName, nullptr},
                                           AddressCase{"a;rm -rf:80", AddressError::BadName, nullptr},
                                           AddressCase{"[::1", AddressError::BadName, nullptr}));

TEST(ParseEndpoint, NameResolvesToALoopbackAddress) {
  NetEndpoint endpoint;
  ASSERT_EQ(Platform::ParseEndpoint("localhost:90", 1, endpoint), AddressError::None);
  EXPECT_EQ(endpoint.Port(), 90);
  const std::string text = endpoint.ToText();
  EXPECT_TRUE(text == "127.0.0.1:90" || text == "[::1]:90") << text;
}

// Two ends of one loopback connection.
struct Pair {
  Platform::Socket listener;
  Platform::Socket client;
  Platform::Socket server;
};

Pair Connected() {
  Pair pair;
  pair.listener = Platform::Socket::ListenTcp(NetEndpoint::Loopback(0));
  NetEndpoint at;
  EXPECT_TRUE(pair.listener.LocalEndpoint(at));
  pair.client = Platform::Socket::ConnectTcp(at);
  // FinishConnect gets a limit of 5000 and returns 1 once connected; -1 is the failure that a
  // later test looks for.
  EXPECT_EQ(pair.client.FinishConnect(5000), 1);
  // Connecting can finish before the listener hands out its side, so Accept is repeated until it
  // returns an open socket.
  for (int tries = 0; tries < 100000 && !pair.server.IsOpen(); ++tries) pair.server = pair.listener.Accept();
  EXPECT_TRUE(pair.server.IsOpen());
  return pair;
}

TEST(Socket, BytesCrossALoopbackConnection) {
  Pair pair = Connected();
  ASSERT_EQ(pair.client.Send("golf", 4).bytes, 4u);
  char buffer[8] = {};
  Platform::IoResult got;
  for (int tries = 0; tries < 100000 && got.status != Platform::IoStatus::Done; ++tries) {
    got = pair.server.Receive(buffer, sizeof buffer);
  }
  ASSERT_EQ(got.status, Platform::IoStatus::Done);
  EXPECT_EQ(std::string(buffer, got.bytes), "golf");
  // The four bytes are used up but the peer is still open, so an empty queue must read as
  // WouldBlock and not as Closed.
  EXPECT_EQ(pair.server.Receive(buffer, sizeof buffer).status, Platform::IoStatus::WouldBlock);
}

TEST(Socket, WritingToAPeerThatHasGoneFailsWithoutKillingTheProcess) {
  Pair pair = Connected();
  pair.server.Close();
  // The first write may still be taken; the ones after it meet the reset.
  Platform::IoStatus status = Platform::IoStatus::Done;
  const std::string block(4096, 'x');
  // Sends go on while they are accepted, up to 1000 blocks of 4096 bytes, since closing the peer
  // need not show in the first result.
  for (int tries = 0; tries < 1000 && status == Platform::IoStatus::Done; ++tries) {
    status = pair.client.Send(block.data(), block.size()).status;
  }
  EXPECT_TRUE(status == Platform::IoStatus::Closed || status == Platform::IoStatus::Failed);
}

TEST(Socket, AConnectionToAPortNobodyListensOnFails) {
  // Listening for a moment yields a port number that was free; once the probe is closed, nobody
  // answers there.
  Platform::Socket probe = Platform::Socket::ListenTcp(NetEndpoint::Loopback(0));
  NetEndpoint at;
  ASSERT_TRUE(probe.LocalEndpoint(at));
  probe.Close();
  Platform::Socket client = Platform::Socket::ConnectTcp(at);
  // The refusal may come at once, leaving no open socket, or only when the connection is finished.
  // Both count.
  EXPECT_TRUE(!client.IsOpen() || client.FinishConnect(5000) == -1);
}

TEST(Socket, DatagramsCrossLoopback) {
  Platform::Socket a = Platform::Socket::OpenUdp(NetEndpoint::Loopback(0), false);
  Platform::Socket b = Platform::Socket::OpenUdp(NetEndpoint::Loopback(0), false);
  NetEndpoint bAt;
  ASSERT_TRUE(b.LocalEndpoint(bAt));
  ASSERT_EQ(a.SendTo("hi", 2, bAt).status, Platform::IoStatus::Done);
  char buffer[4] = {};
  NetEndpoint from;
  Platform::IoResult got;
  for (int tries = 0; tries < 100000 && got.status != Platform::IoStatus::Done; ++tries) {
    got = b.ReceiveFrom(buffer, sizeof buffer, from);
  }
  ASSERT_EQ(got.status, Platform::IoStatus::Done);
  EXPECT_EQ(std::string(buffer, got.bytes), "hi");
  NetEndpoint aAt;
  ASSERT_TRUE(a.LocalEndpoint(aAt));
  // The receiver learns the sender's port along with the data, and it must match the one a is
  // bound to.
  EXPECT_EQ(from.Port(), aAt.Port());
}

}  // namespace
