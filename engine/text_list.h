#pragma once

#include <memory>
#include <vector>

// One text item on the stage. Nothing in this program makes one; the type exists because the
// module callback record names it (ModuleProcs::TextClick).
class CTextItem {
public:
    virtual ~CTextItem() = default;
};

// The engine's list of text items; leaving a module empties it.
class CTextList {
public:
    void Add(std::unique_ptr<CTextItem> item) { m_items.push_back(std::move(item)); }
    void RemoveAll() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }

private:
    std::vector<std::unique_ptr<CTextItem>> m_items;
};
