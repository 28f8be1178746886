// The store's tables in module 5's resource file, declared once for the builder (which writes
// them from text) and the game (which reads them with restable::Table::Read), with the one check
// of how they fit together, shared by both:
//   MGS 5001          the step table: i16 count, then 72-byte records (32-bit values at odd
//                     file offsets: records start at byte 2)
//   MPU 5001..5049    the shelf sets: i16 words, then threes {item definition, shelf position
//                     0..10, marker}
//   MON 5000 + d      one item definition d: 35 i16 values
//   MTP 5000          the drawer's money: i16 count (at most 8), then 52-byte records
// Money values are cents, checked to lie within 1..kMoneyLimit so every sum the sale makes of
// them stays far inside 32 bits.
#pragma once

#include "resources/table_layout.h"

#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace store {

using restable::Field;
using restable::FieldType;
using restable::TableLayout;

inline constexpr std::int16_t kStepTableId = 5001;
inline constexpr std::int16_t kFirstShelfSetId = 5001;
inline constexpr std::int16_t kShelfSetCount = 49;
inline constexpr std::int16_t kItemDefinitionBase = 5000; // MON d is item kItemDefinitionBase + d
inline constexpr std::int16_t kMoneyId = 5000;

inline constexpr std::int32_t kLevelCount = 24;  // 25 is "mastered"
inline constexpr std::int32_t kMasteryStep = 32; // passing this step or a later one masters
inline constexpr std::int32_t kMoneyLimit = 100'000; // $1,000.00, the largest amount a grid holds
inline constexpr std::int32_t kShelfPositions = 11;
inline constexpr std::int32_t kShelfSlots = 9;  // items on one shelf
inline constexpr std::int32_t kCounterLayers = 9;
inline constexpr std::int32_t kDenominations = 8;
inline constexpr std::int32_t kPiecesPerStack = 5;
inline constexpr std::int32_t kLargestQuantity = 9;
inline constexpr std::int32_t kStageWidth = 640;
inline constexpr std::int32_t kStageHeight = 480;

// Sale kinds (the step table's `kind`).
inline constexpr std::int32_t kChangeMakingSale = 1;
inline constexpr std::int32_t kLargestSaleKind = 13;

// Whether items of the chosen kind in a sale of this kind are bought by quantity (price each),
// sold as a pack (price for the quantity), or plainly.
enum class ItemRole : std::int16_t { Plain = 0, ByQuantity = 1, Pack = 2 };
ItemRole RoleOfSaleKind(std::int32_t saleKind);

// Module-relative picture, phrase and script ids.
inline constexpr std::int32_t kLargestId = 999;

// The checks of the step table and of the drawer, run wherever either is read (see below).
bool CheckStepTable(const restable::Table& steps, restable::TableFault& fault);
bool CheckMoney(const restable::Table& money, restable::TableFault& fault);

