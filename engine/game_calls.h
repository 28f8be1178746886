// The game-facing calls: the flat functions through which the kit, the shell and the activities
// drive the framework. Each one fetches the one engine (theEngine) and forwards to it, to the
// sound manager, the sprite cache or the platform.
//
// Numbers are 16-bit signed unless a declaration says otherwise. Positions are game
// coordinates: the stage position minus the stage origin the engine sets on module entry.
// Calls that take a position add the origin; calls that give one subtract it.
#pragma once

#include "media/point16.h"
#include "engine/wait_ticks.h"
#include "media/drag_mgr.h"
#include "media/image_numbers.h"

#include <cstddef>
#include <cstdint>
#include <span>

// ---- Memory blocks (engine/game_calls_memory.cpp) ----

// How many blocks are recorded at once.
inline constexpr int kTrackedBlocks = 200;

// Allocates size bytes and records the block in the first empty slot. Running out of memory
// raises the engine's out-of-memory failure (std::bad_alloc); with every slot taken the block is
// handed out unrecorded.
void* NewBlock(std::uint32_t size);
// Frees a recorded block and empties its slot; an address that is not recorded is ignored; null
// frees every recorded block.
void FreeBlock(void* block);

// ---- Time and input (engine/game_calls_input.cpp) ----

// Ticks of 1/60 s since the clock's start.
std::uint32_t GetTicks();
// 1 while the engine runs its pump; 0 once it stops or a shutdown waits (the window is being
// closed), when the pump steps nothing and a game's own wait loop has to end.
std::int16_t IsEngineRunning();
// Any of the mask's low 16 bits set: drops every pending mouse and key message. Gives 0.
inline constexpr std::uint32_t kAllInput = 0xFFFF;
std::int16_t FlushInput(std::uint32_t mask);
// 1 when the primary button is down now or was pressed since the last query.
std::int16_t IsMouseDown();
// The cursor in the view, in game coordinates; 1 when the primary button is down now. While
// switch scanning is on: the current scan target's point (0, 0 when there is none) and 1.
std::int16_t GetMousePos(std::int16_t* x, std::int16_t* y);
std::int16_t GetMouseX();
std::int16_t GetMouseY();
// Where the last accepted mouse-down was, in game coordinates; gives y.
std::int16_t GetLastClickPos(std::int16_t* x, std::int16_t* y);
// Press feedback for an animation used as a button; 1 when the button is released over it.
// Other messages are handled meanwhile, but keys wait in the queue until the press is over.
class CZebAnim;
std::int16_t TrackButtonPress(CZebAnim* anim, std::int16_t downImage, std::int16_t upImage);
// Nonzero when a left-button press waits for the view (after a waiting release); remove != 0
// takes both out of the queue.
std::int16_t PeekMouseClick(std::int16_t remove);
std::int16_t IsAltDown();
std::int16_t IsCtrlDown();
void EnableAdultKey(std::int16_t flag);
std::int16_t EnableQuitKey(std::int16_t flag);
// Whether the adult-options shortcut and the Ctrl+Q shortcut are allowed now: 1 or 0.
std::int16_t IsAdultKeyEnabled();
std::int16_t IsQuitKeyEnabled();
// Clicks outside rect (stage coordinates: the origin is not added) only beep; null allows clicks
// anywhere.
void SetClickRect(const Rect16* rect);
// What lies under the mouse (the current scan target's point while scanning), looking for the
// kinds the flags name. kind receives the kind found (0 for nothing) and item the hot spot's
// id, the static's slot or the animation. 1 when the primary button is down.
inline constexpr std::int16_t kHitSpots = 1;
inline constexpr std::int16_t kHitStatics = 2;
inline constexpr std::int16_t kHitAnims = 4;
std::int16_t HitTestMouse(std::int16_t flags, std::int16_t* kind, std::intptr_t* item);

// ---- Cursors (engine/game_calls_screen.cpp) ----

