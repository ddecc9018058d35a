#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# Writes the 29 icons into assets/ (or the folder given): python3 tools/make_icons.py [out_dir]
import math, os, sys

OUT = sys.argv[1] if len(sys.argv) > 1 else os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "assets")

LINE = "#86728b"     # soft plum-grey outline
INK = "#625667"
CREAM = "#fffcf4"
CREAM2 = "#fff5df"
MINT = "#b3d7c8"
MINT2 = "#87bda9"
PEACH = "#f1baae"
PINK = "#f1b6bf"
PINK2 = "#e9b4c5"
LILAC = "#c6bce1"
LILAC2 = "#cfb9de"
BUTTER = "#ffd377"
BUTTER2 = "#f4d599"
SKY = "#bfe4e7"
LAV = "#b6a0d7"
WHITE = "#ffffff"

W = 3.2  # outline width in the 64-unit box


def svg(body):
    return (
        '<?xml version="1.0" encoding="UTF-8"?>\n'
        '<svg xmlns="http://www.w3.org/2000/svg" version="1.1" width="64" height="64" viewBox="0 0 64 64">\n'
        f'<g stroke="{LINE}" stroke-width="{W}" stroke-linejoin="round" stroke-linecap="round">\n'
        + body
        + "</g>\n</svg>\n"
    )


def hi(cx, cy, rx, ry, rot=0, op=0.75):
    t = f' transform="rotate({rot} {cx} {cy})"' if rot else ""
    return f'<ellipse cx="{cx}" cy="{cy}" rx="{rx}" ry="{ry}" fill="{WHITE}" fill-opacity="{op}" stroke="none"{t}/>\n'


def dot(cx, cy, r, fill=WHITE, op=None):
    o = f' fill-opacity="{op}"' if op is not None else ""
    return f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"{o} stroke="none"/>\n'


def line(d, color, width=5.0):
    """A stroke drawn with its own outline: a wider outline pass below a coloured pass."""
    return (
        f'<path d="{d}" fill="none" stroke="{LINE}" stroke-width="{width + 2 * W * 0.85:.2f}"/>\n'
        f'<path d="{d}" fill="none" stroke="{color}" stroke-width="{width}"/>\n'
    )


def soft(d, color):
    """A highlight stroke, no outline."""
    return f'<path d="{d}" fill="none" stroke="{color}" stroke-width="2.6" stroke-opacity="0.8"/>\n'


def star_points(cx, cy, ro, ri, n=5, rot=-90):
    pts = []
    for k in range(2 * n):
        r = ro if k % 2 == 0 else ri
        a = math.radians(rot + k * 180 / n)
        pts.append((cx + r * math.cos(a), cy + r * math.sin(a)))
    return pts


def rounded_poly(pts, r):
    """A closed path through the points with every corner rounded by a quadratic curve."""
    n = len(pts)
    d = []
    for k in range(n):
        p0, p1, p2 = pts[k - 1], pts[k], pts[(k + 1) % n]
        def toward(a, b, dist):
            dx, dy = b[0] - a[0], b[1] - a[1]
            L = math.hypot(dx, dy)
            t = min(dist / L, 0.5)
            return (a[0] + dx * t, a[1] + dy * t)
        a = toward(p1, p0, r)
        b = toward(p1, p2, r)
        d.append(("M" if k == 0 else "L") + f"{a[0]:.2f} {a[1]:.2f}")
        d.append(f"Q{p1[0]:.2f} {p1[1]:.2f} {b[0]:.2f} {b[1]:.2f}")
    return " ".join(d) + " Z"


icons = {}

# --- the house -------------------------------------------------------------------------------------
icons["home"] = (
    f'<rect x="41" y="11" width="8" height="16" rx="2.5" fill="{PINK2}"/>\n'
    f'<rect x="13" y="28" width="38" height="28" rx="5" fill="{CREAM2}"/>\n'
    f'<path d="{rounded_poly([(5, 33), (32, 9), (59, 33)], 4)}" fill="{PEACH}"/>\n'
    f'<path d="M25 56 V45 a7 7 0 0 1 14 0 V56 Z" fill="{MINT2}"/>\n'
    f'<circle cx="32" cy="24" r="4.2" fill="{SKY}"/>\n'
    + dot(35.2, 50, 1.4, LINE)
    + hi(21, 26, 4.5, 1.8, -40)
    + hi(18, 34, 2.2, 1.3, 0, 0.9)
)

