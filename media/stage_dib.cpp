/*
 * Defines the stage surface's destructor; its drawing comes from CDibG.
 */
#include "media/stage_dib.h"

CStageDib::~CStageDib() = default;
