// The engine's text items: drawn after the animation objects and offered a click before them.
// Nothing in this program makes one.
#pragma once

#include "media/rect_list.h"
#include "media/text.h"

#include <memory>
#include <vector>

class CTextList {
public:
    void Add(std::unique_ptr<CText> item) { m_items.push_back(std::move(item)); }
    void RemoveAll() { m_items.clear(); }
    bool IsEmpty() const { return m_items.empty(); }

    // Draws every item in the order added, cut to each dirty rectangle.
    void DrawAll(CDibG& stage, const CRectList& dirty) const {
        for (const auto& item : m_items) {
            for (const RECT& r : dirty.Rects()) {
                item->Draw(stage, &r);
            }
        }
    }

    // The last-added item whose box holds the stage point, with the word under the point
    // (-1 for none); null when no item holds it.
    CText* HitTest(POINT p, std::int32_t* word) const {
        for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
            if ((*it)->Contains(p)) {
                *word = (*it)->WordAt(p);
                return it->get();
            }
        }
        return nullptr;
    }

private:
    std::vector<std::unique_ptr<CText>> m_items;
};
