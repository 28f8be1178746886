/*
 * Runs small scripts that move pictures, change them and play sounds, and keeps the animated
 * objects in a list ordered from back to front. Instructions enter a script through Append, which
 * resolves their operands once; Step then executes from m_pc until an instruction holds or the
 * script ends. The list steps and draws its objects in order and offers clicks in reverse, so the
 * front object is asked first. Host callbacks made during a pass may delete objects, so passes
 * work on a snapshot and deleted objects are kept alive until the outermost pass is over.
 */
#include "media/anim.h"

#include "media/image_numbers.h"
#include "media/media_host.h"
#include "resources/res_mgr.h"
#include "media/ticks.h"
#include "media/click_ring.h"
#include "media/dib.h"
#include "media/sound_mgr.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "platform/clock.h"
#include "platform/little_endian.h"

#include <algorithm>

namespace {

constexpr std::size_t kAniRecord = 6;

// Resource ids are mapped as the game's 16-bit ids are; values outside that range cannot name
// an item and are kept as they are.
std::int32_t MapId(std::int32_t id) {
    if (id < INT16_MIN || id > INT16_MAX) {
        return id;
    }
    return Host().MapResourceId(static_cast<std::int16_t>(id));
}

// Maps the magnitude and puts the sign back: if 5 maps to 1005, -5 becomes -1005. INT32_MIN has no
// positive counterpart, so negating it would overflow.
std::int32_t MapKeepingSign(std::int32_t id) {
    if (id == INT32_MIN) {
        return id;
    }
    return id < 0 ? -MapId(-id) : MapId(id);
}

CSoundMgr* Sound() {
    return Host().Sound();
}
CSpriteCache* Cache() {
    return Host().SpriteCache();
}

void MarkDirty(const RECT& r) {
    Host().MarkDirty(r);
}

// A due tick equal to now counts as reached.
bool TickReached(std::uint32_t now, std::uint32_t due) {
    return TicksSince(due, now) >= 0;
}


// Sums that script data can push past the 32-bit range wrap instead of overflowing.
std::int32_t WrappingAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}

std::int32_t ClampToI32(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(v, INT32_MIN, INT32_MAX));
}

} // namespace

// Must run just once for an instruction: a second run would map an already mapped id and add the
// stage origin again.
void CAnimInstr::ResolveOperand() {
    switch (op) {
    case kOpImage:
        value = MapId(value);
        // The result is dropped; the call is made for its effect on the cache, ahead of the
        // instruction's turn.
        if (CSpriteCache* cache = Cache()) {
            cache->Get(value, true);
        }
        break;
    case kOpPlaySound:
    case kOpPlayOwnChannel:
        value = MapKeepingSign(value);
        if (CSoundMgr* sound = Sound()) {
            sound->Preload(value);
        }
        break;
    case kOpMoveTo:
        // Script positions are relative to the stage. With the origin at (100, 50), (10, 20)
        // becomes (110, 70), and a later change of origin does not move instructions already
        // appended.
        value = PackHalves(LowHalf(value) + Host().StageOrigin().x,
                           HighHalf(value) + Host().StageOrigin().y);
        break;
    case kOpWaitSound:
        value = MapKeepingSign(value);
        break;
    case kOpChangeImage:
        value = MapId(value);
        break;
    default:
        break;
    }
}

// A record is a 16-bit op followed by a 32-bit operand, both little-endian. Leftover bytes too few
// for a record are ignored, so 14 bytes give at most two. Operands come back unresolved; Append
// resolves them.
std::vector<CAnimInstr> ParseAniRecords(std::span<const std::uint8_t> bytes) {
    std::vector<CAnimInstr> records;
    for (std::size_t at = 0; at + kAniRecord <= bytes.size(); at += kAniRecord) {
        const std::int16_t op = platform::ReadLeI16(bytes.data() + at);
        if (op == kOpEnd) {
            break;
        }
        records.push_back(CAnimInstr{op, platform::ReadLeI32(bytes.data() + at + 2)});
    }
    return records;
}

