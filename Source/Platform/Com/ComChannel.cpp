/*
 * Carries Automation calls over a stream socket, in both directions on one connection. An outgoing
 * call starts at a ComProxy and reaches Call, which sends it under a fresh id and keeps serving
 * connections until that id's result is filed or time runs out. Incoming bytes pass through Pump
 * to Handle, which runs a call on an exported object, files a result or takes back references.
 * mExports owns counted references on local objects, while mProxies holds bare pointers that a
 * dying proxy removes. Nothing is locked, so connections must share one thread, and a served call
 * may re-enter this code.
 */
#include "Com/ComChannel.h"

#include <fcntl.h>
#include <poll.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <vector>

#include "Com/Counted.h"
#include "Win32/DebugOutput.h"

namespace Platform {

namespace {

// Call reads the timeout once, when its wait begins, so a new setting leaves waits already running
// as they were.
ComChannelSettings gSettings;
// Bare pointers: the constructor adds a connection and the destructor takes it out again.
std::vector<ComConnection*>& Connections() {
  static std::vector<ComConnection*> connections;
  return connections;
}

using Steady = std::chrono::steady_clock;

// Whole milliseconds until the deadline, 0 once less than one is left. The cap of 1000 keeps the
// value within int and makes long waits wake about once a second: with 30000 ms to go it gives
// 1000, and the caller asks again.
int MsLeft(Steady::time_point deadline) {
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Steady::now()).count();
  return left <= 0 ? 0 : static_cast<int>(std::min<long long>(left, 1000));
}

HRESULT RefusalOf(ComFrameError error) {
  return error == ComFrameError::BadType ? DISP_E_BADVARTYPE : DISP_E_PARAMNOTFOUND;
}

// True for the DISP_E_ family, whose upper half is 0x8002: 0x80020003 is a refusal, 0x80010108 is
// not. ServeCall uses it to choose which failures are logged as well as answered.
bool IsRefusal(HRESULT hr) {
  const auto code = static_cast<std::uint32_t>(hr);
  return (code & 0xFFFF0000u) == 0x80020000u;
}

// Named arguments a call may carry: only a property put's value.
HRESULT CheckNamed(WORD flags, const DISPPARAMS* params) {
  const UINT named = params ? params->cNamedArgs : 0;
  if (flags & DISPATCH_PROPERTYPUT) {
    // The named count is tested first, so null params (count 0) end here before params is read.
    if (named != 1 || !params->rgdispidNamedArgs || params->rgdispidNamedArgs[0] != DISPID_PROPERTYPUT)
      return DISP_E_PARAMNOTFOUND;
  } else if (named != 0) {
    return DISP_E_NONAMEDARGS;
  }
  return S_OK;
}

}  // namespace

const ComChannelSettings& GetComChannelSettings() { return gSettings; }
void ConfigureComChannels(const ComChannelSettings& settings) { gSettings = settings; }

// The other side's object, seen here.
class ComProxy final : public Platform::CountedDispatch<IDispatch> {
 public:
  ComProxy(ComConnection* connection, std::uint32_t id, std::uint32_t remoteRefs)
      : mConnection(connection), mId(id), mRemoteRefs(remoteRefs) {}

