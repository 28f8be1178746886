#include "kit/kit_fixture.h"
#include "kit/rsrc_file.h"
#include "kit/stage_rsrc_host.h"

namespace kit_test {
namespace {

class StageRsrcHostTest : public KitTest {};

// A host for the picture and text calls alone.
class StageOnlyHost : public StageRsrcFileHost {
public:
    bool IsNetworkInstall() override { return false; }
    std::string ProgramFolder() override { return {}; }
    std::string CurrentUserFolder() override { return {}; }
    std::optional<std::string> NetworkUserFolder() override { return std::nullopt; }
};

// Pictures have rows padded to a multiple of 4 on the stage and none in a picture chunk.
TEST_F(StageRsrcHostTest, PicturesAndTextsComeFromTheStage) {
    AddPicture(40, {"12345", "6789a"});
    AddStrings(982, {"first", "second"});
    WriteItems();
    StageOnlyHost host;

    const auto picture = host.ReadPicture(40);
    ASSERT_TRUE(picture);
    EXPECT_EQ(picture->width, 5);
    EXPECT_EQ(picture->height, 2);
    EXPECT_EQ(picture->rows, (std::vector<std::uint8_t>{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}));
    EXPECT_FALSE(host.ReadPicture(41));

    const std::int16_t made = host.MakePicture(*picture);
    ASSERT_GT(made, 0);
    EXPECT_EQ(PictureText(made), (std::vector<std::string>{"12345", "6789a"}));
    EXPECT_EQ(host.MakePicture(PictureRows{3, 3, {1, 2}}), 0);

    EXPECT_EQ(host.StringListItem(982, 2), "second");
    EXPECT_EQ(host.StringListItem(983, 1), "");
}

} // namespace
} // namespace kit_test