void CZebAnim::Init(POINT position, std::int32_t imageId) {
    m_position = position;
    SetImage(imageId);
    m_script.clear();
    m_clickable = true;
    m_clip = RECT{-32767, -32767, 32767, 32767};
    ResetClock();
    m_pc = 0;
    m_wakeTick = 0;
    m_sleeping = false;
    m_ownChannel = 0;
    m_userData = 0;
    // Comes last because the dirty area depends on the position, picture and clip set above.
    Invalidate();
}

std::int32_t CZebAnim::SetImage(std::int32_t id) {
    CSpriteCache* cache = Cache();
    m_sprite = id == kNoImage || cache == nullptr ? nullptr : cache->Get(id, true);
    // Kept even when no sprite was obtained, so m_imageId is the id asked for, while IsShowing
    // goes by the sprite actually held.
    m_imageId = id;
    return id;
}

void CZebAnim::ChangeImage(std::int32_t id) {
    if (id == m_imageId) {
        return;
    }
    CSprite* old = m_sprite;
    SetImage(id);
    // Giving the pixels back saves memory as deleting the old picture would; a picture the
    // program made cannot be read again, so it keeps its pixels.
    if (old != nullptr && old != m_sprite && old->IsPurgeable() && !old->IsProgramMade()) {
        // Done after the switch, so that a new id yielding the same sprite does not lose the
        // pixels now in use. The sprite object itself is not deleted here.
        old->FreePixels();
        if (CSpriteCache* cache = Cache()) {
            cache->GetPurgeList().Remove(old);
        }
    }
}

// Returns the index of the new instruction. On an idle object, whose script is empty and m_pc is
// 0, the next Step starts with it unless a wait is still running.
std::int32_t CZebAnim::Append(std::int16_t op, std::int32_t value) {
    CAnimInstr instr{op, value};
    instr.ResolveOperand();
    m_script.push_back(instr);
    return static_cast<std::int32_t>(m_script.size()) - 1;
}

std::int32_t CZebAnim::AppendXY(std::int16_t op, std::int16_t x, std::int16_t y) {
    return Append(op, PackHalves(x, y));
}

void CZebAnim::AppendRecords(std::span<const CAnimInstr> records) {
    for (const CAnimInstr& r : records) {
        if (r.op == kOpEnd) {
            break;
        }
        Append(r.op, r.value);
    }
}

// Adds to the script already there instead of replacing it. A missing item or a failed read leaves
// the script as it was.
void CZebAnim::LoadScript(std::int32_t itemId) {
    CResMgr* reader = Host().ReaderFor(itemId);
    ResEntry* entry =
        reader != nullptr ? reader->Find(kResTypeANI, itemId) : nullptr;
    if (entry == nullptr) {
        return;
    }
    std::vector<std::uint8_t> bytes(entry->size);
    // Rewinds the entry, so that loading the same item again starts at its first byte.
    entry->readPos = 0;
    if (!bytes.empty() && !reader->Read(bytes.data(), entry, bytes.size())) {
        return;
    }
    const std::vector<CAnimInstr> records = ParseAniRecords(bytes);
    AppendRecords(records);
}