# --- a star ----------------------------------------------------------------------------------------
icons["star"] = (
    f'<path d="{rounded_poly(star_points(32, 34.5, 28, 13), 3.2)}" fill="{BUTTER}"/>\n'
    + hi(24, 27, 4.5, 2.4, -30)
    + dot(19.5, 32, 1.6, WHITE, 0.9)
)

# --- sound on / off --------------------------------------------------------------------------------
speaker = (
    f'<path d="{rounded_poly([(8, 24), (18, 24), (31, 12), (31, 52), (18, 40), (8, 40)], 3.5)}" fill="{LILAC}"/>\n'
    + hi(14, 29, 2.8, 1.5, 0)
    + hi(24, 22, 3.5, 1.3, -42)
)
icons["sound"] = (
    speaker
    + line("M39 25 Q43.5 32 39 39", MINT2, 4.6)
    + line("M46 17 Q56 32 46 47", MINT, 4.6)
)
icons["mute"] = (
    speaker
    + line("M41 24 L56 39 M56 24 L41 39", PINK, 5.0)
)

# --- pause / play ----------------------------------------------------------------------------------
icons["pause"] = (
    f'<rect x="13" y="9" width="14" height="46" rx="6" fill="{LAV}"/>\n'
    f'<rect x="37" y="9" width="14" height="46" rx="6" fill="{LAV}"/>\n'
    + hi(18.5, 20, 1.8, 5)
    + hi(42.5, 20, 1.8, 5)
)
icons["play"] = (
    f'<path d="{rounded_poly([(15, 8), (56, 32), (15, 56)], 7)}" fill="{MINT2}"/>\n'
    + hi(22, 24, 2.2, 6, -20)
    + dot(22, 36, 1.5, WHITE, 0.9)
)

# --- food ------------------------------------------------------------------------------------------
fish = "M-8 0 Q-2 -6 5 -1.5 L10 -5 Q9 0 10 5 L5 1.5 Q-2 6 -8 0 Z"
icons["bowl"] = (
    # a heap of kibble
    f'<path d="M10 34 Q11 22 22 19 Q26 12 33 14 Q40 12 44 19 Q54 22 54 34 Z" fill="{BUTTER2}"/>\n'
    + dot(20, 27, 3.2, PEACH)
    + dot(30, 22, 3.2, PEACH)
    + dot(41, 24, 3.2, PEACH)
    + dot(47, 30, 2.6, PINK2)
    + dot(34, 30, 2.6, PINK2)
    + dot(24, 33, 2.2, PEACH)
    + hi(24, 19, 3, 1.3, -25)
    +
    # the bowl, wider at its foot
    f'<path d="M11 36 H53 L58 51 Q59 56 54 56 H10 Q5 56 6 51 Z" fill="{PINK}"/>\n'
    f'<rect x="6" y="31" width="52" height="8" rx="4" fill="{PINK2}"/>\n'
    + f'<path d="{fish}" transform="translate(31 47)" fill="{CREAM2}" stroke-width="1.8"/>\n'
    + dot(26.5, 46, 1.0, INK)
    + hi(13, 46, 1.6, 4, 20)
    + hi(13, 33.5, 3, 1, 0, 0.6)
)

# --- sleep -----------------------------------------------------------------------------------------
icons["moon"] = (
    f'<path d="M38 8 A24 24 0 1 0 57 43 A19 19 0 0 1 38 8 Z" fill="{BUTTER2}"/>\n'
    f'<path d="{rounded_poly(star_points(49, 15, 7.5, 3.2, 4, -90), 1.2)}" fill="{BUTTER}" stroke-width="2.4"/>\n'
    + hi(16, 30, 2.3, 6, 20)
    + dot(19, 43, 1.5, WHITE, 0.85)
)

