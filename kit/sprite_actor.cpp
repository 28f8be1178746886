/*
 * Puts pictures on the stage through one animation object per actor, sending picture switches as
 * queued steps that run later in the idle pump. Because a replaced picture may still be showing,
 * it waits in the actor's m_afterSwitch list until a timed call or a later switch, hide, show or
 * wait finds it unused. Module-wide state links animations to actors for hover, keeps the layer
 * markers and carries the flag that turns waits off. Layers have to exist before actors are placed
 * in them, since the constructor looks the marker up at once.
 */
#include "kit/sprite_actor.h"

#include "engine/game_calls.h"
#include "engine/idle.h"
#include "kit/drawing.h"
#include "kit/rect16_ops.h"
#include "kit/text_label.h"
#include "media/anim.h"

#include <algorithm>
#include <memory>
#include <unordered_map>
#include <utility>

namespace {

constexpr std::int16_t kDissolveSteps = 5;
constexpr std::int16_t kDissolveTicks = 3;
constexpr std::int16_t kButtonHoldTicks = 10;
// Dissolve's source for clearing to 0.
constexpr std::int16_t kClear = -1;

// The module-wide state of the actors.
struct ActorState {
    // Maps an animation back to the actor that owns it, for hover tracking.
    std::unordered_map<const CZebAnim*, CSpriteActor*> actors;
    CSpriteActor* hover{nullptr};
    std::vector<CZebAnim*> layers;
    bool held{false};
};
ActorState& State() {
    static ActorState state;
    return state;
}

// The pictures that the steps of anim's script show, from step `from` on, in order.
std::vector<std::int16_t> ScriptImages(CZebAnim* anim, std::int32_t from = 0) {
    std::vector<std::int16_t> images;
    if (anim == nullptr) {
        return images;
    }
    const std::vector<CAnimInstr>& script = anim->Script();
    for (std::size_t i = static_cast<std::size_t>(std::max(from, 0)); i < script.size(); ++i) {
        if (script[i].op == kOpImage || script[i].op == kOpChangeImage) {
            images.push_back(static_cast<std::int16_t>(script[i].value % kIdSplit));
        }
    }
    return images;
}

// Whether anim shows picture now or a step of its script names it.
bool ShowsOrWillShow(CZebAnim* anim, std::int16_t picture) {
    if (anim == nullptr) {
        return false;
    }
    // Scans the whole script, not just the steps still ahead, because a restart step, as in
    // CBlinkSprite, makes earlier steps run again.
    const std::vector<std::int16_t> queued = ScriptImages(anim);
    return AnimGetImage(anim) == picture ||
           std::find(queued.begin(), queued.end(), picture) != queued.end();
}

// The picture the animation shows once its queued steps have run.
std::int16_t LastQueuedImage(CZebAnim* anim) {
    const std::vector<std::int16_t> queued =
        ScriptImages(anim, anim != nullptr ? anim->GetPc() : 0);
    return queued.empty() ? AnimGetImage(anim) : queued.back();
}

std::int16_t Half(std::int16_t v) {
    return static_cast<std::int16_t>(v / 2);
}

// Walks every byte of a picture's pixel block in steps interleaved passes in random order,
// writing each byte once: 0, or with a source of the same size the source's byte. A pass runs
// every ticks, and the picture's area at game position is redrawn after each.
void Dissolve(std::int16_t picture, std::int16_t source, Point16 position, std::int16_t steps,
              std::int16_t ticks) {
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(picture, &width, &height);
    const std::int32_t stride = SpriteGetStride(picture);
    if (steps <= 0 || stride <= 0) {
        return;
    }
    if (source != kClear) {
        std::int16_t sourceWidth = 0;
        std::int16_t sourceHeight = 0;
        SpriteGetSize(source, &sourceWidth, &sourceHeight);
        // One offset indexes both pixel blocks in the walk below, so size and stride have to
        // agree; otherwise nothing is drawn.
        if (sourceWidth != width || sourceHeight != height || SpriteGetStride(source) != stride) {
            return;
        }
    }
    const Rect16 area = Rect16(0, 0, width, height) + position;
    std::vector<std::int32_t> order(static_cast<std::size_t>(steps));
    for (std::int32_t i = 0; i < steps; ++i) {
        order[static_cast<std::size_t>(i)] = i;
    }
    // Shuffles the pass order by swapping each slot with itself or a later one, so every start
    // offset stays in the list exactly once.
    for (std::int32_t i = 0; i + 1 < steps; ++i) {
        const std::int32_t j = i + Random(static_cast<std::int16_t>(steps - i));
        std::swap(order[static_cast<std::size_t>(i)], order[static_cast<std::size_t>(j)]);
    }
    const std::int32_t total = stride * height;
    const std::int32_t per = total / steps;
    for (const std::int32_t start : order) {
        WaitTicks(static_cast<std::uint32_t>(std::max<std::int16_t>(ticks, 0)));
        // Read afresh each pass: the idle pump may have reloaded the source.
        const std::uint8_t* from = source != kClear ? SpriteGetBits(source) : nullptr;
        std::uint8_t* into = SpriteGetBits(picture);
        if (into == nullptr || (source != kClear && from == nullptr)) {
            return;
        }
        // With 12 bytes and 5 steps, per is 2: start 0 writes bytes 0, 5 and 10, start 1 writes 1,
        // 6 and 11, and start 2 writes 2 and 7 before 12 ends it. The inclusive n <= per reaches
        // the remainder bytes 10 and 11, and p < total keeps the shorter passes inside the block.
        std::int32_t p = start;
        for (std::int32_t n = 0; n <= per && p < total; ++n, p += steps) {
            into[p] = from != nullptr ? from[p] : 0;
        }
        InvalidateGameRect16(area);
    }
    WaitTicks(0);
}

} // namespace

