// The pictures of the lab's problems as the build puts them in the lab's module file, checked
// against every problem of the level tables: each choice a problem can show is on its sheet, at
// the place and size the cutting code reads, the four choices of a row differ, and a wrong
// choice or candidate differs from the right one only where its hint marks.
#include "activities/shapelab/face_markers.h"
#include "activities/shapelab/lab_pictures.h"
#include "activities/shapelab/lab_problem.h"
#include "activities/shapelab/level_ladder.h"
#include "platform/headless/headless_backend.h"
#include "shapelab/lab_module_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace {

// A choice cell as CutChoicePicture reads it: 160 x 168, the cells 159 pixels apart.
constexpr int kCellWidth = 160;
constexpr int kCellHeight = 168;
constexpr int kCellPitch = 159;
// Plain nets and their region pictures by solid type.
constexpr int kCubeNet = 970;
constexpr int kTetrahedronNet = 988;

struct Box {
    int left = 1 << 20, top = 1 << 20, right = -1, bottom = -1;

    void Add(int x, int y) {
        left = std::min(left, x);
        top = std::min(top, y);
        right = std::max(right, x);
        bottom = std::max(bottom, y);
    }
    bool Contains(int x, int y, int slack) const {
        return x >= left - slack && x <= right + slack && y >= top - slack && y <= bottom + slack;
    }
};

int Pixel(const DecodedSpr& picture, int x, int y) {
    return picture.pixels[static_cast<std::size_t>((y * SpriteStride(picture.width)) + x)];
}

// One cell of a sheet, as its own picture without padding.
std::vector<int> Cell(const DecodedSpr& sheet, int row, int column) {
    std::vector<int> cell;
    for (int y = 0; y < kCellHeight; ++y) {
        for (int x = 0; x < kCellWidth; ++x) {
            cell.push_back(Pixel(sheet, (column * kCellPitch) + x, ((row - 1) * kCellHeight) + y));
        }
    }
    return cell;
}

// The cells where two pictures of one size differ lie in the boxes; false when they do not differ.
testing::AssertionResult DiffersOnlyIn(const std::vector<int>& right, const std::vector<int>& wrong,
                                       int width, const std::vector<Box>& boxes) {
    bool differs = false;
    for (std::size_t i = 0; i < right.size(); ++i) {
        if (right[i] == wrong[i]) {
            continue;
        }
        differs = true;
        const int x = static_cast<int>(i) % width;
        const int y = static_cast<int>(i) / width;
        if (std::none_of(boxes.begin(), boxes.end(), [&](const Box& b) { return b.Contains(x, y, 2); })) {
            return testing::AssertionFailure() << "differs at (" << x << ", " << y << ") outside the marks";
        }
    }
    if (!differs) {
        return testing::AssertionFailure() << "does not differ";
    }
    return testing::AssertionSuccess();
}

std::vector<int> Packed(const DecodedSpr& picture) {
    std::vector<int> packed;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            packed.push_back(Pixel(picture, x, y));
        }
    }
    return packed;
}

// The box of a picture's non-zero pixels.
Box ContentBox(const DecodedSpr& picture) {
    Box box;
    for (int y = 0; y < picture.height; ++y) {
        for (int x = 0; x < picture.width; ++x) {
            if (Pixel(picture, x, y) != 0) {
                box.Add(x, y);
            }
        }
    }
    return box;
}

class LabSheetsTest : public ::testing::Test {
protected:
    void SetUp() override { ladder = BuildPuzzleLevelTables(host); }

