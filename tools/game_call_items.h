// Items the game-facing calls read, written from readable text:
//   CUR  a cursor made from a picture: "sprite hotX hotY".
//   CUE  lip-sync cues of a clip: pairs "milliseconds image", in time order; or made from the
//        clip's recording, "@file.wav mouths CLOSED ... OPEN" (lip_sync_cues.h).
//   AN_  pictures and sounds to load ahead: pairs "image sound" (0 = none).
//   IN#  the game's own tables (an overlay's layout, a list of allowed characters): signed
//        16-bit words; '#' starts a comment to the end of the line. "@file layout NAME" writes
//        the table by a table layout instead (table_items.h).
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodeCursor(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeCues(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeLoadList(const ItemSource& source, const BuiltItems& built);
EncodeResult EncodeWordList(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild
