// The fixture of the suites that draw on a real engine's stage (redraw, hot spots, corner
// buttons): a test engine with a sprite cache and a dirty list, and the resource items the test
// writes.
#pragma once

#include "engine/engine_test_access.h"
#include "media/rect_list.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "engine/media_test_engine.h"
#include "media/item_fixture.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <unistd.h>
#include <vector>

namespace media_test {

// Sets up a test engine with a sprite cache and a dirty list; WriteItems puts a resource file
// behind it.
class MediaTest : public ItemFixture {
protected:
    void SetUp() override {
        ItemFixture::SetUp();
        m_engine = std::make_unique<TestEngine>();
        EngineTestAccess::SetStageSize(*m_engine, 640, 480);
        EngineTestAccess::MakeSpriteCache(*m_engine);
        EngineTestAccess::MakeDirtyList(*m_engine);
    }

    void TearDown() override {
        // Only the parts set up here exist: nothing to leave or shut down.
        EngineTestAccess::SetRunning(*m_engine, false);
        m_engine.reset();
        ItemFixture::TearDown();
    }

    // Writes the items added so far and opens them as every module's resource file.
    void WriteItems() { ASSERT_TRUE(m_engine->OpenItems(m_items, ItemsFile())); }

    CSpriteCache& Cache() { return *m_engine->SpriteCache(); }

    std::unique_ptr<TestEngine> m_engine;
};

} // namespace media_test
