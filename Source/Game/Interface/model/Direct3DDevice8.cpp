#include "model/Direct3DDevice8.h"

void CDirect3DDevice8::AdjustGamma(float first, float second, float third, float fourth) {
  mGamma[0] = first;
  mGamma[1] = second;
  mGamma[2] = third;
  mGamma[3] = fourth;
}
