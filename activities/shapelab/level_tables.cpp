// The 24 level builders: every problem of the lab, set by set, in level order.
//
// Each builder lists its level's problems in sub-list order. Notation of the rows:
// - candidate solid types (kinds 1 to 4: the right one first; kinds 5 to 7: one type);
// - object key (kinds 3 and 4) and spoken hint clip, or decorated net pictures with the two faces
//   the hint marks per candidate (kinds 1 to 4) or per sheet column (kinds 5 and 6, kX: none);
// - the choice sheet and its row (kinds 5 and 6);
// - the tray's eight pieces, Turned(n, k) for piece n turned k quarter turns (kind 7);
// - the palette set, or kRandomPalette for one drawn when the tables are built.
#include "activities/shapelab/level_ladder.h"

#include "engine/game_calls.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace {

constexpr std::int16_t kNoKey = -1;
constexpr std::int16_t kX = -1;
// Works as a marker because drawn palette sets start at 1, which leaves 0 free.
constexpr std::int16_t kRandomPalette = 0;
constexpr std::int16_t kPaletteSetCount = 8;
// Must be at least the six faces of a net: Puzzle gives each face a different piece and would
// otherwise search forever.
constexpr std::int16_t kTrayPieceCount = 8;
// The tetrahedron: its net has four faces, so faces 4 and 5 expect no piece.
constexpr std::int16_t kTetrahedronType = 4;
constexpr std::int16_t kTetrahedronFaces = 4;
// Level 12 fills all three; a higher sub-list number makes at() throw.
constexpr std::size_t kMaxSubLists = 3;

// One tray entry. The one-argument constructor is not explicit, which lets a row's braces mix 28
// with Turned(7, 3).
struct TrayPiece {
    // A plain number in a row is a piece without turns.
    constexpr TrayPiece(std::int16_t n) : number(n) {}
    constexpr TrayPiece(std::int16_t n, std::int16_t k) : number(n), turns(k) {}
    std::int16_t number;
    std::int16_t turns{0};
};

constexpr TrayPiece Turned(std::int16_t number, std::int16_t quarterTurns) {
    return {number, quarterTurns};
}

using Candidates = std::array<std::int16_t, 3>;
using CandidateFaces = std::array<std::int16_t, 6>;
using ColumnFaces = std::array<std::int16_t, 8>;

// Collects one level's problems into its sets and appends them to the ladder in sub-list order.
class LevelBuilder {
public:
    LevelBuilder(CLevelLadder& ladder, std::int16_t level) : m_ladder(ladder), m_level(level) {}
    LevelBuilder(const LevelBuilder&) = delete;
    LevelBuilder& operator=(const LevelBuilder&) = delete;

    // The ladder gets the sets only now. They go by slot, not by the order of the BeginSet calls,
    // and a slot left null is skipped, so level 9 with its one sub-list adds one set.
    ~LevelBuilder() {
        for (auto& set : m_sets) {
            if (set != nullptr) {
                m_ladder.AddSet(std::move(set));
            }
        }
    }

    // The following problems go into sub-list `subList` (1 to 3) and are of `kind`.
    void BeginSet(std::int16_t subList, std::int16_t kind) {
        m_subList = subList;
        m_kind = kind;
        // Sub-lists count from 1, slots from 0. Beginning the same sub-list twice in one builder
        // would replace its set and drop the problems already added.
        m_sets.at(static_cast<std::size_t>(subList - 1)) = std::make_unique<CLevelSet>();
    }

    // Kinds 1 to 4 with a spoken hint and the types' plain nets.
    void Spoken(Candidates types, std::int16_t key, std::int16_t clip) {
        // The last number of a Spoken row is the clip, not a palette; the palette is drawn for
        // each row.
        CLabProblem& p = Add(kRandomPalette);
        p.solidType = types;
        p.objectKey = key;
        // Replaces the marked hint that Add sets. The picture entries keep their default 0, the
        // plain net.
        p.hintType = kSpokenHint;
        p.hintClip = clip;
    }

    // Kinds 1 to 4 with decorated nets whose hint marks two faces per candidate.
    void Marked(Candidates types, Candidates pictures, CandidateFaces faces, std::int16_t key,
                std::int16_t palette) {
        CLabProblem& p = Add(palette);
        p.solidType = types;
        p.picture = pictures;
        // Faces come in pairs: {1, 2, 0, 2, 1, 4} gives candidate 0 faces 1 and 2, candidate 1
        // faces 0 and 2, candidate 2 faces 1 and 4. The fourth entry of the hint arrays stays -1.
        for (std::size_t c = 0; c < types.size(); ++c) {
            p.hintFaceA.at(c) = faces.at(2 * c);
            p.hintFaceB.at(c) = faces.at((2 * c) + 1);
        }
        p.objectKey = key;
    }

