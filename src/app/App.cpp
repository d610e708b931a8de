#include "app/App.h"

#include "app/AppRun.h"

namespace fr
{

int RunApp(const std::vector<std::string>& arguments)
{
    int status = 0;
    const std::unique_ptr<AppRun> run = AppRun::Start(arguments, status);
    if (run == nullptr)
    {
        return status;
    }
    while (run->Frame())
    {
        run->WaitForNextFrame();
    }
    return run->Finish();
}

} // namespace fr
