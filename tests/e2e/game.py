"""The game program run from a scratch copy of the game folder, with a saves/ folder of its own."""

import os
import shutil
import subprocess
import time

from desktop import Failure

TITLE = "My Demonstration Program : Size 1280 x 800"


def scratch_copy(game_dir, folder):
    """Copies the program, its pictures, maps and fonts; saves/ is a link, as in the game folder, but to
    a new, empty folder in the scratch home, never to the player's own."""
    if os.path.exists(folder):
        shutil.rmtree(folder)
    os.makedirs(folder)
    for name in os.listdir(game_dir):
        source = os.path.join(game_dir, name)
        target = os.path.join(folder, name)
        if name == "saves":
            continue
        if os.path.isdir(source):
            shutil.copytree(source, target, symlinks=False)
        else:
            shutil.copy2(source, target)
    # Anything the program might keep in the player's home lands in the scratch folder instead.
    saves = os.path.join(folder, "home", ".local", "share", "velkorum", "saves")
    os.makedirs(saves)
    os.symlink(saves, os.path.join(folder, "saves"))
    return folder


class Game:
    def __init__(self, folder, display, renderer=None):
        self.folder = folder
        self.console_path = os.path.join(folder, "console.txt")
        home = os.path.join(folder, "home")
        environment = dict(os.environ)
        if renderer:
            environment["SDL_RENDER_DRIVER"] = renderer
        if renderer == "software":
            # Otherwise SDL opens an OpenGL context all the same, to see whether the driver is fast.
            environment["SDL_FRAMEBUFFER_ACCELERATION"] = "0"
        environment.update(DISPLAY=display, SDL_VIDEODRIVER="x11", SDL_AUDIODRIVER="dummy", HOME=home,
                           XDG_DATA_HOME=os.path.join(home, ".local", "share"))
        suppressions = os.path.join(os.path.dirname(os.path.abspath(__file__)), "system-leaks.supp")
        environment["LSAN_OPTIONS"] = ":".join(
            filter(None, [environment.get("LSAN_OPTIONS"), f"suppressions={suppressions}", "print_suppressions=0"]))
        self.console_file = open(self.console_path, "wb")
        self.process = subprocess.Popen([os.path.join(folder, "velkorum")], cwd=folder, env=environment,
                                        stdout=self.console_file, stderr=subprocess.STDOUT,
                                        stdin=subprocess.DEVNULL)

    def console(self):
        with open(self.console_path, "rb") as f:
            return f.read().decode("latin-1")

    def wait_console(self, line, timeout=20, after=0):
        """Waits until the console shows the whole line (past the first `after` characters)."""
        deadline = time.monotonic() + timeout
        while True:
            text = self.console()
            at = ("\n" + text).find("\n" + line + "\n", after)
            if at >= 0:
                return at + len(line) + 1
            if self.process.poll() is not None and at < 0:
                raise Failure(f"the program ended (status {self.process.returncode}) before printing "
                              f"{line!r}; its console:\n{text[-2000:]}")
            if time.monotonic() > deadline:
                raise Failure(f"the console did not show {line!r} within {timeout} s; it ends with:\n"
                              f"{text[-2000:]}")
            time.sleep(0.05)

    def wait_exit(self, timeout=30):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure(f"the program did not end within {timeout} s")

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        self.console_file.close()
