// The shipped Brel2.res holds every picture the pieces' tables name, every clip the pieces
// can say, each clip with its lip-sync cues, the sounds of their moves, and every script they
// play with the pictures and sounds those scripts ask for.
#include "activities/numberline/piece_scripts.h"
#include "activities/numberline/piece_tables.h"
#include "activities/numberline/piece_voice.h"
#include "resources/res_mgr.h"

#include <cstring>
#include <gtest/gtest.h>
#include <set>
#include <string>
#include <vector>

namespace numberline {
namespace {

// Looks up in the built Brel2.res whatever the pieces ask for by number, so a missing picture,
// sound, cue list or script fails here rather than during play. Each test gets its own reader,
// opened before the body runs. The larger tests first gather ids from the tables, the voice or the
// scripts into a set, which drops repeats, and then look each one up by resource type. Scripts go
// one level deeper: their records are decoded and the pictures and sounds these name are looked up
// too. Lookups use EXPECT, so one run lists all the missing ids.
class PieceContent : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no lookup runs on a reader
        // that did not open.
        ASSERT_EQ(m_reader.Open(std::string(BREL_BUILD_DIR) + "/Brel2.res"), 1);
    }
    bool Has(std::int32_t type, std::int16_t id) {
        // Tables and scripts hold ids without the file's base of 2000: picture 604 is looked up as
        // 2604.
        return m_reader.Find(type, 2000 + id) != nullptr;
    }

    // The (op, value) records of a script, up to its end record.
    std::vector<std::pair<std::int16_t, std::int32_t>> ScriptOps(std::int16_t id) {
        std::vector<std::pair<std::int16_t, std::int32_t>> ops;
        ResEntry* entry = m_reader.Find(kResTypeANI, 2000 + id);
        if (entry == nullptr) {
            // A script that is not in the file gives an empty list, which the caller reports as a
            // failure.
            return ops;
        }
        std::vector<std::uint8_t> bytes(entry->size);
        // EXPECT, because gtest's ASSERT macros cannot be used in a function that returns a value;
        // after a failed read the parse still goes on.
        EXPECT_EQ(m_reader.Read(bytes.data(), entry, entry->size), 1);
        // A record is 6 bytes, a 16-bit op and then a 32-bit value. The bound skips an incomplete
        // tail: of 14 bytes, the records at 0 and 6 are read and the last 2 bytes are left.
        for (std::size_t at = 0; at + 6 <= bytes.size(); at += 6) {
            std::int16_t op = 0;
            std::int32_t value = 0;
            // Copied bytewise because the value sits 2 bytes into its record, where a direct
            // 32-bit read could be misaligned. Both fields are taken in the machine's own byte
            // order.
            std::memcpy(&op, &bytes[at], sizeof op);
            std::memcpy(&value, &bytes[at + 2], sizeof value);
            if (op == -1) {
                break;
            }
            ops.emplace_back(op, value);
        }
        return ops;
    }

    CResMgr m_reader;
};

void Insert(std::set<std::int16_t>& ids, const FacingScripts& pair) {
    ids.insert(pair.begin(), pair.end());
}

std::set<std::int16_t> EveryPieceScript() {
    std::set<std::int16_t> scripts;
    for (const PlayerScripts& player : kPlayerScripts) {
        for (const FacingScripts& pair :
             {player.turn, player.arcTurn, player.land, player.takeOff, player.flyOver,
              player.comeDown, player.leapOff, player.leapDown, player.greet}) {
            Insert(scripts, pair);
        }
        for (const FacingScripts& pair : player.cheer) {
            Insert(scripts, pair);
        }
        scripts.insert({player.arcLand, player.arcGreet, player.fidget, player.landFace,
                        player.takeOffFace, player.flightFace, player.comeDownFace,
                        player.leapOffFace, player.leapDownFace});
        scripts.insert(player.cheerFace.begin(), player.cheerFace.end());
    }
    const EffectScripts& fx = kEffectScripts;
    for (const FacingScripts& pair : {fx.turnRipples, fx.turnDrops, fx.takeOffSplash,
                                      fx.flightLines, fx.flightCloud, fx.star, fx.firstBubble,
                                      fx.secondBubble}) {
        Insert(scripts, pair);
    }
    for (const FacingScripts& pair : fx.comeDown) {
        Insert(scripts, pair);
    }
    scripts.insert({fx.reachRow, fx.reachLine, fx.reachRowRounding, fx.reachLineRounding,
                    fx.collectRow, fx.collectLine, fx.collectRowRounding, fx.collectLineRounding,
                    fx.drop, fx.miss, fx.missRounding, fx.score});
    // A table entry of 0 stands for no script and must not be looked up.
    scripts.erase(0);
    return scripts;
}

TEST_F(PieceContent, EveryPictureOfThePiecesTables) {
    std::set<std::int16_t> pictures;
    for (const PictureTable& table : kPictureTables) {
        // The bound is inclusive, so the portrait's own entry is checked as well.
        for (std::size_t entry = 0; entry <= static_cast<std::size_t>(kEntryPortrait); ++entry) {
            pictures.insert(table[entry]);
        }
        // Paddle and swim frames come in pairs.
        for (const std::int16_t entry : {kEntryPaddle, kEntrySwim}) {
            for (const std::int16_t facing : {0, 1}) {
                pictures.insert(
                    StepPicture(table, static_cast<std::int16_t>(entry + facing), true));
            }
        }
    }
    for (const auto& player : kHopFrames) {
        for (const HopFrames& facing : player) {
            pictures.insert(facing.begin(), facing.end());
        }
    }
    for (const PortraitFrames& frames : kArcPortraitFrames) {
        pictures.insert(frames.begin(), frames.end());
    }
    for (std::int16_t id = 397; id <= 404; ++id) {
        pictures.insert(id);
    }
    pictures.insert({410, 428});
    for (const std::int16_t id : pictures) {
        EXPECT_TRUE(Has(kResTypeSPR, id)) << "picture " << id;
    }
}

