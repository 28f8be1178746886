/*
 * Runs the hub as a set of callbacks around one state object, g_hub, which HubInit makes and
 * HubExit destroys. On the first visit of a run HubAfterStart pauses scanning and leaves the
 * opening to HubIdle; on later visits it goes straight to the sign-in screen. The opening is a
 * chain of queued scripts and waits, and a click in one of its HubWaitAnim calls cuts to
 * HubSignIn. The waits run the engine's pump inside a callback, so g_openingPending and leaving
 * are changed before the waiting starts. HubBuildUserList puts the name and the exit sign back on
 * the stage.
 */
#include "shell/hub.h"

#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/launcher_user.h"
#include "engine/spot_calls.h"
#include "kit/anim_waits.h"
#include "kit/bitmap_font.h"
#include "kit/byte_string.h"
#include "kit/font_charset.h"
#include "kit/text_box.h"
#include "media/ticks.h"
#include "shell/brel_app.h"
#include "shell/game_block.h"
#include "shell/hub_scripts.h"
#include "shell/module_records.h"
#include "shell/name_picker.h"

#include <algorithm>
#include <array>
#include <memory>
#include <string>

namespace {

// Pictures, sounds and lists of the hub's resource file (relative ids).
constexpr std::int16_t kExitSign = 10;
// The picture after a sign's own is its pressed form, which HubAnimClick finds by adding 1: 10
// goes to 11, 12 to 13.
constexpr std::int16_t kLauncherExitSign = 12;
constexpr std::int16_t kScanHighlight = 14;
constexpr std::int16_t kNamePlate = 543;
constexpr std::int16_t kTitleFinal = 544;
constexpr std::int16_t kLabelFont = 685;
constexpr std::int16_t kOpeningTune = 110;
constexpr std::int16_t kNarration = 111;
constexpr std::int16_t kOpeningList1 = 3;
constexpr std::int16_t kOpeningList2 = 4;
constexpr std::int16_t kPickerList = 6;
constexpr std::int16_t kSignInList = 7;
constexpr std::int16_t kPickerLayout = 100;

const Point16 kExitSignAt{7, 438};
const Point16 kNamePlateAt{195, 168};
const Point16 kLabelAt{195, 238};
constexpr std::int16_t kLabelWidth = 247;
// Where things go while the name picker is shown: off the stage.
const Point16 kOffStage{641, 481};

constexpr std::int16_t kAllChannels = -1;

// The characters in module order: number line, shapes lab, trading, store.
constexpr std::int16_t kFirstActivity = 2;
constexpr std::size_t kCharacters = 4;
// Indexes HubState::characters and the three script tables below, so all four must keep this
// order. The module number is the index plus kFirstActivity: kTrading, 2, is module 4.
enum Character : std::size_t { kNumberLine, kShapesLab, kTrading, kStore };

constexpr std::array<HubScript, kCharacters> kOpenings = {
    HubScript::kNumberLineOpening, HubScript::kShapesLabOpening, HubScript::kTradingOpening,
    HubScript::kStoreOpening};
constexpr std::array<HubScript, kCharacters> kWalks = {
    HubScript::kNumberLineWalk, HubScript::kShapesLabWalk, HubScript::kTradingWalk,
    HubScript::kStoreWalk};
constexpr std::array<HubScript, kCharacters> kIdles = {
    HubScript::kNumberLineIdle, HubScript::kShapesLabIdle, HubScript::kTradingIdle,
    HubScript::kStoreIdle};

// The name shown on the plate, in the label font (made on first use) and its character set.
struct UserLabel {
    // Text and font come before the box because the box is given pointers to both. Members are
    // destroyed in reverse order, so the box goes first.
    CStyledString text;
    std::unique_ptr<CBitmapFont> font;
    std::unique_ptr<CTextBox> box;

