#!/usr/bin/env python3
"""Drives stages with cars by the course bot through the real game and prints the results.

For each stage and car the autopilot records the bot's drive as an input script, then the game
itself replays that script headless; the state it dumps as the run ends gives the table:
goal or fail, coins and the race time. A replay that ends differently from its recording is
reported too, since a proof must replay exactly.

  tools/autopilot/sweep.py --build build/release                    # the first 24 stages, every car
  tools/autopilot/sweep.py --build build/release --stages 1,8 --cars 0,12 --require-goal

With --require-goal the exit status is 1 unless every run reached the goal.
"""

import argparse
import concurrent.futures
import json
import os
import pathlib
import subprocess
import sys
import tempfile


def numbers(text, last):
    if text == "all":
        return list(range(1, last + 1)) if last == 24 else list(range(last))
    return [int(part) for part in text.split(",")]


def drive(build, work, stage, car):
    folder = work / f"s{stage:02d}-c{car:02d}"
    script = folder.with_suffix(".txt")
    recorded = subprocess.run(
        [str(build / "tools/autopilot/autopilot"), "--stage", str(stage), "--vehicle", str(car),
         "--data-dir", str(folder), "--script", str(script)],
        capture_output=True, text=True)
    if recorded.returncode == 2 or not script.exists():
        return stage, car, {"error": recorded.stderr.strip() or "no script"}
    subprocess.run(
        [str(build / "fingertip-rally"), "--headless", "--fixed-dt", "0.02", "--stage", str(stage),
         "--data-dir", str(folder), "--input-script", str(script)],
        capture_output=True, text=True, cwd=folder)
    try:
        state = json.loads((folder / "goal.json").read_text())
    except (OSError, ValueError) as error:
        return stage, car, {"error": f"no state dump: {error}"}
    state["recordedGoal"] = recorded.returncode == 0
    return stage, car, state


def cell(result):
    if "error" in result:
        return "error"
    outcome = "goal" if result["isGoal"] else "fail"
    mark = "" if result["recordedGoal"] == result["isGoal"] else " (!)"
    return f"{outcome} {result['score']}/{result['scoreMax']} {result['raceTime']:.1f}s{mark}"


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--build", default="build/release", type=pathlib.Path)
    parser.add_argument("--stages", default="all")
    parser.add_argument("--cars", default="all")
    parser.add_argument("--jobs", default=max(1, min(6, (os.cpu_count() or 2))), type=int)
    parser.add_argument("--require-goal", action="store_true")
    args = parser.parse_args()
    stages = numbers(args.stages, 24)
    cars = numbers(args.cars, 24 + 0) if args.cars != "all" else list(range(24))
    results = {}
    with tempfile.TemporaryDirectory(prefix="fr-sweep-") as temp:
        work = pathlib.Path(temp)
        with concurrent.futures.ThreadPoolExecutor(args.jobs) as pool:
            runs = [pool.submit(drive, args.build.resolve(), work, s, c) for s in stages for c in cars]
            for run in concurrent.futures.as_completed(runs):
                stage, car, result = run.result()
                results[(stage, car)] = result
    print("| stage | " + " | ".join(f"car {c}" for c in cars) + " | goals |")
    print("|---" * (len(cars) + 2) + "|")
    for stage in stages:
        row = [cell(results[(stage, car)]) for car in cars]
        goals = sum(1 for car in cars if results[(stage, car)].get("isGoal"))
        print(f"| {stage} | " + " | ".join(row) + f" | {goals}/{len(cars)} |")
    total = sum(1 for result in results.values() if result.get("isGoal"))
    mismatched = sum(1 for result in results.values()
                     if "error" not in result and result["recordedGoal"] != result["isGoal"])
    print(f"\n{total} of {len(results)} runs reached the goal; {mismatched} replays ended unlike their recording.")
    if args.require_goal and (total < len(results) or mismatched):
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
