#!/usr/bin/env python3
"""Checks the shipped stages against the designer's stored figures, without driving anything:

- no stage's regular clear rate lies far below the mean of the ten stages before it;
- no stage past the third clears with no input;
- the bands of the recipe hold: casual clears the first stages on the whole, regular clears every
  stage of the first pages at least so often, expert clears every stage at least so often;
- each piece kind first appears in a short stage where it is the new thing (at most two new kinds
  there, past the third stage);
- the figures were measured on the courses that ship.

  curve_check.py            # 1 and a line for each stage that breaks a rule
"""

import json
import pathlib
import sys
import zlib

HERE = pathlib.Path(__file__).resolve().parent
DATABASE = HERE.parents[1] / "assets/Databases/LevelSettings.json"
FIGURES = HERE / "difficulty.json"
RECIPE = HERE / "recipe.json"

# How far (as a share of drives) a stage's regular clear rate may lie below the ten before it.
FARTHEST_BELOW = 0.4
FREE_STAGES = 3
MOST_NEW_KINDS = 2


def kind_of(part):
    """A piece's kind, whatever its road family: M_L90 and H_L90 are both L90."""
    for prefix in ("M_", "H_"):
        if part.startswith(prefix):
            return part[len(prefix):]
    return part


def fingerprint(course):
    """Which course a figure was measured on."""
    return zlib.crc32(json.dumps(course["parts"]).encode())


def complaints(courses, figures, rules):
    """Every broken rule, as (stage, what is wrong). rules holds the recipe's lessonLength and
    bands."""
    lesson_length = rules["lessonLength"]
    bands = rules["bands"]
    found = []
    regular = []
    casual = []
    seen = set()
    for course in courses:
        stage = course["level"]
        figure = figures.get(str(stage))
        if figure is None or "clear" not in figure:
            found.append((stage, "has no measured figures"))
            regular.append(None)
        else:
            if figure.get("course") != fingerprint(course):
                found.append((stage, "was measured on another course; run stages.py measure"))
            rate = figure["clear"]["regular"]
            before = [r for r in regular[-10:] if r is not None]
            if before and rate < sum(before) / len(before) - FARTHEST_BELOW:
                found.append((stage, f"regular clears {rate:.0%}, the ten before {sum(before) / len(before):.0%}"))
            if stage > FREE_STAGES and figure.get("handsOff"):
                found.append((stage, "clears with no input"))
            if stage <= bands["regularUntil"] and rate < bands["regularAtLeast"]:
                found.append((stage, f"regular clears {rate:.0%}, less than the band's {bands['regularAtLeast']:.0%}"))
            if figure["clear"]["expert"] < bands["expertAtLeast"]:
                found.append((stage, f"expert clears {figure['clear']['expert']:.0%}, less than the band's "
                                     f"{bands['expertAtLeast']:.0%}"))
            regular.append(rate)
        new = sorted({kind_of(part) for part in course["parts"]} - seen)
        if stage <= bands["casualUntil"] and figure is not None and "clear" in figure:
            casual.append(figure["clear"]["casual"])
        seen.update(new)
        if stage > FREE_STAGES and new:
            if len(new) > MOST_NEW_KINDS:
                found.append((stage, f"brings {len(new)} new kinds at once: {', '.join(new)}"))
            if len(course["parts"]) > lesson_length:
                found.append((stage, f"brings {', '.join(new)} in {len(course['parts'])} pieces, "
                                     f"more than a lesson's {lesson_length}"))
    if casual and sum(casual) / len(casual) < bands["casualMean"]:
        found.append((bands["casualUntil"], f"casual clears {sum(casual) / len(casual):.0%} of stages 1-"
                                            f"{bands['casualUntil']}, less than the band's {bands['casualMean']:.0%}"))
    return found


def main():
    courses = json.loads(DATABASE.read_text())["courses"]
    figures = json.loads(FIGURES.read_text())
    found = complaints(courses, figures, json.loads(RECIPE.read_text()))
    for stage, text in found:
        print(f"stage {stage}: {text}")
    print(f"{len(found)} broken rules in {len(courses)} stages")
    return 1 if found else 0


if __name__ == "__main__":
    sys.exit(main())
