#pragma once

#include "engine/scene/Component.h"

#include <string>
#include <vector>

namespace fr
{

class Text;

// A shadowed label is two texts, its shadow and its face, that always say the same.
namespace LabelTexts
{

void Set(const std::vector<Ref<Text>>& parts, const std::string& text);
// Each part's authored text is a format such as "TIME {0}", given value.
void FormatEach(const std::vector<Ref<Text>>& parts, const std::string& value);

} // namespace LabelTexts

} // namespace fr
