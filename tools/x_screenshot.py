#!/usr/bin/env python3
# Writes a PNG of a whole X display (for looking at the program under Xvfb): x_screenshot.py :7 out.png
# Uses xwd (x11-apps); no imaging library needed. 24/32-bit TrueColor displays only.
import struct, subprocess, sys, zlib
disp, out = sys.argv[1], sys.argv[2]
data = subprocess.run(["xwd", "-root", "-silent", "-display", disp], capture_output=True, check=True).stdout
h = struct.unpack(">25I", data[:100])
header_size, width, height = h[0], h[4], h[5]
byte_order, bpp, bpl, ncolors = h[7], h[11], h[12], h[19]
off = header_size + ncolors * 12
rows = []
for y in range(height):
    line = data[off + y * bpl: off + y * bpl + width * 4]
    px = bytearray()
    for x in range(width):
        b = line[x*4:x*4+4]
        if byte_order == 0: px += bytes((b[2], b[1], b[0]))
        else: px += bytes((b[1], b[2], b[3]))
    rows.append(b"\x00" + bytes(px))
def chunk(t, d): return struct.pack(">I", len(d)) + t + d + struct.pack(">I", zlib.crc32(t + d) & 0xffffffff)
png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) + chunk(b"IDAT", zlib.compress(b"".join(rows), 6)) + chunk(b"IEND", b"")
open(out, "wb").write(png)
