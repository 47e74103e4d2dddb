#!/usr/bin/env python3

# SPDX-FileCopyrightText: 2026 Los desarrolladores de Zafrena
#
# SPDX-License-Identifier: GPL-3.0-or-later

"""Regenerates the pictures, sounds and application icon of Zafrena.

Run from the repository root:  python3 tools/make_assets.py

Only the standard library is used: GIF89a files come from a small LZW
encoder below, WAV files from the wave module, PNG files from zlib.  The
output is the same, byte for byte, on every run.
"""

import math
import os
import struct
import sys
import wave
import zlib

ROOT = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))

# Board geometry shared by every skin, so pieces line up with the holes.
BOARD_W, BOARD_H = 352, 304
COLS, ROWS = 7, 6
HOLE = 32          # hole diameter and piece size
PITCH = 48         # distance between hole centres
MARGIN = 16        # first hole from the left and top edges
SS = 4             # supersampling per axis for smooth edges


def hole_centres():
    for row in range(ROWS):
        for col in range(COLS):
            yield (MARGIN + HOLE / 2 + PITCH * col,
                   MARGIN + HOLE / 2 + PITCH * row)


# ---------------------------------------------------------------- drawing

class Canvas:
    """RGBA picture with straight alpha, values 0..255 as floats."""

    def __init__(self, w, h, colour=(0, 0, 0, 0)):
        self.w, self.h = w, h
        if len(colour) == 3:
            colour = tuple(colour) + (255,)
        self.px = [list(colour) for _ in range(w * h)]

    def paint(self, inside, colour, bbox=None, alpha=1.0):
        """Composites `colour` over the pixels covered by `inside(x, y)`.

        `colour` is an RGB tuple or a function of the pixel centre.
        Coverage is measured on an SS x SS grid per pixel, which keeps the
        number of distinct edge shades small enough for a GIF palette.
        """
        x0, y0, x1, y1 = bbox if bbox else (0, 0, self.w, self.h)
        x0, y0 = max(0, int(math.floor(x0))), max(0, int(math.floor(y0)))
        x1, y1 = min(self.w, int(math.ceil(x1))), min(self.h, int(math.ceil(y1)))
        offs = [(i + 0.5) / SS for i in range(SS)]
        total = SS * SS
        for y in range(y0, y1):
            for x in range(x0, x1):
                n = 0
                for oy in offs:
                    for ox in offs:
                        if inside(x + ox, y + oy):
                            n += 1
                if n == 0:
                    continue
                c = colour(x + 0.5, y + 0.5) if callable(colour) else colour
                sa = alpha * n / total
                d = self.px[y * self.w + x]
                da = d[3] / 255.0
                oa = sa + da * (1 - sa)
                if oa <= 0:
                    continue
                for k in range(3):
                    d[k] = (c[k] * sa + d[k] * da * (1 - sa)) / oa
                d[3] = oa * 255.0

    def pixels8(self):
        out = []
        for r, g, b, a in self.px:
            out.append((int(round(r)), int(round(g)), int(round(b)),
                        int(round(a))))
        return out


def circle(cx, cy, r):
    r2 = r * r
    return (lambda x, y: (x - cx) ** 2 + (y - cy) ** 2 <= r2,
            (cx - r - 1, cy - r - 1, cx + r + 1, cy + r + 1))


def ring(cx, cy, r_in, r_out):
    a, b = r_in * r_in, r_out * r_out
    return (lambda x, y: a <= (x - cx) ** 2 + (y - cy) ** 2 <= b,
            (cx - r_out - 1, cy - r_out - 1, cx + r_out + 1, cy + r_out + 1))


def ellipse(cx, cy, rx, ry):
    return (lambda x, y: ((x - cx) / rx) ** 2 + ((y - cy) / ry) ** 2 <= 1,
            (cx - rx - 1, cy - ry - 1, cx + rx + 1, cy + ry + 1))


def rect(x0, y0, x1, y1):
    return (lambda x, y: x0 <= x < x1 and y0 <= y < y1, (x0, y0, x1, y1))