    // Kinds 5 and 6: four choices from a row of a sheet, column 0 the right one.
    void Choice(std::int16_t type, std::int16_t picture, std::int16_t sheet, std::int16_t row,
                ColumnFaces faces, std::int16_t palette) {
        CLabProblem& p = Add(palette);
        p.solidType[0] = type;
        p.picture[0] = picture;
        p.choiceSheet = sheet;
        p.choiceRow = row;
        // Pairs are stored by sheet column, before any rotation; ChoiceHintMarks looks them up
        // through choiceColumn. {kX, kX, 2, kX, 0, kX, 1, kX} leaves column 0 unmarked and gives
        // columns 1 to 3 the single values 2, 0 and 1.
        for (std::size_t column = 0; column < p.hintFaceA.size(); ++column) {
            p.hintFaceA.at(column) = faces.at(2 * column);
            p.hintFaceB.at(column) = faces.at((2 * column) + 1);
        }
    }

    // Kind 7: the tray's pieces; the right piece of each face is drawn here, all different.
    void Puzzle(std::int16_t type, std::array<TrayPiece, kTrayPieceCount> pieces,
                std::int16_t palette) {
        CLabProblem& p = Add(palette);
        p.solidType[0] = type;
        for (std::size_t i = 0; i < pieces.size(); ++i) {
            p.piece.at(i) = pieces.at(i).number;
            p.pieceTurns.at(i) = pieces.at(i).turns;
        }
        std::array<bool, kTrayPieceCount> taken{};
        for (std::size_t face = 0; face < p.expected.size(); ++face) {
            // Drawn before the tetrahedron test, so faces 4 and 5 use up a random number although
            // they expect nothing; moving the draw would change the ones that follow.
            std::int16_t r = Random(kTrayPieceCount);
            if (type == kTetrahedronType && face >= kTetrahedronFaces) {
                p.expected.at(face) = -1;
                continue;
            }
            // Draws again until the index is free. With eight pieces and at most six faces, three
            // are still free when the last face is reached.
            while (taken.at(static_cast<std::size_t>(r))) {
                r = Random(kTrayPieceCount);
            }
            taken.at(static_cast<std::size_t>(r)) = true;
            // The tray index, not the piece number: in level 5's first row a draw of 1 expects
            // piece 28. WrongFaceCount compares the same indices.
            p.expected.at(face) = r;
        }
    }

private:
    // Needs an earlier BeginSet, since a slot holds no set until then. The reference it returns
    // points at the heap object, so it stays valid when the vector of owners grows.
    CLabProblem& Add(std::int16_t palette) {
        CLevelSet& set = *m_sets.at(static_cast<std::size_t>(m_subList - 1));
        auto problem = std::make_unique<CLabProblem>();
        problem->level = m_level;
        problem->kind = m_kind;
        problem->subList = m_subList;
        problem->number = static_cast<std::int16_t>(set.problems.size() + 1);
        problem->hintType = kMarkedHint;
        // Random(8) gives 0 to 7, so the drawn set is 1 to 8. The draw happens while the tables
        // are built, not each time the problem is shown.
        problem->paletteSet = palette == kRandomPalette
                                  ? static_cast<std::int16_t>(Random(kPaletteSetCount) + 1)
                                  : palette;
        set.problems.push_back(std::move(problem));
        return *set.problems.back();
    }

    CLevelLadder& m_ladder;
    std::int16_t m_level;
    std::int16_t m_subList{1};
    std::int16_t m_kind{1};
    std::array<std::unique_ptr<CLevelSet>, kMaxSubLists> m_sets;
};

