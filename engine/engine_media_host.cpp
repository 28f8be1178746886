// What the media ask of the engine, answered from its state.
#include "engine/engine.h"
#include "engine/scan_list.h"
#include "media/anim.h"
#include "media/rect_list.h"
#include "media/sprite_cache.h"
#include "media/stage_dib.h"
#include "media/static.h"

namespace {

// Adapter through which media code reaches the engine. It holds no state of its own: each call is
// forwarded to the engine at that moment, so a stage, dirty list or module that has since been
// replaced is picked up without reinstalling the host.
class EngineMediaHost final : public MediaHost {
public:
    explicit EngineMediaHost(CZebEngine& engine) : m_engine(engine) {}

    CResMgr* ReaderFor(std::int32_t id) override { return m_engine.GetResMgr(id); }
    std::int32_t MapResourceId(std::int16_t id) override { return m_engine.MapResId(id); }

    RECT StageRect() override { return m_engine.StageRect(); }
    POINT StageOrigin() override { return m_engine.StageOrigin(); }
    void MarkDirty(const RECT& area) override {
        // With no dirty list the area is dropped, so callers need not check first.
        if (CRectList* dirty = m_engine.DirtyList()) {
            dirty->Add(area);
        }
    }
    CSpriteCache* SpriteCache() override { return m_engine.SpriteCache(); }
    CAnimList* Animations() override { return m_engine.Animations(); }

    double PaletteGamma(std::int32_t paletteId) override {
        return m_engine.GetPaletteGamma(paletteId);
    }
    void PaletteLoaded(std::uint8_t darkestEntry) override {
        m_engine.NotePaletteLoaded(darkestEntry);
    }
    void StageColoursChanged(int first, int count,
                             const platform::PaletteEntry* entries) override {
        if (CStageDib* stage = m_engine.StageSurface()) {
            stage->SetColorEntries(first, count, entries);
        }
    }

    CSoundMgr* Sound() override { return m_engine.Sound(); }

    bool OfferAnimClick(CZebAnim& anim, std::int16_t number) override {
        const ModuleProcs* procs = m_engine.CurrentModuleProcs();
        // The click counts as taken only if the current module supplies a handler and it returns
        // nonzero; with no module or no handler the answer is false.
        return procs != nullptr && procs->AnimClick != nullptr && procs->AnimClick(&anim, number) != 0;
    }
    bool OfferStaticClick(CZebStatic& picture, std::int16_t number) override {
        const ModuleProcs* procs = m_engine.CurrentModuleProcs();
        return procs != nullptr && procs->StaticClick != nullptr &&
               procs->StaticClick(&picture, number) != 0;
    }
    void AnimSignalled(CZebAnim& anim, std::int32_t value) override {
        const ModuleProcs* procs = m_engine.CurrentModuleProcs();
        if (procs != nullptr && procs->AnimSignal != nullptr) {
            procs->AnimSignal(&anim, value);
        }
    }
    // Drops the scan list's targets for this animation, so that scanning does not keep referring
    // to it once it has gone.
    void AnimationGone(CZebAnim& anim) override {
        if (CScanList* scan = m_engine.Scanning()) {
            scan->RemoveAnimTargets(&anim);
        }
    }

private:
    // A reference, not ownership: the engine must outlive this host.
    CZebEngine& m_engine;
};

} // namespace

void CZebEngine::InstallMediaHost() {
    // The engine owns the host, while SetMediaHost gets a bare pointer, so m_mediaHost must stay
    // alive for as long as it is installed.
    m_mediaHost = std::make_unique<EngineMediaHost>(*this);
    SetMediaHost(m_mediaHost.get());
}

void CZebEngine::RemoveMediaHost() {
    // Uninstalls only this engine's own host; if another has been installed since, it stays in
    // place.
    if (&Host() == m_mediaHost.get()) {
        SetMediaHost(nullptr);
    }
}