# --- a cuddle --------------------------------------------------------------------------------------
HEART = "M32 56 C14 44 5 34 5 23 C5 14 12 8 19.5 8 C25 8 29.5 11 32 16 C34.5 11 39 8 44.5 8 C52 8 59 14 59 23 C59 34 50 44 32 56 Z"
icons["heart"] = (
    f'<path d="{HEART}" fill="{PINK}"/>\n'
    + hi(17, 19, 5, 3, -35)
    + dot(12.5, 27, 1.7, WHITE, 0.9)
)

# --- play ------------------------------------------------------------------------------------------
icons["ball"] = (
    f'<circle cx="32" cy="32" r="25" fill="{PEACH}"/>\n'
    f'<path d="M8.5 24 Q32 36 55.5 24 Q58 32 55.5 40 Q32 52 8.5 40 Q6 32 8.5 24 Z" fill="{BUTTER}" stroke-width="2.6"/>\n'
    f'<circle cx="32" cy="32" r="25" fill="none"/>\n'
    + hi(22, 16, 6, 3, -30)
    + dot(14, 22.5, 1.7, WHITE, 0.9)
)

# --- a bath ----------------------------------------------------------------------------------------
icons["wash"] = (
    f'<circle cx="20" cy="26" r="7" fill="{CREAM}"/>\n'
    f'<circle cx="31" cy="22" r="8.5" fill="{CREAM}"/>\n'
    f'<circle cx="43" cy="26" r="7" fill="{CREAM}"/>\n'
    f'<circle cx="50" cy="13" r="4" fill="{CREAM}" stroke-width="2.4"/>\n'
    f'<path d="M17 50 L14 57" fill="none"/>\n'
    f'<path d="M47 50 L50 57" fill="none"/>\n'
    f'<path d="M5 31 H59 V36 Q59 52 44 52 H20 Q5 52 5 36 Z" fill="{SKY}"/>\n'
    f'<rect x="3" y="29" width="58" height="7" rx="3.5" fill="{MINT}"/>\n'
    + hi(12, 42, 1.8, 4, 30)
    + hi(28, 18.5, 3, 1.5, -20)
    + dot(49, 11.8, 1.1, WHITE, 0.9)
)

# --- the games -------------------------------------------------------------------------------------
small_heart = "M0 4 C-5 0.5 -7 -2 -7 -4.5 C-7 -7.5 -3 -9 0 -5.5 C3 -9 7 -7.5 7 -4.5 C7 -2 5 0.5 0 4 Z"
icons["cards"] = (
    f'<g transform="rotate(-14 24 34)"><rect x="8" y="12" width="30" height="42" rx="6" fill="{MINT}"/>'
    f'<circle cx="23" cy="33" r="6" fill="{CREAM2}" stroke-width="2.2"/></g>\n'
    f'<g transform="rotate(12 40 34)"><rect x="25" y="11" width="30" height="42" rx="6" fill="{CREAM2}"/>'
    f'<path d="{small_heart}" transform="translate(40 34) scale(1.2)" fill="{PINK}" stroke-width="1.8"/>'
    + hi(31.5, 20, 1.6, 4)
    + "</g>\n"
)

# --- rooms -----------------------------------------------------------------------------------------
icons["sofa"] = (
    f'<rect x="11" y="14" width="42" height="26" rx="8" fill="{MINT}"/>\n'
    f'<path d="M13 50 V56 M51 50 V56" fill="none"/>\n'
    f'<rect x="10" y="34" width="44" height="17" rx="5" fill="{MINT2}"/>\n'
    f'<rect x="3" y="26" width="13" height="27" rx="6.5" fill="{MINT}"/>\n'
    f'<rect x="48" y="26" width="13" height="27" rx="6.5" fill="{MINT}"/>\n'
    f'<rect x="19" y="19" width="12" height="12" rx="4" fill="{PINK}" transform="rotate(-10 25 25)" stroke-width="2.4"/>\n'
    + hi(18, 18, 4, 1.4)
    + hi(7, 31, 1.3, 2.8)
)