def round_rect(x0, y0, x1, y1, r):
    def inside(x, y):
        if not (x0 <= x < x1 and y0 <= y < y1):
            return False
        cx = min(max(x, x0 + r), x1 - r)
        cy = min(max(y, y0 + r), y1 - r)
        return (x - cx) ** 2 + (y - cy) ** 2 <= r * r
    return inside, (x0, y0, x1, y1)


def segment(ax, ay, bx, by, width):
    """Capsule around the segment a-b, rounded ends."""
    dx, dy = bx - ax, by - ay
    ll = dx * dx + dy * dy
    h2 = (width / 2) ** 2

    def inside(x, y):
        t = ((x - ax) * dx + (y - ay) * dy) / ll
        t = min(1.0, max(0.0, t))
        px, py = ax + t * dx - x, ay + t * dy - y
        return px * px + py * py <= h2
    w = width / 2 + 1
    return inside, (min(ax, bx) - w, min(ay, by) - w,
                    max(ax, bx) + w, max(ay, by) + w)


def union(*shapes):
    fns = [s[0] for s in shapes]
    bb = (min(s[1][0] for s in shapes), min(s[1][1] for s in shapes),
          max(s[1][2] for s in shapes), max(s[1][3] for s in shapes))
    return (lambda x, y: any(f(x, y) for f in fns), bb)


def draw(cv, shape, colour, alpha=1.0):
    cv.paint(shape[0], colour, shape[1], alpha)


def mix(a, b, t):
    t = min(1.0, max(0.0, t))
    return tuple(a[k] + (b[k] - a[k]) * t for k in range(3))


def hexc(s):
    s = s.lstrip('#')
    return (int(s[0:2], 16), int(s[2:4], 16), int(s[4:6], 16))


# ---------------------------------------------------------- palette / GIF

def _nearest(c, palette):
    best, bi = None, 0
    for i, p in enumerate(palette):
        d = (c[0] - p[0]) ** 2 + (c[1] - p[1]) ** 2 + (c[2] - p[2]) ** 2
        if best is None or d < best:
            best, bi = d, i
            if d == 0:
                break
    return bi


def _median_cut(counts, n):
    """Splits the colour set into n boxes; each box keeps its most frequent
    colour, so large flat areas stay exactly their colour."""
    boxes = [sorted(counts.items())]
    while len(boxes) < n:
        best, bi = -1, -1
        for i, box in enumerate(boxes):
            if len(box) < 2:
                continue
            spread = max(max(c[k] for c, _ in box) - min(c[k] for c, _ in box)
                         for k in range(3))
            score = spread * sum(w for _, w in box) ** 0.5
            if score > best:
                best, bi = score, i
        if bi < 0:
            break
        box = boxes.pop(bi)
        ranges = [max(c[k] for c, _ in box) - min(c[k] for c, _ in box)
                  for k in range(3)]
        ch = ranges.index(max(ranges))
        box.sort(key=lambda e: (e[0][ch], e[0]))
        half = sum(w for _, w in box) / 2
        acc, cut = 0, 1
        for i, (_, w) in enumerate(box):
            acc += w
            if acc >= half:
                cut = max(1, min(len(box) - 1, i + 1))
                break
        boxes.insert(bi, box[cut:])
        boxes.insert(bi, box[:cut])
    return [max(box, key=lambda e: (e[1], e[0]))[0] for box in boxes]


def quantize(pixels, transparent_rgb=None, exact=False):
    """Returns (palette, indices, transparent_index or None).

    Pixels with alpha below half become the transparent index; its palette
    entry carries `transparent_rgb` so viewers that ignore transparency
    still show a sensible background.
    """
    use_t = any(p[3] < 128 for p in pixels)
    room = 255 if use_t else 256
    counts = {}
    for p in pixels:
        if p[3] >= 128:
            c = p[:3]
            counts[c] = counts.get(c, 0) + 1
    if len(counts) <= room:
        palette = sorted(counts, key=lambda c: (-counts[c], c))
    else:
        if exact:
            raise ValueError('too many colours: %d' % len(counts))
        palette = _median_cut(counts, room)
        palette.sort(key=lambda c: (-counts.get(c, 0), c))
    index_of = {c: i for i, c in enumerate(palette)}
    t_index = None
    if use_t:
        t_index = len(palette)
        palette.append(tuple(transparent_rgb or (0, 0, 0)))
    indices = bytearray(len(pixels))
    cache = {}
    for i, p in enumerate(pixels):
        if p[3] < 128:
            indices[i] = t_index
            continue
        c = p[:3]
        j = index_of.get(c)
        if j is None:
            j = cache.get(c)
            if j is None:
                j = _nearest(c, palette[:len(index_of)])
                cache[c] = j
        indices[i] = j
    return palette, bytes(indices), t_index


