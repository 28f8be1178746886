// Animation objects: sprites on the stage that run small scripts, and the list that steps,
// draws and hit-tests them.
#pragma once

#include "media/rect_list.h"

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <optional>
#include <span>
#include <vector>

class CDibG;
class CSprite;

// Script operations. The operand's two 16-bit halves are (x or ticks, y or jump).
enum AnimOp : std::int16_t {
    kOpEnd = -1,
    kOpNothing = 0,
    kOpImage = 1,
    kOpMoveBy = 2,
    kOpWait = 3,
    kOpPlaySound = 4,
    kOpPlayOwnChannel = 5,
    kOpStopChannel = 6,
    kOpRestart = 7,
    kOpMoveTo = 8,
    kOpNop = 9,
    kOpCallRoutine = 10,
    kOpWaitSound = 11,
    kOpLoop = 12,
    kOpWaitSignal = 13,
    kOpSendSignal = 14,
    kOpSkipIfPlaying = 15,
    kOpNotifyModule = 16,
    kOpYield = 17,
    kOpMarkTime = 18,
    kOpTimeWindow = 19,
    kOpImageStep = 20,
    kOpChangeImage = 21,
};

// Loop word of op 12: bits 0-11 total count, 12-23 remaining count (4095 = forever), 24-31
// signed jump relative to the loop instruction.
constexpr std::int32_t kLoopForever = 4095;
constexpr std::int32_t LoopWord(std::int32_t total, std::int32_t remaining, std::int32_t jump) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(total) & 0xFFFu) |
                                     ((static_cast<std::uint32_t>(remaining) & 0xFFFu) << 12) |
                                     (static_cast<std::uint32_t>(jump) << 24));
}

// Packs two signed 16-bit halves into one operand (low first).
constexpr std::int32_t PackHalves(std::int32_t low, std::int32_t high) {
    return static_cast<std::int32_t>((static_cast<std::uint32_t>(low) & 0xFFFFu) |
                                     (static_cast<std::uint32_t>(high) << 16));
}
constexpr std::int16_t LowHalf(std::int32_t v) {
    return static_cast<std::int16_t>(v & 0xFFFF);
}
constexpr std::int16_t HighHalf(std::int32_t v) {
    return static_cast<std::int16_t>((static_cast<std::uint32_t>(v) >> 16) & 0xFFFF);
}

// One script instruction.
struct CAnimInstr {
    std::int16_t op{kOpEnd};
    std::int32_t value{0};

    // Resolves the operand once when the instruction is queued: maps resource ids of ops 1,
    // 11 and 21 (4 and 5 keep the sign of a reversed sound), preloads the sprite (op 1) or sound
    // (ops 4, 5), and adds the stage origin to op 8's point.
    void ResolveOperand();

    friend bool operator==(const CAnimInstr&, const CAnimInstr&) = default;
};

// Reads ANI records (i16 op, i32 value, little-endian, 6 bytes each) up to the first op -1 or
// the end of the bytes; a trailing partial record is ignored.
std::vector<CAnimInstr> ParseAniRecords(std::span<const std::uint8_t> bytes);

// One animation object. Its position is that of its sprite's hot point in stage coordinates.
class CZebAnim {
public:
    // Instructions run within one Step before the object is made to yield, so a loop that
    // never stops stepping cannot hang the program.
    static constexpr int kMaxInstructionsPerStep = 10000;

    // Resets the object: position, image, empty script, clickable, no clip, start tick now;
    // marks its rectangle dirty.
    void Init(POINT position, std::int32_t imageId);
    // Shows the sprite of a full resource id (2 = nothing); answers the id.
    std::int32_t SetImage(std::int32_t id);
    // As SetImage when the id differs, and gives the pixels of the old picture back (they are
    // read again when something else draws it). The old sprite itself is kept: others may
    // show it.
    void ChangeImage(std::int32_t id);

    // Queues an instruction (operand resolved now); answers its index.
    std::int32_t Append(std::int16_t op, std::int32_t value);
    std::int32_t AppendXY(std::int16_t op, std::int16_t x, std::int16_t y);
    // Queues records as read from an ANI item (already ended at op -1).
    void AppendRecords(std::span<const CAnimInstr> records);
    // Queues the ANI item of a full resource id; a missing item queues nothing.
    void LoadScript(std::int32_t itemId);

    // Runs the script at tick now until an instruction stops stepping or the script ends.
    void Step(std::uint32_t now);
    // 1 done (also empty), -2 parked at op 13, -1 never ends (last op 7 or forever loop),
    // 0 running.
    std::int16_t GetState() const;
    // Releases the object when it is parked at op 13 with this value.
    void Signal(std::int32_t value);
    // Empties the script; a hold the script's last wait began still delays what comes next.
    void ClearScript();
    // Empties the script and ends any hold in progress.
    void Stop();
    // Reports done at once, any hold in progress ended; the instructions stay and later
    // appends run.
    void SkipToEnd();
    const CAnimInstr* LastInstr() const;

    // Draws the sprite (hot-point relative) cut to dirty and the clip rectangle.
    void Draw(CDibG& surface, const RECT& dirty);
    // Marks the sprite's rectangle (cut to the clip) dirty.
    void Invalidate();
    // The sprite's rectangle on the stage; empty without a sprite.
    RECT PictureRect() const;
    // False without a sprite or outside the clip; otherwise the opaque-pixel test (exact) or
    // the bounds test.
    bool HitTest(POINT p, bool exact) const;

