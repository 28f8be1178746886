#!/usr/bin/env bash
# Plays Brel as a person would, on a virtual X display: starts the program with an empty
# $BREL_HOME, waits for its window, checks that the screen shows the stage's picture during the
# opening, cuts the hub's opening short with a click, signs in as Guest with Enter in the name
# picker and checks the hub's picture, goes through each activity's door (a click on its
# character) and takes that activity's step back to the hub (each must change the screen; on the
# number line the frog first answers the game's problem, its picture seen moved to the typed
# number, in the shapes lab a problem is answered and a painting saved and reopened), opens and
# closes the adult options inside an activity and checks the hub's picture after going home,
# sends Ctrl+X, and checks that the program ended within 5 seconds leaving a 316-byte
# preferences file (the record and its game block).
# The stage's pictures come from the same program played on the headless back end
# (brel-stage-pictures): the screen must show them but for the characters, which walk.
# Builds the program first as scripts/build.sh does.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/build.sh
cmake --build build/release --target brel-stage-pictures
brel="$PWD/build/release/brel"

work=$(mktemp -d)
xvfb_pid=""
brel_pid=""
cleanup() {
  local status=$?
  # A failure that fail() did not report (an xdotool that could not reach the display) says
  # whether the virtual display is still there.
  if [ "$status" -ne 0 ] && [ -n "$xvfb_pid" ] && ! kill -0 "$xvfb_pid" 2>/dev/null; then
    echo "play: the virtual display is no longer running" >&2
    [ -f "$work/xvfb.log" ] && sed 's/^/play: Xvfb: /' "$work/xvfb.log" >&2
  fi
  [ -n "$brel_pid" ] && kill "$brel_pid" 2>/dev/null || true
  [ -n "$xvfb_pid" ] && kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$work"
}
trap cleanup EXIT

fail() {
  echo "play: $*" >&2
  [ -f "$work/brel.log" ] && sed 's/^/play: brel: /' "$work/brel.log" >&2
  exit 1
}

# The virtual display: 640 x 480, so the full-screen stage is drawn one to one; its frame buffer
# is kept as an XWD file that the checks below read.
mkdir -p "$work/fb"
Xvfb -displayfd 3 -screen 0 640x480x24 -fbdir "$work/fb" -nolisten tcp 3>"$work/display" \
  2>"$work/xvfb.log" &
xvfb_pid=$!
for _ in $(seq 100); do
  [ -s "$work/display" ] && break
  sleep 0.1
done
[ -s "$work/display" ] || fail "Xvfb did not start"
export DISPLAY=":$(cat "$work/display")"

# The screen's pixels: the XWD file's pixel data, after its header and colour map.
pixels() {
  local file="$work/fb/Xvfb_screen0"
  local header colours
  header=$(od -An -tu4 --endian=big -j 0 -N 4 "$file" | tr -d ' ')
  colours=$(od -An -tu4 --endian=big -j 76 -N 4 "$file" | tr -d ' ')
  tail -c +$((header + colours * 12 + 1)) "$file"
}
screen_sum() { pixels | md5sum | cut -d' ' -f1; }
# A sum of the screen's pixels inside the rectangle x y width height.
region_sum() {
  python3 - "$work/fb/Xvfb_screen0" "$@" <<'PY' | md5sum | cut -d' ' -f1
import struct, sys
screen = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", screen[:100])
header, line, colours = fields[0], fields[12], fields[19]
x, y, w, h = map(int, sys.argv[2:6])
start = header + colours * 12
for row in range(y, y + h):
    at = start + row * line + x * 4
    sys.stdout.buffer.write(screen[at:at + w * 4])
PY
}

# The stage's pictures as the headless back end shows them (opening.ppm, hub.ppm).
mkdir -p "$work/stage"
build/release/brel-stage-pictures build/release "$work/stage" ||
  fail "the headless stage pictures could not be made"

