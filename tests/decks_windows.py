#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# zarvo-decks.exe under Wine: into a folder whose name has Uzbek letters
# it writes the same bytes as the Linux zarvo-decks (whose decks the
# readers of decks.py check), for the same lessons and time; it replaces
# older decks; and when one deck cannot be put in place, all the older
# decks stay as they were and no scratch folder is left.
# Usage: decks_windows.py WINE_RUN ZARVO_DECKS_EXE LESSONS LINUX_DECKS EPOCH
import os
import subprocess
import sys
import tempfile
import unittest

WINE_RUN, EXE, LESSONS, LINUX_DECKS, EPOCH = sys.argv[1:6]
NAMES = ["zarvo.apkg", "zarvo.kvtml", "zarvo.txt"]


def windows(path):
    """A Linux path as Wine's drive Z: names it."""
    return "Z:" + path.replace("/", "\\")


def decks(out):
    env = dict(os.environ, SOURCE_DATE_EPOCH=EPOCH)
    return subprocess.run([WINE_RUN, EXE, windows(out), windows(LESSONS)], env=env,
                          capture_output=True, timeout=300)


def read(path):
    with open(path, "rb") as f:
        return f.read()


class DecksOnWindows(unittest.TestCase):
    def setUp(self):
        self.home = tempfile.TemporaryDirectory()
        self.out = os.path.join(self.home.name, "Oʻktam decks")

    def tearDown(self):
        self.home.cleanup()

    def assertSameAsLinux(self):
        for name in NAMES:
            self.assertEqual(read(os.path.join(self.out, name)),
                             read(os.path.join(LINUX_DECKS, name)), name)
        self.assertEqual(sorted(os.listdir(self.out)), NAMES)

    def test_same_bytes_as_linux_and_replaced(self):
        for _ in range(2):  # made, then each older deck replaced
            done = decks(self.out)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertSameAsLinux()

    def test_all_or_none(self):
        done = decks(self.out)
        self.assertEqual(done.returncode, 0, done.stderr)
        older = {name: read(os.path.join(self.out, name)) for name in NAMES}
        # A folder where the last deck goes: it cannot be put in place.
        os.remove(os.path.join(self.out, "zarvo.txt"))
        os.mkdir(os.path.join(self.out, "zarvo.txt"))
        with open(os.path.join(self.out, "zarvo.apkg"), "ab") as f:
            f.write(b"older")
        older["zarvo.apkg"] += b"older"
        done = decks(self.out)
        self.assertEqual(done.returncode, 1)
        self.assertIn("zarvo.txt", done.stderr.decode())
        self.assertEqual(read(os.path.join(self.out, "zarvo.apkg")), older["zarvo.apkg"])
        self.assertEqual(read(os.path.join(self.out, "zarvo.kvtml")), older["zarvo.kvtml"])
        self.assertTrue(os.path.isdir(os.path.join(self.out, "zarvo.txt")))
        self.assertEqual(sorted(os.listdir(self.out)), NAMES)


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1])
