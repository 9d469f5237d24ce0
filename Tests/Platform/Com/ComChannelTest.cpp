/*
 * Tests calls on COM objects that travel over a socket pair. ChannelTest puts a connection on each
 * end in one process, so a call through the client's root proxy can be checked straight on the
 * tally. RawPeerTest keeps one end as a bare socket and writes frames by hand, to send input that
 * is malformed. The last two tests run a script client instead and check what its end or death
 * does to the references held for it.
 */
#include <gtest/gtest.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstring>

#include "Com/ComChannel.h"
#include "Support/ComScriptRun.h"
#include "TallyObject.h"

namespace ComTests {
namespace {

// A tally exported on one end of a socket pair and a connection on the other
// end, both served by this process.
class ChannelTest : public TallyTest {
 protected:
  // The checks are EXPECT because gtest's ASSERT returns from the function and cannot be used in a
  // constructor. The client gets a null root, so it exports nothing.
  ChannelTest() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    tally = NewTally();
    server = std::make_unique<Platform::ComConnection>(ends[0], tally);
    client = std::make_unique<Platform::ComConnection>(ends[1], nullptr);
    root = client->GetRemoteRoot();
  }
  // The root proxy goes first, while its connection still exists, and the test's own reference to
  // the tally goes last. The settings are shared by the process, so the defaults are put back for
  // the next test.
  ~ChannelTest() override {
    if (root) root->Release();
    client.reset();
    server.reset();
    if (tally) tally->Release();
    Platform::ConfigureComChannels(Platform::ComChannelSettings{});
  }

  // Method and property-get are asked for together by default, so one helper serves both a call
  // and a read.
  HRESULT ByName(IDispatch* object, const char* name, Args& args, VARIANT* result = nullptr,
                 WORD flags = DISPATCH_METHOD | DISPATCH_PROPERTYGET) {
    return Platform::InvokeByName(object, name, flags, args.Params(flags == DISPATCH_PROPERTYPUT), result);
  }
  // Lets the server take what the client sent last.
  void Settle() {
    // A release frame gets no answer to wait for, so a few passes take in what the socket already
    // holds.
    for (int i = 0; i < 5; ++i) Platform::ServeComConnections(0);
  }

