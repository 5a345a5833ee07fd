#!/usr/bin/env python3
"""The editor on a real X server with a window manager: ownership, stacking, minimise and
restore, the active window after start, repaint on uncover, placement on small screens,
and the file-name dialog as a user types into it.

Each session starts Xvfb (its display chosen with -displayfd) and openbox, runs the
editor, and ends all three by process id. Every wait is for a condition, with a timeout.

Usage: desktop_test.py PATH-TO-VOXTREL [unittest arguments]
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import unittest

VOXTREL = None
TIMEOUT = 60.0

AUX_NAMES = ["Дерево вершин", "Просмотр объекта", "Дерево граней", "Менюшка"]
DRAWING_NAMES = ["Voxtrel", "Дерево вершин", "Просмотр объекта", "Дерево граней"]
# Where each window's show command is in the main window's menu: the Right keys from
# "Файл" to its pull-down (one more for "Объект", whose first item opens a submenu), and
# the item in it, separators not counted.
SHOW_COMMANDS = {"Менюшка": (4, 4), "Дерево вершин": (4, 0), "Дерево граней": (4, 2),
                 "Просмотр объекта": (3, 0)}
# The screens the file-name dialog checks run on: a large one, and one at scale 2.
SCREENS = [(1920, 1080, None), (2560, 1600, 2)]
SQUARE = "KWDR\r\n4 1\r\n0 0 0\r\n100 0 0\r\n100 100 0\r\n0 100 0\r\n1 2 3 4\r\n"


def wait_for(condition, what, timeout=TIMEOUT):
    """Polls `condition` until it gives a true value, which is returned."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise AssertionError("timed out waiting for " + what)
        time.sleep(0.02)