  // The description stays on the other side.
  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 0;
    return S_OK;
  }
  // Consistent with the count of 0 above: no index is valid, and the caller gets a null pointer.
  HRESULT GetTypeInfo(UINT, LCID, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    return DISP_E_BADINDEX;
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
    if (!names || !ids || count == 0) return E_INVALIDARG;
    // Every id is preset, so a failure at any later point leaves no id unset.
    for (UINT i = 0; i < count; ++i) ids[i] = DISPID_UNKNOWN;
    if (!names[0]) return DISP_E_UNKNOWNNAME;
    std::u16string name(names[0]);
    // Flags of 0 on the wire mean "look up the name only"; ServeCall answers with the id as a
    // VT_I4 and does not invoke.
    ComFrame call = NameCall(AnsiFromUtf16(name.data(), name.size()), 0);
    VARIANT found;
    VariantInit(&found);
    const HRESULT hr = Remote(call, nullptr, &found);
    if (FAILED(hr)) return hr;
    if (found.vt != VT_I4) {
      VariantClear(&found);
      return DISP_E_UNKNOWNNAME;
    }
    ids[0] = found.lVal;
    // Only the member name is looked up, not argument names. With three names ids[0] is filled,
    // the other two stay DISPID_UNKNOWN, and the call reports DISP_E_UNKNOWNNAME.
    return count > 1 ? DISP_E_UNKNOWNNAME : S_OK;
  }
  HRESULT Invoke(DISPID member, REFIID, LCID, WORD flags, DISPPARAMS* params, VARIANT* result, EXCEPINFO*,
                 UINT*) override {
    ComFrame call;
    call.dispId = member;
    return CallWith(call, flags, params, result);
  }
  HRESULT InvokeNamed(const char* name, WORD flags, DISPPARAMS* params, VARIANT* result) {
    ComFrame call = NameCall(name, flags);
    return CallWith(call, flags, params, result);
  }

  // Called by Close: later calls answer RPC_E_DISCONNECTED, and the destructor no longer reaches
  // for the connection.
  void Detach() { mConnection = nullptr; }
  // Counts one more reference sent by the peer, so that the final release frame gives back exactly
  // as many as arrived.
  void AddTransferred() { ++mRemoteRefs; }

 private:
  ~ComProxy() override {
    if (mConnection) mConnection->ProxyGone(mId, mRemoteRefs);
  }

  ComFrame NameCall(const std::string& name, WORD flags) const {
    ComFrame call;
    call.byName = true;
    call.name = name;
    call.flags = flags;
    return call;
  }
  HRESULT Remote(ComFrame& call, const DISPPARAMS* params, VARIANT* result) {
    if (!mConnection) return RPC_E_DISCONNECTED;
    call.object = mId;
    // Calls served while it waits may let go of this proxy.
    AddRef();
    const HRESULT hr = mConnection->Call(call, params, result);
    // This may destroy the proxy, which is why the result sits in a local and no member is used
    // afterwards.
    Release();
    return hr;
  }
  HRESULT CallWith(ComFrame& call, WORD flags, DISPPARAMS* params, VARIANT* result);

  ComConnection* mConnection;
  std::uint32_t mId;
  std::uint32_t mRemoteRefs;

  friend class ComConnection;
};

// Checks what can be checked locally before a round trip is spent. Flags of 0 must be turned away
// here, since the other side would take them for a name lookup.
HRESULT ComProxy::CallWith(ComFrame& call, WORD flags, DISPPARAMS* params, VARIANT* result) {
  if (flags == 0) return E_INVALIDARG;
  const HRESULT named = CheckNamed(flags, params);
  if (FAILED(named)) return named;
  const UINT count = params ? params->cArgs : 0;
  if (count > kMaxComArgs) return DISP_E_BADPARAMCOUNT;
  if (count > 0 && !params->rgvarg) return E_INVALIDARG;
  call.flags = flags;
  return Remote(call, params, result);
}

ComConnection::ComConnection(int fd, IDispatch* root) : mSocket(fd) {
  // Non-blocking mode is what lets Flush and Pump stop at WouldBlock rather than hang;
  // close-on-exec keeps the socket out of programs this process starts.
  if (fd >= 0) {
    const int flags = fcntl(fd, F_GETFL, 0);
    fcntl(fd, F_SETFL, flags | O_NONBLOCK);
    fcntl(fd, F_SETFD, FD_CLOEXEC);
  }
  if (root) {
    root->AddRef();
    // The root counts as one reference held by the peer from the start, so HeldByPeer is 1 before
    // anything is sent.
    mExports[kComRootObject] = Export{root, 1};
  }
  Connections().push_back(this);
}

// Close runs first, while the connection is still listed, because releasing objects can run code
// that walks the list.
ComConnection::~ComConnection() {
  Close();
  auto& all = Connections();
  all.erase(std::remove(all.begin(), all.end(), this), all.end());
}

