#!/usr/bin/env python3
"""`make gallery`: the game photographs itself for the README.

Usage: scripts/gallery.py PROGRAM FOLDER

Runs PROGRAM headless at 1280x720 on a fixed seed and clock, the way a child
goes: the home screen, both choosers, and each of the fifteen activities
opened from the board chooser's tile. Each screenshot is shrunk to a third
(426x240) and written as FOLDER/<name>.png, small enough to commit. The run
keeps no store and no analytics: nothing is written outside FOLDER.
"""
import json
import os
import struct
import subprocess
import sys
import tempfile
import zlib

SURFACE = "1280x720"
SHRINK = 3
CLOCK = "2026-03-02T09:00:00Z"
SEED = "11"
FRAME = 1 / 60
# The activities in the game's fixed order, by their short names.
ACTIVITIES = ["matching", "counting", "findtap", "comparing", "sizes", "puzzle", "silhouettes", "creation",
              "sorting", "pizza", "hideandseek", "biscuits", "pattern", "colours", "tracing"]


class Game:
    """One run of the program under the control protocol."""

    def __init__(self, program, board_chooser):
        args = [program, "--headless", "--surface", SURFACE, "--seed", SEED, "--clock", CLOCK,
                "--board-chooser", "yes" if board_chooser else "no"]
        self.process = subprocess.Popen(args, stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.DEVNULL, text=True)

    def ask(self, command):
        self.process.stdin.write(json.dumps(command) + "\n")
        self.process.stdin.flush()
        answer = json.loads(self.process.stdout.readline())
        if not answer.get("ok"):
            raise RuntimeError(f"{command}: {answer.get('error')}")
        return answer

    def step(self, seconds):
        return self.ask({"op": "step", "seconds": seconds})

    def touch(self, phase, x, y):
        self.ask({"op": "touch", "phase": phase, "x": x, "y": y})

    def tap(self, node):
        x, y, w, h = node["box"]
        self.touch("began", x + w / 2, y + h / 2)
        self.touch("ended", x + w / 2, y + h / 2)

    def nodes(self, test):
        found = []

        def walk(node):
            if test(node):
                found.append(node)
            for child in node.get("children", []):
                walk(child)

        walk(self.ask({"op": "tree"})["tree"])
        return found

    def node(self, file, tag=None):
        found = self.nodes(lambda n: n.get("file") == file and (tag is None or n.get("tag") == tag))
        if not found:
            raise RuntimeError(f"no {file} on the screen")
        return found[0]

    def swipe_left_by(self, distance):
        """A finger across the middle, `distance` to the left, 40 units a frame."""
        start, end = 512 + distance / 2, 512 - distance / 2
        step = -40 if distance > 0 else 40
        self.touch("began", start, 380)
        x = start
        while (x - end) * step < 0:
            self.touch("moved", x, 380)
            self.step(FRAME)
            x += step
        self.touch("ended", end, 380)
        self.step(0.3)

    def screenshot(self, path):
        self.ask({"op": "screenshot", "path": path})

    def finish(self):
        self.process.stdin.close()
        self.process.wait()


def whole_on_screen(node):
    x, y, w, h = node["box"]
    return x >= 0 and x + w <= 1024 and y >= 0 and y + h <= 768


def open_chooser(game):
    game.step(1.0)
    game.tap(game.node("Main_Btn_1.png"))
    game.step(5.5)


def open_activity(game, index):
    """From the board chooser, its tile for `index` swiped onto the screen and tapped."""
    tile = game.node("forTap.png", index)
    for _ in range(20):
        if whole_on_screen(tile):
            break
        x, _, w, _ = tile["box"]
        game.swipe_left_by(max(-760, min(760, x + w / 2 - 512)))
        tile = game.node("forTap.png", index)
    game.tap(tile)
    answer = game.step(4.0)
    return [e["class"] for e in answer["events"] if e.get("type") == "scene"]


# --- PNG in and out, so the gallery needs nothing beyond Python -------------

