/*
 * Turns the flat animation calls into work on the engine's one animation list and the step queue
 * of each animation. Show, move and pause calls only append steps; the steps run later, when the
 * engine steps its animations, for instance inside AnimWaitDone. Calls on depth take an object out
 * of the list and put it back elsewhere, the list's order being the drawing order. Positions read,
 * and those given at creation or as a clip, are converted here between game and stage coordinates.
 */
#include "engine/engine.h"
#include "engine/game_calls.h"
#include "engine/scan_list.h"
#include "media/anim.h"
#include "media/sprite.h"
#include "platform/clock.h"

#include <memory>

namespace {

// Needs a running engine with an animation list; neither pointer is checked.
CAnimList& Anims() {
    return *theEngine->Animations();
}

// The handle that stands for every animation of the list.
bool IsAll(const CZebAnim* anim) {
    // The handle is the address -1 and points to no object, so callers test for it before any
    // member call.
    return anim == kAllAnims;
}

std::int32_t DefaultDelay() {
    return Anims().GetDefaultFrameDelay();
}

// Queues the default hold and the end step; gives the end step's index.
std::int32_t HoldAndEnd(CZebAnim& anim) {
    // The hold takes the default delay in force now. With a change queued as step n, the hold is n
    // + 1 and the end step n + 2, which is the index returned.
    anim.Append(kOpWait, DefaultDelay());
    return anim.Append(kOpNothing, 0);
}

// Moves anim out of the list and back in just before `before` (null: in front of all).
void Reinsert(CZebAnim* anim, CZebAnim* before) {
    // Unlinking hands over ownership. When nothing comes back, the list is left as it is.
    std::unique_ptr<CZebAnim> owned = Anims().Unlink(anim);
    if (owned) {
        Anims().InsertBefore(before, std::move(owned));
    }
}

// The object after anim in drawing order, null when it is the last.
CZebAnim* NextOf(const CZebAnim* anim) {
    const std::vector<CZebAnim*> objects = Anims().Objects();
    // Written as i + 1 < size because size - 1 would wrap round on an empty list. In the order A,
    // B, C, A gives B and C gives null, which InsertBefore takes as "in front of all".
    for (std::size_t i = 0; i + 1 < objects.size(); ++i) {
        if (objects[i] == anim) {
            return objects[i + 1];
        }
    }
    return nullptr;
}

} // namespace

CZebAnim* AnimNew(std::int16_t x, std::int16_t y, std::int16_t image) {
    CZebEngine& engine = *theEngine;
    // With a stage origin of x = 64, game x 10 becomes stage x 74, and AnimGetX subtracts the 64
    // again.
    const POINT at{x + engine.StageOrigin().x, y + engine.StageOrigin().y};
    // The image id is mapped here at once, whereas the calls that queue an image pass its id on as
    // given.
    return Anims().Create(at, engine.MapResId(image));
}

void AnimDispose(CZebAnim* anim) {
    if (anim != nullptr) {
        Anims().Delete(anim);
    }
}

std::int16_t AnimShowImage(CZebAnim* anim, std::int16_t image) {
    if (anim == nullptr) {
        return 0;
    }
    anim->Append(kOpImage, image);
    return static_cast<std::int16_t>(HoldAndEnd(*anim));
}

std::int16_t AnimShowImageMoveBy(CZebAnim* anim, std::int16_t image, std::int16_t dx,
                                 std::int16_t dy) {
    if (anim == nullptr) {
        return 0;
    }
    anim->Append(kOpImage, image);
    anim->AppendXY(kOpMoveBy, dx, dy);
    return static_cast<std::int16_t>(HoldAndEnd(*anim));
}

std::int16_t AnimShowImageAt(CZebAnim* anim, std::int16_t image, std::int16_t x, std::int16_t y) {
    if (anim == nullptr) {
        return 0;
    }
    anim->Append(kOpImage, image);
    // Queued as given: unlike AnimNew, this call does not add the stage origin. The same holds for
    // AnimMoveTo.
    anim->AppendXY(kOpMoveTo, x, y);
    return static_cast<std::int16_t>(HoldAndEnd(*anim));
}

