// The table of item encoders by type tag. Add one line here for each new item type.
#include "tools/anim_script_items.h"
#include "tools/game_call_items.h"
#include "tools/glyph_sheet_items.h"
#include "tools/item_encoder.h"
#include "tools/palette_items.h"
#include "tools/raw_items.h"
#include "tools/sound_items.h"
#include "tools/sprite_items.h"
#include "tools/stage_layout_items.h"
#include "tools/string_list_items.h"

namespace resbuild {

namespace {

struct EncoderEntry {
    std::string_view tag;
    ItemEncoder encoder;
};

constexpr EncoderEntry kEncoders[] = {
    {"PNT", EncodePoint},      // origin or size of a picture area
    {"SPT", EncodeSpotShape},  // hot-spot rectangle and mask
    {"SP#", EncodeSpotList},   // a module's list of hot spots
    {"IST", EncodeStringList}, // list of texts
    {"CUR", EncodeCursor},     // cursor made from a picture
    {"CUE", EncodeCues},       // lip-sync cues of a clip
    {"AN_", EncodeLoadList},   // pictures and sounds to load ahead
    {"IN#", EncodeWordList},   // the game's own tables of 16-bit words
    {"SPR", EncodeSprite},     // picture
    {"HT#", EncodeHotspots},   // hot points of pictures
    {"ANI", EncodeAnimScript}, // animation script
    {"PAL", EncodePalette},    // palette
    {"SND", EncodeSound},      // sound
    {"GLY", EncodeGlyphSheet}, // glyph sheet: its picture (SPR) and character list (IST)
};

} // namespace

ItemEncoder FindItemEncoder(std::string_view tag) {
    for (const auto& [entryTag, encoder] : kEncoders) {
        if (entryTag == tag) {
            return encoder;
        }
    }
    return EncodeRaw;
}

} // namespace resbuild