// No reference crossed the wire for the root, so its proxy is made with none to give back.
IDispatch* ComConnection::GetRemoteRoot() { return IsOpen() ? ProxyFor(kComRootObject, false) : nullptr; }

std::uint32_t ComConnection::HeldByPeer() const {
  std::uint32_t held = 0;
  for (const auto& [id, exported] : mExports) held += exported.refs;
  return held;
}

// The order matters because Release can run foreign code that comes back here. The socket closes
// first, so nothing more is sent; the maps are swapped into locals, so re-entrant calls find them
// empty; proxies are detached before any object is released. A second call finds nothing left to
// do.
void ComConnection::Close() {
  if (mSocket.IsOpen()) mSocket.Close();
  std::map<std::uint32_t, Export> exports;
  exports.swap(mExports);
  std::map<std::uint32_t, ComProxy*> proxies;
  proxies.swap(mProxies);
  for (auto& [id, proxy] : proxies) proxy->Detach();
  mResults.clear();
  mWaiting.clear();
  mOut.clear();
  for (auto& [id, exported] : exports)
    for (std::uint32_t i = 0; i < exported.refs; ++i) exported.object->Release();
}

bool ComConnection::Serve(int waitMs) { return Pump(waitMs); }

void ComConnection::Send(const ComFrame& frame) {
  if (!IsOpen()) return;
  mOut += EncodeComFrame(frame);
  Flush(0);
}

// Writes as much of mOut as the socket takes. With waitMs 0 it returns at the first WouldBlock and
// still answers true: the rest stays in mOut for the next Pump. False means the connection is
// closed.
bool ComConnection::Flush(int waitMs) {
  const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(waitMs);
  while (IsOpen() && !mOut.empty()) {
    const IoResult sent = mSocket.Send(mOut.data(), mOut.size());
    if (sent.status == IoStatus::Done) {
      mOut.erase(0, sent.bytes);
      continue;
    }
    if (sent.status != IoStatus::WouldBlock) {
      Close();
      return false;
    }
    const int left = MsLeft(deadline);
    if (left == 0) return true;
    pollfd waitFor{mSocket.Fd(), POLLOUT, 0};
    poll(&waitFor, 1, left);
  }
  return IsOpen();
}

// One round of input: flush, wait, read what is there, then handle each complete frame. Bytes of
// an unfinished frame stay in mReader for a later round.
bool ComConnection::Pump(int waitMs) {
  if (!IsOpen()) return false;
  if (!Flush(0)) return false;
  // Writability is watched only while output is pending; otherwise a writable socket would end
  // every wait at once.
  pollfd waitFor{mSocket.Fd(), static_cast<short>(POLLIN | (mOut.empty() ? 0 : POLLOUT)), 0};
  if (poll(&waitFor, 1, waitMs) <= 0) return IsOpen();
  if (!mOut.empty() && !Flush(0)) return false;
  unsigned char buffer[8192];
  for (;;) {
    const IoResult got = mSocket.Receive(buffer, sizeof buffer);
    if (got.status == IoStatus::WouldBlock) break;
    if (got.status != IoStatus::Done) {
      Close();
      return false;
    }
    mReader.Feed(buffer, got.bytes);
    // A short read means the socket is drained for now, which saves one more Receive just to see
    // WouldBlock.
    if (got.bytes < sizeof buffer) break;
  }
  std::string body;
  while (IsOpen() && mReader.Next(body)) Handle(body);
  if (mReader.Broken() && IsOpen()) {
    OutputDebugStringA("Automation channel: a stream that can no longer be framed; closing\n");
    Close();
  }
  return IsOpen();
}

