/*
 * Starts a registered server program for a class and hands its root object to the caller as a
 * local COM object. CoCreateInstance reads the command line from the registry, splits it, spawns
 * the program on one end of a socket pair and serves the other end until the greeting is called or
 * the time is up. From then on a ServerRoot owns the remote proxy, the connection and the process,
 * and its destructor ends all three in that order. The adapters are a shared table that ServerRoot
 * consults for interfaces beyond IDispatch, so an adapter must be registered before its interface
 * is asked for.
 */
#include "Com/ComServer.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/socket.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <memory>
#include <utility>

#include "Com/ComChannel.h"
#include "Com/Counted.h"
#include "Com/DirectShow.h"
#include "Win32/Registry.h"

extern char** environ;

namespace {

// The descriptor number the server finds its socket on; StartServer both duplicates the socket
// onto it and writes it into the environment.
constexpr int kServerFd = 3;
constexpr DWORD kMaxCommandLine = 4096;
constexpr DISPID kReadyId = 1;

int gStarted = 0;
int gRunning = 0;

// The table is built on first use, so a registration made while other files' statics are being
// initialized still finds it constructed.
std::vector<std::pair<IID, Platform::ComInterfaceAdapter>>& Adapters() {
  static std::vector<std::pair<IID, Platform::ComInterfaceAdapter>> adapters;
  return adapters;
}

using Steady = std::chrono::steady_clock;

// Caps each wait at 100 ms so the caller's loop looks at its conditions again at least that often:
// 250 ms left gives 100, 40 gives 40, and a deadline that has passed gives 0, never a negative
// number.
int MsLeft(Steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 100));
}

Steady::time_point Deadline() {
  return Steady::now() + std::chrono::milliseconds(Platform::GetComChannelSettings().callTimeoutMs);
}

// Waits for the server until the deadline, then kills it; it is reaped either way.
void EndServer(pid_t pid, Steady::time_point deadline) {
  // A failed start leaves pid at -1 and was never counted as running, so it must not reach the
  // decrement below.
  if (pid <= 0) return;
  int status = 0;
  // WNOHANG makes waitpid answer 0 while the process still runs. The deadline is tested only after
  // that, so a deadline of now kills a running server at once but just reaps one that has already
  // exited.
  while (waitpid(pid, &status, WNOHANG) == 0) {
    if (Steady::now() >= deadline) {
      kill(pid, SIGKILL);
      // SIGKILL cannot be caught, so this blocking wait is short; without it the killed process
      // would stay a zombie.
      waitpid(pid, &status, 0);
      break;
    }
    poll(nullptr, 0, 2);
  }
  --gRunning;
}

// The object a starting server greets: its one method "Ready".
class Greeting final : public Platform::CountedDispatch<IDispatch> {
 public:
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (count) *count = 0;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids || count != 1) return DISP_E_UNKNOWNNAME;
    if (Platform::AnsiFromUtf16(names[0], std::char_traits<char16_t>::length(names[0])) != "Ready") {
      ids[0] = DISPID_UNKNOWN;
      return DISP_E_UNKNOWNNAME;
    }
    ids[0] = kReadyId;
    return S_OK;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    if (member != kReadyId) return DISP_E_MEMBERNOTFOUND;
    if (!(flags & DISPATCH_METHOD)) return DISP_E_MEMBERNOTFOUND;
    if (params && params->cArgs != 0) return DISP_E_BADPARAMCOUNT;
    if (result) VariantInit(result);
    // The loop in CoCreateInstance reads this flag after each Serve, so the call only has to
    // record that the server is up.
    ready = true;
    return S_OK;
  }

  bool ready = false;
};

// The server's root as this process holds it: the proxy of the other
// program's object, which owns the connection and the process behind it.
class ServerRoot final : public Platform::Counted<IDispatch> {
 public:
  ServerRoot(pid_t pid, std::unique_ptr<Platform::ComConnection> connection, IDispatch* remote)
      : mPid(pid), mConnection(std::move(connection)), mRemote(remote) {}
  ~ServerRoot() override { End(); }

  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid == IID_IUnknown || iid == IID_IDispatch) {
      *object = static_cast<IDispatch*>(this);
      AddRef();
      return S_OK;
    }
    for (const auto& [known, adapter] : Adapters()) {
      if (known != iid) continue;
      // The adapter's object arrives with the reference the caller will own, so there is no AddRef
      // here, unlike the branch above.
      IUnknown* made = adapter(this);
      if (!made) return E_OUTOFMEMORY;
      *object = made;
      return S_OK;
    }
    return E_NOINTERFACE;
  }
  HRESULT GetTypeInfoCount(UINT* count) override {
    return mRemote ? mRemote->GetTypeInfoCount(count) : RPC_E_DISCONNECTED;
  }
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    return mRemote ? mRemote->GetTypeInfo(index, lcid, info) : RPC_E_DISCONNECTED;
  }
  HRESULT GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return mRemote ? mRemote->GetIDsOfNames(iid, names, count, lcid, ids) : RPC_E_DISCONNECTED;
  }
  HRESULT Invoke(DISPID member, REFIID iid, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    return mRemote ? mRemote->Invoke(member, iid, lcid, flags, params, result, exception, argError)
                   : RPC_E_DISCONNECTED;
  }

  bool Connected() const { return mConnection && mConnection->IsOpen(); }

 private:
  // The proxy is released while its connection still exists, and the connection is closed before
  // the wait, so that the server can see its stream end and exit by itself within the call limit
  // instead of being killed.
  void End() {
    if (mRemote) mRemote->Release();
    mRemote = nullptr;
    if (mConnection) mConnection->Close();
    mConnection.reset();
    EndServer(mPid, Deadline());
  }

  pid_t mPid;
  std::unique_ptr<Platform::ComConnection> mConnection;
  IDispatch* mRemote;
};