void SetArrowCursor();
void SetWaitCursor();
void BeginWaitCursor();
void EndWaitCursor();
// Builds the custom arrow and wait cursors from CUR items (a picture and a hot spot), or removes
// one with id 0. A missing item or picture leaves both cursors as they are.
void SetCustomCursors(std::int16_t arrowId, std::int16_t waitId);

// ---- Screen and stage (engine/game_calls_screen.cpp) ----

// Writes the whole stage in game coordinates (when rect is not null) and gives the size code:
// 0 for 512 x 342, 1 for 512 x 384, 2 for 640 x 400, 3 for 640 x 480, -1 for any other size.
std::int16_t GetStageRect(Rect16* rect);
std::int16_t SetRect16(Rect16* rect, std::int16_t left, std::int16_t top, std::int16_t right,
                       std::int16_t bottom);
// Marks the rectangle dirty, in stage coordinates.
void InvalidateRect16(const Rect16* rect);
// Brings running animations to rest and shows the dirty parts through transition kind (6, any
// kind above 10 and any negative kind show a plain copy).
void UpdateStage(std::int16_t kind);
// The game's block of the current user (its layout is the game's own) and its length in
// bytes; null and 0 for a game that keeps none. The block lives as long as the engine.
std::uint8_t* GetGameBlockPtr(std::int16_t* length);
// Reads the current user's stored block into it; a user the game keeps nothing for (no folder
// of their own) leaves it as it is.
void LoadUserGame();
// Writes the block back to where LoadUserGame reads it.
void SaveUserGame();
const char* GetAppDir();
// The folder the resource files are looked for in first.
const char* GetResourcePath();
// The current user's preferences folder with a final backslash, cut to size - 1 characters;
// 1, or 0 with an emptied buffer when there is none.
std::int16_t GetUserPrefsDir(char* buffer, std::int32_t size);
std::int16_t IsNetworkInstall();

// ---- The stage palette (engine/game_calls_screen.cpp) ----

namespace platform {
struct PaletteEntry;
}
// Copies count colours of the stage palette from first on into entries[first] onwards: entries
// is a table of 256. Parts outside 0..255 are skipped.
void GetStagePalette(std::int32_t first, std::int32_t count, platform::PaletteEntry* entries);
// Sets count colours from entries[first] onwards, gives both stage surfaces the new colours and
// redraws the whole stage. On a palette display the system's twenty colours stay as they are.
void SetStagePalette(std::int32_t first, std::int32_t count,
                     const platform::PaletteEntry* entries);

// ---- Printing (engine/printing.cpp) ----

// How colours become ink: 0 automatic, 1 colour, 2 colouring book; any other value sets 0.
void SetPrintMode(std::int16_t mode);
// Prints the stage under the hot spot (a game id) scaled to the page; failures are told in a
// message box.
void PrintPicture(std::int16_t spotId);

// ---- Sound (engine/game_calls_sound.cpp) ----

// Sound ids are game ids (a negative id plays the sound reversed); channels are 1..8.
std::int16_t PlaySoundId(std::int16_t id);
std::int16_t PlaySoundOnChannel(std::int16_t id, std::int16_t channel);
void PreloadSound(std::int16_t id);
void StopAllSounds();
void FreeAllSounds();
// Channel 1..8, or -1 for any.
std::int16_t IsSoundPlaying(std::int16_t channel);
std::int16_t HasVolumeControl();
// Plays sound id (an id as the sound manager takes it, not mapped) at percent volume and waits
// until it ends or a left click or key press comes.
void PlaySoundAtVolume(std::int16_t id, std::int16_t percent);

// ---- Animations (engine/game_calls_anim.cpp) ----
// A null handle does nothing and gives 0 (1 for AnimIsDone, 2 for AnimGetImage). The calls
// that say "all" also take kAllAnims, meaning every animation of the stage.

inline CZebAnim* const kAllAnims = reinterpret_cast<CZebAnim*>(static_cast<std::intptr_t>(-1));

