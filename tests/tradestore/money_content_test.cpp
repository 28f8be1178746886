// The store's money and change tray as the build puts them in module 5's file: every picture the
// drawer's money table names is drawn and fits where the table stands it, and every picture,
// script and sound the tray uses is there.
#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/store_tables.h"
#include "resources/built_module_file.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// Checks the built store data from two sides: the money table is walked row by row to test its
// pictures and places, and fixed lists of ids are looked up for the rest of the tray. The module
// file is opened once, on first use, and shared by both tests. Most lookups go through non-fatal
// expectations, so one run can report several missing items, each with its id.
const BuiltModuleFile& StoreModule() {
    static const BuiltModuleFile file(5);
    return file;
}

// An absent item is read as an empty span, so the reader's own fault message is reported along
// with the missing item.
restable::Table Money() {
    const auto item = StoreModule().Item(restable::TypeValue(store::kMoney), 0);
    EXPECT_TRUE(item.has_value());
    restable::TableRead read = restable::Table::Read(store::kMoney, item.value_or(std::span<const std::uint8_t>{}));
    EXPECT_TRUE(read.table.has_value()) << read.fault.message;
    return std::move(*read.table);
}

struct Size {
    std::int32_t width{0};
    std::int32_t height{0};
};

// A missing picture is recorded as a failure and measured as 0 x 0, so callers that only want to
// know it exists can drop the result.
Size PictureSize(std::int32_t id) {
    const auto picture = StoreModule().Picture(id);
    EXPECT_TRUE(picture.has_value()) << "picture " << id;
    return picture ? Size{picture->width, picture->height} : Size{};
}

TEST(MoneyContentTest, EveryPieceIsDrawnAndItsStacksFitTheDrawerAndTheCounter) {
    const restable::Table money = Money();
    const Size drawer = PictureSize(store::kOpenDrawerPicture);
    std::int32_t previousBillRight = 0;
    // Bills and coins stand in separate rows of the drawer, so each kind keeps its own right edge.
    std::int32_t previousCoinRight = 0;
    for (std::size_t d = 0; d < money.Count(); ++d) {
        const std::string what = "denomination " + std::to_string(money.Get(d, store::kMoneyValue));
        // The table has no coin column in use here; a zero in this one sorts the piece into the
        // coin row.
        const bool coin = money.Get(d, store::kBigSound) == 0;
        Size inDrawer;
        Size given;
        // Both looks must exist; the sizes kept for the checks below are those of the second.
        for (std::size_t look = 0; look < 2; ++look) {
            inDrawer = PictureSize(money.Get(d, store::kDrawerImages, look));
            given = PictureSize(money.Get(d, store::kGivenImages, look));
        }
        if (money.Get(d, store::kBounce) != 0) {
            for (std::size_t k = 0; k < 2; ++k) {
                PictureSize(money.Get(d, store::kLook0Frames, k));
                PictureSize(money.Get(d, store::kLook1Frames, k));
            }
        }
        // A full stack lies inside the open drawer and clear of the stack to its left in its row.
        const std::int32_t x = money.Get(d, store::kDrawerPlace, 0) - store::kOpenDrawerAt.x;
        // Places in the table are stage coordinates; taking off the drawer's corner gives a point
        // inside the drawer's picture.
        const std::int32_t y = money.Get(d, store::kDrawerPlace, 1) - store::kOpenDrawerAt.y;
        // The first piece stands at the place itself, so a full stack moves one step fewer than it
        // has pieces. With a step of -2, five pieces would rise by -8, and y would have to be at
        // least 8.
        const std::int32_t rise = (store::kPiecesPerStack - 1) * money.Get(d, store::kDrawerStep, 1);
        EXPECT_GE(x, 0) << what;
        EXPECT_GE(y + rise, 0) << what;
        EXPECT_LE(x + inDrawer.width, drawer.width) << what;
        EXPECT_LE(y + inDrawer.height, drawer.height) << what;
        // A reference, so that the update below is stored for the right row. The table must list
        // each row's pieces from left to right; stacks may touch but not overlap.
        std::int32_t& previousRight = coin ? previousCoinRight : previousBillRight;
        EXPECT_LE(previousRight, x) << what;
        previousRight = x + inDrawer.width;
        // The given row stays on the stage.
        const std::int32_t lastX = money.Get(d, store::kGivenPlace, 0) +
                                   (store::kPiecesPerStack - 1) * money.Get(d, store::kGivenStep, 0);
        // This is the corner of the last piece given; its own width and height are added below to
        // find the row's far edges.
        const std::int32_t lastY = money.Get(d, store::kGivenPlace, 1) +
                                   (store::kPiecesPerStack - 1) * money.Get(d, store::kGivenStep, 1);
        EXPECT_LE(lastX + given.width, store::kStageWidth) << what;
        EXPECT_LE(lastY + given.height, store::kStageHeight) << what;
    }
}

TEST(MoneyContentTest, TheTraysPicturesScriptsAndSoundsAreThere) {
    const int pictures[] = {store::kDoneButtonPicture, store::kDoneButtonPicture + 1,
                            store::kBackButtonPicture, store::kBackButtonPicture + 1,
                            store::kRegisterPicture, 107, 108, 109, 619, 682};
    for (const int picture : pictures) {
        PictureSize(picture);
    }
    // The register's display holds the amount's box.
    const Size display = PictureSize(store::kRegisterPicture);
    // The place is added to the size, so 259 and 423 are stage coordinates that the picture's
    // right and bottom edges must reach.
    EXPECT_GE(store::kRegisterAt.x + display.width, 259);
    EXPECT_GE(store::kRegisterAt.y + display.height, 423);

    const int scripts[] = {40, 41, 42, 43, store::kDrawerOpensScript, store::kDrawerClosesScript,
                           store::kPaymentAskedScript, store::kPaymentForChangeScript};
    for (const int script : scripts) {
        EXPECT_TRUE(StoreModule().Item(kResTypeANI, script).has_value()) << "script " << script;
        // A script can be present and still name a picture the file lacks, so the pictures it
        // shows are looked up as well.
        for (const std::int32_t picture : StoreModule().PicturesShownBy(script)) {
            EXPECT_TRUE(StoreModule().Picture(picture).has_value())
                << "script " << script << " shows " << picture;
        }
    }
    // The taken and landing sounds are pairs with consecutive ids, so both of each are listed.
    const int sounds[] = {store::kOwnPhraseDone,     store::kOwnPhraseBack,
                          store::kPieceTakenSound,   store::kPieceTakenSound + 1,
                          store::kPieceLandsSound,   store::kPieceLandsSound + 1,
                          store::kDrawerSound,       store::kPaymentSound,
                          store::kOwnPhraseCountOut, store::kOwnPhrasePressDone};
    for (const int sound : sounds) {
        EXPECT_TRUE(StoreModule().Item(kResTypeSND, sound).has_value()) << "sound " << sound;
    }
}

} // namespace
