#!/usr/bin/env python3
"""Ends the game with SIGKILL or SIGTERM at random moments between the last stretch before the
goal of stage 1 and the start of stage 2, then opens the same data folder again. The moment is a
random script time: the game writes a state dump then and is signalled as soon as it appears, a
few frames later.

Every trial must leave one of two stores: the clear kept (stage 2 reached, the run's coins paid
exactly once, its replay kept or not) or no trace of the run (stage 1, no money, no replay). A
replay for a stage the store never unlocked, coins without the clear, or coins paid twice fail.
A SIGTERM must end the game in order (status 143).

usage: kill-battery.py GAME SCRIPT [--kills N] [--terms N] [--jobs N] [--seed N]
SCRIPT is the drive to the goal of stage 1 at --fixed-dt 0.02 (tests/app/stage1-goal.txt).
"""

import argparse
import concurrent.futures
import json
import os
import random
import signal
import sqlite3
import subprocess
import sys
import tempfile
import time
from pathlib import Path

FIXED_DT = "0.02"
# Script times: from a little before the goal over the result screen, the NEXT click on it and
# into stage 2, which is then paused: a signal that arrives late finds nothing more to change.
FIRST_TIME = 16.5
NEXT_TIME = 19.5
LAST_TIME = 20.5
QUIT_TIME = 600.0


def battery_script(drive: str, folder: Path, mark_time: float) -> str:
    """The drive without its quit and dumps, with the mark, the NEXT click and the pause."""
    lines = [line for line in drive.splitlines() if " quit" not in line and " dump " not in line]
    lines.append(f"{mark_time:.2f} dump {folder / 'mark.json'}")
    lines.append(f"{NEXT_TIME:.2f} click ButtonNext")
    lines.append(f"{LAST_TIME:.2f} key back")
    lines.append(f"{LAST_TIME + 0.1:.2f} dump {folder / 'after.json'}")
    lines.append(f"{QUIT_TIME:.2f} quit")
    return "\n".join(lines) + "\n"


def start_game(game: str, folder: Path, drive: str, mark_time: float) -> subprocess.Popen:
    script = folder / "script.txt"
    script.write_text(battery_script(drive, folder, mark_time))
    return subprocess.Popen(
        [game, "--headless", "--fixed-dt", FIXED_DT, "--data-dir", str(folder / "data"),
         "--input-script", str(script)],
        stdout=subprocess.DEVNULL, stderr=open(folder / "game.log", "w"))


def wait_for(path: Path, process: subprocess.Popen, seconds: float = 60.0) -> float:
    """The moment the file appears; raises if the game ends or the time runs out first."""
    end = time.monotonic() + seconds
    while time.monotonic() < end:
        if path.exists():
            return time.monotonic()
        if process.poll() is not None:
            raise RuntimeError(f"the game ended before {path.name} was written")
        time.sleep(0.0001)
    raise RuntimeError(f"{path.name} was not written in {seconds} s")


def stored(folder: Path) -> dict:
    """The store's level and money, and whether stage 1 has a kept replay."""
    values = {}
    database = folder / "data" / "preferences.sqlite3"
    if database.exists():
        with sqlite3.connect(database) as connection:
            values = dict(connection.execute("SELECT key, value FROM preferences").fetchall())
    replay = folder / "data" / "replays" / "stage-0001-best.replay"
    return {"level": values.get("Level", 1), "money": values.get("Money", 0), "replay": replay.exists()}


def reopen(game: str, folder: Path) -> dict:
    """What a new game on the same folder shows at its title."""
    dump = folder / "reopened.json"
    result = subprocess.run(
        [game, "--headless", "--fixed-dt", FIXED_DT, "--frames", "20", "--data-dir",
         str(folder / "data"), "--dump-state", str(dump)],
        stdout=subprocess.DEVNULL, stderr=subprocess.PIPE, text=True)
    if result.returncode != 0:
        raise RuntimeError(f"the reopened game failed ({result.returncode}): {result.stderr[-400:]}")
    return json.loads(dump.read_text())