// ---- CSpriteActor ----

CSpriteActor::CSpriteActor(Point16 position, std::int16_t layer, std::int16_t image,
                           std::int16_t ownsPictures)
    : m_anim(AnimNew(position.x, position.y, image)), m_layer(layer),
      m_ownsPictures(ownsPictures) {
    if (m_anim == nullptr) {
        return;
    }
    State().actors[m_anim] = this;
    if (layer != -1) {
        AnimPutBehind(m_anim, GetSpriteLayer(layer));
    }
}

CSpriteActor::~CSpriteActor() {
    Dispose();
}

void CSpriteActor::Dispose() {
    // A null m_anim means there is nothing left to do, which lets CSpriteButton's destructor
    // dispose first and the base destructor call this again.
    if (m_anim == nullptr) {
        return;
    }
    ActorState& state = State();
    // The pointer is cleared without calling OnMouseLeave; a virtual call made while the object is
    // being destroyed would not reach a derived override.
    if (state.hover == this) {
        state.hover = nullptr;
    }
    state.actors.erase(m_anim);
    // What the script had yet to show goes with the actor too: a switch queued just before,
    // or a blink sprite's picture while it is blank.
    std::vector<std::int16_t> pictures = ScriptImages(m_anim);
    // GetImage has to be read before AnimDispose. For a hidden actor it gives the kept picture, so
    // that one is freed too when owned.
    pictures.push_back(GetImage());
    AnimDispose(m_anim);
    m_anim = nullptr;
    for (const std::int16_t picture : pictures) {
        if (Frees(picture)) {
            m_afterSwitch.push_back(picture);
        }
    }
    // A picture can be in the script and already waiting, so duplicates are dropped to free each
    // one once: 41, 40, 41 becomes 40, 41.
    std::sort(m_afterSwitch.begin(), m_afterSwitch.end());
    m_afterSwitch.erase(std::unique(m_afterSwitch.begin(), m_afterSwitch.end()),
                        m_afterSwitch.end());
    for (const std::int16_t picture : m_afterSwitch) {
        SpriteFree(picture);
    }
    m_afterSwitch.clear();
}

bool CSpriteActor::Frees(std::int16_t picture) const {
    return m_ownsPictures != 0 && picture != kNoImage && SpriteIsProgramMade(picture) != 0;
}