std::int16_t AnimMoveBy(CZebAnim* anim, std::int16_t dx, std::int16_t dy) {
    if (anim == nullptr) {
        return 0;
    }
    anim->AppendXY(kOpMoveBy, dx, dy);
    return static_cast<std::int16_t>(HoldAndEnd(*anim));
}

std::int16_t AnimMoveTo(CZebAnim* anim, std::int16_t x, std::int16_t y) {
    if (anim == nullptr) {
        return 0;
    }
    anim->AppendXY(kOpMoveTo, x, y);
    return static_cast<std::int16_t>(HoldAndEnd(*anim));
}

std::int16_t AnimPause(CZebAnim* anim, std::int16_t ticks) {
    if (anim == nullptr) {
        return 0;
    }
    anim->Append(kOpWait, ticks);
    return static_cast<std::int16_t>(anim->Append(kOpNothing, 0));
}

std::int16_t AnimSwapImage(CZebAnim* anim, std::int16_t image) {
    if (anim == nullptr) {
        return 0;
    }
    anim->Append(kOpChangeImage, image);
    return static_cast<std::int16_t>(anim->Append(kOpNothing, 0));
}

std::int16_t AnimQueueImage(CZebAnim* anim, std::int16_t image) {
    return anim != nullptr ? static_cast<std::int16_t>(anim->Append(kOpImage, image)) : 0;
}

std::int16_t AnimQueueSound(CZebAnim* anim, std::int16_t sound) {
    return anim != nullptr ? static_cast<std::int16_t>(anim->Append(kOpPlaySound, sound)) : 0;
}

std::int16_t AnimQueueOp(CZebAnim* anim, std::int16_t op, std::int32_t value) {
    return anim != nullptr ? static_cast<std::int16_t>(anim->Append(op, value)) : 0;
}

void AnimLoadScript(CZebAnim* anim, std::int16_t script) {
    if (anim != nullptr) {
        anim->LoadScript(theEngine->MapResId(script));
    }
}

void AnimQueueScript(CZebAnim* anim, const std::uint8_t* script, std::size_t bytes) {
    if (anim == nullptr || script == nullptr) {
        return;
    }
    anim->AppendRecords(ParseAniRecords(std::span<const std::uint8_t>(script, bytes)));
    // Looks at the end of the whole queue, not of this script: records that add nothing, after a
    // hold queued earlier, still bring an end step.
    const CAnimInstr* last = anim->LastInstr();
    if (last != nullptr && last->op == kOpWait) {
        anim->Append(kOpNothing, 0);
    }
}

void AnimStop(CZebAnim* anim) {
    // The test for all comes first because the handle is not null and would otherwise be used as
    // an object.
    if (IsAll(anim)) {
        Anims().ClearAllScripts();
    } else if (anim != nullptr) {
        anim->Stop();
    }
}

void AnimSkipToEnd(CZebAnim* anim) {
    if (IsAll(anim)) {
        Anims().SkipAllToEnd();
    } else if (anim != nullptr) {
        anim->SkipToEnd();
    }
}

std::int16_t AnimIsDone(CZebAnim* anim) {
    if (IsAll(anim)) {
        return Anims().GetState();
    }
    return anim != nullptr ? anim->GetState() : 1;
}

// Membership is checked before the state on every pass, so a disposed animation is not touched
// again. Only state 1 ends the wait: with -1 or -2 it goes on stepping until a callback changes or
// disposes the animation.
std::int16_t AnimWaitDone(CZebAnim* anim) {
    if (anim == nullptr) {
        return 0;
    }
    // A script's signal may have the module dispose the very animation waited on; one no
    // longer listed has ended.
    while ((IsAll(anim) || Anims().Contains(anim)) && AnimIsDone(anim) != 1) {
        theEngine->StepAnimations();
        // Gives the processor back between passes rather than spinning on the clock.
        platform::Sleep(1);
    }
    return 1;
}