def lzw_encode(indices, min_code_size=8):
    clear = 1 << min_code_size
    eoi = clear + 1
    out = bytearray()
    bitbuf = 0
    bitlen = 0

    def emit(code, size):
        nonlocal bitbuf, bitlen
        bitbuf |= code << bitlen
        bitlen += size
        while bitlen >= 8:
            out.append(bitbuf & 0xFF)
            bitbuf >>= 8
            bitlen -= 8

    code_size = min_code_size + 1
    table = {}
    next_code = eoi + 1
    emit(clear, code_size)
    if not indices:
        emit(eoi, code_size)
    else:
        prefix = indices[0]
        for k in indices[1:]:
            key = (prefix << 8) | k
            code = table.get(key)
            if code is not None:
                prefix = code
                continue
            emit(prefix, code_size)
            table[key] = next_code
            next_code += 1
            if next_code > (1 << code_size) and code_size < 12:
                code_size += 1
            if next_code >= 4096:
                # Table full: start afresh rather than run on a frozen table.
                emit(clear, code_size)
                table = {}
                next_code = eoi + 1
                code_size = min_code_size + 1
            prefix = k
        emit(prefix, code_size)
        emit(eoi, code_size)
    if bitlen:
        out.append(bitbuf & 0xFF)
    return bytes(out)


def gif_bytes(w, h, palette, indices, t_index=None):
    pal = list(palette) + [(0, 0, 0)] * (256 - len(palette))
    data = bytearray(b'GIF89a')
    # Global colour table of 256 entries, 8 bits per primary.
    data += struct.pack('<HHBBB', w, h, 0xF7, 0, 0)
    for c in pal:
        data += bytes(c)
    if t_index is not None:
        data += b'\x21\xF9\x04' + struct.pack('<BHB', 0x01, 0, t_index) + b'\x00'
    data += b'\x2C' + struct.pack('<HHHHB', 0, 0, w, h, 0)
    data.append(8)
    lz = lzw_encode(indices, 8)
    for i in range(0, len(lz), 255):
        chunk = lz[i:i + 255]
        data.append(len(chunk))
        data += chunk
    data += b'\x00\x3B'
    return bytes(data)


def save_gif(path, cv, transparent_rgb=None, exact=False):
    palette, idx, t = quantize(cv.pixels8(), transparent_rgb, exact)
    blob = gif_bytes(cv.w, cv.h, palette, idx, t)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(blob)
    return path


# ------------------------------------------------------------ built-in

BLUE = (0x00, 0x00, 0xFF)
BLACK = (0, 0, 0)
WHITE = (255, 255, 255)
YELLOW = (0xFF, 0xFF, 0x00)
RED = (0xFF, 0x00, 0x33)


def builtin_board():
    cv = Canvas(BOARD_W, BOARD_H, BLUE)
    frame = lambda x, y: x < 2 or y < 2 or x >= BOARD_W - 2 or y >= BOARD_H - 2
    cv.paint(frame, BLACK)
    for cx, cy in hole_centres():
        draw(cv, circle(cx, cy, HOLE / 2), BLACK)
    return cv


def builtin_disc(colour, transparent):
    cv = Canvas(HOLE, HOLE, (0, 0, 0, 0) if transparent else BLUE)
    c = HOLE / 2
    draw(cv, circle(c, c, 15.5), BLACK)
    draw(cv, circle(c, c, 14.0), colour)
    # A darker inner ring gives the flat disc some depth.
    draw(cv, ring(c, c, 10.5, 11.5), mix(colour, BLACK, 0.25))
    draw(cv, ellipse(11.0, 10.0, 4.0, 2.8), WHITE, 0.9)
    return cv


