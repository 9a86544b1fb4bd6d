"""A real X display for the end-to-end runs: Xvfb, its framebuffer read as the screen, and input sent
through xdotool's plain pointer and keyboard commands (XTEST), the way a person's devices send it."""

import mmap
import os
import re
import select
import shutil
import struct
import subprocess
import time


class Skip(Exception):
    """No X server can be started here."""


class Failure(Exception):
    def __init__(self, message, frame=None):
        super().__init__(message)
        self.frame = frame


class Frame:
    """One picture of the game window: 32-bit pixels, blue, green, red, unused, row after row."""

    def __init__(self, data, width, height):
        self.data = data
        self.width = width
        self.height = height

    def rgb(self, x, y):
        if not (0 <= x < self.width and 0 <= y < self.height):
            raise Failure(f"pixel ({x}, {y}) lies outside the {self.width} x {self.height} window", self)
        at = (y * self.width + x) * 4
        return self.data[at + 2] << 16 | self.data[at + 1] << 8 | self.data[at]

    def region(self, left, top, right, bottom):
        """The pixels of the rectangle with both corners included, as bytes to compare."""
        rows = []
        for y in range(top, bottom + 1):
            at = (y * self.width + left) * 4
            rows.append(self.data[at:at + (right - left + 1) * 4])
        return b"".join(rows)

    def count(self, left, top, right, bottom, test):
        """How many pixels of the rectangle (corners included) pass test(colour)."""
        found = 0
        for y in range(top, bottom + 1):
            for x in range(left, right + 1):
                if test(self.rgb(x, y)):
                    found += 1
        return found

    def rgb_rows(self, left, top, right, bottom, shrink=1):
        """Rows of red, green and blue bytes of a rectangle, each shrink x shrink block averaged."""
        rows = []
        if shrink == 1:
            for y in range(top, bottom + 1):
                at = (y * self.width + left) * 4
                line = self.data[at:at + (right - left + 1) * 4]
                row = bytearray(len(line) // 4 * 3)
                row[0::3], row[1::3], row[2::3] = line[2::4], line[1::4], line[0::4]
                rows.append(bytes(row))
            return rows
        for y in range(top, bottom + 1 - (shrink - 1), shrink):
            sums = [0] * (((right - left + 1) // shrink) * 3)
            for dy in range(shrink):
                at = ((y + dy) * self.width + left) * 4
                line = self.data[at:at + (right - left + 1) * 4]
                for channel, offset in ((0, 2), (1, 1), (2, 0)):
                    values = line[offset::4]
                    for i in range(len(sums) // 3):
                        sums[i * 3 + channel] += sum(values[i * shrink:(i + 1) * shrink])
            area = shrink * shrink
            rows.append(bytes((s + area // 2) // area for s in sums))
        return rows


class Desktop:
    """An Xvfb server of its own, on a display number it picks itself."""

    def __init__(self, folder, width=1600, height=1000):
        for tool in ("Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                raise Skip(f"{tool} is not installed (setup.sh installs it)")
        self.width, self.height = width, height
        os.makedirs(folder, exist_ok=True)
        self.fbdir = folder
        read_end, write_end = os.pipe()
        try:
            self.server = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{width}x{height}x24",
                 "-nolisten", "tcp", "-fbdir", folder, "-noreset"],
                pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=open(os.path.join(folder, "xvfb.log"), "w"))
        finally:
            os.close(write_end)
        number = b""
        deadline = time.monotonic() + 15
        while not number.endswith(b"\n"):
            left = deadline - time.monotonic()
            if left <= 0 or not select.select([read_end], [], [], left)[0]:
                break
            chunk = os.read(read_end, 64)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip().isdigit():
            self.close()
            log = os.path.join(folder, "xvfb.log")
            with open(log, errors="replace") as f:
                said = " ".join(f.read().split())[:300]
            raise Skip(f"Xvfb did not start: {said or 'it said nothing'} ({log})")
        self.display = ":" + number.decode().strip()
        self.env = dict(os.environ, DISPLAY=self.display)
        self._map_framebuffer()

    def _map_framebuffer(self):
        with open(os.path.join(self.fbdir, "Xvfb_screen0"), "rb") as f:
            self.fb = mmap.mmap(f.fileno(), 0, prot=mmap.PROT_READ)
        header = struct.unpack(">25I", self.fb[:100])
        header_size, _, pixmap_format, depth = header[:4]
        bits_per_pixel, bytes_per_line, colours = header[11], header[12], header[19]
        if pixmap_format != 2 or depth != 24 or bits_per_pixel != 32 or header[7] != 0:
            raise Failure(f"unexpected Xvfb framebuffer layout {header[:13]}")
        self.stride = bytes_per_line
        self.pixels_at = header_size + colours * 12

    def close(self):
        if getattr(self, "fb", None) is not None:
            self.fb.close()
            self.fb = None
        if self.server.poll() is None:
            self.server.terminate()
            try:
                self.server.wait(10)
            except subprocess.TimeoutExpired:
                self.server.kill()
                self.server.wait()

    def xdotool(self, *words):
        done = subprocess.run(["xdotool", *map(str, words)], env=self.env, capture_output=True, text=True,
                              timeout=30)
        if done.returncode != 0 and words[0] != "search":
            raise Failure(f"xdotool {' '.join(map(str, words))} failed: {done.stderr.strip()}")
        return done.stdout

    def grab(self, left, top, width, height):
        """The screen's rectangle as a Frame, read straight from the server's framebuffer."""
        rows = []
        for y in range(top, top + height):
            at = self.pixels_at + y * self.stride + left * 4
            rows.append(self.fb[at:at + width * 4])
        return Frame(b"".join(rows), width, height)


class Window:
    """The game's window on the desktop; positions are the window's own pixels."""

    def __init__(self, desktop, title, timeout=30):
        self.desktop = desktop
        deadline = time.monotonic() + timeout
        while True:
            found = desktop.xdotool("search", "--name", "^" + re.escape(title) + "$").split()
            if found:
                self.id = found[0]
                break
            if time.monotonic() > deadline:
                raise Failure(f'no window titled "{title}" appeared within {timeout} s')
            time.sleep(0.1)
        self.refresh()

    def refresh(self):
        """Reads the window's place and size again (after it was resized)."""
        text = self.desktop.xdotool("getwindowgeometry", self.id)
        place = re.search(r"Position: (-?\d+),(-?\d+)", text)
        size = re.search(r"Geometry: (\d+)x(\d+)", text)
        if not place or not size:
            raise Failure(f"cannot read the window's geometry from: {text!r}")
        self.x, self.y = int(place[1]), int(place[2])
        self.width, self.height = int(size[1]), int(size[2])

    def grab(self):
        return self.desktop.grab(self.x, self.y, self.width, self.height)

    # Not mousemove --sync: it waits for a motion that never comes when the pointer is already there.
    def move_mouse(self, x, y):
        self.desktop.xdotool("mousemove", self.x + x, self.y + y)

    def click(self, x, y, button=1):
        # One command, so the press surely follows the move.
        self.desktop.xdotool("mousemove", self.x + x, self.y + y, "click", button)

    def key(self, name):
        self.desktop.xdotool("key", name)

    def type(self, text):
        self.desktop.xdotool("type", "--delay", 60, text)

    def resize(self, width, height):
        self.desktop.xdotool("windowsize", self.id, width, height)
