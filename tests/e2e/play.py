#!/usr/bin/env python3
"""Plays Velkorum as a player would: the real program in a real X window (Xvfb), driven by xdotool's
pointer and keyboard commands, checked by what the window shows and what the console prints.

    play.py --game build/game --work DIR                    the whole game, start menu to Exit
    play.py --game build/game --work DIR --pictures docs    the same, keeping the README's pictures
    play.py --game build/game --work DIR --resize           a short run in a resized window

Exit status 0: passed; 1: failed; 77: skipped, no X server could be started here (never with CI=true).
"""

import argparse
import os
import sys
import time

# The helpers beside this script; no bytecode left in the source tree.
sys.dont_write_bytecode = True
sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import png  # noqa: E402
from desktop import Desktop, Failure, Skip, Window  # noqa: E402
from game import TITLE, Game, scratch_copy  # noqa: E402

SKIPPED = 77

BLACK = 0x000000
WHITE = 0xFFFFFF
RED = 0xFF0000
BORDER = 0x0F0054
FACE = 0xF36C21
LIGHT_GREEN = 0xC1FFC1
REFUSAL = 0xB00000

# left, top, width, height of every button
NEW_GAME = (550, 250, 200, 70)
LOAD = (575, 400, 130, 70)
INTRODUCTION = (535, 550, 230, 70)
EXIT = (585, 700, 110, 70)
CONTINUE = (550, 350, 190, 70)
SAVE = (585, 500, 120, 70)
PAUSE_EXIT = (585, 650, 120, 70)
VICTORY_MENU = (585, 500, 120, 70)
INTRO_MENU = (585, 600, 130, 70)

START_BUTTONS = {"New Game": NEW_GAME, "Load": LOAD, "Introduction": INTRODUCTION, "Exit": EXIT}
PAUSE_BUTTONS = {"Continue": CONTINUE, "Save": SAVE, "Exit": PAUSE_EXIT}

# The duel map: a player 1 tank and a player 2 infantry on row 9.
TANK_START = (13, 9)
INFANTRY_START = (18, 9)
SAVE_NAME = "e2e-duel.txt"
# Long enough that its refusal needs a second line.
PIPE_NAME = "a-named-pipe-that-stands-where-a-map-should-be.txt"

STATUS_LINE = (20, 20, 590, 60)
# The turn banner at the right of the top bar: "TURN N" and the player to move in that player's colour.
BANNER = (970, 4, 1274, 72)
PLAYER1_BLUE = 0x2A62D8
PLAYER2_ORANGE = 0xF2871A
# The skirmish map's player 1 infantry that the undo step moves.
SKIRMISH_INFANTRY = (11, 7)

# The list under a name screen's box: rows of 28 pixels from y 460, the name at x 360, a saved game's
# turn at 800, its side at 900 and its time at 1040; Back at the top left.
LIST_LEFT, LIST_TOP, ROW_HEIGHT = 360, 460, 28
SIDE_X = 900
BACK = (40, 100, 110, 70)
MAP_ROWS = ("default.txt", "duel.txt", "pass.txt", "skirmish.txt", "test.txt")
QUESTION_COLOUR = 0xB00000


def is_black(colour):
    return colour == BLACK


def red(colour):
    return colour >> 16


def green(colour):
    return colour >> 8 & 255


def blue(colour):
    return colour & 255


def cell_corner(column, row):
    return 40 * column, 80 + 40 * row


def cell_centre(column, row):
    x, y = cell_corner(column, row)
    return x + 20, y + 20


def centre(button):
    left, top, width, height = button
    return left + width // 2, top + height // 2


# What a screen should show. Each returns a list of what is wrong, empty when all is as it should be.

def pixel_problem(frame, x, y, colour, what):
    found = frame.rgb(x, y)
    if found != colour:
        return [f"{what}: pixel ({x}, {y}) is {found:06X}, not {colour:06X}"]
    return []