# ------------------------------------------------------------ Cuadrados

SQ_BOARD = hexc('#2B3A67')
SQ_FRAME_LIGHT = hexc('#6A7DB5')
SQ_FRAME_DARK = hexc('#141C33')
SQ_HOLE = hexc('#05070D')
SQ_RED = hexc('#D7263D')
SQ_YELLOW = hexc('#F5C518')


def squares_board():
    cv = Canvas(BOARD_W, BOARD_H, SQ_BOARD)
    w, h = BOARD_W, BOARD_H
    # Bevelled frame, lit from the top left, mitred at the corners.
    cv.paint(lambda x, y: x >= w - 4 or y >= h - 4, SQ_FRAME_DARK)
    cv.paint(lambda x, y: (x < 4 and y < h - x) or (y < 4 and x < w - y),
             SQ_FRAME_LIGHT)
    cv.paint(lambda x, y: x < 1 or y < 1 or x >= w - 1 or y >= h - 1, BLACK)
    for cx, cy in hole_centres():
        x0, y0 = cx - HOLE / 2, cy - HOLE / 2
        draw(cv, rect(x0, y0, x0 + HOLE, y0 + HOLE), SQ_HOLE)
        # Lit lower and right inner edge: the hole looks sunk in.
        draw(cv, rect(x0, y0 + HOLE - 1, x0 + HOLE, y0 + HOLE), SQ_FRAME_LIGHT)
        draw(cv, rect(x0 + HOLE - 1, y0, x0 + HOLE, y0 + HOLE), SQ_FRAME_LIGHT)
    return cv


def square_tile(colour, transparent):
    cv = Canvas(HOLE, HOLE, (0, 0, 0, 0) if transparent else SQ_HOLE)
    light = mix(colour, WHITE, 0.45)
    dark = mix(colour, BLACK, 0.45)
    draw(cv, round_rect(1, 1, 31, 31, 4), BLACK)
    draw(cv, round_rect(2, 2, 30, 30, 3), dark)
    draw(cv, round_rect(2, 2, 27, 27, 3), light)
    draw(cv, round_rect(5, 5, 27, 27, 1.5), colour)
    draw(cv, rect(7, 7, 12, 9), mix(colour, WHITE, 0.65))
    return cv


# ---------------------------------------------------------- Defecto - X

X_BOARD = hexc('#0B6E4F')
X_FRAME = hexc('#08543C')
X_FRAME_LIGHT = hexc('#3FA37F')
X_HOLE_TOP = hexc('#010F0A')
X_HOLE_BOTTOM = hexc('#06402F')
X_RIM = hexc('#074A35')
X_RED = hexc('#E63946')
X_GOLD = hexc('#FFC300')


def x_board():
    cv = Canvas(BOARD_W, BOARD_H, X_BOARD)
    w, h = BOARD_W, BOARD_H
    edge = lambda x, y: x < 6 or y < 6 or x >= w - 6 or y >= h - 6
    cv.paint(edge, X_FRAME)
    cv.paint(lambda x, y: (2 <= x < w - 2 and 2 <= y < 3) or
             (2 <= x < 3 and 2 <= y < h - 2), X_FRAME_LIGHT)
    cv.paint(lambda x, y: x < 1 or y < 1 or x >= w - 1 or y >= h - 1, BLACK)
    for cx, cy in hole_centres():
        draw(cv, circle(cx, cy, HOLE / 2), X_RIM)
        top = cy - 14.5

        def shade(x, y, top=top):
            return mix(X_HOLE_TOP, X_HOLE_BOTTOM, (y - top) / 29.0)
        draw(cv, circle(cx, cy, 14.5), shade)
    return cv


