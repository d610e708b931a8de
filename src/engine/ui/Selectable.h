#pragma once

#include "engine/scene/Ref.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/PointerTarget.h"

namespace fr
{

// A widget the player can press: it tints its target graphic by state (normal, highlighted under
// the pointer, pressed, disabled when not interactable). The tint multiplies the graphic's colour.
class Selectable : public PointerTarget
{
public:
    struct ColorBlock
    {
        Color4 normal{1.0f, 1.0f, 1.0f, 1.0f};
        Color4 highlighted{0.96f, 0.96f, 0.96f, 1.0f};
        Color4 pressed{0.78f, 0.78f, 0.78f, 1.0f};
        Color4 disabled{0.78f, 0.78f, 0.78f, 0.5f};
        float multiplier = 1.0f;
    };
    enum class EnState
    {
        Normal,
        Highlighted,
        Pressed,
        Disabled,
    };

    Selectable() = default;
    Selectable(const Selectable& other);

    bool IsInteractable() const { return m_isInteractable; }
    void SetIsInteractable(bool isInteractable);
    const ColorBlock& GetColors() const { return m_colors; }
    void SetColors(const ColorBlock& colors);
    const Color4& GetNormalColor() const { return m_colors.normal; }
    const Color4& GetDisabledColor() const { return m_colors.disabled; }
    // The graphic that shows the state; the object's own graphic unless set.
    Graphic* GetTargetGraphic() const { return m_targetGraphic.Get(); }
    void SetTargetGraphic(Graphic* graphic);

    EnState GetState() const;
    Color4 GetStateColor() const;
    // Interactable and active and enabled.
    bool IsUsable() const;

    bool IsPressTarget() const override { return true; }
    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnPointerDown(const PointerEvent& event) override;
    void OnPointerUp(const PointerEvent& event) override;

    void OnCreate() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnCloned(const CloneMap& map) override;

protected:
    void ApplyState();

private:
    bool m_isInteractable = true;
    ColorBlock m_colors;
    Ref<Graphic> m_targetGraphic;
    bool m_isHovered = false;
    bool m_isPressed = false;
};

} // namespace fr