bool ReadServerCommand(REFCLSID clsid, std::string& commandLine) {
  HKEY key = nullptr;
  if (RegOpenKeyExA(HKEY_LOCAL_MACHINE, Platform::ComServerKey(clsid).c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS)
    return false;
  std::vector<BYTE> data(kMaxCommandLine);
  DWORD type = 0;
  DWORD size = kMaxCommandLine;
  const LONG read = RegQueryValueExA(key, nullptr, nullptr, &type, data.data(), &size);
  RegCloseKey(key);
  // The stored size counts the terminating zero, which must be there: "/bin/x" is stored as 7
  // bytes and read back as 6 characters. An empty value or another registry type counts as no
  // server.
  if (read != ERROR_SUCCESS || type != REG_SZ || size == 0 || data[size - 1] != 0) return false;
  commandLine.assign(reinterpret_cast<const char*>(data.data()), size - 1);
  return true;
}

// Starts the program on its end of a new socket pair; our end, or -1.
int StartServer(const std::vector<std::string>& words, pid_t& pid) {
  int ends[2];
  if (socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends) != 0) return -1;
  // dup2 onto the same number would leave close-on-exec set.
  if (ends[1] == kServerFd) {
    // Picks the lowest free descriptor from 10 up, clear of kServerFd, so that the dup2 in the
    // child is a real copy and clears close-on-exec.
    const int moved = fcntl(ends[1], F_DUPFD_CLOEXEC, 10);
    close(ends[1]);
    ends[1] = moved;
  }
  // An inherited QUILLON_COM_FD is dropped first, since this process may itself be a server; the
  // child then sees one entry, the one added here. The 15 is the length of the prefix with its
  // equals sign.
  std::vector<std::string> environment;
  for (char** entry = environ; entry && *entry; ++entry)
    if (std::strncmp(*entry, "QUILLON_COM_FD=", 15) != 0) environment.emplace_back(*entry);
  environment.push_back("QUILLON_COM_FD=" + std::to_string(kServerFd));
  // Pointers are taken only once the list is complete, because a later push_back could move the
  // strings and leave them dangling.
  std::vector<char*> envp;
  for (std::string& entry : environment) envp.push_back(entry.data());
  envp.push_back(nullptr);
  std::vector<std::string> args = words;
  std::vector<char*> argv;
  for (std::string& arg : args) argv.push_back(arg.data());
  argv.push_back(nullptr);

  posix_spawn_file_actions_t actions;
  posix_spawn_file_actions_init(&actions);
  posix_spawn_file_actions_adddup2(&actions, ends[1], kServerFd);
  posix_spawn_file_actions_addopen(&actions, STDIN_FILENO, "/dev/null", O_RDONLY, 0);
  const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
  posix_spawn_file_actions_destroy(&actions);
  // The child has its own copy by now. Keeping this one open would hide the server's exit, as our
  // end would never see the stream close.
  close(ends[1]);
  if (spawned != 0) {
    close(ends[0]);
    pid = -1;
    return -1;
  }
  ++gStarted;
  ++gRunning;
  return ends[0];
}

}  // namespace

