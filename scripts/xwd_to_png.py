#!/usr/bin/env python3
"""Converts a true-colour XWD picture (what xwd writes of a window) to PNG: xwd_to_png.py < in.xwd > out.png.
The pixels are read as the file's header says (byte order, bits per pixel, colour masks), which netpbm's
xwdtopnm gets wrong for the 32-bit pixels of a 24-bit visual stored least significant byte first: it took
the padding byte for a colour."""
import struct
import sys
import zlib


def channel(value, mask):
    if mask == 0:
        return 0
    shift = (mask & -mask).bit_length() - 1
    top = mask >> shift
    return ((value & mask) >> shift) * 255 // top


def main():
    data = sys.stdin.buffer.read()
    if len(data) < 100:
        sys.exit("xwd_to_png: not an XWD picture")
    head = struct.unpack(">25I", data[:100])
    header_size, version, pixmap_format, width, height = head[0], head[1], head[2], head[4], head[5]
    byte_order, bits_per_pixel, bytes_per_line, visual_class = head[7], head[11], head[12], head[13]
    masks, ncolors = head[14:17], head[19]
    if version != 7 or pixmap_format != 2 or visual_class not in (4, 5) or bits_per_pixel not in (24, 32):
        sys.exit("xwd_to_png: only true-colour pictures of 24 or 32 bits per pixel are read")
    offset = header_size + 12 * ncolors
    step = bits_per_pixel // 8
    if len(data) < offset + bytes_per_line * height:
        sys.exit("xwd_to_png: the picture is cut short")
    order = "little" if byte_order == 0 else "big"
    rows = bytearray()
    for y in range(height):
        rows.append(0)  # no filter
        line = data[offset + y * bytes_per_line:offset + y * bytes_per_line + width * step]
        for x in range(0, width * step, step):
            value = int.from_bytes(line[x:x + step], order)
            rows += bytes(channel(value, m) for m in masks)

    def chunk(kind, body):
        return struct.pack(">I", len(body)) + kind + body + struct.pack(">I", zlib.crc32(kind + body) & 0xFFFFFFFF)

    png = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
    png += chunk(b"IDAT", zlib.compress(bytes(rows), 9)) + chunk(b"IEND", b"")
    sys.stdout.buffer.write(png)


if __name__ == "__main__":
    main()
