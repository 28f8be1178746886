// brel-labsheets PALETTE LABART LABPICTURES OUTDIR
//
// Draws the pictures of the lab's problems that show decorated solids or objects, for exactly the
// problems the lab's level tables hold (see lab_sheets.h): decorated_<id>.png for every decorated
// net a problem names, choice_sheet_<id>.png for every choice sheet, overlay_<id>.png for the
// folded solids' face outlines 950..952 and 957..959, and object_sheet_<id>.png for the object
// sheets of the lab's key table. PALETTE is the lab's GIMP palette; LABART holds the plain nets,
// region pictures and sticker pictures, LABPICTURES the objects' SVG cells, drawn before. Run by
// the build.
#include "activities/shapelab/lab_pictures.h"
#include "activities/shapelab/lab_problem.h"
#include "activities/shapelab/level_ladder.h"
#include "data/art/lab/lab_sheets.h"
#include "platform/headless/headless_backend.h"
#include "platform/random.h"

#include <cstdio>
#include <exception>
#include <algorithm>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>

namespace {

using namespace labsheets;

constexpr std::int16_t kEarlyOverlays = 950;
constexpr std::int16_t kLateOverlays = 957;

// The decoration of a toy block object, shared by every problem that shows it.
unsigned ObjectSeed(std::int16_t key) {
    return 100000U + static_cast<unsigned>(key);
}

std::string Name(const CLabProblem& p) {
    return "level " + std::to_string(p.level) + " set " + std::to_string(p.subList) + " problem " +
           std::to_string(p.number);
}

class SheetMaker {
public:
    SheetMaker(const std::filesystem::path& labArt, const std::filesystem::path& palette)
        : m_palette(palette), m_cube(1, labArt, palette), m_tetrahedron(4, labArt, palette) {}

    void Add(const CLabProblem& p, std::int16_t setIndex) {
        if (p.AsksYesNo() && p.picture[0] != 0) {
            AddCandidates(p);
        } else if (p.OffersChoices()) {
            AddChoices(p, setIndex);
        }
    }

    // Every object of the key table on its sheet: toy blocks for the keys of problems with
    // decorated nets, else the object's own picture.
    void AddObjects(const std::filesystem::path& pictures) {
        const IndexPicture backdrop = ReadSvgPicture(pictures / "block_backdrop.svg", m_palette);
        for (const ObjectCell& cell : ObjectCells()) {
            const IndexPicture object =
                m_blockKeys.contains(cell.key)
                    ? ToyBlock(m_cube, m_cube.Decorated(BaseDecoration(ObjectSeed(cell.key), m_cube.FaceCount())),
                               backdrop)
                    : ReadSvgPicture(pictures / ("object_" + std::to_string(cell.key) + ".svg"), m_palette);
            auto [sheet, added] = m_objectSheets.try_emplace(cell.sheet, kObjectSheetWidth, kObjectSheetHeight);
            Paste(sheet->second, cell.column * kObjectWidth, (cell.row - 1) * kObjectHeight, object);
        }
    }

    void Write(const std::filesystem::path& out) {
        for (const auto& [id, sheet] : m_objectSheets) {
            WriteIndexPng(out / ("object_sheet_" + std::to_string(id) + ".png"), sheet);
        }
        for (const auto& [id, picture] : m_nets) {
            WriteIndexPng(out / ("decorated_" + std::to_string(id) + ".png"), picture);
        }
        for (const auto& [id, sheet] : m_sheets) {
            WriteIndexPng(out / ("choice_sheet_" + std::to_string(id) + ".png"), sheet);
        }
        for (const auto& [first, view] : {std::pair{kEarlyOverlays, FoldedView::Early},
                                          std::pair{kLateOverlays, FoldedView::Late}}) {
            const ViewTransform transform = FoldedViewTransform(1, view);
            const std::vector<int> shown = VisibleFaces(m_cube, transform);
            for (std::size_t v = 0; v < shown.size(); ++v) {
                WriteIndexPng(out / ("overlay_" + std::to_string(first + v) + ".png"),
                              FaceOutline(m_cube, transform, shown[v]));
            }
        }
    }

private:
    const NetShape& Shape(const CLabProblem& p, std::int16_t type) const {
        if (type == 1) {
            return m_cube;
        }
        if (type == 4) {
            return m_tetrahedron;
        }
        throw std::runtime_error(Name(p) + ": decorated nets are cubes or tetrahedra");
    }

    // Kinds 1, 2 and 4: candidate 0 the right decoration (with an object, the object's toy block,
    // so two problems with one object agree), the others changed where their hint marks.
    void AddCandidates(const CLabProblem& p) {
        const NetShape& shape = Shape(p, p.solidType[0]);
        if (p.objectKey >= 0) {
            if (shape.SolidType() != 1) {
                throw std::runtime_error(Name(p) + ": objects with stickers are toy blocks (cubes)");
            }
            m_blockKeys.insert(p.objectKey);
        }
        const unsigned seed = p.objectKey >= 0 ? ObjectSeed(p.objectKey) : static_cast<unsigned>(p.picture[0]);
        const Decoration right = BaseDecoration(seed, shape.FaceCount());
        PutNet(p, p.picture[0], shape.Decorated(right));
        for (std::size_t c = 1; c < p.picture.size(); ++c) {
            if (p.solidType.at(c) != p.solidType[0]) {
                throw std::runtime_error(Name(p) + ": decorated candidates are of one type");
            }
            const int k = EarlierSamePair(p, c, 1);
            const Decoration wrong = ChangedDecoration(right, p.hintFaceA.at(c), p.hintFaceB.at(c), k);
            if (wrong.faces == right.faces) {
                throw std::runtime_error(Name(p) + ": candidate " + std::to_string(c) + " marks no face");
            }
            PutNet(p, p.picture.at(c), shape.Decorated(wrong));
        }
    }

