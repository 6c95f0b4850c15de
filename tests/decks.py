#!/usr/bin/env python3
# SPDX-License-Identifier: GPL-3.0-or-later
# SPDX-FileCopyrightText: The Zarvo developers
#
# zarvo-decks read back by readers this project did not write: the Anki
# package through Python's zipfile and sqlite3 against Anki's collection
# schema (version 11), the Anki text through Python's csv module with
# Anki's header lines, and the KVTML file through KDE's libkeduvocdocument
# (kvtml_reader). Every pair must come back, in topic order, equal to what
# the program's phrase reader gives (decks_expected), topic 12's lines
# split into the verb and its example at the first " — ", and the
# characters no deck can hold left out of all three alike. A faulty phrase
# file, a deck that cannot be written or put in place, or a wrong command
# line must end zarvo-decks with a one-line error naming what the learner
# gave, and older decks as they were; so must a signal, with no scratch
# folder left.
# Usage: decks.py ZARVO_DECKS KVTML_READER DECKS_EXPECTED LESSONS
import csv
import hashlib
import html
import io
import json
import os
import resource
import shutil
import signal
import sqlite3
import subprocess
import sys
import tempfile
import unittest
import zipfile
from xml.etree import ElementTree

DECKS, READER, EXPECTED, LESSONS = map(os.path.abspath, sys.argv[1:5])
NAMES = ["zarvo.apkg", "zarvo.kvtml", "zarvo.txt"]
DASH = " \u2014 "
# XML 1.0 holds no control character but tab and the line ends, nor U+FFFE
# or U+FFFF.
UNHOLDABLE = [chr(c) for c in range(0x20) if chr(c) not in "\t\n\r"] + ["\ufffe", "\uffff"]


def run(*args, **kw):
    return subprocess.run(list(args), capture_output=True, timeout=120, **kw)


def contents(folder):
    """Every file and folder inside a folder, by name, a file by the SHA-256
    of its bytes (so a difference reads short)."""
    found = {}
    for where, folders, files in os.walk(folder):
        for name in folders:
            found[os.path.relpath(os.path.join(where, name), folder)] = "a folder"
        for name in files:
            with open(os.path.join(where, name), "rb") as f:
                found[os.path.relpath(os.path.join(where, name), folder)] = \
                    hashlib.sha256(f.read()).hexdigest()
    return found


def write_lines(lessons, lines):
    """Puts new first lines into phrase files, CR LF after each."""
    for name, new in lines.items():
        path = os.path.join(lessons, name)
        with open(path, "rb") as f:
            old = f.read().split(b"\n")
        with open(path, "wb") as f:
            f.write(b"\r\n".join(new + old[len(new):]))


def holdable(text):
    return "".join(c for c in text if c not in UNHOLDABLE)


def expected_cards(lessons):
    """(topic, title, English, Uzbek, English example, Uzbek example) per pair."""
    done = run(EXPECTED, lessons)
    assert done.returncode == 0, done.stderr
    cards = []
    for topic in json.loads(done.stdout):
        title = topic["title"].split("  ---  ")[0]
        for en, uz in topic["pairs"]:
            if topic["number"] == 12:
                en, _, en_ex = en.partition(DASH)
                uz, _, uz_ex = uz.partition(DASH)
            else:
                en_ex = uz_ex = ""
            cards.append((topic["number"], title, *map(holdable, (en, uz, en_ex, uz_ex))))
    return cards


