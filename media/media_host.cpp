/*
 * Links the media to the program around them through one shared pointer, with neutral answers
 * while it is null. The pointer is tested on each Host() call, so a caller needs no null check on
 * the host itself, only on the pointers it hands out.
 */
#include "media/media_host.h"

CResMgr* QuietMediaHost::ReaderFor(std::int32_t) {
    return nullptr;
}
std::int32_t QuietMediaHost::MapResourceId(std::int16_t id) {
    return id;
}
RECT QuietMediaHost::StageRect() {
    return RECT{};
}
POINT QuietMediaHost::StageOrigin() {
    return POINT{};
}
void QuietMediaHost::MarkDirty(const RECT&) {}
CSpriteCache* QuietMediaHost::SpriteCache() {
    return nullptr;
}
CAnimList* QuietMediaHost::Animations() {
    return nullptr;
}
double QuietMediaHost::PaletteGamma(std::int32_t) {
    return 1.0;
}
void QuietMediaHost::PaletteLoaded(std::uint8_t) {}
void QuietMediaHost::StageColoursChanged(int, int, const platform::PaletteEntry*) {}
CSoundMgr* QuietMediaHost::Sound() {
    return nullptr;
}
bool QuietMediaHost::OfferAnimClick(CZebAnim&, std::int16_t) {
    return false;
}
bool QuietMediaHost::OfferStaticClick(CZebStatic&, std::int16_t) {
    return false;
}
void QuietMediaHost::AnimSignalled(CZebAnim&, std::int32_t) {}
void QuietMediaHost::AnimationGone(CZebAnim&) {}

namespace {

QuietMediaHost quietHost;
MediaHost* installed = nullptr;

} // namespace

MediaHost& Host() {
    return installed != nullptr ? *installed : quietHost;
}

// The host is borrowed, not owned: pass null before destroying it, or Host() would return a
// dangling reference.
void SetMediaHost(MediaHost* host) {
    installed = host;
}