icons["kitchen"] = (
    f'<path d="M20 16 q-3 -4 0 -8" fill="none" stroke="{LILAC}" stroke-width="3.2"/>\n'
    f'<path d="M32 15 q-3 -4 0 -9" fill="none" stroke="{LILAC}" stroke-width="3.2"/>\n'
    f'<path d="M44 16 q-3 -4 0 -8" fill="none" stroke="{LILAC}" stroke-width="3.2"/>\n'
    f'<rect x="2" y="32" width="10" height="6" rx="3" fill="{PINK2}"/>\n'
    f'<rect x="52" y="32" width="10" height="6" rx="3" fill="{PINK2}"/>\n'
    f'<path d="M10 28 H54 V44 Q54 56 42 56 H22 Q10 56 10 44 Z" fill="{PEACH}"/>\n'
    f'<circle cx="32" cy="20" r="3.5" fill="{BUTTER}"/>\n'
    f'<rect x="7" y="22" width="50" height="8" rx="4" fill="{PINK2}"/>\n'
    + f'<path d="M23 42 c0 -3.2 4.2 -3.2 4.2 0 c0 -3.2 4.2 -3.2 4.2 0" fill="none" stroke="{CREAM}" stroke-width="2.4"/>\n'
    + hi(17, 40, 1.8, 5, 10)
    + hi(18, 24.5, 5, 1.2)
)
# replace the placeholder squiggle with a small cream heart on the pot
icons["kitchen"] = icons["kitchen"].replace(
    f'<path d="M23 42 c0 -3.2 4.2 -3.2 4.2 0 c0 -3.2 4.2 -3.2 4.2 0" fill="none" stroke="{CREAM}" stroke-width="2.4"/>\n',
    f'<path d="{small_heart}" transform="translate(32 43) scale(0.95)" fill="{CREAM2}" stroke-width="1.7"/>\n',
)

icons["bed"] = (
    line("M12 52 V57 M52 52 V57", LAV, 4)
    + f'<path d="M9 40 V21 Q9 8 32 8 Q55 8 55 21 V40 Z" fill="{LAV}"/>\n'
    + f'<path d="{small_heart}" transform="translate(32 16.5) scale(0.8)" fill="{PINK}" stroke-width="1.7"/>\n'
    + f'<rect x="13" y="22" width="17" height="11" rx="5.5" fill="{CREAM}"/>\n'
    + f'<rect x="34" y="22" width="17" height="11" rx="5.5" fill="{CREAM}"/>\n'
    + f'<rect x="5" y="35" width="54" height="19" rx="6" fill="{PINK}"/>\n'
    + f'<rect x="5" y="30" width="54" height="9" rx="4.5" fill="{CREAM2}"/>\n'
    + hi(13, 15, 1.5, 4.5, 35)
    + hi(12, 45, 1.5, 4)
    + hi(19, 25, 3, 1)
)

# --- help ------------------------------------------------------------------------------------------
icons["question"] = (
    f'<circle cx="32" cy="32" r="26" fill="{SKY}"/>\n'
    + line("M23.5 24.5 Q23.5 15.5 32 15.5 Q40.5 15.5 40.5 23.5 Q40.5 28.5 35.5 31 Q32 33 32 38", CREAM, 5.2)
    + f'<circle cx="32" cy="47" r="4.3" fill="{CREAM}"/>\n'
    + hi(17, 20, 4.5, 2.2, -40)
)