// In {1, 7, 9} solid 1 fits; when ChooseAnswer draws 1 or 2, candidate 7 or 9 is shown and NO is
// right. The clip goes with the right solid, so each row has its own.
void BuildLevel1(LevelBuilder& b) {
    b.BeginSet(1, 1);
    b.Spoken({1, 7, 9}, kNoKey, 18);
    b.Spoken({2, 3, 4}, kNoKey, 19);
    b.Spoken({3, 2, 10}, kNoKey, 20);
    b.Spoken({4, 2, 8}, kNoKey, 16);
    b.BeginSet(2, 1);
    b.Spoken({8, 4, 5}, kNoKey, 15);
    b.Spoken({9, 8, 10}, kNoKey, 14);
    b.Spoken({10, 5, 9}, kNoKey, 13);
    b.Spoken({5, 4, 6}, kNoKey, 12);
    b.Spoken({6, 4, 8}, kNoKey, 11);
}

// The level 1 clips return for the same right solids, except that solid 3 has clip 83 here instead
// of 20.
void BuildLevel2(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Spoken({1, 5, 7}, 1, 18);
    b.Spoken({2, 3, 10}, 2, 19);
    b.Spoken({3, 2, 9}, 3, 83);
    b.Spoken({4, 2, 8}, 5, 16);
    b.BeginSet(2, 4);
    b.Spoken({8, 4, 6}, 6, 15);
    b.Spoken({9, 8, 10}, 7, 14);
    b.Spoken({10, 8, 9}, 8, 13);
    b.Spoken({5, 4, 6}, 9, 12);
    b.Spoken({6, 7, 8}, 10, 11);
}

// Clip 1 serves all rows, so the hint is the same whichever solid is right. Each of the ten types
// is the right one once.
void BuildLevel3(LevelBuilder& b) {
    b.BeginSet(1, 2);
    b.Spoken({1, 7, 9}, kNoKey, 1);
    b.Spoken({2, 3, 4}, kNoKey, 1);
    b.Spoken({3, 2, 10}, kNoKey, 1);
    b.Spoken({7, 1, 8}, kNoKey, 1);
    b.Spoken({4, 5, 6}, kNoKey, 1);
    b.BeginSet(2, 2);
    b.Spoken({8, 4, 5}, kNoKey, 1);
    b.Spoken({9, 8, 10}, kNoKey, 1);
    b.Spoken({10, 5, 9}, kNoKey, 1);
    b.Spoken({5, 4, 6}, kNoKey, 1);
    b.Spoken({6, 5, 8}, kNoKey, 1);
}

// Keys and right solids pair up as in level 2, such as solid 4 with key 5, but solid 2 has no row.
void BuildLevel4(LevelBuilder& b) {
    b.BeginSet(1, 3);
    b.Spoken({1, 5, 7}, 1, 18);
    b.Spoken({3, 2, 10}, 3, 20);
    b.Spoken({4, 8, 10}, 5, 16);
    b.BeginSet(2, 3);
    b.Spoken({8, 4, 5}, 6, 15);
    b.Spoken({9, 6, 10}, 7, 14);
    b.Spoken({10, 8, 9}, 8, 13);
    b.Spoken({5, 6, 8}, 9, 12);
    b.Spoken({6, 7, 8}, 10, 11);
}

// Type 1 needs six of the eight pieces and leaves two spare; the tetrahedron needs four and leaves
// four. Which ones are right is drawn anew with each build of the tables.
void BuildLevel5(LevelBuilder& b) {
    b.BeginSet(1, 7);
    b.Puzzle(1, {3, 28, 7, 17, 10, 32, 18, 6}, 1);
    b.Puzzle(1, {32, 7, 29, 20, 16, 9, 17, 19}, 1);
    b.Puzzle(1, {24, 23, 22, 10, 16, 21, 25, 26}, 2);
    b.Puzzle(1, {4, 29, 20, 13, 11, 12, 19, 3}, 5);
    b.Puzzle(1, {19, 18, 4, 6, 32, 3, 17, 7}, 2);
    b.BeginSet(2, 7);
    b.Puzzle(4, {13, 11, 38, 3, 20, 12, 29, 5}, 3);
    b.Puzzle(4, {3, 11, 35, 29, 17, 34, 13, 28}, 1);
    b.Puzzle(4, {4, 39, 33, 32, 11, 13, Turned(7, 3), Turned(19, 3)}, 8);
    b.Puzzle(4, {Turned(32, 2), 36, 33, 20, 19, 3, Turned(37, 1), 8}, 1);
    b.Puzzle(4, {9, 4, 11, 18, 16, 12, Turned(32, 1), 10}, 5);
}