void CZebAnim::Step(std::uint32_t now) {
    if (m_sleeping) {
        if (!TickReached(now, m_wakeTick)) {
            return;
        }
        m_sleeping = false;
    }
    CSoundMgr* sound = Sound();
    // The limit keeps a loop without any wait from holding the program inside one Step; the script
    // goes on from the same place at the next one.
    for (int executed = 0; executed < kMaxInstructionsPerStep; ++executed) {
        if (m_pc < 0 || m_pc >= static_cast<std::int32_t>(m_script.size())) {
            break;
        }
        if (sound != nullptr) {
            sound->Pump();
        }
        // Copied: a module callback run by the instruction may append to the script.
        CAnimInstr instr = m_script[static_cast<std::size_t>(m_pc)];
        const std::int32_t at = m_pc;
        const bool stop = Execute(instr, now);
        // A loop keeps its remaining count in its own operand, so the changed copy is written
        // back. The index saved in at is used because the jump has already moved m_pc.
        if (instr.op == kOpLoop && at < static_cast<std::int32_t>(m_script.size())) {
            m_script[static_cast<std::size_t>(at)].value = instr.value;
        }
        // The instruction that stops decides where to resume: a wait or yield has advanced m_pc
        // itself, while waiting for a sound or signal leaves it, so the same instruction is tested
        // again.
        if (stop) {
            break;
        }
        ++m_pc;
    }
    // A finished script is empty, and so is one that jumped before its start: it can never
    // run again.
    if (m_pc < 0 || m_pc >= static_cast<std::int32_t>(m_script.size())) {
        // The test of m_pc covers a callback that cleared the script: the advance above then left
        // m_pc at 1 with nothing to run, and it must return to 0 for instructions appended later.
        if (!m_script.empty() || m_pc != 0) {
            ClearScript();
        }
    }
}

