/*
 * Sizes the cells from m_rows and m_cols, which must be declared before m_cells.
 */
#include "core/int_matrix.h"

IntMatrix::IntMatrix(int rows, int cols)
    : m_rows(rows > 0 ? rows : 0),
      m_cols(cols > 0 ? cols : 0),
      m_cells(static_cast<std::size_t>(m_rows) * static_cast<std::size_t>(m_cols), 0) {}
