"""Validates content against the schemas `tidewater content schema` writes, with a real validator.

The built-in slice (as `tidewater content export` writes it) must be valid. Each folder of the
check cases is validated too: where a schema can say what is wrong, it must refuse exactly the
folders `tidewater content check` refuses; the others are faults only the check can see.
"""
import json
import pathlib
import shutil
import subprocess
import sys

import jsonschema

# Folders whose fault lies beyond what a schema of one file can say, and why.
BEYOND_A_SCHEMA = {
    "scene_number_not_in_index": "a number another file declares",
    "scene_name_not_in_index": "a name another file declares",
    "global_variable_missing": "an ID another file declares",
    "inventory_item_missing": "an ID another file declares",
    "given_item_missing": "an ID another file declares",
    "item_use_missing": "an ID another file declares",
    "story_event_past_the_table": "a number a table of the program bounds",
    "menu_missing": "a name another file declares",
    "template_missing": "a name another file declares",
    "parameter_missing": "an ID declared elsewhere in the file",
    "skip_past_the_list": "an index into a list of the same file",
    "num_parameters_beyond_lists": "a count compared with the lengths of other lists",
    "siblings_of_one_name": "names unique across the items of a list",
    "siblings_below_of_two_names": "names unique across the items of a list",
    "key_written_twice": "a key written twice (the validator's reader keeps the last)",
    "timeline_object_misspelt": "a timeline is not JSON",
    "timeline_broken": "a timeline is not JSON",
    "timeline_unreadable": "a timeline is not JSON",
    "timeline_mistake": "a timeline is not JSON",
}


def validator(path):
    schema = json.loads(path.read_text())
    jsonschema.Draft202012Validator.check_schema(schema)
    return jsonschema.Draft202012Validator(schema)


def problems(folder, game_schema, scene_schema):
    """Every schema error of a content folder, as "file: message" lines."""
    found = []
    game = json.loads((folder / "game.json").read_text())
    found += [f"game.json: {e.message}" for e in game_schema.iter_errors(game)]
    for scene in game.get("scenes", []):
        name = scene.get("file", "")
        document = json.loads((folder / name).read_text())
        found += [f"{name}: {e.message}" for e in scene_schema.iter_errors(document)]
    return found


def main():
    tidewater, cases, work = sys.argv[1], pathlib.Path(sys.argv[2]), pathlib.Path(sys.argv[3])
    # Other content folders of the tests, refused or sound, judged the same way.
    others = [pathlib.Path(p) for p in sys.argv[4:]]
    shutil.rmtree(work, ignore_errors=True)
    subprocess.run([tidewater, "content", "schema", str(work / "schemas")], check=True, stdout=subprocess.DEVNULL)
    subprocess.run([tidewater, "content", "export", str(work / "slice")], check=True, stdout=subprocess.DEVNULL)
    game_schema = validator(work / "schemas" / "game.schema.json")
    scene_schema = validator(work / "schemas" / "scene.schema.json")

    failures = []
    slice_problems = problems(work / "slice", game_schema, scene_schema)
    if slice_problems:
        failures.append("the slice does not validate: " + "; ".join(slice_problems[:5]))

    folders = sorted(p for p in cases.iterdir() if p.is_dir()) + others
    for folder in folders:
        checked = subprocess.run([tidewater, "content", "check", str(folder)], capture_output=True, text=True)
        sound = checked.returncode == 0
        found = problems(folder, game_schema, scene_schema)
        if folder.name in BEYOND_A_SCHEMA:
            if sound:
                failures.append(f"{folder.name}: content check finds it sound")
            if found:
                failures.append(f"{folder.name}: the schema refuses what it is said not to see: {found[0]}")
        elif sound == bool(found):
            failures.append(f"{folder.name}: content check says {'sound' if sound else 'unsound'}, the schema "
                            + (f"refuses it: {found[0]}" if found else "takes it"))
    for name in BEYOND_A_SCHEMA:
        if name not in {folder.name for folder in folders}:
            failures.append(f"{name}: no such check case")
    for line in failures:
        print(line)
    print(f"{len(folders)} content folders and the slice validated; {len(failures)} disagreements")
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
