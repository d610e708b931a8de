#!/usr/bin/env python3
"""The stage designer: writes the game's 1000 course records and proves every one clearable.

  stages.py design                         # write the course records from recipe.json
  stages.py design --verify                # 1 unless the shipped records are what the recipe gives
  stages.py prove --build build/release    # design, check and prove every stage (re-proves all)
  stages.py prove --stages 25,26           # only these
  stages.py replay --build build/release   # replay every proof with the game; 1 unless all reach the goal
  stages.py replay --states DIR            # also keep each end state as DIR/NNNN.json, to diff two builds
  stages.py measure --build build/release  # every player profile drives every stage; figures, picture, table
  stages.py plot                           # the picture and the README's table from the stored figures

The records come from recipe.json and revisions.json alone, so the same files always give the same
database. A stage is made of units of pieces (one piece, or a few that belong together such as a
climb and its descent) drawn from the tiers its difficulty reaches. A stage that course-check
rejects, or for which the autopilot finds no drive to the goal, gets the next revision (another
draw of its units) with a note saying why, and is designed and proved again; none is shipped
unproven. The proofs are input scripts in assets/Proofs/NNNN.txt, each replayed by the game from
a fresh data folder with --stage N.

How hard a stage is comes from players, not from the bot's steering: the measure drives every stage
with each player profile of the recipe (the autopilot with a late, slow, inexact finger), with each
of a few cars and seeds, replays every drive with the game and keeps each profile's clear rate, and
whether the stage clears with no input at all, in difficulty.json. README.md says how to read them.
"""

import argparse
import concurrent.futures
import json
import math
import os
import pathlib
import random
import shutil
import subprocess
import sys
import tempfile

import curve_check
import measure
import report
from curve_check import FREE_STAGES

ROOT = pathlib.Path(__file__).resolve().parents[2]
HERE = pathlib.Path(__file__).resolve().parent
DATABASE = ROOT / "assets/Databases/LevelSettings.json"
PROOFS = ROOT / "assets/Proofs"
RECIPE = HERE / "recipe.json"
REVISIONS = HERE / "revisions.json"
FIGURES = HERE / "difficulty.json"
PLOT = HERE / "difficulty.png"
README = HERE / "README.md"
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
    """The difficulty wanted of a stage, 0 (the first) to about 1. Each hundred (a page of the stage
    select) starts a step above the last one's start and rises through the page in stretches of a
    few stages; each stretch climbs a little and opens with a breather below where the last one
    ended. The stretches' lengths are drawn, so nothing repeats by the stage number."""
    curve = recipe["curve"]
    page, place = divmod(stage - 1, 100)
    value = curve["start"] + curve["pageStep"] * page + curve["withinPage"] * place / 99
    first = 0
    rng = random.Random(f"stretches of page {page}")
    while True:
        length = rng.randint(*curve["stretch"])
        if place < first + length:
            break
        first += length
    value += curve["stretchRise"] * (place - first) / max(1, length - 1)
    if place == first and place > 0:
        value -= curve["breather"]
    return max(0.0, min(1.0, value))


def length_of(recipe, difficulty):
    rule = recipe["length"]
    share = min(1.0, difficulty / rule["fullAt"])
    return max(rule["least"], min(MOST_PIECES, round(rule["least"] + (MOST_PIECES - rule["least"]) * share)))


def lessons_of(recipe):
    """Kind -> the stage that teaches it: the first stage's kinds, then each lesson's."""
    taught = {kind: 1 for kind in recipe["firstStageKinds"]}
    for lesson in recipe["lessons"]:
        for unit in lesson["units"]:
            for kind in unit:
                taught.setdefault(kind, lesson["stage"])
    return taught


def family_weights(recipe, stage, difficulty):
    """How often each road family is drawn: the wide walled roads only while the game is new,
    the narrow open ones more and more as the difficulty wanted rises."""
    rule = recipe["families"]
    if stage <= rule["plainOnlyUntil"]:
        return {rule["plain"]: 1.0}
    hard = max(0.0, min(rule["mostHard"], (difficulty - rule["hardFrom"]) / rule["hardSpan"]))
    plain = max(0.0, rule["plainUntil"] - difficulty) / rule["plainUntil"] * rule["mostPlain"]
    return {rule["plain"]: plain, rule["H"]: hard, rule["M"]: max(0.0, 1.0 - hard - plain)}


