#pragma once

#include "game/data/GameServices.h"

#include <memory>

namespace fr
{

// Stand-ins for the platform services a session was given none of: a store and replays kept in
// memory, analytics and a vibrator that do nothing, English and no browser. Each session has its
// own, so nothing one session kept reaches the next.
class QuietServices
{
public:
    QuietServices();
    QuietServices(const QuietServices&) = delete;
    QuietServices& operator=(const QuietServices&) = delete;
    ~QuietServices();

    // The given services with each unset one replaced by its stand-in.
    GameServices Fill(const GameServices& given);

private:
    struct Stores;
    std::unique_ptr<Stores> m_stores;
};

} // namespace fr
