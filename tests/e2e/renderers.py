#!/usr/bin/env python3
"""The renderer the game chooses in a real X window (Xvfb), against the ones a player can ask for with
SDL_RENDER_DRIVER: where the OpenGL on offer is a software rasteriser, as under Xvfb, the game draws
with SDL's software renderer, which starts no rasteriser threads; a player's SDL_RENDER_DRIVER=opengl
still gets OpenGL, with its threads; and all three show the start menu and the map-name screen with
the same pixels.

    renderers.py --game build/game --work SCRATCH
"""

import argparse
import os
import sys
import time

from desktop import Desktop, Failure, Skip
from game import scratch_copy
import play


def threads(process):
    return len(os.listdir(f"/proc/{process.pid}/task"))


def look(desktop, folder, renderer):
    """The start menu and the map-name screen as this renderer shows them, and the thread count."""
    player = play.Player(desktop, folder, renderer=renderer)
    try:
        # Well before the start menu's first change of picture, three seconds after the start.
        start = player.wait_for("the start menu", play.start_menu_problems, steady=True)
        count = threads(player.game.process)
        player.press(play.NEW_GAME)
        prompt = player.wait_for("the map-name screen", play.text_entry_problems, steady=True)
        # The screen has nothing left to draw: a later look is the same picture.
        time.sleep(0.3)
        if player.window.grab().data != prompt.data:
            raise Failure("the map-name screen changed while nothing happened", prompt)
        return start, prompt, count
    finally:
        player.game.stop()


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--game", required=True, help="the game folder (build/game)")
    parser.add_argument("--work", required=True, help="a scratch folder, emptied first")
    args = parser.parse_args()
    work = os.path.abspath(args.work)
    folder = scratch_copy(os.path.abspath(args.game), os.path.join(work, "game"))
    try:
        desktop = Desktop(os.path.join(work, "x"))
    except Skip as reason:
        if os.environ.get("CI", "").lower() == "true":
            print(f"FAILED: no X server for the end-to-end run under CI: {reason}")
            return 1
        print(f"SKIPPED: no X server can be started here: {reason}")
        return play.SKIPPED
    # The player's own choice must not leak in from the environment of the test.
    os.environ.pop("SDL_RENDER_DRIVER", None)
    os.environ.pop("SDL_FRAMEBUFFER_ACCELERATION", None)
    try:
        chosen = look(desktop, folder, None)
        software = look(desktop, folder, "software")
        opengl = look(desktop, folder, "opengl")
        print(f"threads: chosen {chosen[2]}, software {software[2]}, opengl {opengl[2]}")
        if chosen[2] != software[2]:
            raise Failure(f"the chosen renderer runs {chosen[2]} threads where the software one runs {software[2]}")
        if opengl[2] <= software[2]:
            raise Failure(f"SDL_RENDER_DRIVER=opengl runs {opengl[2]} threads, no more than the software "
                          f"renderer's {software[2]}: the player's choice was not taken")
        for name, index in (("start menu", 0), ("map-name screen", 1)):
            if chosen[index].data != software[index].data:
                raise Failure(f"the {name} differs between the chosen and the software renderer", chosen[index])
            if opengl[index].data != software[index].data:
                raise Failure(f"the {name} differs between OpenGL and the software renderer", opengl[index])
        print("passed")
        return 0
    except Failure as failure:
        print(f"FAILED: {failure}")
        return 1
    finally:
        desktop.close()


if __name__ == "__main__":
    sys.exit(main())
