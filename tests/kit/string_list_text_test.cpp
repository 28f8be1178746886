/*
 * Reads texts by number, counting from 1, out of a string-list item into byte strings.
 */
#include "kit/byte_string.h"
#include "kit_fixture.h"

#include <string>

namespace kit_test {
namespace {

class StringListTextTest : public KitTest {};

TEST_F(StringListTextTest, ReadsTextNOfTheItemBounded) {
    AddStrings(720, {"first", "second", std::string(300, 'x')});
    WriteItems();
    EXPECT_EQ(CByteString::FromStringList(720, 2).View(), "second");
    // The 300 stored characters are cut to 259.
    EXPECT_EQ(CByteString::FromStringList(720, 3).GetLength(), 259);
    // A missing text or a missing item reads as empty.
    EXPECT_EQ(CByteString::FromStringList(720, 4).GetLength(), 0);
    EXPECT_EQ(CByteString::FromStringList(721, 1).GetLength(), 0);
}

} // namespace
} // namespace kit_test
