/*
 * Round-trips DeviceMode settings through the fixed-size byte field and checks which fields decode
 * to nothing. Damaged fields are made by encoding a good one and overwriting single bytes, so
 * these tests pin the byte offsets of the format.
 */
#include "platform/device_mode.h"

#include <gtest/gtest.h>

namespace platform {
namespace {

TEST(DeviceModeTest, SettingsSurviveTheField) {
    const DeviceMode modes[] = {
        {PageOrientation::Landscape, PrintColour::Colour, "office"},
        {PageOrientation::Portrait, PrintColour::Monochrome, ""},
        {PageOrientation::Portrait, PrintColour::Colour, std::string(DeviceMode::kMaxNameLength, 'p')},
    };
    for (const DeviceMode& mode : modes) {
        // DecodeDeviceMode gives an optional, and an empty one never equals a mode, so a refused
        // decode fails here too.
        EXPECT_EQ(DecodeDeviceMode(EncodeDeviceMode(mode)), mode) << mode.printerName;
    }
}

TEST(DeviceModeTest, LongNameIsCutToTheField) {
    const DeviceMode mode{PageOrientation::Landscape, PrintColour::Colour, std::string(400, 'n')};
    const std::optional<DeviceMode> back = DecodeDeviceMode(EncodeDeviceMode(mode));
    ASSERT_TRUE(back.has_value());
    EXPECT_EQ(back->printerName, std::string(DeviceMode::kMaxNameLength, 'n'));
}

TEST(DeviceModeTest, FieldsThatAreNotOursDecodeToNothing) {
    DeviceModeBytes zero{};
    EXPECT_FALSE(DecodeDeviceMode(zero).has_value());

    const DeviceModeBytes good = EncodeDeviceMode({});
    struct Case {
        const char* what;
        std::size_t at;
        std::uint8_t value;
    };
    const Case cases[] = {
        {"mark", 0, 'X'}, {"orientation 0", 4, 0}, {"orientation 3", 4, 3},
        {"colour 0", 6, 0}, {"colour 3", 6, 3},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps the other bytes valid, so only the changed byte can
        // cause the refusal.
        DeviceModeBytes bytes = good;
        bytes[c.at] = c.value;
        EXPECT_FALSE(DecodeDeviceMode(bytes).has_value()) << c.what;
    }
}

TEST(DeviceModeTest, NameWithoutItsEndStopsAtTheFieldEnd) {
    DeviceModeBytes bytes = EncodeDeviceMode({});
    // The name starts at byte 8. Filling it to the last byte leaves no terminator, so the decoder
    // must stop at the field's end.
    for (std::size_t i = 8; i < bytes.size(); ++i) {
        bytes[i] = 'z';
    }
    const std::optional<DeviceMode> mode = DecodeDeviceMode(bytes);
    ASSERT_TRUE(mode.has_value());
    EXPECT_EQ(mode->printerName.size(), kDeviceModeSize - 8);
}

} // namespace
} // namespace platform
