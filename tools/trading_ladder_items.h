// The trading game's ladder, written from one readable source into the items the game reads:
//
//   TRL 4000 @trading/ladder.txt
//
// makes, from the module's first id B (4000), the main levels IN# B+90, the review levels
// IN# B+91, the operand pairs IN# B+100 (activities/tradestore/trading_tables.h) and the level
// picker's ladder IN# B+200 (kit/level_picker.h). The source, one statement a line, '#' starting
// a comment:
//
//   picker ROW_HEIGHT HIGHLIGHT_X HIGHLIGHT_Y END_ZONE
//                          the ladder picture's row height, where its highlight lies, and the
//                          width of the slide's end zone (as the picker's pictures are drawn)
//   level N: TOPIC         a main level; its sub-levels follow, numbered 1, 2, ... in order
//   sub S KIND: PAIR ...   a sub-level: the kind of its problems and its operand pairs
//   review N over A-B: TOPIC
//                          a review level dealing the pairs of main levels A to B, each pair
//                          with the kind of its own level
//
// KIND is times (a product on one line), long-times (a long multiplication), divide (a quotient
// on one line), long-divide (a long division with a point) or share (a division shared out by
// the counter machine). A PAIR is AxB for the multiplying kinds and N/D for the dividing ones.
// Levels are numbered in the order they are written, 1 upwards; the last is a review level, the
// ladder's top. Each level is one segment and one row of the picker's ladder.
//
// The tables are checked with the check the game loads them with (trading::CheckTradingTables),
// and every fault names its line.
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodeTradingLadder(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild
