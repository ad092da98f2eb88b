#!/usr/bin/env python3
"""The floors check on planted faults: a copy of the sources with one fault each must fail,
naming the fault; and the engine's and the studio's test programs hold no interface code.

Usage: check_floors_test.py --root SOURCE_ROOT --description BUILD/tonewell_floors.json
                            [--binary NAME=PROGRAM ...]
"""

import argparse
import json
import os
import shutil
import subprocess
import sys
import tempfile
import unittest

ARGS = None


def run_check(root, description):
    checker = os.path.join(ARGS.root, "scripts", "check-floors")
    result = subprocess.run([sys.executable, checker, "--root", root, "--description", description],
                            capture_output=True, text=True)
    return result.returncode, result.stdout


class PlantedFaults(unittest.TestCase):
    @classmethod
    def setUpClass(cls):
        cls.work = tempfile.mkdtemp(prefix="floors-")
        for top in ("src", "tools", "apps", "docs"):
            shutil.copytree(os.path.join(ARGS.root, top), os.path.join(cls.work, top))
        with open(ARGS.description, encoding="utf-8") as f:
            cls.entries = json.load(f)

    @classmethod
    def tearDownClass(cls):
        shutil.rmtree(cls.work)

    def planted(self, path, line):
        """Appends a line to a file of the copy; gives back a function that takes it out."""
        full = os.path.join(self.work, path)
        with open(full, encoding="utf-8") as f:
            before = f.read()
        with open(full, "a", encoding="utf-8") as f:
            f.write("\n" + line + "\n")
        self.addCleanup(lambda: open(full, "w", encoding="utf-8").write(before))
        return len(before.splitlines()) + 2

    def description_with(self, library, extra_dep):
        entries = json.loads(json.dumps(self.entries))
        for e in entries:
            if e["name"] == library:
                e["deps"].append(extra_dep)
        path = os.path.join(self.work, "description.json")
        with open(path, "w", encoding="utf-8") as f:
            json.dump(entries, f)
        return path

    def test_the_copy_passes_as_it_is(self):
        code, out = run_check(self.work, ARGS.description)
        self.assertEqual(code, 0, out)

    def test_each_planted_include_fails_naming_file_line_and_libraries(self):
        cases = [
            # The engine reaching up into a screen.
            ("src/Application/Sources/Engine/DspEngine.cpp",
             '#include "Application/Sources/MainScreen/MainViewController.h"',
             "of tonewell_main_screen, which tonewell_engine does not depend on"),
            # A screen reaching the facade instead of its contract.
            ("src/Application/Sources/Units/UnitViewController.cpp",
             '#include "Application/Sources/AppEngine/KelvoAppEngine.h"',
             "of tonewell_app, which tonewell_rig_screens does not depend on"),
            # Views climbing to the layout loader inside the view tree's library.
            ("src/Platform/UI/Views/View.cpp", '#include "Platform/UI/Layout/LayoutLoader.h"',
             "Platform/UI/Layout (floor 7) is not below Platform/UI/Views (floor 3)"),
        ]
        for path, include, message in cases:
            with self.subTest(path=path):
                line = self.planted(path, include)
                code, out = run_check(self.work, ARGS.description)
                self.assertEqual(code, 1, out)
                self.assertIn(f"{path}:{line}: includes", out)
                self.assertIn(message, out)
                self.doCleanups()

    def test_a_forbidden_link_and_a_cycle_fail(self):
        cases = [
            ("tonewell_engine", "tonewell_widgets", "tonewell_engine: links tonewell_widgets, which it must never link"),
            ("tonewell_foundation", "tonewell_program", "libraries link in a cycle:"),
        ]
        for library, dep, message in cases:
            with self.subTest(library=library, dep=dep):
                code, out = run_check(self.work, self.description_with(library, dep))
                self.assertEqual(code, 1, out)
                self.assertIn(message, out)


class LinkedCode(unittest.TestCase):
    """What the linker actually put into the programs of the libraries below the interface."""

    def test_no_interface_code_in_the_engine_or_the_studio(self):
        forbidden_symbols = {"engine": ("Platform::UI::", "juce::Component::"), "daw": ("Platform::UI::",)}
        for name, program in ARGS.binary:
            with self.subTest(program=name):
                needed = subprocess.run(["readelf", "-d", program], capture_output=True, text=True,
                                        check=True).stdout
                for library in ("libX11", "libpoppler"):
                    self.assertNotIn(library, needed)
                symbols = subprocess.run(["nm", "-C", "--defined-only", program], capture_output=True,
                                         text=True, check=True).stdout
                for prefix in forbidden_symbols.get(name, ()):
                    found = [s for s in symbols.splitlines() if prefix in s]
                    self.assertEqual(found[:3], [], f"{name} holds {prefix} code")


def main():
    global ARGS
    parser = argparse.ArgumentParser()
    parser.add_argument("--root", required=True)
    parser.add_argument("--description", required=True)
    parser.add_argument("--binary", action="append", default=[], type=lambda s: tuple(s.split("=", 1)))
    ARGS, rest = parser.parse_known_args()
    unittest.main(argv=[sys.argv[0]] + rest, verbosity=2)


if __name__ == "__main__":
    main()