// A new animation at game point (x, y) showing image (2 = none), in front of all, clickable.
CZebAnim* AnimNew(std::int16_t x, std::int16_t y, std::int16_t image);
void AnimDispose(CZebAnim* anim);
// The show and move calls queue their change, a hold of the default delay and an end step, and
// give the end step's index.
std::int16_t AnimShowImage(CZebAnim* anim, std::int16_t image);
std::int16_t AnimShowImageMoveBy(CZebAnim* anim, std::int16_t image, std::int16_t dx,
                                 std::int16_t dy);
std::int16_t AnimShowImageAt(CZebAnim* anim, std::int16_t image, std::int16_t x, std::int16_t y);
std::int16_t AnimMoveBy(CZebAnim* anim, std::int16_t dx, std::int16_t dy);
std::int16_t AnimMoveTo(CZebAnim* anim, std::int16_t x, std::int16_t y);
// A hold of n ticks and an end step.
std::int16_t AnimPause(CZebAnim* anim, std::int16_t ticks);
// Shows image and frees the picture shown before; no hold.
std::int16_t AnimSwapImage(CZebAnim* anim, std::int16_t image);
// One step each, no hold and no end step.
std::int16_t AnimQueueImage(CZebAnim* anim, std::int16_t image);
std::int16_t AnimQueueSound(CZebAnim* anim, std::int16_t sound);
std::int16_t AnimQueueOp(CZebAnim* anim, std::int16_t op, std::int32_t value);
// Queues the steps of ANI item script (a game id; the item must exist).
void AnimLoadScript(CZebAnim* anim, std::int16_t script);
// Queues the 6-byte step records of bytes (up to an end record or the last whole record); a
// script that then ends in a hold gets an end step, so the hold runs out before it counts as
// done.
void AnimQueueScript(CZebAnim* anim, const std::uint8_t* script, std::size_t bytes);
// All: drops every queued step (image and position stay).
void AnimStop(CZebAnim* anim);
// All: marks every queued step done.
void AnimSkipToEnd(CZebAnim* anim);
// All: 1 finished, 0 running, -1 never ends, -2 waits for a signal.
std::int16_t AnimIsDone(CZebAnim* anim);
// All: steps the animations (nothing else) until AnimIsDone gives 1, or until the animation is
// disposed meanwhile (by a module callback its script calls); then 1.
std::int16_t AnimWaitDone(CZebAnim* anim);
// The shown picture's number (id modulo 1000); 2 when none.
std::int16_t AnimGetImage(CZebAnim* anim);
std::int16_t AnimGetX(CZebAnim* anim);
std::int16_t AnimGetY(CZebAnim* anim);
std::int16_t AnimGetPos(CZebAnim* anim, std::int16_t* x, std::int16_t* y);
void AnimToFront(CZebAnim* anim);
void AnimToBack(CZebAnim* anim);
// Moves anim just in front of (drawn over) or just behind other.
void AnimPutInFront(CZebAnim* anim, CZebAnim* other);
void AnimPutBehind(CZebAnim* anim, CZebAnim* other);
std::int16_t AnimSetClickable(CZebAnim* anim, std::int16_t flag);
// The clip in game coordinates; null = no clip.
void AnimSetClip(CZebAnim* anim, const Rect16* clip);
void AnimInvalidate(CZebAnim* anim);
void AnimSetUserData(CZebAnim* anim, std::int32_t value);
std::int32_t AnimGetUserData(CZebAnim* anim);
std::int16_t SetAnimDelay(std::int16_t ticks);
std::int16_t GetAnimDelay();

// ---- Speech (engine/game_calls_speech.cpp) ----