# --- the pet ---------------------------------------------------------------------------------------
CAT_HEAD = "M32 16 C46 16 58 24 58 38 C58 51 46 57 32 57 C18 57 6 51 6 38 C6 24 18 16 32 16 Z"
icons["cat"] = (
    f'<path d="{rounded_poly([(8, 31), (12, 6), (28, 18)], 4)}" fill="{LILAC2}"/>\n'
    f'<path d="{rounded_poly([(56, 31), (52, 6), (36, 18)], 4)}" fill="{LILAC2}"/>\n'
    f'<path d="{CAT_HEAD}" fill="{CREAM2}"/>\n'
    f'<path d="{rounded_poly([(13, 20), (14.5, 11), (21, 16.5)], 2)}" fill="{PINK}" stroke="none"/>\n'
    f'<path d="{rounded_poly([(51, 20), (49.5, 11), (43, 16.5)], 2)}" fill="{PINK}" stroke="none"/>\n'
    + dot(15, 44, 4.3, PINK, 0.75)
    + dot(49, 44, 4.3, PINK, 0.75)
    + f'<ellipse cx="22" cy="36" rx="4.2" ry="5.2" fill="{INK}" stroke="none"/>\n'
    + f'<ellipse cx="42" cy="36" rx="4.2" ry="5.2" fill="{INK}" stroke="none"/>\n'
    + dot(23.4, 34, 1.7)
    + dot(43.4, 34, 1.7)
    + dot(20.8, 38.6, 0.8)
    + dot(40.8, 38.6, 0.8)
    + f'<path d="M29.5 42.5 H34.5 L32 45.5 Z" fill="{PINK2}" stroke="{PINK2}" stroke-width="1.6"/>\n'
    + f'<path d="M32 45.5 Q32 49 28.5 49 M32 45.5 Q32 49 35.5 49" fill="none" stroke="{INK}" stroke-width="1.7"/>\n'
    + f'<path d="M3 41 L11 42.5 M4 47.5 L11.5 45.5 M61 41 L53 42.5 M60 47.5 L52.5 45.5" fill="none" stroke="{LINE}" stroke-width="1.5" stroke-opacity="0.7"/>\n'
    + hi(22, 22.5, 5, 2, -12)
)

# --- the album -------------------------------------------------------------------------------------
icons["book"] = (
    f'<path d="M4 18 Q18 12 32 18 Q46 12 60 18 V54 Q46 49 32 54 Q18 49 4 54 Z" fill="{LAV}"/>\n'
    f'<path d="M8 14 Q20 9 32 15 V50 Q20 45 8 49 Z" fill="{CREAM}"/>\n'
    f'<path d="M56 14 Q44 9 32 15 V50 Q44 45 56 49 Z" fill="{CREAM2}"/>\n'
    f'<path d="M40 13.5 V27 L43.5 24 L47 27 V12" fill="{PINK2}" stroke-width="2.2"/>\n'
    + f'<path d="{small_heart}" transform="translate(20 30) scale(1.05)" fill="{PINK}" stroke-width="1.8"/>\n'
    + f'<path d="M13 40 Q20 37.5 27 40" fill="none" stroke="{LILAC}" stroke-width="2.4"/>\n'
    + f'<path d="M37 34 Q44 31.5 51 34 M37 40 Q44 37.5 51 40" fill="none" stroke="{LILAC}" stroke-width="2.4"/>\n'
    + hi(12, 22, 1.4, 4)
)

# --- a bow -----------------------------------------------------------------------------------------
icons["bow"] = (
    f'<path d="M28 36 L19 55 L25 53 L28 58 L32 38 Z" fill="{PINK}"/>\n'
    f'<path d="M36 36 L45 55 L39 53 L36 58 L32 38 Z" fill="{PINK}"/>\n'
    f'<path d="M30 30 C22 18 6 14 6 26 C6 39 22 40 30 34 Z" fill="{PINK2}"/>\n'
    f'<path d="M34 30 C42 18 58 14 58 26 C58 39 42 40 34 34 Z" fill="{PINK2}"/>\n'
    f'<rect x="26" y="25" width="12" height="14" rx="5" fill="{PINK}"/>\n'
    + hi(13, 24, 3.6, 1.6, -20)
    + hi(51, 24, 3.2, 1.4, 20, 0.6)
    + hi(30, 29, 1.2, 2.2, 0, 0.8)
)