void ComConnection::Handle(const std::string& body) {
  ComFrame frame;
  const ComFrameError error = DecodeComFrame(reinterpret_cast<const unsigned char*>(body.data()), body.size(), frame);
  if (error != ComFrameError::None) {
    // Decoding keeps the kind and call id even after an error, so a bad call can still be answered
    // and its caller need not wait for the timeout.
    if (frame.kind == ComFrameKind::Call && frame.callId != 0) {
      Refuse(frame, RefusalOf(error));
    } else {
      OutputDebugStringA("Automation channel: dropped a frame that does not decode\n");
    }
    return;
  }
  switch (frame.kind) {
    case ComFrameKind::Call: ServeCall(frame); break;
    case ComFrameKind::Result:
      // Only calls still waiting take a result; a late or unasked one is dropped.
      if (mWaiting.erase(frame.callId) == 1) mResults[frame.callId] = std::move(frame);
      break;
    case ComFrameKind::Release: TakeRelease(frame); break;
  }
}

void ComConnection::Refuse(const ComFrame& call, HRESULT hr) {
  char line[128];
  std::snprintf(line, sizeof line, "Automation channel: refused a call (0x%08X)\n", static_cast<unsigned>(hr));
  OutputDebugStringA(line);
  Answer(call.callId, hr, nullptr);
}

// A null value goes out as a default ComValue, as a result frame has exactly one value.
void ComConnection::Answer(std::uint32_t callId, HRESULT hr, const VARIANT* value) {
  ComFrame result;
  result.kind = ComFrameKind::Result;
  result.callId = callId;
  result.hr = hr;
  result.args.push_back(value ? ToWire(*value) : ComValue{});
  Send(result);
}

// Runs one incoming call and answers it, unless the connection closed meanwhile. Refusals go
// through Refuse so that they are logged; other outcomes, failures included, go straight to
// Answer.
void ComConnection::ServeCall(const ComFrame& call) {
  const auto found = mExports.find(call.object);
  if (found == mExports.end()) return Refuse(call, DISP_E_UNKNOWNINTERFACE);
  IDispatch* object = found->second.object;
  // The call itself may make the peer's references go away, through a release frame or Close; this
  // one keeps the object alive until the end.
  object->AddRef();
  DISPID member = call.dispId;
  HRESULT hr = S_OK;
  if (call.byName) {
    std::u16string name = Utf16FromAnsi(call.name.data(), call.name.size());
    LPOLESTR names[] = {name.data()};
    hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
  }
  // A lookup without a call. It needs a name: flags of 0 with a plain DISPID answer E_INVALIDARG.
  if (SUCCEEDED(hr) && call.flags == 0) {
    VARIANT id;
    VariantInit(&id);
    id.vt = VT_I4;
    id.lVal = call.byName ? member : 0;
    hr = call.byName ? S_OK : E_INVALIDARG;
    if (IsOpen()) Answer(call.callId, hr, &id);
    object->Release();
    return;
  }
  std::vector<VARIANT> args(call.args.size());
  // All are made empty first, so the clearing loop below is valid even if conversion stops
  // halfway.
  for (VARIANT& arg : args) VariantInit(&arg);
  // The wire has the first argument first, Invoke wants it last: of three, wire argument 0 goes to
  // args[2] and 2 to args[0].
  for (std::size_t k = 0; k < call.args.size() && SUCCEEDED(hr); ++k)
    hr = FromWire(call.args[k], args[call.args.size() - 1 - k]);
  VARIANT result;
  VariantInit(&result);
  if (SUCCEEDED(hr)) {
    DISPID put = DISPID_PROPERTYPUT;
    DISPPARAMS params{args.data(), nullptr, static_cast<UINT>(args.size()), 0};
    // A put names its value, which is args[0], the last argument on the wire.
    if (call.flags & DISPATCH_PROPERTYPUT) {
      params.rgdispidNamedArgs = &put;
      params.cNamedArgs = 1;
    }
    UINT argError = 0;
    hr = object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, call.flags, &params, &result, nullptr, &argError);
  }
  for (VARIANT& arg : args) VariantClear(&arg);
  if (IsRefusal(hr)) {
    Refuse(call, hr);
  } else if (IsOpen()) {
    // Answer must come before the VariantClear below: ToWire takes the peer's own reference on a
    // returned object while the result still holds it.
    Answer(call.callId, hr, &result);
  }
  VariantClear(&result);
  object->Release();
}

