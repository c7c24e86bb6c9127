#!/usr/bin/env python3
"""Generates the link key material once: the four fixed bytes of each request header, the
extra reply header 10, the radio-variant signature and the three link-coding tables.

Run it only to replace resources/keymaterial.txt (python3 tools/keygen/keygen.py [seed] >
resources/keymaterial.txt; the default seed reproduces the shipped file); the application and
the simulated radio read that file at start-up. Replacing it also means updating the digest of
the generated material in src/link/keymaterial.cpp. Other key material needs no rebuild: a
keymaterial.txt beside the program wins over the shipped copy, and the simulated radio takes
--keys FILE. The values are drawn so that coding mistakes show: table A has no fixed point, A is
not the inverse of B, C[j] differs from C[j+3], and no header byte equals its own nibble swap
(a reply header built without the swap would pass unnoticed) nor is 5A or A5 (the frame's start
bytes)."""
import random
import sys

rng = random.Random(int(sys.argv[1]) if len(sys.argv) > 1 else 0x5AA5)


def permutation_without_fixed_point():
    while True:
        p = list(range(256))
        rng.shuffle(p)
        if all(p[i] != i for i in range(256)):
            return p


a = permutation_without_fixed_point()
while True:
    b = permutation_without_fixed_point()
    if any(a[b[i]] != i for i in range(256)) and any(b[a[i]] != i for i in range(256)):
        break
while True:
    c = [rng.randrange(256) for _ in range(256)]
    if all(c[j] != c[(j + 3) % 256] for j in range(256)):
        break


def header_byte():
    while True:
        v = rng.randrange(256)
        if v != ((v << 4) | (v >> 4)) & 0xFF and v not in (0x5A, 0xA5):
            return v


def hexbytes(values):
    return " ".join("%02X" % v for v in values)


print("# Key material of the radio link. Bytes in hexadecimal, separated by blanks.")
print("# HeaderN: bytes 2-5 of request header N (byte 0 is 5A, byte 1 is 31 + N).")
print("# ReplyHeader10: bytes 1-5 of reply header 10, which answers no request.")
print("# Signature: the radio-variant signature at external RAM 0388-038D.")
print("# LinkTblA, LinkTblB, LinkTblC: the page-coding tables, entries 0-255.")
for n in range(10):
    print("Header%d = %s" % (n, hexbytes(header_byte() for _ in range(4))))
print("ReplyHeader10 = %s" % hexbytes(header_byte() for _ in range(5)))
print("Signature = %s" % hexbytes(rng.randrange(256) for _ in range(6)))
print("LinkTblA = %s" % hexbytes(a))
print("LinkTblB = %s" % hexbytes(b))
print("LinkTblC = %s" % hexbytes(c))
