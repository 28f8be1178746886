#!/usr/bin/env python3
"""Draws the adult options' pictures as SVG and renders them to PNG with rsvg-convert.

Usage: make_pictures.py <topics.txt> <output folder>

Writes <id>.png into the output folder:
  139       the ladder thumb strip, 45 x 24: focused, pressed and unfocused 15 x 24 cells
  167       the tick-slider thumb, 27 x 17: normal, pressed and focused 9-pixel frames
  188 190 200 191   the four ladder tracks, 24 pixels high (365, 352, 313, 352 wide)
  233/234 202/194 201/196 197/198   each ladder's topics picture and its highlighted copy
  102       the credits, 640 x 480
  24578     the tile laid around the stage on a larger screen, 32 x 32, in the display's 20
            fixed colours only, so the palette's fades leave it as it is
"""
import html
import os
import subprocess
import sys

FONT = "Andika, sans-serif"
INK = "#303030"

# Activity: (track id, track width, steps, base, highlight, main colour, light colour)
LADDERS = {
    "Skerrin": (188, 365, 26, 233, 234, "#30a040", "#c8ecc8"),
    "Plinthor": (190, 352, 25, 202, 194, "#3070c0", "#c8dcf4"),
    "Marrowby": (200, 313, 22, 201, 196, "#e08020", "#f8e0c0"),
    "Glimmory": (191, 352, 25, 197, 198, "#d04050", "#f8d0d4"),
}
STEP = 13           # pixels per ladder step
TOPIC_ROW = 15      # pixels per topic row
TOPIC_TOP = 3       # margin above the first topic of each column
TOPICS_W, TOPICS_H = 378, 201
LEFT_TOPICS = 13


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}</svg>\n')


def thumb_strip():
    """Three 15 x 24 frames; the 9 x 18 middle at (3, 3) shows the track through it."""
    cells = []
    for x, colour, ring in ((0, "#ffd23c", INK), (15, "#e0a800", INK), (30, "#f0f0f0", "#808080")):
        cells.append(
            f'<rect x="{x + 1}" y="0.5" width="13" height="23" rx="3" fill="{colour}" '
            f'stroke="{ring}" stroke-width="1.5"/>'
            f'<rect x="{x + 3}" y="3" width="9" height="18" fill="#ffffff"/>')
    return svg(45, 24, "".join(cells))


def tick_thumb():
    """A little pointer, three frames of 9 x 16 on a 27 x 17 strip."""
    frames = []
    for x, colour in ((0, "#f0f0f0"), (9, "#c0c0c0"), (18, "#ffd23c")):
        frames.append(
            f'<path d="M{x + 0.5} 0.5 H{x + 8.5} V11 L{x + 4.5} 15.5 L{x + 0.5} 11 Z" '
            f'fill="{colour}" stroke="{INK}" stroke-width="1"/>')
    return svg(27, 17, "".join(frames))


def track(width, steps, colour, light):
    """A rounded rail with a rung at the middle of every step's thumb place, and a star where
    the top stop shows the last level."""
    body = [f'<rect width="{width}" height="24" fill="#ffffff"/>',
            f'<rect x="1" y="6" width="{width - 2}" height="12" rx="6" fill="{light}" '
            f'stroke="{colour}" stroke-width="2"/>']
    for step in range(steps):
        x = step * STEP + 7.5
        body.append(f'<line x1="{x}" y1="8" x2="{x}" y2="16" stroke="{colour}" stroke-width="1"/>')
    star_x = steps * STEP + 7.5
    body.append(f'<circle cx="{star_x}" cy="12" r="4" fill="{colour}"/>')
    return svg(width, 24, "".join(body))


def topics_picture(title, topics, colour, light, highlighted):
    half = TOPICS_W // 2
    body = [f'<rect width="{TOPICS_W}" height="{TOPICS_H}" fill="#ffffff"/>',
            f'<line x1="{half}" y1="2" x2="{half}" y2="{TOPICS_H - 2}" stroke="{colour}"/>']
    for index, topic in enumerate(topics):
        column = 0 if index < LEFT_TOPICS else 1
        row = index if column == 0 else index - LEFT_TOPICS
        x = column * half
        y = TOPIC_TOP + row * TOPIC_ROW
        if highlighted:
            body.append(f'<rect x="{x}" y="{y}" width="{half}" height="{TOPIC_ROW}" '
                        f'fill="{colour}"/>')
        ink = "#ffffff" if highlighted else INK
        body.append(f'<rect x="{x + 4}" y="{y + 3}" width="9" height="9" rx="2" '
                    f'fill="{light}" stroke="{ink}" stroke-width="1"/>')
        body.append(f'<text x="{x + 18}" y="{y + 12}" font-family="{FONT}" font-size="12" '
                    f'fill="{ink}">{index + 1}. {html.escape(topic)}</text>')
    return svg(TOPICS_W, TOPICS_H, "".join(body))


