#pragma once

#include "engine/scene/Component.h"
#include "engine/ui/LayoutSource.h"

namespace fr
{

// Sizes an object asks of its layout group, over what its widgets would ask; a negative value
// leaves that one to the widgets. It can also take the object out of the layout.
class LayoutElement : public Component, public LayoutSource
{
public:
    void SetMinWidth(float width) { m_minWidth = width; }
    void SetMinHeight(float height) { m_minHeight = height; }
    void SetPreferredWidth(float width) { m_preferredWidth = width; }
    void SetPreferredHeight(float height) { m_preferredHeight = height; }
    void SetFlexibleWidth(float width) { m_flexibleWidth = width; }
    void SetFlexibleHeight(float height) { m_flexibleHeight = height; }
    void SetIsIgnoringLayout(bool isIgnoring) { m_isIgnoringLayout = isIgnoring; }

    float GetMinWidth() const override { return m_minWidth; }
    float GetPreferredWidth() const override { return m_preferredWidth; }
    float GetFlexibleWidth() const override { return m_flexibleWidth; }
    float GetMinHeight() const override { return m_minHeight; }
    float GetPreferredHeight() const override { return m_preferredHeight; }
    float GetFlexibleHeight() const override { return m_flexibleHeight; }
    int GetLayoutPriority() const override { return 1; }
    bool IsIgnoringLayout() const override { return m_isIgnoringLayout; }

private:
    float m_minWidth = -1.0f;
    float m_minHeight = -1.0f;
    float m_preferredWidth = -1.0f;
    float m_preferredHeight = -1.0f;
    float m_flexibleWidth = -1.0f;
    float m_flexibleHeight = -1.0f;
    bool m_isIgnoringLayout = false;
};

} // namespace fr