# Compares the screen with stage picture $1: prints how much of the screen shows it and how many
# pixels are black where the picture is not, and answers whether the screen is that picture: at
# least $2% the same (85 unless given; the rest is what moves) and next to no black holes.
shows_stage() {
  python3 - "$work/fb/Xvfb_screen0" "$work/stage/$1.ppm" "${2:-85}" <<'PY'
import struct, sys
screen = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", screen[:100])
header, width, height = fields[0], fields[4], fields[5]
byte_order, bits, line = fields[7], fields[11], fields[12]
masks, colours = fields[14:17], fields[19]
if bits != 32:
    sys.exit(f"the screen has {bits} bits per pixel, not 32")
pixels = screen[header + colours * 12:]
picture = open(sys.argv[2], "rb").read()
magic, size, depth, data = picture.split(b"\n", 3)
pw, ph = map(int, size.split())
shifts = [(m & -m).bit_length() - 1 for m in masks]
order = "<" if byte_order == 0 else ">"
same = holes = 0
for y in range(ph):
    row = struct.unpack_from(f"{order}{width}I", pixels, y * line)
    for x in range(pw):
        value = row[x]
        rgb = tuple((value & m) >> s for m, s in zip(masks, shifts))
        want = tuple(data[(y * pw + x) * 3:(y * pw + x) * 3 + 3])
        if rgb == want:
            same += 1
        elif rgb == (0, 0, 0):
            holes += 1
share = same / (pw * ph)
print(f"{share:.1%} the same, {holes} pixels black where the stage is not")
sys.exit(0 if share * 100 >= int(sys.argv[3]) and holes <= 200 else 1)
PY
}
# Waits up to $2 seconds for the screen to show stage picture $1 (shows_stage, at least $3%):
# the hub never stands still and a busy machine may take longer to reach it, so its screen is
# looked at again until it shows the picture. Prints the last comparison.
reaches_stage() {
  local seen deadline=$((SECONDS + $2))
  while ! seen=$(shows_stage "$1" "${3:-85}"); do
    if [ "$SECONDS" -ge "$deadline" ]; then
      echo "$seen"
      return 1
    fi
    sleep 0.5
  done
  echo "$seen"
}
# Waits until the screen has not changed for a second (fades and entry sounds are over).
settle() {
  local before after
  after=$(screen_sum)
  for _ in $(seq 20); do
    sleep 1
    before=$after
    after=$(screen_sum)
    [ "$before" = "$after" ] && return 0
  done
  fail "the screen did not settle"
}
# The same for the rectangle x y width height of the screen, for a screen with a part that never
# stands still (a blinking caret).
# Answers whether the rectangle x y width height is nearly all black (a screen fading in).
region_dark() {
  python3 - "$work/fb/Xvfb_screen0" "$@" <<'PY'
import struct, sys
screen = open(sys.argv[1], "rb").read()
fields = struct.unpack(">25I", screen[:100])
header, line, colours = fields[0], fields[12], fields[19]
x, y, w, h = map(int, sys.argv[2:6])
start = header + colours * 12
dark = 0
for row in range(y, y + h):
    at = start + row * line + x * 4
    pixels = screen[at:at + w * 4]
    dark += sum(1 for i in range(0, len(pixels), 4) if max(pixels[i:i + 3]) < 16)
sys.exit(0 if dark * 10 >= w * h * 9 else 1)
PY
}
settle_region() {
  local before after
  after=$(region_sum "$@")
  for _ in $(seq 20); do
    sleep 1
    before=$after
    after=$(region_sum "$@")
    [ "$before" = "$after" ] && return 0
  done
  fail "the screen did not settle in $*"
}

export BREL_HOME="$work/home" BREL_RUNTIME_DIR="$work/run" QT_QPA_PLATFORM=xcb
started=$(date +%s%N)
"$brel" >"$work/brel.log" 2>&1 &
brel_pid=$!
timeout 20 xdotool search --sync --name "Quorra Tallisk" >/dev/null || fail "no window appeared"
# The opening, from 1.5 to 5 seconds after start-up: the village as the headless back end shows
# it once the hub's fade-in is over, with the opening's title and characters coming over it.
since_start() { echo $((($(date +%s%N) - started) / 1000000)); }
while [ "$(since_start)" -lt 1500 ]; do sleep 0.1; done
opening=""
while [ "$(since_start)" -lt 5000 ]; do
  if opening=$(shows_stage opening 60); then
    break
  fi
  opening="not the stage: $opening"
  sleep 0.2
done
case $opening in
  "not the stage"* | "") fail "the opening's screen is ${opening:-not the stage}" ;;
esac
echo "play: the opening shows the stage: $opening"

# The opening, cut short by a click on the square (away from the title, which would replay it),
# twice in case the first came before the hub listened; then the name picker takes Enter for
# Guest. The hub's characters never stand still, so the hub is never waited on to settle.
xdotool mousemove 600 470 click 1
sleep 3
xdotool mousemove 600 470 click 1
sleep 3
xdotool key Return
sleep 3
hub_shown=$(reaches_stage hub 10) ||
  fail "the hub after signing in is not the stage: $hub_shown"
echo "play: the hub after signing in shows the stage: $hub_shown"

