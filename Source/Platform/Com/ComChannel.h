#pragma once
// Automation objects called from another process over a local connection
// (one end of a socket pair or any connected stream socket). The frames are
// those of ComFrames.h.
//
// Each side may export objects: the root given when the connection is made
// (object 1), and every object it passes as a value. The other side sees an
// exported object as a proxy IDispatch whose calls travel as frames. Each
// reference that crosses the connection is counted: the exporting side holds
// one reference on its object per reference sent, and a proxy gives all of
// its references back in one release frame when its last local reference
// goes. When the connection closes, the exporting side releases every
// reference the other side still held, and proxies answer RPC_E_DISCONNECTED.
//
// Everything runs on the calling thread: calls that arrive are served by
// Serve (the main loop serves every open connection between ticks, see
// ServeComConnections), and a caller waiting for its result serves the calls
// that arrive meanwhile. A result that takes longer than the setting
// callTimeoutMs (real time, as the wait is on the socket) gives RPC_E_TIMEOUT.
//
// Calls from the other side are outside input: a frame that does not decode,
// an unknown object, name or DISPID, or a wrong argument count or type is
// answered with its error (DISP_E_UNKNOWNINTERFACE for an object id this side
// never exported, DISP_E_BADVARTYPE for a bad value type, DISP_E_PARAMNOTFOUND
// for other bad call bodies, else what the object's Invoke answers) and
// changes nothing; a stream that can no longer be framed closes the
// connection. Refusals are logged to the debug output without arguments.
#include <chrono>
#include <cstdint>
#include <map>
#include <set>
#include <string>

#include "Com/Automation.h"
#include "Com/ComFrames.h"
#include "Net/Socket.h"

namespace Platform {

struct ComChannelSettings {
  std::uint32_t callTimeoutMs = 30000;
};
const ComChannelSettings& GetComChannelSettings();
void ConfigureComChannels(const ComChannelSettings& settings);

class ComProxy;

class ComConnection {
 public:
  // Takes the connected socket; root (may be null) is exported as object 1
  // for the connection's life.
  ComConnection(int fd, IDispatch* root);
  ~ComConnection();
  ComConnection(const ComConnection&) = delete;
  ComConnection& operator=(const ComConnection&) = delete;

  bool IsOpen() const { return mSocket.IsOpen(); }
  int Fd() const { return mSocket.Fd(); }
  // A proxy for the other side's root object (a new reference); null once closed.
  IDispatch* GetRemoteRoot();
  // Serves the frames that arrived, waiting up to waitMs for the first; false once closed.
  bool Serve(int waitMs);
  // Releases what the other side held and disconnects the proxies.
  void Close();

  // References the other side holds on this side's objects, root included.
  std::uint32_t HeldByPeer() const;

  // Used by proxies.
  HRESULT Call(ComFrame& call, const DISPPARAMS* params, VARIANT* result);
  void ProxyGone(std::uint32_t id, std::uint32_t remoteRefs);

 private:
  struct Export {
    IDispatch* object = nullptr;
    std::uint32_t refs = 0;
  };

  bool Pump(int waitMs);
  bool Flush(int waitMs);
  void Handle(const std::string& body);
  void ServeCall(const ComFrame& call);
  void Answer(std::uint32_t callId, HRESULT hr, const VARIANT* value);
  void Refuse(const ComFrame& call, HRESULT hr);
  void TakeRelease(const ComFrame& release);
  void Send(const ComFrame& frame);
  // Values to and from the wire; an object sent is exported (one reference).
  ComValue ToWire(const VARIANT& value);
  HRESULT FromWire(const ComValue& value, VARIANT& out);
  IDispatch* ProxyFor(std::uint32_t id, bool transferred);

  Socket mSocket;
  ComFrameReader mReader;
  std::string mOut;
  std::map<std::uint32_t, Export> mExports;
  std::uint32_t mNextExport = kComRootObject + 1;
  std::map<std::uint32_t, ComProxy*> mProxies;
  std::map<std::uint32_t, ComFrame> mResults;
  std::set<std::uint32_t> mWaiting;
  std::uint32_t mNextCall = 1;
};

// Serves every open connection of the process, waiting up to waitMs for the
// first frame; the main loop calls it between ticks.
void ServeComConnections(int waitMs);

// A call by member name: on a proxy one round trip, elsewhere GetIDsOfNames
// then Invoke. Arguments as Invoke takes them (last first).
HRESULT InvokeByName(IDispatch* object, const char* name, WORD flags, DISPPARAMS* params, VARIANT* result);

}  // namespace Platform
