#pragma once

#include <cstdint>
#include <memory>
#include <vector>

// One hot spot: an invisible clickable rectangle of the stage (stage coordinates, left and top
// inside, right and bottom outside). A click either enters another module or calls the spot's
// handler with its id modulo 1000.
//
// Stand-in: spots are not read from SPT items yet and carry no mask.
class CSpot {
public:
    using Handler = void (*)(std::int16_t id);

    explicit CSpot(std::int32_t id) : m_id(id) {}

    std::int32_t m_id;
    std::int32_t m_left{0};
    std::int32_t m_top{0};
    std::int32_t m_right{0};
    std::int32_t m_bottom{0};
    Handler m_handler{nullptr};
    // Non-zero: clicking the spot enters this module.
    std::int32_t m_gotoModule{0};
    std::int32_t m_enabled{1};
};

// The current module's hot spots, in insertion order; the first spot that takes a click wins.
//
// Stand-in: LoadList and RemoveList read no SP# item yet and answer 0; Click, HitId and Find
// work on the spots in the list.
class CSpotList {
public:
    // Loads the spots named in SP# item listId. Answers 1, or 0 when the item is missing.
    std::int32_t LoadList(std::int32_t listId);
    // Deletes every spot named in SP# item listId. Answers 1 or 0.
    std::int32_t RemoveList(std::int32_t listId);
    // Appends a spot.
    void Add(std::unique_ptr<CSpot> spot);
    // 1 when a spot took the click at stage point (x, y).
    std::int32_t Click(std::int32_t x, std::int32_t y);
    // Id of the first spot hit (enabled or not), 0 for none.
    std::int32_t HitId(std::int32_t x, std::int32_t y) const;
    // First spot with that id, or null.
    CSpot* Find(std::int32_t id) const;
    // Deletes every spot.
    void RemoveAll();
    bool IsEmpty() const { return m_spots.empty(); }

private:
    std::vector<std::unique_ptr<CSpot>> m_spots;
};
