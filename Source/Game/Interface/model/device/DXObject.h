#pragma once
// The root of the Direct3D wrapper library's records, and the shared part of the wrappers that
// hold one Direct3D resource interface.
#include "D3D/D3D9Interfaces.h"
#include "Win32/WinTypes.h"

class CDXObject {
 public:
  CDXObject() = default;
  virtual ~CDXObject() = default;
  // Nothing to let go of in the base.
  virtual ULONG Release() { return 0; }
  static HRESULT DDERR(HRESULT code) { return code; }

 protected:
  // Copies of the derived wrappers would release one interface twice; see CDXResource.
  CDXObject(const CDXObject&) = default;
  CDXObject& operator=(const CDXObject&) = default;
};

// A wrapper that owns one reference to a Direct3D resource interface and forwards to it. The
// members that take or return data answer D3DERR_INVALIDCALL when no interface is held; the others
// answer 0 or do nothing, where the runtime would have been called through a null pointer.
//
// Wrappers are not copyable: a copy would hold the interface without a reference of its own while
// both destructors release it.
template <class Interface, class Base = CDXObject>
class CDXResource : public Base {
 public:
  CDXResource() = default;
  // Takes over one reference the caller holds (null for none).
  explicit CDXResource(Interface* held) : mInterface(held) {}
  ~CDXResource() override { CDXResource::Release(); }
  CDXResource(const CDXResource&) = delete;
  CDXResource& operator=(const CDXResource&) = delete;

  // 0 when nothing is held; else releases the interface, forgets it and answers the runtime.
  ULONG Release() override {
    if (mInterface == nullptr) return 0;
    Interface* held = mInterface;
    mInterface = nullptr;
    return held->Release();
  }

  // Replaces the held interface, releasing the previous one; takes over the caller's reference.
  void Set(Interface* held) {
    if (held == mInterface) return;
    Release();
    mInterface = held;
  }
  Interface* GetInterface() const { return mInterface; }
  operator int() const { return mInterface != nullptr ? 1 : 0; }

  HRESULT QueryInterface(REFIID iid, void** object) {
    return mInterface ? mInterface->QueryInterface(iid, object) : D3DERR_INVALIDCALL;
  }
  ULONG AddRef() { return mInterface ? mInterface->AddRef() : 0; }
  HRESULT GetDevice(IDirect3DDevice9** device) {
    return mInterface ? mInterface->GetDevice(device) : D3DERR_INVALIDCALL;
  }
  HRESULT SetPrivateData(REFGUID tag, const void* data, DWORD size, DWORD flags) {
    return mInterface ? mInterface->SetPrivateData(tag, data, size, flags) : D3DERR_INVALIDCALL;
  }
  HRESULT GetPrivateData(REFGUID tag, void* data, DWORD* size) {
    return mInterface ? mInterface->GetPrivateData(tag, data, size) : D3DERR_INVALIDCALL;
  }
  HRESULT FreePrivateData(REFGUID tag) { return mInterface ? mInterface->FreePrivateData(tag) : D3DERR_INVALIDCALL; }
  DWORD SetPriority(DWORD priority) { return mInterface ? mInterface->SetPriority(priority) : 0; }
  DWORD GetPriority() { return mInterface ? mInterface->GetPriority() : 0; }
  void PreLoad() {
    if (mInterface) mInterface->PreLoad();
  }
  // 0 (no resource type) when nothing is held.
  D3DRESOURCETYPE GetType() { return mInterface ? mInterface->GetType() : static_cast<D3DRESOURCETYPE>(0); }

 protected:
  Interface* mInterface = nullptr;
};