// All candidates are solid 1, so right and wrong differ in the picture alone: in the first row 714
// is right, 715 and 716 are wrong.
void BuildLevel6(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Marked({1, 1, 1}, {714, 715, 716}, {1, 2, 0, 2, 1, 4}, 50, 3);
    b.Marked({1, 1, 1}, {718, 719, 720}, {0, 5, 0, 4, 2, 4}, 51, 1);
    b.Marked({1, 1, 1}, {722, 723, 724}, {1, 2, 2, 3, 1, 4}, 51, 1);
    b.Marked({1, 1, 1}, {726, 727, 728}, {0, 5, 0, 5, 0, 3}, 52, 2);
    b.Marked({1, 1, 1}, {730, 731, 732}, {3, 4, 3, 5, 3, 1}, 53, 2);
    b.BeginSet(2, 4);
    b.Marked({1, 1, 1}, {734, 735, 736}, {3, 4, 3, 4, 3, 4}, 54, 1);
    b.Marked({1, 1, 1}, {738, 739, 740}, {1, 2, 1, 2, 1, 2}, 55, 2);
    b.Marked({1, 1, 1}, {742, 743, 744}, {0, 5, 3, 4, 1, 2}, 56, 1);
    b.Marked({1, 1, 1}, {750, 751, 752}, {1, 2, 1, 2, 3, 4}, 58, 3);
}

// Each row repeats one face pair for its three candidates, so the marks do not tell which one was
// drawn.
void BuildLevel7(LevelBuilder& b) {
    b.BeginSet(1, 2);
    b.Marked({1, 1, 1}, {634, 635, 636}, {0, 4, 0, 4, 0, 4}, kNoKey, 3);
    b.Marked({1, 1, 1}, {638, 639, 640}, {1, 3, 1, 3, 1, 3}, kNoKey, 8);
    b.Marked({1, 1, 1}, {642, 643, 644}, {2, 5, 2, 5, 2, 5}, kNoKey, 1);
    b.Marked({1, 1, 1}, {646, 647, 648}, {4, 5, 4, 5, 4, 5}, kNoKey, 1);
    b.Marked({1, 1, 1}, {650, 651, 652}, {3, 5, 3, 5, 3, 5}, kNoKey, 5);
    b.BeginSet(2, 2);
    b.Marked({4, 4, 4}, {654, 655, 656}, {0, 3, 0, 3, 0, 3}, kNoKey, 1);
    b.Marked({4, 4, 4}, {658, 659, 660}, {0, 1, 0, 1, 0, 1}, kNoKey, 1);
    b.Marked({4, 4, 4}, {662, 663, 664}, {1, 2, 1, 2, 1, 2}, kNoKey, 3);
    b.Marked({4, 4, 4}, {666, 667, 668}, {0, 2, 0, 2, 0, 2}, kNoKey, 3);
    b.Marked({4, 4, 4}, {670, 671, 672}, {1, 3, 1, 3, 1, 3}, kNoKey, 2);
}

void BuildLevel8(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Spoken({1, 7, 9}, 11, 1);
    b.Spoken({3, 2, 8}, 13, 1);
    b.Spoken({4, 8, 10}, 15, 1);
    b.BeginSet(2, 4);
    b.Spoken({8, 5, 6}, 16, 1);
    b.Spoken({9, 8, 10}, 17, 1);
    b.Spoken({10, 7, 9}, 18, 1);
    b.Spoken({5, 6, 8}, 19, 1);
    b.Spoken({6, 4, 8}, 20, 1);
}

// The only set of this level, ladder index 16, so two first-try rights here already lead to level
// 10.
void BuildLevel9(LevelBuilder& b) {
    b.BeginSet(1, 1);
    b.Marked({1, 1, 1}, {674, 675, 676}, {0, 4, 0, 2, 0, 5}, kNoKey, 5);
    b.Marked({1, 1, 1}, {678, 679, 680}, {1, 5, 3, 4, 1, 2}, kNoKey, 1);
    b.Marked({1, 1, 1}, {682, 683, 684}, {4, 5, 3, 4, 1, 5}, kNoKey, 2);
    b.Marked({1, 1, 1}, {686, 687, 688}, {0, 3, 1, 2, 4, 5}, kNoKey, 8);
    b.Marked({1, 1, 1}, {690, 691, 692}, {3, 4, 1, 4, 3, 5}, kNoKey, 1);
}

