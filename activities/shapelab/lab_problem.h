// One problem of the shapes lab: which solid, net or object the child is shown, what the right
// answer is and how the hint marks it. The level tables make them; the ladder deals them.
//
// The seven kinds (candidate 0 is always the right one):
//   1  a 3-D view and a net: does the net fold into this solid?           YES / NO
//   2  a net and a 3-D view: is this the solid of the net?                YES / NO
//   3  an object picture and a net: does the net make the shape shown?     YES / NO
//   4  an object picture and a 3-D view: is this the shape shown?          YES / NO
//   5  a 3-D view and four pictures: which one is its net?                one of four
//   6  a net and four pictures: which of them belongs to the net?          one of four
//   7  a decorated solid, an empty net and eight pieces: decorate the net  all faces right
#pragma once

#include <array>
#include <cstdint>
#include <vector>

inline constexpr std::int16_t kYesAnswer = 1;
inline constexpr std::int16_t kNoAnswer = 0;

inline constexpr std::int16_t kSpokenHint = 1;
inline constexpr std::int16_t kMarkedHint = 2;

class CLabProblem {
public:
    // Kinds 1 to 4 ask YES or NO; kinds 5 and 6 offer four choices; kind 7 is the net puzzle.
    bool AsksYesNo() const { return kind >= 1 && kind <= 4; }
    bool OffersChoices() const { return kind == 5 || kind == 6; }

    // Draws where the right answer goes, as presenting the problem does: kinds 1 to 4 show
    // candidate `answer` (0 to 2, so YES is right a third of the time); kinds 5 and 6 put the
    // sheet's columns at the four positions in a random rotation, `answer` being the position of
    // column 0; kind 7 has `answer` 0.
    void ChooseAnswer();

    // Puts the problem on the problem screen: the furniture its kind needs, the right answer's
    // place drawn anew, the solid, nets and pictures, and the guide's explanation of the kind.
    void Present();
    // The hint button: the guide says the hint, or the faces to look at are marked on the
    // pictures and the solid.
    void ShowHint();

    // Whether the child's answer is right: YES (1) or NO (0) for kinds 1 to 4, the answer button
    // 1 to 4 for kinds 5 and 6. Kind 7 ignores it and is right when no face is wrong.
    bool IsRight(std::int16_t childAnswer) const;

    // Kind 7: faces whose placed piece is not the expected one (a face the solid lacks expects -1
    // and is never wrong while it stays empty).
    std::int16_t WrongFaceCount() const;

    std::int16_t level{-1};
    std::int16_t kind{8};
    std::int16_t subList{-1};
    std::int16_t number{-1};
    std::array<std::int16_t, 3> solidType{-1, -1, -1};
    // Per candidate the decorated net picture; 0 is the solid type's own plain net.
    std::array<std::int16_t, 3> picture{0, 0, 0};
    // Faces the hint marks: per candidate for kinds 1 to 4, per sheet column for kinds 5 and 6.
    std::array<std::int16_t, 4> hintFaceA{-1, -1, -1, -1};
    std::array<std::int16_t, 4> hintFaceB{-1, -1, -1, -1};
    std::int16_t paletteSet{-1};
    std::int16_t choiceSheet{-1};
    std::int16_t choiceRow{-1};
    std::int16_t objectKey{-1};
    std::int16_t hintType{-1};
    std::int16_t hintClip{-1};
    // Kind 7: the tray's eight pieces (picture 809 + number) and their quarter turns.
    std::array<std::int16_t, 8> piece{-1, -1, -1, -1, -1, -1, -1, -1};
    std::array<std::int16_t, 8> pieceTurns{-1, -1, -1, -1, -1, -1, -1, -1};
    // Kind 7: the tray index put on face f and the one expected there (-1 none).
    std::array<std::int16_t, 6> placed{-1, -1, -1, -1, -1, -1};
    std::array<std::int16_t, 6> expected{-1, -1, -1, -1, -1, -1};
    std::int16_t answer{0};
    std::array<std::int16_t, 4> choiceColumn{0, 1, 2, 3};
};

// One choice picture a marked hint draws on (kinds 5 and 6): the answer position it stands at
// and the two faces (or, for kind 6, the two overlays 0 to 2) it marks; -1 marks nothing.
struct ChoiceMark {
    std::int16_t position;
    std::int16_t faceA;
    std::int16_t faceB;
};

// The marks of a kind-5 or kind-6 hint on the choices still on the screen (`shown[p]` for answer
// position p; a choice removed after a second miss gets none), each by the column it shows.
std::vector<ChoiceMark> ChoiceHintMarks(const CLabProblem& problem, const std::array<bool, 4>& shown);

// The first of the three overlays a kind-6 hint lays over the choices: 950, or 957 from the
// ladder's nineteenth set (index 18) on.
std::int16_t ChoiceOverlayBase(std::int16_t setIndex);