// Returns true to end the current Step. On false, Step adds one to m_pc, so jumps are counted from
// the instruction after this one.
bool CZebAnim::Execute(CAnimInstr& instr, std::uint32_t now) {
    CSoundMgr* sound = Sound();
    const std::int32_t v = instr.value;
    switch (instr.op) {
    case kOpImage:
        if (!IsShowing(v)) {
            // Called before and after the change, here and in the cases below, because the old and
            // new pictures may cover different areas and both need redrawing.
            Invalidate();
            SetImage(v);
            Invalidate();
        }
        return false;
    case kOpMoveBy:
        Invalidate();
        m_position.x = WrappingAdd(m_position.x, LowHalf(v));
        m_position.y = WrappingAdd(m_position.y, HighHalf(v));
        Invalidate();
        return false;
    case kOpWait:
        m_wakeTick = TicksAfter(now, v);
        m_sleeping = true;
        ++m_pc;
        return true;
    case kOpPlaySound:
        if (sound != nullptr) {
            if (m_ownChannel != 0) {
                sound->StopChannel(m_ownChannel);
            }
            // m_ownChannel is 0 when the object has no channel, so a negative answer from Play is
            // stored as 0.
            m_ownChannel = std::max(sound->Play(v, -1), 0);
        }
        return false;
    case kOpPlayOwnChannel:
        if (sound != nullptr) {
            // Offers the object's present channel for reuse instead of stopping it first as
            // kOpPlaySound does.
            m_ownChannel = std::max(sound->Play(v, m_ownChannel != 0 ? m_ownChannel : -1), 0);
        }
        return false;
    case kOpStopChannel:
        if (sound != nullptr) {
            const std::int16_t channel = LowHalf(v);
            // Zero stands for the object's own channel; other values name a channel directly.
            if (channel == 0) {
                if (m_ownChannel != 0) {
                    sound->StopChannel(m_ownChannel);
                }
            } else {
                sound->StopChannel(channel);
            }
        }
        return false;
    case kOpRestart:
        // Step's advance turns this into 0, the first instruction.
        m_pc = -1;
        return false;
    case kOpMoveTo:
        Invalidate();
        m_position = POINT{LowHalf(v), HighHalf(v)};
        Invalidate();
        return false;
    case kOpCallRoutine:
        // No routine can be named by script data; the instruction does nothing.
        return false;
    case kOpWaitSound: {
        if (sound == nullptr) {
            return false;
        }
        std::int32_t channel = v;
        // Only the remainder picks the special cases, and it takes the sign of v: 0 and 2000 mean
        // the object's own channel, -1 and -2001 mean -1. Other values are passed on unchanged.
        if (v % 1000 == 0) {
            channel = m_ownChannel;
        } else if (v % 1000 == -1) {
            channel = -1;
        }
        if (channel != 0 && sound->IsPlaying(channel) != 0) {
            return true;
        }
        return false;
    }
    // The operand packs the total in bits 0-11, the remaining count in bits 12-23 and a signed
    // jump in the top byte. With total 3, remaining 3 and jump -2, the first two visits go back to
    // the instruction just before the loop; the third reaches zero, reloads 3 and goes on, ready
    // for an outer loop to run it again. A count of kLoopForever is not reduced.
    case kOpLoop: {
        const std::uint32_t word = static_cast<std::uint32_t>(v);
        const std::int32_t total = static_cast<std::int32_t>(word & 0xFFFu);
        std::int32_t remaining = static_cast<std::int32_t>((word >> 12) & 0xFFFu);
        const auto jump = static_cast<std::int8_t>(word >> 24);
        if (remaining != kLoopForever) {
            --remaining;
        }
        if (remaining > 0) {
            JumpBy(jump);
        } else {
            remaining = total;
        }
        instr.value = static_cast<std::int32_t>((word & 0xFF000FFFu) |
                                                (static_cast<std::uint32_t>(remaining) << 12));
        return false;
    }
    // Holds at every Step until Signal moves m_pc past it.
    case kOpWaitSignal:
        return true;
    case kOpSendSignal:
        // Signal only moves m_pc in waiting objects and steps nothing, so sending from inside a
        // pass does not nest another. A released object later in the list runs in this same pass.
        if (CAnimList* anims = Host().Animations()) {
            anims->Signal(v);
        }
        return false;
    case kOpSkipIfPlaying:
        if (sound != nullptr && m_ownChannel != 0 && sound->IsPlaying(m_ownChannel) != 0) {
            // With v = 1 the jump and Step's advance together skip one instruction.
            JumpBy(v);
        }
        return false;
    case kOpNotifyModule:
        Host().AnimSignalled(*this, v);
        return false;
    case kOpYield:
        ++m_pc;
        return true;
    case kOpMarkTime:
        // Starts the period that kOpTimeWindow measures; without it, the period runs from the last
        // ResetClock.
        m_startTick = now;
        return false;
    case kOpTimeWindow: {
        const std::uint32_t end = TicksAfter(m_startTick, LowHalf(v));
        if (!TickReached(now, end)) {
            // Returning true skips Step's advance, so the 1 is added here. At index 5 with a high
            // half of -3, m_pc becomes 3, where a jump of -3 elsewhere would also lead.
            JumpBy(HighHalf(v) + 1);
            return true;
        }
        return false;
    }
    case kOpImageStep:
        if (m_sprite != nullptr) {
            Invalidate();
            // Counts from the id of the sprite held, and the sum is not mapped again. If no sprite
            // is found for it, later steps of this kind do nothing.
            SetImage(WrappingAdd(m_sprite->GetId(), v));
            Invalidate();
        }
        return false;
    case kOpChangeImage:
        if (!IsShowing(v)) {
            Invalidate();
            // Unlike kOpImage, this may free the pixels of the picture it replaces.
            ChangeImage(v);
            Invalidate();
        }
        return false;
    default:
        return false;
    }
}

bool CZebAnim::IsShowing(std::int32_t id) const {
    return m_sprite != nullptr && m_sprite->GetId() == id;
}

// Returns 1 with nothing left to run, -2 while waiting for a signal, -1 when the script ends in a
// restart or endless loop, else 0. Only the last instruction is checked for endlessness, and a
// wait for a signal takes precedence over it.
std::int16_t CZebAnim::GetState() const {
    const auto count = static_cast<std::int32_t>(m_script.size());
    if (m_pc < 0 || m_pc >= count) {
        return 1;
    }
    if (m_script[static_cast<std::size_t>(m_pc)].op == kOpWaitSignal) {
        return -2;
    }
    const CAnimInstr& last = m_script.back();
    if (last.op == kOpRestart ||
        (last.op == kOpLoop &&
         ((static_cast<std::uint32_t>(last.value) >> 12) & 0xFFFu) == kLoopForever)) {
        return -1;
    }
    return 0;
}

