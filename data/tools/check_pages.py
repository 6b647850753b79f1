"""Runs every page generator into a scratch folder and compares what it writes with the committed
pages in data/pages/. It fails when a generator stops on one of its checks (a printed number
that the printed inputs do not give, a text below 12 px, a label in the way of another label or
a line, a dead centre the scan does not confirm) or when a committed page is not what its
generator writes now. Given the renderer, it also runs the check of the structural pictures'
marks against the rectangles their lessons move.

    python3 data/tools/check_pages.py [BUILD/tools/render_pages/mekvin-render]
"""

import filecmp
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))
PAGES = os.path.normpath(os.path.join(HERE, "..", "pages"))
GENERATORS = [
    "method_pages/perefunc.py", "method_pages/precoord.py", "method_pages/vectcont_2p.py",
    "method_pages/vectcont_4h.py", "method_pages/vectcont_kulis.py",
    "method_pages/vectcont_shpl.py", "method_pages/workorder.py",
    "plan_lesson_pictures/pictures.py", "structural_pictures/make_pages.py",
    "viewer_pages/make_pages.py",
]


def main(argv):
    failures = []
    with tempfile.TemporaryDirectory() as out:
        env = dict(os.environ, MEKVIN_PAGES_OUT=out)
        for draft in ("MP_DRAFT", "PLAN_DRAFT"):
            env.pop(draft, None)
        for script in GENERATORS:
            path = os.path.join(HERE, script)
            run = subprocess.run([sys.executable, path], cwd=os.path.dirname(path), env=env,
                                 capture_output=True, text=True)
            if run.returncode != 0:
                failures.append("%s stopped:\n%s" % (script, run.stderr.strip()[-2000:]))
        written = sorted(os.listdir(out))
        for name in written:
            committed = os.path.join(PAGES, name)
            if not os.path.exists(committed):
                failures.append("%s is written but not in data/pages" % name)
            elif not filecmp.cmp(os.path.join(out, name), committed, shallow=False):
                failures.append("data/pages/%s is not what its generator writes now" % name)
        print("%d pages written by %d generators" % (len(written), len(GENERATORS)))
        if not written:
            failures.append("no page written")
    if len(argv) > 1:
        marks = subprocess.run([sys.executable,
                                os.path.join(HERE, "structural_pictures", "check_marks.py"),
                                argv[1]], capture_output=True, text=True)
        print(marks.stdout, end="")
        if marks.returncode != 0:
            failures.append("structural marks:\n" + marks.stdout + marks.stderr)
    for f in failures:
        print("FAIL:", f)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
