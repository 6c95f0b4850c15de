#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# Windows' own scaling, on its own platform (not Qt's offscreen one): at
# 125 %, 150 % and 200 % (the screen's dots per inch, 120, 144 and 192, set
# in a private Wine prefix as Windows' display settings set them) the real
# six windows that tst_scale.exe --dump builds take that ratio, every label
# breaks into the lines and the size it has at 100 %, and each picture is
# drawn from its 2x file; and at every scale, 100 % included, no line of a
# label lies over another label's (Windows' fonts are not Linux's).
# Usage: scale_windows.py TST_SCALE_EXE LESSONS   (LESSONS as a Windows path)
import json
import os
import subprocess
import sys
import tempfile
import unittest

EXE, LESSONS = os.path.abspath(sys.argv[1]), sys.argv[2]
DPI = {100: 96, 125: 120, 150: 144, 200: 192}
DPI_KEYS = ["HKCU\\Control Panel\\Desktop",
            "HKLM\\System\\CurrentControlSet\\Hardware Profiles\\Current\\Software\\Fonts"]


def dumps():
    """The dump of the six windows at each scale, by percent."""
    found = {}
    with tempfile.TemporaryDirectory() as prefix:
        env = {k: v for k, v in os.environ.items() if not k.startswith("QT_")}
        env.update(WINEPREFIX=prefix, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=",
                   ZARVO_LESSONS=LESSONS, SDL_AUDIODRIVER="dummy")

        def run(*args, **kw):
            return subprocess.run(list(args), env=env, capture_output=True, timeout=600, **kw)
        try:
            run("wineboot", "-i")
            run("wineserver", "-w")
            for percent, dpi in DPI.items():
                for key in DPI_KEYS:
                    run("wine", "reg", "add", key, "/v", "LogPixels", "/t", "REG_DWORD",
                        "/d", str(dpi), "/f")
                # The display settings take effect at the next start, as on
                # Windows at the next sign-in.
                run("wineserver", "-k")
                run("wineserver", "-w")
                done = run("wine", EXE, "--dump", cwd=os.path.dirname(os.path.abspath(EXE)))
                assert done.returncode == 0, f"the dump at {percent} % failed: {done.stderr[-2000:]}"
                found[percent] = json.loads(done.stdout)
        finally:
            run("wineserver", "-k")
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


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