// A signal is not remembered: it is lost on an object not waiting for that very value at this
// moment.
void CZebAnim::Signal(std::int32_t value) {
    if (m_pc >= 0 && m_pc < static_cast<std::int32_t>(m_script.size())) {
        const CAnimInstr& instr = m_script[static_cast<std::size_t>(m_pc)];
        if (instr.op == kOpWaitSignal && instr.value == value) {
            ++m_pc;
        }
    }
}

void CZebAnim::JumpBy(std::int64_t offset) {
    // Anything outside the script ends it; keep pc where the step's advance cannot overflow.
    const auto count = static_cast<std::int64_t>(m_script.size());
    // In a script of 4 instructions, an offset of -10 gives -2 and one of +10 gives 4. Both are
    // outside the script, and stay outside after an advance to -1 or 5.
    m_pc = static_cast<std::int32_t>(std::clamp<std::int64_t>(m_pc + offset, -2, count));
}

// Leaves m_sleeping alone, so a wait that ended the script still delays what is appended next.
void CZebAnim::ClearScript() {
    m_script.clear();
    m_pc = 0;
}

void CZebAnim::Stop() {
    ClearScript();
    // A hold in progress goes with its script: what is queued next runs at once.
    m_sleeping = false;
}

// GetState answers 1 at once, but the instructions stay until the next Step clears them. Anything
// appended before then runs from this point.
void CZebAnim::SkipToEnd() {
    m_pc = static_cast<std::int32_t>(m_script.size());
    m_sleeping = false;
}

const CAnimInstr* CZebAnim::LastInstr() const {
    return m_script.empty() ? nullptr : &m_script.back();
}

// The sprite's hot spot lies on m_position: at (100, 50) with hot spot (10, 5) and size 40 by 20,
// the result is (90, 45, 130, 65). Sums are made in 64 bits so that extreme positions saturate
// instead of overflowing.
RECT CZebAnim::PictureRect() const {
    if (m_sprite == nullptr) {
        return RECT{};
    }
    const std::int64_t left = static_cast<std::int64_t>(m_position.x) - m_sprite->HotX();
    const std::int64_t top = static_cast<std::int64_t>(m_position.y) - m_sprite->HotY();
    return RECT{ClampToI32(left), ClampToI32(top), ClampToI32(left + m_sprite->Width()),
                ClampToI32(top + m_sprite->Height())};
}

void CZebAnim::Draw(CDibG& surface, const RECT& dirty) {
    if (m_sprite == nullptr) {
        return;
    }
    RECT clip = IntersectRect(dirty, m_clip);
    if (IsRectEmpty(clip)) {
        return;
    }
    POINT at = m_position;
    surface.DrawSpriteClipped(m_sprite, &at, &clip, true);
    // Records the whole visible picture, not just the part drawn now, because Delete marks this
    // area for repainting.
    m_drawnRect = IntersectRect(PictureRect(), m_clip);
}

void CZebAnim::Invalidate() {
    if (m_sprite == nullptr) {
        return;
    }
    MarkDirty(IntersectRect(PictureRect(), m_clip));
}

bool CZebAnim::HitTest(POINT p, bool exact) const {
    if (m_sprite == nullptr || !PtInRect(m_clip, p)) {
        return false;
    }
    // Measured from m_position, not from the picture's top left corner.
    const std::int32_t x = ClampToI32(static_cast<std::int64_t>(p.x) - m_position.x);
    const std::int32_t y = ClampToI32(static_cast<std::int64_t>(p.y) - m_position.y);
    return exact ? m_sprite->HitTest(x, y) : m_sprite->PointInBounds(x, y);
}

