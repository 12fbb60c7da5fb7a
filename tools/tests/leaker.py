"""A stand-in for the game that tools/soak watches in its own test. It plays
"frames" of 1/60 s, each touching a block of memory, and writes its memory
log as the game does (--memory-log FILE --memory-every-frames N):

    leaker.py MODE SECONDS --memory-log FILE --memory-every-frames N

MODE "leak" keeps every frame's block, "steady" drops it, "error" logs an
error line, "crash" stops with status 3 half way.
"""
import os
import sys

mode, seconds = sys.argv[1], float(sys.argv[2])
args = dict(zip(sys.argv[3::2], sys.argv[4::2]))
log_path, every = args["--memory-log"], int(args["--memory-every-frames"])


def resident_kib():
    with open("/proc/self/statm") as statm:
        return int(statm.read().split()[1]) * os.sysconf("SC_PAGE_SIZE") // 1024


held = []
# A steady base, as the game has, so the interpreter's own stirrings are small.
base = bytearray(64 << 20)
for i in range(0, len(base), 4096):
    base[i] = 1
frames = int(seconds * 60)
with open(log_path, "w") as log:
    log.write("# frame seconds resident_kib heap_kib objects scene\n")
    for frame in range(frames + 1):
        if frame % every == 0 or frame == frames:
            log.write(f"{frame} {frame / 60:.3f} {resident_kib()} -1 -1 Stand-in\n")
            log.flush()
        if mode == "crash" and frame == frames // 2:
            sys.exit(3)
        block = bytearray(8 * 1024)
        block[0] = 1
        if mode == "leak":
            held.append(block)
if mode == "error":
    print("error: standin: something broke")
# Leave at once, as a killed or crashed game would: no freeing on the way out.
sys.stdout.flush()
os._exit(0)
