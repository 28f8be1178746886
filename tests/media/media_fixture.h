// The fixture of the sprite, static and animation suites: a small host in place of the engine,
// with one resource file behind every module, a sprite cache, a dirty list and the module's
// click and signal hooks.
#pragma once

#include "media/anim.h"
#include "media/media_host.h"
#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/item_fixture.h"
#include "resources/res_mgr.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace media_test {

// Answers the media from its own parts; installs itself for its lifetime.
class FakeMediaHost : public QuietMediaHost {
public:
    FakeMediaHost() { SetMediaHost(this); }
    ~FakeMediaHost() override {
        m_anims.reset();
        SetMediaHost(nullptr);
    }
    FakeMediaHost(const FakeMediaHost&) = delete;
    FakeMediaHost& operator=(const FakeMediaHost&) = delete;

    CResMgr* ReaderFor(std::int32_t) override { return m_reader.IsOpen() ? &m_reader : nullptr; }
    // Relative ids are taken in m_currentModule, as the engine takes them.
    std::int32_t MapResourceId(std::int16_t id) override {
        if (id >= 1000) {
            return id;
        }
        const std::int32_t base = m_currentModule * 1000;
        return id >= 0 ? base + id : id - base;
    }
    RECT StageRect() override { return RECT{0, 0, 640, 480}; }
    POINT StageOrigin() override { return m_origin; }
    void MarkDirty(const RECT& area) override { m_dirtyList.Add(area); }
    CSpriteCache* SpriteCache() override { return &m_cache; }
    CAnimList* Animations() override { return m_anims.get(); }
    bool OfferAnimClick(CZebAnim& anim, std::int16_t number) override {
        return m_animClick && m_animClick(&anim, number) != 0;
    }
    bool OfferStaticClick(CZebStatic& picture, std::int16_t number) override {
        return m_staticClick && m_staticClick(&picture, number) != 0;
    }
    void AnimSignalled(CZebAnim& anim, std::int32_t value) override {
        m_signals.emplace_back(&anim, value);
    }

    // Saves items to file and opens it as every module's resource file; false when either
    // fails.
    bool OpenItems(const resbuild::ResFileWriter& items, const std::filesystem::path& file) {
        std::string error;
        return items.Save(file, &error) && m_reader.Open(file.string()) == 1;
    }

    std::int32_t m_currentModule{1};
    POINT m_origin{};
    CRectList m_dirtyList;
    CSpriteCache m_cache;
    std::unique_ptr<CAnimList> m_anims{std::make_unique<CAnimList>()};
    std::function<std::int16_t(CZebAnim*, std::int16_t)> m_animClick;
    std::function<std::int16_t(CZebStatic*, std::int16_t)> m_staticClick;
    std::vector<std::pair<CZebAnim*, std::int32_t>> m_signals;

private:
    CResMgr m_reader;
};

// The fake host; WriteItems puts a resource file behind it.
class MediaTest : public ItemFixture {
protected:
    // Writes the items added so far and opens them as every module's resource file.
    void WriteItems() { ASSERT_TRUE(m_host.OpenItems(m_items, ItemsFile())); }

    CSpriteCache& Cache() { return m_host.m_cache; }

    FakeMediaHost m_host;
};

} // namespace media_test
