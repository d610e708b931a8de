#!/usr/bin/env python3
"""The stage designer: writes the game's 1000 course records and proves every one clearable.

  stages.py design                         # write the course records from recipe.json
  stages.py design --verify                # 1 unless the shipped records are what the recipe gives
  stages.py prove --build build/release    # design, check and prove every stage (re-proves all)
  stages.py prove --stages 25,26           # only these
  stages.py replay --build build/release   # replay every proof with the game; 1 unless all reach the goal
  stages.py replay --states DIR            # also keep each end state as DIR/NNNN.json, to diff two builds
  stages.py plot                           # the steering figures of the proofs, and difficulty.png

The records come from recipe.json and revisions.json alone, so the same files always give the same
database. A stage is made of units of pieces (one piece, or a few that belong together such as a
climb and its descent) drawn from the tiers its difficulty reaches. A stage that course-check
rejects, or for which the autopilot finds no drive to the goal, gets the next revision (another
draw of its units) with a note saying why, and is designed and proved again; none is shipped
unproven. The proofs are input scripts in assets/Proofs/NNNN.txt, each replayed by the game from
a fresh data folder with --stage N.
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import zlib

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent
DATABASE = ROOT / "assets/Databases/LevelSettings.json"
PROOFS = ROOT / "assets/Proofs"
RECIPE = HERE / "recipe.json"
REVISIONS = HERE / "revisions.json"
FIGURES = HERE / "difficulty.json"
PLOT = HERE / "difficulty.png"
# The drives tried for a proof, as (least finger move in pixels, steering aggression): the
# smallest scripts first.
SEARCH = [(12, 1.0), (8, 1.0), (5, 1.1), (3, 0.9)]
MOST_ROUNDS = 8
MOST_DRAWS = 30
MOST_PIECES = 30


def load_json(path, default):
    try:
        return json.loads(path.read_text())
    except FileNotFoundError:
        return default


def write_json(path, value):
    path.write_text(json.dumps(value, indent=1) + "\n")


def write_figures(figures):
    """Stages in number order, each one's figures by name, so that a re-proof changes only lines
    whose values changed."""
    ordered = {stage: dict(sorted(figures[stage].items())) for stage in sorted(figures, key=int)}
    write_json(FIGURES, ordered)


# ---- design ---------------------------------------------------------------------------------

def difficulty_of(recipe, stage):
    """The designed difficulty of a stage after the hand-authored ones, 0 (stage 1) to about 1."""
    curve = recipe["difficulty"]
    first = recipe["keepHandAuthored"] + 1
    progress = (stage - first) / max(1, recipe["stages"] - first)
    value = curve["start"] + (curve["end"] - curve["start"]) * progress ** curve["exponent"]
    value += curve["rampWithinTen"] * ((stage % 10) / 9.0 - 0.5)
    if stage % 100 == 1:
        value *= curve["pageOpenerScale"]
    elif stage % curve["breatherEvery"] == 0:
        value *= curve["breatherScale"]
    return max(0.0, min(1.0, value))


def length_of(recipe, stage, difficulty):
    rule = recipe["length"]
    first = recipe["keepHandAuthored"] + 1
    progress = min(1.0, (stage - first) / max(1, rule["reachedAt"] - first))
    pieces = rule["start"] + (rule["end"] - rule["start"]) * progress
    if stage % recipe["difficulty"]["breatherEvery"] == 0 or stage % 100 == 1:
        pieces *= rule["breatherScale"]
    return max(8, min(MOST_PIECES, round(pieces)))


def families_of(recipe, stage, rng):
    prefixes = [recipe["families"][name] for name in ("plain", "M", "H")]
    main = prefixes[(stage // 7) % 3]
    if stage >= recipe["families"]["mixingFrom"] and rng.random() < recipe["families"]["mixingChance"]:
        return [main, rng.choice([p for p in prefixes if p != main])]
    return [main]


def pick_unit(recipe, difficulty, prefixes, heading, rng):
    """One unit of pieces (full names) that keeps the course heading within bounds."""
    reachable = [tier for tier in recipe["tiers"] if tier["from"] <= difficulty]
    # Harder tiers weigh more as the difficulty passes their threshold.
    weights = [1.0 + 3.0 * (difficulty - tier["from"]) for tier in reachable]
    while True:
        tier = rng.choices(reachable, weights)[0]
        unit = rng.choice(tier["units"])
        prefix = rng.choice(prefixes)
        if any(prefix not in recipe["onlyInFamilies"].get(name, [prefix]) for name in unit):
            continue
        turn = sum(recipe["turns"].get(name, 0) for name in unit)
        if abs(heading + turn) > recipe["largestHeading"]:
            continue
        return [prefix + name for name in unit], turn


def design_stage(recipe, stage, revision, before):
    rng = random.Random(f"stage {stage} revision {revision}")
    difficulty = difficulty_of(recipe, stage)
    length = length_of(recipe, stage, difficulty)
    prefixes = families_of(recipe, stage, rng)
    parts = [prefixes[0] + "ST"]
    heading = 0
    while True:
        unit, turn = pick_unit(recipe, difficulty, prefixes, heading, rng)
        if len(parts) + len(unit) > length - 1:
            break
        parts += unit
        heading += turn
    parts.append(prefixes[0] + "ST")
    if len(parts) < MOST_PIECES:
        parts.append("Goal")
    look = {}
    for field, choices in recipe["presentation"].items():
        options = [c for c in choices if c != before.get(field)]
        look[field] = rng.choice(options)
    return {
        "level": stage,
        "isUseAds": stage >= recipe["adsFrom"],
        "isUseLootBox": stage % recipe["lootBoxEvery"] == recipe["lootBoxOffset"],
        **look,
        "parts": parts,
    }


def design(recipe, revisions):
    """Every course record: the hand-authored ones kept, the rest drawn from the recipe."""
    database = json.loads(DATABASE.read_text())
    hand = database["courses"][: recipe["keepHandAuthored"]]
    courses = list(hand)
    for stage in range(len(courses) + 1, recipe["stages"] + 1):
        revision = revisions.get(str(stage), {}).get("revision", 0)
        courses.append(design_stage(recipe, stage, revision, courses[-1]))
    database["courses"] = courses
    return database


def database_text(database):
    courses = ",\n".join("    " + json.dumps(course) for course in database["courses"])
    vehicles = ",\n".join("    " + json.dumps(vehicle) for vehicle in database["vehicles"])
    return '{\n  "vehicles": [\n' + vehicles + '\n  ],\n  "courses": [\n' + courses + "\n  ]\n}\n"


def write_database(database):
    DATABASE.write_text(database_text(database))


def revise(revisions, stage, note):
    entry = revisions.setdefault(str(stage), {"revision": 0, "notes": []})
    entry["revision"] += 1
    entry["notes"].append(f"revision {entry['revision']}: {note}")


# ---- checking and proving -------------------------------------------------------------------

def course_check(build):
    """Stage number -> course-check's complaint, for the stages it does not find sound."""
    run = subprocess.run([str(build / "tools/course-check/course-check")], capture_output=True, text=True)
    complaints = {}
    stage = None
    for line in run.stdout.splitlines():
        if line.startswith("stage ") and ":" in line:
            number, text = line[len("stage "):].split(":", 1)
            stage = int(number) if number.strip().isdigit() and text.strip() != "sound" else None
            if stage is not None:
                complaints[stage] = text.strip()
        elif stage is not None and line.startswith("  ") and complaints[stage] == "PROBLEMS":
            # The first of its problems says enough.
            complaints[stage] = line.strip()
    if run.returncode not in (0, 1):
        sys.exit(f"course-check failed: {run.stderr.strip()}")
    return complaints


