// What the media need of the program around them: the resource files, the stage, the sound
// manager's pump and the current module. The engine implements it (engine/engine_media_host.cpp) and
// installs it for its lifetime; media tests install a small fake. The media never include an
// engine header.
#pragma once

#include "media/rect_list.h"
#include "platform/display.h"

#include <cstdint>
#include <optional>
#include <string>

class CResMgr;
class CSpriteCache;
class CAnimList;
class CSoundMgr;
class CZebAnim;
class CZebStatic;

class MediaHost {
public:
    virtual ~MediaHost() = default;

    // ---- Resources ----
    // The reader of the resource file that holds full id (module x 1000 + number); null when
    // there is none.
    virtual CResMgr* ReaderFor(std::int32_t id) = 0;
    // A game's 16-bit resource id as a full id: 1000 or more is absolute (its module's file is
    // opened on demand); below that it is relative to the current module, keeping the sign.
    virtual std::int32_t MapResourceId(std::int16_t id) = 0;

    // ---- The stage ----
    // The stage surface's rectangle, (0, 0, width, height).
    virtual RECT StageRect() = 0;
    // Top-left corner of the module's picture area on the stage; game coordinates are relative
    // to it.
    virtual POINT StageOrigin() = 0;
    // Adds a stage rectangle to the areas the next redraw composes.
    virtual void MarkDirty(const RECT& area) = 0;
    // The engine's sprite cache and animation list; null while there are none.
    virtual CSpriteCache* SpriteCache() = 0;
    virtual CAnimList* Animations() = 0;

    // ---- Palettes ----
    // Gamma applied to palette item paletteId when it is loaded; 1.0 leaves it unchanged.
    virtual double PaletteGamma(std::int32_t paletteId) = 0;
    // A palette item was loaded; darkestEntry is its darkest colour's index.
    virtual void PaletteLoaded(std::uint8_t darkestEntry) = 0;
    // The fades changed colours first .. first + count - 1 of the stage palette.
    virtual void StageColoursChanged(int first, int count, const platform::PaletteEntry* entries) = 0;

    // ---- Sound ----
    // The sound manager, pumped while pictures load and scripts run; null while there is none.
    // (What the sound manager itself needs is media/sound_host.h's SoundHost.)
    virtual CSoundMgr* Sound() = 0;

    // ---- The current module ----
    // A click on an animation or a static picture, offered to the module; true when it takes
    // it. number is the picture's number (id modulo 1000).
    virtual bool OfferAnimClick(CZebAnim& anim, std::int16_t number) = 0;
    virtual bool OfferStaticClick(CZebStatic& picture, std::int16_t number) = 0;
    // An animation's script signals the module.
    virtual void AnimSignalled(CZebAnim& anim, std::int32_t value) = 0;
    // An animation is being deleted: nothing may keep pointing at it.
    virtual void AnimationGone(CZebAnim& anim) = 0;
};

// A host that has nothing: no readers, no stage, no sound, no module; gamma 1.0. Hosts that answer only some questions derive from it.
class QuietMediaHost : public MediaHost {
public:
    CResMgr* ReaderFor(std::int32_t id) override;
    std::int32_t MapResourceId(std::int16_t id) override;
    RECT StageRect() override;
    POINT StageOrigin() override;
    void MarkDirty(const RECT& area) override;
    CSpriteCache* SpriteCache() override;
    CAnimList* Animations() override;
    double PaletteGamma(std::int32_t paletteId) override;
    void PaletteLoaded(std::uint8_t darkestEntry) override;
    void StageColoursChanged(int first, int count, const platform::PaletteEntry* entries) override;
    CSoundMgr* Sound() override;
    bool OfferAnimClick(CZebAnim& anim, std::int16_t number) override;
    bool OfferStaticClick(CZebStatic& picture, std::int16_t number) override;
    void AnimSignalled(CZebAnim& anim, std::int32_t value) override;
    void AnimationGone(CZebAnim& anim) override;
};

// The installed host; a quiet host (no readers, no stage, no module) when none is.
MediaHost& Host();
// Installs host (null: none). The engine installs itself at construction and removes itself
// when it goes.
void SetMediaHost(MediaHost* host);