def pool_of(recipe, stage, difficulty, taught):
    """The units a stage may draw, each with its weight: a unit once all its kinds are taught,
    heavier as the difficulty passes its tier, and heavier still in the stages after its lesson;
    the combinations from the stage they are first offered."""
    units = []
    for tier in recipe["tiers"]:
        for unit in tier["units"]:
            if all(taught.get(kind, math.inf) < stage for kind in unit):
                weight = max(recipe["leastWeight"], 1.0 + 3.0 * (difficulty - tier["from"]))
                lesson = max(taught[kind] for kind in unit)
                if stage - lesson <= recipe["reviewStages"]:
                    weight *= recipe["reviewWeight"]
                units.append((unit, weight))
    for combination in recipe["combinations"]:
        if combination["fromStage"] <= stage:
            for unit in combination["units"]:
                units.append((unit, recipe["combinationWeight"] * max(0.2, difficulty)))
    return units


def fits(recipe, unit, prefix, heading):
    if any(prefix not in recipe["onlyInFamilies"].get(name, [prefix]) for name in unit):
        return False
    return abs(heading + turn_of(recipe, unit)) <= recipe["largestHeading"]


def turn_of(recipe, unit):
    return sum(recipe["turns"].get(name, 0) for name in unit)


def pick_unit(recipe, pool, families, heading, rng):
    """One unit of pieces (full names) from the pool that keeps the course heading within bounds."""
    units, weights = zip(*pool)
    prefixes, family_share = zip(*families.items())
    for _ in range(1000):
        unit = rng.choices(units, weights)[0]
        prefix = rng.choices(prefixes, family_share)[0]
        if fits(recipe, unit, prefix, heading):
            return [prefix + name for name in unit], turn_of(recipe, unit)
    return [prefixes[0] + "ST"], 0


def lesson_at(recipe, stage):
    return next((lesson for lesson in recipe["lessons"] if lesson["stage"] == stage), None)


def lesson_parts(recipe, stage, lesson, taught, rng):
    """A short stage on the family that takes the new kinds, whose new thing is the lesson's
    units, each met twice (a long unit once) with easy, known pieces between."""
    prefix = lesson.get("family", recipe["families"]["M"] if stage > recipe["families"]["plainOnlyUntil"]
                        else recipe["families"]["plain"])
    easy = [(unit, 1.0) for unit in recipe["tiers"][0]["units"] if all(taught.get(k, math.inf) < stage for k in unit)]
    parts, heading = [prefix + "ST"], 0
    for unit in lesson["units"] * (2 if max(map(len, lesson["units"])) <= 2 else 1):
        filler, turn = pick_unit(recipe, easy, {prefix: 1.0}, heading, rng)
        parts += filler
        heading += turn
        if not fits(recipe, unit, prefix, heading):
            unit = ["ST"]
        parts += [prefix + name for name in unit]
        heading += turn_of(recipe, unit)
    filler, _ = pick_unit(recipe, easy, {prefix: 1.0}, heading, rng)
    return parts + filler


