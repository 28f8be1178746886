// The game's on-screen objects: an actor is one animation object showing one picture, which it
// can hide and show (at once or by a random dissolve), change, place in the draw order by sprite
// layers and report hover on. A blink sprite blinks for as long as it lives; a sprite button is a
// three-state button on an actor. The activities derive their pieces from these classes.
#pragma once

#include "media/point16.h"

#include <cstdint>
#include <vector>

class CZebAnim;
class CTextLabel;

// Hide and Show modes.
inline constexpr std::int32_t kShowAtOnce = 0;
inline constexpr std::int32_t kShowDissolve = 1;

// GetAnchorPoint kinds: offsets into the shown picture.
enum AnchorKind : std::int16_t {
    kAnchorTopLeft = 0,
    kAnchorBottomRight = 1,
    kAnchorLeftMiddle = 2,
    kAnchorRightMiddle = 3,
    kAnchorCentre = 4,
};

class CSpriteActor {
public:
    // A new shown actor at game position showing image, behind the marker of layer (-1: on top of
    // everything). With ownsPictures a program-made picture it shows is freed when it is replaced
    // or the actor goes.
    CSpriteActor(Point16 position, std::int16_t layer, std::int16_t image,
                 std::int16_t ownsPictures);
    CSpriteActor(const CSpriteActor&) = delete;
    CSpriteActor& operator=(const CSpriteActor&) = delete;
    virtual ~CSpriteActor();

    // While shown: a switch-scanning target that follows the actor, its highlight moved by offset
    // from the picture's centre; flag 1 takes the highlight off before a press activates it.
    virtual void AddScanSpot(Point16 offset, std::int16_t flag);
    // Hides the actor, keeping its picture (kShowAtOnce, kShowDissolve; other modes change no
    // picture). Nothing when hidden. The hover actor gets OnMouseLeave.
    virtual void Hide(std::int32_t mode);
    // Shows the kept picture again. Nothing when shown.
    virtual void Show(std::int32_t mode);
    virtual void OnMouseEnter();
    // Clears the hover actor; an override must leave it cleared.
    virtual void OnMouseLeave();

    std::int16_t SendAnimOp(std::int16_t op, std::int32_t value);
    // Queues a hold of ticks (and with finish an empty step, so the animation is done only after
    // it); nothing while stage updates are held.
    void QueueWait(std::int16_t ticks, std::int16_t finish);
    // The picture shown, or while hidden the one kept.
    std::int16_t GetImage() const;
    // Shows image (taken modulo 1000) next; while hidden it is kept for the next Show.
    void SetImage(std::int16_t image);
    // (0, 0, width, height) of the shown picture; empty while hidden.
    void GetImageRect(Rect16* rect) const;
    // The game position, plus an offset into the shown picture by kind (AnchorKind).
    void GetAnchorPoint(Point16* point, std::int16_t kind) const;
    // The shown picture's rectangle in game coordinates.
    void GetStageRect(Rect16* rect) const;
    void Invalidate() const;
    // To the top or the bottom of the actor's layer (of everything without one).
    void RaiseInLayer();
    void LowerInLayer();
    // Runs the idle pump until the animation is done; at once while stage updates are held.
    void WaitAnimDone();

    CZebAnim* Anim() const { return m_anim; }
    bool IsShown() const { return m_shown != 0; }
    std::int16_t Layer() const { return m_layer; }

protected:
    // Disposes the animation and frees the pictures the actor owns; the destructors call it.
    void Dispose();
    // Whether picture is one the actor frees: program-made and the actor owns its pictures.
    bool Frees(std::int16_t picture) const;
    // Frees picture once the animation neither shows it nor has it queued: at once, or at
    // the pump's next pass after the switch.
    void FreeAfterSwitch(std::int16_t picture);
    // Picture is the actor's own again: it is not to be freed after a switch.
    void Keep(std::int16_t picture);

