#!/usr/bin/env python3
"""How dark the treemap is: draws the map of each TREE with `varnelok --treemap` at
1600x1000 and prints the share of its pixels darker than 15% grey (by their luma).

    treemap_light.py VARNELOK TREE...
"""
import os
import struct
import subprocess
import sys
import tempfile
import zlib

def read_png(path):
    """Width, height and rows of RGB bytes of an 8-bit RGB PNG file."""
    data = open(path,'rb').read()
    assert data[:8] == b'\x89PNG\r\n\x1a\n'
    pos = 8; idat = b''; w = h = 0
    while pos < len(data):
        n, = struct.unpack('>I', data[pos:pos+4]); t = data[pos+4:pos+8]; body = data[pos+8:pos+8+n]
        if t == b'IHDR': w, h, depth, ctype = struct.unpack('>IIBB', body[:10]); assert depth == 8 and ctype == 2
        if t == b'IDAT': idat += body
        pos += 12 + n
    raw = zlib.decompress(idat); stride = w * 3
    rows = []; prev = bytearray(stride); i = 0
    for y in range(h):
        f = raw[i]; line = bytearray(raw[i+1:i+1+stride]); i += 1 + stride
        for x in range(stride):
            a = line[x-3] if x >= 3 else 0; b = prev[x]; c = prev[x-3] if x >= 3 else 0
            if f == 1: line[x] = (line[x] + a) & 255
            elif f == 2: line[x] = (line[x] + b) & 255
            elif f == 3: line[x] = (line[x] + (a + b) // 2) & 255
            elif f == 4:
                p = a + b - c; pa, pb, pc = abs(p-a), abs(p-b), abs(p-c)
                pr = a if pa <= pb and pa <= pc else (b if pb <= pc else c)
                line[x] = (line[x] + pr) & 255
        rows.append(bytes(line)); prev = line
    return w, h, rows


def dark_share(path):
    w, h, rows = read_png(path)
    dark = 0
    for r in rows:
        for x in range(0, len(r), 3):
            if 0.299 * r[x] + 0.587 * r[x + 1] + 0.114 * r[x + 2] < 0.15 * 255:
                dark += 1
    return dark / (w * h)


def main():
    exe, trees = sys.argv[1], sys.argv[2:]
    with tempfile.TemporaryDirectory() as work:
        for tree in trees:
            picture = os.path.join(work, "map.png")
            subprocess.run([exe, "--treemap=" + picture, "--", tree], check=True)
            print(f"{tree}: {100 * dark_share(picture):.2f}% of the pixels darker than 15% grey")


if __name__ == "__main__":
    main()
