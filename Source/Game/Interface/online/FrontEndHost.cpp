/*
 * Turns calls on the front end's host interface into calls by name on a served root object, and
 * registers the program that serves it. RegisterFrontEndHostInterface supplies AdaptHost, which
 * wraps a root in a FrontEndHostProxy. The proxy's forwarded methods pack their arguments into
 * VARIANTs and share Call, which returns the HRESULT of the invocation.
 */
#include "online/FrontEndHost.h"

#include <cstdint>

#include "Com/ComChannel.h"
#include "Com/ComServer.h"
#include "Com/Counted.h"
#include "Language/Language.h"
#include "Win32/Registry.h"

namespace {

// The host as this process sees it: entries 7 to 10 go to the served root.
class FrontEndHostProxy final : public Platform::Counted<IQLFrontEndHost> {
 public:
  // The proxy holds its own reference on the root until its destructor releases it, so mRoot stays
  // valid for every call.
  explicit FrontEndHostProxy(IDispatch* root) : mRoot(root) { mRoot->AddRef(); }
  ~FrontEndHostProxy() override { mRoot->Release(); }

  HRESULT GetHostState(LONG*) override { return E_NOTIMPL; }
  HRESULT Navigate(BSTR, BSTR) override { return E_NOTIMPL; }
  HRESULT ShowPage(BSTR, LONG) override { return E_NOTIMPL; }
  HRESULT MovePage(BSTR, LONG, LONG, LONG, LONG) override { return E_NOTIMPL; }

  HRESULT Attach(IDispatch* game) override {
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_DISPATCH;
    // Borrowed for the call: no AddRef here, and so no VariantClear afterwards.
    arg.pdispVal = game;
    return Call("Attach", &arg, 1);
  }
  HRESULT Shutdown() override { return Call("Shutdown", nullptr, 0); }
  HRESULT OpenPage(BSTR window, BSTR path, HWND parent, LONG x, LONG y, LONG width, LONG height) override {
    // Last argument first, as Invoke takes them.
    VARIANT args[7];
    // With the strings below, args[0] is height and args[6] is window, the reverse of the
    // signature.
    const LONG numbers[] = {height, width, y, x, static_cast<LONG>(reinterpret_cast<std::intptr_t>(parent))};
    for (int i = 0; i < 5; ++i) {
      VariantInit(&args[i]);
      args[i].vt = VT_I4;
      args[i].lVal = numbers[i];
    }
    VariantInit(&args[5]);
    args[5].vt = VT_BSTR;
    args[5].bstrVal = path;
    VariantInit(&args[6]);
    args[6].vt = VT_BSTR;
    args[6].bstrVal = window;
    return Call("OpenPage", args, 7);
  }
  HRESULT ClosePage(BSTR window) override {
    VARIANT arg;
    VariantInit(&arg);
    arg.vt = VT_BSTR;
    arg.bstrVal = window;
    return Call("ClosePage", &arg, 1);
  }

  bool Connected() const { return Platform::IsComServerConnected(mRoot); }

 private:
  // The arguments stay the caller's.
  HRESULT Call(const char* member, VARIANT* args, UINT count) {
    DISPPARAMS params{args, nullptr, count, 0};
    VARIANT result;
    VariantInit(&result);
    const HRESULT hr = Platform::InvokeByName(mRoot, member, DISPATCH_METHOD, &params, &result);
    // The result is not used, but it may own a string or an object that must be freed.
    VariantClear(&result);
    return hr;
  }

  void* Find(REFIID iid) override { return iid == IID_IQLFrontEndHost ? static_cast<IQLFrontEndHost*>(this) : nullptr; }

  IDispatch* mRoot;
};

IUnknown* AdaptHost(IDispatch* root) { return new FrontEndHostProxy(root); }

}  // namespace

void RegisterFrontEndHostInterface() { Platform::RegisterComInterface(IID_IQLFrontEndHost, AdaptHost); }

// A null host, or one that is not this proxy, reads as not connected.
bool IsFrontEndConnected(IQLFrontEndHost* host) {
  auto* proxy = dynamic_cast<FrontEndHostProxy*>(host);
  return proxy && proxy->Connected();
}

bool RegisterFrontEnd(const std::string& commandLine) {
  if (!Platform::RegisterComServer(CLSID_QLFrontEndHost, commandLine)) return false;
  const std::string key = std::string("SOFTWARE\\Microsoft\\") + Language::TextOrMark(27530);
  HKEY handle = nullptr;
  // Opens the key if it already exists, so registering again overwrites the value.
  if (RegCreateKeyA(HKEY_LOCAL_MACHINE, key.c_str(), &handle) != ERROR_SUCCESS) return false;
  static constexpr char kVersion[] = "6.0";
  const std::string value = Language::TextOrMark(27531);
  // The size is 4 bytes, since sizeof counts the terminating zero that REG_SZ data includes.
  const LONG written =
      RegSetValueExA(handle, value.c_str(), 0, REG_SZ, reinterpret_cast<const BYTE*>(kVersion), sizeof kVersion);
  RegCloseKey(handle);
  return written == ERROR_SUCCESS;
}