def sphere(colour, transparent):
    cv = Canvas(HOLE, HOLE, (0, 0, 0, 0) if transparent else X_BOARD)
    c = HOLE / 2
    hx, hy = 11.5, 10.5
    light = mix(colour, WHITE, 0.55)
    dark = mix(colour, BLACK, 0.55)

    def shade(x, y):
        d = math.hypot(x - hx, y - hy) / 20.0
        # Light spot, then the base colour, then a shaded lower edge.
        if d < 0.35:
            return mix(light, colour, d / 0.35)
        return mix(colour, dark, (d - 0.35) / 0.65)
    draw(cv, circle(c, c, 15.5), mix(colour, BLACK, 0.7))
    draw(cv, circle(c, c, 14.5), shade)
    draw(cv, ellipse(11.0, 9.5, 3.5, 2.2), WHITE, 0.85)
    return cv


# --------------------------------------------------------- Alto contraste

HC_BOARD = hexc('#1A1A1A')
HC_HOLE = BLACK
HC_RING = WHITE
HC_YELLOW = hexc('#FFE600')
HC_RED = hexc('#FF2A2A')


def hc_board():
    cv = Canvas(BOARD_W, BOARD_H, HC_BOARD)
    w, h = BOARD_W, BOARD_H
    cv.paint(lambda x, y: x < 3 or y < 3 or x >= w - 3 or y >= h - 3, HC_RING)
    for cx, cy in hole_centres():
        draw(cv, circle(cx, cy, 16), HC_RING)
        draw(cv, circle(cx, cy, 14), HC_HOLE)
    return cv


def hc_piece(kind, transparent):
    cv = Canvas(HOLE, HOLE, (0, 0, 0, 0) if transparent else HC_BOARD)
    c = HOLE / 2
    draw(cv, circle(c, c, 16), HC_RING)
    draw(cv, circle(c, c, 14), HC_HOLE)
    if kind == 'yellow':
        # Solid disc.
        draw(cv, circle(c, c, 12), HC_YELLOW)
    else:
        # Bold cross: told apart from the disc by shape, not only colour.
        draw(cv, union(segment(9, 9, 23, 23, 6.5),
                       segment(23, 9, 9, 23, 6.5)), HC_RED)
    return cv


# ---------------------------------------------------------------- sounds

RATE = 22050


def _envelope(t, attack, tau):
    if t < 0:
        return 0.0
    a = 0.5 - 0.5 * math.cos(math.pi * t / attack) if t < attack else 1.0
    return a * math.exp(-max(0.0, t - attack) / tau)


def _note(t, freq, attack=0.008, tau=0.11):
    e = _envelope(t, attack, tau)
    if e == 0.0:
        return 0.0
    w = 2 * math.pi * freq * t
    # A few soft partials make a bell-like chime rather than a bare beep.
    return e * (math.sin(w) + 0.25 * math.sin(2 * w) * math.exp(-t / 0.05)
                + 0.08 * math.sin(3 * w) * math.exp(-t / 0.03))


def _fade_tail(samples, seconds=0.03):
    n = min(len(samples), int(RATE * seconds))
    for i in range(n):
        samples[len(samples) - n + i] *= 0.5 + 0.5 * math.cos(math.pi * i / n)
    return samples


def chime(freqs, step, length, gain=0.32):
    n = int(RATE * length)
    out = []
    for i in range(n):
        t = i / RATE
        s = 0.0
        for k, f in enumerate(freqs):
            s += _note(t - k * step, f)
        out.append(gain * s)
    return _fade_tail(out)


def thump(length=0.16):
    n = int(RATE * length)
    out = []
    phase = 0.0
    seed = 12345
    noise_lp = 0.0
    for i in range(n):
        t = i / RATE
        # Pitch drops quickly, like a piece landing on the board.
        f = 90 + 140 * math.exp(-t / 0.025)
        phase += 2 * math.pi * f / RATE
        body = math.sin(phase) * _envelope(t, 0.002, 0.04)
        seed = (seed * 1103515245 + 12345) & 0x7FFFFFFF
        white = seed / 0x3FFFFFFF - 1.0
        noise_lp += 0.25 * (white - noise_lp)
        click = noise_lp * _envelope(t, 0.001, 0.006)
        out.append(0.55 * body + 0.35 * click)
    return _fade_tail(out, 0.02)


def save_wav(path, samples):
    frames = bytearray()
    for s in samples:
        v = int(round(max(-1.0, min(1.0, s)) * 32767))
        frames += struct.pack('<h', v)
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with wave.open(path, 'wb') as w:
        w.setnchannels(1)
        w.setsampwidth(2)
        w.setframerate(RATE)
        w.writeframes(bytes(frames))
    return path


