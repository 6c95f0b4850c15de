#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Windows' own scaling, on its own platform (not Qt's offscreen one): at
# 125 %, 150 % and 200 % (the screen's dots per inch, 120, 144 and 192, set
# in a private Wine prefix as Windows' display settings set them) the real
# six windows that tst_scale.exe --dump builds take that ratio, every label
# breaks into the lines and the size it has at 100 %, and each picture is
# drawn from its 2x file; at every scale, 100 % included, no line of a
# label lies over another label's (Windows' fonts are not Linux's). And on
# screens of 1024 × 600, 1280 × 800 and 1366 × 768 at each of those
# scales, every window that tst_scale.exe --show puts on the screen lies,
# frame included, inside the work area as Windows reports it
# (win_styles.exe), at its designed place wherever that fits, else moved
# just enough to fit.
# Usage: scale_windows.py TST_SCALE_EXE LESSONS WIN_STYLES_EXE
#        (LESSONS as a Windows path)
import functools
import json
import os
import subprocess
import sys
import tempfile
import unittest

EXE, LESSONS, STYLES = os.path.abspath(sys.argv[1]), sys.argv[2], os.path.abspath(sys.argv[3])
DPI = {100: 96, 125: 120, 150: 144, 200: 192}
DPI_KEYS = ["HKCU\\Control Panel\\Desktop",
            "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"]
SCREENS = ["1024x600", "1280x800", "1366x768"]
DUMP_SCREEN = "1280x800"
XVFB = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "tools", "xvfb")


def wine_env(prefix):
    env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
    env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
               ZARVO_LESSONS=LESSONS, SDL_AUDIODRIVER="dummy")
    return env


def set_dpi(run, dpi):
    """Set the display settings of the next session."""
    for key in DPI_KEYS:
        run("wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD", "/d", str(dpi), "/f")


def quiet(env, *args):
    subprocess.run(list(args), env=env, stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL,
                   stderr=subprocess.DEVNULL, timeout=600)


def start_session(env):
    """Start Wine in the prefix, at its display settings, until end_session.
    Wine's server and the programs it starts with it (the desktop, the
    services) keep the output of the program that started them open until
    the server ends: here that is a program whose output goes nowhere, so
    the programs whose output is read end when they end."""
    quiet(env, "wineserver", "-p")
    quiet(env, "wine", "cmd", "/c", "exit")


def end_session(env):
    # The display settings take effect at the next start, as on Windows at
    # the next sign-in.
    quiet(env, "wineserver", "-k")
    quiet(env, "wineserver", "-w")


def places_here(percents, dump):
    """Run on this display, in the prefix of the environment, whose display
    settings are those of the first of `percents`: at each scale, in a
    session started at that scale, the windows tst_scale.exe --show shows
    and Windows' listing, and with `dump` first what tst_scale.exe --dump
    printed. The next scale is set before the session ends."""
    env = dict(os.environ)

    def run(*args, **kw):
        return subprocess.run(list(args), env=env, capture_output=True, timeout=600, **kw)
    found = {}
    try:
        for i, percent in enumerate(percents):
            start_session(env)
            found[percent] = {}
            if dump:
                done = run("wine", EXE, "--dump", cwd=os.path.dirname(EXE))
                found[percent]["dump"] = {"status": done.returncode,
                                          "out": done.stdout.decode("utf-8", "replace"),
                                          "err": repr(done.stderr[-2000:])}
            show = subprocess.Popen(["wine", EXE, "--show"], env=env, stdin=subprocess.PIPE,
                                    stdout=subprocess.PIPE, stderr=subprocess.DEVNULL,
                                    cwd=os.path.dirname(EXE))
            shown = show.stdout.readline()
            listing = run("wine", STYLES).stdout.decode("utf-8", "replace")
            show.stdin.close()
            show.wait(timeout=120)
            found[percent].update(shown=json.loads(shown), listing=listing)
            if i + 1 < len(percents):
                set_dpi(run, DPI[percents[i + 1]])
            end_session(env)
    finally:
        end_session(env)
    print(json.dumps(found))


