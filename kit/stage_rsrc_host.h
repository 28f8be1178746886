// The chunk files' host as far as the kit can serve it: string lists and pictures come from the
// stage (stage_calls.h). The folders and the network installation are the shell's to give.
#pragma once

#include "kit/rsrc_host.h"

class StageRsrcFileHost : public RsrcFileHost {
public:
    std::string StringListItem(std::int16_t listId, std::int16_t index) override;
    std::optional<PictureRows> ReadPicture(std::int16_t pictureId) override;
    std::int16_t MakePicture(const PictureRows& pixels) override;
};