    // Every problem with its set index.
    template <typename Visit>
    void ForEachProblem(Visit visit) const {
        for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
            for (const auto& problem : ladder->SetAt(s).problems) {
                SCOPED_TRACE("level " + std::to_string(problem->level) + " set " +
                             std::to_string(problem->subList) + " problem " + std::to_string(problem->number));
                visit(*problem, s);
            }
        }
    }

    // The boxes of a solid's faces on its full-size net.
    static std::vector<Box> FaceBoxes(int solidType) {
        const auto region = BuiltLabModule().Picture((solidType == 1 ? kCubeNet : kTetrahedronNet) + 1);
        std::vector<Box> boxes(6);
        if (!region) {
            return boxes;
        }
        for (int y = 0; y < region->height; ++y) {
            for (int x = 0; x < region->width; ++x) {
                const int face = Pixel(*region, x, y) - 72;
                if (face >= 0 && face < 6) {
                    boxes.at(static_cast<std::size_t>(face)).Add(x, y);
                }
            }
        }
        return boxes;
    }

    // Where a kind-5 hint frames face f on a choice.
    static Box ChoiceMarkBox(int solidType, int face) {
        const auto spots = solidType == 1 ? CubeChoiceMarkSpots() : TetraChoiceMarkSpots();
        const FaceMarkSpot& spot = spots[static_cast<std::size_t>(face)];
        int width = kChoiceMarkerSize;
        int height = kChoiceMarkerSize;
        if (spot.picture != 0) {
            const auto mark = BuiltLabModule().Picture(spot.picture);
            width = mark ? mark->width : 0;
            height = mark ? mark->height : 0;
        }
        return {spot.x, spot.y, spot.x + width - 1, spot.y + height - 1};
    }

    platform::headless::HeadlessPlatform platform;
    SilentLadderHost host;
    std::unique_ptr<CLevelLadder> ladder;
    const std::vector<Box> cubeFaces = FaceBoxes(1);
    const std::vector<Box> tetrahedronFaces = FaceBoxes(4);
};

TEST_F(LabSheetsTest, EveryChoiceAProblemCanShowIsOnItsSheet) {
    int rows = 0;
    ForEachProblem([&](const CLabProblem& p, std::int16_t) {
        if (!p.OffersChoices()) {
            return;
        }
        ++rows;
        const auto sheet = BuiltLabModule().Picture(p.choiceSheet);
        ASSERT_TRUE(sheet.has_value()) << "sheet " << p.choiceSheet;
        EXPECT_EQ(sheet->width, (3 * kCellPitch) + kCellWidth);
        EXPECT_EQ(sheet->height, 2 * kCellHeight);
        ASSERT_TRUE(p.choiceRow == 1 || p.choiceRow == 2);
        std::vector<std::vector<int>> cells;
        for (int column = 0; column < 4; ++column) {
            cells.push_back(Cell(*sheet, p.choiceRow, column));
            const auto drawn = std::count_if(cells.back().begin(), cells.back().end(),
                                             [](int pixel) { return pixel != 0; });
            EXPECT_GT(drawn, kCellWidth * kCellHeight / 5) << "column " << column << " is nearly empty";
        }
        for (std::size_t a = 0; a < cells.size(); ++a) {
            for (std::size_t b = a + 1; b < cells.size(); ++b) {
                EXPECT_NE(cells[a], cells[b]) << "columns " << a << " and " << b << " are alike";
            }
        }
    });
    EXPECT_EQ(rows, 55);
}

// Kinds 3 and 4 cut an object from its sheet by its key: the sheet is there, as large as the
// cutting reads, with the object drawn in its cell.
TEST_F(LabSheetsTest, EveryObjectAProblemCanShowIsOnItsSheet) {
    constexpr int kObjectWidth = 202;
    constexpr int kObjectHeight = 220;
    int objects = 0;
    ForEachProblem([&](const CLabProblem& p, std::int16_t) {
        if (p.kind != 3 && p.kind != 4) {
            return;
        }
        const auto cells = ObjectCells();
        const auto cell = std::find_if(cells.begin(), cells.end(),
                                       [&](const ObjectCell& c) { return c.key == p.objectKey; });
        ASSERT_NE(cell, cells.end()) << "key " << p.objectKey;
        const auto sheet = BuiltLabModule().Picture(cell->sheet);
        ASSERT_TRUE(sheet.has_value()) << "sheet " << cell->sheet;
        EXPECT_EQ(sheet->width, 3 * kObjectWidth);
        EXPECT_EQ(sheet->height, 2 * kObjectHeight);
        int drawn = 0;
        for (int y = 0; y < kObjectHeight; ++y) {
            for (int x = 0; x < kObjectWidth; ++x) {
                drawn += Pixel(*sheet, (cell->column * kObjectWidth) + x,
                               ((cell->row - 1) * kObjectHeight) + y) != 0 ? 1 : 0;
            }
        }
        EXPECT_GT(drawn, kObjectWidth * kObjectHeight / 12) << "key " << p.objectKey << " is nearly empty";
        ++objects;
    });
    EXPECT_EQ(objects, 78);
}