def read_apkg(path, scratch):
    """The cards of an Anki package as (topic, deck, English, Uzbek, examples)."""
    with zipfile.ZipFile(path) as z:
        assert sorted(z.namelist()) == ["collection.anki2", "media"], z.namelist()
        assert json.loads(z.read("media")) == {}
        z.extract("collection.anki2", scratch)
    db = sqlite3.connect(os.path.join(scratch, "collection.anki2"))
    ver, models, decks, dconf = db.execute("select ver, models, decks, dconf from col").fetchone()
    assert ver == 11
    models, decks, dconf = json.loads(models), json.loads(decks), json.loads(dconf)
    assert len(models) == 1
    (mid, model), = models.items()
    assert [f["name"] for f in model["flds"]] == ["English", "Uzbek", "Example", "Uzbek example"]
    fronts = [t["qfmt"] for t in model["tmpls"]]
    assert fronts == ["{{English}}\n{{tts en_US:English}}", "{{Uzbek}}"], fronts
    for t in model["tmpls"]:
        assert "{{Example}}" in t["afmt"] and "{{Uzbek example}}" in t["afmt"]
        # Each side that shows the English or its example has Anki speak
        # it (the English front reaches the answer through {{FrontSide}}).
        assert "{{Example}}</div>{{tts en_US:Example}}" in t["afmt"], t["afmt"]
        english_shown = "{{English}}" in t["afmt"] or "{{FrontSide}}" in t["afmt"] and "{{English}}" in t["qfmt"]
        assert english_shown
        assert ("{{English}}" in t["qfmt"]) == ("{{tts en_US:English}}" in t["qfmt"]), t["qfmt"]
        assert ("{{English}}" in t["afmt"]) == ("{{tts en_US:English}}" in t["afmt"]), t["afmt"]
        assert "tts en_US:Uzbek" not in t["qfmt"] + t["afmt"]
    deck_names = {int(i): d["name"] for i, d in decks.items()}
    assert "Zarvo" in deck_names.values()
    for d in decks.values():
        assert str(d["conf"]) in dconf
    cards = {}
    for nid, did, ord_ in db.execute("select nid, did, ord from cards order by id"):
        cards.setdefault(nid, []).append((ord_, deck_names[did]))
    got = []
    for nid, guid, note_mid, tags, flds, sfld, csum in db.execute(
            "select id, guid, mid, tags, flds, sfld, csum from notes order by id"):
        assert note_mid == int(mid)
        fields = [html.unescape(f) for f in flds.split("\x1f")]
        assert len(fields) == 4
        # Anki finds duplicates by the checksum of the first field.
        assert csum == int(hashlib.sha1(fields[0].encode()).hexdigest()[:8], 16)
        assert str(sfld) == fields[0]  # the sort field is plain text
        topic_tags = tags.split()
        assert len(topic_tags) == 1 and topic_tags[0].startswith("zarvo-topic-"), tags
        deck = {d for _, d in cards[nid]}
        assert len(deck) == 1, deck
        want_ords = [o for o, text in ((0, fields[0]), (1, fields[1])) if text]
        assert sorted(o for o, _ in cards[nid]) == want_ords
        got.append((int(topic_tags[0][-2:]), deck.pop(), *fields))
    assert len({g for g, in db.execute("select guid from notes")}) == len(got)
    return got


def read_text(path):
    """The rows of the Anki text deck, header lines checked and left out."""
    with open(path, encoding="utf-8", newline="") as f:
        content = f.read()
    lines = content.split("\n")
    assert lines[:5] == ["#separator:tab", "#html:false", "#notetype:Basic (and reversed card)",
                         "#deck column:1", "#tags column:6"], lines[:5]
    rows = list(csv.reader(io.StringIO("\n".join(lines[5:])), delimiter="\t", quotechar='"',
                           strict=True))
    got = []
    for deck, en, uz, en_ex, uz_ex, tag in rows:
        got.append((int(tag[-2:]), deck, en, uz, en_ex, uz_ex))
    return got


def read_kvtml(path):
    done = run(READER, path)
    assert done.returncode == 0, done.stderr
    doc = json.loads(done.stdout)
    assert [(l["name"], l["locale"]) for l in doc["languages"]] == [("English", "en"), ("Uzbek", "uz")]
    got = []
    for number, lesson in enumerate(doc["lessons"], 1):
        for en, uz in lesson["entries"]:
            got.append((number, lesson["name"], en["text"], uz["text"], en["example"], uz["example"]))
    return got


