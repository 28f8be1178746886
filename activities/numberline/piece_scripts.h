// The animation scripts of the playing pieces (module 2 script ids): each player's own, for the
// piece and its portrait, and the effects both share. A pair is indexed by facing (left, right).
#pragma once

#include "activities/numberline/move_plan.h"

#include <array>
#include <cstdint>

namespace numberline {

using FacingScripts = std::array<std::int16_t, 2>;

constexpr std::int16_t ByFacing(const FacingScripts& pair, Facing facing) {
    return pair[static_cast<std::size_t>(facing)];
}

// The celebrations a piece chooses from (normal mode 0..4, arc mode 5..7).
inline constexpr std::int16_t kCelebrations = 8;

struct PlayerScripts {
    FacingScripts turn;
    FacingScripts arcTurn;
    FacingScripts land;
    std::int16_t arcLand;
    // The long jump: off the stage, over the hidden line when the answer is very far, and down
    // on the answer once the line is centred on it.
    FacingScripts takeOff;
    FacingScripts flyOver;
    FacingScripts comeDown;
    // The far arc leap: off the top of the stage, and down on the answer.
    FacingScripts leapOff;
    FacingScripts leapDown;
    // The piece's script of each celebration (those of arc mode are the same either way).
    std::array<FacingScripts, kCelebrations> cheer;
    FacingScripts greet;
    std::int16_t arcGreet;

    // The portrait's.
    std::int16_t fidget;
    std::int16_t landFace;
    std::int16_t takeOffFace;
    std::int16_t flightFace;
    std::int16_t comeDownFace;
    std::int16_t leapOffFace;
    std::int16_t leapDownFace;
    std::array<std::int16_t, kCelebrations> cheerFace; // 0: none
};

inline constexpr std::array<PlayerScripts, 2> kPlayerScripts = {{
    {
        .turn = {157, 158},
        .arcTurn = {243, 244},
        .land = {152, 153},
        .arcLand = 247,
        .takeOff = {172, 173},
        .flyOver = {176, 177},
        .comeDown = {180, 181},
        .leapOff = {275, 276},
        .leapDown = {277, 278},
        .cheer = {{{219, 220}, {204, 205}, {200, 201}, {215, 216}, {223, 224}, {212, 212},
                   {228, 228}, {282, 282}}},
        .greet = {215, 216},
        .arcGreet = 282,
        .fidget = 280,
        .landFace = 140,
        .takeOffFace = 231,
        .flightFace = 232,
        .comeDownFace = 233,
        .leapOffFace = 255,
        .leapDownFace = 256,
        .cheerFace = {241, 209, 0, 0, 239, 209, 239, 0},
    },
    {
        .turn = {155, 156},
        .arcTurn = {245, 246},
        .land = {150, 151},
        .arcLand = 248,
        .takeOff = {170, 171},
        .flyOver = {174, 175},
        .comeDown = {178, 179},
        .leapOff = {271, 272},
        .leapDown = {273, 274},
        .cheer = {{{221, 222}, {206, 207}, {202, 203}, {217, 218}, {225, 226}, {214, 214},
                   {230, 230}, {281, 281}}},
        .greet = {217, 218},
        .arcGreet = 281,
        .fidget = 279,
        .landFace = 141,
        .takeOffFace = 234,
        .flightFace = 235,
        .comeDownFace = 236,
        .leapOffFace = 257,
        .leapDownFace = 258,
        .cheerFace = {242, 210, 0, 0, 240, 210, 240, 0},
    },
}};

// The effects around a piece, the same for both players.
struct EffectScripts {
    FacingScripts turnRipples; // by the facing turned to
    FacingScripts turnDrops;
    FacingScripts takeOffSplash;
    FacingScripts flightLines;
    FacingScripts flightCloud;
    // The landing of a long jump, on the four effect actors.
    std::array<FacingScripts, 4> comeDown;
    // Celebration 4's stars and celebration 0's two bubbles.
    FacingScripts star;
    FacingScripts firstBubble;
    FacingScripts secondBubble;
    // On the splash where a piece lands: a target reached and collected, on the targets' row
    // or on the line, each in a rounding problem or not; a carried target dropped; nothing there.
    std::int16_t reachRow;
    std::int16_t reachLine;
    std::int16_t reachRowRounding;
    std::int16_t reachLineRounding;
    std::int16_t collectRow;
    std::int16_t collectLine;
    std::int16_t collectRowRounding;
    std::int16_t collectLineRounding;
    std::int16_t drop;
    std::int16_t miss;
    std::int16_t missRounding;
    // The score bubble.
    std::int16_t score;
};

inline constexpr EffectScripts kEffectScripts = {
    .turnRipples = {159, 161},
    .turnDrops = {160, 162},
    .takeOffSplash = {182, 183},
    .flightLines = {186, 188},
    .flightCloud = {187, 189},
    .comeDown = {{{190, 194}, {191, 195}, {192, 196}, {193, 197}}},
    .star = {237, 238},
    .firstBubble = {249, 250},
    .secondBubble = {251, 252},
    .reachRow = 260,
    .reachLine = 262,
    .reachRowRounding = 261,
    .reachLineRounding = 263,
    .collectRow = 154,
    .collectLine = 265,
    .collectRowRounding = 264,
    .collectLineRounding = 266,
    .drop = 198,
    .miss = 199,
    .missRounding = 268,
    .score = 267,
};

// The splash's two scripts where a piece takes a target: reached, then collected.
struct TargetSplash {
    std::int16_t reach;
    std::int16_t collect;
};
constexpr TargetSplash TargetSplashScripts(bool onTargetRow, bool rounding) {
    const EffectScripts& fx = kEffectScripts;
    if (onTargetRow) {
        return rounding ? TargetSplash{fx.reachRowRounding, fx.collectRowRounding}
                        : TargetSplash{fx.reachRow, fx.collectRow};
    }
    return rounding ? TargetSplash{fx.reachLineRounding, fx.collectLineRounding}
                    : TargetSplash{fx.reachLine, fx.collectLine};
}

} // namespace numberline
