"""Builds docs/tutorial.md's game from its code blocks and plays it, as a reader would.

Each block whose info says `file=NAME` is written to NAME in an empty folder; the folder must
check sound and its trace must be the document's `trace` block, line for line. The mistake the
document suggests must be reported as it says.
"""
import os
import pathlib
import re
import subprocess
import sys

BLOCK = re.compile(r"^```(\S*)([^\n]*)\n(.*?)^```$", re.S | re.M)


def main():
    tidewater, document, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    text = document.read_text()
    folder = work / "shore"
    subprocess.run(["rm", "-rf", str(work)], check=True)
    folder.mkdir(parents=True)
    trace = None
    files = {}
    for _, info, body in BLOCK.findall(text):
        words = info.split()
        named = [w[len("file="):] for w in words if w.startswith("file=")]
        if named:
            files[named[0]] = body
        elif "trace" in words:
            trace = body
    failures = []
    if not files or trace is None:
        failures.append(f"the document has {len(files)} files and {'a' if trace else 'no'} trace")
    for name, body in files.items():
        path = folder / name
        path.parent.mkdir(parents=True, exist_ok=True)
        path.write_text(body)

    checked = subprocess.run([tidewater, "content", "check", str(folder)], capture_output=True, text=True)
    if checked.returncode != 0:
        failures.append("content check refuses the tutorial's game:\n" + checked.stderr)
    env = dict(os.environ, SDL_VIDEODRIVER="dummy", XDG_CONFIG_HOME=str(work / "config"))
    played = subprocess.run([tidewater, "play", "--content", str(folder), "--save-dir", str(work / "saves")],
                            capture_output=True, text=True, env=env)
    if played.returncode != 0 or played.stdout != trace:
        failures.append(f"the trace differs from the document's (exit {played.returncode}):\n"
                        + played.stdout + played.stderr)

    # The mistake the document suggests, and the line it says the check gives.
    said = re.search(r"check says\n`([^`]+)`", text)
    shore = folder / "scenes" / "shore.json"
    shore.write_text(shore.read_text().replace('"sceneNumber": 1', '"sceneNumber": 2'))
    mistaken = subprocess.run([tidewater, "content", "check", str(folder)], capture_output=True, text=True)
    if not said or said.group(1) not in mistaken.stderr.splitlines():
        failures.append("the suggested mistake is not reported as the document says:\n" + mistaken.stderr)

    for line in failures:
        print(line)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