// The two sub-lists differ in kind. For kind 6 the pairs name overlays 0 to 2, not faces, and
// column 0, the right choice, has none.
void BuildLevel10(LevelBuilder& b) {
    b.BeginSet(1, 6);
    b.Choice(1, 510, 512, 1, {kX, kX, 2, kX, 0, kX, 1, kX}, 2);
    b.Choice(1, 511, 512, 2, {kX, kX, 2, kX, 0, kX, 1, kX}, 3);
    b.Choice(1, 514, 516, 1, {kX, kX, 1, kX, 2, kX, 0, kX}, 3);
    b.Choice(1, 515, 516, 2, {kX, kX, 2, kX, 1, kX, 0, kX}, 5);
    b.Choice(1, 518, 520, 1, {kX, kX, 0, kX, 2, kX, 0, kX}, 1);
    b.BeginSet(2, 5);
    b.Choice(4, 543, 544, 2, {2, 3, 1, 3, 0, 3, 2, 3}, kRandomPalette);
    b.Choice(4, 546, 548, 1, {1, 2, 0, 1, 1, 3, 1, 2}, kRandomPalette);
    b.Choice(4, 547, 548, 2, {2, 3, 0, 2, 1, 2, 2, 3}, kRandomPalette);
    b.Choice(4, 550, 552, 1, {0, 3, 0, 1, 0, 2, 0, 3}, kRandomPalette);
}

// Key 21 belongs to right solids 1 and 7, key 23 to 5 and 6. No row lists the partner solid as a
// wrong candidate; that would offer a second solid which the same key also accepts.
void BuildLevel11(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Spoken({1, 8, 9}, 21, 7);
    b.Spoken({4, 5, 8}, 22, 7);
    b.Spoken({5, 4, 7}, 23, 7);
    b.Spoken({6, 1, 4}, 23, 7);
    b.BeginSet(2, 4);
    b.Spoken({7, 8, 9}, 21, 7);
    b.Spoken({8, 5, 7}, 24, 7);
    b.Spoken({9, 1, 10}, 25, 7);
    b.Spoken({10, 7, 9}, 26, 7);
}

// Levels 1 to 11 make 21 sets, so this level starts at index 21, the number kMasteredRestartSet in
// the ladder relies on. Adding or removing an earlier set means changing that constant as well.
void BuildLevel12(LevelBuilder& b) {
    b.BeginSet(1, 5);
    b.Choice(1, 582, 584, 1, {1, 2, 1, 3, 1, 4, 1, 5}, kRandomPalette);
    b.Choice(1, 583, 584, 2, {1, 5, 1, 3, 2, 4, 3, 4}, kRandomPalette);
    b.Choice(1, 586, 588, 1, {1, 4, 2, 5, 3, 4, 1, 4}, kRandomPalette);
    b.Choice(1, 587, 588, 2, {3, 4, 3, 5, 1, 5, 0, 2}, kRandomPalette);
    b.Choice(1, 590, 592, 1, {2, 5, 1, 2, 4, 1, 0, 1}, kRandomPalette);
    b.BeginSet(2, 5);
    b.Choice(4, 551, 552, 2, {0, 2, 0, 3, 0, 3, 0, 1}, kRandomPalette);
    b.Choice(4, 554, 556, 1, {0, 3, 0, 2, 0, 2, 0, 1}, kRandomPalette);
    b.Choice(4, 558, 560, 1, {1, 3, 0, 1, 1, 2, 1, 2}, kRandomPalette);
    b.Choice(4, 559, 560, 2, {0, 1, 1, 3, 1, 3, 1, 2}, kRandomPalette);
    b.BeginSet(3, 5);
    b.Choice(1, 591, 592, 2, {0, 4, 0, 2, 0, 5, 0, 1}, kRandomPalette);
    b.Choice(1, 594, 596, 1, {1, 5, 3, 4, 1, 2, 4, 5}, kRandomPalette);
    b.Choice(1, 598, 600, 1, {0, 3, 1, 2, 4, 5, 2, 5}, kRandomPalette);
    b.Choice(1, 599, 600, 2, {3, 4, 1, 4, 3, 5, 0, 4}, kRandomPalette);
}

// Same right solids and key sharing as level 11, with each key ten higher: 31 for solids 1 and 7,
// 33 for 5 and 6.
void BuildLevel13(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Spoken({1, 8, 9}, 31, 2);
    b.Spoken({4, 5, 7}, 32, 2);
    b.Spoken({5, 4, 8}, 33, 2);
    b.Spoken({6, 7, 8}, 33, 2);
    b.BeginSet(2, 4);
    b.Spoken({7, 8, 9}, 31, 2);
    b.Spoken({8, 1, 5}, 34, 2);
    b.Spoken({9, 1, 10}, 35, 2);
    b.Spoken({10, 7, 9}, 36, 2);
}

