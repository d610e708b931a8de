#pragma once

#include "engine/math/Math.h"

#include <vector>

namespace fr
{

class Button;
class SceneManager;
class Scrollbar;
class ScrollView;

// A menu like the game's, on the 1080x1920 reference: headings in English and Japanese, buttons
// for each state, a stage list in a scroll view with its scroll bar, a pager line with arrows and
// a steering bar. Shared by the CPU and the renderer screenshots.
struct SampleMenu
{
    static constexpr Color4 Night = Color4::FromHex(0x14213d);
    static constexpr Color4 Accent = Color4::FromHex(0xfca311);
    static constexpr Color4 Highlighted = Color4::FromHex(0xffe08a);
    static constexpr Color4 Pressed = Color4::FromHex(0xc98200);

    // Normal, highlighted, pressed and disabled, in that order.
    std::vector<Button*> states;
    ScrollView* list = nullptr;
    Scrollbar* steering = nullptr;

    // Builds the menu on a new root object "Canvas" of the active scene.
    static SampleMenu Build(SceneManager& scenes);
};

} // namespace fr
