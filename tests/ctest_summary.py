"""Counts the tests of each preset that passed, failed and were skipped, from
the JUnit files CTest wrote, and prints each failed test by name.

    ctest_summary.py FOLDER PRESET...   reads FOLDER/PRESET.xml

Exit status 0 only when every preset has its results and none failed. A test
counts as skipped only when it said so itself (its skip code or its skip
line) or is disabled; one that could not be started failed."""
import sys
import xml.etree.ElementTree as ET


def outcome(case):
    status = case.get("status")
    if status == "run":
        return "passed"
    if status == "disabled":
        return "skipped"
    skipped = case.find("skipped")
    if status == "notrun" and skipped is not None and skipped.get("message", "").startswith("SKIP_"):
        return "skipped"
    return "failed"


def main(folder, presets):
    totals = {"passed": 0, "failed": 0, "skipped": 0}
    complete = True
    for preset in presets:
        try:
            cases = list(ET.parse(f"{folder}/{preset}.xml").getroot().iter("testcase"))
        except (OSError, ET.ParseError) as error:
            print(f"{preset}: no test results ({error})")
            complete = False
            continue
        counts = dict.fromkeys(totals, 0)
        for case in cases:
            counts[outcome(case)] += 1
        print(f"{preset}: " + ", ".join(f"{n} {kind}" for kind, n in counts.items()))
        for case in cases:
            if outcome(case) == "failed":
                print(f"  failed: {case.get('name')}")
        for kind in totals:
            totals[kind] += counts[kind]
    print(", ".join(f"{n} {kind}" for kind, n in totals.items()))
    return 0 if complete and totals["failed"] == 0 else 1


if __name__ == "__main__":
    if len(sys.argv) < 3:
        sys.exit("usage: ctest_summary.py FOLDER PRESET...")
    sys.exit(main(sys.argv[1], sys.argv[2:]))
