/*
 * Answers the game's questions about mouse and keys, and follows the press of a button. Positions
 * reported to the game have the stage origin subtracted, while hit tests on animations use stage
 * coordinates. When scanning is on, the current scan target stands in for the mouse and a button
 * press succeeds at once. Otherwise TrackButtonPress runs its own message loop until the release,
 * the end of the program or the loss of the animation.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "media/anim.h"
#include "media/ticks.h"
#include "platform/message_queue.h"
#include "platform/messages.h"
#include "platform/window.h"

#include <vector>

namespace {

// With the origin at 64, stage x 100 becomes 36 and stage x 10 becomes -54: points left of the
// origin are negative.
std::int16_t GameX(std::int32_t stageX) {
    return static_cast<std::int16_t>(stageX - theEngine->StageOrigin().x);
}
std::int16_t GameY(std::int32_t stageY) {
    return static_cast<std::int16_t>(stageY - theEngine->StageOrigin().y);
}

// Stays in stage coordinates, as HitTest needs; GetLastClickPos does the conversion for the game.
POINT LastClick(const CZebEngine& engine) {
    std::int16_t x = 0;
    std::int16_t y = 0;
    engine.GetLastClick(&x, &y);
    return POINT{x, y};
}

// Shows image on the button object at once: its old and new rectangles are redrawn now.
void ShowButtonImage(CZebAnim& anim, std::int32_t image) {
    anim.Invalidate();
    anim.SetImage(image);
    anim.Invalidate();
    theEngine->Update(0);
}

bool HitsAnim(const CZebAnim& anim, const platform::Message& message) {
    return anim.HitTest(POINT{platform::PointParamX(message.lParam),
                              platform::PointParamY(message.lParam)},
                        true);
}

bool IsKeyMessage(const platform::Message& message) {
    return message.message >= platform::WM_KEYFIRST && message.message <= platform::WM_KEYLAST;
}

bool EndsTheProgram(const platform::Message& message, platform::WindowHandle view,
                    platform::WindowHandle frame) {
    // The quit request belongs to no window.
    return message.message == platform::WM_QUIT ||
           platform::IsWindowEnding(message, view, frame);
}

} // namespace

std::uint32_t GetTicks() {
    return TicksNow();
}

std::int16_t IsEngineRunning() {
    // The null test lets this be asked when there is no engine.
    return theEngine != nullptr && theEngine->IsPumping() ? 1 : 0;
}

std::int16_t FlushInput(std::uint32_t mask) {
    // Only the low 16 bits count, and they are not told apart: one set bit there discards all the
    // input messages, while 0x10000 discards none.
    if ((mask & 0xFFFFu) != 0) {
        platform::DiscardInputMessages();
    }
    return 0;
}

std::int16_t IsMouseDown() {
    // Looks at the real button and ignores scanning, unlike GetMousePos, which reports the button
    // as down whenever scanning is on.
    return platform::GetAsyncKeyState(platform::PrimaryButtonKey()) != 0 ? 1 : 0;
}

std::int16_t GetMousePos(std::int16_t* x, std::int16_t* y) {
    if (theEngine->Scanning() && theEngine->Scanning()->IsOn()) {
        // With no current target the point stays at the stage origin, which the game sees as 0,0.
        POINT point{theEngine->StageOrigin().x, theEngine->StageOrigin().y};
        if (const CScanTarget* target = theEngine->Scanning()->Current()) {
            point = target->GetPoint();
        }
        *x = GameX(point.x);
        *y = GameY(point.y);
        return 1;
    }
    const platform::Point client =
        platform::ScreenToClient(theEngine->StageView(), platform::GetCursorPos());
    *x = GameX(client.x);
    *y = GameY(client.y);
    return platform::IsKeyDown(platform::PrimaryButtonKey()) ? 1 : 0;
}

std::int16_t GetMouseX() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    return x;
}

std::int16_t GetMouseY() {
    std::int16_t x = 0;
    std::int16_t y = 0;
    GetMousePos(&x, &y);
    return y;
}

std::int16_t GetLastClickPos(std::int16_t* x, std::int16_t* y) {
    const POINT click = LastClick(*theEngine);
    *x = GameX(click.x);
    *y = GameY(click.y);
    // The vertical position is also the return value; both pointers must be valid.
    return *y;
}

// Answers 1 when the button is released over the animation, which then keeps its down picture, and
// 0 when the press is missed, dragged off or broken off. Pictures are changed only when the wanted
// one differs from the one shown, so moving within the button does not redraw it.
std::int16_t TrackButtonPress(CZebAnim* anim, std::int16_t downImage, std::int16_t upImage) {
    if (anim == nullptr) {
        return 0;
    }
    CZebEngine& engine = *theEngine;
    if (engine.Scanning() && engine.Scanning()->IsOn()) {
        ShowButtonImage(*anim, engine.MapResId(downImage));
        return 1;
    }
    // The recorded click decides, not where the mouse is now, since it may have moved since the
    // press.
    if (!anim->HitTest(LastClick(engine), true)) {
        return 0;
    }
    const std::int32_t down = engine.MapResId(downImage);
    const std::int32_t up = engine.MapResId(upImage);
    const platform::WindowHandle view = engine.StageView();
    const platform::WindowHandle frame = platform::GetParent(view);
    // With the capture, moves and the release reach the view even when the mouse has left it. Each
    // way out of the loop releases it again.
    platform::SetCapture(view);
    ShowButtonImage(*anim, down);
    std::int32_t shown = down;
    std::int16_t result = 0;
    // Keys wait until the press is over: handled now, they would run the module's key callback,
    // or the adult options that leave the module, inside the click that started the press.
    std::vector<platform::Message> heldKeys;
    for (;;) {
        platform::Message message;
        if (!platform::PeekMessage(message, platform::kNoWindow, 0, 0, platform::Peek::Remove)) {
            // With an empty queue the loop blocks here instead of spinning, so the animations
            // below are stepped once for each message.
            platform::GetMessage(message, platform::kNoWindow, 0, 0);
        }
        // The release is used up here and not dispatched.
        if (message.message == platform::WM_LBUTTONUP) {
            platform::ReleaseCapture();
            // The place of the release alone decides the result: leaving the button and coming
            // back before letting go still counts.
            result = HitsAnim(*anim, message) ? 1 : 0;
            const std::int32_t wanted = result != 0 ? down : up;
            if (wanted != shown) {
                ShowButtonImage(*anim, wanted);
            }
            break;
        }
        if (EndsTheProgram(message, view, frame)) {
            if (message.message == platform::WM_QUIT) {
                // The quit request stays for the program's own run loop.
                platform::PostQuitMessage(static_cast<int>(message.wParam));
            } else {
                platform::DispatchMessage(message);
            }
            platform::ReleaseCapture();
            result = 0;
            break;
        }
        if (message.message == platform::WM_MOUSEMOVE) {
            const std::int32_t wanted = HitsAnim(*anim, message) ? down : up;
            if (wanted != shown) {
                ShowButtonImage(*anim, wanted);
                shown = wanted;
            }
            // The view still gets its mouse moves while the button is tracked.
            platform::DispatchMessage(message);
        } else if (IsKeyMessage(message)) {
            heldKeys.push_back(message);
        } else if (!engine.FilterMessage(message)) {
            platform::TranslateMessage(message);
            platform::DispatchMessage(message);
        }
        // Must come after the message has been handled and before the next hit test, which would
        // otherwise use a deleted animation.
        if (!engine.Animations()->Contains(anim)) {
            // What the message ran deleted the button (a callback disposed of it): the press
            // ends there, off the button.
            platform::ReleaseCapture();
            result = 0;
            break;
        }
        engine.StepAnimations();
    }
    // Posted back in the order they came, whichever way the loop ended, so the normal message
    // handling sees them after the press.
    for (const platform::Message& key : heldKeys) {
        platform::PostMessage(key.window, key.message, key.wParam, key.lParam);
    }
    return result;
}

std::int16_t PeekMouseClick(std::int16_t remove) {
    const platform::WindowHandle view = theEngine->StageView();
    const platform::Peek mode = remove != 0 ? platform::Peek::Remove : platform::Peek::Keep;
    platform::Message message;
    // A waiting release is looked at first and its result ignored; with remove set this clears it
    // out of the queue. Only a waiting press makes the answer 1.
    platform::PeekMessage(message, view, platform::WM_LBUTTONUP, platform::WM_LBUTTONUP, mode);
    return platform::PeekMessage(message, view, platform::WM_LBUTTONDOWN, platform::WM_LBUTTONDOWN,
                                 mode)
               ? 1
               : 0;
}

std::int16_t IsAltDown() {
    return platform::IsKeyDown(platform::VK_MENU) ? 1 : 0;
}

std::int16_t IsCtrlDown() {
    return platform::IsKeyDown(platform::VK_CONTROL) ? 1 : 0;
}

void EnableAdultKey(std::int16_t flag) {
    theEngine->AllowAdultHotKey(flag != 0);
}

std::int16_t EnableQuitKey(std::int16_t flag) {
    theEngine->AllowQuitKey(flag != 0);
    return flag;
}

std::int16_t IsAdultKeyEnabled() {
    return theEngine->AdultHotKeyAllowed() ? 1 : 0;
}

std::int16_t IsQuitKeyEnabled() {
    return theEngine->QuitKeyAllowed() ? 1 : 0;
}

void SetClickRect(const Rect16* rect) {
    theEngine->SetClickRect(rect);
}

std::int16_t HitTestMouse(std::int16_t flags, std::int16_t* kind, std::intptr_t* item) {
    // Stays 0 if the hit test does not set it. kind may be null; item is handed to the engine as
    // it is.
    std::int32_t found = 0;
    const std::int32_t down = theEngine->HitTestAtMouse(flags, &found, item);
    if (kind != nullptr) {
        *kind = static_cast<std::int16_t>(found);
    }
    return down != 0 ? 1 : 0;
}
