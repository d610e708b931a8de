"""How hard each stage is to clear, measured with players.

Each player profile of the recipe is the autopilot with a player's finger (a reaction delay, an
update rate, a spread of misses, a finger speed and a look-ahead). It drives a stage once with each
car and seed; the game replays every script the autopilot wrote, from the data folder the
autopilot prepared, and only the replay's end state counts. A stage's figure for a profile is the
share of those replays that reach the goal. One more drive never touches the screen: a stage that
clears so teaches nothing.
"""

import concurrent.futures
import json
import shutil
import subprocess
import zlib

from curve_check import fingerprint

HANDS_OFF = "handsOff"


def drives_of(recipe, stage):
    """Every drive that measures a stage: (profile name or HANDS_OFF, car, seed, autopilot options)."""
    players = recipe["players"]
    drives = [(HANDS_OFF, players["cars"][0], 0, ["--hands-off"])]
    for name in profile_names(recipe):
        options = [word for option, value in players[name].items() for word in (f"--{option}", str(value))]
        for car in players["cars"]:
            for seed in range(players["seeds"]):
                # A seed of its own for every drive, the same on every measure.
                drawn = zlib.crc32(f"{stage} {name} {car} {seed}".encode())
                drives.append((name, car, seed, options + ["--seed", str(drawn)]))
    return drives


def profile_names(recipe):
    return [name for name, value in recipe["players"].items() if isinstance(value, dict)]


def drive(build, work, stage, car, options):
    """True when the game, replaying the autopilot's script of this drive, reaches the goal."""
    folder = work / f"measure-{stage:04d}-{car:02d}-{abs(hash(tuple(options))):x}"
    script = folder.with_suffix(".txt")
    try:
        subprocess.run([str(build / "tools/autopilot/autopilot"), "--stage", str(stage), "--vehicle", str(car),
                        "--data-dir", str(folder), "--script", str(script), *options],
                       capture_output=True, text=True)
        shutil.rmtree(str(folder) + ".drive", ignore_errors=True)
        if not script.exists():
            return False
        subprocess.run([str(build / "fingertip-rally"), "--headless", "--fixed-dt", "0.02", "--stage", str(stage),
                        "--data-dir", str(folder), "--input-script", str(script)],
                       capture_output=True, text=True, cwd=folder)
        return bool(json.loads((folder / "goal.json").read_text())["isGoal"])
    except (OSError, ValueError, KeyError):
        return False
    finally:
        shutil.rmtree(folder, ignore_errors=True)
        script.unlink(missing_ok=True)


def measure(build, recipe, courses, stages, work, jobs):
    """Stage -> {"clear": {profile: share of its drives replayed to the goal}, "handsOff": bool,
    "course": the fingerprint of the course measured}."""
    tasks = [(stage, *entry) for stage in stages for entry in drives_of(recipe, stage)]
    results = {stage: {"clear": {name: [] for name in profile_names(recipe)},
                       "course": fingerprint(courses[stage - 1])} for stage in stages}
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        cleared = pool.map(lambda task: drive(build, work, task[0], task[2], task[4]), tasks)
        for (stage, name, *_), isGoal in zip(tasks, cleared):
            if name == HANDS_OFF:
                results[stage][HANDS_OFF] = isGoal
            else:
                results[stage]["clear"][name].append(isGoal)
    for entry in results.values():
        entry["clear"] = {name: round(sum(goals) / len(goals), 3) for name, goals in entry["clear"].items()}
    return results
