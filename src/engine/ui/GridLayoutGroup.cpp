/*
 * Lays children out in equal cells, asking for a size first and placing the children afterwards.
 * The horizontal input pass collects the children, and the other passes reuse that list, so it
 * must run first. GetCellCounts derives columns and rows from the constraint or from the current
 * width. The width therefore has to be final before the vertical input pass, or the height is
 * computed for the wrong number of rows.
 */
#include "engine/ui/GridLayoutGroup.h"

#include "engine/ui/RectNode.h"

#include <algorithm>
#include <cmath>

namespace fr
{
namespace
{

int DivideUp(int a, int b)
{
    // Rounds up for a count of zero or more and a positive divisor: 7 children in 3 columns give
    // (7 + 2) / 3 = 3 rows.
    return (a + b - 1) / b;
}

} // namespace

void GridLayoutGroup::SetConstraint(EnConstraint constraint, int count)
{
    m_constraint = constraint;
    // The count is used as a divisor later, so it is kept at 1 or more.
    m_constraintCount = std::max(count, 1);
}

void GridLayoutGroup::CalculateLayoutInput(int axis)
{
    const int count = static_cast<int>((axis == 0 ? CollectChildren() : GetChildren()).size());
    const float padding = GetPaddingTotal(axis);
    if (axis == 0)
    {
        int minColumns = 1;
        int preferredColumns = 1;
        if (m_constraint == EnConstraint::FixedColumnCount)
        {
            minColumns = preferredColumns = m_constraintCount;
        }
        else if (m_constraint == EnConstraint::FixedRowCount)
        {
            minColumns = preferredColumns = DivideUp(count, m_constraintCount);
        }
        else
        {
            // Without a constraint the group prefers a roughly square grid but accepts a single
            // column: 10 children ask for 4 columns.
            preferredColumns = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
        }
        const auto width = [&](int columns)
        {
            // Each column brings one spacing, and the last one has no gap after it, hence the
            // subtraction.
            return padding + (m_cellSize.x + m_spacing.x) * static_cast<float>(columns) - m_spacing.x;
        };
        SetTotals(0, width(minColumns), width(std::max(preferredColumns, 1)), -1.0f);
        return;
    }
    int columns = 1;
    int rows = 1;
    GetCellCounts(columns, rows);
    const float height = padding + (m_cellSize.y + m_spacing.y) * static_cast<float>(rows) - m_spacing.y;
    SetTotals(1, height, height, -1.0f);
}

void GridLayoutGroup::GetCellCounts(int& columns, int& rows)
{
    // Counting an empty group as one child keeps the upper bound of the clamp below from falling
    // under 1.
    const int count = std::max(static_cast<int>(GetChildren().size()), 1);
    if (m_constraint == EnConstraint::FixedColumnCount)
    {
        columns = m_constraintCount;
        rows = DivideUp(count, columns);
    }
    else if (m_constraint == EnConstraint::FixedRowCount)
    {
        rows = m_constraintCount;
        columns = DivideUp(count, rows);
    }
    else
    {
        const float width = GetRectNode().GetSize().x - GetPaddingTotal(0);
        const float pitch = m_cellSize.x + m_spacing.x;
        // Cells of no width fit any number of times: they all share one row.
        columns = pitch > 0.0f
                      ? static_cast<int>(std::clamp(std::floor((width + m_spacing.x + 0.001f) / pitch), 1.0f,
                                                    static_cast<float>(count)))
                      : count;
        rows = DivideUp(count, columns);
    }
}

void GridLayoutGroup::SetLayout(int axis)
{
    const std::vector<RectNode*>& children = GetChildren();
    int columns = 1;
    int rows = 1;
    GetCellCounts(columns, rows);
    // Alignment considers only the cells that are filled: 2 children in 4 fixed columns are
    // centred as 2 cells, not as 4.
    const int usedColumns = std::min(columns, std::max(static_cast<int>(children.size()), 1));
    const int usedRows = std::min(rows, DivideUp(std::max(static_cast<int>(children.size()), 1), columns));
    const float cell = m_cellSize[axis];
    const float spacing = m_spacing[axis];
    const int cellsAlong = axis == 0 ? usedColumns : usedRows;
    const float required =
        static_cast<float>(cellsAlong) * cell + static_cast<float>(cellsAlong - 1) * spacing;
    const float start = GetStartOffset(axis, required);
    for (std::size_t i = 0; i < children.size(); ++i)
    {
        const int index = static_cast<int>(i);
        // Row by row order: with 3 columns, child 4 lands in column 1 of row 1, both counted from
        // 0.
        const int cellIndex = axis == 0 ? index % columns : index / columns;
        SetChildAlongAxis(*children[i], axis, start + (cell + spacing) * static_cast<float>(cellIndex), cell);
    }
}

} // namespace fr