  CComObject<Tally>* tally = nullptr;
  std::unique_ptr<Platform::ComConnection> server;
  std::unique_ptr<Platform::ComConnection> client;
  IDispatch* root = nullptr;
};

TEST_F(ChannelTest, CallsByNameAndByDispIdReachTheExportedObject) {
  Args add;
  add.Int(4);
  ASSERT_EQ(ByName(root, "Add", add), S_OK);
  EXPECT_EQ(tally->total, 4);

  LPOLESTR names[] = {const_cast<LPOLESTR>(u"Add")};
  DISPID id = 0;
  ASSERT_EQ(root->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK);
  EXPECT_EQ(id, Platform::kFirstMemberDispId);
  UINT argError = 0;
  ASSERT_EQ(root->Invoke(id, IID_NULL, 0, DISPATCH_METHOD, add.Params(), nullptr, nullptr, &argError), S_OK);
  EXPECT_EQ(tally->total, 8);

  Args label;
  label.Text("Links \u00e9");
  ASSERT_EQ(ByName(root, "Label", label, nullptr, DISPATCH_PROPERTYPUT), S_OK);
  Args none;
  VARIANT read;
  ASSERT_EQ(ByName(root, "Label", none, &read), S_OK);
  EXPECT_EQ(Platform::AnsiFromBstr(read.bstrVal), "Links \u00e9");
  VariantClear(&read);
  Args nullLabel;
  // A null BSTR must come back as VT_BSTR with a null pointer, not as an empty string.
  nullLabel.Text(nullptr);
  ASSERT_EQ(ByName(root, "Label", nullLabel, nullptr, DISPATCH_PROPERTYPUT), S_OK);
  ASSERT_EQ(ByName(root, "Label", none, &read), S_OK);
  EXPECT_EQ(read.vt, VT_BSTR);
  EXPECT_EQ(read.bstrVal, nullptr);
}

TEST_F(ChannelTest, RefusedCallsTravelBackAndChangeNothing) {
  Args text;
  text.Text("x");
  EXPECT_EQ(ByName(root, "Add", text), DISP_E_TYPEMISMATCH);
  Args two;
  two.Int(1).Int(2);
  EXPECT_EQ(ByName(root, "Add", two), DISP_E_BADPARAMCOUNT);
  Args one;
  one.Int(1);
  EXPECT_EQ(ByName(root, "Subtract", one), DISP_E_UNKNOWNNAME);
  UINT argError = 0;
  // This DISPID lies 0x63, or 99, past that of Add, where the tally has no member.
  EXPECT_EQ(root->Invoke(0x60020063, IID_NULL, 0, DISPATCH_METHOD, one.Params(), nullptr, nullptr, &argError),
            DISP_E_MEMBERNOTFOUND);
  EXPECT_EQ(tally->total, 0);
  // The client's side has no root: calls to it are refused, not crashed.
  IDispatch* back = server->GetRemoteRoot();
  EXPECT_EQ(Platform::InvokeByName(back, "Add", DISPATCH_METHOD, one.Params(), nullptr), DISP_E_UNKNOWNINTERFACE);
  back->Release();
}

TEST_F(ChannelTest, ObjectsPassedAcrossAreCountedAndGivenBack) {
  Args none;
  VARIANT child;
  ASSERT_EQ(ByName(root, "Child", none, &child), S_OK);
  ASSERT_EQ(child.vt, VT_DISPATCH);
  ASSERT_NE(child.pdispVal, nullptr);
  EXPECT_EQ(server->HeldByPeer(), 2u);  // the root and the child
  VARIANT again;
  ASSERT_EQ(ByName(root, "Child", none, &again), S_OK);
  EXPECT_EQ(again.pdispVal, child.pdispVal);  // one proxy for one object
  // References are counted, not objects: sending the child again raises 2 to 3, although the
  // client still has one proxy.
  EXPECT_EQ(server->HeldByPeer(), 3u);

  Args add;
  add.Int(3);
  ASSERT_EQ(ByName(child.pdispVal, "Add", add), S_OK);
  EXPECT_EQ(tally->child->total, 3);

  // Handing the server's own object back reaches the object itself, not a proxy.
  Args keep;
  keep.Object(child.pdispVal);
  ASSERT_EQ(ByName(root, "Keep", keep), S_OK);
  EXPECT_EQ(tally->kept, static_cast<IDispatch*>(tally->child));

  VariantClear(&again);
  Settle();
  EXPECT_EQ(server->HeldByPeer(), 3u);  // the proxy still has a holder
  VariantClear(&child);
}

TEST_F(ChannelTest, AProxysLastReleaseGivesItsReferencesBack) {
  Args none;
  VARIANT child;
  ASSERT_EQ(ByName(root, "Child", none, &child), S_OK);
  VARIANT again;
  ASSERT_EQ(ByName(root, "Child", none, &again), S_OK);
  EXPECT_EQ(server->HeldByPeer(), 3u);
  VariantClear(&again);
  VariantClear(&child);
  Settle();
  // The proxy stood for two sent references and gives both back at its end, so 3 falls to 1, the
  // root's.
  EXPECT_EQ(server->HeldByPeer(), 1u);
}

TEST_F(ChannelTest, ALostConnectionAnswersDisconnectedAndLetsGo) {
  Args none;
  VARIANT child;
  ASSERT_EQ(ByName(root, "Child", none, &child), S_OK);
  // Closing drops the references held for the peer at once. The client's state is checked after a
  // call has failed; its proxies outlive the connection, answer with an error and can still be
  // released.
  server->Close();
  EXPECT_EQ(server->HeldByPeer(), 0u);
  Args add;
  add.Int(1);
  EXPECT_EQ(ByName(root, "Add", add), RPC_E_DISCONNECTED);
  EXPECT_FALSE(client->IsOpen());
  EXPECT_EQ(ByName(child.pdispVal, "Add", add), RPC_E_DISCONNECTED);
  VariantClear(&child);
}

TEST_F(ChannelTest, ACallerGivesUpAfterTheLimit) {
  Platform::ConfigureComChannels(Platform::ComChannelSettings{30});
  // A peer that never answers: a bare socket.
  int ends[2];
  ASSERT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
  // The other end stays open until after the call; closing it sooner would look like a lost
  // connection instead of a timeout.
  Platform::ComConnection silent(ends[0], nullptr);
  IDispatch* far = silent.GetRemoteRoot();
  Args add;
  add.Int(1);
  EXPECT_EQ(ByName(far, "Add", add), RPC_E_TIMEOUT);
  far->Release();
  close(ends[1]);
}

// Raw frames written to the server's connection, as a misbehaving peer would.
class RawPeerTest : public TallyTest {
 protected:
  RawPeerTest() {
    int ends[2];
    EXPECT_EQ(socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    tally = NewTally();
    server = std::make_unique<Platform::ComConnection>(ends[0], tally);
    peer = ends[1];
  }
  ~RawPeerTest() override {
    server.reset();
    tally->Release();
    close(peer);
  }
  // Sends a body, lets the server serve it, and reads the answer's HRESULT
  // (0 when nothing came back).
  std::uint32_t Exchange(const std::string& body) {
    std::string framed(4, '\0');
    const auto length = static_cast<std::uint32_t>(body.size());
    std::memcpy(framed.data(), &length, 4);
    framed += body;
    EXPECT_EQ(write(peer, framed.data(), framed.size()), static_cast<ssize_t>(framed.size()));
    server->Serve(100);
    unsigned char reply[256];
    // The server has had its turn by now, so MSG_DONTWAIT keeps a frame that gets no answer from
    // blocking the test.
    const ssize_t got = recv(peer, reply, sizeof reply, MSG_DONTWAIT);
    // The smallest result is 14 bytes: length 4, kind 1, call id 4, HRESULT 4 and the type byte of
    // its value. The HRESULT therefore starts at 4 + 1 + 4 = 9.
    if (got < 14) return 0;
    std::uint32_t hr = 0;
    std::memcpy(&hr, reply + 9, 4);
    return hr;
  }

  CComObject<Tally>* tally = nullptr;
  std::unique_ptr<Platform::ComConnection> server;
  int peer = -1;
};

struct BadCall {
  const char* what;
  std::string body;
  HRESULT answer;
};

TEST_F(RawPeerTest, BadCallsGetTheirAnswerAndChangeNothing) {
  // call 5, flags METHOD, by DISPID 0x60020000 (Add)
  const std::string head = std::string("\x01\x05\0\0\0", 5);
  // Object 1, flags 1 in two bytes, form 0 for a DISPID, then the DISPID with its low byte first.
  // The sizes are spelled out because the bytes contain NULs.
  const std::string add = std::string("\x01\0\0\0\x01\0\0\0\0\x02\x60", 11);
  // An argument count follows the member, then a type byte and data for each argument: 01 03 01 00
  // 00 00 is one VT_I4 holding 1.
  const BadCall cases[] = {
      {"an unknown object", head + std::string("\x09\0\0\0\x01\0\0\0\0\x02\x60\x01\x03\x01\0\0\0", 17),
       DISP_E_UNKNOWNINTERFACE},
      {"an unknown DISPID", head + std::string("\x01\0\0\0\x01\0\0\x09\0\x02\x60\x01\x03\x01\0\0\0", 17),
       DISP_E_MEMBERNOTFOUND},
      {"an unknown name", head + std::string("\x01\0\0\0\x01\0\x01\x03Sub\x01\x03\x01\0\0\0", 17), DISP_E_UNKNOWNNAME},
      {"a wrong count", head + add + std::string("\0", 1), DISP_E_BADPARAMCOUNT},
      {"a wrong type", head + add + std::string("\x01\x08\0\x01\0\0\0x\0", 9), DISP_E_TYPEMISMATCH},
      {"an unknown value type", head + add + std::string("\x01\x0c", 2), DISP_E_BADVARTYPE},
      {"an argument cut short", head + add + std::string("\x01\x03\x01", 3), DISP_E_PARAMNOTFOUND},
      {"an object never exported", head + add + std::string("\x01\x09\x07\0\0\0", 6), DISP_E_UNKNOWNINTERFACE},
  };
  for (const BadCall& c : cases) {
    EXPECT_EQ(Exchange(c.body), static_cast<std::uint32_t>(c.answer)) << c.what;
    EXPECT_EQ(tally->total, 0) << c.what;
    EXPECT_TRUE(server->IsOpen()) << c.what;
  }
  // A release of references never given, or an unknown kind, is dropped.
  EXPECT_EQ(Exchange(std::string("\x03\x01\0\0\0\x05\0\0\0", 9)), 0u);
  EXPECT_EQ(Exchange(std::string("\x07", 1)), 0u);
  EXPECT_EQ(server->HeldByPeer(), 1u);
  // And a good call still works.
  EXPECT_EQ(Exchange(head + add + std::string("\x01\x03\x02\0\0\0", 6)), 0u + S_OK);
  // Exchange gives 0 both for S_OK and for no answer, so the total is what proves that the call
  // ran.
  EXPECT_EQ(tally->total, 2);
}

TEST_F(RawPeerTest, AStreamThatCanNoLongerBeFramedClosesTheConnection) {
  // Low byte first, this is a length of 0x7fffffff. Unlike a bad body, a bad length leaves no way
  // to find the next frame, so the connection is given up.
  const std::string tooLong("\xff\xff\xff\x7f", 4);
  ASSERT_EQ(write(peer, tooLong.data(), tooLong.size()), 4);
  server->Serve(100);
  EXPECT_FALSE(server->IsOpen());
  EXPECT_EQ(server->HeldByPeer(), 0u);
}

TEST_F(TallyTest, AClientProgramDrivesTheObjectByName) {
  CComObject<Tally>* tally = NewTally();
  {
    // The last Add fails with 0x80020005, DISP_E_TYPEMISMATCH, and the script still goes on; the
    // total stays at 5. Releasing the child prints no line.
    Support::ComScriptRun run(tally,
                              "root Add 5\n"
                              "child = root Child\n"
                              "child Add 2\n"
                              "put root Label \"Gorse \\\"Heath\\\"\"\n"
                              "root Label\n"
                              "root Join \"hole \" 7\n"
                              "root Keep @child\n"
                              "root Add \"x\"\n"
                              "release child\n");
    ASSERT_TRUE(run.Started());
    EXPECT_EQ(run.Finish(), 0);
    EXPECT_EQ(run.Output(),
              "Add 0x00000000\n"
              "Child 0x00000000 object\n"
              "Add 0x00000000\n"
              "Label 0x00000000\n"
              "Label 0x00000000 \"Gorse \"Heath\"\"\n"
              "Join 0x00000000 \"hole 7\"\n"
              "Keep 0x00000000\n"
              "Add 0x80020005\n");
    EXPECT_EQ(tally->total, 5);
    EXPECT_EQ(tally->child->total, 2);
    EXPECT_EQ(tally->kept, static_cast<IDispatch*>(tally->child));
    EXPECT_EQ(run.Connection().HeldByPeer(), 0u);  // the client closed: nothing held for it
  }
  tally->Release();
}

TEST_F(TallyTest, KillingTheClientReleasesWhatItHeld) {
  CComObject<Tally>* tally = NewTally();
  {
    Support::ComScriptRun run(tally, "child = root Child\nroot Total\nhold\n");
    // Total is asked after Child, so its output shows that the child has already been handed over.
    ASSERT_TRUE(run.ServeUntilOutput("Total 0x00000000 0\n"));
    EXPECT_EQ(run.Connection().HeldByPeer(), 2u);
    run.Kill();
    // The server learns of the death by serving the socket; the limit on passes keeps a failure
    // from looping forever.
    for (int i = 0; i < 100 && run.Connection().IsOpen(); ++i) Platform::ServeComConnections(10);
    EXPECT_FALSE(run.Connection().IsOpen());
    EXPECT_EQ(run.Connection().HeldByPeer(), 0u);
  }
  tally->Release();
}

}  // namespace
}  // namespace ComTests
