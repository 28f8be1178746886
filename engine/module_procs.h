#pragma once

#include "media/point16.h"

#include <cstdint>

class CZebAnim;
class CZebStatic;
class CText;

// The callback record of one activity module: 20 function pointers in a fixed order. The
// game keeps one record per module as static data and hands it out through
// CZebEngine::GetModuleProcs. A null pointer means the module does not handle that event.
// The engine reads a callback out of the live record at every call (nothing caches one), so
// an overlay may patch slots while it is shown and put them back when it closes.
// Callbacks whose answer the engine uses return a 16-bit integer.
struct ModuleProcs {
    using Proc = void (*)();

    // 1: after the module's screen parts are built, with the engine's in-Init flag set.
    Proc Init;
    Proc Reserved2;
    // 3: at the end of a normal entry, after the entry sounds.
    Proc AfterStart;
    Proc Reserved4;
    Proc Reserved5;
    Proc Reserved6;
    // 7: from the idle pump, at most once per tick and never re-entered.
    Proc Idle;
    // 8: a key press the engine does not keep for itself (virtual-key code).
    std::int16_t (*Key)(std::int32_t virtualKey);
    // 9: a switch press selected a point scan target; called with 3.
    void (*ScanPoint)(std::int16_t value);
    // 10: click or switch press on an animation object (picture id modulo 1000).
    // Non-zero = taken.
    std::int16_t (*AnimClick)(CZebAnim* anim, std::int16_t pictureId);
    // 11: click on a static picture (picture id modulo 1000, 2 when it shows none).
    // Non-zero = taken.
    std::int16_t (*StaticClick)(CZebStatic* picture, std::int16_t pictureId);
    // 12: click on a word of a text item. Non-zero = taken.
    std::int16_t (*TextClick)(CText* text, std::int16_t wordIndex);
    // 13: start of a normal leave. Non-zero = run the animations to rest first.
    std::int16_t (*BeforeExit)();
    // 14: the right corner button was clicked.
    Proc PrintButton;
    // 15: leave, after BeforeExit.
    Proc Exit;
    // 16: 1 = the module has been entered (after Init); 2 = switch scanning turned on or
    // resumed; 3 = turned off or paused.
    void (*Notify)(std::int16_t code);
    // 17: an animation script's signal instruction.
    void (*AnimSignal)(CZebAnim* anim, std::int32_t value);
    // 18: every accepted click, before any hit testing (client position). Non-zero = taken.
    std::int16_t (*PointClick)(Point16 point);
    Proc Reserved19;
    Proc Reserved20;
};

// Codes passed to ModuleProcs::Notify.
enum : std::int16_t {
    kNotifyEntered = 1,
    kNotifyScanOn = 2,
    kNotifyScanOff = 3,
};
