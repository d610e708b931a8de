#pragma once

#include "engine/math/Math.h"
#include "engine/ui/LayoutGroup.h"

namespace fr
{

// Children in cells of one size, filled row by row from the top-left. The column count follows
// the width unless a fixed number of columns or rows is asked for.
class GridLayoutGroup : public LayoutGroup
{
public:
    enum class EnConstraint
    {
        Flexible,
        FixedColumnCount,
        FixedRowCount,
    };

    Vec2 GetCellSize() const { return m_cellSize; }
    void SetCellSize(Vec2 size) { m_cellSize = size; }
    Vec2 GetSpacing() const { return m_spacing; }
    void SetSpacing(Vec2 spacing) { m_spacing = spacing; }
    EnConstraint GetConstraint() const { return m_constraint; }
    void SetConstraint(EnConstraint constraint, int count = 1);

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    // Columns and rows for the current width.
    void GetCellCounts(int& columns, int& rows);

    Vec2 m_cellSize{100.0f};
    Vec2 m_spacing{0.0f};
    EnConstraint m_constraint = EnConstraint::Flexible;
    int m_constraintCount = 1;
};

} // namespace fr
