"""Small helpers for writing the hub's SVG pictures in module 1's palette."""

import os

OUTLINE = 3  # the dark outline on characters and props, in pixels


class Palette:
    """Module 1's named colours, read from a GIMP palette whose entries carry names."""

    def __init__(self, path):
        self.colours = {}
        with open(path, encoding="ascii") as gpl:
            for line in gpl:
                parts = line.split()
                if len(parts) < 4 or not parts[0].isdigit():
                    continue
                name = " ".join(parts[3:])
                r, g, b = (int(v) for v in parts[:3])
                self.colours.setdefault(name, f"#{r:02x}{g:02x}{b:02x}")

    def __getitem__(self, name):
        return self.colours[name]


def svg(width, height, body):
    return (f'<svg xmlns="http://www.w3.org/2000/svg" width="{width}" height="{height}" '
            f'viewBox="0 0 {width} {height}">\n{body}\n</svg>\n')


def write_if_changed(path, text):
    """Writes a file only when its content changes, so the build rebuilds only what moved."""
    os.makedirs(os.path.dirname(path), exist_ok=True)
    try:
        with open(path, encoding="utf-8") as old:
            if old.read() == text:
                return
    except FileNotFoundError:
        pass
    with open(path, "w", encoding="utf-8") as out:
        out.write(text)


def n(value):
    """A number as SVG text: at most two decimals, C locale."""
    text = f"{value:.2f}".rstrip("0").rstrip(".")
    return "0" if text == "-0" else text


class Ink:
    """Shape writers that fill with palette colours and outline with the ink colour."""

    def __init__(self, pal):
        self.pal = pal
        self.ink = pal["ink"]

    def _style(self, fill, stroke, width):
        fill_text = "none" if fill is None else self.pal[fill]
        if stroke:
            return (f'fill="{fill_text}" stroke="{self.ink}" stroke-width="{n(width)}" '
                    f'stroke-linejoin="round" stroke-linecap="round"')
        return f'fill="{fill_text}"'

    def ellipse(self, cx, cy, rx, ry, fill, stroke=True, width=OUTLINE, rotate=0):
        turn = f' transform="rotate({n(rotate)} {n(cx)} {n(cy)})"' if rotate else ""
        return (f'<ellipse cx="{n(cx)}" cy="{n(cy)}" rx="{n(rx)}" ry="{n(ry)}" '
                f'{self._style(fill, stroke, width)}{turn}/>')

    def circle(self, cx, cy, r, fill, stroke=True, width=OUTLINE):
        return self.ellipse(cx, cy, r, r, fill, stroke, width)

    def rect(self, x, y, w, h, fill, rx=0, stroke=True, width=OUTLINE, rotate=None):
        turn = ""
        if rotate:
            angle, ox, oy = rotate
            turn = f' transform="rotate({n(angle)} {n(ox)} {n(oy)})"'
        return (f'<rect x="{n(x)}" y="{n(y)}" width="{n(w)}" height="{n(h)}" rx="{n(rx)}" '
                f'{self._style(fill, stroke, width)}{turn}/>')

    def path(self, d, fill, stroke=True, width=OUTLINE):
        return f'<path d="{d}" {self._style(fill, stroke, width)}/>'

    def line(self, x1, y1, x2, y2, width=OUTLINE, colour="ink"):
        return (f'<line x1="{n(x1)}" y1="{n(y1)}" x2="{n(x2)}" y2="{n(y2)}" '
                f'stroke="{self.pal[colour]}" stroke-width="{n(width)}" stroke-linecap="round"/>')

    def limb(self, x1, y1, x2, y2, thickness, fill):
        """A rounded limb: an outlined thick line with the fill drawn inside the outline."""
        return (self.line(x1, y1, x2, y2, thickness + 2 * OUTLINE) +
                self.line(x1, y1, x2, y2, thickness, fill))


def group(body, dx=0, dy=0, sx=1, sy=1, rotate=0):
    parts = []
    if dx or dy:
        parts.append(f"translate({n(dx)} {n(dy)})")
    if rotate:
        parts.append(f"rotate({n(rotate)})")
    if sx != 1 or sy != 1:
        parts.append(f"scale({n(sx)} {n(sy)})")
    if not parts:
        return body
    return f'<g transform="{" ".join(parts)}">{body}</g>'