def replay(build, stage, proof, work):
    """The state the game dumps at the end of a proof played from a fresh data folder."""
    folder = work / f"replay-{stage:04d}"
    shutil.rmtree(folder, ignore_errors=True)
    folder.mkdir(parents=True)
    subprocess.run([str(build / "fingertip-rally"), "--headless", "--fixed-dt", "0.02", "--stage", str(stage),
                    "--data-dir", str(folder / "data"), "--input-script", str(proof)],
                   capture_output=True, text=True, cwd=folder)
    try:
        return json.loads((folder / "goal.json").read_text())
    except (OSError, ValueError):
        return None
    finally:
        shutil.rmtree(folder, ignore_errors=True)


def steering_of(proof_text):
    """How hard a proof works the wheel: the time-weighted mean of the finger's share of full lock,
    and the share of the drive spent past half lock (the steering margin used up)."""
    anchor, full_lock = 270.0, 135.0
    last_time = finger = None
    steering = hard = total = 0.0
    for line in proof_text.splitlines():
        words = line.split()
        if len(words) < 3 or words[1] not in ("press", "move"):
            continue
        time = float(words[0])
        if last_time is not None:
            lock = abs(finger - anchor) / full_lock
            steering += lock * (time - last_time)
            hard += (time - last_time) if lock > 0.5 else 0.0
            total += time - last_time
        last_time, finger = time, float(words[2])
    if total <= 0.0:
        return 0.0, 0.0
    return round(steering / total, 4), round(hard / total, 4)