// Does not ask Frees, since the callers decide: SwitchShown passes its temporary copy even when
// the actor owns no pictures. A picture already waiting is not added again, which would free it
// twice.
void CSpriteActor::FreeAfterSwitch(std::int16_t picture) {
    if (std::find(m_afterSwitch.begin(), m_afterSwitch.end(), picture) != m_afterSwitch.end()) {
        return;
    }
    if (!ShowsOrWillShow(m_anim, picture)) {
        SpriteFree(picture);
        return;
    }
    m_afterSwitch.push_back(picture);
    ScheduleFreeLeftPictures();
}

void CSpriteActor::Keep(std::int16_t picture) {
    m_afterSwitch.erase(std::remove(m_afterSwitch.begin(), m_afterSwitch.end(), picture),
                        m_afterSwitch.end());
}

bool CSpriteActor::FreeSwitchedPictures() {
    std::vector<std::int16_t> kept;
    for (const std::int16_t picture : m_afterSwitch) {
        if (ShowsOrWillShow(m_anim, picture)) {
            kept.push_back(picture);
        } else {
            SpriteFree(picture);
        }
    }
    m_afterSwitch = std::move(kept);
    return !m_afterSwitch.empty();
}

void CSpriteActor::ScheduleFreeLeftPictures() {
    // Due a millisecond on: a call due at once would run again in the same pass.
    AddTimedCall(FreeLeftPictures, 1);
}

void CSpriteActor::FreeLeftPictures() {
    bool waiting = false;
    for (const auto& [anim, actor] : State().actors) {
        // The call stands left of ||, so it runs for every actor; the other way round, the first
        // actor still waiting would stop the sweep for the rest.
        waiting = actor->FreeSwitchedPictures() || waiting;
    }
    if (waiting) {
        ScheduleFreeLeftPictures();
    }
}

void CSpriteActor::AddScanSpot(Point16 offset, std::int16_t flag) {
    if (IsShown()) {
        ScanAddAnim(-1, m_anim, offset.x, offset.y, flag, 1);
    }
}

void CSpriteActor::Hide(std::int32_t mode) {
    if (!IsShown()) {
        return;
    }
    FreeSwitchedPictures();
    m_savedImage = GetImage();
    // A switch queued earlier may have put this picture on the waiting list; left there, it would
    // be freed once the animation is blank, while Show still needs it.
    Keep(m_savedImage);
    SwitchShown(mode, false);
    m_shown = 0;
    if (State().hover == this) {
        OnMouseLeave();
    }
}

void CSpriteActor::Show(std::int32_t mode) {
    if (IsShown()) {
        return;
    }
    FreeSwitchedPictures();
    m_shown = 1;
    SwitchShown(mode, true);
    // Cleared only after SwitchShown, which reads m_savedImage for both the size and the picture
    // to show.
    m_savedImage = kNoImage;
}

void CSpriteActor::SwitchShown(std::int32_t mode, bool showing) {
    const std::int16_t image = showing ? m_savedImage : kNoImage;
    std::int16_t width = 0;
    std::int16_t height = 0;
    SpriteGetSize(m_savedImage, &width, &height);
    // Working on a copy leaves the kept picture's pixels whole for the next Show. For an empty
    // picture, or when MakePicture gives no positive id, a dissolve falls through to the plain
    // switch below.
    const std::int16_t temporary =
        mode == kShowDissolve && width > 0 && height > 0 ? MakePicture(width, height) : -1;
    if (temporary > 0) {
        // The dissolve runs on a copy: from the picture out to blank, or from blank in to it.
        if (showing) {
            FillPicture(temporary, 0, 1);
        } else {
            CopyPictureRectTransparent(m_savedImage, Rect16(0, 0, width, height), temporary,
                                       Point16(0, 0));
        }
        SendAnimOp(kOpImage, temporary);
        // One pump pass lets the queued step run, so the copy is on the stage before its bytes
        // change.
        WaitTicks(0);
        Point16 at{};
        GetAnchorPoint(&at, kAnchorTopLeft);
        if (showing) {
            DissolvePictureIn(m_savedImage, temporary, at, kDissolveSteps, kDissolveTicks);
        } else {
            DissolvePictureOut(temporary, at, kDissolveSteps, kDissolveTicks);
        }
        SendAnimOp(kOpImage, image);
        // The animation shows the copy until that step runs.
        FreeAfterSwitch(temporary);
    } else if (mode == kShowAtOnce || mode == kShowDissolve) {
        SendAnimOp(kOpImage, image);
    }
}