# --- a crown ---------------------------------------------------------------------------------------
icons["crown"] = (
    f'<path d="{rounded_poly([(9, 47), (6, 21), (20, 33), (32, 15), (44, 33), (58, 21), (55, 47)], 3)}" fill="{BUTTER}"/>\n'
    f'<rect x="8" y="44" width="48" height="10" rx="4" fill="{BUTTER2}"/>\n'
    f'<circle cx="6" cy="18" r="4" fill="{PINK}"/>\n'
    f'<circle cx="32" cy="11.5" r="4.5" fill="{PINK}"/>\n'
    f'<circle cx="58" cy="18" r="4" fill="{PINK}"/>\n'
    f'<circle cx="32" cy="37" r="4.5" fill="{MINT}" stroke-width="2.4"/>\n'
    + dot(19, 49, 2.2, LILAC)
    + dot(45, 49, 2.2, LILAC)
    + dot(32, 49, 2.2, SKY)
    + hi(14, 36, 1.5, 4, -10)
    + dot(30.5, 35.5, 1.2)
)

# --- colours ---------------------------------------------------------------------------------------
icons["palette"] = (
    f'<path d="M32 6 C48 6 60 16 60 30 C60 40 53 44 46 42 C40 40 37 44 39 49 C41 55 37 59 30 58 C16 57 4 46 4 31 C4 16 16 6 32 6 Z" fill="{CREAM2}"/>\n'
    f'<circle cx="20" cy="22" r="5.2" fill="{PINK}" stroke-width="2.4"/>\n'
    f'<circle cx="33" cy="17" r="5.2" fill="{BUTTER}" stroke-width="2.4"/>\n'
    f'<circle cx="46" cy="23" r="5.2" fill="{MINT2}" stroke-width="2.4"/>\n'
    f'<circle cx="15" cy="35" r="5.2" fill="{SKY}" stroke-width="2.4"/>\n'
    f'<circle cx="24" cy="46" r="5.2" fill="{LAV}" stroke-width="2.4"/>\n'
    + dot(18.5, 20.5, 1.3)
    + dot(31.5, 15.5, 1.3)
    + dot(44.5, 21.5, 1.3)
    + dot(13.5, 33.5, 1.3)
    + dot(22.5, 44.5, 1.3)
)

# --- zoom ------------------------------------------------------------------------------------------
def magnifier(sign):
    return (
        line("M40.5 40.5 L55 55", LAV, 8.5)
        + f'<circle cx="27" cy="27" r="20" fill="{LILAC}"/>\n'
        + f'<circle cx="27" cy="27" r="14" fill="{SKY}" stroke-width="2.6"/>\n'
        + line(sign, CREAM, 4.4)
        + hi(20, 18, 3.2, 1.6, -40, 0.85)
    )


icons["zoom_in"] = magnifier("M20 27 H34 M27 20 V34")
icons["zoom_out"] = magnifier("M20 27 H34")

# --- close -----------------------------------------------------------------------------------------
icons["close"] = line("M15 15 L49 49 M49 15 L15 49", PINK, 9.5) + hi(18, 16, 2.4, 1.1, 45, 0.8)

# --- looking ---------------------------------------------------------------------------------------
icons["eye"] = (
    line("M19 16 L16 10 M32 13 V6 M45 16 L48 10", LAV, 3.2)
    + f'<path d="M4 34 Q32 4 60 34 Q32 62 4 34 Z" fill="{CREAM}"/>\n'
    + f'<circle cx="32" cy="34" r="12" fill="{MINT2}"/>\n'
    + f'<circle cx="32" cy="34" r="6" fill="{INK}" stroke="none"/>\n'
    + dot(36, 29.5, 3)
    + dot(28, 38, 1.3)
)

# --- bubbles ---------------------------------------------------------------------------------------
def bubble(cx, cy, r, fill):
    return (
        f'<circle cx="{cx}" cy="{cy}" r="{r}" fill="{fill}"/>\n'
        + f'<path d="M{cx - r * 0.62:.2f} {cy - r * 0.1:.2f} A{r * 0.63:.2f} {r * 0.63:.2f} 0 0 1 {cx - r * 0.1:.2f} {cy - r * 0.62:.2f}" fill="none" stroke="{WHITE}" stroke-width="{max(2.2, r * 0.16):.2f}" stroke-opacity="0.9"/>\n'
        + dot(cx + r * 0.42, cy + r * 0.42, max(1.1, r * 0.1), WHITE, 0.8)
    )