# ------------------------------------------------------------------ icon

APP_ID = 'org.example.zafrena'
ICON_SIZES = (16, 22, 24, 32, 48, 64, 128, 256)
ICON_BOARD = hexc('#1F4FD8')
ICON_BOARD_EDGE = hexc('#0B2A80')


def icon_shapes(highlights):
    """The application icon on a 64-unit grid: a small board with four red
    pieces in a diagonal. One list serves the pictures and the SVG."""
    shapes = [('rrect', (2, 4, 62, 62, 8), ICON_BOARD_EDGE, 1.0),
              ('rrect', (4, 6, 60, 60, 6.5), ICON_BOARD, 1.0)]
    # Column by column from the left, bottom row first: the pieces lie as
    # they would have fallen, and red has just made four in a row.
    pieces = {(0, 0): RED, (1, 0): YELLOW, (1, 1): RED, (2, 0): YELLOW,
              (2, 1): YELLOW, (2, 2): RED, (3, 0): RED, (3, 1): YELLOW,
              (3, 2): YELLOW, (3, 3): RED}
    for col in range(4):
        for row in range(4):
            cx, cy = 11 + 14 * col, 54 - 14 * row
            colour = pieces.get((col, row))
            if colour is None:
                shapes.append(('circle', (cx, cy, 5.6), BLACK, 1.0))
                continue
            shapes.append(('circle', (cx, cy, 6.2), mix(colour, BLACK, 0.45), 1.0))
            shapes.append(('circle', (cx, cy, 5.2), colour, 1.0))
            if highlights:
                shapes.append(('ellipse', (cx - 1.8, cy - 2.0, 1.8, 1.2), WHITE, 0.8))
    return shapes


def app_icon(size):
    """The icon's shapes scaled to size; the small ones go without the
    pieces' highlights."""
    k = size / 64.0
    cv = Canvas(size, size)
    for kind, v, colour, alpha in icon_shapes(size >= 32):
        if kind == 'rrect':
            shape = round_rect(v[0] * k, v[1] * k, v[2] * k, v[3] * k, v[4] * k)
        elif kind == 'circle':
            shape = circle(v[0] * k, v[1] * k, v[2] * k)
        else:
            shape = ellipse(v[0] * k, v[1] * k, v[2] * k, v[3] * k)
        if alpha == 1.0:
            draw(cv, shape, colour)
        else:
            draw(cv, shape, colour, alpha)
    return cv


def save_svg(path):
    """The same icon as a scalable picture, for any size the desktop asks."""
    def fill(colour, alpha):
        c = '#%02x%02x%02x' % tuple(int(round(x)) for x in colour)
        return 'fill="%s"' % c + ('' if alpha == 1.0 else ' fill-opacity="%g"' % alpha)
    lines = ['<?xml version="1.0" encoding="UTF-8"?>',
             '<svg xmlns="http://www.w3.org/2000/svg" width="64" height="64" viewBox="0 0 64 64">']
    for kind, v, colour, alpha in icon_shapes(True):
        if kind == 'rrect':
            lines.append('  <rect x="%g" y="%g" width="%g" height="%g" rx="%g" %s/>'
                         % (v[0], v[1], v[2] - v[0], v[3] - v[1], v[4], fill(colour, alpha)))
        elif kind == 'circle':
            lines.append('  <circle cx="%g" cy="%g" r="%g" %s/>' % (v[0], v[1], v[2], fill(colour, alpha)))
        else:
            lines.append('  <ellipse cx="%g" cy="%g" rx="%g" ry="%g" %s/>'
                         % (v[0], v[1], v[2], v[3], fill(colour, alpha)))
    lines.append('</svg>')
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'w', encoding='utf-8', newline='\n') as f:
        f.write('\n'.join(lines) + '\n')
    return path