    CZebAnim* m_anim{nullptr};
    std::int16_t m_layer{-1};
    std::int16_t m_shown{1};
    std::int16_t m_savedImage{2};
    std::int16_t m_ownsPictures{0};

private:
    // The picture switch of a Hide (to blank) or a Show (to the kept picture) in mode; a
    // dissolve runs on a temporary copy of the kept picture's size.
    void SwitchShown(std::int32_t mode, bool showing);
    // Frees the pictures waiting for their switch that the animation has left; whether any
    // still wait.
    bool FreeSwitchedPictures();
    // A timed call at the pump's next pass frees what every actor's animation has left, so no
    // such picture outlives the redraw after its switch by more than a pass.
    static void ScheduleFreeLeftPictures();
    static void FreeLeftPictures();

    std::vector<std::int16_t> m_afterSwitch;
};

// An actor whose picture shows for ticks, is blank for ticks, and so on while it lives.
class CBlinkSprite : public CSpriteActor {
public:
    CBlinkSprite(Point16 position, std::int16_t layer, std::int16_t image, std::int16_t ticks,
                 std::int16_t ownsPictures);
    ~CBlinkSprite() override;
};

// Button states.
enum ButtonState : std::int32_t { kButtonNormal = 0, kButtonPressed = 1, kButtonDisabled = 2 };

class CSpriteButton : public CSpriteActor {
public:
    // A normal button; with pressStyle 1 a press follows the mouse until the button is let go.
    CSpriteButton(Point16 position, std::int16_t layer, std::int16_t pressStyle,
                  std::int16_t normalImage, std::int16_t pressedImage,
                  std::int16_t disabledImage);
    // Frees each of its three pictures that the program made.
    ~CSpriteButton() override;

    // Only in the normal state.
    void AddScanSpot(Point16 offset, std::int16_t flag) override;
    // From normal: shows the pressed picture and answers 1; with the press style and scanning off
    // the mouse is followed and letting go outside answers 0, the button staying normal.
    virtual std::int16_t Press();

    void SetPressed(std::int16_t wait);
    // From pressed; with hold the pressed picture stays 10 ticks and the call waits for it.
    void Release(std::int16_t hold);
    void Enable();
    void Disable();
    // Pressed for 10 ticks and back, the state unchanged.
    void Flash();
    // Replaces the picture of a state (0 normal, 1 pressed, 2 disabled), shown at once when it
    // is the current state.
    void SetStateImage(std::int32_t which, std::int16_t image);
    std::int32_t State() const { return m_state; }

private:
    std::int16_t m_normalImage;
    std::int16_t m_pressedImage;
    std::int16_t m_disabledImage;
    std::int32_t m_state{kButtonNormal};
    std::int16_t m_pressStyle;
};

// Sprite layers: n invisible marker animations splitting the draw order; layer i is drawn between
// marker i - 1 and marker i (layer 0 below marker 0).
void CreateSpriteLayers(std::int16_t n);
void FreeSpriteLayers();
CZebAnim* GetSpriteLayer(std::int16_t i);
void PutLabelInSpriteLayer(CTextLabel* label, std::int16_t i);

// While held, actors queue no waits and do not wait, and FlushStageUpdate does nothing.
void HoldStageUpdates();
// Ends the hold and shows the stage.
void ReleaseStageUpdates();
// Unless held: kind not 0 shows the stage through that transition; kind 0 waits while any
// animation runs.
void FlushStageUpdate(std::int16_t kind);

// Tells the actors under the mouse that it came or went: call from the module's Idle.
void TrackSpriteHover();
bool IsHoverSprite(const CSpriteActor* actor);

// Clears a picture to 0 in steps interleaved passes in random order, a pass every ticks; the
// picture is shown at game position (its area is redrawn after each pass).
void DissolvePictureOut(std::int16_t picture, Point16 position, std::int16_t steps,
                        std::int16_t ticks);
// The same walk copying source into destination, which has the same size.
void DissolvePictureIn(std::int16_t source, std::int16_t destination, Point16 position,
                       std::int16_t steps, std::int16_t ticks);