HRESULT CoCreateInstance(REFCLSID clsid, IUnknown* outer, DWORD context, REFIID iid, LPVOID* object) {
  if (!object) return E_POINTER;
  *object = nullptr;
  // The result pointer is cleared before this and every later check, so a failed creation leaves
  // the caller with null.
  if (outer) return CLASS_E_NOAGGREGATION;
  // The one class served inside this process.
  if (clsid == CLSID_FilterGraph)
    return context & CLSCTX_INPROC_SERVER ? Platform::Video::CreateFilterGraph(iid, object) : REGDB_E_CLASSNOTREG;
  if (!(context & CLSCTX_LOCAL_SERVER)) return REGDB_E_CLASSNOTREG;
  std::string commandLine;
  if (!ReadServerCommand(clsid, commandLine)) return REGDB_E_CLASSNOTREG;
  std::vector<std::string> words;
  // The split must succeed before words[0] is touched, since only then is a first word certain to
  // exist.
  if (!Platform::SplitComServerCommand(commandLine, words) || access(words[0].c_str(), X_OK) != 0)
    return CO_E_APPNOTFOUND;

  pid_t pid = -1;
  const int fd = StartServer(words, pid);
  if (fd < 0) return CO_E_SERVER_EXEC_FAILURE;
  auto* greeting = new Greeting;
  auto connection = std::make_unique<Platform::ComConnection>(fd, greeting);
  greeting->Release();  // the connection holds it now
  // One deadline covers the whole greeting, however many slices of Serve it takes. The loop also
  // stops early when the server drops the connection. The greeting pointer stays usable because
  // the connection lives on through the loop.
  const auto deadline = Deadline();
  while (!greeting->ready && connection->IsOpen() && Steady::now() < deadline) connection->Serve(MsLeft(deadline));
  IDispatch* remote = greeting->ready ? connection->GetRemoteRoot() : nullptr;
  if (!remote) {
    connection->Close();
    // A deadline of now means that a server which failed to greet gets no time to finish.
    EndServer(pid, Steady::now());
    return CO_E_SERVER_EXEC_FAILURE;
  }
  auto* root = new ServerRoot(pid, std::move(connection), remote);
  const HRESULT hr = root->QueryInterface(iid, object);
  // Drops the creator's reference. If the query succeeded, the caller's reference keeps the root
  // alive; if it failed, this is the last one, and the destructor closes the connection and ends
  // the server.
  root->Release();
  return hr;
}

HRESULT OleRun(IUnknown* object) { return object ? S_OK : E_INVALIDARG; }

namespace Platform {

void RegisterComInterface(REFIID iid, ComInterfaceAdapter adapter) {
  // An interface keeps a single entry: registering it again replaces the adapter, which affects
  // later queries only.
  for (auto& [known, existing] : Adapters()) {
    if (known == iid) {
      existing = adapter;
      return;
    }
  }
  Adapters().emplace_back(iid, adapter);
}

std::string ComServerKey(REFCLSID clsid) {
  // The text takes 38 characters, 32 hex digits with four dashes and two braces, plus the
  // terminating zero.
  char text[40];
  std::snprintf(text, sizeof(text), "{%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X}",
                static_cast<unsigned>(clsid.Data1), clsid.Data2, clsid.Data3, clsid.Data4[0], clsid.Data4[1],
                clsid.Data4[2], clsid.Data4[3], clsid.Data4[4], clsid.Data4[5], clsid.Data4[6], clsid.Data4[7]);
  return std::string("Software\\Classes\\CLSID\\") + text + "\\LocalServer32";
}

bool RegisterComServer(REFCLSID clsid, const std::string& commandLine) {
  HKEY key = nullptr;
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, ComServerKey(clsid).c_str(), &key) != ERROR_SUCCESS) return false;
  // The size includes the terminating zero, which ReadServerCommand insists on.
  const LONG written = RegSetValueExA(key, nullptr, 0, REG_SZ, reinterpret_cast<const BYTE*>(commandLine.c_str()),
                                      static_cast<DWORD>(commandLine.size() + 1));
  RegCloseKey(key);
  return written == ERROR_SUCCESS;
}

void UnregisterComServer(REFCLSID clsid) {
  const std::string key = ComServerKey(clsid);
  RegDeleteKeyA(HKEY_LOCAL_MACHINE, key.c_str());
}

bool SplitComServerCommand(const std::string& commandLine, std::vector<std::string>& words) {
  words.clear();
  std::size_t i = 0;
  while (i < commandLine.size()) {
    if (commandLine[i] == ' ' || commandLine[i] == '\t') {
      ++i;
      continue;
    }
    std::string word;
    bool quoted = false;
    // A quote switches blanks between separator and text and is itself dropped, even inside a
    // word: /opt/a "b c" d"e f" gives the three words /opt/a, b c and de f. A bare pair of quotes
    // gives an empty word, and there is no escape for a literal quote.
    while (i < commandLine.size() && (quoted || (commandLine[i] != ' ' && commandLine[i] != '\t'))) {
      if (commandLine[i] == '"')
        quoted = !quoted;
      else
        word += commandLine[i];
      ++i;
    }
    if (quoted) return false;
    words.push_back(word);
  }
  return !words.empty() && !words[0].empty() && words[0][0] == '/';
}

bool IsComServerConnected(IDispatch* serverRoot) {
  // The cast fails for null and for foreign objects, adapter objects among them, and these count
  // as not connected.
  auto* root = dynamic_cast<ServerRoot*>(serverRoot);
  return root && root->Connected();
}

int ComServersStarted() { return gStarted; }
int ComServersRunning() { return gRunning; }

}  // namespace Platform