// Speaks the clips of list (sound ids, up to the 0 that ends it) one after another and moves
// anim's mouth on each clip's CUE cues; a null anim, or one the module disposes meanwhile,
// speaks without pictures. A list that begins with -1 is one chain: its clips share the first
// clip's cues, timed from its start. With clickFlag not 0 a left-button press cuts the speech
// short (bit 0 of removeFlags takes it out of the queue); with 0 the wait cursor shows
// meanwhile. A close, focus or activation message cuts it short too and is dispatched. Each
// clip's channel is written to channel (when not null). Gives 1 when cut short, else 0.
std::int16_t Speak(CZebAnim* anim, std::int16_t clickFlag, std::uint32_t removeFlags,
                   std::int16_t* channel, std::span<const std::int16_t> list);

// ---- Dragging (engine/game_calls_drag.cpp) ----

// Drags anim with the mouse inside the rectangles of hot spots firstSpot and secondSpot (a
// second id that maps to a multiple of 1000 names none) until the button is released: a press
// that lay inside the first spot puts the object back at the release place and its old depth,
// any other press stamps its picture there as a static and deletes the object. The callback
// gets each mouse position in game coordinates; a non-zero answer shows the scene's changes
// during the drag. A missing first spot refuses the drag. limit is not used. Gives 0.
std::int16_t AnimDrag(CZebAnim* anim, std::int16_t firstSpot, std::int16_t secondSpot,
                      std::int16_t limit, DragMoveCallback callback);

// ---- Data items, preferences and random numbers (engine/game_calls_data.cpp) ----

// Whether the resource file of id's module holds an item of that type and id.
std::int16_t ResItemExists(std::int32_t type, std::int16_t id);
// The whole item in a new block (FreeResItem frees it), one byte longer than the item and
// zero-filled there; size, when not null, receives the item's size. A missing item gives an
// empty block.
std::uint8_t* LoadResItem(std::int32_t type, std::int16_t id, std::uint32_t* size = nullptr);
void FreeResItem(std::uint8_t* block);
// The number of strings of IST item id.
std::uint16_t GetStringListCount(std::int16_t id);
// String k (from 1) of IST item id into buffer, cut to bufferSize - 1 bytes and NUL-ended;
// an empty string when there is no such string.
void GetStringListItem(char* buffer, std::size_t bufferSize, std::int16_t id, std::uint16_t k);

// The current user's preference flags (low 16 bits).
std::int16_t IsPrintingAllowed();
std::int16_t IsColorPrinting();
std::int16_t IsExitAllowed();
std::int16_t IsSavingAllowed();
std::int16_t IsUserSelfAddAllowed();

// 0..n-1 from the platform's generator (seeded at start-up); 0 for n = 0.
std::int16_t Random(std::int16_t n);

// ---- Sprites (engine/game_calls_sprite.cpp) ----
// Ids are game ids; a number (id modulo 1000) of 2 is "no image".

// A blank picture (every pixel 0) under the first free id of the module counting down from
// number 989; gives its number, or -1 when it cannot be made.
std::int16_t SpriteNew(std::int16_t width, std::int16_t height, std::int16_t transparent);
// As SpriteNew, without pixels.
std::int16_t SpriteNewEmpty(std::int16_t transparent);
// Deletes the sprite and its pixels, whatever its kind.
void SpriteFree(std::int16_t id);
// 1 when the sprite can be had.
std::int16_t SpriteLoad(std::int16_t id);
// 0 and 0 for number 2 or a missing picture.
void SpriteGetSize(std::int16_t id, std::int16_t* width, std::int16_t* height);
std::int16_t SpriteHalfWidth(std::int16_t id);
std::int16_t SpriteHalfHeight(std::int16_t id);
// The pixel rows (stride bytes each, top-down) or null. Those of a picture read from a file may
// be purged by later picture loads.
std::uint8_t* SpriteGetBits(std::int16_t id);
void SpriteReleaseBits(std::int16_t id);
// Bytes per row, or -1 when the sprite does not exist.
std::int16_t SpriteGetStride(std::int16_t id);
std::int16_t SpriteIsProgramMade(std::int16_t id);
// A new sprite holding sprite id mapped onto the four-cornered shape whose corners p0..p3 (game
// points) receive the source's top-left, top-right, bottom-right and bottom-left corners. It is
// the size of the shape's bounding box, and its hot point is moved so that drawing it at p0 puts
// the shape at p0..p3. Gives the new sprite's number; SpriteNew's failure value when it cannot be
// made, or -1 for a shape taller than the warp's 640 rows. A source that cannot be had leaves
// the new sprite blank.
std::int16_t WarpSpriteToQuad(std::int16_t id, Point16 p0, Point16 p1, Point16 p2, Point16 p3);

