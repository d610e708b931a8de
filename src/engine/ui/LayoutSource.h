#pragma once

namespace fr
{

// What a component tells layout groups and size fitters about the size it wants. A negative
// value means "no opinion", leaving it to sources of lower priority.
class LayoutSource
{
public:
    virtual ~LayoutSource() = default;
    virtual float GetMinWidth() const { return -1.0f; }
    virtual float GetPreferredWidth() const { return -1.0f; }
    virtual float GetFlexibleWidth() const { return -1.0f; }
    virtual float GetMinHeight() const { return -1.0f; }
    virtual float GetPreferredHeight() const { return -1.0f; }
    virtual float GetFlexibleHeight() const { return -1.0f; }
    virtual int GetLayoutPriority() const { return 0; }
    virtual bool IsIgnoringLayout() const { return false; }
};

} // namespace fr