def prove_stage(build, stage, work):
    """Searches the drives for a stage; the best one reaching the goal becomes its proof."""
    tried = []
    for least_move, aggression in SEARCH:
        folder = work / f"drive-{stage:04d}"
        script = work / f"drive-{stage:04d}-{least_move}-{aggression}.txt"
        run = subprocess.run([str(build / "tools/autopilot/autopilot"), "--stage", str(stage), "--vehicle", "0",
                              "--data-dir", str(folder), "--script", str(script), "--least-move", str(least_move),
                              "--aggression", str(aggression)], capture_output=True, text=True)
        shutil.rmtree(folder, ignore_errors=True)
        shutil.rmtree(str(folder) + ".drive", ignore_errors=True)
        if not script.exists():
            continue
        state = replay(build, stage, script, work)
        message = [line for line in run.stderr.splitlines() if line.startswith("autopilot:")]
        tried.append({"script": script, "state": state, "message": message[-1] if message else run.stderr[-200:]})
    goals = [t for t in tried if t["state"] and t["state"]["isGoal"]]
    # What the stage leaves untaken: 0 when every drive tried takes every coin to the goal.
    taken = [t["state"]["score"] / max(1, t["state"]["scoreMax"]) if t in goals else 0.0 for t in tried]
    result = {"stage": stage, "untaken": round(1.0 - sum(taken) / len(SEARCH), 4), "drivesToGoal": len(goals),
              "drives": len(SEARCH)}
    if not goals:
        result["failure"] = tried[-1]["message"] if tried else "no drive was recorded"
        return result
    best = max(goals, key=lambda t: (t["state"]["score"], -len(t["script"].read_text().splitlines())))
    shutil.copyfile(best["script"], PROOFS / f"{stage:04d}.txt")
    result["steering"], result["difficulty"] = steering_of(best["script"].read_text())
    result.update(score=best["state"]["score"], scoreMax=best["state"]["scoreMax"],
                  raceTime=best["state"]["raceTime"])
    for t in tried:
        t["script"].unlink(missing_ok=True)
    return result


def parallel(function, stages, jobs):
    with concurrent.futures.ThreadPoolExecutor(jobs) as pool:
        yield from pool.map(function, stages)


def redraw_until_sound(build, recipe, revisions, stages):
    """Writes the database, redrawing those of the stages that course-check rejects."""
    for _ in range(MOST_DRAWS):
        write_database(design(recipe, revisions))
        rejected = {s: c for s, c in course_check(build).items() if s in stages}
        if not rejected:
            return
        for stage, complaint in rejected.items():
            if stage <= recipe["keepHandAuthored"]:
                sys.exit(f"hand-authored stage {stage} fails course-check: {complaint}")
            revise(revisions, stage, f"course-check: {complaint}")
        write_json(REVISIONS, revisions)
        print(f"course-check rejected {len(rejected)} stages; redrawn")
    sys.exit(f"stages still rejected by course-check after {MOST_DRAWS} draws")