    CZebAnim* Anim() const { return box ? box->Anim() : nullptr; }
};

// The anims are plain pointers that HubExit disposes of. exitSign stays null for the whole visit
// when leaving the program is not allowed.
struct HubState {
    CZebAnim* title{nullptr};
    // Gets no picture; pauses and waits queued on it time the steps of the opening.
    CZebAnim* narrator{nullptr};
    std::array<CZebAnim*, kCharacters> characters{};
    CZebAnim* namePlate{nullptr};
    CZebAnim* exitSign{nullptr};
    UserLabel label;
    std::int16_t exitImage{kExitSign};
    // Keeps the endless idle scripts from being queued twice. Only HubDoorLoops changes it, so a
    // bare AnimStop(kAllAnims) leaves it true although nothing moves any more.
    bool loopsRunning{false};
    bool leaving{false};
    bool usersLocal{false};
    // AfterStart has run. The engine's idle pump also runs while the entry sound plays, before
    // AfterStart; the opening waits for it, so that it starts with scanning paused and the
    // name picker it opens is not cut short by the end of the entry, which drops pending input.
    bool started{false};
};

std::unique_ptr<HubState> g_hub;
// The opening plays once per run, on the hub's first idle pass.
bool g_openingPending = true;

void Queue(CZebAnim* anim, HubScript script) {
    const std::vector<std::uint8_t>& bytes = HubScriptBytes(script);
    AnimQueueScript(anim, bytes.data(), bytes.size());
}

// Runs the pump until the anim is done or never ends; a mouse press stops every anim and
// sound. Answers whether a press came.
bool HubWaitAnim(CZebAnim* anim) {
    bool clicked = false;
    for (;;) {
        WaitTicks(0);
        if (PeekMouseClick(1) != 0) {
            clicked = true;
            AnimStop(kAllAnims);
            StopAllSounds();
        }
        // States 0 and -2 keep the pump going; any other ends the wait. The wait also ends when
        // the engine stops, so an answer of false does not prove that the anim has finished.
        const std::int16_t state = AnimIsDone(anim);
        if ((state != 0 && state != -2) || IsEngineRunning() == 0) {
            return clicked;
        }
    }
}

// The pump runs at least once before the first check. A press only silences the sound, which ends
// the loop; the caller is not told and goes on as if the sound had run out.
void HubWaitSound() {
    do {
        WaitTicks(0);
        if (PeekMouseClick(1) != 0) {
            StopAllSounds();
        }
    } while (IsSoundPlaying(kAllChannels) != 0 && IsEngineRunning() != 0);
}

// Loads a list and fills up the rest of a least waiting time. With leastTicks 60 and a load that
// took 25, the narrator pauses 35 ticks; after a load of 80 the difference of -20 becomes 0.
// HubAttract passes 0, so its waits serve to catch a click between the two lists.
bool HubPreloadWait(std::int16_t list, std::int16_t leastTicks, bool purge) {
    const std::uint32_t start = GetTicks();
    WaitTicks(0);
    if (purge) {
        PurgeSprites();
    }
    PreloadList(list);
    const std::int64_t took = TicksSince(start, GetTicks());
    AnimPause(g_hub->narrator,
              static_cast<std::int16_t>(std::max<std::int64_t>(leastTicks - took, 0)));
    return HubWaitAnim(g_hub->narrator);
}

// Turning the loops off stops every anim, not just the characters, so a script still running on
// the title or the narrator ends too.
void HubDoorLoops(bool on) {
    HubState& hub = *g_hub;
    if (!on) {
        AnimStop(kAllAnims);
        hub.loopsRunning = false;
        return;
    }
    if (hub.loopsRunning) {
        return;
    }
    // The idles go behind whatever is already queued. In the opening that is the walks, so a
    // character starts idling when its own walk ends.
    for (std::size_t i = 0; i < kCharacters; ++i) {
        Queue(hub.characters[i], kIdles[i]);
    }
    hub.loopsRunning = true;
}

// The signed-in user's name: the launcher's user when users come from one, else the product
// settings' current user.
std::string CurrentUserName() {
    if (!g_hub->usersLocal) {
        // The folder is fetched along with the name but not used here. Both buffers start zeroed,
        // so the name is empty if nothing is written to it.
        char name[20] = {};
        char folder[128] = {};
        GetLauncherUser(name, sizeof name, folder, sizeof folder);
        return name;
    }
    return CBrelApp::GetSettings().Loaded().CurrentUser();
}

void ShowExitImage() {
    if (g_hub->exitSign != nullptr) {
        AnimShowImage(g_hub->exitSign, g_hub->exitImage);
    }
}

void HubSignIn() {
    // Must come before HubBuildUserList. A click that cut the opening short stopped the anims but
    // left loopsRunning as it was; without this reset the idles might not be queued again.
    HubDoorLoops(false);
    PreloadList(kSignInList);
    ShowExitImage();
    AnimShowImage(g_hub->title, kTitleFinal);
    HubBuildUserList(CurrentUserName());
    WaitAllAnims();
    // Last, so that input left over from the opening or the loading is not taken as a choice on
    // the hub.
    FlushInput(kAllInput);
}

// The opening sequence; a click at any step cuts to the sign-in screen.
void HubAttract() {
    HubState& hub = *g_hub;
    const auto skip = [] {
        AnimStop(kAllAnims);
        HubSignIn();
    };
    FlushInput(kAllInput);
    HubDoorLoops(false);
    StopAllSounds();
    PurgeSprites();
    PreloadSound(kOpeningTune);
    // A click during the first list skips the loading of the second.
    if (HubPreloadWait(kOpeningList1, 0, false) || HubPreloadWait(kOpeningList2, 0, false)) {
        return skip();
    }

    PlaySoundId(kOpeningTune);
    // The title's script sends the signal that the number line character waits for, and each
    // opening then starts the next, so all can be queued at once.
    Queue(hub.title, HubScript::kTitle);
    for (std::size_t i = 0; i < kCharacters; ++i) {
        Queue(hub.characters[i], kOpenings[i]);
    }
    if (HubWaitAnim(hub.title)) {
        return skip();
    }
    AnimPause(hub.narrator, 10);
    if (HubWaitAnim(hub.narrator)) {
        return skip();
    }

    // Three of the four openings end in an endless loop; walks queued behind those would never
    // start without this stop.
    AnimStop(kAllAnims);
    for (std::size_t i = 0; i < kCharacters; ++i) {
        Queue(hub.characters[i], kWalks[i]);
    }
    // Waits for the last signal of the walks, so waiting for the narrator below means waiting
    // until the characters have changed places.
    Queue(hub.narrator, HubScript::kNarratorWalk);
    HubDoorLoops(true);
    PlaySoundId(kNarration);
    if (HubWaitAnim(hub.narrator)) {
        return skip();
    }

    // The idles are already queued and loopsRunning is true, so this shows the name without
    // queuing them a second time.
    HubBuildUserList(CurrentUserName());
    AnimPause(hub.narrator, 100);
    if (HubWaitAnim(hub.narrator)) {
        return skip();
    }

    HubWaitSound();
    AnimPause(hub.narrator, 5);
    ShowExitImage();
    WaitAllAnims();
}

// Clears the stage for the picker. HubBuildUserList, handed to the picker as its callback, undoes
// the three moves and starts the loops again.
void HubOpenNamePicker() {
    HubState& hub = *g_hub;
    HubDoorLoops(false);
    AnimMoveTo(hub.exitSign, kOffStage.x, kOffStage.y);
    AnimMoveTo(hub.label.Anim(), kOffStage.x, kOffStage.y);
    AnimMoveTo(hub.namePlate, kOffStage.x, kOffStage.y);
    PreloadList(kPickerList);
    auto* picker = new CNamePicker;
    if (!picker->Open(ModuleRecord(1), kPickerLayout, HubBuildUserList)) {
        // Without its layout the picker cannot show: the current user stays signed in, and
        // scanning, paused for the opening until the picker takes over, comes back here.
        delete picker;
        HubBuildUserList(CurrentUserName());
        ScanResume();
    }
}

// Empties the stage before a replay. loopsRunning is not touched here; HubAttract, called right
// after, resets it. The label is moved away, not blanked, because HubBuildUserList brings an
// existing box back by moving it.
void HubReplayPrep() {
    HubState& hub = *g_hub;
    AnimStop(kAllAnims);
    for (CZebAnim* anim : hub.characters) {
        AnimShowImage(anim, kNoImage);
    }
    AnimShowImage(hub.title, kNoImage);
    AnimShowImage(hub.exitSign, kNoImage);
    AnimShowImage(hub.namePlate, kNoImage);
    AnimMoveTo(hub.label.Anim(), kOffStage.x, kOffStage.y);
    WaitAllAnims();
}

// Builds the list afresh, so repeated calls leave no doubles. The shapes lab is left out because
// it cannot be played with scanning on, and the label because it opens the picker only for local
// users.
void HubScanTargets() {
    HubState& hub = *g_hub;
    ScanClearTargets();
    ScanAddAnim(-1, hub.characters[kStore], 0, 0, 1, 1);
    if (hub.usersLocal && hub.label.Anim() != nullptr) {
        ScanAddAnim(-1, hub.label.Anim(), 0, 0, 1, 1);
    }
    ScanAddAnim(-1, hub.characters[kNumberLine], -10, -10, 1, 1);
    ScanAddAnim(-1, hub.characters[kTrading], 0, 0, 1, 1);
    if (hub.exitSign != nullptr) {
        ScanAddAnim(-1, hub.exitSign, 0, 0, 1, 1);
    }
}

// ---- The callbacks ----

void HubInit() {
    ShowExitButton(0);
    ShowPrintButton(0);
    ScanSetHighlight(kScanHighlight, 0, 0);
    g_hub = std::make_unique<HubState>();
    HubState& hub = *g_hub;
    hub.title = AnimNew(1, 0, kNoImage);
    hub.narrator = AnimNew(0, 0, kNoImage);
    hub.namePlate = AnimNew(0, 0, kNoImage);
    for (CZebAnim*& anim : hub.characters) {
        anim = AnimNew(0, 0, kNoImage);
    }
    hub.exitImage = IsChildDesktopActive() != 0 ? kLauncherExitSign : kExitSign;
    hub.usersLocal = IsLauncherActive(kEitherLauncher) == 0;
    if (IsExitAllowed() != 0) {
        hub.exitSign = AnimNew(kExitSignAt.x, kExitSignAt.y, kNoImage);
    }
}

void HubAfterStart() {
    g_hub->started = true;
    BeginWaitCursor();
    if (g_openingPending) {
        // The cursor stays until the opening has run in the idle callback.
        ScanPause();
        return;
    }
    HubSignIn();
    HubScanTargets();
    EndWaitCursor();
}

void HubIdle() {
    if (!g_openingPending || !g_hub || !g_hub->started) {
        return;
    }
    // Cleared before the opening runs: its waits pump the engine, and an idle call arriving
    // meanwhile must return at once instead of starting a second opening.
    g_openingPending = false;
    HubAttract();
    if (IsEngineRunning() == 0) {
        return; // the window is closing
    }
    if (g_hub->usersLocal) {
        AnimPause(g_hub->narrator, 20);
        AnimWaitDone(g_hub->narrator);
        // Has to precede LoadUserGame, which reads the block of whoever is the current user at
        // that moment.
        CBrelApp::GetSettings().Loaded().SetCurrentUser("Guest");
        LoadUserGame();
        HubOpenNamePicker();
    } else {
        ScanResume();
    }
    EndWaitCursor();
}

std::int16_t HubKey(std::int32_t) {
    return 0;
}

std::int16_t HubAnimClick(CZebAnim* anim, std::int16_t picture) {
    HubState& hub = *g_hub;
    if (hub.leaving) {
        return 1;
    }
    if (hub.exitSign != nullptr && picture == hub.exitImage) {
        const auto pressed = static_cast<std::int16_t>(hub.exitImage + 1);
        if (TrackButtonPress(hub.exitSign, pressed, hub.exitImage) != 0) {
            // Set before the waits below, so that further clicks reaching this callback are
            // swallowed while the sign is shown pressed and released.
            hub.leaving = true;
            AnimShowImage(hub.exitSign, pressed);
            AnimPause(hub.exitSign, 5);
            AnimShowImage(hub.exitSign, hub.exitImage);
            AnimWaitDone(hub.exitSign);
            RequestLeave();
        }
        return 1;
    }
    const auto character = std::find(hub.characters.begin(), hub.characters.end(), anim);
    if (character != hub.characters.end()) {
        // The third character, index 2, gives module 4 and the sound 400, played to its end or to
        // a click before the change of module.
        const auto module =
            static_cast<std::int16_t>(kFirstActivity + (character - hub.characters.begin()));
        BeginWaitCursor();
        PlaySoundId(static_cast<std::int16_t>(module * 100));
        HubWaitSound();
        EndWaitCursor();
        GoToModule(module);
        return 1;
    }
    if (anim == hub.title) {
        BeginWaitCursor();
        // A replay leaves g_openingPending false and does not open the picker afterwards; the
        // current user stays signed in.
        HubReplayPrep();
        HubAttract();
        EndWaitCursor();
        return 1;
    }
    if (hub.usersLocal && (picture == kNamePlate || (hub.label.box && hub.label.box->OwnsAnim(anim)))) {
        HubOpenNamePicker();
        return 1;
    }
    return 0;
}

void HubNotify(std::int16_t code) {
    if (code == kNotifyScanOn && g_hub) {
        HubScanTargets();
    }
}

void HubExit() {
    if (!g_hub) {
        return;
    }
    HubState& hub = *g_hub;
    // The label's box is freed while the state still holds its text and font; g_hub goes last,
    // after its anims are disposed of.
    if (hub.label.box) {
        hub.label.box->Free();
    }
    for (CZebAnim* anim : hub.characters) {
        AnimDispose(anim);
    }
    for (CZebAnim* anim : {hub.title, hub.narrator, hub.namePlate, hub.exitSign}) {
        AnimDispose(anim);
    }
    ScanClearTargets();
    g_hub.reset();
}

} // namespace