def button_problems(frame, name, button):
    left, top, width, height = button
    right, bottom = left + width, top + height
    problems = []
    for x, y in ((left, top), (right, top), (left, bottom), (right, bottom), (left + 14, top + 12),
                 (right - 14, top + 12), (left + 20, top + 9), (left + 20, bottom - 9)):
        problems += pixel_problem(frame, x, y, BORDER, f'"{name}" border')
    for x, y in ((left + 15, top + 12), (right - 15, top + 12), (left + 20, top + 10), (left + 20, bottom - 10)):
        problems += pixel_problem(frame, x, y, FACE, f'"{name}" face')
    for x, y in ((left - 1, top + height // 2), (right + 1, top + height // 2), (left + width // 2, top - 1),
                 (left + width // 2, bottom + 1)):
        if frame.rgb(x, y) in (BORDER, FACE):
            problems.append(f'"{name}" reaches beyond its edge at ({x}, {y})')
    if frame.count(left + 30, top + 25, right - 15, bottom - 10, is_black) < 30:
        problems.append(f'"{name}" shows no black label at ({left + 30}, {top + 25})')
    return problems


def buttons_problems(frame, buttons):
    problems = []
    for name, button in buttons.items():
        problems += button_problems(frame, name, button)
    return problems


def text_problems(frame, what, left, top, right, bottom, least=100):
    found = frame.count(left, top, right, bottom, is_black)
    if found < least:
        return [f"{what}: only {found} black pixels in ({left}, {top})-({right}, {bottom})"]
    return []


def start_menu_problems(frame):
    return buttons_problems(frame, START_BUTTONS) + text_problems(frame, 'the title', 370, 150, 700, 210)


def text_entry_problems(frame):
    problems = []
    # The white box from (450, 300) to (830, 330) and its black shadow 5 pixels below and to the right.
    for x, y in ((450, 300), (830, 300), (450, 330), (830, 330), (640, 315)):
        problems += pixel_problem(frame, x, y, WHITE, "text box")
    for x, y in ((831, 305), (835, 320), (835, 335), (455, 331), (640, 335)):
        problems += pixel_problem(frame, x, y, BLACK, "text box shadow")
    for x, y in ((449, 315), (640, 299), (831, 303), (836, 320), (640, 336), (453, 333)):
        if frame.rgb(x, y) in (WHITE, BLACK):
            problems.append(f"the text box or its shadow reaches ({x}, {y})")
    return problems + text_problems(frame, "the prompt", 360, 240, 1000, 296)


def row_box(row, left=LIST_LEFT, right=1239):
    top = LIST_TOP + ROW_HEIGHT * row
    return left, top, right, top + ROW_HEIGHT - 1


def row_centre(row):
    left, top, _, bottom = row_box(row)
    return left + 40, (top + bottom) // 2


def list_problems(frame, rows):
    """rows lines of black text in the list, and nothing below them."""
    problems = []
    for row in range(rows):
        problems += text_problems(frame, f"row {row} of the list", *row_box(row, right=790), least=40)
    if frame.count(*row_box(rows), is_black):
        problems.append(f"something black below the list's {rows} rows")
    return problems


def typed_text(frame):
    return frame.count(451, 301, 829, 329, is_black)


def refusal_problems(frame):
    """A refusal in two lines under the box, in its dark red, clear of the window's right edge."""
    problems = []
    for line, top in enumerate((360, 390)):
        found = frame.count(360, top, 1239, top + 26, lambda c: c == REFUSAL)
        if found < 100:
            problems.append(f"only {found} dark red pixels on line {line + 1} of the refusal at y {top}")
    if frame.count(1240, 355, 1279, 425, lambda c: c == REFUSAL):
        problems.append("the refusal reaches the window's right edge")
    return problems


def cell_outline_problems(frame, column, row):
    x, y = cell_corner(column, row)
    problems = []
    for px, py in ((x + 2, y + 2), (x + 38, y + 38), (x + 2, y + 20), (x + 38, y + 20), (x + 20, y + 2),
                   (x + 20, y + 38)):
        problems += pixel_problem(frame, px, py, RED, f"outline of cell ({column}, {row})")
    for px, py in ((x + 1, y + 20), (x + 3, y + 20), (x + 20, y + 1), (x + 20, y + 3), (x + 20, y + 20)):
        if frame.rgb(px, py) == RED:
            problems.append(f"outline of cell ({column}, {row}) is red beyond its line at ({px}, {py})")
    return problems


def frame_shown(frame, column, row):
    """The blinking black frame: 3-pixel bars on the cell's edges, reaching one pixel past it."""
    x, y = cell_corner(column, row)
    return all(frame.rgb(px, py) == BLACK for px, py in (
        (x, y), (x + 1, y + 20), (x + 2, y + 30), (x + 39, y + 20), (x + 40, y + 10), (x + 20, y + 1),
        (x + 30, y + 2), (x + 20, y + 39), (x + 10, y + 40), (x + 40, y + 40)))


def frame_hidden(frame, column, row):
    x, y = cell_corner(column, row)
    return not any(frame.rgb(px, py) == BLACK for px, py in ((x + 1, y + 20), (x + 20, y + 1), (x + 39, y + 20)))


def bluish(colour):
    return blue(colour) > red(colour) + 40


def orange(colour):
    return red(colour) > 180 and green(colour) < 170 and blue(colour) < 100


def troop_at(frame, column, row):
    """Which side's troop a cell shows: 1 for blue, 2 for orange, 0 for none."""
    x, y = cell_corner(column, row)
    blues = frame.count(x + 4, y + 4, x + 36, y + 36, bluish)
    oranges = frame.count(x + 4, y + 4, x + 36, y + 36, orange)
    if blues >= 40 and oranges < 10:
        return 1
    if oranges >= 40 and blues < 10:
        return 2
    if blues < 10 and oranges < 10:
        return 0
    return f"unclear ({blues} blue, {oranges} orange pixels)"


def troops_problems(frame, expected):
    """expected: {(column, row): side}; every other cell of row 9 holds no troop."""
    problems = []
    for column in range(32):
        want = expected.get((column, 9), 0)
        found = troop_at(frame, column, 9)
        if found != want:
            problems.append(f"cell ({column}, 9) shows troop {found}, not {want}")
    return problems


def fight_shown(frame, left_cell):
    """The fight picture over two cells side by side, its bright centre on their common edge."""
    x, y = cell_corner(*left_cell)
    return all(red(c) >= 0xF0 and green(c) >= 0xD0 and blue(c) <= 0xC8
               for c in (frame.rgb(x + 32, y + 20), frame.rgb(x + 40, y + 20), frame.rgb(x + 48, y + 20)))


def loss_shown(frame, cell):
    """Black digits of a fight's loss 10 pixels in from the cell's top-left corner."""
    x, y = cell_corner(*cell)
    return frame.count(x + 8, y + 4, x + 35, y + 36, is_black) >= 30


def status_line(frame):
    left, top, right, bottom = STATUS_LINE
    return frame.region(left, top, right, bottom)


def status_black(frame):
    return frame.count(*STATUS_LINE, is_black)


def glyph_columns(frame, left, top, right, bottom):
    """Runs of columns that hold black pixels: the letters (kerned pairs may run together)."""
    runs, start = [], None
    for x in range(left, right + 2):
        inked = x <= right and any(frame.rgb(x, y) == BLACK for y in range(top, bottom + 1))
        if inked and start is None:
            start = x
        elif not inked and start is not None:
            runs.append((start, x - 1))
            start = None
    return runs


def banner_player(frame):
    """Which player the turn banner names by its colour: 1 blue, 2 orange, else what it shows."""
    blues = frame.count(*BANNER, lambda c: c == PLAYER1_BLUE)
    oranges = frame.count(*BANNER, lambda c: c == PLAYER2_ORANGE)
    if blues >= 50 and oranges == 0:
        return 1
    if oranges >= 50 and blues == 0:
        return 2
    return f"unclear ({blues} blue, {oranges} orange pixels)"


def victory_digit(frame):
    """The player's digit of "Player N win the war!!!": the word between the first two spaces. A 1 stands
    on a narrow stem, a 2 on a bar as wide as the digit."""
    runs = glyph_columns(frame, 295, 195, 1000, 270)
    words, current = [], []
    for run in runs:
        if current and run[0] - current[-1][1] > 8:
            words.append(current)
            current = []
        current.append(run)
    words.append(current)
    if len(words) < 5:
        return f"{len(words)} words"
    digit = words[1]
    left, right = digit[0][0], digit[-1][1]
    rows = [y for y in range(195, 271) if any(frame.rgb(x, y) == BLACK for x in range(left, right + 1))]
    bottom = rows[-1]
    fill = sum(frame.rgb(x, bottom) == BLACK for x in range(left, right + 1)) / (right - left + 1)
    if fill >= 0.85:
        return "2"
    if fill <= 0.7:
        return "1"
    return f"unclear ({fill:.2f})"


class Player:
    """One run of the program, with the checks and the pictures kept on the way."""

    def __init__(self, desktop, folder, pictures=None, looks=None, renderer=None):
        self.desktop = desktop
        self.folder = folder
        self.pictures = pictures
        self.looks = looks
        self.seen = 0
        self.game = Game(folder, desktop.display, renderer)
        try:
            self.window = Window(desktop, TITLE)
        except Failure:
            self.game.stop()
            raise
        self.last = None
        self.started = time.monotonic()

    def step(self, text):
        print(f"[{time.monotonic() - self.started:6.1f} s] {text}", flush=True)

    def wait_for(self, what, problems, timeout=20, steady=False):
        """Polls the window until problems(frame) finds nothing wrong; returns that frame. Steady: only
        a frame that a second look finds unchanged, so it is not one the server was still drawing."""
        began = time.monotonic()
        deadline = began + timeout
        polls = 0
        while True:
            frame = self.window.grab()
            self.last = frame
            polls += 1
            if steady and self.window.grab().data != frame.data:
                found = ["the window changed between two looks"]
            else:
                found = problems(frame)
            if not found:
                if time.monotonic() - began > 1:
                    self.step(f"  {what}: {time.monotonic() - began:.1f} s, {polls} looks")
                if self.looks is not None:
                    self.seen += 1
                    name = "".join(c if c.isalnum() else "-" for c in what)[:60]
                    png.write_png(os.path.join(self.looks, f"{self.seen:02d}-{name}.png"), frame.rgb_rows(
                        0, 0, frame.width - 1, frame.height - 1))
                return frame
            if self.game.process.poll() is not None:
                raise Failure(f"the program ended (status {self.game.process.returncode}) while waiting for "
                              f"{what}", frame)
            if time.monotonic() > deadline:
                raise Failure(f"{what} did not show within {timeout} s: " + "; ".join(found[:6]), frame)
            time.sleep(0.02)

    def wait_until(self, what, test, timeout=20, steady=False):
        return self.wait_for(what, lambda frame: [] if test(frame) else [f"not {what}"], timeout, steady)

    def keep(self, name, frame, box=None, shrink=1):
        """Writes a README picture: the whole window or a box of it, optionally shrunk."""
        if self.pictures is None:
            return
        left, top, right, bottom = box or (0, 0, frame.width - 1, frame.height - 1)
        path = os.path.join(self.pictures, name)
        png.write_png(path, frame.rgb_rows(left, top, right, bottom, shrink))
        self.step(f"kept {path}")

    def click(self, x, y):
        self.window.click(x, y)

    def press(self, button):
        self.click(*centre(button))

    def hover_status(self, cell):
        """The status line shown while the mouse is over the troop in cell."""
        self.window.move_mouse(*cell_centre(*cell))
        self.wait_until(f"the status line of the troop at {cell}", lambda f: status_black(f) > 200, 10)
        # A frame or two later, so the line is this troop's and not the one under the mouse before.
        time.sleep(0.1)
        return status_line(self.wait_until(f"the status line of the troop at {cell}",
                                           lambda f: status_black(f) > 200, 10, steady=True))

    def mouse_to_empty_ground(self):
        self.window.move_mouse(*cell_centre(3, 14))
        self.wait_until("no status line with the mouse over empty ground", lambda f: status_black(f) == 0, 10)

    def watch_blink(self, cell, still):
        """Sees the frame of the troop at cell go on, off and on again, while the troop at still shows none."""
        def no_frame_at_still(frame):
            if not frame_hidden(frame, *still):
                raise Failure(f"the troop at {still} blinks although it is not its side's turn", frame)
        for phase, test in (("on", frame_shown), ("off", frame_hidden), ("on again", frame_shown)):
            def seen(frame, test=test):
                no_frame_at_still(frame)
                return test(frame, *cell)
            self.wait_until(f"the frame of the troop at {cell} {phase}", seen, 6)


def play_whole_game(player):
    p = player
    game, window = p.game, p.window

    p.step("the start menu")
    if (window.x, window.y, window.width, window.height) != (10, 40, 1280, 800):
        raise Failure(f"the window is {window.width} x {window.height} at ({window.x}, {window.y}), "
                      "not 1280 x 800 at (10, 40)")
    game.wait_console("\t\t+++ Load image: images/pic1.jpg")
    first = p.wait_for("the start menu", start_menu_problems, steady=True)
    game.wait_console("Loading font: 48 point Cornerstone Regular.ttf")
    p.keep("start-menu.png", first, shrink=2)

    p.step("the start menu's picture changes")
    spots = [(x, y) for x in (60, 200, 330, 900, 1050, 1200) for y in (60, 400, 520, 650, 780)]
    before = [first.rgb(x, y) for x, y in spots]

    def changed(frame):
        differ = sum(1 for (x, y), old in zip(spots, before) if abs(red(frame.rgb(x, y)) - red(old)) > 24
                     or abs(green(frame.rgb(x, y)) - green(old)) > 24 or abs(blue(frame.rgb(x, y)) - blue(old)) > 24)
        return differ >= len(spots) // 3
    p.wait_until("another picture behind the start menu", changed, 10)
    p.wait_for("the start menu over the next picture", start_menu_problems)

    p.step("Introduction")
    p.press(INTRODUCTION)
    log_at = game.wait_console("Loading font: 24 point Bembo.ttf")

    def introduction_problems(frame):
        problems = button_problems(frame, "Menu", INTRO_MENU)
        for x, y in ((1200, 100), (1000, 400), (1200, 700), (30, 600)):
            problems += pixel_problem(frame, x, y, LIGHT_GREEN, "the introduction's background")
        problems += text_problems(frame, "the first line of rules", 50, 30, 900, 50)
        problems += text_problems(frame, "the last line of rules", 50, 550, 1250, 572)
        if frame.count(0, 790, 1279, 799, lambda c: c == LIGHT_GREEN) > 1000:
            problems.append("no ground along the bottom")
        return problems
    intro = p.wait_for("the introduction", introduction_problems, steady=True)
    p.keep("introduction.png", intro)
    strip = intro.region(0, 700, 1279, 789)
    p.wait_until("the pictures moving along the bottom", lambda f: f.region(0, 700, 1279, 789) != strip, 5)
    p.press(INTRO_MENU)
    p.wait_for("the start menu after the introduction", start_menu_problems)

    p.step("New Game on the duel map")
    p.press(NEW_GAME)
    map_prompt = p.wait_for("the map-name screen", text_entry_problems)
    game.wait_console("Loading font: 40 point Cornerstone Regular.ttf", after=log_at)

    p.step("a named pipe under the typed name is refused at once, in two lines under the box")
    os.mkfifo(os.path.join(p.folder, "maps", PIPE_NAME))
    window.type(PIPE_NAME)
    p.wait_until("the typed pipe's name in the box", lambda f: typed_text(f) > 300, 5, steady=True)
    window.key("Return")
    game.wait_console(f"Cannot open map maps/{PIPE_NAME}: it is a named pipe, not a regular file", 5, log_at)
    p.wait_for("the refusal in two lines", refusal_problems, 5)
    window.desktop.xdotool("key", "--repeat", len(PIPE_NAME), "--delay", 20, "BackSpace")
    p.wait_until("the name rubbed out", lambda f: typed_text(f) == 0, 5)
    window.type("duel.txt")
    p.wait_until("the typed map name in the box", lambda f: typed_text(f) > 80, 5)

    p.step("Escape leaves the map-name screen; New Game again, and duel.txt chosen from the list")
    window.key("Escape")
    p.wait_for("the start menu after Escape", start_menu_problems)
    p.press(NEW_GAME)
    maps = p.wait_for("the map-name screen listing the five maps",
                      lambda f: text_entry_problems(f) + list_problems(f, len(MAP_ROWS)) + button_problems(f, "Back", BACK),
                      steady=True)
    if typed_text(maps):
        raise Failure("the field is not empty after coming back", maps)
    p.click(*row_centre(MAP_ROWS.index("duel.txt")))

    def battle_problems(frame):
        return cell_outline_problems(frame, 5, 5) + cell_outline_problems(frame, 30, 16)
    p.wait_for("the battle", battle_problems)
    game.wait_console("\t\t+++ Load image: images/fight.jpg", after=log_at)
    p.wait_for("the two troops where the map puts them",
               lambda f: troops_problems(f, {TANK_START: 1, INFANTRY_START: 2}))
    p.watch_blink(TANK_START, still=INFANTRY_START)
    p.wait_until("the banner naming player 1 in blue", lambda f: banner_player(f) == 1, 5)

    p.step("the troops' status lines")
    tank_full = p.hover_status(TANK_START)
    infantry_full = p.hover_status(INFANTRY_START)
    if tank_full == infantry_full:
        raise Failure("a full tank and a full infantry show the same status line", p.last)
    p.mouse_to_empty_ground()

    p.step("select the tank and move it three cells")
    p.click(*cell_centre(*TANK_START))
    # Selected: the cells it may enter blink; the tank itself shows no frame.
    for phase, test in (("on", frame_shown), ("off", frame_hidden)):
        def mark(frame, test=test):
            if frame_shown(frame, *TANK_START):
                raise Failure("the selected tank still blinks", frame)
            return test(frame, 14, 9) and test(frame, 13, 8) and test(frame, 12, 9) and test(frame, 13, 10)
        p.wait_until(f"the marks around the selected tank {phase}", mark, 6)
    # Its last troop selected, player 1's turn has passed; the tank still finishes its steps.
    banner = p.wait_until("the banner naming player 2 in orange", lambda f: banner_player(f) == 2, 5)
    p.keep("turn-banner.png", banner, box=(560, 0, 1279, 79))
    for column in (14, 15, 16):
        p.click(*cell_centre(column, 9))
        p.wait_for(f"the tank in cell ({column}, 9)",
                   lambda f, c=column: troops_problems(f, {(c, 9): 1, INFANTRY_START: 2}))

    p.step("the infantry's turn: it steps forward and attacks the tank")
    p.watch_blink(INFANTRY_START, still=(16, 9))
    p.click(*cell_centre(*INFANTRY_START))
    p.click(*cell_centre(17, 9))
    p.wait_for("the infantry in cell (17, 9)", lambda f: troops_problems(f, {(16, 9): 1, (17, 9): 2}))
    # Pointed at, the tank's status line goes on with what the attack will cost.
    window.move_mouse(*cell_centre(16, 9))
    preview = p.wait_until("the attack's cost after the tank's status line",
                           lambda f: f.count(300, 20, 590, 60, is_black) > 100, 10, steady=True)
    p.keep("attack-preview.png", preview, box=(0, 0, 719, 79))
    p.click(*cell_centre(16, 9))
    fight = p.wait_until("the fight picture and both losses over the two troops",
                         lambda f: fight_shown(f, (16, 9)) and loss_shown(f, (16, 9)) and loss_shown(f, (17, 9)),
                         5, steady=True)
    p.keep("battle-fight.png", fight, box=(360, 260, 999, 659))
    game.wait_console("Loading font: 18 point Cornerstone Regular.ttf", after=log_at)
    p.wait_until("the fight picture gone", lambda f: not fight_shown(f, (16, 9)) and not loss_shown(f, (17, 9)), 5)
    p.wait_for("both troops after the fight", lambda f: troops_problems(f, {(16, 9): 1, (17, 9): 2}))
    p.watch_blink((16, 9), still=(17, 9))

    p.step("life after the fight")
    tank_hurt = p.hover_status((16, 9))
    p.keep("status-line.png", p.last, box=(0, 0, 1279, 499))
    infantry_hurt = p.hover_status((17, 9))
    if tank_hurt == tank_full or infantry_hurt == infantry_full:
        raise Failure("the status lines did not change after a fight in which both troops lost life", p.last)
    p.mouse_to_empty_ground()

    p.step("zoom in, pan, zoom out")
    window.key("q")

    # Zoomed twice over from the top-left corner: cell (5, 5)'s outline at x = 2 * 202, y = 2 * 302.
    def zoomed(dx, dy):
        def problems(frame):
            out = []
            for x, y in ((202, 300), (238, 300), (220, 282), (220, 318)):
                out += pixel_problem(frame, 2 * (x + dx), 2 * (y + dy), RED, f"zoomed outline, pan ({dx}, {dy})")
            for x, y in ((210, 300), (220, 290)):
                if frame.rgb(2 * (x + dx), 2 * (y + dy)) == RED:
                    out.append(f"red inside a zoomed cell at {2 * (x + dx), 2 * (y + dy)}")
            return out
        return problems
    p.wait_for("the zoomed battle", zoomed(0, 0))
    window.key("Right")
    p.wait_for("the zoomed battle moved left", zoomed(-20, 0))
    window.key("Down")
    p.wait_for("the zoomed battle moved up", zoomed(-20, -20))
    window.key("Left")
    p.wait_for("the zoomed battle moved right", zoomed(0, -20))
    window.key("w")
    p.wait_for("the battle unzoomed", lambda f: battle_problems(f) + troops_problems(f, {(16, 9): 1, (17, 9): 2}))

    p.step("pause and save")
    window.key("p")
    pause = p.wait_for("the pause menu",
                       lambda f: buttons_problems(f, PAUSE_BUTTONS) + text_problems(f, '"Pause"', 540, 150, 740, 230),
                       steady=True)
    game.wait_console("Loading font: 64 point Cornerstone Regular.ttf", after=log_at)
    p.keep("pause-menu.png", pause, shrink=2)
    p.press(SAVE)
    save_prompt = p.wait_for("the save screen", text_entry_problems)
    window.type(SAVE_NAME)
    typed = p.wait_until("the typed save name in the box", lambda f: typed_text(f) > 150, 5)
    # xdotool has sent every key; a little later the last of them shows.
    time.sleep(0.3)
    typed = p.wait_until("the whole save name in the box", lambda f: typed_text(f) >= typed_text(typed), 5,
                         steady=True)
    p.keep("save-screen.png", typed, box=(330, 200, 969, 379))
    window.key("Return")

    def saved_as_problems(frame):
        return buttons_problems(frame, PAUSE_BUTTONS) + text_problems(frame, '"Saved as"', 550, 280, 900, 310, 150)
    p.wait_for("the pause menu after saving, saying what it saved as", saved_as_problems)
    p.wait_until("the Saved as line gone a few seconds later", lambda f: not f.count(550, 280, 900, 310, is_black), 10)
    check_saved_game(os.path.join(p.folder, "saves", SAVE_NAME))

    p.step("saving again under the same name asks first")
    saved = open(os.path.join(p.folder, "saves", SAVE_NAME), "rb").read()
    p.press(SAVE)
    # The autosave of the turn's start on top, then the save.
    p.wait_for("the save screen listing the autosave and the save",
               lambda f: text_entry_problems(f) + list_problems(f, 2))
    window.type(SAVE_NAME)
    window.key("Return")
    p.wait_until("the question under the box",
                 lambda f: f.count(360, 360, 1000, 392, lambda c: c == QUESTION_COLOUR) > 200, 5)
    if open(os.path.join(p.folder, "saves", SAVE_NAME), "rb").read() != saved:
        raise Failure("the save changed before the second Return")
    window.key("Return")
    p.wait_for("the pause menu after replacing the save", saved_as_problems)
    check_saved_game(os.path.join(p.folder, "saves", SAVE_NAME))

    p.step("exit to the start menu and load the saved game")
    p.press(PAUSE_EXIT)
    p.wait_for("the start menu after the battle", start_menu_problems)
    p.press(LOAD)
    load_prompt = p.wait_for("the saved-game-name screen", text_entry_problems)
    prompts = [f.region(360, 240, 1000, 296) for f in (map_prompt, save_prompt, load_prompt)]
    if len(set(prompts)) != 3:
        raise Failure("the map-name, save and load screens do not show three different prompts", load_prompt)

    # Exit wrote the autosave, the same battle as the save: it comes first, the save after it.
    def saves_problems(frame):
        problems = list_problems(frame, 2) + button_problems(frame, "Back", BACK)
        for row in (0, 1):
            top = LIST_TOP + row * ROW_HEIGHT
            if frame.count(SIDE_X, top, SIDE_X + 120, top + ROW_HEIGHT - 1, bluish) < 40:
                problems.append(f"row {row} of the list does not name player 1 in blue")
        return problems + text_problems(frame, "where saves are kept", 360, 425, 900, 452)
    saves = p.wait_for("the autosave and the saved game in the list, player 1 to move", saves_problems, steady=True)
    p.keep("load-screen.png", saves, box=(20, 90, 1219, 519))
    p.click(*row_centre(1))
    p.wait_for("the loaded battle", lambda f: battle_problems(f) + troops_problems(f, {(16, 9): 1, (17, 9): 2}))
    p.watch_blink((16, 9), still=(17, 9))
    if p.hover_status((16, 9)) != tank_hurt or p.hover_status((17, 9)) != infantry_hurt:
        raise Failure("the loaded troops' status lines differ from those before saving", p.last)

    p.step("play to the end")
    for attacker, defender in (((16, 9), (17, 9)), ((17, 9), (16, 9))):
        p.watch_blink(attacker, still=defender)
        p.click(*cell_centre(*attacker))
        p.click(*cell_centre(*defender))
        p.wait_until(f"the fight of {attacker} against {defender}", lambda f: fight_shown(f, (16, 9)), 5)
    p.watch_blink((16, 9), still=(17, 9))
    p.click(*cell_centre(16, 9))
    p.click(*cell_centre(17, 9))

    def victory_problems(frame):
        problems = button_problems(frame, "Menu", VICTORY_MENU)
        problems += text_problems(frame, "the victory text", 300, 200, 800, 260, 1000)
        if frame.count(250, 150, 1279, 195, is_black) or frame.count(250, 270, 1279, 480, is_black):
            problems.append("black pixels above or below the victory text")
        digit = victory_digit(frame)
        if digit != "1":
            problems.append(f"the victory text names player {digit}, not 1")
        return problems
    victory = p.wait_for("the victory screen for player 1", victory_problems, steady=True)
    p.keep("victory.png", victory, shrink=2)

    p.step("a new battle on the skirmish map: a move taken back with U, then Exit from the pause menu")
    p.press(VICTORY_MENU)
    p.wait_for("the start menu after the victory", start_menu_problems)
    p.press(NEW_GAME)
    p.wait_for("the map-name screen again", text_entry_problems)
    window.type("skirmish.txt")
    window.key("Return")
    up = (SKIRMISH_INFANTRY[0], SKIRMISH_INFANTRY[1] - 1)
    p.wait_until("the skirmish's infantry", lambda f: troop_at(f, *SKIRMISH_INFANTRY) == 1 and troop_at(f, *up) == 0)
    p.wait_until("the banner naming player 1 again", lambda f: banner_player(f) == 1, 5)
    p.click(*cell_centre(*SKIRMISH_INFANTRY))
    p.click(*cell_centre(*up))
    p.wait_until("the infantry one cell up", lambda f: troop_at(f, *up) == 1 and troop_at(f, *SKIRMISH_INFANTRY) == 0)
    window.key("u")
    p.wait_until("the infantry back where it was", lambda f: troop_at(f, *SKIRMISH_INFANTRY) == 1 and troop_at(f, *up) == 0)
    # Back, it is selected again: its marks blink around it.
    p.wait_until("the marks around the infantry again", lambda f: frame_shown(f, *up), 6)
    window.key("p")
    p.wait_for("the pause menu of the skirmish", lambda f: buttons_problems(f, PAUSE_BUTTONS))
    autosave = os.path.join(p.folder, "saves", "autosave.txt")
    os.remove(autosave)  # written at the turn's start; Exit writes it again
    p.press(PAUSE_EXIT)
    p.wait_for("the start menu after the skirmish", start_menu_problems)
    check_autosave(autosave)

    play_against_the_computer(p)

    p.step("Exit")
    p.press(EXIT)
    status = game.wait_exit()
    check_console(game.console(), status)


def infantry_cells(frame):
    """The cells around row 9 of the duel map that show a player 2 troop (the towns' orange roofs above
    and the mountains below left out)."""
    return [(column, row) for row in range(6, 11) for column in range(9, 23) if troop_at(frame, column, row) == 2]


def play_against_the_computer(player):
    p = player
    window = p.window

    p.step("New Game against the computer: F2 makes player 2 the computer")
    p.press(NEW_GAME)
    before = p.wait_for("the map-name screen", text_entry_problems, steady=True)
    player1_line, player2_line = (880, 110, 1230, 140), (880, 150, 1230, 180)
    for line, colour, what in ((player1_line, bluish, "player 1's"), (player2_line, orange, "player 2's")):
        if before.count(*line, colour) < 50:
            raise Failure(f"{what} side line is not shown in its colour", before)
    window.key("F2")
    switched = p.wait_until("player 2's line switched, player 1's unchanged",
                 lambda f: f.region(*player2_line) != before.region(*player2_line)
                 and f.region(*player1_line) == before.region(*player1_line) and f.count(*player2_line, orange) > 50,
                 5, steady=True)
    p.keep("side-lines.png", switched, shrink=2)
    window.type("duel.txt")
    p.wait_until("the typed map name in the box", lambda f: typed_text(f) > 80, 5)
    window.key("Return")
    p.wait_for("the duel against the computer", lambda f: troops_problems(f, {TANK_START: 1, INFANTRY_START: 2}))

    infantry = [INFANTRY_START]
    for turn in (1, 2, 3):
        p.step(f"player 1 skips; the computer plays its turn {turn}")
        p.watch_blink(TANK_START, still=infantry[0])
        window.key("s")
        p.wait_until("the tank's frame gone while the computer plays", lambda f: frame_hidden(f, *TANK_START), 5)
        p.wait_until("the tank's frame again: the computer passed the turn back",
                     lambda f: frame_shown(f, *TANK_START), 15)
        infantry = p.wait_until("the computer's infantry on the field", lambda f: len(infantry_cells(f)) == 1,
                                5, steady=True)
        infantry = infantry_cells(infantry)
        p.step(f"  the computer's infantry stands at {infantry[0]}")
        if turn == 1 and infantry[0] == INFANTRY_START:
            raise Failure("the computer's infantry did not move toward the tank in its first turn", p.last)

    p.step("pause and leave the battle against the computer")
    window.key("p")
    p.wait_for("the pause menu", lambda f: buttons_problems(f, PAUSE_BUTTONS))
    p.press(PAUSE_EXIT)
    p.wait_for("the start menu after the battle against the computer", start_menu_problems)


def saved_troops(path, what):
    """The turn and the troops of a saved game: {(column, row): (code, life)}."""
    if not os.path.isfile(path):
        raise Failure(f"no {what} at {path}")
    with open(path, newline="") as f:
        lines = f.read().split("\r\n")
    troops = {}
    for row, line in enumerate(lines[1:19]):
        cells = line.split()
        if len(cells) != 32:
            raise Failure(f"row {row} of the {what} has {len(cells)} cells")
        for column, cell in enumerate(cells):
            terrain, code, life = cell.strip("[]").split(",")
            if code != "0":
                troops[(column, row)] = (code, life)
    return lines[0], troops


def check_autosave(path):
    """The skirmish as Exit left it: turn 1, the infantry back on its own cell and the cell above empty."""
    turn, troops = saved_troops(path, "autosave after Exit from the pause menu")
    if turn != "1":
        raise Failure(f"the autosave holds turn {turn!r}, not 1")
    column, row = SKIRMISH_INFANTRY
    if troops.get((column, row)) != ("1", "100") or (column, row - 1) in troops or len(troops) != 10:
        raise Failure(f"the autosave holds {troops}, not the skirmish's ten troops with the infantry back on "
                      f"{SKIRMISH_INFANTRY}")


def check_saved_game(path):
    """The saved game: turn 3 (player 1 to move), the tank with 84 life and the infantry with 86."""
    turn, troops = saved_troops(path, "saved game")
    if turn != "3":
        raise Failure(f"the saved game's turn is {turn!r}, not 3")
    if troops != {(16, 9): ("2", "84"), (17, 9): ("3", "86")}:
        raise Failure(f"the saved game holds {troops}, not the tank at (16, 9) with 84 and the infantry at "
                      "(17, 9) with 86")


def check_console(console, status):
    lines = console.splitlines()
    problems = []
    if status != 0:
        problems.append(f"exit status {status}")
    if lines[:2] != ["\t\t+++ Find image: images/pic1.jpg", "\t\t+++ Load image: images/pic1.jpg"]:
        problems.append(f"the first lines are {lines[:2]}, not the lookup and load of the first picture")
    if not lines or lines[-1] != "Ended normally":
        problems.append("the last line is not \"Ended normally\"")
    for bad in ("Failed to load image", "Font loading failed.", "Error in setting pixel", "Unable to"):
        if bad in console:
            problems.append(f'the console says "{bad}"')
    loaded = sorted(line[len("Loading font: "):] for line in lines if line.startswith("Loading font: "))
    freed = sorted(line[len("Free font: "):] for line in lines if line.startswith("Free font: "))
    if loaded != freed or len(set(loaded)) != len(loaded):
        problems.append(f"fonts loaded {loaded} but freed {freed}")
    if problems:
        raise Failure("the console after Exit: " + "; ".join(problems) + "\n" + "\n".join(lines[-15:]))


def folder_state(path):
    """Names, sizes and times of the files in a folder, to tell whether anything touched them."""
    if not os.path.isdir(path):
        return None
    return sorted((entry.name, entry.stat().st_size, entry.stat().st_mtime_ns) for entry in os.scandir(path))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the game folder (build/game)")
    parser.add_argument("--work", required=True, help="a scratch folder, emptied first")
    parser.add_argument("--pictures", help="keep the README's pictures in this folder")
    parser.add_argument("--resize", action="store_true", help="the short run in a resized window")
    parser.add_argument("--renderer", help="the SDL renderer to ask for (SDL_RENDER_DRIVER), e.g. software")
    parser.add_argument("--looks", action="store_true", help="keep every picture a check passed on, in WORK/looks")
    args = parser.parse_args()
    in_ci = os.environ.get("CI", "").lower() == "true"

    work = os.path.abspath(args.work)
    folder = scratch_copy(os.path.abspath(args.game), os.path.join(work, "game"))
    if args.pictures:
        os.makedirs(args.pictures, exist_ok=True)
    try:
        # Room for the window at one and a half times its size.
        desktop = Desktop(os.path.join(work, "x"), *((2000, 1300) if args.resize else (1600, 1000)))
    except Skip as reason:
        if in_ci:
            print(f"FAILED: no X server for the end-to-end run under CI: {reason}")
            return 1
        print(f"SKIPPED: no X server can be started here: {reason}")
        return SKIPPED
    player_saves = os.path.join(os.path.abspath(args.game), "saves")
    saves_before = folder_state(player_saves)
    player = None
    try:
        looks = None
        if args.looks:
            looks = os.path.join(work, "looks")
            os.makedirs(looks)
        player = Player(desktop, folder, args.pictures, looks, args.renderer)
        if args.resize:
            play_resized(player)
        else:
            play_whole_game(player)
        if folder_state(player_saves) != saves_before:
            raise Failure(f"the player's saved games in {player_saves} changed during the run")
        player.step("passed")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        frame = failure.frame or (player.last if player else None)
        if frame is not None:
            shot = os.path.join(work, "failure.png")
            png.write_png(shot, frame.rgb_rows(0, 0, frame.width - 1, frame.height - 1))
            print(f"the window at that moment: {shot}")
        if player is not None:
            print("the console ends with:\n" + "\n".join(player.game.console().splitlines()[-20:]))
        return 1
    finally:
        if player is not None:
            player.game.stop()
        desktop.close()


class ScaledView:
    """The 1280 x 800 picture as a resized window shows it: scaled to fit, keeping its shape, centred
    between black bars."""

    def __init__(self, frame):
        self.frame = frame
        self.scale = min(frame.width / 1280, frame.height / 800)
        self.left = (frame.width - 1280 * self.scale) / 2
        self.top = (frame.height - 800 * self.scale) / 2

    def at(self, x, y):
        """The window pixel that shows the picture's pixel (x, y)."""
        return int(self.left + (x + 0.5) * self.scale), int(self.top + (y + 0.5) * self.scale)

    def rgb(self, x, y):
        return self.frame.rgb(*self.at(x, y))


def near(colour, expected, slack=4):
    return all(abs((colour >> shift & 255) - (expected >> shift & 255)) <= slack for shift in (0, 8, 16))


def scaled_problems(view, what, points, colour):
    problems = []
    for x, y in points:
        found = view.rgb(x, y)
        if not near(found, colour):
            problems.append(f"{what}: the picture's ({x}, {y}) shows {found:06X} at {view.at(x, y)}, not {colour:06X}")
    return problems


def scaled_button_problems(view, name, button):
    """A scaled button: the middle of its border bands and of its face, away from the blurred edges."""
    left, top, width, height = button
    right, bottom = left + width, top + height
    problems = scaled_problems(view, f'"{name}" border', [(left + 5, top + 4), (right - 5, bottom - 4),
                                                          (left + 6, top + 35), (right - 6, top + 35)], BORDER)
    problems += scaled_problems(view, f'"{name}" face', [(left + 24, top + 15), (right - 24, top + 15),
                                                         (left + 24, bottom - 14)], FACE)
    for x, y in ((left - 6, top + 35), (right + 6, top + 35)):
        if near(view.rgb(x, y), BORDER) or near(view.rgb(x, y), FACE):
            problems.append(f'"{name}" reaches beyond its edge at the picture\'s ({x}, {y})')
    return problems


def bars_problems(view):
    """Black bars fill the window beside a picture whose shape differs from the window's."""
    frame = view.frame
    problems = []
    if view.top >= 4:
        for y in (1, int(view.top) - 2, frame.height - int(view.top) + 2, frame.height - 2):
            if frame.rgb(frame.width // 2, y) != BLACK:
                problems.append(f"no black bar at the window's ({frame.width // 2}, {y})")
    if view.left >= 4:
        for x in (1, int(view.left) - 2, frame.width - int(view.left) + 2, frame.width - 2):
            if frame.rgb(x, frame.height // 2) != BLACK:
                problems.append(f"no black bar at the window's ({x}, {frame.height // 2})")
    return problems


def scaled_buttons_problems(frame, buttons):
    view = ScaledView(frame)
    problems = bars_problems(view)
    for name, button in buttons.items():
        problems += scaled_button_problems(view, name, button)
    return problems


def scaled_troop_at(frame, column, row):
    """1 when the scaled cell shows a blue troop, else 0."""
    view = ScaledView(frame)
    x, y = cell_corner(column, row)
    left, top = view.at(x + 6, y + 6)
    right, bottom = view.at(x + 34, y + 34)
    return 1 if frame.count(left, top, right, bottom, bluish) >= 20 else 0


def play_resized(player):
    p = player
    game, window = p.game, p.window
    p.wait_for("the start menu", start_menu_problems)

    def resize(width, height):
        window.resize(width, height)
        deadline = time.monotonic() + 10
        while (window.width, window.height) != (width, height):
            if time.monotonic() > deadline:
                raise Failure(f"the window is {window.width} x {window.height} after resizing it to "
                              f"{width} x {height}", window.grab())
            time.sleep(0.05)
            window.refresh()

    def scaled_click(x, y):
        p.click(*ScaledView(window.grab()).at(x, y))

    p.step("one and a half times the size: the start menu, Introduction and back")
    resize(1920, 1200)
    p.wait_for("the start menu scaled up", lambda f: scaled_buttons_problems(f, START_BUTTONS))
    scaled_click(*centre(INTRODUCTION))

    def introduction_problems(frame):
        view = ScaledView(frame)
        return (scaled_problems(view, "the introduction's background", [(1200, 100), (1000, 400), (1200, 700)],
                                LIGHT_GREEN) + scaled_button_problems(view, "Menu", INTRO_MENU))
    p.wait_for("the introduction scaled up", introduction_problems)
    scaled_click(*centre(INTRO_MENU))
    p.wait_for("the start menu scaled up again", lambda f: scaled_buttons_problems(f, START_BUTTONS))

    p.step("narrower: bars above and below, a click on a bar, New Game, a move, pause, Exit")
    resize(1000, 800)
    frame = p.wait_for("the start menu between bars", lambda f: scaled_buttons_problems(f, START_BUTTONS))
    view = ScaledView(frame)
    # Where "Exit" stands in the unscaled picture, the window now shows the bar below the picture.
    if view.at(0, 799)[1] >= 735:
        raise Failure(f"the picture reaches down to {view.at(0, 799)}: no bar where the unscaled Exit is")
    p.click(640, 740)
    time.sleep(0.5)
    if game.process.poll() is not None:
        raise Failure("a click on the bar below the picture ended the program, as if on Exit")
    p.wait_for("the start menu still, after a click on the bar", lambda f: scaled_buttons_problems(f, START_BUTTONS))
    scaled_click(*centre(NEW_GAME))

    def box_problems(frame):
        return scaled_problems(ScaledView(frame), "the white text box", [(460, 306), (820, 324), (640, 315)], WHITE)
    p.wait_for("the map-name screen between bars", box_problems)
    window.type("duel.txt")
    window.key("Return")
    p.wait_until("the tank in the scaled battle", lambda f: scaled_troop_at(f, *TANK_START) == 1)
    scaled_click(*cell_centre(*TANK_START))
    scaled_click(*cell_centre(14, 9))
    p.wait_until("the tank one cell on", lambda f: scaled_troop_at(f, 14, 9) == 1 and scaled_troop_at(f, *TANK_START) == 0)
    window.key("p")
    p.wait_for("the pause menu between bars", lambda f: scaled_buttons_problems(f, PAUSE_BUTTONS))
    scaled_click(*centre(PAUSE_EXIT))
    p.wait_for("the start menu after the battle", lambda f: scaled_buttons_problems(f, START_BUTTONS))
    scaled_click(*centre(EXIT))
    status = game.wait_exit()
    check_console(game.console(), status)


if __name__ == "__main__":
    sys.exit(main())
