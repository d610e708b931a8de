#pragma once

#include "engine/core/Engine.h"
#include "engine/input/Input.h"
#include "engine/scene/SceneManager.h"
#include "engine/ui/UiSystem.h"

#include <gtest/gtest.h>

namespace fr
{

// A headless engine with input and the toolkit on a screen of the given size, and pointer helpers
// that feed the input the way the platform layer does, one frame per event.
class UiTestScreen : public ::testing::Test
{
protected:
    explicit UiTestScreen(Vec2 screen = {1080.0f, 1920.0f})
        : m_input(m_engine.AddModule<Input>()), m_ui(m_engine.AddModule<UiSystem>())
    {
        m_input.SetDisplaySize(screen);
    }

    SceneObject& CreateRoot(std::string name) { return m_engine.GetScenes().CreateObject(std::move(name)); }
    void Frame(int count = 1) { m_engine.RunFrames(count, 1.0f / 60.0f); }

    void Tap(Vec2 position)
    {
        m_input.FeedPointerDown(position);
        Frame();
        m_input.FeedPointerUp(position);
        Frame();
    }
    // Down at from, steps moves to to, one frame each, then up.
    void Drag(Vec2 from, Vec2 to, int steps = 10, bool isReleased = true)
    {
        m_input.FeedPointerDown(from);
        Frame();
        for (int i = 1; i <= steps; ++i)
        {
            m_input.FeedPointerMove(from + (to - from) * (static_cast<float>(i) / static_cast<float>(steps)));
            Frame();
        }
        if (isReleased)
        {
            m_input.FeedPointerUp(to);
            Frame();
        }
    }

    Engine m_engine;
    Input& m_input;
    UiSystem& m_ui;
};

} // namespace fr
