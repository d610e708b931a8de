#!/usr/bin/env python3
"""The curve check finds each kind of broken rule in small made-up stage tables, and nothing in
sound ones."""

import unittest

import curve_check


def course(stage, parts):
    return {"level": stage, "parts": parts}


def figure(course_record, regular, hands_off=False):
    return {"clear": {"casual": regular, "regular": regular, "expert": min(1.0, 2 * regular)}, "handsOff": hands_off,
            "course": curve_check.fingerprint(course_record)}


FIRST = ["ST", "L45", "R45", "Goal"]
RULES = {"lessonLength": 12,
         "bands": {"casualUntil": 4, "casualMean": 0.9, "regularUntil": 8, "regularAtLeast": 0.3, "expertAtLeast": 0.1}}


def table(rates, parts_of=lambda stage: FIRST, hands_off=()):
    courses = [course(stage, parts_of(stage)) for stage in range(1, len(rates) + 1)]
    figures = {str(c["level"]): figure(c, rate, c["level"] in hands_off) for c, rate in zip(courses, rates)}
    return courses, figures


class CurveCheckTest(unittest.TestCase):
    def test_each_broken_rule_is_named_at_its_stage(self):
        lesson = lambda stage: FIRST + (["JUMP"] if stage >= 6 else [])
        crowded = lambda stage: FIRST + (["JUMP", "ST_BANK", "ST_BANK_R"] if stage >= 6 else [])
        long_lesson = lambda stage: FIRST * (4 if stage == 6 else 1) + (["JUMP"] if stage >= 6 else [])
        family_is_no_new_kind = lambda stage: FIRST + (["M_ST", "H_L45"] if stage >= 6 else [])
        cases = [
            ("sound", table([1.0] * 12, lesson), []),
            ("a spike", table([1.0] * 11 + [0.5]), [(12, "regular clears 50%, the ten before")]),
            ("a spike within the regular band", table([1.0] * 7 + [0.2, 1.0]),
             [(8, "regular clears 20%, the ten"), (8, "regular clears 20%, less than the band")]),
            ("too hard for the expert", table([1.0] * 9 + [0.6, 0.2, 0.0]),
             [(11, "regular clears 20%, the ten"), (12, "regular clears 0%, the ten"), (12, "expert clears 0%")]),
            ("a hard start for the casual", table([1.0, 0.8, 0.8, 0.8, 1.0]), [(4, "casual clears 85% of stages 1-4")]),
            ("a gentle dip", table([1.0] * 11 + [0.7]), []),
            ("hands-off past the free stages", table([1.0] * 12, hands_off={2, 4}), [(4, "clears with no input")]),
            ("three new kinds", table([1.0] * 12, crowded), [(6, "brings 3 new kinds")]),
            ("a lesson too long", table([1.0] * 12, long_lesson), [(6, "brings JUMP in 17 pieces")]),
            ("a road family", table([1.0] * 12, family_is_no_new_kind), []),
        ]
        for name, (courses, figures), expected in cases:
            with self.subTest(name):
                found = curve_check.complaints(courses, figures, RULES)
                self.assertEqual(len(found), len(expected), found)
                for (stage, text), (want_stage, want_text) in zip(found, expected):
                    self.assertEqual(stage, want_stage, text)
                    self.assertTrue(text.startswith(want_text), text)

    def test_figures_of_another_course_or_none_are_refused(self):
        courses, figures = table([1.0] * 5)
        figures["3"]["course"] += 1
        del figures["5"]
        found = curve_check.complaints(courses, figures, RULES)
        self.assertEqual([stage for stage, _ in found], [3, 5])


if __name__ == "__main__":
    unittest.main()
