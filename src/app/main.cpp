/*
 * Drops the program name and hands the other arguments to RunApp.
 */
#include "app/App.h"

#include <string>
#include <vector>

int main(int argc, char** argv)
{
    return fr::RunApp(std::vector<std::string>(argv + 1, argv + argc));
}