// This is set index 26, past the limit of 18, so ChoiceOverlayBase gives 957. Each column has two
// overlays, the right one included, where level 10 has at most one.
void BuildLevel14(LevelBuilder& b) {
    b.BeginSet(1, 6);
    b.Choice(1, 519, 520, 2, {0, 1, 0, 1, 1, 2, 1, 2}, 2);
    b.Choice(1, 522, 524, 1, {0, 1, 0, 2, 1, 2, 1, 2}, 1);
    b.Choice(1, 523, 524, 2, {0, 2, 0, 1, 0, 1, 1, 2}, 5);
    b.Choice(1, 527, 528, 2, {0, 1, 1, 2, 1, 2, 0, 1}, 2);
}

void BuildLevel15(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Spoken({1, 5, 7}, 40, 5);
    b.Spoken({2, 5, 10}, 41, 5);
    b.Spoken({3, 2, 9}, 42, 5);
    b.Spoken({4, 5, 8}, 43, 5);
    b.Spoken({5, 4, 6}, 44, 5);
    b.BeginSet(2, 4);
    b.Spoken({6, 2, 4}, 45, 5);
    b.Spoken({7, 5, 8}, 46, 5);
    b.Spoken({8, 9, 10}, 47, 5);
    b.Spoken({10, 8, 9}, 49, 5);
}

// A piece can lie in the tray more than once with different turns. In the first type 4 row piece
// 32 has indices 0, 1 and 5; if index 1 is expected, index 5 on that face counts as wrong although
// the number is the same.
void BuildLevel16(LevelBuilder& b) {
    b.BeginSet(1, 7);
    b.Puzzle(1, {Turned(6, 1), 15, 17, 37, 3, Turned(10, 1), 6, Turned(17, 1)}, 1);
    b.Puzzle(1, {7, 3, 29, 18, Turned(29, 1), Turned(6, 2), 6, Turned(18, 3)}, 3);
    b.Puzzle(1, {Turned(32, 1), 9, 19, Turned(6, 3), Turned(19, 1), 3, 6, Turned(9, 1)}, 1);
    b.Puzzle(1, {Turned(24, 3), Turned(26, 3), Turned(21, 1), Turned(21, 3), Turned(25, 3), 22, 26, 25}, 8);
    b.Puzzle(1, {24, 25, 21, 23, Turned(25, 3), 22, Turned(24, 3), Turned(21, 1)}, 1);
    b.BeginSet(2, 7);
    b.Puzzle(4, {Turned(32, 2), 32, 33, 19, Turned(19, 3), Turned(32, 1), 6, Turned(20, 2)}, 1);
    b.Puzzle(4, {Turned(28, 2), 4, 32, 28, Turned(4, 1), Turned(32, 1), Turned(28, 3), Turned(32, 2)}, 5);
    b.Puzzle(4, {13, 37, 9, 29, Turned(9, 3), Turned(29, 2), Turned(9, 2), 12}, 3);
    b.Puzzle(4, {10, 39, 33, 16, 6, Turned(10, 1), Turned(16, 1), 37}, 1);
    b.Puzzle(4, {18, 34, 35, 19, 7, Turned(19, 1), Turned(18, 2), Turned(19, 3)}, 2);
}

void BuildLevel17(LevelBuilder& b) {
    b.BeginSet(1, 4);
    b.Marked({1, 1, 1}, {758, 759, 760}, {0, 5, 0, 5, 0, 5}, 61, 1);
    b.Marked({1, 1, 1}, {762, 763, 764}, {3, 4, 1, 2, 0, 5}, 62, 1);
    b.Marked({1, 1, 1}, {766, 767, 768}, {1, 2, 0, 5, 3, 4}, 63, 1);
    b.Marked({1, 1, 1}, {770, 771, 772}, {1, 2, 3, 4, 3, 4}, 64, 5);
}

