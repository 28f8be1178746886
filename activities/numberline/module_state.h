// The number line's module-wide state: the objects of module 2, each made by the activity's
// set-up and deleted at its exit, and null outside that span. Every part of the activity
// reaches the others here.
#pragma once

#include <cstdint>

class CNumberEntryPanel;
class CNumberLine;
class CPlayerPiece;
class CTargetPool;
class CTargetTag;
class CVoicePlayer;

extern CNumberLine* g_numberLine;
extern CTargetPool* g_targetPool;
// The hover tag of the targets, made and deleted by the target pool.
extern CTargetTag* g_targetTag;
extern CNumberEntryPanel* g_entryPanel;
// Piece 0 belongs to the first player, piece 1 to the second.
extern CPlayerPiece* g_pieces[2];
extern CPlayerPiece* g_currentPiece;
extern CVoicePlayer* g_voice;
// The engine's default anim delay when the module was entered; its exit puts it back.
extern std::int16_t g_savedAnimDelay;

// Game modes: free play, the one-player ladder game, the two-player game.
inline constexpr std::int32_t kFreePlay = 0;
inline constexpr std::int32_t kOnePlayer = 1;
inline constexpr std::int32_t kTwoPlayers = 2;

// The game being played; free play while the module is not running.
std::int32_t CurrentGameMode();
void SetCurrentGameMode(std::int32_t mode);

// Problem modes, by mode index: go to a number, add, subtract, hops of equal length, round.
inline constexpr std::int16_t kGoToMode = 0;
inline constexpr std::int16_t kAddMode = 1;
inline constexpr std::int16_t kSubtractMode = 2;
inline constexpr std::int16_t kHopsMode = 3;
inline constexpr std::int16_t kRoundMode = 4;

// The problem mode being played; going to a number while the module is not running.
std::int16_t CurrentModeIndex();
void SetCurrentModeIndex(std::int16_t mode);
