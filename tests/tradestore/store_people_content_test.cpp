// The store's people as the build puts them in module 5's file: every phrase a customer says is
// there in both voices with cues on that voice's own face, the faces stand behind the counter,
// the basket's pictures agree in size, every script the counter and the announcer run is there
// with the pictures it shows, and the announcer has every line it can say.
#include "activities/tradestore/announcer.h"
#include "activities/tradestore/change_tray.h"
#include "activities/tradestore/price_shelf.h"
#include "activities/tradestore/spoken_numbers.h"
#include "activities/tradestore/store_counter.h"
#include "activities/tradestore/store_tables.h"
#include "platform/little_endian.h"
#include "resources/built_module_file.h"
#include "resources/res_mgr.h"

#include <gtest/gtest.h>

#include <set>

namespace {

const BuiltModuleFile& StoreModule() {
    static const BuiltModuleFile file(5);
    return file;
}

constexpr std::int16_t kSecondVoice = 100;
constexpr std::int32_t kResTypeMON = ResType("MON");
constexpr int kCounterTop = 330;

// The phrases a customer says: the sale's, the drawer's, CSpeak's words and the goods' names.
std::set<std::int16_t> CustomerPhrases() {
    std::set<std::int16_t> phrases{71, 72, 73, 74, 75, 76, 77, 78, 79, 82, 83, 84, 85, 91, 92,
                                   93, 94, 95, 96, 97, 98, 101, store::kPhrasePaidExactly,
                                   store::kPhraseHereIsYourChange, store::kPhraseYouGaveMe,
                                   store::kPhraseNothingGiven, store::kPhraseTooMuchDue};
    phrases.insert(std::begin(store::kTooMuchPhrases), std::end(store::kTooMuchPhrases));
    phrases.insert(std::begin(store::kTooLittlePhrases), std::end(store::kTooLittlePhrases));
    for (int k = 0; k < 3; ++k) {
        phrases.insert(static_cast<std::int16_t>(store::kFirstThanks + k));
    }
    for (int k = 0; k < 5; ++k) {
        phrases.insert(static_cast<std::int16_t>(store::kFirstEncouragement + k));
    }
    for (std::int16_t token : {store::kTokenHundred, store::kTokenThousand, store::kTokenMillion,
                               store::kTokenAnd, store::kTokenMinus}) {
        phrases.insert(store::PhraseOfToken(token));
    }
    for (int n = 0; n < 20; ++n) {
        phrases.insert(store::PhraseOfToken(static_cast<std::int16_t>(store::kTokenZero + n)));
    }
    for (int t = 2; t <= 9; ++t) {
        phrases.insert(store::PhraseOfToken(static_cast<std::int16_t>(store::kTokenTens + t)));
    }
    phrases.insert({store::kPhraseDollar, store::kPhraseDollars, store::kPhraseAnd,
                    store::kPhraseCent, store::kPhraseCents});
    for (int d = 1;; ++d) {
        const auto item = StoreModule().Item(kResTypeMON, d);
        if (!item) {
            break;
        }
        const std::int16_t name = static_cast<std::int16_t>(platform::ReadLeU16(item->data() + 62));
        phrases.insert({name, static_cast<std::int16_t>(name + 1)});
    }
    return phrases;
}

// The pictures the cues of a clip show.
std::set<std::int16_t> CueImages(int clip) {
    std::set<std::int16_t> images;
    const auto cues = StoreModule().Item(kResTypeCUE, clip);
    if (!cues || cues->size() < 2) {
        return images;
    }
    const int count = platform::ReadLeU16(cues->data());
    for (int k = 0; k < count && 2 + 12 * (k + 1) <= static_cast<int>(cues->size()); ++k) {
        images.insert(static_cast<std::int16_t>(platform::ReadLeU32(cues->data() + 2 + 12 * k + 8)));
    }
    return images;
}

TEST(StorePeopleContentTest, EveryCustomerPhraseIsSpokenInBothVoicesOnItsOwnFace) {
    const std::set<std::int16_t> phrases = CustomerPhrases();
    ASSERT_GT(phrases.size(), 100U); // the goods' names were found
    const std::set<std::int16_t> firstFace{595, 596, 597};
    const std::set<std::int16_t> secondFace{590, 591, 592};
    for (const std::int16_t phrase : phrases) {
        for (const std::int16_t voice : {std::int16_t{0}, kSecondVoice}) {
            const int clip = phrase + voice;
            EXPECT_TRUE(StoreModule().Item(kResTypeSND, clip).has_value()) << "clip " << clip;
            const std::set<std::int16_t> images = CueImages(clip);
            EXPECT_FALSE(images.empty()) << "cues of " << clip;
            for (const std::int16_t image : images) {
                EXPECT_TRUE((voice == 0 ? firstFace : secondFace).contains(image))
                    << "clip " << clip << " moves " << image;
            }
        }
    }
}

TEST(StorePeopleContentTest, EachFaceStandsBehindTheCounterDownToItsTop) {
    struct Face {
        int first;
        int top; // where the counter shows it
    };
    for (const Face face : {Face{store::kPictureFaceVoice1, 99}, Face{store::kPictureFaceVoice0, 105}}) {
        for (int k = 0; k < 4; ++k) { // three mouths and the pleased face
            const auto picture = StoreModule().Picture(face.first + k);
            ASSERT_TRUE(picture.has_value()) << face.first + k;
            EXPECT_EQ(face.top + picture->height, kCounterTop) << face.first + k;
        }
    }
}

TEST(StorePeopleContentTest, TheBasketsPicturesShareOneSize) {
    const auto basket = StoreModule().Picture(store::kPictureBasket);
    ASSERT_TRUE(basket.has_value());
    for (const int id : {store::kPictureBasketMask, store::kPictureBasketOverlay}) {
        const auto picture = StoreModule().Picture(id);
        ASSERT_TRUE(picture.has_value()) << id;
        EXPECT_EQ(picture->width, basket->width) << id;
        EXPECT_EQ(picture->height, basket->height) << id;
    }
    EXPECT_TRUE(StoreModule().Picture(store::kPictureBasketFront).has_value());
    EXPECT_TRUE(StoreModule().Picture(store::kPictureCustomer).has_value());
}

TEST(StorePeopleContentTest, EveryScriptOfTheCounterAndTheAnnouncerShowsDrawnPictures) {
    std::set<int> scripts{500, 502, 504, 506, 508, 509, 510};
    for (int reaction = 515; reaction <= 546; ++reaction) {
        scripts.insert(reaction);
    }
    for (const int department : {1, 5, 10, 16, 19, 24, 27}) {
        scripts.insert(department);
    }
    for (int d = 1;; ++d) { // the closing animations the goods name
        const auto item = StoreModule().Item(kResTypeMON, d);
        if (!item) {
            break;
        }
        scripts.insert(platform::ReadLeU16(item->data() + 2));
    }
    for (const int script : scripts) {
        ASSERT_TRUE(StoreModule().Item(kResTypeANI, script).has_value()) << "script " << script;
        for (const std::int32_t picture : StoreModule().PicturesShownBy(script)) {
            EXPECT_TRUE(StoreModule().Picture(picture).has_value())
                << "script " << script << " shows " << picture;
        }
    }
}

TEST(StorePeopleContentTest, TheAnnouncerHasEveryLineItCanSay) {
    std::set<int> lines{store::kPhraseWelcomeTo};
    for (int k = 0; k < store::kPlainAnnouncements; ++k) {
        lines.insert(store::kFirstPlainAnnouncement + k);
    }
    for (int phrase = store::kFirstClosingPhrase; phrase <= store::kLastClosingPhrase; ++phrase) {
        lines.insert(phrase);
    }
    for (int second = 1; second <= 5; ++second) {
        lines.insert(second);
    }
    for (const int department : {1, 5, 10, 16, 19, 24, 27}) {
        const store::DepartmentPhrases* phrases = store::FindDepartmentPhrases(
            static_cast<std::int16_t>(department));
        ASSERT_NE(phrases, nullptr) << department;
        lines.insert({phrases->intro, phrases->farewell});
        for (int k = 0; k < phrases->partCount; ++k) {
            lines.insert(phrases->firstPart + k);
        }
    }
    for (const int line : lines) {
        EXPECT_TRUE(StoreModule().Item(kResTypeSND, line).has_value()) << "line " << line;
    }
}

TEST(StorePeopleContentTest, EverySoundTheCounterAndTheShelfPlayIsThere) {
    const int sounds[] = {
        724, 725,      // the customer comes in: the door, the steps
        726, 727,      // and goes: the steps, the door
        kFlightToCounterSound, 778, // a thing flies to the counter and back to the shelf
        780, 781, 782, // the things' hop, settling and wobble on the counter
        711, 721, 722, // the customer's money laid on the counter
    };
    for (const int sound : sounds) {
        EXPECT_TRUE(StoreModule().Item(kResTypeSND, sound).has_value()) << "sound " << sound;
    }
}

} // namespace