def design_stage(recipe, stage, revision, before):
    rng = random.Random(f"stage {stage} revision {revision}")
    taught = lessons_of(recipe)
    difficulty = difficulty_of(recipe, stage)
    lesson = lesson_at(recipe, stage)
    if lesson is not None:
        parts = lesson_parts(recipe, stage, lesson, taught, rng)
        prefix = parts[0][:-len("ST")]
    else:
        families = family_weights(recipe, stage, difficulty)
        prefix = max(families, key=families.get)
        pool = pool_of(recipe, stage, difficulty, taught)
        length = length_of(recipe, difficulty)
        parts = [prefix + "ST"]
        heading = 0
        while True:
            unit, turn = pick_unit(recipe, pool, families, heading, rng)
            if len(parts) + len(unit) > length - 1:
                break
            parts += unit
            heading += turn
    parts.append(prefix + "ST")
    if len(parts) < MOST_PIECES:
        parts.append("Goal")
    look = {}
    for field, choices in recipe["presentation"].items():
        options = [c for c in choices if c != before.get(field)]
        look[field] = rng.choice(options)
    return {
        "level": stage,
        "isUseAds": stage >= recipe["adsFrom"],
        "isUseLootBox": stage % recipe["lootBoxEvery"] == recipe["lootBoxOffset"] or stage in recipe["moreLootBoxes"],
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
        result["failure"] = f"no drive to the goal ({tried[-1]['message'] if tried else 'no drive was recorded'})"
        return result
    if stage > FREE_STAGES and measure.drive(build, work, stage, 0, ["--hands-off"]):
        result["failure"] = "clears with no input"
        return result
    best = max(goals, key=lambda t: (t["state"]["score"], -len(t["script"].read_text().splitlines())))
    shutil.copyfile(best["script"], PROOFS / f"{stage:04d}.txt")
    result["steering"], result["pastHalfLock"] = steering_of(best["script"].read_text())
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


def prove_stages(build, recipe, revisions, figures, pending, jobs):
    """Designs and proves the stages, redrawing those that fail, for a few rounds; the stages
    still unproven."""
    PROOFS.mkdir(parents=True, exist_ok=True)
    with tempfile.TemporaryDirectory(prefix="fr-prove-") as temp:
        work = pathlib.Path(temp)
        for round_number in range(1, MOST_ROUNDS + 1):
            redraw_until_sound(build, recipe, revisions, pending)
            failed = []
            for result in parallel(lambda s: prove_stage(build, s, work), pending, jobs):
                stage = result["stage"]
                figures[str(stage)] = result
                if "failure" in result:
                    failed.append(stage)
                    (PROOFS / f"{stage:04d}.txt").unlink(missing_ok=True)
                    if stage <= recipe["keepHandAuthored"]:
                        sys.exit(f"hand-authored stage {stage}: {result['failure']}")
                    revise(revisions, stage, result["failure"])
            write_json(REVISIONS, revisions)
            write_figures(figures)
            print(f"round {round_number}: proved {len(pending) - len(failed)} of {len(pending)} stages")
            if not failed:
                return []
            pending = failed
    return pending


def command_prove(args):
    recipe = json.loads(RECIPE.read_text())
    revisions = load_json(REVISIONS, {})
    figures = load_json(FIGURES, {})
    build = args.build.resolve()
    require_programs(build, ["fingertip-rally", "tools/autopilot/autopilot", "tools/course-check/course-check"])
    pending = prove_stages(build, recipe, revisions, figures, sorted(set(stage_list(args.stages, recipe["stages"]))),
                           args.jobs)
    if pending:
        print(f"stages still unproven after {MOST_ROUNDS} rounds: {pending}")
        return 1
    return 0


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


# ---- the measure ----------------------------------------------------------------------------

def measure_stages(build, recipe, figures, stages, jobs):
    courses = json.loads(DATABASE.read_text())["courses"]
    with tempfile.TemporaryDirectory(prefix="fr-measure-") as temp:
        for stage, found in measure.measure(build, recipe, courses, stages, pathlib.Path(temp), jobs).items():
            figures.setdefault(str(stage), {"stage": stage}).update(found)
    write_figures(figures)


def command_measure(args):
    """Drives every stage (or those asked) with every player profile and keeps the figures. With
    --tune N, a stage that breaks the curve's rules (far harder than the ten before it, clears
    with no input) is redrawn, proved and measured again, for up to N rounds. Then redraws the
    picture and the README's table."""
    recipe = json.loads(RECIPE.read_text())
    revisions = load_json(REVISIONS, {})
    figures = load_json(FIGURES, {})
    build = args.build.resolve()
    require_programs(build, ["fingertip-rally", "tools/autopilot/autopilot", "tools/course-check/course-check"])
    measure_stages(build, recipe, figures, stage_list(args.stages, recipe["stages"]), args.jobs)
    for round_number in range(1, args.tune + 1):
        courses = json.loads(DATABASE.read_text())["courses"]
        broken = {}
        for stage, text in curve_check.complaints(courses, figures, recipe):
            if stage > recipe["keepHandAuthored"] and not text.startswith(("brings", "casual")):
                broken.setdefault(stage, text)
        print(f"tuning round {round_number}: {len(broken)} stages break the curve's rules")
        if not broken:
            break
        for stage, text in broken.items():
            revise(revisions, stage, text)
        write_json(REVISIONS, revisions)
        prove_stages(build, recipe, revisions, figures, sorted(broken), args.jobs)
        measure_stages(build, recipe, figures, sorted(broken), args.jobs)
    command_plot()
    return 0


def command_plot():
    """The picture and the README's table from the stored figures."""
    recipe = json.loads(RECIPE.read_text())
    figures = load_json(FIGURES, {})
    courses = json.loads(DATABASE.read_text())["courses"]
    profiles = measure.profile_names(recipe)
    report.draw_picture(PLOT, profiles, figures, recipe["stages"])
    report.write_table(README, profiles, figures, courses)


# ---- command line ---------------------------------------------------------------------------

def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("command", choices=["design", "prove", "replay", "measure", "plot"])
    parser.add_argument("--build", default="build/release", type=pathlib.Path)
    parser.add_argument("--stages", default="all", help="all, or numbers and ranges: 1,5,30-40")
    parser.add_argument("--verify", action="store_true", help="design: compare, do not write")
    parser.add_argument("--states", type=pathlib.Path, help="replay: keep each proof's end state here")
    parser.add_argument("--tune", default=0, type=int, help="measure: rounds of redrawing stages that break the curve")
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
    if args.command == "measure":
        return command_measure(args)
    return command_replay(args)


if __name__ == "__main__":
    sys.exit(main())