void CSpriteActor::OnMouseEnter() {}

void CSpriteActor::OnMouseLeave() {
    State().hover = nullptr;
}

std::int16_t CSpriteActor::SendAnimOp(std::int16_t op, std::int32_t value) {
    return AnimQueueOp(m_anim, op, value);
}

void CSpriteActor::QueueWait(std::int16_t ticks, std::int16_t finish) {
    if (State().held) {
        return;
    }
    SendAnimOp(kOpWait, ticks);
    if (finish != 0) {
        SendAnimOp(kOpNothing, 0);
    }
}

std::int16_t CSpriteActor::GetImage() const {
    return IsShown() ? AnimGetImage(m_anim) : m_savedImage;
}

void CSpriteActor::SetImage(std::int16_t image) {
    const auto id = static_cast<std::int16_t>(image % kIdSplit);
    FreeSwitchedPictures();
    // An id still waiting from an earlier switch is in use again. For a hidden actor the animation
    // may not name it, so left on the list it would be freed before the next Show.
    Keep(id);
    if (!IsShown()) {
        // The animation may still show the kept picture: a hide queues its switch, and other
        // modes leave it up.
        if (Frees(m_savedImage) && m_savedImage != id) {
            FreeAfterSwitch(m_savedImage);
        }
        m_savedImage = id;
        return;
    }
    // The picture this switch replaces: the last one queued before it, when the animation has
    // yet to show that.
    const std::int16_t replaced = LastQueuedImage(m_anim);
    // LastQueuedImage has to be asked before this step is queued, or it would answer id itself.
    // With 40 showing and 41 queued, setting 42 replaces 41; an owned 40 went on the waiting list
    // when 41 was set.
    SendAnimOp(kOpImage, id);
    if (Frees(replaced) && replaced != id) {
        FreeAfterSwitch(replaced);
    }
}

void CSpriteActor::GetImageRect(Rect16* rect) const {
    std::int16_t width = 0;
    std::int16_t height = 0;
    if (IsShown()) {
        SpriteGetSize(AnimGetImage(m_anim), &width, &height);
    }
    *rect = Rect16(0, 0, width, height);
}

void CSpriteActor::GetAnchorPoint(Point16* point, std::int16_t kind) const {
    *point = Point16(AnimGetX(m_anim), AnimGetY(m_anim));
    Rect16 r;
    GetImageRect(&r);
    const std::int16_t w = r.right;
    const std::int16_t h = r.bottom;
    // At position (100, 60) a picture of 25 by 40 has its centre at (112, 80), as Half drops the
    // fraction. Unknown kinds give the top left.
    switch (kind) {
    case kAnchorBottomRight:
        *point += Point16(w, h);
        break;
    case kAnchorLeftMiddle:
        *point += Point16(0, Half(h));
        break;
    case kAnchorRightMiddle:
        *point += Point16(w, Half(h));
        break;
    case kAnchorCentre:
        *point += Point16(Half(w), Half(h));
        break;
    default:
        break;
    }
}

void CSpriteActor::GetStageRect(Rect16* rect) const {
    Point16 at{};
    GetAnchorPoint(&at, kAnchorTopLeft);
    GetImageRect(rect);
    *rect += at;
}

void CSpriteActor::Invalidate() const {
    Rect16 r;
    GetStageRect(&r);
    InvalidateGameRect16(r);
}

void CSpriteActor::RaiseInLayer() {
    // The layer's own marker is its upper edge, so directly behind it is the top of the layer.
    // Without a marker the actor goes in front of everything.
    CZebAnim* marker = m_layer == -1 ? nullptr : GetSpriteLayer(m_layer);
    if (marker == nullptr) {
        AnimToFront(m_anim);
    } else {
        AnimPutBehind(m_anim, marker);
    }
    Invalidate();
}