void CZebAnim::SetClip(const RECT& clip) {
    Invalidate();
    m_clip = clip;
    Invalidate();
}

void CZebAnim::ResetClock() {
    m_startTick = TicksNow();
}

void CZebAnim::Detach() {
    Host().AnimationGone(*this);
}

CAnimList::CAnimList() = default;

CAnimList::~CAnimList() {
    DeleteAll();
}

CZebAnim* CAnimList::Create(POINT position, std::int32_t imageId) {
    auto anim = std::make_unique<CZebAnim>();
    anim->Init(position, imageId);
    CZebAnim* made = anim.get();
    m_anims.push_back(std::move(anim));
    ++m_membershipChanges;
    return made;
}

// An object not in the list is ignored; the pointer is only compared until it is found.
void CAnimList::Delete(CZebAnim* anim) {
    std::unique_ptr<CZebAnim> owned = Unlink(anim);
    if (owned == nullptr) {
        return;
    }
    // What it showed is painted over by the next redraw instead of staying on the stage.
    if (!IsRectEmpty(owned->DrawnRect())) {
        MarkDirty(owned->DrawnRect());
    }
    // If the object is being stepped right now, the empty script makes that Step end after the
    // current instruction.
    owned->ClearScript();
    owned->Detach();
    // During a pass the object's own method may still be on the call stack, so it is destroyed
    // only when the outermost pass ends.
    if (m_passDepth > 0) {
        m_deferred.push_back(std::move(owned));
    }
}

void CAnimList::DeleteAll() {
    // Takes the front anew each time, since the host call in Delete could change the list and
    // spoil an iterator.
    while (!m_anims.empty()) {
        Delete(m_anims.front().get());
    }
}

void CAnimList::ClearAllScripts() {
    for (auto& anim : m_anims) {
        anim->Stop();
    }
}

void CAnimList::SkipAllToEnd() {
    for (auto& anim : m_anims) {
        anim->SkipToEnd();
    }
}

void CAnimList::StepAll() {
    StepAll(TicksNow());
}

void CAnimList::StepAll(std::uint32_t now) {
    // Counted rather than flagged, because a callback may start another pass inside this one.
    ++m_passDepth;
    // A script's callback may delete objects; those not yet stepped are skipped.
    for (CZebAnim* anim : Objects()) {
        if (Contains(anim)) {
            anim->Step(now);
        }
    }
    if (--m_passDepth == 0) {
        m_deferred.clear();
    }
}

// One running object makes the whole list 0; otherwise waiting for a signal outranks endless, and
// 1 means that all have finished or the list is empty.
std::int16_t CAnimList::GetState() const {
    bool parked = false;
    bool endless = false;
    for (const auto& anim : m_anims) {
        switch (anim->GetState()) {
        case 0:
            return 0;
        case -2:
            parked = true;
            break;
        case -1:
            endless = true;
            break;
        default:
            break;
        }
    }
    return parked ? -2 : endless ? -1 : 1;
}

// Blocks the caller, stepping until no object is in state 0. A result of 0 therefore means that
// the time limit ran out first.
std::int16_t CAnimList::RunToRest(const std::function<void()>& afterPass) {
    const std::uint32_t start = TicksNow();
    for (;;) {
        const std::int16_t state = GetState();
        const std::uint32_t now = TicksNow();
        if (state != 0 || TicksSince(start, now) > static_cast<std::int32_t>(kRunToRestMaxTicks)) {
            return state;
        }
        StepAll(now);
        if (afterPass) {
            afterPass();
        }
        platform::Sleep(1);
    }
}

void CAnimList::Signal(std::int32_t value) {
    for (auto& anim : m_anims) {
        anim->Signal(value);
    }
}