class Session:
    """Xvfb, openbox and the editor, started here and ended here by pid."""

    def __init__(self, width, height, scale=None, args=(), files=None):
        self.width, self.height = width, height
        self.args = list(args)
        self.scale = scale or 1
        self.dir = tempfile.mkdtemp(prefix="voxtrel-desktop-")
        for name, content in (files or {}).items():
            with open(os.path.join(self.dir, name), "w") as f:
                f.write(content)
        self.procs = []
        try:
            self._start(scale)
        except BaseException:
            self.close()
            raise

    def _start(self, scale):
        read_fd, write_fd = os.pipe()
        xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0",
             "%dx%dx24" % (self.width, self.height), "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(xvfb)
        os.close(write_fd)
        with os.fdopen(read_fd) as pipe:
            number = pipe.readline().strip()
        if not number:
            raise RuntimeError("Xvfb did not start")
        self.env = {k: v for k, v in os.environ.items()
                    if not k.startswith("QT_") and k not in ("WAYLAND_DISPLAY", "LANGUAGE")}
        # The user's folders of this session only: its recovery file and recent files.
        self.env.update(DISPLAY=":" + number, QT_QPA_PLATFORM="xcb", LC_ALL="C.UTF-8",
                        XDG_STATE_HOME=os.path.join(self.dir, "state"),
                        XDG_DATA_HOME=os.path.join(self.dir, "data"))
        self.procs.append(subprocess.Popen(
            ["openbox", "--sm-disable"], env=self.env, stdout=subprocess.DEVNULL,
            stderr=subprocess.DEVNULL))
        wait_for(lambda: "_NET_SUPPORTING_WM_CHECK(WINDOW)" in self.xprop("-root"),
                 "openbox to manage the screen")
        # xdotool's first key on a new server changes the keyboard map, and openbox then
        # takes its key bindings off and puts them back: a key sent meanwhile misses them.
        # Sent before the editor starts, that is over before openbox manages its windows,
        # since it handles what the server tells it in order.
        self.xdotool("key", "shift")
        app_env = dict(self.env)
        if scale:
            app_env["QT_SCALE_FACTOR"] = str(scale)
        self.app = subprocess.Popen([VOXTREL] + self.args, env=app_env, cwd=self.dir,
                                    stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        self.procs.append(self.app)
        # Start-up on a loaded machine may take a while; an editor that ended fails at once.
        try:
            self.windows = wait_for(self._five_windows, "the five windows", timeout=4 * TIMEOUT)
        except AssertionError as e:
            raise AssertionError("%s; managed: %s" % (e, sorted(self.clients()))) from None
        for name in self.windows:
            wait_for(lambda: self.viewable(name), name + " on screen")

    def close(self):
        for proc in reversed(self.procs):
            if proc.poll() is None:
                proc.send_signal(signal.SIGTERM)
                try:
                    proc.wait(timeout=5)
                except subprocess.TimeoutExpired:
                    proc.kill()
                    proc.wait()
        shutil.rmtree(self.dir, ignore_errors=True)

    # ---- reading the screen ----

    def run(self, *args):
        return subprocess.run(args, env=self.env, capture_output=True, text=True).stdout

    def xprop(self, *args):
        return self.run("xprop", *args)

    def ids(self, prop):
        line = self.xprop("-root", prop)
        if "#" not in line:
            return []
        return [int(w.strip(), 16) for w in line.split("#", 1)[1].split(",") if w.strip()]

    def name(self, window):
        return self.run("xdotool", "getwindowname", str(window)).rstrip("\n")

    def clients(self):
        """Managed windows by name, in the window manager's list."""
        return {self.name(w): w for w in self.ids("_NET_CLIENT_LIST")}

    def _five_windows(self):
        if self.app.poll() is not None:
            raise AssertionError("the editor ended with status %d before its five windows "
                                 "were up" % self.app.returncode)
        found = self.clients()
        return found if all(n in found for n in ["Voxtrel"] + AUX_NAMES) else None

    def stacking(self):
        """Managed windows, bottom first."""
        return self.ids("_NET_CLIENT_LIST_STACKING")

    def active(self):
        ids = self.ids("_NET_ACTIVE_WINDOW")
        return ids[0] if ids else None

    def info(self, window):
        values = {}
        for line in self.run("xwininfo", "-id", str(window)).splitlines():
            key, _, value = line.strip().partition(":")
            values[key] = value.strip()
        return values

    def popups(self):
        """The windows on screen that the window manager does not manage: menus."""
        found = set()
        for line in self.run("xwininfo", "-root", "-children").splitlines():
            word = line.strip().split(" ", 1)[0]
            if word.startswith("0x"):
                i = self.info(int(word, 16))
                if i.get("Map State") == "IsViewable" and i.get("Override Redirect State") == "yes":
                    found.add(int(word, 16))
        return found

    def viewable(self, name):
        return self.info(self.windows[name]).get("Map State") == "IsViewable"

    def iconic(self, name):
        return "Iconic" in self.xprop("-id", str(self.windows[name]), "WM_STATE")

    def client_rect(self, name):
        """The window's client area on screen: x, y, width, height in device pixels."""
        return self.window_rect(self.windows[name])

    def window_rect(self, window):
        i = self.info(window)
        return (int(i["Absolute upper-left X"]), int(i["Absolute upper-left Y"]),
                int(i["Width"]), int(i["Height"]))

    def frame_rect(self, name):
        """The whole frame the window manager draws, title bar included."""
        x, y, w, h = self.client_rect(name)
        left, right, top, bottom = self.frame_extents(self.windows[name])
        return x - left, y - top, w + left + right, h + top + bottom, top

    def frame_extents(self, window):
        """What the window manager's frame adds left, right, above and below."""
        line = self.xprop("-id", str(window), "_NET_FRAME_EXTENTS")
        return [int(v) for v in line.split("=", 1)[1].split(",")]

    def light_title_pixels(self, window):
        """How many pixels of the window's title bar are near white: the caption's letters,
        and the frame's icon and buttons."""
        x, y, w, h = self.window_rect(window)
        left, right, top, bottom = self.frame_extents(window)
        raw = subprocess.run(
            ["import", "-window", "root", "-crop",
             "%dx%d+%d+%d" % (w + left + right, top - 2, x - left, y - top + 1),
             "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout
        return sum(1 for i in range(0, len(raw) - 2, 3) if min(raw[i:i + 3]) >= 235)

    def settled(self, read, what, other_than=None):
        """Waits until `read` gives the same value twice in a row (and not `other_than`, the
        value before a change that must show), and returns it."""
        values = []
        def steady():
            values.append(read())
            return len(values) > 1 and values[-1] == values[-2] and values[-1] != other_than
        wait_for(steady, what)
        return values[-1]

    def menu_height(self):
        """The main window's menu bar: the rows above the first one of the white drawing
        surface, read at the right end, where the bar has no item."""
        w, h, raw = self.pixels("Voxtrel")
        x = w - 3
        for y in range(h):
            if raw[(y * w + x) * 3:(y * w + x) * 3 + 3] == b"\xff\xff\xff":
                return y
        raise AssertionError("no drawing surface below the menu bar")

    def drawing_box(self, name, skip_top=0):
        """The box of the pen-drawn pixels of the client area below its top `skip_top`
        rows, in client pixels (left, top, right, bottom), or None."""
        w, h, raw = self.pixels(name)
        xs, ys = [], []
        for y in range(skip_top, h):
            row = raw[y * w * 3:(y + 1) * w * 3]
            for x in range(w):
                r, g, b = row[3 * x], row[3 * x + 1], row[3 * x + 2]
                if min(r, g, b) < 128 and r + g + b < 400:
                    xs.append(x)
                    ys.append(y)
        return (min(xs), min(ys), max(xs), max(ys)) if xs else None

    def pixels(self, name):
        """The client area as the screen shows it: width, height, RGB bytes row by row."""
        x, y, w, h = self.client_rect(name)
        raw = subprocess.run(
            ["import", "-window", "root", "-crop", "%dx%d+%d+%d" % (w, h, x, y),
             "-depth", "8", "rgb:-"], env=self.env, capture_output=True).stdout
        if len(raw) != w * h * 3:
            raise AssertionError("screen grab of %d bytes for %dx%d" % (len(raw), w, h))
        return w, h, raw

    def dark_pixels(self, name, skip_top=0):
        """How many pixels of the client area below its top `skip_top` rows are drawn in a
        pen (black, red or blue: one channel at most half bright)."""
        w, h, raw = self.pixels(name)
        start = skip_top * self.scale * w * 3
        channels = [raw[start + c::3] for c in range(3)]
        return sum(1 for r, g, b in zip(*channels) if min(r, g, b) < 128 and r + g + b < 400)

    def coloured_pixels(self, name, channels):
        """How many pixels of the client area are of one pen colour: `channels` says which
        of red, green and blue are bright (1) and which dark (0)."""
        _, _, raw = self.pixels(name)
        count = 0
        for i in range(0, len(raw), 3):
            if all((raw[i + c] > 150) if on else (raw[i + c] < 100)
                   for c, on in enumerate(channels)):
                count += 1
        return count

    # ---- acting as the user ----

    def xdotool(self, *args):
        subprocess.run(("xdotool",) + args, env=self.env, check=True,
                       stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)

    def click(self, name, x, y):
        """A left click at client point (x, y), in the program's own (logical) pixels."""
        cx, cy, _, _ = self.client_rect(name)
        self.xdotool("mousemove", str(cx + x * self.scale), str(cy + y * self.scale),
                     "click", "1")

    def activate(self, window):
        self.xdotool("windowactivate", str(window))
        wait_for(lambda: self.active() == window, "window %#x to be active" % window)

    def new_window(self, title, before):
        """Waits for a managed window named `title` that was not in `before`."""
        def find():
            for w in self.ids("_NET_CLIENT_LIST"):
                if w not in before and self.name(w) == title:
                    return w
            return None
        return wait_for(find, "a window \"%s\"" % title)

    def gone(self, window):
        return window not in self.ids("_NET_CLIENT_LIST")

    def choose_file_menu(self, rows_down):
        """Opens "Файл" with the mouse and takes the item `rows_down` below the top."""
        self.activate(self.windows["Voxtrel"])
        before = self.popups()
        self.click("Voxtrel", 20, self.menu_height() // (2 * self.scale))
        # Keys typed before the pull-down is up would go to the window under it.
        wait_for(lambda: self.popups() - before, "the File menu to open")
        self.xdotool("key", *(["Down"] * rows_down), "Return")

    def show_command_while_minimised(self, name):
        """Minimises `name` through the window manager, then gives its show command from
        the main window's menu, whose item is highlighted before and taken after."""
        menu, item = SHOW_COMMANDS[name]
        self.activate(self.windows["Voxtrel"])
        before = self.popups()
        self.click("Voxtrel", 20, self.menu_height() // (2 * self.scale))
        wait_for(lambda: self.popups() - before, "the menu to open")
        # Right opens the next pull-down (or the submenu) with its first item highlighted.
        for _ in range(menu):
            before = self.popups()
            self.xdotool("key", "Right")
            wait_for(lambda: self.popups() - before, "the next pull-down to open")
        if item:
            self.xdotool("key", *(["Down"] * item))
        self.xdotool("windowminimize", str(self.windows[name]))
        wait_for(lambda: self.iconic(name), name + " minimised")
        self.xdotool("key", "Return")

    def save_as(self, typed, saved):
        """Saves through "Сохранить...", typing `typed` into the dialog, and gives the bytes
        of the file `saved` (in the session's folder) once it is written."""
        before = set(self.ids("_NET_CLIENT_LIST"))
        self.choose_file_menu(3)
        dialog = self.new_window("File Save As", before)
        self.type_into(dialog, typed)
        path = os.path.join(self.dir, saved)
        wait_for(lambda: os.path.exists(path), saved + " to be saved")
        wait_for(lambda: self.gone(dialog), "the save dialog to close")
        with open(path, "rb") as f:
            return f.read()

    def type_into(self, window, text):
        """Types `text` over whatever the focused field holds, then Enter."""
        self.activate(window)
        self.xdotool("key", "ctrl+a")
        self.xdotool("type", "--delay", "5", text)
        self.xdotool("key", "Return")


def palette_button_center(entry):
    """Entry k of the palette stands in column k / 5 and row k % 5, 60 x 40, 1 apart."""
    return 61 * (entry // 5) + 30, 41 * (entry % 5) + 20


class DesktopTest(unittest.TestCase):
    session = None

    def start(self, width=1920, height=1080, scale=None):
        self.session = Session(width, height, scale)
        self.addCleanup(self.session.close)
        return self.session

    def assert_owned_and_above(self, s):
        main = s.windows["Voxtrel"]
        for name in AUX_NAMES:
            line = s.xprop("-id", str(s.windows[name]), "WM_TRANSIENT_FOR")
            self.assertIn("#", line, name + " has no owner")
            self.assertEqual(int(line.split("#")[1], 16), main, name + " owned by another")
        stack = s.stacking()
        for name in AUX_NAMES:
            self.assertGreater(stack.index(s.windows[name]), stack.index(main),
                               name + " below the main window")

    # The main window is the active one after start, so the first Alt+F4 ends
    # the program.
    def test_the_main_window_is_active_after_start(self):
        s = self.start()
        main = s.windows["Voxtrel"]
        self.assertEqual(s.active(), main)
        s.xdotool("key", "alt+F4")
        wait_for(lambda: main not in s.ids("_NET_CLIENT_LIST"), "the main window to close")
        # Ending includes the leak check of a sanitizer build, which takes its time.
        wait_for(lambda: s.app.poll() is not None, "the program to end", timeout=4 * TIMEOUT)
        self.assertEqual(s.app.returncode, 0)

    # Owned windows, above their owner, minimised and restored with it.
    def test_owned_windows_follow_the_main_window(self):
        s = self.start()
        main = s.windows["Voxtrel"]
        self.assert_owned_and_above(s)
        s.activate(s.windows["Дерево вершин"])
        s.activate(main)
        self.assert_owned_and_above(s)

        s.xdotool("windowminimize", str(main))
        for name in AUX_NAMES:
            wait_for(lambda: not s.viewable(name), name + " hidden with the main window")
        s.xdotool("windowactivate", str(main))
        for name in ["Voxtrel"] + AUX_NAMES:
            wait_for(lambda: s.viewable(name), name + " back with the main window")
        self.assert_owned_and_above(s)

    # A minimised window comes back through its show command.
    def test_show_commands_bring_a_minimised_window_back(self):
        s = self.start()
        for name, entry in [("Дерево вершин", 8), ("Дерево граней", 9)]:
            s.xdotool("windowminimize", str(s.windows[name]))
            wait_for(lambda: s.iconic(name), name + " minimised")
            # A window manager that minimises the owner with its owned window: the user
            # restores the main window first.
            if not s.viewable("Менюшка"):
                s.activate(s.windows["Voxtrel"])
            # Painted: the program knows the palette is on screen again.
            wait_for(lambda: s.viewable("Менюшка") and s.dark_pixels("Менюшка") > 100,
                     "the palette back on screen")
            s.click("Менюшка", *palette_button_center(entry))
            wait_for(lambda: s.viewable(name) and not s.iconic(name),
                     name + " shown by its palette button")
            wait_for(lambda: s.active() == s.windows[name], name + " activated")

    # A show command brings its window back whatever was minimised before it, even while
    # the window manager has every window minimised (openbox minimises an owned window with
    # its owner and the other owned ones).
    def test_show_commands_after_other_windows_were_minimised(self):
        for second in ["Дерево вершин", "Дерево граней", "Просмотр объекта"]:
            with self.subTest(second=second):
                s = Session(1920, 1080)
                try:
                    for name in ["Менюшка", second]:
                        s.show_command_while_minimised(name)
                        for other in ["Voxtrel"] + AUX_NAMES:
                            wait_for(lambda: s.viewable(other) and not s.iconic(other),
                                     "%s back after the show command of %s" % (other, name))
                        wait_for(lambda: s.active() == s.windows[name], name + " activated")
                finally:
                    s.close()

    # A box's or a dialog's caption is shown whole beside the frame's buttons: its title bar
    # has as many light pixels (letters, icon, buttons) as the main window's under the same
    # caption, which is wide enough for it.
    def test_captions_are_shown_whole(self):
        s = self.start()
        main = s.windows["Voxtrel"]
        original = s.name(main)

        def whole(caption):
            # The title as drawn under the original caption, so that the new one is known
            # drawn by its count, however long the window manager takes.
            s.activate(main)
            before = s.settled(lambda: s.light_title_pixels(main), "the main window's title")
            s.xprop("-id", str(main), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", caption)
            s.activate(main)
            wait_for(lambda: s.name(main) == caption, "the main window renamed")
            pixels = s.settled(lambda: s.light_title_pixels(main), "the main window's new title",
                               other_than=before)
            s.xprop("-id", str(main), "-f", "_NET_WM_NAME", "8u", "-set", "_NET_WM_NAME", original)
            self.assertGreater(pixels, 0)
            return pixels

        def check(caption, before, expected):
            window = s.new_window(caption, before)
            s.activate(window)
            # A title cut short never reaches the count of the whole caption.
            wait_for(lambda: s.light_title_pixels(window) == expected,
                     caption + " shown whole (%d light pixels)" % expected)
            return window

        caption = "Подтверждение создания объекта"
        expected = whole(caption)
        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(1)
        for box in ["question", "answer"]:
            window = check(caption, before, expected)
            s.xdotool("key", "Return")
            wait_for(lambda: s.gone(window), "the %s box to close" % box)
        for entry, caption in [(4, "Добавление новой грани объекта"), (0, "Создание новой вершины")]:
            expected = whole(caption)
            before = set(s.ids("_NET_CLIENT_LIST"))
            s.click("Менюшка", *palette_button_center(entry))
            dialog = check(caption, before, expected)
            s.xdotool("key", "Escape")
            wait_for(lambda: s.gone(dialog), caption + " to close")

    # The file-name dialog as typed into, and a failed open right after
    # start-up, which leaves an empty object that a save writes.
    def test_file_name_dialog_and_a_failed_first_open(self):
        for screen in SCREENS:
            with self.subTest(screen=screen):
                self.file_name_dialog_and_a_failed_first_open(self.start(*screen))

    def file_name_dialog_and_a_failed_first_open(self, s):
        with open(os.path.join(s.dir, "notes.txt"), "w") as f:
            f.write("not an object\n")

        # Open kind: a typed pattern re-lists (no box, the dialog stays), a missing name
        # is the answer and the loader reports it.
        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(2)
        dialog = s.new_window("File Open", before)
        s.type_into(dialog, "*.txt")
        s.type_into(dialog, "missing.wox")
        box = s.new_window("Error loading file", before | {dialog})
        self.assertTrue(s.gone(dialog), "the open dialog still open")
        others = [w for w in s.ids("_NET_CLIENT_LIST") if w not in before and w != box]
        self.assertEqual(others, [], "a box besides the loader's")
        s.activate(box)
        s.xdotool("key", "Return")
        wait_for(lambda: s.gone(box), "the loader's box to close")

        # Save kind: a typed pattern re-lists and saves nothing; the name typed after it
        # gets the pattern's extension, and the empty object is written.
        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(3)
        dialog = s.new_window("File Save As", before)
        s.type_into(dialog, "*.txt")
        s.type_into(dialog, "out")
        saved = os.path.join(s.dir, "out.wox")
        wait_for(lambda: s.gone(dialog), "the save dialog to close")
        self.assertFalse(os.path.exists(os.path.join(s.dir, "*.txt")), "saved as *.txt")
        wait_for(lambda: os.path.exists(saved), "out.wox to be saved")
        with open(saved, "rb") as f:
            self.assertEqual(f.read(), b"KWDR\r\n0 0\r\n")

    # The README's first object, step by step as it tells the user.
    def test_the_readme_walkthrough(self):
        s = self.start()
        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(1)
        for box in ["question", "answer"]:
            window = s.new_window("Подтверждение создания объекта", before)
            s.activate(window)
            s.xdotool("key", "Return")
            wait_for(lambda: s.gone(window), "the %s box to close" % box)

        # A dialog opens with its first tab stop, the button "Добавить", in focus; Tab goes
        # on in template order, through the second button to the fields.
        def fill(entry, caption, fields, values):
            before = set(s.ids("_NET_CLIENT_LIST"))
            s.click("Менюшка", *palette_button_center(entry))
            dialog = s.new_window(caption, before)
            s.activate(dialog)
            keys = ["Tab"]
            for i in fields:
                keys += ["Tab", "ctrl+a"] + list(str(values[i]))
            s.xdotool("key", *keys, "Return")
            wait_for(lambda: s.gone(dialog), caption + " to close")

        for vertex in [(0, 0, 0), (100, 0, 0), (100, 100, 0), (0, 100, 0)]:
            fill(0, "Создание новой вершины", [0, 1, 2], vertex)
        # The fields in tab order are the corners 2, 3, 4 and then 1.
        fill(4, "Добавление новой грани объекта", [1, 2, 3, 0], (1, 2, 3, 4))
        wait_for(lambda: s.dark_pixels("Voxtrel", s.menu_height() // s.scale) > 100,
                 "the square in the main window")
        wait_for(lambda: s.dark_pixels("Дерево вершин") > 100, "the numbered corners")

        s.activate(s.windows["Дерево граней"])
        s.click("Дерево граней", 70, 30)
        s.xdotool("key", "ctrl+a", "1")
        s.click("Дерево граней", 70, 65)
        wait_for(lambda: s.coloured_pixels("Дерево граней", (0, 0, 1)) > 100,
                 "the face drawn in blue")

        # The copy is drawn, in red, once it is turned; x turns it from any window.
        s.click("Менюшка", *palette_button_center(7))
        red = lambda: s.coloured_pixels("Просмотр объекта", (1, 0, 0))
        s.activate(s.windows["Voxtrel"])
        s.xdotool("key", "x")
        wait_for(lambda: red() > 100, "the rotation view's copy turned by x")
        turned = s.pixels("Просмотр объекта")
        s.xdotool("key", "y")
        wait_for(lambda: s.pixels("Просмотр объекта") != turned and red() > 100,
                 "the copy turned by y")

        self.assertEqual(s.save_as("square.wox", "square.wox"), SQUARE.encode())

    # An existing file that is no object file, opened right after start.
    def test_a_failed_first_open_leaves_an_empty_object(self):
        s = self.start()
        with open(os.path.join(s.dir, "notes.txt"), "w") as f:
            f.write("not an object\n")
        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(2)
        dialog = s.new_window("File Open", before)
        s.type_into(dialog, "notes.txt")
        box = s.new_window("Error loading file", before | {dialog})
        s.activate(box)
        s.xdotool("key", "Return")
        wait_for(lambda: s.gone(box), "the loader's box to close")

        # The save dialog starts from the opened path, whose extension a typed name gets.
        self.assertEqual(s.save_as("out", "out.txt"), b"KWDR\r\n0 0\r\n")

    # An uncovered window repaints. The open does not repaint the face tree, so
    # it keeps its empty picture until it is covered and uncovered.
    # (On a screen where the windows are cascaded the open dialog itself covers the face
    # tree, and its closing repaints it.)
    def test_an_uncovered_window_repaints(self):
        s = self.start()
        path = os.path.join(s.dir, "square.wox")
        with open(path, "w", newline="") as f:
            f.write(SQUARE)
        controls = 90  # the face tree's number field and button are above this row

        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(2)
        dialog = s.new_window("File Open", before)
        # The name within the dialog's folder (the session's, which holds few entries): a
        # whole path would have the name completion list the entries of every folder on the
        # way in a popup tall enough to cover the face tree, which its closing uncovers.
        s.type_into(dialog, os.path.basename(path))
        wait_for(lambda: s.gone(dialog), "the open dialog to close")
        wait_for(lambda: s.dark_pixels("Voxtrel") > 100, "the square in the main window")
        self.assertEqual(s.dark_pixels("Дерево граней", controls), 0,
                         "the face tree repainted by the open")

        fx, fy, _, _, _ = s.frame_rect("Дерево граней")
        vx, vy, _, _, _ = s.frame_rect("Дерево вершин")
        vt = s.windows["Дерево вершин"]
        s.activate(vt)  # raised above the face tree
        s.xdotool("windowmove", str(vt), str(fx), str(fy))
        wait_for(lambda: s.frame_rect("Дерево вершин")[:2] == (fx, fy), "the cover")
        s.xdotool("windowmove", str(vt), str(vx), str(vy))
        wait_for(lambda: s.frame_rect("Дерево вершин")[:2] == (vx, vy), "the uncover")
        wait_for(lambda: s.dark_pixels("Дерево граней", controls) > 100,
                 "the face tree repainted with the square after the uncover")

    # An STL cube of side 1, imported from the menu with the dialog's own scale: six faces
    # filling the main window's drawing; exported again as OBJ, its six quads.
    def test_import_and_export_from_the_file_menu(self):
        s = self.start()
        corners = [(0, 0, 0), (0, 1, 0), (1, 1, 0), (1, 0, 0), (0, 0, 1), (1, 0, 1), (1, 1, 1),
                   (0, 1, 1)]
        triangles = [(0, 1, 2), (0, 2, 3), (4, 5, 6), (4, 6, 7), (0, 3, 5), (0, 5, 4),
                     (3, 2, 6), (3, 6, 5), (2, 1, 7), (2, 7, 6), (1, 0, 4), (1, 4, 7)]
        with open(os.path.join(s.dir, "cube.stl"), "w") as f:
            f.write("solid cube\n")
            for t in triangles:
                f.write("facet normal 0 0 0\nouter loop\n")
                for c in t:
                    f.write("vertex %d %d %d\n" % corners[c])
                f.write("endloop\nendfacet\n")
            f.write("endsolid cube\n")

        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(4)
        dialog = s.new_window("File Open", before)
        s.type_into(dialog, "cube.stl")
        imported = s.new_window("Импорт модели", before | {dialog})
        s.activate(imported)
        s.xdotool("key", "Return")
        wait_for(lambda: s.gone(imported), "the import dialog to close")
        wait_for(lambda: s.dark_pixels("Voxtrel") > 1000, "the cube in the main window")
        w, h, raw = s.pixels("Voxtrel")
        rows = [y for y in range(s.menu_height(), h)
                if any(max(raw[(y * w + x) * 3:(y * w + x) * 3 + 3]) < 128 for x in range(w))]
        self.assertGreaterEqual(rows[-1] - rows[0], 430 * s.scale, "the cube fills the drawing")

        before = set(s.ids("_NET_CLIENT_LIST"))
        s.choose_file_menu(5)
        dialog = s.new_window("File Save As", before)
        s.type_into(dialog, "cube")
        # The cube was imported at a scale: it goes back in the units of its file by default.
        units = s.new_window("Экспорт модели", before | {dialog})
        s.activate(units)
        s.xdotool("key", "Return")
        exported = os.path.join(s.dir, "cube.obj")
        wait_for(lambda: os.path.exists(exported), "cube.obj to be written")
        with open(exported) as f:
            lines = f.readlines()
        faces = [line.split()[1:] for line in lines if line.startswith("f ")]
        self.assertEqual([len(face) for face in faces], [4] * 6)
        points = {tuple(round(float(c), 3) for c in line.split()[1:4])
                  for line in lines if line.startswith("v ")}
        # The cube of side 1, centred on the origin by the import.
        self.assertEqual(points, {tuple(c - 0.5 for c in p) for p in corners})

    # Placement from the screen's available geometry.
    def check_placement(self, s, tiled):
        screen = (0, 0, s.width, s.height)
        frames = {}
        for name in ["Voxtrel"] + AUX_NAMES:
            x, y, w, h, top = s.frame_rect(name)
            frames[name] = (x, y, w, h)
            self.assertTrue(x >= 0 and y >= 0 and x + w <= s.width and y + h <= s.height,
                            "%s at %s is not inside %s" % (name, frames[name], screen))
        for name in DRAWING_NAMES:
            cx, cy, cw, ch = s.client_rect(name)
            if name == "Voxtrel":
                cy += s.menu_height()
                ch -= s.menu_height()
            if tiled:
                self.assertEqual((cw, ch), (640 * s.scale, 480 * s.scale), name)
            else:
                self.assertTrue(cw >= 100 and ch >= 100, "%s is %dx%d" % (name, cw, ch))
        # Every title bar is on screen and not covered by a window stacked above it.
        stack = s.stacking()
        for name, (x, y, w, h) in frames.items():
            title = (x, y, w, s.frame_rect(name)[4])
            for other, rect in frames.items():
                if other != name and stack.index(s.windows[other]) > stack.index(s.windows[name]):
                    self.assertFalse(overlap(title, rect) and tiled,
                                     "%s covers the title bar of %s" % (other, name))
                    self.assertFalse(covers_left_end(rect, title),
                                     "%s hides all the title bar of %s" % (other, name))
        # The main window's menu bar stays in reach.
        mx, my, mw, _ = s.client_rect("Voxtrel")
        menu = (mx, my, mw, s.menu_height())
        for name in AUX_NAMES:
            self.assertFalse(overlap(menu, frames[name]), name + " covers the menu bar")
        # No window covers another, tiled or side by side.
        names = list(frames)
        for i, a in enumerate(names):
            for b in names[i + 1:]:
                self.assertFalse(overlap(frames[a], frames[b]), a + " overlaps " + b)

    # Work not saved is kept in the recovery file however the editor is ended, asking
    # nothing: by SIGTERM, and by the window manager's close (Alt+F4).
    def test_ending_keeps_unsaved_work(self):
        square = "v 0 0 0\nv 100 0 0\nv 100 100 0\nv 0 100 0\nf 1 2 3 4\n"
        for how in ["SIGTERM", "alt+F4"]:
            with self.subTest(how=how):
                s = Session(1920, 1080, args=["square.obj"], files={"square.obj": square})
                self.addCleanup(s.close)
                dialog = s.new_window("Импорт модели", set())
                s.activate(dialog)
                s.xdotool("key", "Return")
                wait_for(lambda: s.gone(dialog), "the import dialog to close")
                wait_for(lambda: s.dark_pixels("Voxtrel", s.menu_height()) > 100,
                         "the imported square")
                if how == "SIGTERM":
                    s.app.send_signal(signal.SIGTERM)
                else:
                    s.activate(s.windows["Voxtrel"])
                    s.xdotool("key", "alt+F4")
                wait_for(lambda: s.app.poll() is not None, "the program to end",
                         timeout=4 * TIMEOUT)
                self.assertEqual(s.app.returncode, 0)
                state = os.path.join(s.dir, "state", "voxtrel")
                with open(os.path.join(state, "unsaved.wox"), "rb") as f:
                    kept = f.read().split(b"\r\n")
                self.assertEqual(kept[0], b"KWDR")
                self.assertEqual(kept[1], b"4 1")
                with open(os.path.join(state, "unsaved.source")) as f:
                    self.assertEqual(f.read(), os.path.join(s.dir, "square.obj") + "\n")

    def test_placement_tiles_on_a_large_screen(self):
        s = self.start(1920, 1080)
        self.check_placement(s, tiled=True)

    def test_placement_on_small_screens(self):
        for width, height, scale in [(1366, 768, None), (1280, 1024, None), (2560, 1600, 2)]:
            with self.subTest(screen="%dx%d scale %s" % (width, height, scale)):
                s = Session(width, height, scale)
                try:
                    self.check_placement(s, tiled=False)
                    self.assert_owned_and_above(s)
                    self.assertEqual(s.active(), s.windows["Voxtrel"])
                finally:
                    s.close()


class SmallScreenViewTest(unittest.TestCase):
    """On a laptop screen an example object is shown whole in the fitted main window; the
    wheel zooms it and Home fits it again."""

    def test_the_example_is_whole_and_the_wheel_and_home_change_it(self):
        example = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                               "examples", "l-bracket.wox")
        for width, height in [(1366, 768), (1280, 1024)]:
            with self.subTest(screen="%dx%d" % (width, height)):
                s = Session(width, height, args=[os.path.abspath(example)])
                try:
                    self.check_view(s)
                finally:
                    s.close()

    def check_view(self, s):
        menu = s.menu_height()
        cx, cy, cw, ch = s.client_rect("Voxtrel")
        self.assertTrue(cx >= 0 and cy >= 0 and cx + cw <= s.width and cy + ch <= s.height,
                        "the main window's client area is off screen")
        fitted = wait_for(lambda: s.drawing_box("Voxtrel", menu), "the example drawn")
        left, top, right, bottom = fitted
        # Whole, clear of every edge, and filling most of the drawing area one way.
        self.assertTrue(left > 0 and top > menu and right < cw - 1 and bottom < ch - 1,
                        "the drawing %s is cut by the window's edge" % (fitted,))
        self.assertTrue(right - left > 0.6 * cw or bottom - top > 0.6 * (ch - menu),
                        "the drawing %s does not fill the window" % (fitted,))
        before = s.pixels("Voxtrel")

        # One notch up over the drawing's middle zooms about the cursor: a larger drawing.
        mx, my = (left + right) // 2, (top + bottom) // 2
        s.activate(s.windows["Voxtrel"])
        s.xdotool("mousemove", str(cx + mx), str(cy + my), "click", "4")
        zoomed = wait_for(lambda: s.pixels("Voxtrel") != before and s.drawing_box("Voxtrel", menu),
                          "the wheel to zoom")
        self.assertGreater(zoomed[2] - zoomed[0], right - left)

        # Home fits it again: the very pixels of the fit at start.
        s.xdotool("key", "Home")
        wait_for(lambda: s.pixels("Voxtrel") == before, "Home to fit the drawing again")


def overlap(a, b):
    ax, ay, aw, ah = a
    bx, by, bw, bh = b
    return ax < bx + bw and bx < ax + aw and ay < by + bh and by < ay + ah


def covers_left_end(rect, title):
    """Whether `rect` hides the left end of the title bar, where its caption begins."""
    x, y, w, h = rect
    tx, ty, tw, th = title
    return x <= tx and y <= ty and x + w >= tx + min(tw, 100) and y + h >= ty + th


if __name__ == "__main__":
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    missing = [t for t in ["Xvfb", "openbox", "xprop", "xwininfo", "xdotool", "import"]
               if not shutil.which(t)]
    if missing:
        sys.exit("missing " + ", ".join(missing) + ": run scripts/install-deps")
    VOXTREL = os.path.abspath(sys.argv.pop(1))
    unittest.main()