// Kind 5 marks faces of the small nets, kind 6 lays the overlays of the faces a folded solid
// shows: a wrong choice differs from the right one inside those marks and nowhere else.
TEST_F(LabSheetsTest, WrongChoicesDifferWhereTheirHintsMark) {
    ForEachProblem([&](const CLabProblem& p, std::int16_t setIndex) {
        if (!p.OffersChoices()) {
            return;
        }
        const auto sheet = BuiltLabModule().Picture(p.choiceSheet);
        ASSERT_TRUE(sheet.has_value());
        const std::vector<int> right = Cell(*sheet, p.choiceRow, 0);
        for (std::size_t column = 1; column < 4; ++column) {
            SCOPED_TRACE("column " + std::to_string(column));
            std::vector<Box> marks;
            for (const std::int16_t mark : {p.hintFaceA.at(column), p.hintFaceB.at(column)}) {
                if (mark < 0) {
                    continue;
                }
                if (p.kind == 5) {
                    marks.push_back(ChoiceMarkBox(p.solidType[0], mark));
                } else {
                    const auto overlay = BuiltLabModule().Picture(ChoiceOverlayBase(setIndex) + mark);
                    ASSERT_TRUE(overlay.has_value());
                    marks.push_back(ContentBox(*overlay));
                }
            }
            EXPECT_TRUE(DiffersOnlyIn(right, Cell(*sheet, p.choiceRow, static_cast<int>(column)),
                                      kCellWidth, marks));
        }
    });
}

// Kinds 1, 2 and 4 show decorated nets of one solid type: each is a full-size net that keeps the
// plain net's fold lines, and a wrong candidate differs from the right one on its marked faces.
TEST_F(LabSheetsTest, DecoratedCandidatesDifferOnTheirMarkedFaces) {
    int decorated = 0;
    ForEachProblem([&](const CLabProblem& p, std::int16_t) {
        if (p.picture[0] == 0) {
            return;
        }
        const auto plain = BuiltLabModule().Picture(p.solidType[0] == 1 ? kCubeNet : kTetrahedronNet);
        ASSERT_TRUE(plain.has_value());
        const auto right = BuiltLabModule().Picture(p.picture[0]);
        ASSERT_TRUE(right.has_value()) << "picture " << p.picture[0];
        ++decorated;
        ASSERT_EQ(right->width, plain->width);
        ASSERT_EQ(right->height, plain->height);
        const std::vector<Box>& faces = p.solidType[0] == 1 ? cubeFaces : tetrahedronFaces;
        EXPECT_TRUE(DiffersOnlyIn(Packed(*plain), Packed(*right), plain->width, faces));
        if (!p.AsksYesNo()) {
            return;
        }
        for (std::size_t c = 1; c < 3; ++c) {
            SCOPED_TRACE("candidate " + std::to_string(c));
            const auto wrong = BuiltLabModule().Picture(p.picture.at(c));
            ASSERT_TRUE(wrong.has_value()) << "picture " << p.picture.at(c);
            ++decorated;
            const std::vector<Box> marked{faces.at(static_cast<std::size_t>(p.hintFaceA.at(c))),
                                          faces.at(static_cast<std::size_t>(p.hintFaceB.at(c)))};
            EXPECT_TRUE(DiffersOnlyIn(Packed(*right), Packed(*wrong), right->width, marked));
        }
    });
    EXPECT_EQ(decorated, 55 + (28 * 3));
}

} // namespace
