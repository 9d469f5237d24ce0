#pragma once
// The object model the automation objects are built on: reference counting
// roots, dual-interface dispatch served from a registered type library, the
// creatable object wrapper and the module's lock count.
#include <atomic>

#include "Com/Automation.h"
#include "Com/TypeLibrary.h"

// The module: how many objects of this program are alive. Changed with
// interlocked operations, as objects may go from any thread.
class CComModule {
 public:
  LONG Lock() { return ++mLocks; }
  LONG Unlock() { return --mLocks; }
  LONG GetLockCount() const { return mLocks.load(); }

 private:
  std::atomic<LONG> mLocks{0};
};

// The program's one module.
CComModule& AtlModule();

class CComSingleThreadModel {
 public:
  static ULONG Increment(LONG* value) { return static_cast<ULONG>(++*value); }
  static ULONG Decrement(LONG* value) { return static_cast<ULONG>(--*value); }
};

template <class ThreadModel>
class CComObjectRootEx {
 public:
  ULONG InternalAddRef() { return ThreadModel::Increment(&mRefCount); }
  ULONG InternalRelease() { return ThreadModel::Decrement(&mRefCount); }

 protected:
  LONG mRefCount = 0;
};

template <class T, const CLSID* Clsid>
class CComCoClass {
 public:
  static const CLSID& GetObjectCLSID() { return *Clsid; }
};

// Finds an interface's description in the registered type library each time,
// so a library registered after an object was made still serves it.
class CComTypeInfoHolder {
 public:
  CComTypeInfoHolder(const IID* iid, const GUID* libid, WORD major, WORD minor)
      : mIid(iid), mLibid(libid), mMajor(major), mMinor(minor) {}

  HRESULT GetTI(LCID, ITypeInfo** info) const { return LoadRegTypeInfo(*mLibid, mMajor, mMinor, *mIid, info); }
  HRESULT GetIDsOfNames(LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) const;
  HRESULT Invoke(IDispatch* self, DISPID member, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) const;

 private:
  const IID* mIid;
  const GUID* mLibid;
  WORD mMajor;
  WORD mMinor;
};

template <class T, const IID* Iid, const GUID* Libid, WORD Major = 1, WORD Minor = 0,
          class TypeInfoHolder = CComTypeInfoHolder>
class IDispatchImpl : public T {
 public:
  static const IID& InterfaceId() { return *Iid; }

  HRESULT GetTypeInfoCount(UINT* count) override {
    if (!count) return E_POINTER;
    *count = 1;
    return S_OK;
  }
  HRESULT GetTypeInfo(UINT index, LCID lcid, ITypeInfo** info) override {
    if (!info) return E_POINTER;
    *info = nullptr;
    if (index != 0) return DISP_E_BADINDEX;
    return Holder().GetTI(lcid, info);
  }
  HRESULT GetIDsOfNames(REFIID, LPOLESTR* names, UINT count, LCID lcid, DISPID* ids) override {
    return Holder().GetIDsOfNames(names, count, lcid, ids);
  }
  HRESULT Invoke(DISPID member, REFIID, LCID lcid, WORD flags, DISPPARAMS* params, VARIANT* result,
                 EXCEPINFO* exception, UINT* argError) override {
    return Holder().Invoke(this, member, lcid, flags, params, result, exception, argError);
  }

 protected:
  ~IDispatchImpl() = default;

 private:
  static const TypeInfoHolder& Holder() {
    static const TypeInfoHolder holder(Iid, Libid, Major, Minor);
    return holder;
  }
};

// A live object: counts in the module while it exists and deletes itself when
// its last reference goes. QueryInterface answers IUnknown, IDispatch and the
// object's own interface, all the same pointer.
template <class Base>
class CComObject final : public Base {
 public:
  CComObject() { AtlModule().Lock(); }
  ~CComObject() { AtlModule().Unlock(); }
  CComObject(const CComObject&) = delete;
  CComObject& operator=(const CComObject&) = delete;

  // A new object with no reference yet.
  static HRESULT CreateInstance(CComObject** object) {
    if (!object) return E_POINTER;
    *object = new CComObject();
    return S_OK;
  }

  ULONG AddRef() override { return this->InternalAddRef(); }
  ULONG Release() override {
    const ULONG left = this->InternalRelease();
    if (left == 0) delete this;
    return left;
  }
  HRESULT QueryInterface(REFIID iid, void** object) override {
    if (!object) return E_POINTER;
    *object = nullptr;
    if (iid != IID_IUnknown && iid != IID_IDispatch && iid != Base::InterfaceId()) return E_NOINTERFACE;
    *object = static_cast<IDispatch*>(this);
    AddRef();
    return S_OK;
  }
};