def save_png(path, cv):
    """RGBA, 8 bits per channel, no interlace; the same bytes every run."""
    rows = bytearray()
    px = cv.pixels8()
    for y in range(cv.h):
        rows.append(0)
        for r, g, b, a in px[y * cv.w:(y + 1) * cv.w]:
            rows += bytes((r, g, b, a) if a else (0, 0, 0, 0))

    def chunk(kind, data):
        body = kind + data
        return (struct.pack('>I', len(data)) + body
                + struct.pack('>I', zlib.crc32(body) & 0xFFFFFFFF))
    blob = (b'\x89PNG\r\n\x1a\n'
            + chunk(b'IHDR', struct.pack('>IIBBBBB', cv.w, cv.h, 8, 6, 0, 0, 0))
            + chunk(b'IDAT', zlib.compress(bytes(rows), 9))
            + chunk(b'IEND', b''))
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, 'wb') as f:
        f.write(blob)
    return path


# ------------------------------------------------------------------ main

QRC = """<!DOCTYPE RCC>
<RCC version="1.0">
    <qresource prefix="/builtin">
{files}    </qresource>
</RCC>
"""


def main():
    os.chdir(ROOT)
    written = []
    builtin = os.path.join('src', 'vista', 'builtin')
    pics = [
        (builtin_board(), None),
        (builtin_disc(YELLOW, False), None),
        (builtin_disc(YELLOW, True), BLUE),
        (builtin_disc(RED, False), None),
        (builtin_disc(RED, True), BLUE),
    ]
    for i, (cv, t_rgb) in enumerate(pics):
        written.append(save_gif(os.path.join(builtin, 'Defecto%d.gif' % i),
                                cv, t_rgb, exact=True))
    files = ''.join('        <file alias="Defecto%d.gif">Defecto%d.gif</file>\n'
                    % (i, i) for i in range(5))
    qrc = os.path.join(builtin, 'builtin.qrc')
    with open(qrc, 'w', encoding='utf-8', newline='\n') as f:
        f.write(QRC.format(files=files))
    written.append(qrc)

    skins = {
        'Cuadrados': (squares_board, lambda t: square_tile(SQ_RED, t),
                      lambda t: square_tile(SQ_YELLOW, t), SQ_HOLE),
        'Defecto - X': (x_board, lambda t: sphere(X_RED, t),
                        lambda t: sphere(X_GOLD, t), X_BOARD),
        'Alto contraste': (hc_board, lambda t: hc_piece('red', t),
                           lambda t: hc_piece('yellow', t), HC_BOARD),
    }
    for name, (board, red, yellow, bg) in skins.items():
        folder = os.path.join('assets', 'Apariencias', name)
        written.append(save_gif(os.path.join(folder, 'Tablero.gif'), board()))
        written.append(save_gif(os.path.join(folder, 'Rojo.gif'), red(False)))
        written.append(save_gif(os.path.join(folder, 'Amarilla.gif'),
                                yellow(False)))
        written.append(save_gif(os.path.join(folder, 'RojoT.gif'), red(True), bg))
        written.append(save_gif(os.path.join(folder, 'AmarillaT.gif'),
                                yellow(True), bg))

    # Rising fifth on connecting, the same interval falling on disconnecting.
    written.append(save_wav(os.path.join('assets', 'Conexi\u00f3n.wav'),
                            chime([659.26, 987.77], 0.12, 0.45)))
    written.append(save_wav(os.path.join('assets', 'Poner.wav'), thump()))
    written.append(save_wav(os.path.join('assets', 'Desconectado.wav'),
                            chime([783.99, 523.25], 0.12, 0.45)))
    for n in ICON_SIZES:
        written.append(save_png(os.path.join(
            'packaging', 'icons', 'hicolor', '%dx%d' % (n, n), 'apps',
            APP_ID + '.png'), app_icon(n)))
    written.append(save_svg(os.path.join(
        'packaging', 'icons', 'hicolor', 'scalable', 'apps', APP_ID + '.svg')))
    for p in written:
        print('%7d  %s' % (os.path.getsize(p), p))


if __name__ == '__main__':
    if sys.getfilesystemencoding().lower().replace('-', '') != 'utf8':
        # The accented wave file name has to be UTF-8 on disk.
        sys.exit('make_assets.py: run with a UTF-8 file system encoding '
                 '(e.g. PYTHONUTF8=1)')
    main()
