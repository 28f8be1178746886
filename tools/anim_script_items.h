// Animation scripts (ANI) written from readable text: one instruction per line (or separated by
// ';'), '#' starts a comment. An instruction is an operation name and its numbers:
//   nothing | image ID | moveby DX DY | wait TICKS | sound ID | soundown ID | stop CHANNEL |
//   restart | moveto X Y | nop | call N | waitsound CHANNEL | loop TOTAL REMAINING JUMP |
//   forever JUMP | waitsignal V | signal V | skipifplaying N | notify V | yield | marktime |
//   window TICKS JUMP | imagestep N | changeimage ID | op CODE VALUE
// The end record (op -1) is added.
#pragma once

#include "tools/item_encoder.h"

namespace resbuild {

EncodeResult EncodeAnimScript(const ItemSource& source, const BuiltItems& built);

} // namespace resbuild
