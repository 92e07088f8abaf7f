#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""The level generator's checks of a level's own ground, on small layouts over flat shared ground:
a road laid into its ground and a pond sunk in it pass; a road left standing off the ground, a
hazard whose bank is cut away and one with ground standing in it fail, naming the level and the
place."""
import os
import sys
import unittest

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "assets", "prefabs", "levels"))
import make_levels as ml  # noqa: E402
import ground as gl  # noqa: E402


def flat_shared():
    ml._heights = [0.05] * (ml.TERRAIN_RESOLUTION ** 2)  # the shared ground at -1.5 everywhere


ENTRY = {"level": 99, "row": {"weather": None, "greenery": True}}


def layout(pond=True, extra=None):
    """A straight road north of 80 m with a pond beside it; `extra(lv, rt)` spoils it."""
    lv = ml.Level(99, "Level99", 99)
    rt = ml.Route(lv, 0.0, 18.0, 0)
    rt.straight(80)
    if pond:
        ml.sink_hazard(lv, "Pond", 14.0, 60.0, 9, 20)
    if extra:
        extra(lv, rt)
    return lv


def shaped(lv):
    lv.ground = ml.make_ground(lv, ENTRY)
    return lv


class LevelGround(unittest.TestCase):
    def setUp(self):
        flat_shared()

    def failure(self, lv):
        with self.assertRaises(SystemExit) as e:
            ml.check_ground(shaped(lv))
        return str(e.exception)

    def test_a_road_laid_into_its_ground_and_a_sunk_pond_pass(self):
        lv = shaped(layout())
        ml.check_ground(lv)
        # The road's top is at 0 over ground at -1.5: the land is raised to it, the pond sunk.
        self.assertAlmostEqual(lv.ground.at(0.0, 50.0), -gl.UNDER_ROAD, places=2)
        pond = lv.hollows[0]
        self.assertLess(lv.ground.at(pond.x, pond.z), pond.level(pond.x, pond.z) - 1.0)

    def test_a_road_standing_off_the_ground_fails_naming_the_place(self):
        # A yard levelled 3 m down right beside the road.
        lv = layout(extra=lambda lv, rt: lv.pads.append(gl.Pad(-7.0, 40.0, 4, 10, 0, -3.0, blend=1.0)))
        said = self.failure(lv)
        self.assertIn("Level99: the road's top stands", said)
        self.assertRegex(said, r"off the ground beside it at \(-4, (3[5-9]|4[0-5])\)")

    def test_a_hazard_whose_bank_is_cut_away_fails(self):
        # The pond's far bank dug down below its water after the ground was shaped (as a later
        # step of a layout could).
        lv = shaped(layout())
        g, pond = lv.ground, lv.hollows[0]
        for j in range(g.rows):
            for i in range(g.cols):
                x, z = g.xz(i, j)
                if 18 < x < 26 and abs(z - 60) < 3:
                    g.h[j * g.cols + i] = pond.level(x, z) - 1.0
        with self.assertRaises(SystemExit) as e:
            ml.check_ground(lv)
        self.assertRegex(str(e.exception), r"Level99: Pond is not sunk below the ground round it at \((1[89]|2[0-6]), (5[7-9]|6[0-3])\)")

    def test_a_hazard_with_ground_standing_in_it_fails(self):
        # A pad in the middle of the pond comes before the hazards, which cut the ground under it
        # again; a mound raised after shaping stands in it.
        lv = shaped(layout(extra=lambda lv, rt: lv.pads.append(gl.Pad(14.0, 60.0, 3, 3, 0, 1.0, blend=1.0))))
        ml.check_ground(lv)
        g = lv.ground
        for j in range(g.rows):
            for i in range(g.cols):
                x, z = g.xz(i, j)
                if abs(x - 14) < 2.5 and abs(z - 60) < 2.5:
                    g.h[j * g.cols + i] = 1.0
        with self.assertRaises(SystemExit) as e:
            ml.check_ground(lv)
        self.assertIn("Level99: Pond has ground standing in it at (14, 60)", str(e.exception))


if __name__ == "__main__":
    unittest.main()
