/*
 * Writes the hub's scripts as bytes through chained calls and keeps them for the rest of the run;
 * the first request for one builds them all. The scripts depend on each other through signals, so
 * a number changed in one must change in its partner. In the opening the title sends 1 to the
 * number line, which sends 4 to the store, 6 goes on to trading and 3 to the shapes lab. In the
 * walks the shapes lab starts and sends 7 to trading, then 5 goes to the store, 2 to the number
 * line and 8 to the narrator.
 */
#include "shell/hub_scripts.h"

#include "media/anim.h"
#include "media/image_numbers.h"

#include <array>
#include <cstddef>

namespace {

// A frame holds this many ticks unless a script says otherwise.
constexpr std::int16_t kFrameTicks = 7;

// Writes script records in order; loops jump back to a marked record.
class ScriptWriter {
public:
    // Appends one record: two bytes of op, then four of value, low byte first, so 290 is stored as
    // 22 01 00 00 in hex. The unsigned casts keep the bit pattern of negative values, which loop
    // offsets and places left of the stage need.
    ScriptWriter& Op(std::int16_t op, std::int32_t value) {
        const auto v = static_cast<std::uint32_t>(value);
        const auto o = static_cast<std::uint16_t>(op);
        m_bytes.insert(m_bytes.end(),
                       {static_cast<std::uint8_t>(o & 0xFF), static_cast<std::uint8_t>(o >> 8),
                        static_cast<std::uint8_t>(v & 0xFF), static_cast<std::uint8_t>(v >> 8),
                        static_cast<std::uint8_t>(v >> 16), static_cast<std::uint8_t>(v >> 24)});
        // Counts records, not bytes; the mark and the loop offsets use the same unit.
        ++m_count;
        return *this;
    }
    // Shows picture p, moves to (x, y) and holds.
    ScriptWriter& Frame(std::int16_t p, std::int16_t x, std::int16_t y,
                        std::int16_t ticks = kFrameTicks) {
        return Op(kOpImage, p).Op(kOpMoveTo, PackHalves(x, y)).Op(kOpWait, ticks);
    }
    // Shows picture p where the anim stands and holds.
    ScriptWriter& Still(std::int16_t p) { return Op(kOpImage, p).Op(kOpWait, kFrameTicks); }
    ScriptWriter& Move(std::int16_t x, std::int16_t y) {
        return Op(kOpMoveTo, PackHalves(x, y)).Op(kOpWait, kFrameTicks);
    }
    // Takes a frame's time as well: the anim stays without a picture for 7 ticks before the next
    // record.
    ScriptWriter& Hide() { return Still(kNoImage); }
    ScriptWriter& Hold(std::int16_t ticks, int times = 1) {
        for (int i = 0; i < times; ++i) {
            Op(kOpWait, ticks);
        }
        return *this;
    }
    ScriptWriter& WaitFor(std::int16_t signal) { return Op(kOpWaitSignal, signal); }
    ScriptWriter& Send(std::int16_t signal) { return Op(kOpSendSignal, signal); }
    // Remembers where a repeated part starts.
    ScriptWriter& Mark() {
        m_mark = m_count;
        return *this;
    }
    // Runs the records from the mark `times` times in all.
    ScriptWriter& Repeat(std::int32_t times) {
        // The offset leads from the record after the loop back to the mark. In the number line's
        // opening the mark is 11 and nine records follow, so it is 11 - 20 - 1 = -10: from record
        // 21 to record 11. Being relative, it does not depend on what was queued before.
        return Op(kOpLoop, LoopWord(times, times, m_mark - m_count - 1));
    }
    ScriptWriter& RepeatForever() { return Repeat(kLoopForever); }
    // Runs the whole script again for ever (it may follow another script on the same anim).
    ScriptWriter& AgainForever() {
        // Overwrites the mark, so an inner Repeat has to be written before this call.
        m_mark = 0;
        return RepeatForever();
    }