void CSpriteActor::LowerInLayer() {
    // The marker one below is the layer's lower edge: an actor of layer 2 goes just in front of
    // marker 1. Layer 0 has no lower marker, so its bottom is the back of everything.
    CZebAnim* below = m_layer <= 0 ? nullptr : GetSpriteLayer(static_cast<std::int16_t>(m_layer - 1));
    if (below == nullptr) {
        AnimToBack(m_anim);
    } else {
        AnimPutInFront(m_anim, below);
    }
    Invalidate();
}

void CSpriteActor::WaitAnimDone() {
    if (State().held) {
        return;
    }
    while (AnimIsDone(m_anim) != 1) {
        WaitTicks(0);
    }
    FreeSwitchedPictures();
}

// ---- CBlinkSprite ----

CBlinkSprite::CBlinkSprite(Point16 position, std::int16_t layer, std::int16_t image,
                           std::int16_t ticks, std::int16_t ownsPictures)
    : CSpriteActor(position, layer, image, ownsPictures) {
    // The script holds the picture, blanks, holds again, switches back and restarts. Blanking puts
    // an owned picture on the waiting list, and the second SetImage takes it off again through
    // Keep, so the order of these steps matters.
    QueueWait(ticks, 0);
    SetImage(kNoImage);
    QueueWait(ticks, 0);
    SetImage(image);
    SendAnimOp(kOpRestart, 0);
}

CBlinkSprite::~CBlinkSprite() = default;

// ---- CSpriteButton ----

CSpriteButton::CSpriteButton(Point16 position, std::int16_t layer, std::int16_t pressStyle,
                             std::int16_t normalImage, std::int16_t pressedImage,
                             std::int16_t disabledImage)
    : CSpriteActor(position, layer, normalImage, 0), m_normalImage(normalImage),
      m_pressedImage(pressedImage), m_disabledImage(disabledImage), m_pressStyle(pressStyle) {}

CSpriteButton::~CSpriteButton() {
    // The animation goes first, so it never shows a freed picture.
    Dispose();
    // The base was given ownsPictures 0, so changing state frees none of the three and they last
    // until here.
    for (const std::int16_t image : {m_normalImage, m_pressedImage, m_disabledImage}) {
        if (image != kNoImage && SpriteIsProgramMade(image) != 0) {
            SpriteFree(image);
        }
    }
}

void CSpriteButton::AddScanSpot(Point16 offset, std::int16_t flag) {
    if (m_state == kButtonNormal) {
        CSpriteActor::AddScanSpot(offset, flag);
    }
}

std::int16_t CSpriteButton::Press() {
    // The answer 0 covers two cases: a button that is already pressed or disabled, and a mouse
    // press let go outside.
    if (m_state != kButtonNormal) {
        return 0;
    }
    if (m_pressStyle == 0 || IsScanning() != 0) {
        SetImage(m_pressedImage);
        WaitAnimDone();
    } else if (TrackButtonPress(m_anim, m_pressedImage, m_normalImage) == 0) {
        return 0;
    }
    m_state = kButtonPressed;
    return 1;
}

void CSpriteButton::SetPressed(std::int16_t wait) {
    if (m_state != kButtonNormal) {
        return;
    }
    SetImage(m_pressedImage);
    if (wait != 0) {
        WaitAnimDone();
    }
    m_state = kButtonPressed;
}

void CSpriteButton::Release(std::int16_t hold) {
    if (m_state != kButtonPressed) {
        return;
    }
    if (hold != 0) {
        QueueWait(kButtonHoldTicks, 0);
        SetImage(m_normalImage);
        WaitAnimDone();
    } else {
        SetImage(m_normalImage);
    }
    // Set after the wait, during which the pump runs: a Press made from there still finds the
    // button pressed and answers 0.
    m_state = kButtonNormal;
}

