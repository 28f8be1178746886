// Table items (resources/table_layout.h) written from text by their layouts:
//
//   NST 2001 @numberline/problems.table
//   IN# 5 @levels.table layout NAME    (an IN# item by a layout of that tag)
//
// The text gives the head's values, then each record's, in the order of the layout's fields;
// the builder writes the count and the unused words itself, so the text leaves them out. A
// value is a number (decimal, or 0x and hex digits) or NAME=number, where NAME must be the name
// of the field the value stands for: a check that values stand where the author meant them.
// '#' starts a comment to the end of its line. In a file, the head ends at the end of a line,
// and each record starts on a new line (it may go on over the following lines), so a value left
// out is caught at the line it is missing from; an inline source is one line and may hold
// several records.
//
// Which layout: the one named by "layout NAME" after the file name, else the only layout of the
// item's tag. The layouts the builder knows are listed in table_layouts.cpp. Every value is
// checked against its field's range as it is read, and the bytes made are checked with
// restable::Table::Read, the game's own check, so a table that builds is one the game accepts.
#pragma once

#include "resources/table_layout.h"
#include "tools/item_encoder.h"

#include <span>
#include <string>

namespace resbuild {

// The item's bytes by a given layout.
EncodeResult EncodeTable(const ItemSource& source, const restable::TableLayout& layout);

// The layout a manifest line means, from `layouts`: the one its options name ("layout NAME"),
// else the only one of its tag. Null with *error set when there is none or the choice is open.
const restable::TableLayout* PickTableLayout(const ItemSource& source,
                                             std::span<const restable::TableLayout* const> layouts,
                                             std::string* error);

// The item's bytes by the layout picked from the builder's layouts (TableLayouts()).
EncodeResult EncodeTableItem(const ItemSource& source, const BuiltItems& built);

// The table layouts the builder knows: each activity's, declared beside its code.
std::span<const restable::TableLayout* const> TableLayouts();

// Whether the builder knows a table layout of the tag.
bool IsTableTag(std::string_view tag);

} // namespace resbuild
