#pragma once

#include "engine/scene/Component.h"

namespace fr
{

// A short notice that shows for a few seconds of real time and then hides itself: on the title,
// that a page could not be opened. It sits on the notice's object, which starts hidden.
class NoticeCtrl : public Component
{
public:
    static constexpr double c_ShowSeconds = 3.0;

    void Show();
    bool IsShown() const;

    void OnUpdate() override;

private:
    double m_HideTime = 0.0;
};

} // namespace fr