// MGS: the step table.
inline constexpr Field kStepTableHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kStepRecord[] = {
    {.name = "unread", .type = FieldType::Unused16},
    {"level", FieldType::I16, 1, kLevelCount},
    {"step", FieldType::I16, 1, 999},
    {"kind", FieldType::I16, 1, kLargestSaleKind},
    // Price ranges (minimum, maximum exclusive) of the first, second and third item of an
    // asked kind on the shelf.
    {"price1Min", FieldType::I32, 1, kMoneyLimit},
    {"price1Max", FieldType::I32, 1, kMoneyLimit},
    {"price2Min", FieldType::I32, 1, kMoneyLimit},
    {"price2Max", FieldType::I32, 1, kMoneyLimit},
    {"price3Min", FieldType::I32, 1, kMoneyLimit},
    {"price3Max", FieldType::I32, 1, kMoneyLimit},
    {"halveDigits", FieldType::I16, 0, 1},
    {"priceMultiple", FieldType::I16, 1, 10'000},
    {"firstChoice", FieldType::I16, 0, 1},
    {"quantity", FieldType::I16, 1, kLargestQuantity},
    {"orderKinds", FieldType::I16, 1, 3},
    {"exactPayment", FieldType::I16, 0, 1},
    {.name = "options", .type = FieldType::Unused16, .repeat = 8},
    {"amountMin", FieldType::I32, 1, kMoneyLimit},
    {"amountMax", FieldType::I32, 1, kMoneyLimit},
    {"amountMultiple", FieldType::I16, 1, 10'000},
    {.name = "padding", .type = FieldType::Unused16},
};
inline constexpr TableLayout kStepTable{"store-steps", "MGS", kStepTableHead, kStepRecord, 1,
                                        32767,  CheckStepTable};
static_assert(restable::LayoutError(kStepTable).empty());
static_assert(restable::FieldsSize(kStepRecord) == 72);

inline constexpr restable::FieldRef kLevel = restable::FieldOf(kStepTable, "level");
inline constexpr restable::FieldRef kStep = restable::FieldOf(kStepTable, "step");
inline constexpr restable::FieldRef kSaleKind = restable::FieldOf(kStepTable, "kind");
inline constexpr restable::FieldRef kPriceMin[3] = {restable::FieldOf(kStepTable, "price1Min"),
                                                    restable::FieldOf(kStepTable, "price2Min"),
                                                    restable::FieldOf(kStepTable, "price3Min")};
inline constexpr restable::FieldRef kPriceMax[3] = {restable::FieldOf(kStepTable, "price1Max"),
                                                    restable::FieldOf(kStepTable, "price2Max"),
                                                    restable::FieldOf(kStepTable, "price3Max")};
inline constexpr restable::FieldRef kHalveDigits = restable::FieldOf(kStepTable, "halveDigits");
inline constexpr restable::FieldRef kPriceMultiple =
    restable::FieldOf(kStepTable, "priceMultiple");
inline constexpr restable::FieldRef kFirstChoice = restable::FieldOf(kStepTable, "firstChoice");
inline constexpr restable::FieldRef kQuantity = restable::FieldOf(kStepTable, "quantity");
inline constexpr restable::FieldRef kOrderKinds = restable::FieldOf(kStepTable, "orderKinds");
inline constexpr restable::FieldRef kExactPayment = restable::FieldOf(kStepTable, "exactPayment");
inline constexpr restable::FieldRef kAmountMin = restable::FieldOf(kStepTable, "amountMin");
inline constexpr restable::FieldRef kAmountMax = restable::FieldOf(kStepTable, "amountMax");
inline constexpr restable::FieldRef kAmountMultiple =
    restable::FieldOf(kStepTable, "amountMultiple");
static_assert(kPriceMin[0].offset == 8 && kAmountMin.offset == 60 && kAmountMultiple.offset == 68);

// MPU: a shelf set of at most nine items. A marker other than 0 makes the item a candidate for
// the first-choice rule.
inline constexpr Field kShelfSetHead[] = {{"words", FieldType::RecordWords}};
inline constexpr Field kShelfSetRecord[] = {
    {"item", FieldType::I16, 1, kLargestId},
    {"position", FieldType::I16, 0, kShelfPositions - 1},
    {"marker", FieldType::I16, 0, 1},
};
inline constexpr TableLayout kShelfSet{"store-shelf-set", "MPU", kShelfSetHead, kShelfSetRecord,
                                       1, kShelfSlots};
static_assert(restable::LayoutError(kShelfSet).empty());

inline constexpr restable::FieldRef kShelfItem = restable::FieldOf(kShelfSet, "item");
inline constexpr restable::FieldRef kShelfPosition = restable::FieldOf(kShelfSet, "position");
inline constexpr restable::FieldRef kShelfMarker = restable::FieldOf(kShelfSet, "marker");

// MON: one item definition. `shelfPlaces` holds the item's place (x, y) for each of the eleven
// shelf positions; `category`'s high four bits choose the counter's reaction (1..5).
inline constexpr Field kItemDefinitionHead[] = {
    {"productKind", FieldType::I16, 1, 999},
    {"closingAnim", FieldType::I16, -1, kLargestId},
    {"shelfPlaces", FieldType::I16, 0, kStageWidth - 1, 2 * kShelfPositions},
    {"shelfImage", FieldType::I16, 0, kLargestId},
    {"dragImage", FieldType::I16, 0, kLargestId},
    {"counterX", FieldType::I16, 0, kStageWidth - 1},
    {"counterY", FieldType::I16, 0, kStageHeight - 1},
    {"counterImage", FieldType::I16, 0, kLargestId},
    {"category", FieldType::I16, 0, 0x5F},
    {"layer", FieldType::I16, 0, kCounterLayers - 1},
    {"namePhrase", FieldType::I16, 0, kLargestId},
    {"nameBase", FieldType::I16, 0, 999},
    {"clickX", FieldType::I16, -1000, kStageWidth - 1},
    {"clickY", FieldType::I16, -1000, kStageHeight - 1},
};
inline constexpr TableLayout kItemDefinition{"store-item", "MON", kItemDefinitionHead};
static_assert(restable::LayoutError(kItemDefinition).empty());
static_assert(restable::FieldsSize(kItemDefinitionHead) == 70);

inline constexpr restable::FieldRef kProductKind =
    restable::FieldOf(kItemDefinition, "productKind");
inline constexpr restable::FieldRef kClosingAnim =
    restable::FieldOf(kItemDefinition, "closingAnim");
inline constexpr restable::FieldRef kShelfPlaces =
    restable::FieldOf(kItemDefinition, "shelfPlaces");
inline constexpr restable::FieldRef kShelfImage = restable::FieldOf(kItemDefinition, "shelfImage");
inline constexpr restable::FieldRef kDragImage = restable::FieldOf(kItemDefinition, "dragImage");
inline constexpr restable::FieldRef kCounterX = restable::FieldOf(kItemDefinition, "counterX");
inline constexpr restable::FieldRef kCounterY = restable::FieldOf(kItemDefinition, "counterY");
inline constexpr restable::FieldRef kCounterImage =
    restable::FieldOf(kItemDefinition, "counterImage");
inline constexpr restable::FieldRef kCategory = restable::FieldOf(kItemDefinition, "category");
inline constexpr restable::FieldRef kLayer = restable::FieldOf(kItemDefinition, "layer");
inline constexpr restable::FieldRef kNamePhrase = restable::FieldOf(kItemDefinition, "namePhrase");
inline constexpr restable::FieldRef kNameBase = restable::FieldOf(kItemDefinition, "nameBase");
inline constexpr restable::FieldRef kClickX = restable::FieldOf(kItemDefinition, "clickX");
inline constexpr restable::FieldRef kClickY = restable::FieldOf(kItemDefinition, "clickY");
static_assert(kShelfImage.offset == 48 && kClickY.offset == 68);

// MTP: the drawer's denominations, each with the pieces it starts with and where they stand.
// A piece's picture and landing frames come in two looks (0 and 1).
inline constexpr Field kMoneyHead[] = {{"count", FieldType::RecordCount}};
inline constexpr Field kMoneyRecord[] = {
    {"value", FieldType::I32, 1, kMoneyLimit},
    {"bigSound", FieldType::I16, 0, 1},
    {"pieces", FieldType::I16, 0, kPiecesPerStack},
    {"drawerPlace", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {"drawerStep", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {"givenPlace", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {"givenStep", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {"givenImages", FieldType::I16, 0, kLargestId, 2},
    {"drawerImages", FieldType::I16, 0, kLargestId, 2},
    {"bounce", FieldType::I16, 0, 1},
    {"look0Frames", FieldType::I16, 0, kLargestId, 2},
    {"moveA", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {"look1Frames", FieldType::I16, 0, kLargestId, 2},
    {"moveB", FieldType::I16, -kStageWidth, kStageWidth, 2},
    {.name = "padding", .type = FieldType::Unused16},
};
inline constexpr TableLayout kMoney{"store-money", "MTP", kMoneyHead,     kMoneyRecord,
                                    1,             kDenominations, CheckMoney};
static_assert(restable::LayoutError(kMoney).empty());
static_assert(restable::FieldsSize(kMoneyRecord) == 52);

inline constexpr restable::FieldRef kMoneyValue = restable::FieldOf(kMoney, "value");
inline constexpr restable::FieldRef kBigSound = restable::FieldOf(kMoney, "bigSound");
inline constexpr restable::FieldRef kPieces = restable::FieldOf(kMoney, "pieces");
inline constexpr restable::FieldRef kDrawerPlace = restable::FieldOf(kMoney, "drawerPlace");
inline constexpr restable::FieldRef kDrawerStep = restable::FieldOf(kMoney, "drawerStep");
inline constexpr restable::FieldRef kGivenPlace = restable::FieldOf(kMoney, "givenPlace");
inline constexpr restable::FieldRef kGivenStep = restable::FieldOf(kMoney, "givenStep");
inline constexpr restable::FieldRef kGivenImages = restable::FieldOf(kMoney, "givenImages");
inline constexpr restable::FieldRef kDrawerImages = restable::FieldOf(kMoney, "drawerImages");
inline constexpr restable::FieldRef kBounce = restable::FieldOf(kMoney, "bounce");
inline constexpr restable::FieldRef kLook0Frames = restable::FieldOf(kMoney, "look0Frames");
inline constexpr restable::FieldRef kMoveA = restable::FieldOf(kMoney, "moveA");
inline constexpr restable::FieldRef kLook1Frames = restable::FieldOf(kMoney, "look1Frames");
inline constexpr restable::FieldRef kMoveB = restable::FieldOf(kMoney, "moveB");

// CheckStepTable refuses a step table that does not hold a ladder the round can climb: a level
// 1..24 without a record; the records of a step apart; a gap in the steps, or steps ending
// before kMasteryStep; a price or amount range that holds no value, or whose values round down
// to 0; a quantity of 2 or more in a sale kind that does not sell by quantity or in packs, or
// without the first-choice rule; a pack whose price does not divide by its quantity; a
// change-making sale paid exactly (its drawer would never open); a customer whose money does not
// cover the goods asked for at the first items' prices.
//
// CheckMoney refuses two denominations of one value and a stack whose pieces leave the stage.

// The announcer's closing animation after a sale of an item whose definition gives
// `closingAnim`, in a department (0 for a sale of the mixed shelves): the definition's own,
// except that 20 stands for the closing of departments 19, 1 and 5 (20, 3 and 9) and for none
// (-1) in any other. An item is usable for an order when this is neither 0 nor -1.
std::int32_t ClosingAnimIn(std::int32_t closingAnim, std::int32_t department);
bool IsUsableClosing(std::int32_t closingAnim);

// Whether a step record's sale needs the scratch pad: anything but a change-making sale or a
// one-item order of one piece, paid exactly.
bool NeedsScratchPad(const restable::Table& steps, std::size_t record);


} // namespace store