void HubBuildUserList(std::string_view name) {
    if (!g_hub) {
        return;
    }
    HubState& hub = *g_hub;
    UserLabel& label = hub.label;
    AnimMoveTo(hub.exitSign, kExitSignAt.x, kExitSignAt.y);
    AnimShowImageAt(hub.namePlate, kNamePlate, kNamePlateAt.x, kNamePlateAt.y);
    // The box was given the address of this text at Init, so a later name is written in place and
    // the box is only moved back, not made again.
    label.text = font_charset::FromUtf8(name).c_str();
    if (!label.font) {
        label.font = std::make_unique<CBitmapFont>(kLabelFont, 18, 1);
    }
    if (label.box) {
        label.box->MoveTo(kLabelAt);
    } else {
        label.box = std::make_unique<CTextBox>();
        const Rect16 box{0, 0, kLabelWidth, label.font->LineHeight()};
        label.box->Init(&label.text, label.font.get(), kLabelAt, &box, text_align::kCentre, 0);
    }
    HubDoorLoops(true);
}

HubParts CurrentHubParts() {
    HubParts parts;
    if (g_hub) {
        parts.title = g_hub->title;
        parts.characters = g_hub->characters;
        parts.namePlate = g_hub->namePlate;
        parts.exitSign = g_hub->exitSign;
        parts.label = g_hub->label.Anim();
        // A view into the hub's own text: it is valid only until the next HubBuildUserList or
        // HubExit.
        parts.labelText = g_hub->label.text.View();
    }
    return parts;
}

void HubStartOfRun() {
    g_openingPending = true;
}

ModuleProcs MakeHubRecord() {
    // Zeroed first, so callbacks that are not set below stay null.
    ModuleProcs record{};
    record.Init = HubInit;
    record.AfterStart = HubAfterStart;
    record.Idle = HubIdle;
    record.Key = HubKey;
    record.AnimClick = HubAnimClick;
    record.Exit = HubExit;
    record.Notify = HubNotify;
    return record;
}
