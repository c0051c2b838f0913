"""The pictures of the page are the same in every engine, bit for bit: the
drawing area after the same presses at the same ratio, as each engine's page
test wrote its digests to PICTURES_DIR.

    pictures_agree_test.py PICTURES_DIR ENGINE...
"""

import json
import os
import sys

folder, engines = sys.argv[1], sys.argv[2:]
seen = {}
for engine in engines:
    path = os.path.join(folder, engine + ".json")
    if not os.path.exists(path):
        print("FAIL: %s's page test wrote no pictures (%s)" % (engine, path), file=sys.stderr)
        sys.exit(1)
    with open(path) as pictures:
        for case, digest in json.load(pictures).items():
            seen.setdefault(case, {})[engine] = digest

failed = False
ratios = set()
for case in sorted(seen):
    by = seen[case]
    if len(set(by.values())) > 1:
        print("FAIL: %s: the engines differ: %s" % (case, ", ".join("%s %s" % (e, d[:12]) for e, d in
                                                                     sorted(by.items()))), file=sys.stderr)
        failed = True
    elif len(by) > 1:
        ratios.add(case.rsplit(" ", 1)[1])
        print("%s: the same in %s" % (case, ", ".join(sorted(by))))
for ratio in ("0.25", "0.3333333333333333", "0.5", "1", "1.5", "2"):
    if ratio not in ratios:
        print("FAIL: no picture at a ratio of %s was seen by two engines" % ratio, file=sys.stderr)
        failed = True
sys.exit(1 if failed else 0)