void CSpriteButton::Enable() {
    if (m_state == kButtonDisabled) {
        SetImage(m_normalImage);
        m_state = kButtonNormal;
    }
}

void CSpriteButton::Disable() {
    // Works from pressed as well, and a Release that follows does nothing, since the state is no
    // longer pressed.
    if (m_state != kButtonDisabled) {
        SetImage(m_disabledImage);
        m_state = kButtonDisabled;
    }
}

void CSpriteButton::Flash() {
    SetImage(m_pressedImage);
    QueueWait(kButtonHoldTicks, 0);
    SetImage(m_normalImage);
    WaitAnimDone();
}

void CSpriteButton::SetStateImage(std::int32_t which, std::int16_t image) {
    // The array is in ButtonState order, so which serves as the index here and compares with
    // m_state below.
    std::int16_t* images[] = {&m_normalImage, &m_pressedImage, &m_disabledImage};
    if (which < 0 || which > 2) {
        return;
    }
    *images[which] = image;
    if (which == m_state) {
        SetImage(image);
    }
}

// ---- Module-wide helpers ----

void CreateSpriteLayers(std::int16_t n) {
    FreeSpriteLayers();
    for (std::int16_t i = 0; i < n; ++i) {
        State().layers.push_back(AnimNew(0, 0, kNoImage));
    }
}

void FreeSpriteLayers() {
    for (CZebAnim* marker : State().layers) {
        AnimDispose(marker);
    }
    State().layers.clear();
}

CZebAnim* GetSpriteLayer(std::int16_t i) {
    const std::vector<CZebAnim*>& layers = State().layers;
    return i >= 0 && static_cast<std::size_t>(i) < layers.size()
               ? layers[static_cast<std::size_t>(i)]
               : nullptr;
}

void PutLabelInSpriteLayer(CTextLabel* label, std::int16_t i) {
    CZebAnim* anim = label->Box().Anim();
    AnimPutBehind(anim, GetSpriteLayer(i));
    AnimInvalidate(anim);
}

void HoldStageUpdates() {
    // A flag and not a count: after two holds, the first release ends both.
    State().held = true;
}

void ReleaseStageUpdates() {
    State().held = false;
    UpdateStage(0);
}

void FlushStageUpdate(std::int16_t kind) {
    if (State().held) {
        return;
    }
    if (kind != 0) {
        UpdateStage(kind);
        return;
    }
    while (AnimIsDone(kAllAnims) == 0) {
        WaitTicks(0);
    }
}

void TrackSpriteHover() {
    ActorState& state = State();
    std::int16_t kind = 0;
    std::intptr_t item = 0;
    HitTestMouse(kHitAnims, &kind, &item);
    // The hit item is taken as an animation only for kHitAnims and serves just as a map key, so an
    // animation without an actor gives no candidate.
    const auto found = kind == kHitAnims
                           ? state.actors.find(reinterpret_cast<const CZebAnim*>(item))
                           : state.actors.end();
    CSpriteActor* candidate = found != state.actors.end() ? found->second : nullptr;
    if (candidate == state.hover) {
        return;
    }
    // The old actor leaves before the new one enters. With no actor under the mouse, only
    // OnMouseLeave clears hover, so an override that left it set would be called again on the next
    // pass.
    if (state.hover != nullptr) {
        state.hover->OnMouseLeave();
    }
    if (candidate != nullptr) {
        candidate->OnMouseEnter();
        // Stored after OnMouseEnter, so IsHoverSprite is still false for the actor inside that
        // call.
        state.hover = candidate;
    }
}

bool IsHoverSprite(const CSpriteActor* actor) {
    // The null check keeps a null actor from matching when no actor is hovered.
    return actor != nullptr && State().hover == actor;
}

void DissolvePictureOut(std::int16_t picture, Point16 position, std::int16_t steps,
                        std::int16_t ticks) {
    Dissolve(picture, kClear, position, steps, ticks);
}

void DissolvePictureIn(std::int16_t source, std::int16_t destination, Point16 position,
                       std::int16_t steps, std::int16_t ticks) {
    Dissolve(destination, source, position, steps, ticks);
}