def command_prove(args):
    recipe = json.loads(RECIPE.read_text())
    revisions = load_json(REVISIONS, {})
    figures = load_json(FIGURES, {})
    pending = sorted(set(stage_list(args.stages, recipe["stages"])))
    PROOFS.mkdir(parents=True, exist_ok=True)
    build = args.build.resolve()
    require_programs(build, ["fingertip-rally", "tools/autopilot/autopilot", "tools/course-check/course-check"])
    with tempfile.TemporaryDirectory(prefix="fr-prove-") as temp:
        work = pathlib.Path(temp)
        for round_number in range(1, MOST_ROUNDS + 1):
            redraw_until_sound(build, recipe, revisions, pending)
            failed = []
            for result in parallel(lambda s: prove_stage(build, s, work), pending, args.jobs):
                stage = result["stage"]
                figures[str(stage)] = result
                if "failure" in result:
                    failed.append(stage)
                    (PROOFS / f"{stage:04d}.txt").unlink(missing_ok=True)
                    if stage <= recipe["keepHandAuthored"]:
                        sys.exit(f"hand-authored stage {stage} has no drive to the goal: {result['failure']}")
                    revise(revisions, stage, f"no drive to the goal ({result['failure']})")
            write_json(REVISIONS, revisions)
            write_figures(figures)
            print(f"round {round_number}: proved {len(pending) - len(failed)} of {len(pending)} stages")
            if not failed:
                draw_plot(recipe, figures)
                return 0
            pending = failed
    print(f"stages still unproven after {MOST_ROUNDS} rounds: {pending}")
    return 1


def command_replay(args):
    recipe = json.loads(RECIPE.read_text())
    database = json.loads(DATABASE.read_text())
    stages = stage_list(args.stages, len(database["courses"]))
    build = args.build.resolve()
    require_programs(build, ["fingertip-rally"])
    failures = []
    if args.states:
        args.states.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="fr-replay-") as temp:
        work = pathlib.Path(temp)

        def play(stage):
            proof = PROOFS / f"{stage:04d}.txt"
            if not proof.exists():
                return stage, "no proof"
            state = replay(build, stage, proof, work)
            if state is None:
                return stage, "no state dump"
            if args.states:
                (args.states / f"{stage:04d}.json").write_text(json.dumps(state, indent=1, sort_keys=True) + "\n")
            return stage, None if state["isGoal"] else f"ended short of the goal at {state['playerPosition']}"

        for stage, failure in parallel(play, stages, args.jobs):
            if failure:
                failures.append(stage)
                print(f"stage {stage}: {failure}")
    if len(database["courses"]) != recipe["stages"]:
        print(f"the database has {len(database['courses'])} course records, the recipe {recipe['stages']}")
        return 1
    print(f"{len(stages) - len(failures)} of {len(stages)} proofs reach the goal")
    return 1 if failures else 0


def require_programs(build, names):
    missing = [name for name in names if not (build / name).is_file()]
    if missing:
        sys.exit(f"{', '.join(missing)} not built in {build}; build first (cmake --build {build})")


def stage_list(text, last):
    if text == "all":
        return list(range(1, last + 1))
    stages = []
    for part in text.split(","):
        first, _, end = part.partition("-")
        stages += list(range(int(first), int(end or first) + 1))
    return stages


# ---- the plot -------------------------------------------------------------------------------

DIGITS = ["111101101101111", "010110010010111", "111001111100111", "111001111001111", "101101111001001",
          "111100111001111", "111100111101111", "111001001001001", "111101111101111", "111101111001111"]


def png(width, height, pixels):
    rows = b"".join(b"\0" + bytes(pixels[y * width * 3:(y + 1) * width * 3]) for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0)) +
            chunk(b"IDAT", zlib.compress(rows, 9)) + chunk(b"IEND", b""))


