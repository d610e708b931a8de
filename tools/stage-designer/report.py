"""What the measure found, for a designer to read at a glance: a picture of every profile's clear
rate over the stages, and a table per hundred stages (the stage select's groups) for the README."""

from curve_check import kind_of

TABLE_START = "<!-- the hundreds: written by stages.py measure and plot -->"
TABLE_END = "<!-- end of the hundreds -->"
COLOURS = {"casual": "#2f9e44", "regular": "#1c7ed6", "expert": "#c2255c"}


def first_stages(courses):
    """Kind -> the first stage that uses it."""
    first = {}
    for course in courses:
        for part in course["parts"]:
            first.setdefault(kind_of(part), course["level"])
    return first


def first_runs(courses, length):
    """Each run of this many neighbouring pieces (by kind, not counting plain straights and the
    goal) -> the first stage where a car drives through it."""
    first = {}
    for course in courses:
        kinds = [kind_of(part) for part in course["parts"] if kind_of(part) not in ("ST", "Goal")]
        for run in zip(*(kinds[i:] for i in range(length))):
            first.setdefault(run, course["level"])
    return first


def draw_picture(path, profiles, figures, stages):
    # Only the measure needs the plotting library; the suite's checks read the figures alone.
    import matplotlib

    matplotlib.use("Agg")
    import matplotlib.pyplot as plt

    numbers = list(range(1, stages + 1))
    figure, axes = plt.subplots(figsize=(16, 6), dpi=100)
    for hundred in range(0, stages + 1, 100):
        axes.axvline(hundred + 0.5, color="#adb5bd", linewidth=0.8, zorder=0)
    for name in profiles:
        rates = [100 * figures.get(str(s), {}).get("clear", {}).get(name, float("nan")) for s in numbers]
        axes.scatter(numbers, rates, s=4, color=COLOURS.get(name), alpha=0.35, linewidths=0)
        mean = [sum(rates[max(0, i - 9):i + 1]) / len(rates[max(0, i - 9):i + 1]) for i in range(len(rates))]
        axes.plot(numbers, mean, color=COLOURS.get(name), linewidth=1.8, label=f"{name}: mean of the last ten stages")
    hands_off = [s for s in numbers if figures.get(str(s), {}).get("handsOff")]
    axes.scatter(hands_off, [103] * len(hands_off), marker="v", s=16, color="black",
                 label=f"clears with no input ({len(hands_off)})")
    axes.set_xlim(0, stages + 1)
    axes.set_ylim(-3, 106)
    axes.set_xticks(range(0, stages + 1, 100))
    axes.set_xlabel("stage (grey lines: the stage select's hundreds)")
    axes.set_ylabel("drives cleared (%)")
    axes.set_title("How often each player profile clears each stage (dots: one stage; lines: the last ten)")
    axes.legend(loc="lower left", fontsize=9, framealpha=0.9)
    figure.tight_layout()
    figure.savefig(path)
    plt.close(figure)


def table(profiles, figures, courses):
    first = first_stages(courses)
    pairs, triples = first_runs(courses, 2), first_runs(courses, 3)
    header = ("| stages | pieces (mean) | kinds | new kinds | new pairs, triples | "
              + " | ".join(f"{name} clears (mean, least)" for name in profiles) + " | no input |")
    rows = [header, "|" + "---|" * (6 + len(profiles))]
    for start in range(1, len(courses) + 1, 100):
        group = courses[start - 1:start + 99]
        kinds = {kind_of(part) for course in group for part in course["parts"]}
        new = sorted(kind for kind, stage in first.items() if start <= stage < start + 100)
        pieces = sum(len(course["parts"]) for course in group) / len(group)
        new_runs = [sum(1 for stage in runs.values() if start <= stage < start + 100) for runs in (pairs, triples)]
        cells = []
        for name in profiles:
            rates = [figures.get(str(c["level"]), {}).get("clear", {}).get(name) for c in group]
            rates = [r for r in rates if r is not None]
            cells.append(f"{100 * sum(rates) / len(rates):.0f} %, {100 * min(rates):.0f} %" if rates else "-")
        hands_off = sum(1 for c in group if figures.get(str(c["level"]), {}).get("handsOff"))
        rows.append(f"| {start}-{start + len(group) - 1} | {pieces:.1f} | {len(kinds)} | "
                    f"{', '.join(new) or '-'} | {new_runs[0]}, {new_runs[1]} | " + " | ".join(cells) + f" | {hands_off} |")
    return "\n".join(rows)


def write_table(readme, profiles, figures, courses):
    text = readme.read_text()
    before, _, rest = text.partition(TABLE_START)
    _, _, after = rest.partition(TABLE_END)
    readme.write_text(before + TABLE_START + "\n" + table(profiles, figures, courses) + "\n" + TABLE_END + after)