CREDITS = [
    ("Quorra Tallisk", 44, True),
    ("a maths game for children", 22, False),
    ("", 10, False),
    ("Made by the Quorra Tallisk team", 20, True),
    ("", 8, False),
    ("Typeface: Andika, by SIL International, SIL Open Font License 1.1", 15, False),
    ("Pictures: our own, drawn as SVG and rendered with librsvg (LGPL 2.1 or later)", 15, False),
    ("Sounds: our own tone generator; speech by espeak-ng (GPL 3 or later)", 15, False),
    ("Windows and dialogs: Qt 6 (LGPL 3)", 15, False),
    ("Sound output: SDL 2 (zlib licence)", 15, False),
    ("Compression: zlib (zlib licence); PNG reading: libpng (libpng licence)", 15, False),
    ("Glyph drawing: FreeType (FreeType licence)", 15, False),
    ("Built with CMake (BSD 3-clause), Ninja (Apache 2.0) and Python 3 (PSF licence)", 15, False),
    ("", 10, False),
    ("Press a key or click to go back.", 16, True),
]


def credits():
    body = ['<rect width="640" height="480" fill="#fff8e8"/>',
            '<rect x="12" y="12" width="616" height="456" rx="24" fill="none" '
            'stroke="#e08020" stroke-width="6"/>']
    colours = ["#30a040", "#3070c0", "#e08020", "#d04050"]
    for i, colour in enumerate(colours):
        body.append(f'<circle cx="{110 + i * 140}" cy="448" r="10" fill="{colour}"/>')
    y = 40
    for text, size, bold in CREDITS:
        y += size + 8
        if text:
            weight = "bold" if bold else "normal"
            body.append(f'<text x="320" y="{y}" text-anchor="middle" font-family="{FONT}" '
                        f'font-size="{size}" font-weight="{weight}" fill="{INK}">'
                        f'{html.escape(text)}</text>')
    return svg(640, 480, "".join(body))


def frame_tile():
    """A deep blue square with a light blue four-pointed star in the middle and a quarter of a
    teal diamond in each corner, so the tiles join into a lattice. Edges are kept crisp: every
    pixel is one of the fixed colours."""
    body = ['<rect width="32" height="32" fill="#000080"/>',
            '<g shape-rendering="crispEdges">']
    for x, y, w, h in ((15, 8, 2, 16), (8, 15, 16, 2), (13, 13, 6, 6),
                       (14, 11, 4, 10), (11, 14, 10, 4)):
        body.append(f'<rect x="{x}" y="{y}" width="{w}" height="{h}" fill="#a6caf0"/>')
    for cx, cy in ((0, 0), (32, 0), (0, 32), (32, 32)):
        for r in range(6):
            body.append(f'<rect x="{cx - 6 + r}" y="{cy - r}" width="{2 * (6 - r)}" '
                        f'height="{2 * r + 1}" fill="#008080"/>')
    body.append('</g>')
    return svg(32, 32, "".join(body))


def read_topics(path):
    topics, current = {}, None
    with open(path, encoding="utf-8") as source:
        for line in source:
            line = line.strip()
            if not line or line.startswith("#"):
                continue
            if line.startswith("[") and line.endswith("]"):
                current = line[1:-1]
                topics[current] = []
            else:
                topics[current].append(line)
    return topics


def render(folder, picture_id, text):
    source = os.path.join(folder, f"{picture_id}.svg")
    with open(source, "w", encoding="utf-8") as out:
        out.write(text)
    subprocess.run(["rsvg-convert", "-o", os.path.join(folder, f"{picture_id}.png"), source],
                   check=True)
    os.remove(source)


def main():
    topics_file, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    topics = read_topics(topics_file)
    render(folder, 139, thumb_strip())
    render(folder, 167, tick_thumb())
    for title, (track_id, width, steps, base, highlight, colour, light) in LADDERS.items():
        render(folder, track_id, track(width, steps, colour, light))
        render(folder, base, topics_picture(title, topics[title], colour, light, False))
        render(folder, highlight, topics_picture(title, topics[title], colour, light, True))
    render(folder, 102, credits())
    render(folder, 24578, frame_tile())


if __name__ == "__main__":
    main()