def calibrate(game: str, drive: str) -> int:
    """The coins a clear pays; NEXT must lead to stage 2."""
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        process = start_game(game, folder, drive, FIRST_TIME)
        if process.wait(timeout=60) != 0:
            raise RuntimeError(f"the drive failed: {(folder / 'game.log').read_text()[-400:]}")
        state = json.loads((folder / "after.json").read_text())
        if state.get("playLevel") != 2 or not state.get("paused"):
            raise RuntimeError(f"NEXT did not lead to a paused stage 2: {state}")
        return int(state["money"])


def trial(game: str, drive: str, kind: int, mark_time: float, coins: int) -> str:
    with tempfile.TemporaryDirectory() as name:
        folder = Path(name)
        process = start_game(game, folder, drive, mark_time)
        try:
            wait_for(folder / "mark.json", process)
            process.send_signal(kind)
            status = process.wait(timeout=30)
        except RuntimeError as error:
            return f"failed: {error}: {(folder / 'game.log').read_text()[-600:]}"
        finally:
            if process.poll() is None:
                process.kill()
                process.wait()
        if kind == signal.SIGTERM and status not in (128 + signal.SIGTERM, -signal.SIGTERM):
            return f"failed: SIGTERM ended the game with status {status}: {(folder / 'game.log').read_text()[-400:]}"
        state = stored(folder)
        kept = state["level"] == 2 and state["money"] == coins
        absent = state["level"] == 1 and state["money"] == 0 and not state["replay"]
        if not (kept or absent):
            return f"failed: the store holds {state} (the run's coins: {coins})"
        reopened = reopen(game, folder)
        if reopened["money"] != state["money"] or reopened["level"] != state["level"]:
            return f"failed: reopened with {reopened['level']}/{reopened['money']}, stored {state}"
        if not kept:
            return "absent"
        return "kept with replay" if state["replay"] else "kept without replay"


def main() -> int:
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("game")
    parser.add_argument("script")
    parser.add_argument("--kills", type=int, default=50)
    parser.add_argument("--terms", type=int, default=50)
    parser.add_argument("--jobs", type=int, default=max(1, (os.cpu_count() or 2) // 2))
    parser.add_argument("--seed", type=int, default=1)
    options = parser.parse_args()
    drive = Path(options.script).read_text()
    coins = calibrate(options.game, drive)
    if coins <= 0:
        print(f"kill-battery: the drive paid no coins ({coins}); nothing to check", file=sys.stderr)
        return 1
    draws = random.Random(options.seed)
    trials = [(kind, round(draws.uniform(FIRST_TIME, LAST_TIME) / 0.02) * 0.02)
              for kind in [signal.SIGKILL] * options.kills + [signal.SIGTERM] * options.terms]
    outcomes: dict[str, int] = {}
    failures = []
    with concurrent.futures.ThreadPoolExecutor(options.jobs) as pool:
        futures = [pool.submit(trial, options.game, drive, kind, delay, coins) for kind, delay in trials]
        for (kind, mark_time), future in zip(trials, futures):
            outcome = future.result()
            label = f"{signal.Signals(kind).name} {outcome}"
            if outcome.startswith("failed"):
                failures.append(f"{signal.Signals(kind).name} at {mark_time:.2f} s: {outcome}")
                label = f"{signal.Signals(kind).name} failed"
            outcomes[label] = outcomes.get(label, 0) + 1
    # The drive's own dump is where its run has ended.
    goal = next(line.split()[0] for line in drive.splitlines() if " dump " in line)
    print(f"kill-battery: {len(trials)} trials from script time {FIRST_TIME} to {LAST_TIME} "
          f"(goal by {goal}, NEXT at {NEXT_TIME}), {coins} coins a clear")
    for label in sorted(outcomes):
        print(f"  {label}: {outcomes[label]}")
    for failure in failures:
        print(f"  {failure}", file=sys.stderr)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
