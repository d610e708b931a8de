#include "game/menus/LabelTexts.h"

#include "engine/core/StringFormat.h"
#include "engine/ui/Text.h"

namespace fr
{

void LabelTexts::Set(const std::vector<Ref<Text>>& parts, const std::string& text)
{
    for (const Ref<Text>& part : parts)
    {
        if (Text* label = part.Get())
        {
            label->SetText(text);
        }
    }
}

void LabelTexts::FormatEach(const std::vector<Ref<Text>>& parts, const std::string& value)
{
    for (const Ref<Text>& part : parts)
    {
        if (Text* label = part.Get())
        {
            label->SetText(Format(label->GetText(), value));
        }
    }
}

} // namespace fr
