#!/usr/bin/env python3
"""Draws Lumora's application icon (pixel art, 32 x 32 scaled to 256 x 256) as a PNG.

Usage: tools/pixelart/icone.py assets/icone/lumora-256.png
"""
import struct
import sys
import zlib

# A lamp over a code tag on a rounded tile. One character per pixel.
DESENHO = """
................................
....bbbbbbbbbbbbbbbbbbbbbbbb....
...bBBBBBBBBBBBBBBBBBBBBBBBBb...
..bBBBBBBBBBBBBBBBBBBBBBBBBBBb..
.bBBBBBBBBBBBBBBBBBBBBBBBBBBBBb.
.bBBBBBBBBBBByyyyyyBBBBBBBBBBBb.
.bBBBBBBBBBByYYYYYYyBBBBBBBBBBb.
.bBBBBBBBBByYYWWYYYYyBBBBBBBBBb.
.bBBBBBBBByYYWWYYYYYYyBBBBBBBBb.
.bBBBBBBBByYWWYYYYYYYyBBBBBBBBb.
.bBBBBBBBByYWYYYYYYYYyBBBBBBBBb.
.bBBBBBBBByYYYYYYYYYYyBBBBBBBBb.
.bBBBBBBBByYYYYYYYYYYyBBBBBBBBb.
.bBBBBBBBBByYYYYYYYYyBBBBBBBBBb.
.bBBBBBBBBBByYYYYYYyBBBBBBBBBBb.
.bBBBBBBBBBBByYYYYyBBBBBBBBBBBb.
.bBBBBBBBBBBBgggggggBBBBBBBBBBb.
.bBBBBBBBBBBBGGGGGGGBBBBBBBBBBb.
.bBBBBBBBBBBBgggggggBBBBBBBBBBb.
.bBBBBBBBBBBBBGGGGGBBBBBBBBBBBb.
.bBBBBBBBBBBBBBBBBBBBBBBBBBBBBb.
.bBBBBBWWBBBBBBBBBBWWBBBBWWBBBb.
.bBBBBWWBBBBBBBBBBWWBBBBBBWWBBb.
.bBBBWWBBBBBBBBBBWWBBBBBBBBWWBb.
.bBBWWBBBBBBBBBBWWBBBBBBBBBBWWb.
.bBBBWWBBBBBBBBWWBBBBBBBBBBWWBb.
.bBBBBWWBBBBBBWWBBBBBBBBBBWWBBb.
.bBBBBBWWBBBBWWBBBBBBBBBBWWBBBb.
..bBBBBBBBBBBBBBBBBBBBBBBBBBBb..
...bBBBBBBBBBBBBBBBBBBBBBBBBb...
....bbbbbbbbbbbbbbbbbbbbbbbb....
................................
"""

CORES = {
    ".": (0, 0, 0, 0),
    "b": (17, 22, 29, 255),
    "B": (31, 95, 139, 255),
    "y": (176, 123, 18, 255),
    "Y": (224, 180, 82, 255),
    "W": (238, 241, 244, 255),
    "g": (91, 104, 118, 255),
    "G": (147, 161, 176, 255),
}


def png(largura, altura, linhas):
    def pedaco(tipo, dados):
        return struct.pack(">I", len(dados)) + tipo + dados + struct.pack(">I", zlib.crc32(tipo + dados) & 0xFFFFFFFF)

    cru = b"".join(b"\x00" + bytes(linha) for linha in linhas)
    return (
        b"\x89PNG\r\n\x1a\n"
        + pedaco(b"IHDR", struct.pack(">IIBBBBB", largura, altura, 8, 6, 0, 0, 0))
        + pedaco(b"IDAT", zlib.compress(cru, 9))
        + pedaco(b"IEND", b"")
    )


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    grade = [l for l in DESENHO.strip().splitlines()]
    assert len(grade) == 32 and all(len(l) == 32 for l in grade), "o desenho precisa ter 32 x 32"
    escala = 8
    linhas = []
    for l in grade:
        linha = []
        for ch in l:
            linha.extend(CORES[ch] * escala)
        linhas.extend([linha] * escala)
    with open(sys.argv[1], "wb") as f:
        f.write(png(32 * escala, 32 * escala, linhas))


if __name__ == "__main__":
    main()
