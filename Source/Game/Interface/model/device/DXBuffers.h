/*
 * Adds locking and descriptions to the owning resource wrapper, for vertex and index buffers
 * alike. The shared template forwards to the held interface or answers D3DERR_INVALIDCALL without
 * one, while ownership and release stay with CDXResource.
 */
#pragma once
// The wrapper library's vertex and index buffers: each owns one Direct3D buffer interface.
#include "D3D/D3D9Interfaces.h"
#include "model/device/DXObject.h"

template <class Interface, class Description>
class CDXBuffer : public CDXResource<Interface> {
 public:
  using CDXResource<Interface>::CDXResource;

  HRESULT Lock(UINT offset, UINT size, void** data, DWORD flags) {
    return this->mInterface ? this->mInterface->Lock(offset, size, data, flags) : D3DERR_INVALIDCALL;
  }
  HRESULT Unlock() { return this->mInterface ? this->mInterface->Unlock() : D3DERR_INVALIDCALL; }
  HRESULT GetDesc(Description* desc) { return this->mInterface ? this->mInterface->GetDesc(desc) : D3DERR_INVALIDCALL; }
};

class CVertexBuffer8 : public CDXBuffer<IDirect3DVertexBuffer9, D3DVERTEXBUFFER_DESC> {
 public:
  using CDXBuffer::CDXBuffer;
  // Lends the pointer without adding a reference, so it must not be used past the wrapper's hold
  // on it.
  operator IDirect3DVertexBuffer9*() const { return mInterface; }
  // Answers the wrapper itself, so an arrow call still goes through the null checks.
  CVertexBuffer8* operator->() { return this; }
};

class CIndexBuffer8 : public CDXBuffer<IDirect3DIndexBuffer9, D3DINDEXBUFFER_DESC> {
 public:
  using CDXBuffer::CDXBuffer;
  operator IDirect3DIndexBuffer9*() const { return mInterface; }
  CIndexBuffer8* operator->() { return this; }
};
