/*
 * Gives the calls shared by device resources one counting implementation, and three final classes
 * add the calls of their own kind. A test picks the starting count, hands the object to the code
 * under test and reads the public count afterwards. Nearly all the other calls just answer success
 * or zero and leave the caller's output as it was.
 */
#pragma once
// Device resources that count their references and live on the test's stack, to show that a
// wrapper releases what it holds once.
#include "D3D/D3D9Interfaces.h"

namespace Support {

template <class Interface, D3DRESOURCETYPE kType>
class CountedResource : public Interface {
 public:
  explicit CountedResource(ULONG held) : references(held) {}
  ULONG references;

  HRESULT QueryInterface(REFIID, void**) override { return E_NOINTERFACE; }
  ULONG AddRef() override { return ++references; }
  // Reaching zero deletes nothing, so the object can sit on the stack and its count can still be
  // read. The count is unsigned: one release too many turns 0 into the largest ULONG.
  ULONG Release() override { return --references; }
  HRESULT GetDevice(IDirect3DDevice9**) override { return D3D_OK; }
  HRESULT SetPrivateData(REFGUID, const void*, DWORD, DWORD) override { return D3D_OK; }
  HRESULT GetPrivateData(REFGUID, void*, DWORD*) override { return D3D_OK; }
  HRESULT FreePrivateData(REFGUID) override { return D3D_OK; }
  DWORD SetPriority(DWORD) override { return 0; }
  DWORD GetPriority() override { return 0; }
  void PreLoad() override {}
  D3DRESOURCETYPE GetType() override { return kType; }
};

class CountedSurface final : public CountedResource<IDirect3DSurface9, D3DRTYPE_SURFACE> {
 public:
  using CountedResource::CountedResource;
  HRESULT GetDesc(D3DSURFACE_DESC*) override { return D3D_OK; }
  HRESULT LockRect(D3DLOCKED_RECT*, const RECT*, DWORD) override { return D3D_OK; }
  HRESULT UnlockRect() override { return D3D_OK; }
};

class CountedVertexBuffer final : public CountedResource<IDirect3DVertexBuffer9, D3DRTYPE_VERTEXBUFFER> {
 public:
  using CountedResource::CountedResource;
  // Offset and size are ignored: each lock gives the start of the same 16 bytes, so a caller must
  // write no more than that.
  HRESULT Lock(UINT, UINT, void** data, DWORD) override {
    *data = bytes;
    return D3D_OK;
  }
  HRESULT Unlock() override { return D3D_OK; }
  HRESULT GetDesc(D3DVERTEXBUFFER_DESC*) override { return D3D_OK; }
  unsigned char bytes[16] = {};
};

class CountedIndexBuffer final : public CountedResource<IDirect3DIndexBuffer9, D3DRTYPE_INDEXBUFFER> {
 public:
  using CountedResource::CountedResource;
  HRESULT Lock(UINT, UINT, void**, DWORD) override { return D3D_OK; }
  HRESULT Unlock() override { return D3D_OK; }
  // 64 bytes of 16-bit indices describe a buffer of 32 indices.
  HRESULT GetDesc(D3DINDEXBUFFER_DESC* desc) override {
    *desc = D3DINDEXBUFFER_DESC{D3DFMT_INDEX16, D3DRTYPE_INDEXBUFFER, 0, D3DPOOL_MANAGED, 64};
    return D3D_OK;
  }
};

}  // namespace Support
