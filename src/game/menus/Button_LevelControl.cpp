/*
 * Points a cloned level button's title and count references at the clone's own labels.
 */
#include "game/menus/Button_LevelControl.h"

#include "engine/ui/Text.h"

namespace fr
{

void Button_LevelControl::OnCloned(const CloneMap& map)
{
    m_Settings.LevelTextObject = map.Remap(m_Settings.LevelTextObject);
    m_Settings.LevelNoObject = map.Remap(m_Settings.LevelNoObject);
}

} // namespace fr
