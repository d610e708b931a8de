#!/usr/bin/env python3
"""One run of the peer game for scripts/perf.sh, measured the way the game's own runs are.

    perf-peer.py GAME DISPLAY [--race SECONDS]

Starts GAME (Extreme Tux Racer from Debian's archive, a measuring stick only) on DISPLAY in a
fresh home folder with Mesa's frame counter dumped to a file, drives its menus with xdotool
(splash, Practice, the first course) and prints one line:

    fps cpu_ms_per_frame start_ms rss_title_kb rss_race_kb

fps and CPU per frame over SECONDS of racing (all threads, from /proc), start_ms from exec to
its first drawn frame, resident memory at its title and at the end of the race. The peer limits
its own frame rate; what it shows is what is printed.
"""
import os
import subprocess
import sys
import tempfile
import time

PERIOD = 0.05  # seconds between the frame counter's samples


def status_kb(pid, field):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith(field + ":"):
                return int(line.split()[1])
    return 0


def cpu_seconds(pid):
    with open(f"/proc/{pid}/stat") as stat:
        fields = stat.read().rsplit(")", 1)[1].split()
    return (int(fields[11]) + int(fields[12])) / os.sysconf("SC_CLK_TCK")


def samples(path):
    try:
        with open(path) as dump:
            return [float(line) for line in dump if line.strip()]
    except OSError:
        return []


def main():
    game, display = sys.argv[1], sys.argv[2]
    race_seconds = float(sys.argv[sys.argv.index("--race") + 1]) if "--race" in sys.argv else 10.0
    work = tempfile.mkdtemp(prefix="fr-peer-")
    hud = os.path.join(work, "hud")
    os.makedirs(hud)
    environment = dict(os.environ, HOME=work, DISPLAY=display, ALSOFT_DRIVERS="null", GALLIUM_HUD="fps",
                       GALLIUM_HUD_VISIBLE="false", GALLIUM_HUD_DUMP_DIR=hud, GALLIUM_HUD_PERIOD=str(PERIOD))
    keys = ["xdotool", "key", "--delay", "300"]
    start = time.monotonic()
    peer = subprocess.Popen([game], env=environment, cwd=work, stdout=subprocess.DEVNULL,
                            stderr=subprocess.DEVNULL)
    fps_file = os.path.join(hud, "fps")
    first_frame = None
    while time.monotonic() - start < 20 and peer.poll() is None:
        if samples(fps_file):
            # The first sample is written a period after the first frames.
            first_frame = time.monotonic() - start - PERIOD
            break
        time.sleep(0.005)
    time.sleep(2.0)
    rss_title = status_kb(peer.pid, "VmHWM")
    # Splash, then Practice (second in the menu), then the course shown first.
    subprocess.run(keys + ["Return", "Down", "Return"], env=environment, check=False)
    time.sleep(1.5)
    subprocess.run(keys + ["Return"], env=environment, check=False)
    time.sleep(4.0)
    before_cpu, before_samples = cpu_seconds(peer.pid), len(samples(fps_file))
    time.sleep(race_seconds)
    after_cpu, race = cpu_seconds(peer.pid), samples(fps_file)[before_samples:]
    rss_race = status_kb(peer.pid, "VmHWM")
    peer.kill()
    peer.wait()
    subprocess.run(["rm", "-rf", work], check=False)
    frames = sum(race) * PERIOD
    fps = sum(race) / len(race) if race else 0.0
    cpu_per_frame = (after_cpu - before_cpu) * 1000.0 / frames if frames > 0 else 0.0
    print("%.1f %.2f %.0f %d %d" % (fps, cpu_per_frame, (first_frame or 0.0) * 1000.0, rss_title, rss_race))


if __name__ == "__main__":
    main()
