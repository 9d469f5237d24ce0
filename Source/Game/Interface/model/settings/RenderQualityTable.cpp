/*
 * Holds the tuning numbers and hands out copies of them, a whole row by index or a blend of two
 * neighbouring rows; an index outside the table lands on its nearest end row.
 */
#include "model/settings/RenderQualityTable.h"

#include <algorithm>
#include <cmath>

const float RenderQualityTable[kQualityRows][kQualityColumns] = {
    {0, 0, 0, 0, 2000, 0, 1, 1, 1, 0.6f},         {50, 0, 0, 200, 2500, 0, 1, 1, 1, 0.65f},
    {100, 40, 100, 300, 2750, 0, 1, 1, 1, 0.7f},  {200, 40, 150, 450, 2950, 4, 1, 2, 2, 0.8f},
    {400, 60, 200, 600, 3150, 8, 2, 3, 3, 0.9f},  {600, 80, 200, 900, 3350, 16, 4, 4, 4, 1},
    {800, 100, 200, 1200, 3550, 25, 6, 4, 4, 1},  {1000, 150, 200, 1500, 3750, 32, 8, 4, 4, 1},
    {1200, 200, 200, 2000, 3950, 32, 8, 4, 4, 1},
};

QualityRow QualityRowOf(int row) {
  const float* values = RenderQualityTable[std::clamp(row, 0, kQualityRows - 1)];
  QualityRow out;
  std::copy(values, values + kQualityColumns, out.begin());
  return out;
}

QualityRow QualityRowAt(float place) {
  // NaN and both infinities read the first row: std::clamp would pass NaN through, and converting
  // NaN to int is undefined.
  const float held = std::isfinite(place) ? std::clamp(place, 0.0f, static_cast<float>(kQualityRows - 1)) : 0.0f;
  const int below = static_cast<int>(std::floor(held));
  const float share = held - static_cast<float>(below);
  QualityRow out = QualityRowOf(below);
  if (share <= 0.0f) return out;
  const QualityRow above = QualityRowOf(below + 1);
  // Place 2.5 blends rows 2 and 3 evenly, so column 0 becomes 100 + (200 - 100) * 0.5 = 150.
  for (int i = 0; i < kQualityColumns; ++i) out[i] += (above[i] - out[i]) * share;
  return out;
}
