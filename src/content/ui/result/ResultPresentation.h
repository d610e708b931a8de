#pragma once

#include "engine/scene/Component.h"

#include <vector>

namespace fr
{

// An authored presentation sequence of the result screen: from the moment its object becomes
// active, it shows each step's object at the step's time (game seconds) with a short pop.
class ResultPresentation : public Component
{
public:
    struct Step
    {
        float time = 0.0f;
        Ref<SceneObject> target;
    };

    static constexpr float c_PopSeconds = 0.25f;

    ResultPresentation() = default;
    explicit ResultPresentation(std::vector<Step> steps) : m_Steps(std::move(steps)) {}

    void OnEnable() override;
    void OnUpdate() override;

private:
    std::vector<Step> m_Steps;
    float m_Elapsed = 0.0f;
    std::size_t m_NextStep = 0;
};

} // namespace fr
