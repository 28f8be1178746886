// The table of item encoders by type tag. Add one line here for each new item type.
#include "tools/anim_script_items.h"
#include "tools/game_call_items.h"
#include "tools/glyph_sheet_items.h"
#include "tools/item_encoder.h"
#include "tools/palette_items.h"
#include "tools/raw_items.h"
#include "tools/res_file_writer.h"
#include "tools/sound_items.h"
#include "tools/sprite_items.h"
#include "tools/stage_layout_items.h"
#include "tools/string_list_items.h"
#include "tools/table_items.h"
#include "tools/trading_ladder_items.h"

namespace resbuild {

namespace {

struct EncoderEntry {
    std::string_view tag;
    ItemEncoder encoder;
    // Whether options may follow an "@file" source.
    bool takesOptions{false};
};

constexpr EncoderEntry kEncoders[] = {
    {"PNT", EncodePoint},          // origin or size of a picture area
    {"SPT", EncodeSpotShape},      // hot-spot rectangle and mask
    {"SP#", EncodeSpotList},       // a module's list of hot spots
    {"IST", EncodeStringList},     // list of texts
    {"CUR", EncodeCursor},         // cursor made from a picture
    {"CUE", EncodeCues, true},     // lip-sync cues of a clip; "mouths ..." after a .wav file
    {"AN_", EncodeLoadList},       // pictures and sounds to load ahead
    {"IN#", EncodeWordList, true}, // the game's own tables of 16-bit words; "layout NAME"
                                   // writes one by a table layout (table_items.h)
    {"SPR", EncodeSprite, true},   // picture; "exact" takes its pixels as palette indices
    {"HT#", EncodeHotspots},       // hot points of pictures
    {"ANI", EncodeAnimScript},     // animation script
    {"PAL", EncodePalette, true},  // palette; "reserve FIRST..LAST" keeps entries from pictures
    {"SND", EncodeSound},          // sound
    {"GLY", EncodeGlyphSheet},     // glyph sheet: its picture (SPR) and character list (IST)
    {"TRL", EncodeTradingLadder},  // the trading game's ladder: its level and pair tables and
                                   // the level picker's ladder (IN#)
};

const EncoderEntry* FindEntry(std::string_view tag) {
    for (const EncoderEntry& entry : kEncoders) {
        if (entry.tag == tag) {
            return &entry;
        }
    }
    return nullptr;
}

} // namespace

const std::vector<std::uint8_t>* BuiltItems::Find(std::string_view tag, std::uint16_t id) const {
    return m_items != nullptr ? m_items->Find(tag, id) : nullptr;
}

PaletteEntries BuiltItems::ReservedEntries(std::uint16_t paletteId) const {
    if (m_reservedEntries == nullptr) {
        return {};
    }
    const auto it = m_reservedEntries->find(paletteId);
    return it != m_reservedEntries->end() ? it->second : PaletteEntries{};
}

ItemEncoder FindItemEncoder(std::string_view tag) {
    if (const EncoderEntry* entry = FindEntry(tag)) {
        return entry->encoder;
    }
    return IsTableTag(tag) ? EncodeTableItem : EncodeRaw;
}

bool ItemTakesOptions(std::string_view tag) {
    if (const EncoderEntry* entry = FindEntry(tag)) {
        return entry->takesOptions;
    }
    return IsTableTag(tag);
}

} // namespace resbuild
