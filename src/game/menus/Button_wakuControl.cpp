/*
 * Redirects a cloned stage button's label and rank mark references, so that filling the clone
 * leaves the original alone.
 */
#include "game/menus/Button_wakuControl.h"

#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"

namespace fr
{

void Button_wakuControl::OnCloned(const CloneMap& map)
{
    m_Settings.StageNoText = map.Remap(m_Settings.StageNoText);
    m_Settings.BestTimeText = map.Remap(m_Settings.BestTimeText);
    for (Ref<Graphic>& mark : m_Settings.PerfectStartImage)
    {
        mark = map.Remap(mark);
    }
}

} // namespace fr