def draw_plot(recipe, figures):
    """The difficulty figure over the stages: each stage's share of the proof's drive spent past
    half lock as a red dot (axis 0 to 40 %), its average over ten stages as a dark red line, and
    the recipe's designed difficulty (0 to 1 over the full height) in blue; a grid line every 100
    stages and every 10 %."""
    left, bottom, width, height = 40, 30, 1000, 400
    top_share = 0.4
    total_w, total_h = left + width + 20, height + bottom + 20
    pixels = bytearray([255] * (total_w * total_h * 3))

    def put(x, y, colour):
        if 0 <= x < total_w and 0 <= y < total_h:
            at = ((total_h - 1 - y) * total_w + x) * 3
            pixels[at:at + 3] = bytes(colour)

    def text(x, y, number):
        for i, digit in enumerate(str(number)):
            for bit, value in enumerate(DIGITS[int(digit)]):
                if value == "1":
                    for dx in range(2):
                        for dy in range(2):
                            put(x + i * 8 + (bit % 3) * 2 + dx, y - (bit // 3) * 2 - dy, (0, 0, 0))

    def height_of(share):
        return bottom + round(min(1.0, share / top_share) * (height - 1))

    stages = recipe["stages"]
    for stage in range(0, stages + 1, 100):
        for y in range(height):
            put(left + stage * width // stages, bottom + y, (200, 200, 200))
        text(left + stage * width // stages - 8, bottom - 6, stage)
    for tenth in range(5):
        for x in range(width):
            put(left + x, height_of(tenth / 10), (200, 200, 200))
        text(4, height_of(tenth / 10) + 5, tenth * 10)
    shares = [figures.get(str(stage), {}).get("difficulty") for stage in range(1, stages + 1)]
    for stage in range(1, stages + 1):
        x = left + (stage - 1) * width // stages
        if stage > recipe["keepHandAuthored"]:
            put(x, bottom + round(difficulty_of(recipe, stage) * (height - 1)), (60, 110, 230))
        if shares[stage - 1] is not None:
            y = height_of(shares[stage - 1])
            for dx, dy in ((0, 0), (1, 0), (0, 1), (1, 1)):
                put(x + dx, y + dy, (235, 90, 90))
        window = [v for v in shares[max(0, stage - 10):stage] if v is not None]
        if window:
            y = height_of(sum(window) / len(window))
            for dy in (-1, 0, 1):
                put(x, y + dy, (130, 0, 0))
    PLOT.write_bytes(png(total_w, total_h, pixels))


def command_plot():
    """Recomputes the steering figures from the proofs and draws the plot."""
    recipe = json.loads(RECIPE.read_text())
    figures = load_json(FIGURES, {})
    for stage in range(1, recipe["stages"] + 1):
        proof = PROOFS / f"{stage:04d}.txt"
        if proof.exists():
            entry = figures.setdefault(str(stage), {"stage": stage})
            entry["steering"], entry["difficulty"] = steering_of(proof.read_text())
    write_figures(figures)
    draw_plot(recipe, figures)


# ---- command line ---------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["design", "prove", "replay", "plot"])
    parser.add_argument("--build", default="build/release", type=pathlib.Path)
    parser.add_argument("--stages", default="all", help="all, or numbers and ranges: 1,5,30-40")
    parser.add_argument("--verify", action="store_true", help="design: compare, do not write")
    parser.add_argument("--states", type=pathlib.Path, help="replay: keep each proof's end state here")
    parser.add_argument("--jobs", default=max(1, min(6, len(os.sched_getaffinity(0)))), type=int)
    args = parser.parse_args()
    recipe = json.loads(RECIPE.read_text())
    if args.command == "design":
        designed = database_text(design(recipe, load_json(REVISIONS, {})))
        if args.verify:
            if designed != DATABASE.read_text():
                print(f"{DATABASE} is not what recipe.json and revisions.json give; run stages.py design")
                return 1
            return 0
        DATABASE.write_text(designed)
        return 0
    if args.command == "plot":
        command_plot()
        return 0
    if args.command == "prove":
        return command_prove(args)
    return command_replay(args)


if __name__ == "__main__":
    sys.exit(main())
