// A chunk-file host whose folders, string lists and pictures a test or fuzz target sets.
#pragma once

#include "kit/rsrc_host.h"

#include <map>
#include <optional>
#include <string>
#include <utility>

namespace brel_test {

// Each override answers from a public member, so a test can change an answer between two calls.
class FakeRsrcHost : public RsrcFileHost {
public:
    bool networkInstall{false};
    std::string programFolder;
    std::string userFolder;
    std::optional<std::string> networkFolder;
    std::map<std::pair<int, int>, std::string> strings;
    std::map<std::int16_t, PictureRows> pictures;
    std::int16_t nextPictureId{989};

    bool IsNetworkInstall() override { return networkInstall; }
    std::string ProgramFolder() override { return programFolder; }
    std::string CurrentUserFolder() override { return userFolder; }
    std::optional<std::string> NetworkUserFolder() override { return networkFolder; }
    std::string StringListItem(std::int16_t listId, std::int16_t index) override {
        // An entry not set gives an empty string, which the caller cannot tell from one set to
        // empty.
        const auto found = strings.find({listId, index});
        return found == strings.end() ? std::string() : found->second;
    }
    std::optional<PictureRows> ReadPicture(std::int16_t pictureId) override {
        const auto found = pictures.find(pictureId);
        if (found == pictures.end()) {
            return std::nullopt;
        }
        return found->second;
    }
    std::int16_t MakePicture(const PictureRows& pixels) override {
        // Stored in the map ReadPicture searches, so the new picture can be read back by its id.
        // It replaces one set under the same id.
        pictures[nextPictureId] = pixels;
        // Ids count down: the first picture gets 989, the next 988.
        return nextPictureId--;
    }
};

} // namespace brel_test
