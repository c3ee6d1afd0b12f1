// A rectangular matrix of 32-bit integers stored row-major; the profile's series matrices use it
// (301 by 301, indexed [firstFactor, secondFactor]). A default matrix is 0 by 0.
#pragma once
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <vector>

class IntMatrix {
 public:
  IntMatrix() = default;
  // A rows x cols matrix of zeros. Negative sizes count as 0.
  IntMatrix(int rows, int cols);

  int rows() const { return m_rows; }
  int cols() const { return m_cols; }
  bool Contains(int row, int col) const { return row >= 0 && col >= 0 && row < m_rows && col < m_cols; }

  // Unchecked access (asserted in debug builds); check with Contains when the indices come from data.
  int32_t& operator()(int row, int col) {
    assert(Contains(row, col));
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col)];
  }
  int32_t operator()(int row, int col) const {
    assert(Contains(row, col));
    return m_cells[static_cast<std::size_t>(row) * static_cast<std::size_t>(m_cols) + static_cast<std::size_t>(col)];
  }
  // The cell, or 0 for indices outside the matrix.
  int32_t Get(int row, int col) const { return Contains(row, col) ? (*this)(row, col) : 0; }

  // All cells in row-major order.
  std::vector<int32_t>& cells() { return m_cells; }
  const std::vector<int32_t>& cells() const { return m_cells; }

  bool operator==(const IntMatrix&) const = default;

 private:
  int m_rows = 0;
  int m_cols = 0;
  std::vector<int32_t> m_cells;
};
