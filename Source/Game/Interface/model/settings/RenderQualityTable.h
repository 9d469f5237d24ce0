#pragma once
// The quality rows the render settings are tuned by, cheapest first: the governor writes a row as
// the frame rate allows, and each settings level writes the rows at its place along the table.
#include <array>

// Columns 0-4 are distances in feet (written in inches), 5 the detail count (the trees that sway),
// 6 the moving golfers, 7 and 8 the rain and fog levels, 9 the blade density.
constexpr int kQualityRows = 9;
constexpr int kQualityColumns = 10;
extern const float RenderQualityTable[kQualityRows][kQualityColumns];

using QualityRow = std::array<float, kQualityColumns>;

// The parts of a row the settings take (CRenderSettings::TakeQualityRow).
enum QualityColumnsE : unsigned {
  QUALITY_DISTANCES = 1,  // columns 0-4: the tree levels of detail and the patch clip
  QUALITY_COUNTS = 2,     // 5-6: the trees that sway and the golfers that move
  QUALITY_WEATHER = 4,    // 7-8: the rain and fog levels
  QUALITY_BLADES = 8,     // 9: the blade density
  QUALITY_ALL = 15,
};

// Row n of the table (held to the rows there are).
QualityRow QualityRowOf(int row);
// The row at a place along the table (0 the first row, kQualityRows - 1 the last), each column
// between the two rows either side by how far the place lies between them.
QualityRow QualityRowAt(float place);
