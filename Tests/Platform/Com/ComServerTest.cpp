/*
 * Tests COM classes served by another program: a command line is registered for a class id,
 * CoCreateInstance starts it, and calls reach it through a proxy. Script servers from the test
 * support play that program and record the calls they get. The fixture sets the call limit, undoes
 * the registration and checks after each of its tests that no server is left running, so a test
 * has to release the objects it was given.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "Com/ComChannel.h"
#include "Com/ComServer.h"
#include "Support/ComScriptRun.h"
#include "Support/DispatchArgs.h"
#include "Support/TestFolders.h"

namespace {

constexpr CLSID kServed = {0x5E7E0001, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};
constexpr IID kTypedIID = {0x5E7E0002, 0x1111, 0x2222, {0x33, 0x33, 0x44, 0x44, 0x55, 0x55, 0x66, 0x66}};

class ServerTest : public ::testing::Test {
 protected:
  ServerTest() {
    Platform::ComChannelSettings settings;
    settings.callTimeoutMs = 5000;
    Platform::ConfigureComChannels(settings);
  }
  ~ServerTest() override {
    Platform::UnregisterComServer(kServed);
    Platform::ConfigureComChannels(Platform::ComChannelSettings{});
    EXPECT_EQ(Platform::ComServersRunning(), 0);
  }
};

TEST(ComServerCommand, SplitsWordsAndWantsAnAbsoluteProgram) {
  struct Case {
    const char* line;
    bool ok;
    std::vector<std::string> words;
  };
  // No shell rules apply: the semicolon stays in its word and rm is just another argument. Quotes
  // keep spaces inside a word, and an unclosed one fails the whole line.
  const Case cases[] = {
      {"/bin/front --page 3", true, {"/bin/front", "--page", "3"}},
      {"  \"/opt/my front/run\"  \"a b\"\t c", true, {"/opt/my front/run", "a b", "c"}},
      {"front --page", false, {}},
      {"", false, {}},
      {"/bin/front \"unclosed", false, {}},
      {"/bin/front; rm -rf /", true, {"/bin/front;", "rm", "-rf", "/"}},
  };
  for (const Case& c : cases) {
    std::vector<std::string> words;
    EXPECT_EQ(Platform::SplitComServerCommand(c.line, words), c.ok) << c.line;
    if (c.ok) EXPECT_EQ(words, c.words) << c.line;
  }
}

TEST_F(ServerTest, ClassesNotRegisteredOrNotRunnableAreRefused) {
  const int started = Platform::ComServersStarted();
  // A non-null start shows that a refused creation sets the output to null.
  IUnknown* object = reinterpret_cast<IUnknown*>(1);
  EXPECT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            REGDB_E_CLASSNOTREG);
  EXPECT_EQ(object, nullptr);
  // Registration accepts a command that cannot run; the refusal comes when an object is asked for.
  ASSERT_TRUE(Platform::RegisterComServer(kServed, "relative/front"));
  EXPECT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            CO_E_APPNOTFOUND);
  ASSERT_TRUE(Platform::RegisterComServer(kServed, Support::MakeTempFolder("com-server") + "/missing"));
  EXPECT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, IID_IUnknown, reinterpret_cast<void**>(&object)),
            CO_E_APPNOTFOUND);
  // The counter runs on across tests, so it is compared with its value at the start.
  EXPECT_EQ(Platform::ComServersStarted(), started);
}

TEST_F(ServerTest, CallsReachTheServerAndReleaseEndsIt) {
  const std::string record = Support::RegisterScriptServer(kServed, "");
  const int started = Platform::ComServersStarted();
  IDispatch* host = nullptr;
  ASSERT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&host)), S_OK);
  EXPECT_EQ(Platform::ComServersStarted(), started + 1);
  EXPECT_EQ(Platform::ComServersRunning(), 1);
  EXPECT_TRUE(Platform::IsComServerConnected(host));
  Support::DispatchArgs args;
  args.Text("QLFEB");
  VARIANT result;
  VariantInit(&result);
  EXPECT_EQ(Platform::InvokeByName(host, "ClosePage", DISPATCH_METHOD, args.Params(false), &result), S_OK);
  EXPECT_EQ(Support::ReadTextFile(record), "ClosePage \"QLFEB\"\n");
  // This gives back the last reference, which is what ends the server.
  host->Release();
  EXPECT_EQ(Platform::ComServersRunning(), 0);
}

TEST_F(ServerTest, AServerThatNeverGreetsIsEnded) {
  Platform::ComChannelSettings settings;
  // Shortened from the fixture's 5000 so that waiting for the silent server ends soon; the
  // destructor then checks that it is not left running.
  settings.callTimeoutMs = 200;
  Platform::ConfigureComChannels(settings);
  Support::RegisterScriptServer(kServed, "silent\n");
  IDispatch* host = nullptr;
  EXPECT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, IID_IDispatch, reinterpret_cast<void**>(&host)),
            CO_E_SERVER_EXEC_FAILURE);
  EXPECT_EQ(host, nullptr);
}

TEST_F(ServerTest, RegisteredInterfacesAreAdaptedAndOthersRefused) {
  Support::RegisterScriptServer(kServed, "");
  // Static, so that the lambda can set it without a capture.
  static IDispatch* adaptedFrom = nullptr;
  Platform::RegisterComInterface(kTypedIID, [](IDispatch* root) -> IUnknown* {
    adaptedFrom = root;
    // The returned pointer carries a reference that its receiver will release, so one is added
    // here.
    root->AddRef();
    return root;
  });
  IUnknown* typed = nullptr;
  ASSERT_EQ(CoCreateInstance(kServed, nullptr, CLSCTX_ALL, kTypedIID, reinterpret_cast<void**>(&typed)), S_OK);
  EXPECT_EQ(typed, adaptedFrom);
  IUnknown* other = nullptr;
  // The class id serves here as an interface id that was not registered.
  EXPECT_EQ(typed->QueryInterface(kServed, reinterpret_cast<void**>(&other)), E_NOINTERFACE);
  typed->Release();
  // One release was enough, so creation and adapting left no other reference to the root.
  EXPECT_EQ(Platform::ComServersRunning(), 0);
}

}  // namespace
