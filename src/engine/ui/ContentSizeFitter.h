#pragma once

#include "engine/scene/Component.h"

namespace fr
{

class RectNode;

// Sizes its object to what the object's own layout sources ask for (a text's size, a layout
// group's total), so that a label grows with its string and a list with its rows.
class ContentSizeFitter : public Component
{
public:
    enum class EnFit
    {
        Unconstrained,
        MinSize,
        PreferredSize,
    };

    EnFit GetHorizontalFit() const { return m_fit[0]; }
    EnFit GetVerticalFit() const { return m_fit[1]; }
    void SetHorizontalFit(EnFit fit) { m_fit[0] = fit; }
    void SetVerticalFit(EnFit fit) { m_fit[1] = fit; }

    // Applies the fit along axis (0 horizontal, 1 vertical).
    void Apply(int axis);

    void OnEnable() override;
    void OnDisable() override;

private:
    RectNode& GetRectNode();

    EnFit m_fit[2] = {EnFit::Unconstrained, EnFit::Unconstrained};
};

} // namespace fr