def read_kvtml_xml(path):
    """The KVTML file's texts as an XML parser reads them, blanks and all."""
    root = ElementTree.parse(path).getroot()
    assert root.tag == "kvtml" and root.get("version") == "2.0"
    entries = {}
    for entry in root.find("entries"):
        texts = []
        for translation, want_id in zip(entry.findall("translation"), ("0", "1")):
            assert translation.get("id") == want_id
            texts.append((translation.findtext("text"), translation.findtext("example", "")))
        entries[entry.get("id")] = texts
    got = []
    for number, lesson in enumerate(root.find("lessons").findall("container"), 1):
        for entry in lesson.findall("entry"):
            (en, en_ex), (uz, uz_ex) = entries.pop(entry.get("id"))
            got.append((number, lesson.findtext("name"), en, uz, en_ex, uz_ex))
    assert not entries, "entries in no lesson"
    return got


class RoundTrip(unittest.TestCase):
    """The three decks of a lessons folder hold every pair as the reader gives it."""

    def check(self, lessons, notes=b""):
        want = expected_cards(lessons)
        with tempfile.TemporaryDirectory() as tmp:
            out = os.path.join(tmp, "made", "here")  # made by zarvo-decks
            done = run(DECKS, out, lessons)
            self.assertEqual(done.returncode, 0, done.stderr)
            self.assertEqual(done.stderr, notes)
            self.assertEqual(sorted(os.listdir(out)), NAMES)
            anki = [(w[0], "Zarvo::" + w[1]) + w[2:] for w in want]
            # KDE's library simplifies the blanks of every text it reads
            # (QString::simplified); the file itself holds them as they are.
            kde = [w[:2] + tuple(" ".join(t.split()) for t in w[2:]) for w in want]
            kvtml = os.path.join(out, "zarvo.kvtml")
            for name, got, deck in [
                    ("apkg", read_apkg(os.path.join(out, "zarvo.apkg"), tmp), anki),
                    ("txt", read_text(os.path.join(out, "zarvo.txt")), anki),
                    ("kvtml", read_kvtml(kvtml), kde),
                    ("kvtml as XML", read_kvtml_xml(kvtml), want)]:
                with self.subTest(deck=name):
                    self.assertEqual(got, deck)
        return want

    def test_shipped_lessons(self):
        want = self.check(LESSONS)
        self.assertEqual(len(want), 1004)
        verbs = [w for w in want if w[0] == 12]
        self.assertEqual(len(verbs), 485)
        self.assertTrue(all(w[4] and w[5] for w in verbs), "a phrasal verb without its example")
        uzbek = "".join(w[3] + w[5] for w in want)
        for letter in ("o\u02bb", "g\u02bb", "\u02bc"):
            self.assertIn(letter, uzbek)

    def test_same_bytes_whatever_the_umask(self):
        # For one time, a package is the same bytes, on any machine.
        made = []
        with tempfile.TemporaryDirectory() as tmp:
            for umask in (0o000, 0o077):
                out = os.path.join(tmp, oct(umask))
                done = run(DECKS, out, LESSONS, env=dict(os.environ, SOURCE_DATE_EPOCH="1797379200"),
                           preexec_fn=lambda umask=umask: os.umask(umask))
                self.assertEqual(done.returncode, 0, done.stderr)
                with open(os.path.join(out, "zarvo.apkg"), "rb") as f:
                    made.append(f.read())
        self.assertEqual(made[0], made[1])

    def test_awkward_lines(self):
        # What the formats must escape or quote, a line in Windows-1252, and
        # topic 12 lines without an example and with two dashes.
        with tempfile.TemporaryDirectory() as tmp:
            lessons = os.path.join(tmp, "lessons")
            shutil.copytree(LESSONS, lessons)
            lines = {
                "2.txt": [b'"quoted" a\tb <i>&amp; x', b" spaced  ", b"caf\xe9 \x93ok\x94"],
                "1.txt": [b"o\xca\xbbzbek g\xca\xbb \xca\xbc", b"\"", b"a;b,c|d"],
                "222222222222.txt": [b"no example here", "one \u2014 two \u2014 three".encode()],
                "111111111111.txt": [b"misolsiz", "bir \u2014 ikki".encode()],
            }
            write_lines(lessons, lines)
            want = self.check(lessons)
            self.assertEqual(want[0][2], '"quoted" a\tb <i>&amp; x')
            self.assertEqual(want[2][2], "caf\u00e9 \u201cok\u201d")
            self.assertEqual(want[-485][2:], ("no example here", "misolsiz", "", ""))
            self.assertEqual(want[-484][2:], ("one", "bir", "two \u2014 three", "ikki"))

    def test_characters_no_deck_can_hold(self):
        # Left out of every deck alike, each phrase line that had one named
        # on stderr; topic 12's example is split after it is gone.
        rows = [("NUL", "\0"), ("U+0001", "\x01"), ("U+000B", "\x0b"), ("U+000C", "\x0c"),
                ("U+001B", "\x1b"), ("U+001F", "\x1f"), ("U+FFFE", "\ufffe"),
                ("U+FFFF", "\uffff")]
        with tempfile.TemporaryDirectory() as tmp:
            lessons = os.path.join(tmp, "lessons")
            for code, c in rows:
                with self.subTest(character=code):
                    shutil.rmtree(lessons, ignore_errors=True)
                    shutil.copytree(LESSONS, lessons)
                    write_lines(lessons, {
                        "2.txt": [b"one", f"a{c}b {c}{c}c".encode()],
                        # A line in Windows-1252 holds the control characters too.
                        "22.txt": [f"{c}caf".encode() + b"\xe9"] if c < " " else [],
                        "111111111111.txt": [f"bir{c} \u2014 ikki{c}".encode()]})
                    unicode = "U+%04X" % ord(c)
                    notes = [os.path.join(lessons, "2.txt") + ":2"]
                    if c < " ":
                        notes.append(os.path.join(lessons, "22.txt") + ":1")
                    notes.append(os.path.join(lessons, "111111111111.txt") + ":1")
                    want = self.check(lessons, "".join(
                        f"zarvo-decks: {n}: left out {unicode}, which the decks cannot hold\n"
                        for n in notes).encode())
                    self.assertEqual(want[1][2], "ab c")
                    if c < " ":
                        self.assertEqual(want[41][2], "caf\u00e9")
                    self.assertEqual(want[-485][3::2], ("bir", "ikki"))