// Pictures 602 and 603 share sheet 604 through rows 1 and 2. With columns 3, 0, 1, 2 at the
// positions, the first row's hint marks faces 0 and 4 at position 3, where column 2 stands, and 0
// and 5 elsewhere.
void BuildLevel18(LevelBuilder& b) {
    b.BeginSet(1, 5);
    b.Choice(1, 602, 604, 1, {0, 5, 0, 5, 0, 4, 0, 5}, kRandomPalette);
    b.Choice(1, 603, 604, 2, {4, 5, 4, 5, 4, 5, 3, 4}, kRandomPalette);
    b.Choice(1, 606, 608, 1, {4, 5, 4, 5, 4, 5, 4, 5}, kRandomPalette);
    b.Choice(1, 607, 608, 2, {0, 3, 0, 3, 0, 3, 3, 4}, kRandomPalette);
    b.Choice(1, 610, 612, 1, {1, 3, 1, 3, 1, 3, 1, 2}, kRandomPalette);
}

// Every row gives its four columns the same pair, so the rotation drawn by ChooseAnswer does not
// change the marks.
void BuildLevel19(LevelBuilder& b) {
    b.BeginSet(1, 5);
    b.Choice(1, 611, 612, 2, {0, 4, 0, 4, 0, 4, 0, 4}, 2);
    b.Choice(1, 614, 616, 1, {1, 2, 1, 2, 1, 2, 1, 2}, 3);
    b.Choice(1, 615, 616, 2, {0, 2, 0, 2, 0, 2, 0, 2}, 2);
    b.Choice(1, 618, 620, 1, {4, 5, 4, 5, 4, 5, 4, 5}, 8);
    b.Choice(1, 619, 620, 2, {3, 5, 3, 5, 3, 5, 3, 5}, 5);
    b.BeginSet(2, 5);
    b.Choice(4, 562, 564, 1, {0, 1, 0, 1, 0, 1, 0, 1}, 1);
    b.Choice(4, 563, 564, 2, {0, 2, 0, 2, 0, 2, 0, 2}, 8);
    b.Choice(4, 566, 568, 1, {1, 3, 1, 3, 1, 3, 1, 3}, 3);
    b.Choice(4, 567, 568, 2, {2, 3, 2, 3, 2, 3, 2, 3}, 5);
    b.Choice(4, 570, 572, 1, {0, 2, 0, 2, 0, 2, 0, 2}, 8);
}

// Turns matter as much as numbers here: the last row fills eight slots from pieces 37, 38 and 39
// alone, with 37 in all four turns.
void BuildLevel20(LevelBuilder& b) {
    b.BeginSet(1, 7);
    b.Puzzle(1, {11, Turned(3, 2), Turned(27, 1), Turned(4, 2), Turned(3, 1), Turned(28, 2), 5, Turned(3, 3)}, 3);
    b.Puzzle(1, {13, Turned(27, 2), Turned(9, 2), 27, 10, Turned(32, 2), 28, Turned(8, 2)}, 5);
    b.Puzzle(1, {Turned(32, 2), 8, 9, 28, 27, 29, 32, Turned(29, 3)}, 8);
    b.Puzzle(1, {28, 5, 4, 27, Turned(32, 3), 6, Turned(32, 1), Turned(6, 2)}, 1);
    b.Puzzle(1, {8, Turned(4, 2), Turned(32, 3), 9, Turned(32, 1), 4, Turned(32, 2), 5}, 2);
    b.BeginSet(2, 7);
    b.Puzzle(4, {Turned(37, 3), Turned(32, 1), Turned(32, 3), Turned(32, 2), 32, Turned(37, 1), 38, Turned(39, 2)}, 8);
    b.Puzzle(4, {28, 34, 33, Turned(27, 2), Turned(28, 2), 27, 6, Turned(6, 2)}, 1);
    b.Puzzle(4, {9, 32, 20, Turned(32, 2), Turned(32, 3), Turned(32, 1), 8, Turned(20, 2)}, 5);
    b.Puzzle(4, {Turned(36, 2), 36, 35, 7, Turned(7, 2), Turned(35, 2), Turned(7, 1), Turned(7, 3)}, 2);
    b.Puzzle(4, {38, Turned(38, 2), 39, Turned(37, 1), Turned(37, 3), Turned(37, 2), 37, Turned(39, 2)}, 2);
}

