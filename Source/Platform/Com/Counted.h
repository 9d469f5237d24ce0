#pragma once
// The reference counting and interface query of this platform's own COM objects (proxies, type
// descriptions, filter graphs, the device's memory objects): one place, so every object counts
// and answers alike. The automation objects keep their own model (Com/Atl.h).
#include <atomic>

#include "Com/Automation.h"
#include "Com/Unknown.h"

namespace Platform {

// An object of one or more interfaces, counted from 1 (the creator's reference), that deletes
// itself when its last reference goes. It answers IUnknown with its first interface; an object
// that answers more says so in Find. Work to do when the object goes belongs in its destructor.
template <class First, class... Others>
class Counted : public First, public Others... {
 public:
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (object == nullptr) return E_POINTER;
    *object = iid == IID_IUnknown ? static_cast<First*>(this) : Find(iid);
    if (*object == nullptr) return E_NOINTERFACE;
    AddRef();
    return S_OK;
  }
  ULONG AddRef() override { return ++mReferences; }
  ULONG Release() override {
    const ULONG left = --mReferences;
    if (left == 0) delete this;
    return left;
  }

 protected:
  Counted() = default;
  virtual ~Counted() = default;
  Counted(const Counted&) = delete;
  Counted& operator=(const Counted&) = delete;

  // The interface, other than IUnknown, that answers iid; null for none.
  virtual void* Find(REFIID) { return nullptr; }

 private:
  // A type description or proxy may be let go from another thread than the one that took it.
  std::atomic<ULONG> mReferences{1};
};

// The usual Find of an automation object: IDispatch is the object itself.
template <class Interface>
class CountedDispatch : public Counted<Interface> {
 protected:
  void* Find(REFIID iid) override { return iid == IID_IDispatch ? static_cast<Interface*>(this) : nullptr; }
};

}  // namespace Platform