void CAnimList::DrawAll(CDibG& surface, const CRectList& dirty) {
    for (auto& anim : m_anims) {
        const RECT picture = anim->PictureRect();
        if (IsRectEmpty(picture)) {
            continue;
        }
        // Each dirty part on its own: drawing over their bounding box would also cover
        // clean parts, where objects in front are not drawn again.
        for (const RECT& d : dirty.Rects()) {
            const RECT part = IntersectRect(picture, d);
            if (!IsRectEmpty(part)) {
                anim->Draw(surface, part);
            }
        }
    }
}

bool CAnimList::OfferClick(CZebAnim& anim, POINT p) {
    if (!anim.IsClickable() || !anim.HitTest(p, true)) {
        return false;
    }
    // A successful HitTest implies a sprite, so GetSprite is not null here.
    const auto number = static_cast<std::int16_t>(anim.GetSprite()->GetId() % kIdSplit);
    return Host().OfferAnimClick(anim, number);
}

// With tolerance, each object gets its exact and then its near test before the one behind it is
// asked, so a near miss in front can win over an exact hit behind.
bool CAnimList::HitTest(POINT p, bool tolerance) {
    ++m_passDepth;
    bool claimed = false;
    const std::vector<CZebAnim*> objects = Objects();
    // A callback may delete or move objects; while none did, every object taken is listed.
    const std::uint64_t changes = m_membershipChanges;
    const auto listed = [&](const CZebAnim* anim) {
        // The counter spares a search of the list for each object while no object was added or
        // removed.
        return m_membershipChanges == changes || Contains(anim);
    };
    for (auto it = objects.rbegin(); it != objects.rend() && !claimed; ++it) {
        CZebAnim* anim = *it;
        if (!listed(anim)) {
            continue;
        }
        if (OfferClick(*anim, p)) {
            claimed = true;
            break;
        }
        // The callback in OfferClick may have removed the object even though it declined the
        // click.
        if (!tolerance || !listed(anim)) {
            continue;
        }
        // The first ring point on the picture decides for this object.
        if (const auto q = FindRingPoint(p, [&](POINT r) { return anim->HitTest(r, false); })) {
            claimed = OfferClick(*anim, *q);
        }
    }
    if (--m_passDepth == 0) {
        m_deferred.clear();
    }
    return claimed;
}

// Also finds objects that are not clickable, and does not ask the host.
CZebAnim* CAnimList::TopmostAt(POINT p) const {
    for (auto it = m_anims.rbegin(); it != m_anims.rend(); ++it) {
        if ((*it)->HitTest(p, true)) {
            return it->get();
        }
    }
    return nullptr;
}

// Hands ownership to the caller without repainting or telling the host, so an object can be taken
// out and put back elsewhere with InsertBefore.
std::unique_ptr<CZebAnim> CAnimList::Unlink(CZebAnim* anim) {
    auto it = Locate(anim);
    if (it == m_anims.end()) {
        return nullptr;
    }
    std::unique_ptr<CZebAnim> owned = std::move(*it);
    m_anims.erase(it);
    ++m_membershipChanges;
    return owned;
}

void CAnimList::InsertBefore(CZebAnim* before, std::unique_ptr<CZebAnim> anim) {
    if (anim == nullptr) {
        return;
    }
    // A null before, or one not in the list, puts the object at the end, in front of all others.
    m_anims.insert(before != nullptr ? Locate(before) : m_anims.end(), std::move(anim));
    ++m_membershipChanges;
}

bool CAnimList::Contains(const CZebAnim* anim) const {
    return std::any_of(m_anims.begin(), m_anims.end(),
                       [&](const auto& a) { return a.get() == anim; });
}

std::vector<CZebAnim*> CAnimList::Objects() const {
    std::vector<CZebAnim*> out;
    out.reserve(m_anims.size());
    for (const auto& a : m_anims) {
        out.push_back(a.get());
    }
    return out;
}

std::list<std::unique_ptr<CZebAnim>>::iterator CAnimList::Locate(const CZebAnim* anim) {
    return std::find_if(m_anims.begin(), m_anims.end(),
                        [&](const auto& a) { return a.get() == anim; });
}
