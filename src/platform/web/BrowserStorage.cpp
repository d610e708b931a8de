#include "platform/web/BrowserStorage.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>

namespace
{

// The page copies after the game's frame, not inside the store's call.
EM_JS(void, AskPageToCopy, (), {
    if (Module["onStoreSaved"])
    {
        Module["onStoreSaved"]();
    }
});

} // namespace
#endif

namespace fr::BrowserStorage
{

void RequestCopy()
{
#ifdef __EMSCRIPTEN__
    AskPageToCopy();
#endif
}

} // namespace fr::BrowserStorage