icons["bubbles"] = bubble(26, 36, 19, SKY) + bubble(48, 18, 10, LILAC) + bubble(51, 46, 7, MINT)

# --- a paw print -----------------------------------------------------------------------------------
icons["paw"] = (
    f'<path d="M32 31 C42 31 51 40 51 48 C51 55 44 57 38.5 55 C35 53.8 29 53.8 25.5 55 C20 57 13 55 13 48 C13 40 22 31 32 31 Z" fill="{PINK2}"/>\n'
    f'<ellipse cx="10" cy="29" rx="5.6" ry="7" fill="{PINK2}" transform="rotate(-22 10 29)"/>\n'
    f'<ellipse cx="23" cy="15" rx="6" ry="7.8" fill="{PINK2}" transform="rotate(-8 23 15)"/>\n'
    f'<ellipse cx="41" cy="15" rx="6" ry="7.8" fill="{PINK2}" transform="rotate(8 41 15)"/>\n'
    f'<ellipse cx="54" cy="29" rx="5.6" ry="7" fill="{PINK2}" transform="rotate(22 54 29)"/>\n'
    + hi(24, 38, 4, 2, -30)
    + hi(21, 11.5, 1.7, 2.5, -8)
    + hi(39, 11.5, 1.7, 2.5, 8)
    + hi(8, 25.5, 1.4, 2.2, -22)
    + hi(52, 25.5, 1.4, 2.2, 22, 0.6)
)

# --- a sparkle -------------------------------------------------------------------------------------
def sparkle(cx, cy, r, k):
    d = (f"M{cx} {cy - r} Q{cx + r * k} {cy - r * k} {cx + r} {cy} Q{cx + r * k} {cy + r * k} {cx} {cy + r} "
         f"Q{cx - r * k} {cy + r * k} {cx - r} {cy} Q{cx - r * k} {cy - r * k} {cx} {cy - r} Z")
    return d


icons["spark"] = (
    f'<path d="{sparkle(27, 35, 24, 0.18)}" fill="{BUTTER}"/>\n'
    f'<path d="{sparkle(50, 14, 10, 0.2)}" fill="{BUTTER2}" stroke-width="2.6"/>\n'
    f'<circle cx="51" cy="49" r="4" fill="{PINK}" stroke-width="2.4"/>\n'
    + hi(22, 30, 1.8, 4.5, 40, 0.8)
    + dot(49, 12, 1.2)
)

# --- a camera, for photos ---------------------------------------------------------------------------
icons["camera"] = (
    f'<path d="M22 17 L25.5 10.5 Q26.5 9 28.5 9 H35.5 Q37.5 9 38.5 10.5 L42 17 Z" fill="{LAV}"/>\n'
    f'<rect x="6" y="16" width="52" height="38" rx="9" fill="{PINK2}"/>\n'
    f'<rect x="11" y="20" width="9" height="5" rx="2.2" fill="{BUTTER}" stroke-width="2.2"/>\n'
    f'<circle cx="32" cy="35.5" r="13" fill="{CREAM}"/>\n'
    f'<circle cx="32" cy="35.5" r="8" fill="{SKY}" stroke-width="2.6"/>\n'
    + dot(35, 32.5, 2.4)
    + dot(29, 39, 1.1, WHITE, 0.9)
    + hi(14, 31, 1.8, 4.2, 0, 0.7)
)

ORDER = ["home", "star", "sound", "mute", "pause", "bowl", "moon", "heart", "ball", "wash", "cards", "sofa",
         "kitchen", "bed", "question", "cat", "play", "book", "bow", "crown", "palette", "zoom_in", "zoom_out",
         "close", "eye", "bubbles", "paw", "spark", "camera"]
assert sorted(ORDER) == sorted(icons), set(ORDER) ^ set(icons)
os.makedirs(OUT, exist_ok=True)
for k in ORDER:
    with open(os.path.join(OUT, k + ".svg"), "w") as f:
        f.write(svg(icons[k]))
print(len(ORDER), "icons written to", OUT)
