// The game block's files: each user's block after the preferences record in the user's
// preferences file (the record itself is kit/game_block.h). The game title serves the
// game-facing LoadUserGame and SaveUserGame (engine/game_calls.h) with ReadUserGame and
// WriteUserGame for the product settings' current user.
#pragma once

#include "engine/game_calls.h"
#include "kit/game_block.h"

#include <string_view>

// The named user's block from their file into the engine's block: the launcher's folder when
// users come from a launcher, else the user's own folder in the user list. Nothing is read for
// a user without a folder of their own (an empty name, a name not in the list).
void ReadUserGame(std::string_view name);
// The engine's block into the named user's file, the same way; nothing is written for a user
// without a folder of their own.
void WriteUserGame(std::string_view name);
// A named user's block from their own file, leaving the engine's block alone: the defaults
// when the file holds none. With users from a launcher, the launcher's user's block.
GameBlock ReadUserBlock(std::string_view name);
// A block into a named user's own file; nothing is written for a user without a folder of
// their own in the user list.
void WriteUserBlock(std::string_view name, const GameBlock& block);