def read_png(path):
    """Width, height and RGB rows of an 8-bit RGB or RGBA PNG."""
    with open(path, "rb") as f:
        data = f.read()
    pos, width, height, kind, idat = 8, 0, 0, 0, b""
    while pos < len(data):
        length, name = struct.unpack(">I4s", data[pos:pos + 8])
        body = data[pos + 8:pos + 8 + length]
        if name == b"IHDR":
            width, height, depth, kind, _, _, interlace = struct.unpack(">IIBBBBB", body)
            if depth != 8 or kind not in (2, 6) or interlace:
                raise RuntimeError(f"{path}: not an 8-bit RGB(A) PNG")
        elif name == b"IDAT":
            idat += body
        pos += 12 + length
    channels = 4 if kind == 6 else 3
    raw = zlib.decompress(idat)
    stride = width * channels
    rows, previous = [], bytearray(stride)
    for y in range(height):
        at = y * (stride + 1)
        kind_of_filter, line = raw[at], bytearray(raw[at + 1:at + 1 + stride])
        for i in range(stride):
            left = line[i - channels] if i >= channels else 0
            up = previous[i]
            if kind_of_filter == 1:
                line[i] = (line[i] + left) & 255
            elif kind_of_filter == 2:
                line[i] = (line[i] + up) & 255
            elif kind_of_filter == 3:
                line[i] = (line[i] + ((left + up) >> 1)) & 255
            elif kind_of_filter == 4:
                corner = previous[i - channels] if i >= channels else 0
                p = left + up - corner
                pa, pb, pc = abs(p - left), abs(p - up), abs(p - corner)
                best = left if pa <= pb and pa <= pc else up if pb <= pc else corner
                line[i] = (line[i] + best) & 255
        previous = line
        rows.append(line if channels == 3 else bytearray(b for i, b in enumerate(line) if i % 4 != 3))
    return width, height, rows


def shrink(width, height, rows, by):
    """Each `by` x `by` block of pixels averaged into one."""
    out_w, out_h = width // by, height // by
    out = []
    for oy in range(out_h):
        sums = [0] * (width * 3)
        for row in rows[oy * by:(oy + 1) * by]:
            sums = [a + b for a, b in zip(sums, row)]
        line = bytearray(out_w * 3)
        area = by * by
        for ox in range(out_w):
            for c in range(3):
                line[ox * 3 + c] = sum(sums[(ox * by + k) * 3 + c] for k in range(by)) // area
        out.append(line)
    return out_w, out_h, out


def write_png(path, width, height, rows):
    def chunk(name, body):
        return struct.pack(">I", len(body)) + name + body + struct.pack(">I", zlib.crc32(name + body))

    # Each row filtered by its left neighbour (filter 1), which suits drawn art.
    raw = bytearray()
    for row in rows:
        raw.append(1)
        raw += bytes((row[i] - (row[i - 3] if i >= 3 else 0)) & 255 for i in range(len(row)))
    with open(path, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n")
        f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)))
        f.write(chunk(b"IDAT", zlib.compress(bytes(raw), 9)))
        f.write(chunk(b"IEND", b""))


def save(shot, folder, name):
    write_png(os.path.join(folder, name + ".png"), *shrink(*read_png(shot), SHRINK))
    print(f"gallery: {name}.png", flush=True)


def main():
    if len(sys.argv) != 3:
        sys.exit(__doc__)
    program, folder = sys.argv[1], sys.argv[2]
    os.makedirs(folder, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="pipfruit-gallery-") as scratch:
        shot = os.path.join(scratch, "shot.png")

        game = Game(program, board_chooser=False)
        game.step(2.5)
        game.screenshot(shot)
        save(shot, folder, "home")
        open_chooser(game)
        game.screenshot(shot)
        save(shot, folder, "chooser-grid")
        game.finish()

        game = Game(program, board_chooser=True)
        open_chooser(game)
        game.screenshot(shot)
        save(shot, folder, "chooser-board")
        game.finish()

        for index, name in enumerate(ACTIVITIES, start=1):
            game = Game(program, board_chooser=True)
            open_chooser(game)
            scenes = open_activity(game, index)
            if not scenes:
                raise RuntimeError(f"activity {index} ({name}) did not open")
            game.screenshot(shot)
            save(shot, folder, f"{index:02d}-{name}")
            print(f"gallery:   shows {scenes[-1]}", flush=True)
            game.finish()


if __name__ == "__main__":
    main()