@functools.cache
def observe():
    """In one private prefix: by screen and percent, what places_here found
    on a screen that size; and by percent, the dump of the six windows, made
    on DUMP_SCREEN (the screen tools/xvfb gives, on which CTest runs this)."""
    places, dumps = {}, {}
    with tempfile.TemporaryDirectory() as prefix:
        env = wine_env(prefix)

        def run(*args):
            return subprocess.run(list(args), env=env, capture_output=True, timeout=600)
        percents = list(DPI)
        quiet(env, "wineboot", "-i")
        set_dpi(run, DPI[percents[0]])
        run("wineserver", "-w")
        for screen in SCREENS:
            done = subprocess.run([XVFB, sys.executable, os.path.abspath(__file__), EXE, LESSONS,
                                   STYLES, "--places-here", ",".join(map(str, percents))]
                                  + (["--dump"] if screen == DUMP_SCREEN else []),
                                  env=dict(env, XVFB_SCREEN=screen + "x24"), capture_output=True,
                                  timeout=1200)
            assert done.returncode == 0, f"no places on {screen}: {done.stderr[-2000:]}"
            found = {int(p): r for p, r in json.loads(done.stdout).items()}
            places[screen] = found
            if screen == DUMP_SCREEN:
                dumps = {p: found[p].pop("dump") for p in DPI}
            # The next screen starts at the scale this one ended at.
            percents.reverse()
    return places, dumps


def places():
    """By screen and percent, what places_here found on a screen that size."""
    return observe()[0]


def dumps():
    """The dump of the six windows at each scale, by percent."""
    found = {}
    for percent, done in observe()[1].items():
        assert done["status"] == 0, f"the dump at {percent} % failed: {done['err']}"
        found[percent] = json.loads(done["out"])
    return found


class WindowsScaling(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.at = dumps()
        cls.labels = {p: {l["key"]: l["layout"] for l in d["labels"]} for p, d in cls.at.items()}
        cls.pictures = {p: {i["key"]: i["drawn"] for i in d["pictures"]} for p, d in cls.at.items()}

    def test_the_scale_takes_effect(self):
        for percent in DPI:
            with self.subTest(percent=percent):
                self.assertEqual(self.at[percent]["ratio"], percent / 100)
                self.assertEqual(list(self.labels[percent]), list(self.labels[100]))

    def test_labels_break_as_at_100(self):
        reference = self.labels[100]
        self.assertGreater(len(reference), 1000)
        for percent in (125, 150, 200):
            with self.subTest(percent=percent):
                differ = [f"{key}: {' | '.join(layout)}\n  at 100 %: {' | '.join(reference[key])}"
                          for key, layout in self.labels[percent].items() if layout != reference[key]]
                self.assertEqual(differ, [], f"{len(differ)} labels break otherwise, first: "
                                 + "\n".join(differ[:5]))

    def test_labels_apart(self):
        for percent in DPI:
            with self.subTest(percent=percent):
                self.assertEqual(self.at[percent]["overlaps"], [])

    def test_pictures_from_twice_files(self):
        for percent in DPI:
            with self.subTest(percent=percent):
                want = "2x" if percent > 100 else "1x"
                self.assertEqual({k: v for k, v in self.pictures[percent].items() if v != want}, {})


class WindowPlaces(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.at = places()

    def test_windows_inside_the_work_area(self):
        for screen, by_percent in self.at.items():
            for percent, found in by_percent.items():
                with self.subTest(screen=screen, percent=percent):
                    rects, area = {}, None
                    for line in found["listing"].splitlines():
                        fields = line.split("|")
                        if len(fields) < 6:
                            continue
                        rect = tuple(int(n) for n in fields[5].split())
                        if fields[0] == "work area":
                            area = rect
                        else:
                            rects[fields[4]] = rect
                    self.assertIsNotNone(area, found["listing"])
                    ratio = found["shown"]["ratio"]
                    windows = found["shown"]["windows"]
                    self.assertEqual(len(windows), 6)
                    for window in windows:
                        self.assertIn(window["handle"], rects, f"{window['name']} is not shown")
                        left, top, right, bottom = rects[window["handle"]]
                        where = (f"{window['name']} at {left},{top} to {right},{bottom} on the "
                                 f"work area {area}, scale {ratio}")
                        self.assertTrue(left >= area[0] and top >= area[1] and right <= area[2]
                                        and bottom <= area[3], where)
                        # The designed place, moved just enough to fit (a
                        # few pixels of rounding at a fractional scale).
                        for start, length, designed, low, high in (
                                (left, right - left, window["left"], area[0], area[2]),
                                (top, bottom - top, window["top"], area[1], area[3])):
                            fitted = max(low, min(round(designed * ratio), high - length))
                            self.assertLessEqual(abs(start - fitted), 3,
                                                 f"{where}: not at {fitted} on that axis")


if __name__ == "__main__":
    if sys.argv[4:5] == ["--places-here"]:
        places_here([int(p) for p in sys.argv[5].split(",")], sys.argv[6:] == ["--dump"])
        sys.exit(0)
    unittest.main(argv=sys.argv[:1])
