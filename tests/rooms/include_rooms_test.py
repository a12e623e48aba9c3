#!/usr/bin/env python3
"""The include check on planted trees: each case plants one include and runs the script."""
import os
import subprocess
import sys
import tempfile
import unittest

SCRIPT = os.path.join(os.path.dirname(os.path.abspath(__file__)), "include_rooms.py")

# Files every planted tree holds, so that quoted includes name something real.
TREE = [
    "core/FolderTree.h", "core/treemap/Cushion.h", "platform/Settings.h", "app/PrintMode.h", "tui/TBrowser.h",
    "ui/base/BytesText.h", "ui/tree/TFolderModel.h", "ui/panes/TFilesPane.h", "ui/About/TAboutBox.h",
    "ui/actions/TScanRunner.h", "ui/main/TMainForm.h",
]

# (file, include line, a word of the complaint or None when the include is allowed)
CASES = [
    ("ui/main/TMainForm.cpp", '#include "ui/actions/TScanRunner.h"', None),
    ("ui/actions/TScanRunner.cpp", '#include "ui/panes/TFilesPane.h"', None),
    ("ui/panes/TFilesPane.cpp", '#include "ui/tree/TFolderModel.h"', None),
    ("ui/tree/TFolderModel.cpp", '#include "ui/base/BytesText.h"', None),
    ("ui/base/BytesText.cpp", '#include "platform/Settings.h"', None),
    ("ui/main/TMainForm.cpp", '#include "ui/About/TAboutBox.h"', None),
    ("ui/tree/TFolderView.cpp", '#include "TFolderModel.h"', None),
    ("platform/Settings.cpp", '#include "core/FolderTree.h"', None),
    ("tui/TBrowser.cpp", '#include "app/PrintMode.h"', None),
    ("app/PrintMode.cpp", '#include "tui/TBrowser.h"', "app does not include tui"),
    ("core/Scan.cpp", "#include <unistd.h>", None),
    ("platform/Trash.cpp", "#include <gio/gio.h>", None),
    ("ui/actions/TScanRunner.cpp", '#include "ui/main/TMainForm.h"', "ui/actions does not include ui/main"),
    ("ui/panes/TFilesPane.cpp", '#include "ui/actions/TScanRunner.h"', "ui/panes does not include ui/actions"),
    ("ui/tree/TFolderModel.cpp", '#include "ui/panes/TFilesPane.h"', "ui/tree does not include ui/panes"),
    ("ui/base/BytesText.cpp", '#include "ui/tree/TFolderModel.h"', "ui/base does not include ui/tree"),
    ("ui/panes/TFilesPane.cpp", '#include "ui/About/TAboutBox.h"', "ui/panes does not include ui/About"),
    ("ui/base/BytesText.cpp", '#include "../main/TMainForm.h"', "ui/base does not include ui/main"),
    ("ui/Stray.cpp", '#include "ui/base/BytesText.h"', "every ui file sits in a room"),
    ("core/Scan.cpp", '#include "platform/Settings.h"', "core does not include platform"),
    ("core/treemap/Cushion.cpp", '#  include "ui/base/BytesText.h"', "core does not include ui"),
    ("core/Scan.cpp", "#include <QString>", "core includes no Qt"),
    ("core/Scan.cpp", "#include <zlib.h>", "core includes no Qt, GLib, ICU or zlib"),
    ("platform/Settings.cpp", '#include "ui/tree/TFolderModel.h"', "platform does not include ui"),
    ("platform/Settings.cpp", "#include <QtCore/QString>", "platform includes no Qt"),
    ("app/PrintMode.cpp", '#include "ui/main/TMainForm.h"', "app does not include ui"),
    ("tui/TBrowser.cpp", '#include "ui/base/BytesText.h"', "tui does not include ui"),
    ("tui/TBrowser.cpp", "#include <QObject>", "tui includes no Qt"),
    ("ui/tree/TFolderModel.cpp", '#include "app/PrintMode.h"', "ui does not include app"),
]


def run_on(root):
    done = subprocess.run([sys.executable, SCRIPT, root], capture_output=True, text=True)
    return done.returncode, done.stdout


class IncludeRoomsTest(unittest.TestCase):
    def plant(self, folder, source, line):
        for name in TREE + [source]:
            os.makedirs(os.path.join(folder, os.path.dirname(name)), exist_ok=True)
            with open(os.path.join(folder, name), "w") as out:
                out.write("#pragma once\n" if name != source else f"#include <vector>\n{line}\n")

    def test_each_planted_include(self):
        for source, line, complaint in CASES:
            with self.subTest(source=source, line=line), tempfile.TemporaryDirectory() as folder:
                self.plant(folder, source, line)
                code, out = run_on(folder)
                if complaint is None:
                    self.assertEqual((code, out), (0, ""))
                else:
                    self.assertEqual(code, 1, out)
                    self.assertIn(f"{source}:2:", out)
                    self.assertIn(complaint, out)

    def test_a_planted_upward_include_in_a_copy_of_the_real_tree(self):
        root = os.path.join(os.path.dirname(SCRIPT), "..", "..")
        self.assertEqual(run_on(root), (0, ""))
        with tempfile.TemporaryDirectory() as folder:
            for layer in ("core", "platform", "app", "ui"):
                subprocess.run(["cp", "-r", os.path.join(root, layer), folder], check=True)
            model = os.path.join(folder, "ui", "tree", "TFolderModel.cpp")
            with open(model, "a") as out:
                out.write('#include "ui/main/TMainForm.h"\n')
            code, out = run_on(folder)
            self.assertEqual(code, 1)
            self.assertRegex(out, r'^ui/tree/TFolderModel\.cpp:\d+: "ui/main/TMainForm\.h": ui/tree does not include ui/main')
            self.assertEqual(len(out.splitlines()), 1, out)


if __name__ == "__main__":
    unittest.main()
