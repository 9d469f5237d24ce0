#pragma once
// The D3DX helper interfaces the wrapper records forward to: drawing sprites and rendering into a
// surface. As with the resource interfaces, no runtime stands behind them here; an object that
// implements them is handed to the record that holds it.
#include "Com/Unknown.h"
#include "D3D/D3D9Interfaces.h"
#include "D3D/D3DX.h"

struct D3DVIEWPORT9 {
  DWORD X = 0;
  DWORD Y = 0;
  DWORD Width = 0;
  DWORD Height = 0;
  float MinZ = 0.0f;
  float MaxZ = 1.0f;
};

struct ID3DXSprite : IUnknown {
  // Bracket a batch of draws; a draw outside one stands on its own.
  virtual HRESULT Begin() = 0;
  virtual HRESULT End() = 0;
  // The texture's source rectangle (null: all of it), scaled, turned by `rotation` radians about
  // the centre, moved by the translation, modulated by the colour.
  virtual HRESULT Draw(IDirect3DTexture9* texture, const RECT* source, const D3DXVECTOR2* scaling,
                       const D3DXVECTOR2* rotationCentre, float rotation, const D3DXVECTOR2* translation,
                       D3DCOLOR color) = 0;
  virtual HRESULT DrawTransform(IDirect3DTexture9* texture, const RECT* source, const D3DXMATRIX* transform,
                                D3DCOLOR color) = 0;
};

// Filters for making the smaller levels of a texture.
constexpr DWORD D3DX_FILTER_NONE = 1;
constexpr DWORD D3DX_FILTER_BOX = 5;
constexpr DWORD D3DX_DEFAULT = 0xFFFFFFFFu;

struct ID3DXRenderToSurface : IUnknown {
  virtual HRESULT GetDesc(D3DSURFACE_DESC* desc) = 0;
  virtual HRESULT BeginScene(IDirect3DSurface9* surface, const D3DVIEWPORT9* viewport) = 0;
  // With a filter other than D3DX_FILTER_NONE, the smaller levels of a texture drawn into are
  // made again from its top level (here always by a box filter).
  virtual HRESULT EndScene(DWORD mipFilter) = 0;
};
