/*
 * Finds a resource item's directory entry through the host's reader for its id, and reads the
 * whole item into memory.
 */
#include "media/res_item.h"

#include "media/media_host.h"
#include "resources/res_mgr.h"

bool CResItem::InFile() const {
    CResMgr* reader = Host().ReaderFor(m_id);
    return reader != nullptr && reader->Find(GetResType(), m_id) != nullptr;
}

bool CResItem::ReadItem(std::vector<std::uint8_t>& bytes) {
    CResMgr* reader = Host().ReaderFor(m_id);
    if (reader == nullptr) {
        return false;
    }
    m_entry = reader->Find(GetResType(), m_id);
    if (m_entry == nullptr) {
        return false;
    }
    // The read goes into a local vector, so a failed read leaves the caller's bytes as they were.
    std::vector<std::uint8_t> item(m_entry->size);
    m_entry->readPos = 0;
    if (!item.empty() && !reader->Read(item.data(), m_entry, item.size())) {
        return false;
    }
    bytes = std::move(item);
    return true;
}
