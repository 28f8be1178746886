"""The robot guide of the opening talk: its body (199, shown at stage (321, 194)) and its head
with the mouth closed (213) and opening in three steps (214..216), shown at (333, 119) and moved
by the talk's lip-sync cues."""

from paint_tools import INK, WHITE, RED, METAL, ORANGE

LINE = f'stroke="{INK}" stroke-width="3" stroke-linejoin="round"'
SKY = "#7dbde6"


def body():
    return ("robot_body.svg", 100, 110,
            f'<rect x="20" y="2" width="60" height="62" rx="10" fill="{SKY}" {LINE}/>'
            f'<rect x="34" y="14" width="32" height="24" rx="4" fill="{WHITE}" {LINE}/>'
            f'<circle cx="42" cy="26" r="4" fill="{RED}"/><circle cx="58" cy="26" r="4" fill="{ORANGE}"/>'
            f'<path d="M20 20 Q4 30 8 54" fill="none" stroke="{METAL}" stroke-width="7" stroke-linecap="round"/>'
            f'<path d="M80 20 Q96 30 92 54" fill="none" stroke="{METAL}" stroke-width="7" stroke-linecap="round"/>'
            f'<rect x="28" y="64" width="14" height="30" fill="{METAL}" {LINE}/>'
            f'<rect x="58" y="64" width="14" height="30" fill="{METAL}" {LINE}/>'
            f'<rect x="22" y="92" width="24" height="14" rx="5" fill="{INK}"/>'
            f'<rect x="54" y="92" width="24" height="14" rx="5" fill="{INK}"/>')


def head(opening):
    mouth_h = (2, 6, 10, 14)[opening]
    return (f'<path d="M38 3 V12" stroke="{INK}" stroke-width="3"/><circle cx="38" cy="4" r="3.5" fill="{RED}"/>'
            f'<rect x="6" y="12" width="64" height="60" rx="12" fill="{SKY}" {LINE}/>'
            f'<circle cx="24" cy="34" r="9" fill="{WHITE}" {LINE}/><circle cx="52" cy="34" r="9" fill="{WHITE}" {LINE}/>'
            f'<circle cx="26" cy="35" r="4" fill="{INK}"/><circle cx="54" cy="35" r="4" fill="{INK}"/>'
            f'<rect x="24" y="{58 - mouth_h / 2:.1f}" width="28" height="{mouth_h}" rx="{min(mouth_h / 2, 5):.1f}" '
            f'fill="{INK if opening else WHITE}" stroke="{INK}" stroke-width="2"/>')


def pictures():
    yield body()
    for opening in range(4):
        yield f"robot_head_{213 + opening}.svg", 76, 75, head(opening)
