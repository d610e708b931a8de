#pragma once

#include "engine/ui/LayoutGroup.h"

namespace fr
{

// Children one after another in a row or a column with spacing between them. With size control a
// group sizes its children between their minimum and preferred sizes, then shares what is left
// by their flexible sizes (at least 1 each when it forces them to expand).
class LinearLayoutGroup : public LayoutGroup
{
public:
    explicit LinearLayoutGroup(bool isVertical) : m_isVertical(isVertical) {}

    bool IsVertical() const { return m_isVertical; }
    float GetSpacing() const { return m_spacing; }
    void SetSpacing(float spacing) { m_spacing = spacing; }
    bool IsControllingChildWidth() const { return m_isControllingSize[0]; }
    bool IsControllingChildHeight() const { return m_isControllingSize[1]; }
    void SetIsControllingChildWidth(bool isControlling) { m_isControllingSize[0] = isControlling; }
    void SetIsControllingChildHeight(bool isControlling) { m_isControllingSize[1] = isControlling; }
    void SetIsForcingExpandWidth(bool isForcing) { m_isForcingExpand[0] = isForcing; }
    void SetIsForcingExpandHeight(bool isForcing) { m_isForcingExpand[1] = isForcing; }

    void CalculateLayoutInput(int axis) override;
    void SetLayout(int axis) override;

private:
    struct ChildSizes
    {
        float min;
        float preferred;
        float flexible;
    };
    ChildSizes GetChildSizes(RectNode& child, int axis) const;

    bool m_isVertical;
    float m_spacing = 0.0f;
    bool m_isControllingSize[2] = {true, true};
    bool m_isForcingExpand[2] = {false, false};
};

} // namespace fr
