#pragma once

// Where the board draws a cell, in twips: column 1 at the left, row 1 at the bottom, 720 a
// cell. Each test that places or finds a picture goes through these.
namespace testing_support {

inline constexpr int kCasilla = 720;
inline constexpr int cellLeft(int column) { return 240 + kCasilla * (column - 1); }
inline constexpr int cellTop(int row) { return 3840 - kCasilla * (row - 1); }
// The middle of a cell's picture, where a pointer aims.
inline constexpr int cellCentreX(int column) { return cellLeft(column) + 246; }
inline constexpr int cellCentreY(int row) { return cellTop(row) + 246; }
// The column and row whose cell starts at left, top; 0 where it is not the start of a cell.
inline constexpr int columnAt(int left) {
  const int c = (left - 240) / kCasilla + 1;
  return c >= 1 && c <= 7 && cellLeft(c) == left ? c : 0;
}
inline constexpr int rowAt(int top) {
  const int r = (3840 - top) / kCasilla + 1;
  return r >= 1 && r <= 6 && cellTop(r) == top ? r : 0;
}

}  // namespace testing_support