// Gives back references the peer held. A count above what it holds is refused whole: with 3 held,
// a release of 2 leaves 1, and a release of 4 changes nothing.
void ComConnection::TakeRelease(const ComFrame& release) {
  const auto found = mExports.find(release.object);
  if (found == mExports.end() || release.count == 0 || release.count > found->second.refs) {
    OutputDebugStringA("Automation channel: refused a release of references never given\n");
    return;
  }
  IDispatch* object = found->second.object;
  found->second.refs -= release.count;
  // The entry is settled before the first Release, since that may run code that comes back to
  // mExports.
  if (found->second.refs == 0) mExports.erase(found);
  for (std::uint32_t i = 0; i < release.count; ++i) object->Release();
}

// The entry goes first, so the same id arriving later gets a new proxy and not the dying one. A
// proxy that was sent no references, such as an unsent root, has none to return.
void ComConnection::ProxyGone(std::uint32_t id, std::uint32_t remoteRefs) {
  mProxies.erase(id);
  if (remoteRefs == 0 || !IsOpen()) return;
  ComFrame release;
  release.kind = ComFrameKind::Release;
  release.object = id;
  release.count = remoteRefs;
  Send(release);
}

// One proxy per remote id, with a local reference for the caller. transferred says that the peer
// counted a reference for this value, which the proxy must later give back.
IDispatch* ComConnection::ProxyFor(std::uint32_t id, bool transferred) {
  const auto found = mProxies.find(id);
  if (found != mProxies.end()) {
    found->second->AddRef();
    if (transferred) found->second->AddTransferred();
    return found->second;
  }
  ComProxy* proxy = new ComProxy(this, id, transferred ? 1 : 0);
  // The map takes no reference of its own; otherwise the proxy could not die and report through
  // ProxyGone.
  mProxies[id] = proxy;
  return proxy;
}

// Makes the wire form of a value. It has a lasting effect for objects, as each one exported adds a
// reference that only a release frame or Close takes back. Text is cut at kMaxComText units, and
// types not handled here go as VT_EMPTY.
ComValue ComConnection::ToWire(const VARIANT& value) {
  ComValue out;
  out.type = value.vt;
  switch (value.vt) {
    case VT_I4:
    case VT_INT: out.number = value.lVal; break;
    case VT_BSTR:
      out.nullText = value.bstrVal == nullptr;
      out.text.assign(value.bstrVal ? value.bstrVal : u"", SysStringLen(value.bstrVal));
      if (out.text.size() > kMaxComText) out.text.resize(kMaxComText);
      break;
    case VT_DISPATCH: {
      IDispatch* object = value.pdispVal;
      if (!object) break;
      auto* proxy = dynamic_cast<ComProxy*>(object);
      // A proxy of this same connection goes home as its plain id, with no reference counted. One
      // from another connection is exported like any local object.
      if (proxy && proxy->mConnection == this) {
        out.object = proxy->mId;
        break;
      }
      // One reference held here for each reference sent.
      object->AddRef();
      // An object already exported keeps its id, so the peer sees one proxy for it: sent twice, it
      // is one entry with refs 2.
      for (auto& [id, exported] : mExports) {
        if (exported.object != object) continue;
        ++exported.refs;
        out.object = id | kComSenderObject;
        return out;
      }
      const std::uint32_t id = mNextExport++;
      mExports[id] = Export{object, 1};
      out.object = id | kComSenderObject;
      break;
    }
    default: out.type = VT_EMPTY; break;
  }
  return out;
}