// ---- Switch scanning (engine/game_calls_scan.cpp) ----

std::int16_t IsScanning();
// Removes every target and restarts the scan.
void ScanClearTargets();
// Targets: slot -1 takes the next free slot; each gives the slot used (-1 when none is free).
// One that follows the animation: the centre of its picture plus (dx, dy). A null animation
// adds nothing and gives 0.
std::int16_t ScanAddAnim(std::int16_t slot, CZebAnim* anim, std::int16_t dx, std::int16_t dy,
                         std::int16_t eraseFirst, std::int16_t enabled);
// One at stage point (x, y).
std::int16_t ScanAddPoint(std::int16_t slot, std::int16_t x, std::int16_t y,
                          std::int16_t eraseFirst, std::int16_t enabled);
// One at the centre of hot spot spot plus (dx, dy), live while the spot exists.
std::int16_t ScanAddSpot(std::int16_t slot, std::int16_t spot, std::int16_t dx, std::int16_t dy,
                         std::int16_t eraseFirst, std::int16_t enabled);
// The highlight picture (sprite 1 when image does not exist) and its offset from a target.
void ScanSetHighlight(std::int16_t image, std::int16_t dx, std::int16_t dy);
// Turns scanning off for a while (when the preferences have it on, it is not suspended and it
// is on now) and tells the module (Notify 3); ScanResume turns it back on (Notify 2).
std::int16_t ScanPause();
std::int16_t ScanResume();
// 0 suspends scanning (Notify 3 when it was on); not 0 ends the suspension, turning scanning
// back on (Notify 2) when it was on before.
void AllowScanning(std::int16_t allow);
// Loads ahead every picture and sound that AN_ item id lists (nothing when it is missing).
void PreloadList(std::int16_t id);
class CSprite;
// Pastes the source picture into the destination with its hot point at (x, y) of the
// destination, which becomes program-made; gives the destination. A source of number 2 does
// nothing.
CSprite* SpritePaste(std::int16_t destination, std::int16_t source, std::int16_t x, std::int16_t y);
// Draws the picture into the stage background with its hot point at game point (x, y), clipped
// to the background, and marks that area dirty.
void SpriteStamp(std::int16_t id, std::int16_t x, std::int16_t y);
// Makes the picture the module's background and draws every static picture onto it again.
void SetBackground(std::int16_t id);
// Frees the pixels of the purgeable sprites: all listed when more than 3 are, else the oldest.
std::int16_t PurgeSprites();

// ---- The adult options (engine/game_calls_options.cpp) ----

// The engine's preferences record into a 284-byte image, and from one.
void CopyPrefsTo(std::uint8_t* image);
void CopyPrefsFrom(const std::uint8_t* image);
// Saves the current user's preferences and game block; 1 or 0.
std::int16_t SaveUserPrefs();
// Turns the program's own volume off at once and reopens the sound output, so that the
// system's volume applies from now on.
void UseSystemVolume();
// The module the adult options were opened from.
std::int16_t GetPreviousModule();
// The module being played (0 while the adult options are open).
std::int16_t GetCurrentModule();
std::int16_t IsWin95Line();
// A game block of length bytes from or into the preferences file in folder (null: the current
// user's); 1 or 0.
std::int16_t ReadGameBlockAt(const char* folder, std::uint8_t* block, std::int16_t length);
std::int16_t WriteGameBlockAt(const char* folder, const std::uint8_t* block, std::int16_t length);
