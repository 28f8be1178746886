// Least bodies for members that other rooms declare but have not defined yet, so the engine
// tests link. Kept in a static library linked last: the linker takes a file from it only while
// its symbols are still missing, so each file drops out once the real definitions land.
#include "media/anim.h"
#include "media/sprite.h"
#include "media/sprite_cache.h"
#include "media/static.h"

// Sprites, statics and animations: nothing is drawn or animated.
CSprite::~CSprite() = default;
std::uint8_t* CSprite::GetData() {
    return nullptr;
}
void CSprite::SetData(std::unique_ptr<std::uint8_t[]>, std::uint32_t) {}
bool CSprite::Load() {
    return false;
}
bool CSprite::EnsureLoaded() {
    return false;
}
CSpriteCache::CSpriteCache() = default;
CSpriteCache::~CSpriteCache() = default;
CSprite* CSpriteCache::Get(std::int32_t, bool) {
    return nullptr;
}
void CSpriteCache::ApplyHotspots(std::int32_t) {}
void CSpriteCache::RemoveSprites(std::int32_t, std::int32_t) {}
std::int32_t CSpriteCache::ReleaseItem(void*) {
    return 1;
}
void CZebStatic::Set(POINT, std::int32_t, std::int32_t) {}
void CZebStatic::Draw(CDibG&, const RECT&) const {}
CStaticList::CStaticList() = default;
CStaticList::~CStaticList() = default;
void CStaticList::Clear() {}
CAnimList::CAnimList() = default;
CAnimList::~CAnimList() = default;
void CAnimList::DeleteAll() {}
void CAnimList::StepAll() {}
std::int16_t CAnimList::GetState() const {
    return 1;
}
