// What the chunk files need of the program around them: folders, the network installation,
// the resource files' string lists and pictures. The shell implements it; tests use a fake.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

// A picture's pixels: one palette index per pixel, `height` rows of `width` bytes, no padding.
struct PictureRows {
    std::int16_t width{0};
    std::int16_t height{0};
    std::vector<std::uint8_t> rows;
};

class RsrcFileHost {
public:
    virtual ~RsrcFileHost() = default;

    // Whether the program runs from a network installation (IsNetworkInstall).
    virtual bool IsNetworkInstall() = 0;
    // The program's folder (GetAppDir).
    virtual std::string ProgramFolder() = 0;
    // The current user's folder (UserDirFor of the user the product settings name, the settings
    // loaded first when they are not yet).
    virtual std::string CurrentUserFolder() = 0;
    // The signed-in user's folder as the network launcher reports it; nullopt when it reports
    // none (GetLauncherUser).
    virtual std::optional<std::string> NetworkUserFolder() = 0;
    // String `index` (1-based) of string-list item `listId` (GetStringListItem); empty when the
    // item or the string does not exist.
    virtual std::string StringListItem(std::int16_t listId, std::int16_t index) = 0;
    // The pixels of a picture of the current module; nullopt when there is no such picture.
    virtual std::optional<PictureRows> ReadPicture(std::int16_t pictureId) = 0;
    // Makes a new transparent picture with these pixels (SpriteNew); its id, or 0 when it cannot
    // be made.
    virtual std::int16_t MakePicture(const PictureRows& pixels) = 0;
};