    std::vector<std::uint8_t> Bytes() const { return m_bytes; }

private:
    std::vector<std::uint8_t> m_bytes;
    std::int32_t m_count{0};
    std::int32_t m_mark{0};
};

std::vector<std::uint8_t> Build(HubScript script) {
    ScriptWriter w;
    switch (script) {
    case HubScript::kTitle:
        // Holds 390 ticks before the signal and 180 after it, then shows the title's final
        // picture.
        w.Hold(10, 39).Send(1).Hold(10, 18).Still(544);
        break;
    case HubScript::kNumberLineOpening:
        w.WaitFor(1).Frame(141, 179, 268).Frame(142, 155, 234).Frame(141, 179, 268).Send(4);
        w.Mark().Frame(200, 184, 290).Frame(202, 188, 290).Frame(201, 185, 290).RepeatForever();
        break;
    case HubScript::kStoreOpening:
        w.WaitFor(4).Hold(kFrameTicks, 2);
        w.Frame(143, 288, 290).Frame(145, 264, 254).Frame(143, 288, 290).Send(6);
        w.Mark().Frame(260, 289, 310).Still(263).Frame(262, 291, 310).Still(261).RepeatForever();
        break;
    case HubScript::kTradingOpening:
        w.WaitFor(6).Hold(kFrameTicks, 4);
        w.Frame(146, 358, 194).Frame(147, 344, 176).Frame(148, 326, 157).Send(3);
        w.Frame(240, 374, 213);
        break;
    case HubScript::kShapesLabOpening:
        w.WaitFor(3).Hold(kFrameTicks, 6);
        w.Frame(149, 477, 183).Frame(151, 445, 150).Frame(150, 477, 183);
        w.Mark().Frame(222, 488, 205).Frame(221, 490, 205).Frame(220, 488, 205).RepeatForever();
        break;
    case HubScript::kNumberLineWalk:
        w.Frame(203, 201, 269).Frame(204, 198, 261).Frame(205, 201, 266).Frame(206, 219, 259);
        w.Move(216, 313).Frame(207, 200, 382).Frame(208, 162, 458).Hide();
        // Stays hidden until the store's walk sends 2, then waits another 35 ticks before coming
        // back.
        w.WaitFor(2).Hold(kFrameTicks, 5);
        w.Frame(209, 81, 458).Frame(210, 35, 430).Frame(211, -43, 394).Frame(212, -24, 362);
        w.Frame(213, -7, 316).Frame(214, 54, 278).Frame(215, 49, 277).Frame(216, 66, 276);
        w.Send(8);
        break;
    case HubScript::kShapesLabWalk:
        w.Frame(222, 488, 205).Frame(223, 486, 190).Frame(224, 456, 181).Frame(225, 410, 198);
        w.Frame(226, 367, 229).Move(364, 283).Frame(227, 424, 352).Frame(228, 478, 421).Hide();
        w.Frame(229, 586, 228).Frame(230, 540, 192).Frame(231, 493, 152).Send(7);
        break;
    case HubScript::kTradingWalk:
        w.Frame(241, 368, 200).Frame(242, 347, 184).Frame(243, 314, 179).Frame(244, 303, 194);
        w.Move(301, 248).Frame(245, 330, 308).Frame(246, 377, 404).Hide();
        w.WaitFor(7).Hold(kFrameTicks, 5);
        w.Frame(247, 577, 409).Frame(248, 533, 384).Frame(249, 484, 335).Frame(250, 479, 304);
        // The signal goes out before the last move, so the store's walk can start while this one
        // is still finishing.
        w.Frame(251, 441, 267).Send(5).Hold(kFrameTicks).Move(441, 265).Hold(kFrameTicks);
        break;
    case HubScript::kStoreWalk:
        w.Frame(264, 301, 294).Frame(265, 300, 290).Frame(266, 290, 290).Frame(267, 288, 349);
        w.Move(284, 401).Frame(268, 260, 462).Hide();
        w.WaitFor(5).Hold(kFrameTicks, 3);
        w.Frame(269, -61, 279).Move(-26, 252).Frame(270, -24, 208).Frame(271, 7, 163).Send(2);
        break;
    case HubScript::kNarratorWalk:
        // Runs 49 ticks past signal 8, which leaves a short rest after the number line's last
        // step.
        w.WaitFor(8).Hold(kFrameTicks, 7);
        break;
    case HubScript::kNumberLineIdle:
        w.Frame(217, 77, 277).Frame(216, 66, 278).Frame(215, 49, 279).Frame(214, 54, 278);
        w.Frame(215, 49, 277).Frame(216, 66, 276).AgainForever();
        break;
    case HubScript::kShapesLabIdle:
        w.Frame(232, 440, 113, 14).Frame(233, 440, 112, 14).Frame(234, 440, 113, 14);
        w.Frame(235, 440, 114, 14).Frame(236, 440, 113, 14).AgainForever();
        break;
    case HubScript::kTradingIdle:
        w.Frame(252, 441, 267).Still(253);
        // Four frames of 14 ticks run three times, 168 ticks, before the outer loop returns to the
        // two 7-tick frames at the start: 182 ticks a round.
        w.Mark().Frame(251, 441, 269, 14).Frame(251, 441, 267, 14).Frame(251, 441, 265, 14);
        w.Frame(251, 441, 267, 14).Repeat(3).AgainForever();
        break;
    case HubScript::kStoreIdle:
        // The five frames take 35 ticks and run nine times, 315 in all; the two frames after them
        // make a round of 329.
        w.Mark().Frame(272, 24, 110).Frame(273, 24, 109).Frame(274, 24, 110);
        w.Frame(275, 24, 112).Frame(274, 24, 111).Repeat(9);
        w.Frame(276, 24, 109).Frame(277, 24, 110).AgainForever();
        break;
    }
    return w.Bytes();
}

// Relies on kStoreIdle being the last enumerator; a script added after it would fall outside the
// array.
constexpr std::size_t kScriptCount = static_cast<std::size_t>(HubScript::kStoreIdle) + 1;

} // namespace

const std::vector<std::uint8_t>& HubScriptBytes(HubScript script) {
    // The vectors do not change after this, so the returned reference and the byte pointers taken
    // from it stay valid while the program runs.
    static const std::array<std::vector<std::uint8_t>, kScriptCount> scripts = [] {
        std::array<std::vector<std::uint8_t>, kScriptCount> all;
        for (std::size_t i = 0; i < kScriptCount; ++i) {
            all[i] = Build(static_cast<HubScript>(i));
        }
        return all;
    }();
    return scripts[static_cast<std::size_t>(script)];
}
