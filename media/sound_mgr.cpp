#include "media/sound_mgr.h"

std::int32_t CSoundMgr::Open() {
    m_open = false;
    return 0;
}

void CSoundMgr::SetActive(std::int32_t) {}

void CSoundMgr::Pump() {}

std::int32_t CSoundMgr::Play(std::int32_t, std::int32_t) {
    return -1;
}

void CSoundMgr::Preload(std::int32_t) {}

void CSoundMgr::StopChannel(std::int32_t) {}

void CSoundMgr::StopAll() {}

void CSoundMgr::FreeAll() {}

std::int32_t CSoundMgr::IsPlaying(std::int32_t) {
    return 0;
}