std::int16_t AnimGetImage(CZebAnim* anim) {
    if (anim == nullptr || anim->GetSprite() == nullptr) {
        return 2;
    }
    // An image id of 12034 gives 34: the module part is dropped.
    return static_cast<std::int16_t>(anim->GetImageId() % kIdSplit);
}

std::int16_t AnimGetX(CZebAnim* anim) {
    return anim != nullptr
               ? static_cast<std::int16_t>(anim->GetPosition().x - theEngine->StageOrigin().x)
               : 0;
}

std::int16_t AnimGetY(CZebAnim* anim) {
    return anim != nullptr
               ? static_cast<std::int16_t>(anim->GetPosition().y - theEngine->StageOrigin().y)
               : 0;
}

std::int16_t AnimGetPos(CZebAnim* anim, std::int16_t* x, std::int16_t* y) {
    if (anim == nullptr) {
        return 0;
    }
    *x = AnimGetX(anim);
    *y = AnimGetY(anim);
    // The result is y, not a success flag, so a y of 0 looks the same as a null handle. Both
    // pointers must be valid.
    return *y;
}

void AnimToFront(CZebAnim* anim) {
    if (anim != nullptr) {
        Reinsert(anim, nullptr);
    }
}

void AnimToBack(CZebAnim* anim) {
    if (anim == nullptr) {
        return;
    }
    const std::vector<CZebAnim*> objects = Anims().Objects();
    // The first object is the rearmost. One already there is left alone, since it would otherwise
    // be reinserted before itself after being unlinked.
    if (!objects.empty() && objects.front() != anim) {
        Reinsert(anim, objects.front());
    }
}

void AnimPutInFront(CZebAnim* anim, CZebAnim* other) {
    if (anim == nullptr || other == nullptr || anim == other) {
        return;
    }
    // Unlinked before the neighbour is looked up: in the order other, anim, C the object after
    // other would be anim itself; with anim out it is C.
    std::unique_ptr<CZebAnim> owned = Anims().Unlink(anim);
    if (owned) {
        Anims().InsertBefore(NextOf(other), std::move(owned));
    }
}

void AnimPutBehind(CZebAnim* anim, CZebAnim* other) {
    if (anim == nullptr || other == nullptr || anim == other) {
        return;
    }
    Reinsert(anim, other);
}

std::int16_t AnimSetClickable(CZebAnim* anim, std::int16_t flag) {
    if (anim == nullptr) {
        return 0;
    }
    anim->SetClickable(flag != 0);
    // Gives back the flag as passed, not the earlier state: 5 makes it clickable and returns 5.
    return flag;
}

void AnimSetClip(CZebAnim* anim, const Rect16* clip) {
    if (anim == nullptr) {
        return;
    }
    // No clip is expressed as a rectangle reaching far beyond the stage on every side.
    RECT area{-32767, -32767, 32767, 32767};
    if (clip != nullptr) {
        const std::int32_t ox = theEngine->StageOrigin().x;
        const std::int32_t oy = theEngine->StageOrigin().y;
        area = RECT{clip->left + ox, clip->top + oy, clip->right + ox, clip->bottom + oy};
    }
    anim->SetClip(area);
}

void AnimInvalidate(CZebAnim* anim) {
    if (anim != nullptr) {
        anim->Invalidate();
    }
}

void AnimSetUserData(CZebAnim* anim, std::int32_t value) {
    if (anim != nullptr) {
        // The casts here and in AnimGetUserData keep the bits, so a stored -1 is read back as -1.
        anim->SetUserData(static_cast<std::uint32_t>(value));
    }
}

std::int32_t AnimGetUserData(CZebAnim* anim) {
    return anim != nullptr ? static_cast<std::int32_t>(anim->GetUserData()) : 0;
}

// Affects holds queued from now on; those already queued were given their length when appended.
// Gives the new delay, not the old one.
std::int16_t SetAnimDelay(std::int16_t ticks) {
    Anims().SetDefaultFrameDelay(ticks);
    return ticks;
}

std::int16_t GetAnimDelay() {
    return static_cast<std::int16_t>(DefaultDelay());
}
