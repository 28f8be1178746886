// Memory items backed by an item of a resource file.
#pragma once

#include "resources/res_mgr.h"
#include "media/mem_chunk.h"

#include <cstdint>
#include <vector>

// A memory item whose contents are read from the resource item (type, id). The id is a full,
// mapped resource id (module x 1000 + number); the host's reader for that id is used.
class CResItem : public CMemChunk {
public:
    explicit CResItem(std::int32_t id) : m_id(id) {}

    std::int32_t GetId() const { return m_id; }

    // The type value of the item (kResTypeSPR and the others of resources/res_mgr.h).
    virtual std::int32_t GetResType() const = 0;
    // Reads the contents from the resource file; false when that fails (the item unchanged).
    virtual bool Load() = 0;
    // Whether the resource file holds the item, found in its directory without reading it.
    bool InFile() const;

protected:
    // Reads the whole item into bytes, looking its directory entry up again. False when there is
    // no reader for the id, no such item, or the read fails.
    bool ReadItem(std::vector<std::uint8_t>& bytes);

private:
    std::int32_t m_id;
    ResEntry* m_entry{nullptr};
};

// An item of any type read whole into memory (tables such as HT# and SP#).
class CWholeResItem : public CResItem {
public:
    CWholeResItem(std::int32_t type, std::int32_t id) : CResItem(id), m_type(type) {}

    std::uint8_t* GetData() override { return m_bytes.data(); }
    void SetData(std::unique_ptr<std::uint8_t[]>, std::uint32_t) override {}
    std::int32_t GetResType() const override { return m_type; }
    bool Load() override { return ReadItem(m_bytes); }
    const std::vector<std::uint8_t>& Bytes() const { return m_bytes; }

private:
    std::int32_t m_type;
    std::vector<std::uint8_t> m_bytes;
};