    // Kinds 5 and 6: column 0 the problem's net, the others changed where their hint marks; kind 5
    // shows nets, kind 6 the folded solids, whose hints name the faces a view shows.
    void AddChoices(const CLabProblem& p, std::int16_t setIndex) {
        const NetShape& shape = Shape(p, p.solidType[0]);
        const Decoration right = BaseDecoration(static_cast<unsigned>(p.picture[0]), shape.FaceCount());
        const IndexPicture net = shape.Decorated(right);
        PutNet(p, p.picture[0], net);
        const ViewTransform view = FoldedViewTransform(
            shape.SolidType(),
            ChoiceOverlayBase(setIndex) == kLateOverlays ? FoldedView::Late : FoldedView::Early);
        const std::vector<int> shown = p.kind == 6 ? VisibleFaces(shape, view) : std::vector<int>{};
        const auto face = [&](std::int16_t marked) {
            if (p.kind == 5 || marked < 0) {
                return static_cast<int>(marked);
            }
            return marked < static_cast<int>(shown.size()) ? shown.at(static_cast<std::size_t>(marked)) : -1;
        };
        IndexPicture& sheet = Sheet(p);
        for (std::size_t column = 0; column < 4; ++column) {
            Decoration decoration = right;
            if (column > 0) {
                decoration = ChangedDecoration(right, face(p.hintFaceA.at(column)),
                                               face(p.hintFaceB.at(column)), EarlierSamePair(p, column, 1));
                if (decoration.faces == right.faces) {
                    throw std::runtime_error(Name(p) + ": column " + std::to_string(column) +
                                             " marks no face");
                }
            }
            const IndexPicture decorated = shape.Decorated(decoration);
            PutCell(sheet, p.choiceRow, static_cast<int>(column),
                    p.kind == 5 ? MiniatureNet(decorated, shape.SolidType())
                                : FoldedSolid(shape, decorated, view));
        }
    }

    // How many of entries first..index-1 mark the same two faces as entry `index`.
    static int EarlierSamePair(const CLabProblem& p, std::size_t index, std::size_t first) {
        const auto pair = [&](std::size_t i) {
            const std::int16_t a = p.hintFaceA.at(i);
            const std::int16_t b = p.hintFaceB.at(i);
            return std::pair{std::min(a, b), std::max(a, b)};
        };
        int count = 0;
        for (std::size_t i = first; i < index; ++i) {
            count += pair(i) == pair(index) ? 1 : 0;
        }
        return count;
    }

    void PutNet(const CLabProblem& p, std::int16_t id, const IndexPicture& net) {
        const auto [at, added] = m_nets.emplace(id, net);
        if (!added && at->second != net) {
            throw std::runtime_error(Name(p) + ": picture " + std::to_string(id) +
                                     " is named for two different nets");
        }
    }

    IndexPicture& Sheet(const CLabProblem& p) {
        const auto [at, added] = m_sheets.try_emplace(p.choiceSheet, kSheetWidth, kSheetHeight);
        const auto [row, fresh] = m_rowsUsed.emplace(std::pair{p.choiceSheet, p.choiceRow});
        if (!fresh || p.choiceRow < 1 || p.choiceRow > 2) {
            throw std::runtime_error(Name(p) + ": sheet " + std::to_string(p.choiceSheet) + " row " +
                                     std::to_string(p.choiceRow) + " is taken or does not exist");
        }
        return at->second;
    }

    std::filesystem::path m_palette;
    NetShape m_cube;
    NetShape m_tetrahedron;
    std::set<std::int16_t> m_blockKeys;
    std::map<std::int16_t, IndexPicture> m_objectSheets;
    std::map<std::int16_t, IndexPicture> m_nets;
    std::map<std::int16_t, IndexPicture> m_sheets;
    std::set<std::pair<std::int16_t, std::int16_t>> m_rowsUsed;
};

} // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: brel-labsheets PALETTE LABART LABPICTURES OUTDIR\n");
        return 2;
    }
    try {
        SheetMaker maker(argv[2], argv[1]);
        // The tables draw palette sets and puzzle pieces, which these pictures do not show.
        const platform::headless::HeadlessPlatform platform;
        platform::SeedRandom(1);
        SilentLadderHost host;
        const auto ladder = BuildPuzzleLevelTables(host);
        for (std::int16_t s = 0; s < ladder->SetCount(); ++s) {
            for (const auto& problem : ladder->SetAt(s).problems) {
                maker.Add(*problem, s);
            }
        }
        maker.AddObjects(argv[3]);
        maker.Write(argv[4]);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "brel-labsheets: %s\n", failure.what());
        return 1;
    }
    return 0;
}
