"""The bytes of an 8-bit RGBA PNG, for the scripts that draw the game's pictures."""
import struct
import zlib


def png(width, height, raw):
    """`raw`: each row of width * 4 bytes after a filter byte of 0, top row first."""
    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))
    header = struct.pack(">IIBBBBB", width, height, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(raw, 9))
            + chunk(b"IEND", b""))
