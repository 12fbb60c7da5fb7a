"""A stand-in for the game that tools/soak watches in its own test: 600
"frames" of work, each touching a quarter megabyte; with "leak" every
frame's block is kept, with "steady" it is dropped."""
import os
import sys

held, leak = [], sys.argv[1] == "leak"
# A steady base, as the game has, so the interpreter's own stirrings are small.
base = bytearray(64 << 20)
for i in range(0, len(base), 4096):
    base[i] = 1
for frame in range(600):
    block = bytearray(256 * 1024)
    for i in range(0, len(block), 4096):
        block[i] = 1
    if leak:
        held.append(block)
    sum(range(30000))
# Leave at once, as a killed or crashed game would: no freeing on the way out.
os._exit(0)