class Faults(unittest.TestCase):
    """A faulty phrase file or command line: exit status, message, no deck."""

    def setUp(self):
        self.tmp = tempfile.TemporaryDirectory()
        self.lessons = os.path.join(self.tmp.name, "lessons")
        shutil.copytree(LESSONS, self.lessons)
        self.out = os.path.join(self.tmp.name, "out")

    def tearDown(self):
        self.tmp.cleanup()

    def test_phrase_file_faults(self):
        def missing(path):
            os.remove(path)

        def short(path):
            with open(path, "rb") as f:
                lines = f.read().split(b"\n")
            with open(path, "wb") as f:
                f.write(b"\n".join(lines[:10]) + b"\n")

        def folder(path):
            os.remove(path)
            os.mkdir(path)

        cases = [("2222.txt", missing, "File not found"),
                 ("111.txt", short, "has 10 lines, topic 3 needs 53"),
                 ("222222222222.txt", short, "has 10 lines, topic 12 needs 485"),
                 ("22222.txt", folder, "is a folder")]
        # A folder with older decks keeps them as they were, and one that is
        # empty stays empty.
        good = os.path.join(self.tmp.name, "good")
        self.assertEqual(run(DECKS, good, LESSONS).returncode, 0)
        for name, fault, text in cases:
            for before in ("empty", "older decks"):
                with self.subTest(file=name, folder=before):
                    lessons = os.path.join(self.tmp.name, "faulty")
                    shutil.rmtree(lessons, ignore_errors=True)
                    shutil.copytree(self.lessons, lessons)
                    fault(os.path.join(lessons, name))
                    shutil.rmtree(self.out, ignore_errors=True)
                    if before == "empty":
                        os.mkdir(self.out)
                    else:
                        shutil.copytree(good, self.out)
                    snapshot = contents(self.out)
                    done = run(DECKS, self.out, lessons)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stdout, b"")
                    message = done.stderr.decode()
                    self.assertEqual(message.count("\n"), 1, message)
                    self.assertIn(os.path.join(lessons, name), message)
                    self.assertIn(text, message)
                    self.assertEqual(contents(self.out), snapshot)

    def older_decks(self):
        """A folder of decks made before, from other lines than self.lessons'."""
        older = os.path.join(self.tmp.name, "older")
        if not os.path.exists(older):
            lessons = os.path.join(self.tmp.name, "older lessons")
            shutil.copytree(LESSONS, lessons)
            write_lines(lessons, {"2.txt": [b"an older line"]})
            done = run(DECKS, older, lessons)
            self.assertEqual(done.returncode, 0, done.stderr)
        return older

    def fill(self, before):
        """self.out as it is before a run: "empty", or with "older decks"."""
        shutil.rmtree(self.out, ignore_errors=True)
        if before == "empty":
            os.mkdir(self.out)
        else:
            shutil.copytree(self.older_decks(), self.out)

    def test_replacement_is_all_or_nothing(self):
        # A folder of a deck's name cannot be replaced by it. Whichever deck
        # it is, the older decks stay as they were and no new one is put in
        # place, nor is the scratch folder left.
        for blocked in ("zarvo.apkg", "zarvo.txt", "zarvo.kvtml"):
            for before in ("empty", "older decks"):
                with self.subTest(blocked=blocked, folder=before):
                    self.fill(before)
                    target = os.path.join(self.out, blocked)
                    if os.path.exists(target):
                        os.remove(target)
                    os.makedirs(os.path.join(target, "kept"))
                    snapshot = contents(self.out)
                    done = run(DECKS, self.out, self.lessons)
                    self.assertEqual(done.returncode, 1)
                    self.assertEqual(done.stderr.decode(), f"zarvo-decks: {target}: Is a directory\n")
                    self.assertEqual(contents(self.out), snapshot)

    def test_signal_removes_the_scratch_folder(self):
        # Held until the decks are complete in the scratch folder, a signal
        # ends the run with its own status, the older decks as they were
        # and the scratch folder gone. One the run was started to ignore,
        # as nohup does with SIGHUP, does not stop it.
        def ignore_hangup():
            signal.signal(signal.SIGHUP, signal.SIG_IGN)

        cases = [(signal.SIGINT, None, -signal.SIGINT), (signal.SIGTERM, None, -signal.SIGTERM),
                 (signal.SIGHUP, None, -signal.SIGHUP), (signal.SIGHUP, ignore_hangup, 0)]
        for sig, preexec, status in cases:
            for before in ("empty", "older decks"):
                with self.subTest(signal=sig.name, ignored=bool(preexec), folder=before):
                    self.fill(before)
                    snapshot = contents(self.out)
                    with subprocess.Popen(
                            [DECKS, self.out, self.lessons], stdin=subprocess.PIPE,
                            stderr=subprocess.PIPE, preexec_fn=preexec,
                            env=dict(os.environ, ZARVO_DECKS_TEST_PAUSE="1")) as done:
                        self.assertEqual(done.stderr.readline(), b"paused\n")
                        self.assertTrue(any(n.startswith(".zarvo-decks-") for n in os.listdir(self.out)))
                        done.send_signal(sig)
                        done.stdin.close()
                        self.assertEqual(done.wait(timeout=120), status)
                        self.assertEqual(done.stderr.read(), b"")
                    if status:
                        self.assertEqual(contents(self.out), snapshot)
                    else:
                        self.assertEqual(sorted(os.listdir(self.out)), NAMES)

    def test_messages_name_what_the_learner_gave(self):
        # A lessons folder that is not there, and a deck that cannot be
        # written: the folder and the deck asked for are named, never a
        # phrase file inside a folder that is not there nor a scratch file.
        a_file = os.path.join(self.lessons, "1.txt")
        for lessons, message in [("/nonexistent", "/nonexistent: no such folder"),
                                 ("/nonexistent/lessons", "/nonexistent/lessons: no such folder"),
                                 (a_file, a_file + ": is not a folder"),
                                 (a_file + "/x", a_file + "/x: no such folder")]:
            with self.subTest(lessons=lessons):
                done = run(DECKS, self.out, lessons)
                self.assertEqual((done.returncode, done.stderr.decode()),
                                 (1, f"zarvo-decks: {message}\n"))
                self.assertFalse(os.path.exists(self.out))

        def small_files():
            signal.signal(signal.SIGXFSZ, signal.SIG_IGN)
            resource.setrlimit(resource.RLIMIT_FSIZE, (4096, 4096))

        for before in ("empty", "older decks"):
            with self.subTest(fault="files larger than 4 KiB refused", folder=before):
                self.fill(before)
                self.check_write_failure(self.out, preexec_fn=small_files)

    def test_full_disk(self):
        if os.geteuid() != 0 or not shutil.which("mount"):
            self.skipTest("mounts a small tmpfs, as root")
        disk = os.path.join(self.tmp.name, "disk")
        os.mkdir(disk)
        older = sum(os.path.getsize(os.path.join(self.older_decks(), n)) for n in NAMES)
        for before, size in [("empty", 64 << 10), ("older decks", older + (64 << 10))]:
            with self.subTest(folder=before):
                if run("mount", "-t", "tmpfs", "-o", f"size={size}", "zarvo-decks-test", disk).returncode:
                    self.skipTest("no tmpfs can be mounted here")
                try:
                    out = os.path.join(disk, "out")
                    if before == "empty":
                        os.mkdir(out)
                    else:
                        shutil.copytree(self.older_decks(), out)
                    self.check_write_failure(out)
                finally:
                    run("umount", disk)

    def check_write_failure(self, out, **kw):
        snapshot = contents(out)
        done = run(DECKS, out, self.lessons, **kw)
        self.assertEqual(done.returncode, 1)
        message = done.stderr.decode()
        self.assertEqual(message.count("\n"), 1, message)
        self.assertTrue(message.startswith(f"zarvo-decks: {out}/zarvo.apkg: "), message)
        self.assertNotIn(".zarvo-decks-", message)
        self.assertEqual(contents(out), snapshot)

    def test_usage(self):
        for args in [[], [self.out, self.lessons, "more"], ["--out", self.out], [""]]:
            with self.subTest(args=args):
                done = run(DECKS, *args)
                self.assertEqual(done.returncode, 2)
                self.assertEqual(done.stderr, b"usage: zarvo-decks OUTDIR [LESSONS]\n")
                self.assertFalse(os.path.exists(self.out))

    def test_lessons_default_to_the_current_folder(self):
        done = run(DECKS, self.out, cwd=self.lessons)
        self.assertEqual(done.returncode, 0, done.stderr)
        self.assertEqual(sorted(os.listdir(self.out)), NAMES)
        # Run where there are no phrase files, the first one is missing.
        done = run(DECKS, os.path.join(self.tmp.name, "none"), cwd=self.tmp.name)
        self.assertEqual((done.returncode, done.stderr), (1, b"zarvo-decks: 1.txt: File not found\n"))


if __name__ == "__main__":
    unittest.main(argv=sys.argv[:1], verbosity=2)