# What the program uses of one core while it waits on the hub (reported, not judged).
cpu_ticks() { awk '{ print $14 + $15 }' "/proc/$brel_pid/stat"; }
ticks_before=$(cpu_ticks)
sleep 5
ticks_after=$(cpu_ticks)
echo "play: waiting on the hub uses $(((ticks_after - ticks_before) * 100 / ($(getconf CLK_TCK) * 5)))% of one core"

# One step per activity: what a person does in the activity just entered, ending back on the
# hub. Each activity replaces its own step; until then an activity is its background and
# corner buttons, and its step is the back button in the bottom-left corner.
back_button() {
  local shown
  shown=$(screen_sum)
  xdotool mousemove 20 455 click 1
  sleep 3
  [ "$(screen_sum)" != "$shown" ] || fail "the back button did not change the screen"
}
# Whether the frog's picture on screen $1 (an XWD file) stands on screen $2 moved to the right:
# the pixels that left the frog's place at the line's left (x 30, y 113, 84 x 53) must show again
# further right, all in one shift. Prints the shift and how much of the picture matched.
frog_moved_right() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
def screen(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header, line, colours = fields[0], fields[12], fields[19]
    start = header + colours * 12
    return lambda x, y: data[start + y * line + x * 4:start + y * line + x * 4 + 4]
before, after = screen(sys.argv[1]), screen(sys.argv[2])
left, top, width, height = 30, 113, 84, 53
frog = [(x, y) for y in range(top, top + height) for x in range(left, left + width)
        if before(x, y) != after(x, y)]
if len(frog) < 200:
    sys.exit(f"the frog's place changed in only {len(frog)} pixels")
best, shift = 0, 0
for dx in range(1, 640 - left - width):
    same = sum(1 for x, y in frog if after(x + dx, y) == before(x, y))
    if same > best:
        best, shift = same, dx
share = best / len(frog)
print(f"{shift} pixels to the right, {share:.0%} of its {len(frog)} pixels the same")
sys.exit(0 if share >= 0.9 else 1)
PY
}
# The number line opens on the one-player game's problem: the frog stands on the problem's start
# value at the line's left (the line is framed from it; the first level's starts are 0, 2, 5 and
# 8 on a line of span 10). A click on the open water ends whatever the frog is still saying (a
# key would do that too, and be taken for it); then 9 and Enter answer the problem: the frog
# goes right to 9, and the screen after the hop must show its picture from before moved right.
# Then its back button. The caret blinks in the answer's field on the deck, so only the screen
# above the deck is waited on to stand still.
numberline_still="0 0 640 330"
numberline_step() {
  local moved
  settle_region $numberline_still
  xdotool mousemove 560 262 click 1
  xdotool mousemove 300 100
  sleep 1
  settle_region $numberline_still
  cp "$work/fb/Xvfb_screen0" "$work/before_answer.xwd"
  xdotool key 9 Return
  sleep 3
  settle_region $numberline_still
  moved=$(frog_moved_right "$work/before_answer.xwd" "$work/fb/Xvfb_screen0") ||
    fail "9 and Enter did not send the frog right: $moved"
  echo "play: the frog answered 9: $moved"
  back_button
}
# The lab's first problem (level 1: is the net the solid's?) answered: YES and NO in turn until
# the solid in the 3-D view changes (a wrong answer keeps the problem; a press while the guide
# still sets the problem up is not taken, so a busy machine may need more than one round); the
# next problem of the level shows another solid. Clicks on the wall cut the guide's words short.
answer_lab_problem() {
  local solid answer
  xdotool mousemove 600 300 click 1
  sleep 2
  solid=$(region_sum 80 22 200 200)
  for answer in "204 359" "204 382" "204 359" "204 382" "204 359" "204 382"; do
    # shellcheck disable=SC2086
    xdotool mousemove $answer click 1
    sleep 4
    xdotool mousemove 600 300 click 1
    sleep 2
    if [ "$(region_sum 80 22 200 200)" != "$solid" ]; then
      echo "play: a lab problem answered, the next one shows another solid"
      return 0
    fi
  done
  fail "neither YES nor NO answered the lab's problem"
}
shapelab_step() {
  local shown
  # The guide's greeting on the problem screen, cut short with a click, a problem answered, and
  # the painting button, which takes a press only once the guide has asked its problem: it is
  # pressed until the painting screen's tool bar covers the wall in the top-left corner. Then the
  # guide's goodbye and the robot's opening talk, cut short with clicks on the bench; then one
  # brush stroke from the net marker's point (on face 0 of every layout) across the cube's net,
  # which must change the screen, and the lab's own back button.
  local wall
  xdotool mousemove 600 300 click 1
  sleep 1
  answer_lab_problem
  wall=$(region_sum 0 60 70 170)
  for _ in $(seq 10); do
    xdotool mousemove 92 452 click 1
    sleep 2
    [ "$(region_sum 0 60 70 170)" = "$wall" ] || break
  done
  [ "$(region_sum 0 60 70 170)" != "$wall" ] || fail "the lab's painting button did not open the painting screen"
  # The painting screen comes in through black: its tool bar must be up and standing still.
  for _ in $(seq 10); do
    settle_region 0 60 70 170
    region_dark 0 60 70 170 || break
  done
  for _ in 1 2 3 4; do
    xdotool mousemove 600 465 click 1
    sleep 1
  done
  sleep 2
  # The robot may talk longer on a busy machine, and the brush paints only once it is quiet:
  # the bench is clicked again and the stroke made again until the screen changes.
  local stroked=""
  for _ in $(seq 6); do
    shown=$(screen_sum)
    xdotool mousemove 190 228 mousedown 1
    for x in 194 198 202 206 210; do
      xdotool mousemove "$x" 230
      sleep 0.1
    done
    xdotool mouseup 1
    sleep 1
    if [ "$(screen_sum)" != "$shown" ]; then
      stroked=yes
      break
    fi
    xdotool mousemove 600 465 click 1
    sleep 2
  done
  [ -n "$stroked" ] || fail "a brush stroke on the lab's net did not change the screen"
  keep_and_reopen_painting
  shown=$(screen_sum)
  xdotool mousemove 48 447 click 1
  sleep 3
  [ "$(screen_sum)" != "$shown" ] || fail "the lab's back button did not change the screen"
}
# How much of the painting's canvas (stage 86..434 x 54..448) two screens kept as XWD files
# share, in per cent.
canvas_same() {
  python3 - "$1" "$2" <<'PY'
import struct, sys
def canvas(path):
    data = open(path, "rb").read()
    fields = struct.unpack(">25I", data[:100])
    header, line, colours = fields[0], fields[12], fields[19]
    pixels = data[header + colours * 12:]
    return [pixels[y * line + 86 * 4:y * line + 435 * 4] for y in range(54, 449)]
a, b = canvas(sys.argv[1]), canvas(sys.argv[2])
same = sum(1 for ra, rb in zip(a, b) for i in range(0, len(ra), 4) if ra[i:i + 4] == rb[i:i + 4])
print(same * 100 // (349 * 395))
PY
}
# A colour from the popup poured into the cube's right face with the bucket; the painting is
# saved into the first slot of the Save panel (its thumbnail dragged there, then OK), which must
# leave the child's lab file; then another solid, and Open with a double click on that slot must
# show the painting again (all but the blinking marker). The pointer waits off the canvas while
# the screen is kept.
keep_and_reopen_painting() {
  xdotool mousemove 40 86 mousedown 1
  sleep 0.3
  xdotool mousemove 35 120
  sleep 0.3
  xdotool mousemove 35 145
  sleep 0.3
  xdotool mouseup 1
  sleep 0.5
  xdotool mousemove 20 215 click 1
  sleep 0.5
  xdotool mousemove 380 250 click 1
  sleep 1
  xdotool mousemove 620 470
  sleep 1
  cp "$work/fb/Xvfb_screen0" "$work/painted.xwd"
  xdotool mousemove 24 328 click 1
  sleep 2
  xdotool mousemove 431 64 mousedown 1
  for point in "380 80" "300 105" "230 130" "192 142"; do
    xdotool mousemove $point
    sleep 0.1
  done
  xdotool mouseup 1
  sleep 1
  xdotool mousemove 348 427 click 1
  sleep 2
  local lab_file
  lab_file=$(find "$BREL_HOME" -iname Mod3000.rsc | head -1)
  [ -n "$lab_file" ] || fail "saving a painting left no lab file"
  [ "$(stat -c %s "$lab_file")" -gt 139052 ] || fail "the lab file does not hold the saved painting"
  xdotool mousemove 560 75 click 1
  xdotool mousemove 620 470
  sleep 2
  cp "$work/fb/Xvfb_screen0" "$work/other.xwd"
  xdotool mousemove 24 295 click 1
  sleep 2
  xdotool mousemove 192 142 click --repeat 2 --delay 150 1
  xdotool mousemove 620 470
  sleep 2
  cp "$work/fb/Xvfb_screen0" "$work/reopened.xwd"
  local other reopened
  other=$(canvas_same "$work/painted.xwd" "$work/other.xwd")
  reopened=$(canvas_same "$work/painted.xwd" "$work/reopened.xwd")
  [ "$other" -lt 95 ] || fail "another solid left the canvas as it was ($other% the same)"
  [ "$reopened" -ge 99 ] || fail "the reopened painting is not the one saved ($reopened% the same)"
  echo "play: a painting saved into the lab file and reopened: $reopened% of the canvas the same"
}
# The trading post: the raccoon's stall rolls in, the raccoon greets and asks the first problem of
# its first level, a product of the twos (2 x 1 to 2 x 10, either way round). The products 2, 4,
# ... 20 are tried on the keyboard until one is taken: before each try Backspace, Tab and
# Backspace empty the answer's boxes and Enter's check selects the first of them. A right answer
# brings the packing crate up beside the counter (where the goods go) while the raccoon fetches
# the next problem; a wrong one never does, so the crate's place is watched after each try.
trading_crate="262 180 36 110"
trading_step() {
  local product digits crate
  sleep 12
  for product in 2 4 6 8 10 12 14 16 18 20; do
    xdotool key BackSpace Tab BackSpace Return
    sleep 4
    crate=$(region_sum $trading_crate)
    digits=$(echo "$product" | sed 's/./& /g')
    # shellcheck disable=SC2086
    xdotool key $digits Return
    for _ in $(seq 40); do
      sleep 0.25
      if [ "$(region_sum $trading_crate)" != "$crate" ]; then
        echo "play: the raccoon's first problem answered: $product"
        # The next problem is asked; a click on the mat ends whatever the raccoon still says
        # (a click while it speaks is taken for that), then the back button.
        sleep 10
        xdotool mousemove 450 240 click 1
        sleep 1
        back_button
        return 0
      fi
    done
  done
  fail "none of the twos' products answered the raccoon's first problem"
}
# The store: the exit button at the lower left leaves. A click while the customer walks in or
# talks only cuts that short, so the button is clicked until the hub shows.
store_step() {
  for _ in 1 2 3 4 5; do
    xdotool mousemove 37 454 click 1
    sleep 3
    shows_stage hub >/dev/null && return 0
  done
}

# A click on the character at x y on the hub. A click while the hub still sets itself up after an
# activity is not taken, so the character is clicked again until the screen is no longer the hub.
enter_activity() {
  for _ in 1 2 3; do
    xdotool mousemove "$1" "$2" click 1
    for _ in $(seq 8); do
      sleep 0.5
      shows_stage hub >/dev/null || return 0
    done
  done
  fail "clicking the character at $1,$2 did not leave the hub"
}
# Each door: its character clicked, then the activity's step. A fourth argument "moving" names an
# activity whose screen never stands still (the caret in the number line's answer field blinks,
# the lab's net marker blinks, the store's customer and bear keep moving): it is given a few
# seconds to come up instead of waited on to settle. Each step ends on the hub, which may take a
# while to come back (an activity's goodbye).
visit() {
  local step=$1 x=$2 y=$3 screen=${4:-} shown
  enter_activity "$x" "$y"
  if [ "$screen" = moving ]; then
    sleep 5
  else
    settle
  fi
  "$step"
  shown=$(reaches_stage hub 15) || fail "the hub did not come back after $step: $shown"
}
visit numberline_step 130 345 moving
visit shapelab_step 500 189 moving
visit trading_step 531 343
visit store_step 89 195 moving

# The adult options opened inside an activity and closed, then the activity's step home: the
# hub shows whole again.
enter_activity 130 345
sleep 2
settle_region $numberline_still
xdotool key ctrl+shift+a
sleep 3
xdotool key Escape
sleep 3
numberline_step
hub_shown=$(reaches_stage hub 10) ||
  fail "the hub after the adult options is not the stage: $hub_shown"
echo "play: the hub after the adult options shows the stage: $hub_shown"

started=$(date +%s%N)
xdotool key ctrl+x
ended=""
for _ in $(seq 50); do
  if ! kill -0 "$brel_pid" 2>/dev/null; then
    ended=$(date +%s%N)
    break
  fi
  sleep 0.1
done
[ -n "$ended" ] || fail "the program did not end within 5 seconds of Ctrl+X"
wait "$brel_pid" || fail "the program ended with status $?"
brel_pid=""
echo "play: ended $(((ended - started) / 1000000)) ms after Ctrl+X"

prefs="$BREL_HOME/program/Brel.PRF"
[ -f "$prefs" ] || fail "no preferences file was left"
size=$(stat -c %s "$prefs")
[ "$size" -eq 316 ] || fail "the preferences file has $size bytes, not 316"
echo "play: passed"
