#pragma once
// The plain Direct3D value records that the math types are laid out like.
#include "Win32/WinTypes.h"

// A packed colour: alpha in bits 24-31, red 16-23, green 8-15, blue 0-7.
using D3DCOLOR = DWORD;

struct D3DVECTOR {
  float x;
  float y;
  float z;
};

struct D3DCOLORVALUE {
  float r;
  float g;
  float b;
  float a;
};

// Row-major; row 4 holds the translation (points are row vectors: v' = v * M).
struct D3DMATRIX {
  union {
    struct {
      float _11, _12, _13, _14;
      float _21, _22, _23, _24;
      float _31, _32, _33, _34;
      float _41, _42, _43, _44;
    };
    float m[4][4];
  };
};

static_assert(sizeof(D3DVECTOR) == 12);
static_assert(sizeof(D3DCOLORVALUE) == 16);
static_assert(sizeof(D3DMATRIX) == 64);
