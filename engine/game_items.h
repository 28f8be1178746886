// Reading whole resource items for the game-facing calls.
#pragma once

#include <cstdint>
#include <vector>

// The whole item of that type and game id (mapped, its module's file opened when needed);
// empty when it is missing. Read failures go through the disc prompt.
std::vector<std::uint8_t> ReadGameItem(std::int32_t type, std::int16_t id);