// The score panel shows each player standing beside the results, or leaping after a game of
// hops.
TEST_F(PieceContent, ThePlayersPicturesOfTheScorePanel) {
    for (const std::int16_t id : {602, 352, 776, 706}) {
        EXPECT_TRUE(Has(kResTypeSPR, id)) << "picture " << id;
    }
}

TEST_F(PieceContent, EveryClipThePiecesSayWithItsCues) {
    std::set<std::int16_t> clips;
    for (const std::int16_t player : {0, 1}) {
        // Starting from the same state for each player makes the draws, and so the clips gathered,
        // the same on every run.
        std::uint32_t state = 1;
        PieceVoice voice(player, [&state](std::int16_t n) -> std::int16_t {
            // The unsigned product wraps by design. From state 1 it gives 1103527590, whose upper
            // bits are 16838, so a draw with n = 3 returns 2. Results stay in 0 to n - 1, and the
            // test on n avoids a remainder by zero.
            state = state * 1103515245u + 12345u;
            return n <= 0 ? 0 : static_cast<std::int16_t>(((state >> 16) & 0x7FFF) % n);
        });
        // The voice takes its random choices from the callback above, so one call per kind may
        // show just one of several clips. Repeating the calls gathers the alternatives; a clip
        // that no call returns is not checked.
        for (int round = 0; round < 40; ++round) {
            for (std::int16_t kind = 0; kind <= 12; ++kind) {
                if (const auto reaction = voice.React(kind, false)) {
                    clips.insert(reaction->clip);
                    if (reaction->followUp != 0) {
                        clips.insert(reaction->followUp);
                    }
                }
            }
            for (std::int16_t n = 0; n < 8; ++n) {
                clips.insert(voice.Hint(n));
            }
        }
        for (std::int16_t mode = 0; mode < 4; ++mode) {
            clips.insert(voice.ProblemIntro(mode));
        }
        clips.insert(voice.ProblemIntroFollowUp());
        for (const std::int16_t scale : {1, 10, 100, 1000}) {
            clips.insert(voice.RoundingIntro(scale));
        }
        for (std::int16_t kind = 0; kind < 4; ++kind) {
            clips.insert(voice.RoundingFeedback(kind));
        }
        clips.insert(voice.IdlePrompt());
    }
    // The frog's own introductions and prompts.
    for (const std::int16_t clip : {201, 202, 205, 237, 508, 509, 510, 511, 512, 566}) {
        clips.insert(clip);
    }
    // 0 means that there is nothing to say, as with followUp above.
    clips.erase(0);
    // Guards against an empty success: if the voice returned few clips, the lookups below would
    // pass while checking little.
    EXPECT_GT(clips.size(), 120u);
    for (const std::int16_t clip : clips) {
        EXPECT_TRUE(Has(kResTypeSND, clip)) << "clip " << clip;
        // The cues share their clip's id under another type: clip 201 needs both a sound and a cue
        // entry numbered 2201.
        EXPECT_TRUE(Has(kResTypeCUE, clip)) << "cues of clip " << clip;
    }
}

TEST_F(PieceContent, EveryScriptOfThePiecesWithWhatItShowsAndPlays) {
    constexpr std::int16_t kOpImage = 1;
    constexpr std::int16_t kOpSound = 4;
    constexpr std::int16_t kOpSoundOwn = 5;
    constexpr std::int16_t kOpChangeImage = 21;
    constexpr std::int32_t kNoPicture = 2;
    for (const std::int16_t script : EveryPieceScript()) {
        const auto ops = ScriptOps(script);
        // Catches a missing script as well as one whose first record is already the end record.
        EXPECT_FALSE(ops.empty()) << "script " << script;
        for (const auto& [op, value] : ops) {
            // A record (1, 604) asks for picture 2604, while (1, 2) names no picture and is passed
            // over. Ops other than the four named above are ignored.
            if ((op == kOpImage || op == kOpChangeImage) && value != kNoPicture) {
                EXPECT_TRUE(Has(kResTypeSPR, static_cast<std::int16_t>(value)))
                    << "script " << script << " shows picture " << value;
            }
            if (op == kOpSound || op == kOpSoundOwn) {
                EXPECT_TRUE(Has(kResTypeSND, static_cast<std::int16_t>(value)))
                    << "script " << script << " plays sound " << value;
            }
        }
    }
}

TEST_F(PieceContent, TheControlsAndPanelsSounds) {
    // The scroll arrow, the buttons, flaps, covers and shutter, the panels and the goodbye.
    for (const std::int16_t sound : {17, 18, 19, 20, 21, 22, 24, 25, 26, 27, 28, 29, 30, 33, 86}) {
        EXPECT_TRUE(Has(kResTypeSND, sound)) << sound;
    }
}

TEST_F(PieceContent, TheMovesSounds) {
    for (const std::int16_t sound : {4, 23, 41, 48, 49}) {
        EXPECT_TRUE(Has(kResTypeSND, sound)) << sound;
    }
}

} // namespace
} // namespace numberline