// The reverse of ToWire; the caller owns what out holds and clears it.
HRESULT ComConnection::FromWire(const ComValue& value, VARIANT& out) {
  VariantInit(&out);
  switch (value.type) {
    case VT_EMPTY: return S_OK;
    case VT_I4:
    case VT_INT:
      out.vt = value.type;
      out.lVal = value.number;
      return S_OK;
    case VT_BSTR:
      out.vt = VT_BSTR;
      out.bstrVal =
          value.nullText ? nullptr : SysAllocStringLen(value.text.data(), static_cast<UINT>(value.text.size()));
      return value.nullText || out.bstrVal ? S_OK : E_OUTOFMEMORY;
    case VT_DISPATCH: {
      out.vt = VT_DISPATCH;
      if (value.object == 0) return S_OK;
      const std::uint32_t id = value.object & ~kComSenderObject;
      // The flag is set from the sender's view: set, the object lives over there and needs a
      // proxy; clear, it is one of this side's own exports coming home.
      if (value.object & kComSenderObject) {
        out.pdispVal = ProxyFor(id, true);
        return S_OK;
      }
      const auto found = mExports.find(id);
      if (found == mExports.end()) {
        // Back to empty, so that clearing out after the failure is harmless.
        VariantInit(&out);
        return DISP_E_UNKNOWNINTERFACE;
      }
      out.pdispVal = found->second.object;
      out.pdispVal->AddRef();
      return S_OK;
    }
    default: return DISP_E_BADVARTYPE;
  }
}

// Sends a call and waits for its result, serving other traffic meanwhile. result is emptied at
// once, so it is valid on every early return.
HRESULT ComConnection::Call(ComFrame& call, const DISPPARAMS* params, VARIANT* result) {
  if (result) VariantInit(result);
  if (!IsOpen()) return RPC_E_DISCONNECTED;
  call.kind = ComFrameKind::Call;
  call.callId = mNextCall++;
  call.args.clear();
  // On the wire the arguments go first one first.
  const UINT count = params ? params->cArgs : 0;
  for (UINT k = 0; k < count; ++k) call.args.push_back(ToWire(params->rgvarg[count - 1 - k]));
  const std::uint32_t id = call.callId;
  // Registered before sending, because Handle drops results whose id is not waiting.
  mWaiting.insert(id);
  Send(call);
  const Steady::time_point deadline = Steady::now() + std::chrono::milliseconds(gSettings.callTimeoutMs);
  for (;;) {
    const auto done = mResults.find(id);
    if (done != mResults.end()) {
      ComFrame answer = std::move(done->second);
      mResults.erase(done);
      VARIANT value;
      // A decoded result frame has exactly one value, so args[0] exists.
      const HRESULT converted = FromWire(answer.args[0], value);
      if (result)
        *result = value;
      else
        VariantClear(&value);
      return FAILED(converted) ? converted : answer.hr;
    }
    if (!IsOpen()) return RPC_E_DISCONNECTED;
    const int left = MsLeft(deadline);
    if (left == 0) {
      // From here on a late result is dropped by Handle instead of staying in mResults.
      mWaiting.erase(id);
      return RPC_E_TIMEOUT;
    }
    // While it waits, calls to this process on any connection are served.
    ServeComConnections(left);
  }
}

void ServeComConnections(int waitMs) {
  std::vector<pollfd> fds;
  for (ComConnection* connection : Connections())
    if (connection->IsOpen()) fds.push_back(pollfd{connection->Fd(), POLLIN, 0});
  // With no open connection it returns at once, without waiting out waitMs.
  if (fds.empty()) return;
  if (waitMs > 0) poll(fds.data(), fds.size(), waitMs);
  // A call served may open or close connections: walk by position.
  for (std::size_t i = 0; i < Connections().size(); ++i)
    if (Connections()[i]->IsOpen()) Connections()[i]->Serve(0);
}

HRESULT InvokeByName(IDispatch* object, const char* name, WORD flags, DISPPARAMS* params, VARIANT* result) {
  if (!object || !name) return E_POINTER;
  // A proxy sends the name along with the call, so lookup and call take a single round trip.
  if (auto* proxy = dynamic_cast<ComProxy*>(object)) return proxy->InvokeNamed(name, flags, params, result);
  std::u16string wide = Utf16FromAnsi(name, std::strlen(name));
  LPOLESTR names[] = {wide.data()};
  DISPID member = DISPID_UNKNOWN;
  const HRESULT hr = object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &member);
  if (FAILED(hr)) return hr;
  UINT argError = 0;
  return object->Invoke(member, IID_NULL, LOCALE_USER_DEFAULT, flags, params, result, nullptr, &argError);
}

}  // namespace Platform
