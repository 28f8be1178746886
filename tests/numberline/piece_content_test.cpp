// The shipped Brel2.res holds every picture the pieces' tables name and every clip the pieces
// can say, each clip with its lip-sync cues, and the sounds of their moves.
#include "activities/numberline/piece_tables.h"
#include "activities/numberline/piece_voice.h"
#include "resources/res_mgr.h"

#include <gtest/gtest.h>
#include <set>
#include <string>

namespace numberline {
namespace {

class PieceContent : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_reader.Open(std::string(BREL_BUILD_DIR) + "/Brel2.res"), 1);
    }
    bool Has(std::int32_t type, std::int16_t id) {
        return m_reader.Find(type, 2000 + id) != nullptr;
    }

    CResMgr m_reader;
};

TEST_F(PieceContent, EveryPictureOfThePiecesTables) {
    std::set<std::int16_t> pictures;
    for (const PictureTable& table : kPictureTables) {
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

TEST_F(PieceContent, EveryClipThePiecesSayWithItsCues) {
    std::set<std::int16_t> clips;
    for (const std::int16_t player : {0, 1}) {
        std::uint32_t state = 1;
        PieceVoice voice(player, [&state](std::int16_t n) -> std::int16_t {
            state = state * 1103515245u + 12345u;
            return n <= 0 ? 0 : static_cast<std::int16_t>(((state >> 16) & 0x7FFF) % n);
        });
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
        clips.insert({voice.RoundingFeedback(2), voice.RoundingFeedback(3), voice.IdlePrompt()});
    }
    // The frog's own introductions and prompts.
    for (const std::int16_t clip : {201, 202, 205, 237, 508, 509, 510, 511, 512, 566}) {
        clips.insert(clip);
    }
    clips.erase(0);
    EXPECT_GT(clips.size(), 120u);
    for (const std::int16_t clip : clips) {
        EXPECT_TRUE(Has(kResTypeSND, clip)) << "clip " << clip;
        EXPECT_TRUE(Has(kResTypeCUE, clip)) << "cues of clip " << clip;
    }
}

TEST_F(PieceContent, TheMovesSounds) {
    for (const std::int16_t sound : {4, 23, 41, 48, 49}) {
        EXPECT_TRUE(Has(kResTypeSND, sound)) << sound;
    }
}

} // namespace
} // namespace numberline
