#!/usr/bin/env python3
"""Prints the version resource of a Windows program: its four numbers and its
FileVersion and ProductVersion texts, one "name=value" a line.

Usage: version_info.py <program.exe>
"""
import struct
import sys

SIGNATURE = struct.pack("<I", 0xFEEF04BD)


def numbers(ms, ls):
    return f"{ms >> 16}.{ms & 0xFFFF}.{ls >> 16}.{ls & 0xFFFF}"


def text_value(data, key):
    """The value of the String record named key (UTF-16), or None."""
    name = (key + "\0").encode("utf-16-le")
    at = data.find(name)
    if at < 0:
        return None
    # wLength, wValueLength, wType, then the key; the value starts on the next 32-bit boundary.
    record = at - 6
    value = record + ((6 + len(name) + 3) & ~3)
    end = value
    while data[end:end + 2] != b"\0\0":
        end += 2
    return data[value:end].decode("utf-16-le")


def main():
    data = open(sys.argv[1], "rb").read()
    if data.count(SIGNATURE) != 1:
        sys.exit(f"{sys.argv[1]}: {data.count(SIGNATURE)} version resources, not 1")
    at = data.find(SIGNATURE)
    _, _, file_ms, file_ls, product_ms, product_ls = struct.unpack_from("<6I", data, at)
    print(f"FILEVERSION={numbers(file_ms, file_ls)}")
    print(f"PRODUCTVERSION={numbers(product_ms, product_ls)}")
    for key in ("FileVersion", "ProductVersion"):
        print(f"{key}={text_value(data, key)}")


if __name__ == "__main__":
    main()