// As in level 19, one pair serves all four columns of a row.
void BuildLevel21(LevelBuilder& b) {
    b.BeginSet(1, 5);
    b.Choice(1, 622, 624, 1, {0, 4, 0, 4, 0, 4, 0, 4}, 8);
    b.Choice(1, 623, 624, 2, {1, 2, 1, 2, 1, 2, 1, 2}, 2);
    b.Choice(1, 626, 628, 1, {3, 5, 3, 5, 3, 5, 3, 5}, 1);
    b.Choice(1, 627, 628, 2, {4, 5, 4, 5, 4, 5, 4, 5}, 5);
    b.Choice(1, 630, 631, 1, {0, 2, 0, 2, 0, 2, 0, 2}, 3);
    b.BeginSet(2, 5);
    b.Choice(4, 571, 572, 2, {0, 3, 0, 3, 0, 3, 0, 3}, 3);
    b.Choice(4, 574, 576, 1, {0, 1, 0, 1, 0, 1, 0, 1}, 8);
    b.Choice(4, 575, 576, 2, {2, 0, 2, 0, 2, 0, 2, 0}, 2);
    b.Choice(4, 578, 580, 1, {1, 3, 1, 3, 1, 3, 1, 3}, 2);
    b.Choice(4, 579, 580, 2, {0, 2, 0, 2, 0, 2, 0, 2}, 2);
}

// Uses level 13's keys for the same right solids, but as kind 3, so a net is judged in place of a
// 3-D view.
void BuildLevel22(LevelBuilder& b) {
    b.BeginSet(1, 3);
    b.Spoken({1, 8, 9}, 31, 8);
    b.Spoken({4, 5, 8}, 32, 8);
    b.Spoken({5, 7, 8}, 33, 8);
    b.Spoken({6, 1, 8}, 33, 8);
    b.BeginSet(2, 3);
    b.Spoken({7, 6, 9}, 31, 8);
    b.Spoken({8, 1, 9}, 34, 8);
    b.Spoken({9, 7, 10}, 35, 8);
    b.Spoken({10, 1, 9}, 36, 8);
}

// The level 11 keys return as kind 3, without a row for solid 6. Clip 10 goes with right solids 4
// and 5, clip 9 with the rest.
void BuildLevel23(LevelBuilder& b) {
    b.BeginSet(1, 3);
    b.Spoken({4, 5, 6}, 22, 10);
    b.Spoken({1, 8, 9}, 21, 9);
    // With 4 listed twice, draws 1 and 2 show the same wrong solid; YES stays right for draw 0
    // only.
    b.Spoken({5, 4, 4}, 23, 10);
    b.Spoken({7, 8, 10}, 21, 9);
    b.BeginSet(2, 3);
    b.Spoken({8, 1, 10}, 24, 9);
    b.Spoken({9, 1, 8}, 25, 9);
    b.Spoken({10, 1, 9}, 26, 9);
}

// The last set, index 43. Two first-try rights here push the ladder's index to 44, which equals
// SetCount, and Step turns that into mastery and the jump back to level 12.
void BuildLevel24(LevelBuilder& b) {
    b.BeginSet(1, 6);
    b.Choice(1, 531, 532, 2, {0, 1, 1, 2, 0, 1, 0, 1}, 2);
    b.Choice(1, 534, 536, 1, {1, 2, 1, 2, 1, 2, 0, 2}, 1);
    b.Choice(1, 535, 536, 2, {0, 1, 0, 2, 0, 2, 0, 2}, 3);
    b.Choice(1, 538, 539, 1, {0, 2, 0, 2, 0, 1, 0, 2}, 5);
}

using LevelBuilderFn = void (*)(LevelBuilder&);

// Entry i builds level i + 1. The length is fixed by kLabLevelCount, so leaving a function out
// would still compile and put a null pointer at the end.
constexpr std::array<LevelBuilderFn, kLabLevelCount> kLevelBuilders{
    BuildLevel1,  BuildLevel2,  BuildLevel3,  BuildLevel4,  BuildLevel5,  BuildLevel6,
    BuildLevel7,  BuildLevel8,  BuildLevel9,  BuildLevel10, BuildLevel11, BuildLevel12,
    BuildLevel13, BuildLevel14, BuildLevel15, BuildLevel16, BuildLevel17, BuildLevel18,
    BuildLevel19, BuildLevel20, BuildLevel21, BuildLevel22, BuildLevel23, BuildLevel24};

} // namespace

void BuildLabLevel(CLevelLadder& ladder, std::int16_t level) {
    if (level < 1 || level > kLabLevelCount) {
        return;
    }
    // The sets reach the ladder when this object goes out of scope, so they are there once the
    // function returns, not while the level's own builder runs.
    LevelBuilder builder(ladder, level);
    kLevelBuilders.at(static_cast<std::size_t>(level - 1))(builder);
}