    void SetPosition(POINT p) { m_position = p; }
    POINT GetPosition() const { return m_position; }
    CSprite* GetSprite() const { return m_sprite; }
    std::int32_t GetImageId() const { return m_imageId; }
    void SetClickable(bool clickable) { m_clickable = clickable; }
    bool IsClickable() const { return m_clickable; }
    void SetUserData(std::uintptr_t value) { m_userData = value; }
    std::uintptr_t GetUserData() const { return m_userData; }
    void SetClip(const RECT& clip);
    RECT GetClip() const { return m_clip; }
    // Where the last drawing left the picture on the stage (empty when never drawn).
    RECT DrawnRect() const { return m_drawnRect; }
    void ResetClock();
    // Removes the switch-scanning targets that follow the object.
    void Detach();

    std::int32_t GetOwnChannel() const { return m_ownChannel; }
    std::int32_t GetPc() const { return m_pc; }
    const std::vector<CAnimInstr>& Script() const { return m_script; }

private:
    // Executes the instruction at pc; answers true when stepping stops for this tick.
    bool Execute(CAnimInstr& instr, std::uint32_t now);
    // Whether a sprite is shown whose id is id.
    bool IsShowing(std::int32_t id) const;
    // Moves pc by offset; a target outside the script ends it.
    void JumpBy(std::int64_t offset);

    POINT m_position;
    CSprite* m_sprite{nullptr};
    std::vector<CAnimInstr> m_script;
    std::int32_t m_pc{0};
    std::uint32_t m_startTick{0};
    std::uint32_t m_wakeTick{0};
    bool m_sleeping{false};
    bool m_clickable{true};
    RECT m_clip{-32767, -32767, 32767, 32767};
    // Where the last drawing left the picture on the stage, so that deleting the object can
    // have those pixels painted over without reading a sprite that may be gone by then.
    RECT m_drawnRect{};
    std::uintptr_t m_userData{0};
    std::int32_t m_ownChannel{0};
    std::int32_t m_imageId{2};
};

// The module's animation objects in drawing order: head behind, tail in front. Owns them.
class CAnimList {
public:
    // Ticks after which RunToRest gives up, so scripts that never come to rest cannot hang
    // the program.
    static constexpr std::uint32_t kRunToRestMaxTicks = 60 * 60;

    CAnimList();
    ~CAnimList();
    CAnimList(const CAnimList&) = delete;
    CAnimList& operator=(const CAnimList&) = delete;

    // A new initialised object in front of all.
    CZebAnim* Create(POINT position, std::int32_t imageId);
    // Removes and destroys an object (its script cleared, detached). Safe from inside a script
    // step or click callback: the object is then destroyed once that pass is over.
    void Delete(CZebAnim* anim);
    void DeleteAll();
    void ClearAllScripts();
    void SkipAllToEnd();
    // Steps every object with one tick reading, head first.
    void StepAll();
    void StepAll(std::uint32_t now);
    // 0 any running, else -2 any parked, else -1 any never ends, else 1 (also empty).
    std::int16_t GetState() const;
    // Steps while the state is 0, at most kRunToRestMaxTicks, yielding 1 ms between passes;
    // answers the final state (0 when it gave up). afterPass, when given, runs after every
    // pass (the engine redraws there when it leaves a module).
    std::int16_t RunToRest(const std::function<void()>& afterPass = {});
    void Signal(std::int32_t value);
    // Draws every object that meets a dirty rectangle, head first, within the dirty areas.
    void DrawAll(CDibG& surface, const CRectList& dirty);
    // Offers a click at a stage point, front to back, to the module's AnimClick; with
    // tolerance also within an 8-pixel ring. True when an object's callback took it.
    bool HitTest(POINT p, bool tolerance);
    // The front-most object whose opaque pixel lies under p, or null.
    CZebAnim* TopmostAt(POINT p) const;

    // Takes an object out of the list without destroying it; null when it is not listed.
    std::unique_ptr<CZebAnim> Unlink(CZebAnim* anim);
    // Puts an object back just behind before (null: in front of all).
    void InsertBefore(CZebAnim* before, std::unique_ptr<CZebAnim> anim);
    bool Contains(const CZebAnim* anim) const;
    // The hold, in ticks, that the game's show-and-move calls queue after each change (2 after
    // every module entry).
    void SetDefaultFrameDelay(std::int32_t ticks) { m_defaultFrameDelay = ticks; }
    std::int32_t GetDefaultFrameDelay() const { return m_defaultFrameDelay; }
    std::size_t GetCount() const { return m_anims.size(); }
    // Objects head (behind) first.
    std::vector<CZebAnim*> Objects() const;

private:
    bool OfferClick(CZebAnim& anim, POINT p);
    std::list<std::unique_ptr<CZebAnim>>::iterator Locate(const CZebAnim* anim);

    std::list<std::unique_ptr<CZebAnim>> m_anims;
    // Objects deleted while a pass over the list ran; destroyed when it ends.
    std::vector<std::unique_ptr<CZebAnim>> m_deferred;
    int m_passDepth{0};
    // Counts objects added, removed or moved, so a pass over a copy of the list can tell
    // cheaply whether its objects are all still listed.
    std::uint64_t m_membershipChanges{0};
    std::int32_t m_defaultFrameDelay{2};
};
