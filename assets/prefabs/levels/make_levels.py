#!/usr/bin/env python3
# SPDX-License-Identifier: MIT
"""Builds the gameplay scene's content files from the level list and the level layouts below.

Writes prefabs/levels/catalogue.json (the level catalogue the game reads: one entry a level),
prefabs/truck.json, prefabs/levels/levelNN.json (one per entry of LevelManager.levels),
prefabs/world_guidance.json (the guidance arrows, and the finish that levels 2 and 12 share) and
prefabs/world_startpoints.json. Run it from anywhere after changing a level:

    python3 assets/prefabs/levels/make_levels.py [--heights-tool PATH] [--out DIR]

The ground's heights come from the engine itself (the terrain_heights program of a build, found
in build/*/ or given by --heights-tool or $LONGHAUL_TERRAIN_HEIGHTS), so the hills have one formula.
--out writes the files under another folder (the tests compare that with the committed files).

Coordinates: y up; a heading of 0 drives along +z and 90 along +x. Road tops are at y = 0 unless a
layout raises them; the hilly ground lies below (between about -2.5 and -0.5), so every road is an
embankment whose slab reaches down into the ground.
"""

import argparse
import glob
import json
import math
import os
import subprocess
import sys

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.dirname(HERE)
sys.path.insert(0, HERE)
import ground as groundlib  # noqa: E402  (the level's own ground, beside this file)

# --- the ground: must match the "Ground" terrain data and the /Terrain object of gameplay.json ---
TERRAIN_ORIGIN = (-200.0, -2.5, -200.0)
TERRAIN_SIZE = (400.0, 20.0, 400.0)
TERRAIN_AMPLITUDE = 0.1
TERRAIN_SEED = 1
TERRAIN_RESOLUTION = 65

# Road edges: a verge runs VERGE_RUN metres out per metre the ground lies below the road (a slope
# the truck drives down at low speed without tipping); where the ground lies more than
# VERGE_MAX_DROP below, the edge gets a low rail instead.
VERGE_RUN = 2.5
VERGE_MAX_DROP = 1.6

# --- the level catalogue ------------------------------------------------------------------------
# Everything the game knows of a level besides its layout, one entry a level in level order. The
# generator writes it to levels/catalogue.json, adding what it works out (the par time from the
# level's road line, the level its finish unlocks, whether it is driven in the dark), and builds
# the level objects, the start points and the guidance arrows from it. The game reads that file for
# every level fact (game/level/LevelCatalogue.h).
#
# The entries follow the game's rules, quirks included; where a rule and a tidy table would
# differ, the rule wins and the table says so:
# - level 11 has no button in level selection (selectable False), levels 2 to 10 start only once
#   unlocked, levels 1 and 12 to 15 start when tapped even while their lock shows;
# - levels 11 and 12 have no set-up row (row None): no level object, cargo or environment, the
#   scene stays as built; level 12 still has a brief, a route over open ground and the finish it
#   shares with level 2, at level 2's arrow;
# - levels 7 to 10 show level object N + 1 and levels 13 to 15 object N - 1 (entries 0 and 7 are
#   shown by no row); level 8 starts at the point tagged "pos9" and hides the start marker, level 9
#   starts at "pos8";
# - levels 12 to 15 show the guidance arrows of levels 2, 4, 6 and 8; levels 13 to 15 end where
#   those levels end.
# Each finish kind unlocks the next level only up to its own last level: that rule is the finish
# component's, copied here to say what each level unlocks (a test holds the two together).
GENERAL, GARAGE, HELICOPTER = "levecompleted", "Garagegetcrashedcar", "GETHELICOPTERLEVEL9"
UNLOCKS_UP_TO = {GENERAL: 14, GARAGE: 10, HELICOPTER: 10}
SKIES = ("day", "evening", "night")
WEATHERS = (None, "rain", "dust", "snow")


def row(level_object, cargo, sky, weather=None, greenery=False, light_off=False, start=None, hide_start_marker=False):
    """A level's set-up row: the level object shown, the cargo group, the sky, the weather (snow
    brings its own ground), the greenery ground, the directional light off, the start point (the
    number N of the point tagged "posN"; None: the truck stays where the scene put it) and whether
    the start marker is hidden."""
    assert sky in SKIES and weather in WEATHERS and not (greenery and weather == "snow")
    return {"levelObject": level_object, "greenery": greenery, "cargo": cargo, "lightOff": light_off, "sky": sky,
            "weather": weather, "startPoint": start, "hideStartMarker": hide_start_marker}


def entry(number, row, arrow, finish, brief, selectable=True, needs_unlock=False):
    assert finish in UNLOCKS_UP_TO or finish is None
    return {"level": number, "selectable": selectable, "needsUnlock": needs_unlock, "row": row, "arrow": arrow,
            "finish": finish, "brief": brief}


LEVELS = [
    entry(1, row(1, "WoodenLogs", "day", greenery=True, light_off=True), 1, GENERAL,
          "Take the logs to the farm: mind the pond at the first bend"),
    entry(2, row(2, "WaterBottles", "day", "dust", greenery=True), 2, GENERAL,
          "Bring the water across the dry valley: the sand pit swallows crates at the long bend", needs_unlock=True),
    entry(3, row(3, "Fruitstand", "day", greenery=True), 3, GENERAL,
          "Deliver the fruit through the village: drive through each checkpoint in turn", needs_unlock=True),
    entry(4, row(4, "Trali", "day", "snow"), 4, GARAGE,
          "Climb the snowy pass: then push the wreck into the garage", needs_unlock=True),
    entry(5, row(5, "Plants", "evening", "rain", greenery=True), 5, GENERAL,
          "Cross the river on the narrow bridge: keep right, the causeway ends in the water", needs_unlock=True),
    entry(6, row(6, "MilkComponents", "evening", "snow"), 6, GENERAL,
          "Carry the milk round the frozen lake: brake before the long bend, not in it", needs_unlock=True),
    entry(7, row(8, "Fruitstand", "night", "rain", greenery=True), 7, GENERAL,
          "Get the fruit past the burning depot: slow down in the smoke", needs_unlock=True),
    entry(8, row(9, "Plants", "night", greenery=True, start=9, hide_start_marker=True), 8, GENERAL,
          "Find the way through the forest at night: the creek bridge is narrow", needs_unlock=True),
    entry(9, row(10, "MilkComponents", "night", "dust", greenery=True, start=8), 9, HELICOPTER,
          "Drive onto the carrier's deck: wait at the pier if it is not in front of you", needs_unlock=True),
    entry(10, row(11, "WoodenLogs", "night", "rain", greenery=True, light_off=True), 10, GENERAL,
          "Haul the logs down the mud track at night: the mud hole waits at the bend", needs_unlock=True),
    entry(11, None, 11, None, "", selectable=False),
    entry(12, None, 2, GENERAL, "Cross the open plain to the valley depot — no road, pick your line round the hill"),
    entry(13, row(12, "Fruitstand", "night", "snow"), 4, GENERAL,
          "Take the fruit the long way round to the mountain garage: the ford is frozen"),
    entry(14, row(13, "Plants", "evening", "snow"), 6, GENERAL,
          "Bring the plants over the snowy ridge: the cut through the drifts is narrow"),
    entry(15, row(14, "Stones", "night", "dust"), 8, GENERAL,
          "Haul the stones out of the quarry: heavy cargo, easy on the hairpin"),
]
BY_NO = {e["level"]: e for e in LEVELS}


def is_dark(number):
    """Driven at dusk or at night: reflector posts line its roads, so the road reads in the
    headlights at a glance."""
    e = BY_NO.get(number)
    return bool(e and e["row"] and e["row"]["sky"] in ("evening", "night"))


def unlocks(e):
    """The level whose key finishing this level writes, or None."""
    n = e["level"]
    return n + 1 if e["finish"] and 1 <= n <= UNLOCKS_UP_TO[e["finish"]] else None


POST_SPACING = 25.0
POST_OUT = 0.4  # metres off the road's edge
POST_HEIGHT = 1.2  # metres, 0.1 of it in the ground
POST_WIDTH = 0.18

# The truck stands this high above the road it rests on (wheel radius + spring at rest - sag).
RIDE_HEIGHT = 0.87

# What the roads are laid for: the truck's careful pace on a straight, the side pull it takes in a
# bend without its cargo shifting, the tightest bend its steering makes at walking pace, and the
# steepest climb it starts on loaded.
CAREFUL_KMH = 40.0
BEND_PULL = 1.8  # m/s^2
MIN_RADIUS = 14.0
MAX_SLOPE = 0.16


def bend_kmh(radius):
    return round(min(CAREFUL_KMH, math.sqrt(BEND_PULL * radius) * 3.6), 1)

_heights = None  # the engine's height grid (0..amplitude), row-major along z then x


def load_heights(tool):
    global _heights
    out = subprocess.run([tool, "hills", str(TERRAIN_RESOLUTION), repr(TERRAIN_AMPLITUDE), str(TERRAIN_SEED)],
                         check=True, capture_output=True, text=True).stdout
    grid = json.loads(out)
    assert grid["resolution"] == TERRAIN_RESOLUTION and len(grid["heights"]) == TERRAIN_RESOLUTION ** 2
    _heights = grid["heights"]


_level_ground = None  # the level's own ground while its layout is laid the second time


def ground(x, z):
    """Height of the ground at a world point: the level's own ground where it has one (while its
    layout is laid on it), else the shared terrain."""
    if _level_ground is not None:
        return _level_ground.at(x, z)
    return shared_ground(x, z)


def shared_ground(x, z):
    """Height of the shared terrain at a world point: the engine's grid, tiled, read as the engine reads it."""
    n = TERRAIN_RESOLUTION
    fx = ((x - TERRAIN_ORIGIN[0]) / TERRAIN_SIZE[0]) % 1.0 * (n - 1)
    fz = ((z - TERRAIN_ORIGIN[2]) / TERRAIN_SIZE[2]) % 1.0 * (n - 1)
    x0, z0 = min(int(fx), n - 2), min(int(fz), n - 2)
    tx, tz = fx - x0, fz - z0

    def at(ix, iz):
        return _heights[iz * n + ix]

    h = (at(x0, z0) * (1 - tx) + at(x0 + 1, z0) * tx) * (1 - tz) + (at(x0, z0 + 1) * (1 - tx) + at(x0 + 1, z0 + 1) * tx) * tz
    return TERRAIN_ORIGIN[1] + h * TERRAIN_SIZE[1]


def r(v, nd=3):
    return round(v, nd) + 0.0


def vec(*a):
    return [r(x) for x in a]


def obj(name, pos=None, rot=None, scale=None, comps=None, children=None, tag=None, active=None):
    o = {"name": name}
    if tag is not None:
        o["tag"] = tag
    if active is not None:
        o["active"] = active
    if pos is not None:
        o["position"] = vec(*pos)
    if rot is not None and any(abs(a) > 1e-9 for a in rot):
        o["rotation"] = vec(*rot)
    if scale is not None:
        o["scale"] = vec(*scale)
    if comps:
        o["components"] = comps
    if children:
        o["children"] = children
    return o


def mesh(kind, material, shadows=True):
    c = {"type": "MeshRenderer", "mesh": kind, "material": material}
    if not shadows:
        c["castShadows"] = False
    return c


def box_collider(size=None, center=None, trigger=False, surface=None):
    c = {"type": "BoxCollider"}
    if size is not None:
        c["size"] = vec(*size)
    if center is not None:
        c["center"] = vec(*center)
    if trigger:
        c["isTrigger"] = True
    if surface is not None:
        c["surface"] = surface
    return c


# The physics surface of a ground or hazard material (see docs/TRUCK.md).
SURFACES = {"Road": "asphalt", "DirtRoad": "dirt", "Gravel": "dirt", "Concrete": "concrete", "Wood": "wood",
            "Water": "water", "Ice": "ice", "Mud": "mud", "Sand": "sand"}


# What each road looks like on top: its drawn surface's material, by the road's material (and on
# the snow levels, by its packed snow).
STRIP_LOOKS = {"Road": "RoadMarked", "DirtRoad": "DirtTrack", "Concrete": "QuayConcrete", "Gravel": "GravelTrack"}
STRIP_LIFT = 0.0  # the drawn surface lies on the road's top


def surface_look(route, material):
    if route.surface == "snow":
        return "SnowTrack"
    return STRIP_LOOKS.get(material, material)


def guard_rail(level, name, at, heading, length):
    """A guard rail along a road's edge (a bridge's approach, a drop): posts and a steel band, solid."""
    x, y, z = at
    level.add(obj(name, (x, y + 0.45, z), (0, heading, 0), (0.4, 0.9, length), [mesh("guardrail", "GuardRail"), box_collider()]))


def fwd(heading):
    a = math.radians(heading)
    return (math.sin(a), math.cos(a))


def right(heading):
    a = math.radians(heading)
    return (math.cos(a), -math.sin(a))


class Route:
    """Lays a road piece by piece from a start point, keeping the position and heading."""

    def __init__(self, level, x, z, heading, y=0.0, width=8.0, material="Road", surface=None):
        self.level = level
        self.surface = surface  # the road's physics surface when not its material's (packed snow)
        self.x, self.z, self.heading, self.y = x, z, heading, y
        self.width = width
        self.material = material
        self.count = 0
        self.marks = {}
        self.samples = [(x, z, heading)]  # points along the centre line, about 5 m apart
        self.speed = CAREFUL_KMH  # what a careful driver keeps on the pieces laid from here on
        self.offset = 0.0  # the driven line's distance right of the road's middle (a bridge off centre)
        self.line = [self.line_point(x, y, z, heading)]  # the driven line: (x, y, z, km/h)
        self.min_radius = None  # the tightest bend laid
        self.post_gap = POST_SPACING / 2  # road still to lay before the next reflector posts
        # The drawn surface: runs of (x, y, z) along the road's middle, each of one material; a gap
        # (a bridge) starts a new run.
        self.strips = [[(x, y, z)]]
        self.strip_materials = [material]
        level.routes.append(self)

    def strip_to(self, x, y, z):
        if self.strip_materials[-1] != self.material:
            self.strips.append([self.strips[-1][-1]])
            self.strip_materials.append(self.material)
        self.strips[-1].append((x, y, z))

    def line_point(self, x, y, z, heading, kmh=None):
        s = right(heading)
        return (x + s[0] * self.offset, y, z + s[1] * self.offset, self.speed if kmh is None else kmh)

    def sample_to(self, x, z, heading, kmh=None, y_from=None):
        px, pz, _ = self.samples[-1]
        y0 = self.y if y_from is None else y_from
        n = max(1, int(math.ceil(math.hypot(x - px, z - pz) / 5 - 1e-6)))
        for i in range(1, n + 1):
            self.samples.append((px + (x - px) * i / n, pz + (z - pz) * i / n, heading))
            sx, sz, _ = self.samples[-1]
            self.line.append(self.line_point(sx, y0 + (self.y - y0) * i / n, sz, heading, kmh))
            self.strip_to(sx, y0 + (self.y - y0) * i / n, sz)

    def at(self, ahead=0.0, side=0.0, up=0.0):
        f, s = fwd(self.heading), right(self.heading)
        return (self.x + f[0] * ahead + s[0] * side, self.y + up, self.z + f[1] * ahead + s[1] * side)

    def mark(self, name):
        self.marks[name] = (self.x, self.y, self.z, self.heading)

    def slab(self, cx, cz, heading, length, width=None, top=None, material=None, name=None, shoulders=True, ground_under=True):
        """A piece of road: a box whose top is the road, reaching down into the ground (only its
        collider: the road's drawn surface is the route's strip)."""
        width = width or self.width
        top = self.y if top is None else top
        f, s = fwd(heading), right(heading)
        low = top
        for a in (-0.5, 0.0, 0.5):
            for b in (-0.5, 0.5):
                low = min(low, ground(cx + f[0] * a * length + s[0] * b * width, cz + f[1] * a * length + s[1] * b * width))
        bottom = max(low, top - 3.0) - 0.6
        thick = top - bottom
        self.count += 1
        material = material or self.material
        self.level.add(obj(name or "Road%02d" % self.count, (cx, top - thick / 2, cz), (0, heading, 0), (width, thick, length),
                           [box_collider(surface=self.surface or SURFACES.get(material))]))
        if ground_under:
            self.level.road_segments.append(((cx - f[0] * length / 2, top, cz - f[1] * length / 2),
                                             (cx + f[0] * length / 2, top, cz + f[1] * length / 2), width / 2,
                                             self.level.routes.index(self)))
        if shoulders:
            self.shoulders(cx, cz, heading, length, width, top)
            if is_dark(self.level.number):
                self.reflector_posts(cx, cz, heading, length, width, top)

    def reflector_posts(self, cx, cz, heading, length, width, top):
        """White posts with a reflector just off both edges, POST_SPACING apart along the road,
        on the verge, or standing in the rail of a high edge. Drawn only: nothing hits them."""
        f, s = fwd(heading), right(heading)
        start = -length / 2 + self.post_gap
        self.post_gap = start - length / 2
        while self.post_gap <= 0:
            a = length / 2 + self.post_gap
            for side, tag in ((-1, "L"), (1, "R")):
                ex, ez = cx + f[0] * a + s[0] * side * width / 2, cz + f[1] * a + s[1] * side * width / 2
                if top - ground(ex, ez) > VERGE_MAX_DROP:
                    # A high edge has its rail: the post stands in it, its reflector above it.
                    px, pz = ex - s[0] * side * 0.2, ez - s[1] * side * 0.2
                    base = top + 0.3
                else:
                    px, pz = ex + s[0] * side * POST_OUT, ez + s[1] * side * POST_OUT
                    base = max(ground(px, pz), top - POST_OUT / VERGE_RUN)
                self.level.posts += 1
                self.level.add(obj("ReflectorPost%03d%s" % (self.level.posts, tag), (px, base + POST_HEIGHT / 2 - 0.1, pz), (0, heading, 0),
                                   (POST_WIDTH, POST_HEIGHT, POST_WIDTH), [mesh("post", "ReflectorPost", shadows=False)]))
            self.post_gap += POST_SPACING

    def shoulders(self, cx, cz, heading, length, width, top):
        """Each edge of a road piece meets the ground, which is shaped to it; where it stands high
        above the ground all the same (beside a bridge's approach), a guard rail runs along it."""
        f, s = fwd(heading), right(heading)
        for side, tag in ((-1, "L"), (1, "R")):
            ex, ez = cx + s[0] * side * (width / 2 + 0.6), cz + s[1] * side * (width / 2 + 0.6)
            low = min(ground(ex + f[0] * a * length, ez + f[1] * a * length) for a in (-0.5, 0.0, 0.5))
            if top - low > VERGE_MAX_DROP:
                rx, rz = cx + s[0] * side * (width / 2 - 0.2), cz + s[1] * side * (width / 2 - 0.2)
                # Turned so its steel band faces the road.
                guard_rail(self.level, "EdgeRail%02d%s" % (self.count, tag), (rx, top, rz), heading + (180 if side < 0 else 0), length)

    def straight(self, length, overlap=0.3):
        f = fwd(self.heading)
        self.slab(self.x + f[0] * length / 2, self.z + f[1] * length / 2, self.heading, length + overlap)
        self.x += f[0] * length
        self.z += f[1] * length
        self.sample_to(self.x, self.z, self.heading)

    def turn(self, angle, radius, steps=None):
        steps = steps or max(3, int(abs(angle) / 12), int(math.ceil(math.radians(abs(angle)) * radius / 6)))
        d = angle / steps
        self.min_radius = radius if self.min_radius is None else min(self.min_radius, radius)
        kmh = min(self.speed, bend_kmh(radius))
        for _ in range(steps):
            mid = self.heading + d / 2
            chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
            f = fwd(mid)
            extra = self.width * math.tan(math.radians(abs(d)) / 2) + 0.3
            self.slab(self.x + f[0] * chord / 2, self.z + f[1] * chord / 2, mid, chord + extra)
            self.x += f[0] * chord
            self.z += f[1] * chord
            self.sample_to(self.x, self.z, mid, kmh)
            self.heading += d

    def ramp(self, length, rise):
        """A slope of `rise` metres over `length`, on a slab that carries the lower level on; the
        ground beside it is shaped to it."""
        base = min(self.y, self.y + rise)
        f = fwd(self.heading)
        cx, cz = self.x + f[0] * length / 2, self.z + f[1] * length / 2
        self.slab(cx, cz, self.heading, length + 0.3, top=base, shoulders=False, ground_under=False)
        heading = self.heading if rise > 0 else self.heading + 180
        self.count += 1
        ramp_collider = {"type": "MeshCollider", "mesh": "ramp"}
        if self.surface or SURFACES.get(self.material):
            ramp_collider["surface"] = self.surface or SURFACES.get(self.material)
        self.level.add(obj("Ramp%02d" % self.count, (cx, base + abs(rise) / 2, cz), (0, heading, 0), (self.width, abs(rise), length),
                           [ramp_collider]))
        self.level.road_segments.append(((self.x, self.y, self.z), (self.x + f[0] * length, self.y + rise, self.z + f[1] * length),
                                         self.width / 2, self.level.routes.index(self)))
        self.x += f[0] * length
        self.z += f[1] * length
        y0 = self.y
        self.y += rise
        self.sample_to(self.x, self.z, self.heading, y_from=y0)

    def skip(self, length):
        """A gap the road crosses on a structure of its own (a bridge): no road piece, no ground of
        the road's; the drawn surface starts again after it."""
        f = fwd(self.heading)
        start = (self.x, self.y, self.z)
        self.x += f[0] * length
        self.z += f[1] * length
        self.samples.append((self.x, self.z, self.heading))
        n = max(1, int(math.ceil(length / 5)))
        for i in range(1, n + 1):
            a = length * (i - n) / n
            self.line.append(self.line_point(self.x + f[0] * a, self.y, self.z + f[1] * a, self.heading))
        self.level.spans.append((start, (self.x, self.y, self.z)))
        self.strips.append([(self.x, self.y, self.z)])
        self.strip_materials.append(self.material)

    def finish_here(self):
        self.level.end = (self.x, self.z, self.heading)


class Level:
    def __init__(self, index, name, number=0):
        self.index = index
        self.name = name
        self.number = number  # the level it is the layout of; 0 for a spare
        self.children = []
        self.finish = None  # world point of the finish, for the guidance arrow
        self.end = None     # (x, z, heading) where the road ends
        self.routes = []
        self.line_after = []  # driven points past the road's end: into a garage, onto a deck
        self.hazards = []     # (name, x, z, half-size) of the failure objects beside the road
        self.wet = []         # (x, z, size x, size z, heading) of water, ice, mud and sand
        self.scenery = []     # (name, x, z, radius) of the solid things beside it
        self.posts = 0
        # What its own ground is shaped round: the road pieces ((x, y, z) from, to, half width),
        # the gaps the road bridges, the hazards' hollows, levelled pads, beds under bridges, the
        # relief its theme asks for, and the structures where the road may stand off the ground.
        self.road_segments = []
        self.spans = []
        self.hollows = []
        self.pads = []
        self.trenches = []
        self.relief = []
        self.structures = []  # (x, z, radius): a road's top may leave the ground here
        self.ground = None    # the level's own ground, once shaped
        self.cut_slope = self.fill_slope = 0.4
        self.lift = 1.0  # how much of the way its land rises to its roads (0: the roads on embankments)

    def add(self, o):
        self.children.append(o)
        return o

    def driven_line(self):
        """The road line the autopilot follows and a recovered truck is put back on: the main
        route (the first laid) and what follows its end."""
        if not self.routes:
            return []
        return self.routes[0].line + self.line_after

    def json(self):
        kids = list(self.children)
        count = 0
        if self.routes and (self.routes[0].strips[0][0][0], self.routes[0].strips[0][0][2]) == BASE_END:
            # The shared start road, dressed as this level's road.
            rt = self.routes[0]
            kids.append(obj("StartRoadSurface", comps=[
                {"type": "RoadSurface", "points": [[0, 0.01, -12.5], [0, 0.01, 3], [0, 0.01, 18.2]], "width": 9.7,
                 "material": surface_look(rt, rt.strip_materials[0])}]))
        for rt in self.routes:
            for pts, material in zip(rt.strips, rt.strip_materials):
                if len(pts) < 2:
                    continue
                count += 1
                kids.append(obj("RoadSurface%02d" % count, comps=[
                    {"type": "RoadSurface", "points": [vec(x, y + STRIP_LIFT, z) for x, y, z in pts], "width": r(rt.width),
                     "material": surface_look(rt, material)}]))
        if self.ground is not None:
            g = self.ground
            kids.append(obj("Ground", (g.x0, 0, g.z0), comps=[
                {"type": "GroundPatch", "heights": "prefabs/levels/ground%02d.png" % self.index,
                 "look": "prefabs/levels/look%02d.png" % self.index, "size": vec(g.x1 - g.x0, g.span, g.z1 - g.z0),
                 "low": r(g.low), "layers": "Ground", "surface": "grass"}]))
        line = self.driven_line()
        if line:
            kids.append(road_line_obj(line, self.routes[0].width))
        return obj(self.name, children=kids)


def par_time(line):
    """Seconds a careful drive should take at most: half as long again as the road's careful
    speeds alone would take, for starting, slowing and the unexpected, in whole 5 s."""
    t = sum(math.hypot(b[0] - a[0], b[2] - a[2]) / (max(5.0, min(a[3], b[3])) / 3.6) for a, b in zip(line, line[1:]))
    return 5 * math.ceil(1.5 * t / 5)


def road_line_obj(line, width, fallback=False):
    comp = {"type": "RoadLine", "points": [vec(x, y, z) for x, y, z, _ in line], "speeds": [r(k, 1) for _, _, _, k in line],
            "width": r(width)}
    if fallback:
        comp["fallback"] = True
    return obj("RoadLine", comps=[comp])


# --- set pieces of the road ---------------------------------------------------------------------
# Each lays a stretch of the route and slows the careful driver for it; the pace comes back after.

def climb(rt, length, rise, kmh=None):
    """A climb or descent of `rise` metres, in ramps no steeper than the truck starts on loaded."""
    pieces = max(1, int(math.ceil(abs(rise) / (length * MAX_SLOPE) - 1e-9)))
    for _ in range(pieces):
        rt.ramp(length / pieces, rise / pieces)


def switchback(rt, direction, radius=16.0, run=14.0):
    """A hairpin: 180 degrees at walking pace, the legs `2 * radius` apart."""
    rt.straight(run)
    rt.turn(180 * direction, radius)
    rt.straight(run)


def crest(rt, rise=1.4, top=6.0, kmh=20, run=12.0):
    """A short sharp crest: taken gently the truck rolls over it; taken fast it leaves the road
    and the cargo leaves the truck."""
    was = rt.speed
    rt.speed = kmh
    rt.ramp(run, rise)
    rt.straight(top)
    rt.ramp(run, -rise)
    rt.speed = was


def ford(rt, name, length=14.0, depth=0.7, material="Water", stream=34.0):
    """A shallow ford: the road dips into a stream that runs across it, and climbs out; only slow
    goes. The stream's bed is cut across the road as deep as the dip; its water lies 0.2 m below
    the road's level, `stream` metres across, and runs on until it meets the ramps down and up, so
    only the water in the dip shows. A water sheet is water to the physics too (no floor, a little
    drag) down to the dip's road, so the wheels splash in it."""
    was = rt.speed
    rt.speed = 14
    rt.ramp(8, -depth)
    f = fwd(rt.heading)
    cx, cz = rt.x + f[0] * length / 2, rt.z + f[1] * length / 2
    rt.straight(length)
    deep = depth - 0.2
    reach = 8 * deep / depth + 0.3  # along each ramp, to just under its surface
    comps = [mesh("plane", material, shadows=False)]
    if SURFACES.get(material) == "water":
        comps.append(box_collider((1, deep, 1), (0, -deep / 2, 0), surface="water"))
    rt.level.add(obj(name, (cx, rt.y + deep, cz), (0, rt.heading, 0), (stream, 1, length + 2 * reach), comps))
    rt.level.wet.append((cx, cz, stream, length + 2 * reach, rt.heading))
    rt.level.trenches.append(groundlib.Cut(cx, cz, length - 2.0, stream - 6.0, rt.heading, rt.y - 0.1, bank=0.5, road=rt.y + depth / 2))
    rt.ramp(8, depth)
    rt.speed = was


def bumps(rt, name, count=4, height=0.22, kmh=16):
    """A bumpy stretch: low humps across the road, one every 6 m."""
    was = rt.speed
    rt.speed = kmh
    for i in range(count):
        rt.straight(3)
        p = rt.at(1.5, 0, height / 2)
        rt.level.add(obj("%s%d" % (name, i + 1), p, (0, rt.heading, 0), (rt.width, height, 1.4),
                         [mesh("box", rt.material, shadows=False), box_collider()]))
        rt.straight(3)
    rt.speed = was


def tight(rt, name, length=22.0, gap=5.6, kmh=15):
    """A tight passage between barriers, `gap` metres wide."""
    was = rt.speed
    rt.speed = kmh
    barrier(rt.level, rt, 0, -gap / 2 - 0.2, length, name + "L")
    barrier(rt.level, rt, 0, gap / 2 + 0.2, length, name + "R")
    rt.straight(length)
    rt.speed = was


def narrow_bridge(rt, name, gap=10.0, width=5.0, kmh=14, hazard=None):
    """A narrow wooden bridge over a gap in the road; below it a dry bed, or a failure object."""
    was = rt.speed
    rt.speed = kmh
    rt.straight(10)
    x, z, h, y = rt.x, rt.z, rt.heading, rt.y
    rt.skip(gap)
    f = fwd(h)
    cx, cz = x + f[0] * gap / 2, z + f[1] * gap / 2
    rt.level.add(obj(name, (cx, y - 0.25, cz), (0, h, 0), (width, 0.5, gap + 1.0), [mesh("box", "Wood"), box_collider()]))
    bed = y - 2.6
    if not hazard:
        # A dry bed or a creek under the bridge: a trench across the road, walls under its ends.
        rt.level.trenches.append(groundlib.Cut(cx, cz, gap - 1.0, 44.0, h, bed, bank=0.6, road=y))
    abutments(rt.level, name, cx, cz, h, gap, rt.width, y, bed)
    for side in (-1, 1):
        s = right(h)
        rt.level.add(obj("%sRail%s" % (name, "L" if side < 0 else "R"), (cx + s[0] * side * (width / 2 + 0.1), y + 0.45, cz + s[1] * side * (width / 2 + 0.1)),
                         (0, h, 0), (0.2, 0.9, gap + 1.0), [mesh("box", "Wood"), box_collider()]))
    if hazard:
        assert y - ground(cx, cz) > 2.0, "%s: a river under a bridge needs the road raised above it" % name
        water(rt.level, hazard, cx, cz, 40, gap, heading=h, material="Water",
              component={"type": "getrucklevelfail", "levelFailPanel": "/LevelUI/LevelFailPanel", "timer": 0})
        rt.level.hazards.append((hazard, cx, cz, gap / 2))
    rt.straight(10)
    rt.speed = was


# --- scenery and zones --------------------------------------------------------------------------

def abutments(level, name, cx, cz, heading, gap, width, top, bed):
    """The walls under a road's ends at a gap it bridges: from the bed up to the road's top."""
    f = fwd(heading)
    for end, tag in ((-1, "A"), (1, "B")):
        ax, az = cx + f[0] * end * (gap / 2 + 0.5), cz + f[1] * end * (gap / 2 + 0.5)
        level.add(obj("%sAbutment%s" % (name, tag), (ax, (top + bed) / 2 - 0.05, az), (0, heading, 0), (width + 0.6, top - bed - 0.1, 1.2),
                      [mesh("box", "Concrete")]))
    level.structures.append((cx, cz, gap / 2 + 9.0))


def barrier(level, route, ahead, side, length, name):
    p = route.at(ahead + length / 2, side, 0.45)
    level.add(obj(name, p, (0, route.heading, 0), (0.4, 0.9, length), [mesh("box", "Barrier"), box_collider()]))


def clear_of_roads(level, x, z, margin):
    for rt in level.routes:
        for sx, sz, _ in rt.samples:
            if math.hypot(x - sx, z - sz) < rt.width / 2 + margin:
                return False
    return True


def clear_of_hazards(level, x, z, margin):
    for hx, hz, sx, sz, h in level.wet:
        a = math.radians(h)
        dx, dz = x - hx, z - hz
        across = dx * math.cos(a) - dz * math.sin(a)
        along = dx * math.sin(a) + dz * math.cos(a)
        if abs(across) < sx / 2 + margin and abs(along) < sz / 2 + margin:
            return False
    return True


def trees(level, route, every, seed, name, sides=(1, -1), first=1, last=None):
    """Trees and rocks beside a route: in clusters, and with `every` 1 in woods whose edges follow
    the road, kept clear of the level's roads, hazards and buildings and off steep ground. The
    larger `every`, the sparser. Each tree is named for its kind ("...Pine", "...Broadleaf",
    "...Bush") and its trunk collides; rocks lie at the clusters' edges."""
    state = [seed * 2654435761 % 4294967296 or 1]

    def rnd():
        state[0] = (state[0] * 1664525 + 1013904223) % 4294967296
        return state[0] / 4294967296.0

    placed = []
    n = [0]
    kinds = ("Pine", "Pine", "Broadleaf", "Bush") if "Pine" in name else ("Broadleaf", "Pine", "Broadleaf", "Bush")

    def free(x, z, spacing):
        if not clear_of_roads(level, x, z, 7.0) or not clear_of_hazards(level, x, z, 3.0):
            return False
        if any(math.hypot(x - hx, z - hz) < 2.2 * half + 3 for _, hx, hz, half in level.hazards):
            return False
        if any(math.hypot(x - sx, z - sz) < r + 3 for _, sx, sz, r in level.scenery):
            return False
        if any(math.hypot(x - px, z - pz) < spacing for px, pz in placed):
            return False
        # Not on a steep bank: the ground a metre and a half round it within a metre of its own.
        g = ground(x, z)
        return all(abs(ground(x + dx, z + dz) - g) < 1.0 for dx, dz in ((1.5, 0), (-1.5, 0), (0, 1.5), (0, -1.5)))

    def put(x, z, size):
        n[0] += 1
        if rnd() < 0.14:
            sc = 1.2 + 1.8 * rnd() * size
            level.add(obj("%s%02dRock" % (name, n[0]), (x, ground(x, z) + sc * 0.25, z), (0, 360 * rnd(), 0), (sc, sc * 0.7, sc * (0.8 + 0.4 * rnd())),
                          [mesh("rock", "Rock"), box_collider((0.8, 0.8, 0.8))]))
            return
        kind = kinds[int(rnd() * len(kinds))]
        ht = (2.2 + 1.5 * rnd()) if kind == "Bush" else (4.5 + 6.5 * rnd() * size)
        wide = 1.2 * ht / 6 * (1.6 if kind == "Bush" else 1.0)
        # The trunk collides, the canopy does not.
        level.add(obj("%s%02d%s" % (name, n[0], kind), (x, ground(x, z), z), (0, 360 * rnd(), 0), (wide, ht, wide),
                      [mesh("tree", "Tree"), box_collider((0.3, 0.5, 0.3), (0, 0.25, 0))]))

    samples = route.samples[first:last]
    step = max(1, int(round(2.5 * every)))  # samples (5 m each) between clusters
    wood = every == 1
    for i in range(0, len(samples), step):
        sx, sz, h = samples[i]
        sd = right(h)
        for side in sides:
            if rnd() < (0.45 if wood else 0.3):
                continue
            # A cluster: a few trees round a spot beside the road, the biggest in the middle; in a
            # wood, rows of them reaching back from its edge.
            rows = 2 if wood else 1
            for row in range(rows):
                off = side * (13 + 18 * rnd() + row * 14)
                cx, cz = sx + sd[0] * off + (rnd() - 0.5) * 8, sz + sd[1] * off + (rnd() - 0.5) * 8
                members = 3 + int(rnd() * 4)
                radius = 4 + 5 * rnd()
                for m in range(members):
                    a, r_ = 2 * math.pi * rnd(), radius * math.sqrt(rnd()) * (0.3 if m == 0 else 1.0)
                    x, z = cx + math.cos(a) * r_, cz + math.sin(a) * r_
                    if free(x, z, 3.2):
                        placed.append((x, z))
                        put(x, z, 1.0 if m == 0 else 0.75)


def building(level, x, z, heading, size, name, material="Building"):
    level.scenery.append((name, x, z, math.hypot(size[0], size[2]) / 2))
    level.pads.append(groundlib.Pad(x, z, size[0] + 2, size[2] + 2, heading, None))
    g = ground(x, z)
    level.add(obj(name, (x, g + size[1] / 2, z), (0, heading, 0), size, [mesh("building", material), box_collider()]))


def finish_zone(level, route, name="Finish", ahead=0.0, kind="levecompleted"):
    """A finish object standing at the truck's ride height, facing along the road, so a truck
    placed at it stands inside its volume; a gate frames it."""
    p = route.at(ahead, 0, RIDE_HEIGHT)
    comps = [box_collider((route.width, 5, 6), (0, 1.5, 0), trigger=True)]
    if kind == "levecompleted":
        comps.append({"type": "levecompleted", "levelcompletedPanel": "/LevelUI/LevelCompletePanel", "hzStop": 0})
    zone = obj(name, p, (0, route.heading, 0), None, comps, children=[
        obj("PostL", (-route.width / 2 - 0.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
        obj("PostR", (route.width / 2 + 0.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
        obj("Banner", (0, 4.8, 0), None, (route.width + 1.2, 0.9, 0.2), [mesh("box", "FinishBanner", shadows=False)]),
    ])
    level.add(zone)
    level.finish = (p[0], p[1], p[2], route.heading)
    level.end = (route.x, route.z, route.heading)
    return zone


def footprint_ground(x, z, sx, sz, heading, n=10):
    """Shared terrain heights over a rectangle (sx across, sz along the heading), on an n x n grid:
    a hazard's surface is set by the shared ground it lies in, and the level's ground is sunk
    round it."""
    f, s = fwd(heading), right(heading)
    return [shared_ground(x + s[0] * (i / n - 0.5) * sx + f[0] * (j / n - 0.5) * sz, z + s[1] * (i / n - 0.5) * sx + f[1] * (j / n - 0.5) * sz)
            for i in range(n + 1) for j in range(n + 1)]


# Water lies this far above the middle of the ground it covers, between that and its highest bank:
# the banks hide its edge where the ground rises, and where the ground falls away it stays a sheet
# on the ground, not a table above it. Sand, mud and ice are floors the truck drives onto: their
# top, tilted with the ground, meets the highest ground under them, so no bank stands above them
# and no edge stands tall.
WATER_SHORE = 0.5
SOLID_LIFT = 0.03
# A fluid's volume reaches this far above the highest ground it covers, so cargo that comes to
# rest anywhere on its bed lies in it.
FLUID_HEADROOM = 0.3


def water_level(heights):
    hs = sorted(heights)
    mid = hs[len(hs) // 2]
    return mid + (hs[-1] - mid) * WATER_SHORE


def water(level, name, x, z, sx, sz, heading=0.0, material="Water", component=None, extra=None, depth=None,
          straight=False, rim=0.5):
    """A hazard sunk into the ground (pond, sea, sand pit, mud hole, frozen lake), a failure
    component if given. Its surface lies where the shared terrain puts it; the level's own ground
    is cut `depth` metres under it inside a round shore line and stands `rim` metres above it round
    it (a straight shore along a quay, with `straight`). Water is a sheet at its surface over a
    fluid volume down to below its bed; sand, mud and ice are a slab whose top follows the ground
    under it. See sink_hazard for placing one wherever a layout asks."""
    heights = footprint_ground(x, z, sx, sz, heading)
    level.wet.append((x, z, sx, sz, heading))
    f, sd = fwd(heading), right(heading)
    if SURFACES.get(material) == "water":
        depth = 1.4 if depth is None else depth
        top = water_level(heights)
        bottom = min(min(heights) - 0.5, top - depth - 0.5)
        high = max(top, max(heights) + FLUID_HEADROOM)
        comps = [mesh("plane", material, shadows=False), box_collider((1, high - bottom, 1), (0, (high + bottom) / 2 - top, 0), surface="water")]
        o = obj(name, (x, top, z), (0, heading, 0), (sx, 1, sz), comps)
        surface = lambda px, pz: top  # noqa: E731
    else:
        depth = 0.35 if depth is None else depth
        bottom = min(heights) - 0.5
        # Tilted with the ground under it (a plane fitted to it), so its top follows the ground
        # closely and the slab's sides barely show.
        n = 10
        us = [(i / n - 0.5) * sx for i in range(n + 1) for j in range(n + 1)]
        vs = [(j / n - 0.5) * sz for i in range(n + 1) for j in range(n + 1)]
        mean = sum(heights) / len(heights)
        across = sum(u * g for u, g in zip(us, heights)) / sum(u * u for u in us)
        along = sum(v * g for v, g in zip(vs, heights)) / sum(v * v for v in vs)
        lift = max(g - (mean + across * u + along * v) for u, v, g in zip(us, vs, heights)) + SOLID_LIFT
        thick = lift + mean - bottom
        comps = [mesh("box", material, shadows=False), box_collider(surface=SURFACES.get(material))]
        o = obj(name, (x, mean + lift - thick / 2, z), (-math.degrees(math.atan(along)), heading, math.degrees(math.atan(across))),
                (sx, thick, sz), comps)

        def surface(px, pz):
            u = (px - x) * sd[0] + (pz - z) * sd[1]
            v = (px - x) * f[0] + (pz - z) * f[1]
            return mean + lift + across * u + along * v
    level.hollows.append(groundlib.Hollow(name, x, z, sx, sz, heading, surface, depth, rim=rim, straight=straight,
                                          wet=SURFACES.get(material) in ("water", "mud")))
    if component:
        o["components"].append(component)
        level.hazards.append((name, x, z, min(sx, sz) / 2))
    if extra:
        o.update(extra)
    level.add(o)
    return o


def sink_hazard(level, name, x, z, sx, sz, heading=0.0, material="Water", fails="cargo", **kw):
    """A failure place wherever a layout asks: the hazard at (x, z), sx across and sz along
    `heading`, sunk into the level's ground with its shore, failing the level when cargo ("cargo")
    or the truck ("truck") stays in it. The generator checks it lies in reach of the road and below
    the ground round it."""
    component = cargo_fail() if fails == "cargo" else {"type": "getrucklevelfail", "levelFailPanel": "/LevelUI/LevelFailPanel",
                                                       "timer": 0}
    return water(level, name, x, z, sx, sz, heading=heading, material=material, component=component, **kw)


def marker(level, name, route, ahead=0.0, side=0.0):
    """An empty object where a truck can be put down facing along the road (for designers and
    tests: `place LevelManager.player00 at /Levels/Level05/RiverApproach`)."""
    p = route.at(ahead, side, RIDE_HEIGHT)
    level.add(obj(name, p, (0, route.heading, 0)))


def cargo_fail():
    return {"type": "LevelFail", "levelFailPanel": "/LevelUI/LevelFailPanel", "timer": 0, "hzStop": 0}


# --- the fifteen level objects ------------------------------------------------------------------

BASE_END = (0.0, 18.0)  # the shared start road runs from z = -12 to here


def spare(index):
    # Entries 0 and 7 of the level list are shown by no level: they stay empty.
    return Level(index, "LevelSpare%02d" % index)


def at_mark(rt, name, ahead=0.0, side=0.0):
    """A ground-plane point `ahead` along and `side` right of a marked spot of a route."""
    x, y, z, h = rt.marks[name]
    f, s = fwd(h), right(h)
    return (x + f[0] * ahead + s[0] * side, z + f[1] * ahead + s[1] * side)


def end_wall(lv, rt):
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], rt.y + 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    return end


def level01(lv):
    # Day, wooden logs, the light off: a farm road. The pond lies at the first bend, where logs
    # that slide off a truck taking it too fast end up; then over the cattle grid, up the hill
    # past the fields and down to the farmhouse.
    lv.lift = 0.0  # farm roads on low embankments over the fields
    lv.relief += [groundlib.hills(2.0, 150, 1), groundlib.walls(3.0, 60, 140)]
    rt = Route(lv, *BASE_END, 0)
    rt.straight(45)
    rt.mark("bend1")
    rt.turn(60, 28)
    rt.mark("bend1end")
    marker(lv, "PondView", rt)  # out of the bend, the pond ahead on the left
    rt.straight(45)
    bumps(rt, "CattleGrid", count=3)
    rt.straight(30)
    rt.turn(-90, 26)
    rt.straight(25)
    crest(rt)
    rt.straight(15)
    climb(rt, 26, 2.5)
    rt.straight(45)
    rt.turn(-70, 30)
    rt.straight(40)
    climb(rt, 26, -2.5)
    rt.straight(30)
    rt.straight(20)
    switchback(rt, 1, radius=16)  # down to the farmyard
    rt.straight(40)
    finish_zone(lv, rt, ahead=-4)
    end = end_wall(lv, rt)
    # The pond lies outside the exit of the first bend, where logs that slide off a truck taken
    # through it too fast come down.
    px, pz = at_mark(rt, "bend1end", 17, -13.3)
    water(lv, "Pond", px, pz, 9, 20, heading=rt.marks["bend1end"][3], component=cargo_fail())
    trees(lv, rt, 2, 1, "Tree")
    f = fwd(rt.heading)
    building(lv, end[0] + 16 * f[1], end[2] - 16 * f[0] + 4 * f[1], rt.heading, (10, 6, 8), "Farmhouse")
    return lv


def level02(lv):
    # Day, dust, water bottles: a dirt track down a dry valley. The sand pit waits beside the long
    # bend, then the narrow bridge over the dry river bed and the climb out of the valley. Its
    # finish stands with the guidance arrow of level 2 (see the guidance prefab), which level 12
    # shares.
    # The valley's sides rise beside the track, bare and dry.
    lv.relief += [groundlib.hills(1.5, 90, 2), groundlib.walls(10.0, 28, 80)]
    rt = Route(lv, *BASE_END, 0, material="DirtRoad")
    rt.straight(25)
    rt.turn(-60, 30)
    rt.straight(40)
    rt.turn(15, 40)
    rt.mark("bend")
    rt.straight(50)
    rt.turn(45, 40)
    rt.straight(30)
    narrow_bridge(rt, "RiverBedBridge", gap=9.0)
    rt.straight(25)
    rt.turn(-100, 22)
    rt.straight(10)
    crest(rt)
    rt.straight(10)
    bumps(rt, "Ruts", count=4)
    rt.straight(20)
    rt.turn(110, 24)
    climb(rt, 40, 5.0)
    rt.straight(40)
    climb(rt, 40, -5.0)
    rt.straight(25)
    switchback(rt, -1, radius=16)  # out of the valley
    rt.straight(30)
    lv.finish = (rt.x, RIDE_HEIGHT, rt.z, rt.heading)
    rt.finish_here()
    end_wall(lv, rt)
    x, y, z, h = rt.marks["bend"]
    px, pz = at_mark(rt, "bend", 30, 11)
    water(lv, "SandPit", px, pz, 9, 26, heading=h, material="Sand", component=cargo_fail())
    for i in range(4):
        rx, rz = at_mark(rt, "bend", i * 15, -14 - (i % 2) * 5)
        lv.add(obj("Boulder%d" % i, (rx, ground(rx, rz) + 0.8, rz), (0, 33 * i, 0), (3, 2, 3), [mesh("rock", "Rock"), box_collider((0.8, 0.8, 0.8))]))
    return lv


def level03(lv):
    # Day, fruit stand: a checkpoint route through a village. The checkpoints lead along the high
    # street between the houses, through the narrow gate by the well and out past the orchards; a
    # signpost at the start turns to the checkpoint to reach next.
    lv.relief += [groundlib.hills(1.5, 160, 3)]
    rt = Route(lv, *BASE_END, 0)
    cps = []

    def checkpoint(n):
        p = rt.at(0, 0, RIDE_HEIGHT)
        cps.append("/Levels/Level03/Checkpoint%d" % n)
        lv.add(obj("Checkpoint%d" % n, p, (0, rt.heading, 0), None,
                   [box_collider((rt.width, 5, 3), (0, 1.5, 0), trigger=True), {"type": "Checkpoint"}],
                   children=[obj("Ring", (0, 1.5, 0), (90, 0, 0), (rt.width + 3, 0.3, 7), [mesh("ring", "CheckpointMat", shadows=False)])]))

    rt.straight(30)
    checkpoint(1)
    rt.straight(10)
    rt.turn(70, 30)
    rt.mark("street")
    rt.straight(70)  # the high street
    rt.turn(-90, 20)
    rt.straight(10)
    tight(rt, "Gate", length=18, gap=5.8)
    checkpoint(2)
    rt.straight(25)
    rt.turn(-90, 20)
    rt.straight(40)
    bumps(rt, "Cobbles", count=3)
    rt.straight(15)
    checkpoint(3)
    rt.straight(20)
    rt.turn(110, 26)
    rt.straight(20)
    crest(rt, rise=1.0)
    rt.straight(10)
    rt.turn(-40, 40)
    rt.straight(50)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    for i in range(4):
        for side in (-1, 1):
            hx, hz = at_mark(rt, "street", 8 + i * 14, side * 13)
            building(lv, hx, hz, rt.marks["street"][3], (8, 5 + (i % 3), 7), "House%d%s" % (i + 1, "L" if side < 0 else "R"))
    sign = (6.5, 0, 24)
    lv.add(obj("SignPole", (sign[0], 1.5, sign[2]), None, (0.3, 3, 0.3), [mesh("cylinder", "FinishPost"), box_collider()]))
    lv.add(obj("Signpost", (sign[0], 3.6, sign[2]), None, (1.2, 1, 2.4),
               [mesh("arrow", "ArrowMat", shadows=False), {"type": "LookAtTargetController", "Target": None, "smooth": True, "damping": 6}]))
    lv.add(obj("CheckpointChain", (0, 0, 0), None, None,
               [{"type": "CheckpointController", "CheckpointsList": cps, "Arrow": "/Levels/Level03/Signpost"}]))
    trees(lv, rt, 2, 3, "Orchard", first=30)
    return lv


def garage_block(lv, x, z, heading, name="Garage", y=0.0):
    """A garage building open towards -z of its own frame (the road side), its floor at `y`."""
    f, s = fwd(heading), right(heading)

    def local(a, b):  # a ahead, b to the right
        return (x + f[0] * a + s[0] * b, z + f[1] * a + s[1] * b)

    parts = [("WallL", (-4.0, 0), (0.5, 5, 12)), ("WallR", (4.0, 0), (0.5, 5, 12)), ("WallBack", (0, 6.0), (8.5, 5, 0.5))]
    for part, (b, a), size in parts:
        px, pz = local(a, b)
        lv.add(obj("%s%s" % (name, part), (px, y + 2.5, pz), (0, heading, 0), size, [mesh("box", "Building"), box_collider()]))
    px, pz = local(0, 0)
    lv.add(obj(name + "Roof", (px, y + 5.2, pz), (0, heading, 0), (8.6, 0.4, 12.4), [mesh("box", "Roof")]))
    px, pz = local(0, 0)
    lv.pads.append(groundlib.Pad(px, pz, 10, 14, heading, y - groundlib.UNDER_ROAD))
    bottom = min(ground(*local(a, b)) for a in (-6, 6) for b in (-4, 4)) - 0.6
    lv.add(obj(name + "Floor", (px, (y + bottom) / 2, pz), (0, heading, 0), (8, y - bottom, 12), [mesh("box", "Concrete"), box_collider()]))
    return local


def car(name, tag, pos, heading, active=True, body=True, paint="WreckPaint"):
    kids = [obj("Body", (0, 0, 0), None, (1.9, 0.9, 4.2), [mesh("box", paint)]),
            obj("Top", (0, 0.75, -0.3), None, (1.7, 0.6, 2.2), [mesh("box", paint)])]
    for i, (wx, wz) in enumerate([(-0.95, 1.4), (0.95, 1.4), (-0.95, -1.4), (0.95, -1.4)]):
        kids.append(obj("Wheel%d" % i, (wx, -0.45, wz), None, (0.3, 0.7, 0.7), [mesh("wheel", "Tyre")]))
    comps = []
    if body:
        comps = [{"type": "RigidBody", "mass": 220, "linearDamping": 0.1, "angularDamping": 0.5}, box_collider((1.9, 1.4, 4.2), (0, -0.1, 0))]
    return obj(name, pos, (0, heading, 0), None, comps, children=kids, tag=tag, active=active)


def level04(lv):
    # Day, snow, the trolley: a snowy pass. The road climbs by two hairpins to the saddle, where a
    # crashed car waits on the last straight; push it into the garage at the end.
    # The mountainside rises above the road and falls away below it; rock shows in the cuttings.
    lv.relief += [groundlib.hills(4.0, 120, 4), groundlib.walls(18.0, 25, 110)]
    lv.cut_slope, lv.fill_slope = 0.75, 0.5
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(30)
    climb(rt, 64, 8)
    rt.straight(30)
    rt.turn(-40, 40)
    climb(rt, 64, 8)
    switchback(rt, 1, radius=16)
    climb(rt, 64, 8)
    rt.straight(20)
    switchback(rt, -1, radius=16)
    climb(rt, 64, 8)
    rt.straight(40)
    rt.turn(60, 35)
    rt.straight(20)
    bumps(rt, "Drifts", count=3)
    rt.straight(25)
    rt.turn(-20, 50)
    rt.straight(15)
    rt.speed = 10  # nudging the wreck: it rolls ahead of the bumper, never away from it
    rt.mark("car")
    rt.straight(50)
    x, y, z, h = rt.marks["car"]
    # The car stands on the straight run to the garage, so pushing it keeps it on the road.
    c = Route(lv, x, z, h, y=y)
    lv.add(car("CrashedCar", "CrashedCar", c.at(6, 0, 0.82), h))
    marker(lv, "PushApproach", c, -2)
    # Barriers narrow the road towards the garage door so the car goes in straight.
    barrier(lv, rt, -22, -3.6, 20, "FunnelL")
    barrier(lv, rt, -22, 3.6, 20, "FunnelR")
    rt.finish_here()
    lv.line_after = [rt.line_point(*rt.at(a), rt.heading, 8) for a in (3, 6)]
    gx, gy, gz = rt.at(6)
    top = rt.y
    local = garage_block(lv, gx, gz, rt.heading, y=top)
    tx, tz = local(1.0, 0)
    lv.add(obj("GarageZone", (tx, top + 1.2, tz), (0, rt.heading, 0), None,
               [box_collider((6.5, 3, 5), trigger=True),
                {"type": "Garagegetcrashedcar", "garagecar": "/Levels/Level04/GarageCar", "maincam": "/Truck/CameraRig/MainCamera",
                 "garagecam": "/Levels/Level04/GarageCam", "helicontrols": None,
                 "levelcompletepanel": ["/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompleteBanner"]}]))
    cx, cz = local(3.0, 0)
    lv.add(car("GarageCar", "Untagged", (cx, top + 0.8, cz), rt.heading, active=False, body=False, paint="RepairedPaint"))
    camx, camz = local(-9, 3.5)
    lv.add(obj("GarageCam", (camx, top + 3.2, camz), (12, rt.heading - 15, 0), None, [{"type": "Camera", "depth": 1}], active=False))
    lv.finish = (tx, top + 1.2, tz, rt.heading)
    trees(lv, rt, 2, 4, "Pine")
    return lv


def level05(lv):
    # Evening, rain, plants: a river crossing. The road climbs onto a causeway across the river;
    # only the narrow bridge on the right carries the truck over, and a truck that drops into the
    # river is lost. Beyond, the road fords a stream and winds up to the nursery.
    lv.relief += [groundlib.hills(2.0, 150, 5)]
    rt = Route(lv, *BASE_END, 0)
    rt.straight(20)
    climb(rt, 24, 3)
    rt.straight(6)
    rt.speed, rt.offset = 15, 1.75  # lined up with the narrow bridge, at walking pace
    rt.straight(12)
    marker(lv, "RiverApproach", rt, 0, -2.0)  # 12 m before the river, left of the bridge
    marker(lv, "BridgeApproach", rt, 0, 1.75)  # 12 m before the river, lined up with the bridge
    rt.straight(12)
    gap = 6.0
    rt.mark("river")
    x, z, h = rt.x, rt.z, rt.heading
    rt.skip(gap)
    rt.straight(10)
    rt.speed, rt.offset = CAREFUL_KMH, 0.0
    rt.straight(8)
    climb(rt, 24, -3)
    rt.straight(25)
    rt.turn(70, 30)
    rt.straight(15)
    crest(rt)
    rt.straight(15)
    ford(rt, "Stream")
    rt.straight(35)
    rt.turn(-110, 22)
    rt.straight(40)
    climb(rt, 24, 2)
    rt.straight(35)
    rt.straight(20)
    switchback(rt, 1, radius=16)
    climb(rt, 24, -2)
    rt.straight(35)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    # The bridge: 4.5 m wide on the right-hand side of the 8 m road.
    b = Route(lv, x, z, h, y=3)
    bx, _, bz = b.at(gap / 2, 1.75)
    lv.add(obj("Bridge", (bx, 2.75, bz), (0, h, 0), (4.5, 0.5, gap + 1.0), [mesh("box", "Wood"), box_collider()]))
    # The river: its bed and both banks inside the gap belong to the failure object. The water
    # lies on the ground as a pond's does; the bed a truck drops onto is just under it, so the truck
    # ends in the river, not on a shelf above the water.
    rx, _, rz = b.at(gap / 2, 0)
    river_len = 80.0
    surface = water_level(footprint_ground(rx, rz, river_len, gap, h))
    bed = max(footprint_ground(rx, rz, b.width, gap, h)) + 0.05
    lv.add(obj("River", (rx, 0.0, rz), (0, h, 0), None, [
        box_collider((river_len, 1.0, gap), (0, bed - 0.5, 0)),
        box_collider((8.0, 3.0 - bed, 0.3), (0, (3.0 + bed) / 2, -gap / 2 + 0.15)),
        box_collider((8.0, 3.0 - bed, 0.3), (0, (3.0 + bed) / 2, gap / 2 - 0.15)),
        {"type": "getrucklevelfail", "levelFailPanel": "/LevelUI/LevelFailPanel", "timer": 0},
    ], children=[obj("WaterSurface", (0, surface, 0), None, (river_len, 1, gap), [mesh("plane", "Water", shadows=False)])]))
    lv.hazards.append(("River", rx, rz, gap / 2))
    # Its channel cut through the ground along it, and the causeway's ends walled where it crosses.
    lv.hollows.append(groundlib.Hollow("River", rx, rz, river_len, gap, h, lambda px, pz: surface, 1.3, rim=0.4,
                                       straight=True))
    abutments(lv, "River", rx, rz, h, gap, b.width, 3.0, surface - 1.3)
    for i in range(5):
        tx, _, tz = b.at(gap / 2 + (i - 2) * 1.2, 12 + i * 3)
        lv.add(obj("Reed%d" % i, (tx, ground(tx, tz) + 1, tz), None, (0.8, 2, 0.8), [mesh("tree", "Tree")]))
    trees(lv, rt, 3, 5, "Willow", first=20)
    return lv


def level06(lv):
    # Evening, snow, milk: an icy road round a frozen lake. The lake lies on the outside of the
    # long bend after the fast straight; milk cans that slide off end on the ice.
    lv.relief += [groundlib.hills(2.5, 120, 6), groundlib.walls(6.0, 40, 120)]
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(35)
    rt.turn(-80, 30)
    rt.straight(70)
    rt.mark("lake")
    rt.turn(70, 26)
    rt.straight(40)
    bumps(rt, "FrozenRuts", count=3)
    rt.straight(20)
    rt.turn(90, 24)
    rt.straight(10)
    crest(rt)
    rt.straight(10)
    climb(rt, 24, 2.0)
    rt.straight(30)
    rt.turn(-80, 28)
    climb(rt, 24, -2.0)
    rt.straight(40)
    rt.straight(25)
    switchback(rt, 1, radius=16)
    rt.straight(30)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    px, pz = at_mark(rt, "lake", 24, -22)
    water(lv, "FrozenLake", px, pz, 26, 36, heading=rt.marks["lake"][3] + 30, material="Ice", component=cargo_fail())
    trees(lv, rt, 1, 6, "Pine")
    return lv


def level07(lv):
    # Night, rain, fruit stand (levels[8]): a night run past a burning depot whose smoke drifts
    # over the road, then through the depot's yard between the stacked crates and out on the
    # embankment to the market.
    lv.relief += [groundlib.hills(1.5, 130, 7)]
    rt = Route(lv, *BASE_END, 0)
    rt.straight(30)
    rt.turn(35, 45)
    rt.mark("smoke")
    rt.straight(40)
    rt.turn(-35, 45)
    rt.straight(25)
    rt.turn(-90, 22)
    rt.straight(15)
    tight(rt, "Yard", length=24, gap=5.8)
    rt.straight(15)
    rt.turn(90, 22)
    rt.straight(30)
    climb(rt, 24, 2.5)
    rt.straight(50)
    rt.turn(60, 30)
    rt.straight(10)
    crest(rt, rise=1.2)
    rt.straight(10)
    climb(rt, 24, -2.5)
    rt.straight(30)
    switchback(rt, -1, radius=16)
    rt.straight(35)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    x, y, z, h = rt.marks["smoke"]
    s = Route(lv, x, z, h)
    zx, _, zz = s.at(15, 0, 2)
    lv.add(obj("SmokeZone", (zx, 2, zz), (0, h, 0), None, [box_collider((10, 5, 8), trigger=True),
                                                          {"type": "generatesmoke", "smoke": "/Levels/Level07/Smoke"}]))
    mx, _, mz = s.at(20, 0, 3)
    lv.add(obj("Smoke", (mx, 3, mz), None, None, [{"type": "ParticleEffect", "kind": "smoke", "rate": 1.5, "area": [24, 10, 24]}], active=False))
    bx, _, bz = s.at(18, 16)
    building(lv, bx, bz, h, (12, 5, 9), "Depot", material="Burnt")
    return lv


def level08(lv):
    # Night, plants (levels[9]): a forest night route. It starts at the point tagged "pos9" on a
    # road of its own west of the start marker, which this level hides, and winds between the
    # trees, over the root-bumps and the narrow creek bridge to the clearing.
    lv.relief += [groundlib.hills(3.5, 100, 8)]
    rt = Route(lv, -110.0, -20.0, 20)
    lv.start = rt.at(0, 0, RIDE_HEIGHT) + (rt.heading,)
    rt.straight(35)
    rt.turn(-40, 40)
    rt.straight(30)
    rt.turn(60, 30)
    rt.straight(25)
    bumps(rt, "Roots", count=4)
    rt.straight(15)
    rt.turn(-70, 24)
    rt.straight(20)
    narrow_bridge(rt, "CreekBridge", gap=8.0)
    rt.straight(20)
    rt.turn(90, 22)
    rt.straight(8)
    crest(rt)
    rt.straight(8)
    rt.turn(-50, 30)
    rt.straight(30)
    rt.straight(20)
    switchback(rt, 1, radius=16)
    rt.straight(30)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    s = Route(lv, -110.0, -20.0, 20)
    x, _, z = s.at(-6)
    s.slab(x, z, 20, 14, name="StartPad")
    trees(lv, rt, 1, 7, "Tree")
    return lv


def level09(lv):
    # Night, dust, milk (levels[10]): the harbour. It starts at the point tagged "pos8" east of
    # the start marker, winds through the container yard and runs down to a pier; a carrier passes
    # the pier end. Drive onto its deck: the truck is held there, the carrier stops and the level
    # is won.
    sx, sz = 95.0, -30.0
    rt = Route(lv, sx, sz, 0, material="DirtRoad")
    lv.start = rt.at(0, 0, RIDE_HEIGHT) + (rt.heading,)
    pad = Route(lv, sx, sz, 0, material="DirtRoad")
    pad.slab(sx, sz - 6, 0, 14, name="StartPad")
    rt.straight(25)
    rt.turn(-90, 20)
    rt.straight(30)
    rt.material = "Concrete"
    tight(rt, "Containers", length=26, gap=5.8)
    rt.straight(10)
    rt.turn(90, 18)
    rt.straight(30)
    rt.turn(90, 18)
    rt.straight(25)
    bumps(rt, "RailTracks", count=3, height=0.18)
    rt.straight(25)
    rt.turn(-90, 20)
    rt.straight(30)
    rt.turn(-30, 40)
    rt.turn(30, 40)
    rt.mark("pier")
    marker(lv, "PierApproach", rt, 12)
    rt.speed = 14  # down the pier and over the gap onto the moving deck
    rt.straight(30)  # the pier
    px, pz, ph = rt.x, rt.z, rt.heading
    lv.line_after = [rt.line_point(*rt.at(a), rt.heading) for a in (5, 10)]
    # The sea: cargo that falls in is lost.
    sea = Route(lv, px, pz, ph)
    cx, _, cz = sea.at(30, 0)
    sea_object = water(lv, "Sea", cx, cz, 160, 60, heading=ph, material="Water", component=cargo_fail(), depth=4.5,
                       straight=True)
    # The quay: a wall along the harbour's edge from the sea's bed up to the pier's top.
    top, bed = 0.0, sea_object["position"][1] - 4.6
    qx, _, qz = sea.at(0.5, 0)
    lv.add(obj("QuayWall", (qx, (top + bed) / 2 - 0.05, qz), (0, ph, 0), (160, top - bed - 0.1, 1.0), [mesh("box", "Concrete")]))
    lv.structures.append((px, pz, 6.0))
    # The carrier: 60 m along x, 14 m wide, deck at the pier's height, passing 0.3 m off the
    # pier end from x - 24 to x + 24 and back, so some of the deck is always in front of it.
    deck_z = pz + 0.3 + 7
    xs = [px - 24, px + 24]
    points = []
    a, b = xs
    for (p0, p1) in ((a, b), (b, a)):
        if not points:
            points.append([p0, 0.0, deck_z])
        points.append([p0 + (p1 - p0) / 3, 0.0, deck_z])
        points.append([p0 + 2 * (p1 - p0) / 3, 0.0, deck_z])
        points.append([p1, 0.0, deck_z])
    points = [vec(*p) for p in points]
    lv.add(obj("AircraftCarrier", (px - 24, 0, deck_z), None, None, [
        {"type": "RigidBody", "mass": 50000, "kinematic": True, "useGravity": False},
        box_collider((60, 3.0, 14), (0, -1.5, 0)),
        {"type": "PathMover", "points": points, "speed": 2.0, "loop": True, "orient": False},
    ], children=[
        obj("Hull", (0, -1.5, 0), None, (60, 3.0, 14), [mesh("box", "CarrierGrey")]),
        obj("Island", (20, 4, 5.5), None, (8, 8, 3), [mesh("building", "CarrierGrey"), box_collider()]),
        obj("DeckMark", (-8, 0.02, 0), None, (10, 1, 10), [mesh("plane", "HelipadMat", shadows=False)]),
        # The whole deck in front of the island: wherever the truck comes aboard, it has landed.
        obj("LandingZone", (-4, 1.5, 0), None, None, [
            box_collider((50, 3, 10), trigger=True),
            {"type": "GETHELICOPTERLEVEL9", "levelcompletepanel": ["/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompleteBanner"],
             "aircraftcarrier": "/Levels/Level09/AircraftCarrier"}]),
    ]))
    lv.finish = (px, 1.5, deck_z, ph)
    for i in range(3):
        bx, bz = at_mark(rt, "pier", -10 - i * 9, -14)
        building(lv, bx, bz, rt.marks["pier"][3], (6, 4 + i, 6), "Shed%d" % i)
    return lv


def level10(lv):
    # Night, rain, wooden logs, the light off (levels[11]): a night mud track over humps, past the
    # mud hole at the bend, through a ford and round a hairpin up the bank.
    lv.relief += [groundlib.hills(2.5, 80, 10)]
    rt = Route(lv, *BASE_END, 0)
    rt.straight(25)
    crest(rt, rise=1.5, top=8, run=14)
    rt.straight(30)
    rt.mark("mud")
    rt.turn(45, 30)
    rt.straight(25)
    crest(rt, rise=1.5, top=8, run=14)
    rt.straight(25)
    ford(rt, "MuddyFord")
    rt.straight(20)
    switchback(rt, -1, radius=17)
    climb(rt, 24, 2.0)
    rt.straight(30)
    bumps(rt, "Potholes", count=4)
    rt.straight(20)
    rt.turn(70, 28)
    climb(rt, 24, -2.0)
    rt.straight(40)
    finish_zone(lv, rt, ahead=-4)
    end_wall(lv, rt)
    px, pz = at_mark(rt, "mud", 15, -11)
    water(lv, "MudHole", px, pz, 9, 24, heading=rt.marks["mud"][3] + 20, material="Mud", component=cargo_fail())
    trees(lv, rt, 2, 8, "Tree")
    return lv



def simulate(x, z, heading, ops):
    """Where a route of `ops` ("turn", angle, radius) / ("straight", length) ends, laid as Route
    lays it."""
    for op in ops:
        if op[0] == "straight":
            f = fwd(heading)
            x, z = x + f[0] * op[1], z + f[1] * op[1]
        else:
            angle, radius = op[1], op[2]
            steps = max(3, int(abs(angle) / 12), int(math.ceil(math.radians(abs(angle)) * radius / 6)))
            d = angle / steps
            for _ in range(steps):
                mid = heading + d / 2
                chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
                f = fwd(mid)
                x, z = x + f[0] * chord, z + f[1] * chord
                heading += d
    return x, z, heading


def wrap180(a):
    return ((a + 180) % 360) - 180


def head_to(rt, x, z, radius=30.0):
    """Turns towards a point and drives straight to it; the road ends there, heading wherever
    that leaves it. The turn is found by bisection on the bearing left after it."""
    def err(t):
        x1, z1, h1 = simulate(rt.x, rt.z, rt.heading, [("turn", t, radius)] if abs(t) > 1e-6 else [])
        return wrap180(math.degrees(math.atan2(x - x1, z - z1)) - h1), math.hypot(x - x1, z - z1)

    best = None
    if radius < 12:
        raise AssertionError("no turn leads to %r" % ((x, z),))
    for t0 in range(-140, 140):
        e0, _ = err(float(t0))
        e1, d1 = err(float(t0 + 1))
        if e0 * e1 <= 0 and abs(e0 - e1) < 90 and d1 > 3:
            lo, hi = float(t0), float(t0 + 1)
            for _ in range(40):
                mid = (lo + hi) / 2
                if err(lo)[0] * err(mid)[0] <= 0:
                    hi = mid
                else:
                    lo = mid
            if best is None or abs(lo) < abs(best):
                best = lo
    if best is None:
        # The point lies inside the turning circle: a tighter bend reaches it.
        return head_to(rt, x, z, radius * 0.75)
    if abs(best) > 0.5:
        rt.turn(best, radius)
    rt.straight(math.hypot(x - rt.x, z - rt.z))


def level13(lv, dest):
    # Night, snow, fruit stand (levels[12]): the long way round to where level 4's garage stands,
    # east first over the frozen ford and back west up a hairpin; a garage of its own stands
    # there, turned to this road (the guidance arrow is level 4's).
    lv.relief += [groundlib.hills(3.5, 120, 13), groundlib.walls(12.0, 30, 110)]
    lv.cut_slope, lv.fill_slope = 0.7, 0.5
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(10)
    rt.turn(80, 24)
    rt.straight(40)
    ford(rt, "FrozenFord", material="Ice")
    rt.straight(30)
    rt.turn(-90, 24)
    rt.straight(50)
    climb(rt, 64, 8)
    switchback(rt, -1, radius=18)
    climb(rt, 64, 8)
    switchback(rt, 1, radius=18)
    climb(rt, 64, 8)
    rt.straight(20)
    climb(rt, 64, 8)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-6)
    gx, _, gz = rt.at(6)
    garage_block(lv, gx, gz, rt.heading, y=rt.y)
    trees(lv, rt, 1, 9, "Pine")
    return lv


def level14(lv, dest):
    # Evening, snow, plants (levels[13]): ends where level 6 ends (level 6's arrow guides it), by
    # the west road over the ridge and through the narrow snow cut.
    # Along the ridge the land falls away on both sides of the road.
    lv.relief += [groundlib.hills(2.0, 100, 14), groundlib.walls(-9.0, 18, 80)]
    lv.fill_slope = 0.5
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(20)
    rt.turn(-100, 26)
    rt.straight(40)
    climb(rt, 60, 8)
    rt.straight(30)
    tight(rt, "SnowCut", length=24, gap=5.8)
    rt.straight(20)
    climb(rt, 60, -8)
    rt.turn(110, 24)
    rt.straight(10)
    crest(rt)
    rt.straight(10)
    bumps(rt, "Drifts", count=3)
    rt.straight(20)
    rt.straight(20)
    switchback(rt, -1, radius=16)  # the zig-zag down from the ridge
    rt.straight(10)
    switchback(rt, 1, radius=16)
    rt.straight(20)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-4)
    trees(lv, rt, 2, 10, "Pine")
    return lv


def level15(lv, dest):
    # Night, dust, stones (levels[14]): a quarry run ending where level 8 ends; out past the
    # quarry's rock piles, down into the pit by a hairpin and out over the haul road's ruts. The
    # ground keeps the scene's own textures.
    lv.cut_slope, lv.fill_slope = 1.1, 0.6
    rt = Route(lv, *BASE_END, 0, material="Gravel")
    rt.straight(30)
    rt.mark("quarry")
    rt.turn(-90, 30)
    rt.straight(30)
    rt.mark("pit")
    climb(rt, 48, -6.0)
    switchback(rt, 1, radius=16)
    climb(rt, 48, 6.0)
    rt.straight(20)
    bumps(rt, "HaulRuts", count=4)
    rt.straight(20)
    rt.turn(-60, 30)
    rt.straight(20)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-4)
    # The pit: its floor where the hairpin lies, its walls of rock round it.
    px, pz = at_mark(rt, "pit", 40, 16)
    lv.relief += [groundlib.bump(px, pz, 75, -9.0), groundlib.hills(1.5, 60, 15)]
    for i in range(6):
        x, z = at_mark(rt, "quarry", -10 + i * 8, 14 + (i % 2) * 4)
        lv.scenery.append(("Quarry%d" % i, x, z, 2.9))
        lv.add(obj("Quarry%d" % i, (x, ground(x, z) + 1, z), (0, 50 * i, 0), (4, 2.5, 4), [mesh("rock", "Rock"), box_collider()]))
    return lv


def level12_route(finish):
    """Level 12 has no level object: its route is the start road and then the open ground to the
    finish it shares with level 2, round the far side of the hill, driven where the ground lies."""
    fx, _, fz, fh = finish
    f = fwd(fh)
    ways = [(0.0, 0.0), (0.0, 18.0), (0.0, 40.0), (30.0, 100.0), (30.0, 170.0), (-20.0, 230.0)]
    # Then evenly on towards a point 60 m short of the finish, and straight in along its heading.
    ax, az = fx - f[0] * 60, fz - f[1] * 60
    lx, lz = ways[-1]
    hops = max(1, int(math.hypot(ax - lx, az - lz) / 60))
    ways += [(lx + (ax - lx) * k / hops, lz + (az - lz) * k / hops) for k in range(1, hops + 1)]
    ways += [(fx - f[0] * 30, fz - f[1] * 30), (fx, fz), (fx + f[0] * 10, fz + f[1] * 10)]
    pts = [ways[0]]
    for i in range(len(ways) - 1):
        # Catmull-Rom through the waypoints: a line with no corner the truck cannot steer.
        p0, p1, p2, p3 = ways[max(0, i - 1)], ways[i], ways[i + 1], ways[min(len(ways) - 1, i + 2)]
        n = max(1, int(4 * math.hypot(p2[0] - p1[0], p2[1] - p1[1])))
        for k in range(1, n + 1):
            t = k / n
            pts.append(tuple(0.5 * (2 * p1[j] + (-p0[j] + p2[j]) * t + (2 * p0[j] - 5 * p1[j] + 4 * p2[j] - p3[j]) * t * t +
                                    (-p0[j] + 3 * p1[j] - 3 * p2[j] + p3[j]) * t ** 3) for j in range(2)))
    even = [pts[0]]  # every 5 m along the curve
    run = 0.0
    for a, b in zip(pts, pts[1:]):
        run += math.hypot(b[0] - a[0], b[1] - a[1])
        if run >= 5.0 or b is pts[-1]:
            even.append(b)
            run = 0.0
    line = []
    for x, z in even:
        on_start_road = abs(x) < 4.5 and -12 <= z <= 18
        # Off the end of the start road and down onto the grass at walking pace, so nothing jumps.
        kmh = 8.0 if 8 <= z <= 28 and abs(x) < 6 else 40.0 if on_start_road else 30.0
        line.append((x, 0.0 if on_start_road else ground(x, z), z, kmh))
    return line


# The scenery every level shares (prefabs/world_scenery.json): the helipad and the road sign.
WORLD_SCENERY = [("the helipad", 150.0, 60.0, 15.0), ("the road sign", 140.0, 20.0, 3.0)]


# The layout of each level that has a level object, by level number.
LAYOUTS = {1: level01, 2: level02, 3: level03, 4: level04, 5: level05, 6: level06, 7: level07, 8: level08, 9: level09,
           10: level10, 13: level13, 14: level14, 15: level15}


def layer_set(e):
    """Which textures the level's ground layers are: its row's greenery or snow, or the scene's own
    (level 15); the dry valley's greenery is worn to dirt."""
    if e["row"]["weather"] == "snow":
        return "snow"
    if not e["row"]["greenery"]:
        return "built"
    return "dry" if e["level"] == 2 else "greenery"


GROUND_MARGIN = 75.0  # metres of the level's own ground beyond its roads and hazards


def start_road_verge(x, z):
    """The top of the shared start road's verges (gameplay.json's StartVergeL and StartVergeR), which
    a level's ground covers: from the road's edge at 4.5 m down 1.8 m at 9 m out."""
    return 0.04 - (abs(x) - 4.5) * 0.4 if abs(x) >= 4.5 else -1e9


def make_ground(lv, e):
    """The level's own ground, shaped round what its layout laid (the first time round)."""
    pts = [p for a, b, _, _ in lv.road_segments for p in (a, b)]
    xs = [p[0] for p in pts] + [h.x for h in lv.hollows]
    zs = [p[2] for p in pts] + [h.z for h in lv.hollows]
    reach = [math.hypot(h.sx, h.sz) / 2 for h in lv.hollows] + [0.0]
    extent = (min(xs) - GROUND_MARGIN - max(reach), min(zs) - GROUND_MARGIN - max(reach),
              max(xs) + GROUND_MARGIN + max(reach), max(zs) + GROUND_MARGIN + max(reach))
    g = groundlib.Ground(lv.name, shared_ground, layer_set(e), extent, lv.cut_slope, lv.fill_slope, lv.lift)
    for a, b, half, route in lv.road_segments:
        g.road(groundlib.Road([a, b], half, group=route))
    if g.x0 < -9 and g.x1 > 9 and g.z0 < -13 and g.z1 > 21:
        # The shared start road lies in it: its verges go under the level's ground.
        start = groundlib.Road([(0.0, 0.0, -12.0), (0.0, 0.0, 18.0)], 4.5, group=-1)
        g.road(start)
        g.at_least(-9.5, -14.0, 9.5, 22.0, start_road_verge, start)
    for f in lv.relief:
        g.add(f)
    for h in lv.hollows:
        g.hollow(h)
    for p in lv.pads:
        g.pad(p)
    for c in lv.trenches:
        g.trench(c)
    g.build()
    g.finish()
    return g


def build_levels():
    """The entries of LevelManager.levels: each level's layout at the index its row names, built
    in level order; an entry no row names stays an empty spare. A level that shows another level's
    arrow ends where that level ends (levels 13, 14 and 15 end with levels 4, 6 and 8).

    Each layout is laid twice: once to learn where its roads, hazards and buildings go, which its
    own ground is shaped round, and once more on that ground, so what stands on it stands on it."""
    global _level_ground
    rows = [e for e in LEVELS if e["row"]]
    assert sorted(LAYOUTS) == [e["level"] for e in rows], "every level with a row has a layout, and only those"
    levels = [None] * (1 + max(e["row"]["levelObject"] for e in rows))
    for e in rows:
        n, i = e["level"], e["row"]["levelObject"]
        assert levels[i] is None, "levels %d and %d both show level object %d" % (levels[i].number, n, i)

        def lay(ground_of):
            global _level_ground
            lv = Level(i, "Level%02d" % n, n)
            _level_ground = ground_of
            if e["arrow"] in (None, n):
                LAYOUTS[n](lv)
            else:
                LAYOUTS[n](lv, levels[BY_NO[e["arrow"]]["row"]["levelObject"]].end)
            _level_ground = None
            return lv

        first = lay(None)
        g = make_ground(first, e)
        lv = lay(g)
        lv.ground = g
        levels[i] = lv
    _level_ground = None
    return [lv or spare(i) for i, lv in enumerate(levels)]


def shared_look():
    """The shared terrain's own layer weights at a world point, worked out as the engine works them
    out for a tile (layer 0 on flat ground, 1 on slopes, 2 on the high parts, 3 in patches), so a
    level's ground turns into it at its edges without a seam."""
    n = TERRAIN_RESOLUTION
    dx = TERRAIN_SIZE[0] / (n - 1)
    hs = [v * TERRAIN_SIZE[1] for v in _heights]

    def h(c, r):
        return hs[min(max(r, 0), n - 1) * n + min(max(c, 0), n - 1)]

    lo, hi = min(hs), max(hs)
    span = max(hi - lo, 1e-3)

    def hash2(x, y):
        v = ((x * 374761393) + (y * 668265263)) & 0xFFFFFFFF
        v = ((v ^ (v >> 13)) * 1274126177) & 0xFFFFFFFF
        return ((v ^ (v >> 16)) & 0xFFFF) / 65535.0

    def value_noise(x, y):
        xi, yi = math.floor(x), math.floor(y)
        fx, fy = x - xi, y - yi
        sx, sy = fx * fx * (3 - 2 * fx), fy * fy * (3 - 2 * fy)
        a, b, c, d = hash2(xi, yi), hash2(xi + 1, yi), hash2(xi, yi + 1), hash2(xi + 1, yi + 1)
        return (a + (b - a) * sx) + ((c + (d - c) * sx) - (a + (b - a) * sx)) * sy

    weights = []
    for r in range(n):
        for c in range(n):
            sx = (h(c + 1, r) - h(c - 1, r)) / ((min(c + 1, n - 1) - max(c - 1, 0)) * dx)
            sz = (h(c, r + 1) - h(c, r - 1)) / ((min(r + 1, n - 1) - max(r - 1, 0)) * dx)
            slope = 1.0 - 1.0 / math.sqrt(sx * sx + 1 + sz * sz)
            high = (h(c, r) - lo) / span
            w1 = min(max((slope - 0.06) * 9.0, 0.0), 1.0)
            w2 = min(max((high - 0.7) * 4.0, 0.0), 1.0) * (1 - w1)
            w3 = min(max((value_noise(c * dx * 0.05, r * dx * 0.05) - 0.62) * 5.0, 0.0), 1.0) * (1 - w1) * (1 - w2)
            w0 = max(0.0, 1 - w1 - w2 - w3)
            t = w0 + w1 + w2 + w3
            weights.append((w0 / t, w1 / t, w2 / t))

    def at(x, z):
        fx = ((x - TERRAIN_ORIGIN[0]) / TERRAIN_SIZE[0]) % 1.0 * (n - 1)
        fz = ((z - TERRAIN_ORIGIN[2]) / TERRAIN_SIZE[2]) % 1.0 * (n - 1)
        c, r = min(int(fx), n - 2), min(int(fz), n - 2)
        tx, tz = fx - c, fz - r
        out = []
        for k in range(3):
            w = lambda a, b: weights[b * n + a][k]  # noqa: E731
            out.append((w(c, r) * (1 - tx) + w(c + 1, r) * tx) * (1 - tz) + (w(c, r + 1) * (1 - tx) + w(c + 1, r + 1) * tx) * tz)
        return out

    return at


def check_level(name, line, width, start, finish, hazards, scenery, min_radius, drop_at=None):
    """The generator's own proof that a level can be driven: a continuous line the truck can
    climb and steer, starting at the start and passing through the finish, with the scenery
    clear of it and every hazard where a careless line ends. Raises with what is wrong."""
    def fail(what):
        raise SystemExit("make_levels.py: %s: %s" % (name, what))

    if not line:
        fail("no road line")
    if math.hypot(line[0][0] - start[0], line[0][2] - start[1]) > 1.0:
        fail("the road line starts %.1f m from the start point" % math.hypot(line[0][0] - start[0], line[0][2] - start[1]))
    along = [0.0]
    for a, b in zip(line, line[1:]):
        d = math.hypot(b[0] - a[0], b[2] - a[2])
        along.append(along[-1] + d)
        if d > 7.5:
            fail("a %.1f m gap in the road line at (%.0f, %.0f)" % (d, a[0], a[2]))
        if drop_at and math.hypot(a[0] - drop_at[0], a[2] - drop_at[1]) < 6:
            continue  # the one kerb a route over open ground rolls down
        if d > 0.5 and abs(b[1] - a[1]) / d > MAX_SLOPE + 0.01:
            fail("a slope of %.0f %% at (%.0f, %.0f)" % (100 * abs(b[1] - a[1]) / d, a[0], a[2]))
    if min_radius is not None and min_radius < MIN_RADIUS:
        fail("a bend of %.0f m radius, tighter than the truck turns" % min_radius)
    # No stretch of road runs over another (a switchback's legs lie side by side, well apart).
    for i in range(0, len(line), 2):
        for j in range(i + 1, len(line), 2):
            if along[j] - along[i] < 3 * width:
                continue
            a, b = line[i], line[j]
            if math.hypot(a[0] - b[0], a[2] - b[2]) < width + 1.0 and abs(a[1] - b[1]) < 4:
                fail("the road crosses itself at (%.0f, %.0f)" % (a[0], a[2]))

    def nearest(x, z):
        return min(math.hypot(x - p[0], z - p[2]) for p in line)

    if finish is not None and nearest(finish[0], finish[2]) > 3.0:
        fail("the finish at (%.0f, %.0f) is %.1f m off the road line" % (finish[0], finish[2], nearest(finish[0], finish[2])))
    for what, x, z, rad in scenery + WORLD_SCENERY:
        if nearest(x, z) < width / 2 + rad + 0.5:
            fail("%s stands on the road" % what)
    for what, x, z, half in hazards:
        if nearest(x, z) - half > width / 2 + 14:
            fail("%s lies %.0f m from the road, out of reach of a careless line" % (what, nearest(x, z) - half - width / 2))
    return along[-1]


def check_ground(lv):
    """The generator's proof that the level's roads lie on its own ground and its hazards in it:
    beside every road the ground is within a kerb of the road's top (but at the bridges and the
    walls it builds), never above the road under it, and round every hazard it stands above the
    hazard's surface. Raises naming the level and the place."""
    g = lv.ground

    def fail(what, x, z):
        raise SystemExit("make_levels.py: %s: %s at (%.0f, %.0f)" % (lv.name, what, x, z))

    def on_structure(x, z):
        return any(math.hypot(x - sx, z - sz) < r for sx, sz, r in lv.structures)

    for rt in lv.routes:
        half = rt.width / 2
        for pts in rt.strips:
            for k, (x, y, z) in enumerate(pts):
                if on_structure(x, z) or (abs(x) < 4.6 and -12 <= z <= 18):
                    continue
                a, b = pts[max(k - 1, 0)], pts[min(k + 1, len(pts) - 1)]
                run = math.hypot(b[0] - a[0], b[2] - a[2])
                if run < 1e-6:
                    continue
                sx, sz = (b[2] - a[2]) / run, -(b[0] - a[0]) / run  # to the right
                for side in (-1, 1):
                    ex, ez = x + sx * side * (half + 0.25), z + sz * side * (half + 0.25)
                    beside = g.at(ex, ez)
                    if abs(beside - y) > groundlib.KERB:
                        fail("the road's top stands %.2f m %s the ground beside it" % (abs(beside - y), "off" if beside < y else "under"),
                             ex, ez)
                    for across in (0.0, 0.5, 1.0):
                        ux, uz = x + sx * side * half * across, z + sz * side * half * across
                        if g.at(ux, uz) > y + 0.02:
                            fail("the ground stands through the road", ux, uz)
    for h in lv.hollows:
        a = math.radians(h.heading)
        rx, rz = math.cos(a), -math.sin(a)  # across
        fx, fz = math.sin(a), math.cos(a)  # along
        hx, hz = h.sx / 2 + 0.3, h.sz / 2 + 0.3
        edge = []
        for t in range(0, 101):
            f = t / 100 * 2 - 1
            edge += [(f * hx, hz), (f * hx, -hz), (hx, f * hz), (-hx, f * hz)]
        for u, v in edge:
            x, z = h.x + rx * u + fx * v, h.z + rz * u + fz * v
            if on_structure(x, z):
                continue
            if g.at(x, z) < h.level(x, z) + 0.1:
                fail("%s is not sunk below the ground round it" % h.name, x, z)
        if g.at(h.x, h.z) > h.level(h.x, h.z) - 0.1:
            fail("%s has ground standing in it" % h.name, h.x, h.z)


def ground_span(g, reach=60.0):
    """The lowest and highest ground within `reach` metres of the level's roads."""
    hs = [g.h[j * g.cols + i] for j in range(g.rows) for i in range(g.cols) if g.far_distance(*g.xz(i, j)) < reach]
    return min(hs), max(hs)


def relief(line):
    """Along a road line: its lowest and highest point, its longest climb (metres risen with the
    road never falling) and the steepest slope on that climb."""
    ys = [p[1] for p in line]
    best = (0.0, 0.0)
    rise, steep = 0.0, 0.0
    for a, b in zip(line, line[1:]):
        d = math.hypot(b[0] - a[0], b[2] - a[2])
        dy = b[1] - a[1]
        if dy < -0.01:
            rise, steep = 0.0, 0.0
            continue
        rise += max(dy, 0.0)
        if d > 0.5:
            steep = max(steep, dy / d)
        if rise > best[0]:
            best = (rise, steep)
    return min(ys), max(ys), best[0], best[1]


# --- the truck ----------------------------------------------------------------------------------

BED_TOP = 0.6
# Low side rails and tailgate (0.25 m above the bed): a careful driver keeps the load, a careless
# one loses it over the side in a hard bend or over the tailgate.
RAIL_HEIGHT = 0.35
RAIL_Y = BED_TOP + RAIL_HEIGHT / 2 - 0.1
# The tailgate stands 1.2 m above the bed: a stacked load leaves over the side, not the back.
TAILGATE_HEIGHT = 1.3
TAILGATE_Y = BED_TOP + TAILGATE_HEIGHT / 2 - 0.1


def cargo_body(name, pos, size, material, kind="box", mass=60.0, rot=None, visual_scale=None, children=None, collider=None):
    return obj(name, pos, rot, visual_scale or size, [
        mesh(kind, material),
        {"type": "RigidBody", "mass": mass, "linearDamping": 0.05, "angularDamping": 0.2},
        collider or box_collider(),
    ], tag="Box", children=children)



def truck():
    y0 = BED_TOP + 0.02
    groups = []
    logs = []
    # Three logs on the bed between the rails and two stacked on them, above the rails: the top
    # ones slide off over the side in a bend taken too fast (the cab and the tall tailgate keep
    # them from sliding off the ends).
    for i, (x, y) in enumerate([(-0.62, 0.28), (0.0, 0.28), (0.62, 0.28), (-0.31, 0.835), (0.31, 0.835)]):
        logs.append(cargo_body("Log%d" % (i + 1), (x, y0 + y, -1.0), (0.55, 4.0, 0.55), "Wood", kind="cylinder", mass=90, rot=(90, 0, 0),
                               collider=box_collider(surface="wood")))
    groups.append(obj("WoodenLogs", children=logs, active=False))
    bottles = []
    for i in range(6):
        bx, bz = (-0.5 if i % 2 else 0.5), -2.6 + (i // 2) * 1.3
        bottles.append(cargo_body("Crate%d" % (i + 1), (bx, y0 + 0.35, bz), (0.8, 0.7, 1.0), "BottleCrate", mass=40))
    groups.append(obj("WaterBottles", children=bottles, active=False))
    fruit = []
    for i in range(4):
        fx, fz = (-0.5 if i % 2 else 0.5), -2.2 + (i // 2) * 2.0
        fruit.append(cargo_body("FruitCrate%d" % (i + 1), (fx, y0 + 0.3, fz), (0.9, 0.6, 1.4), "FruitCrate" if i % 2 else "FruitCrateGreen", mass=45))
    groups.append(obj("Fruitstand", children=fruit, active=False))
    groups.append(obj("Trali", children=[cargo_body("Trolley", (0, y0 + 0.5, -1.0), (1.7, 1.0, 3.0), "Trolley", mass=200)], active=False))
    plants = []
    for i in range(4):
        px, pz = (-0.5 if i % 2 else 0.5), -2.4 + (i // 2) * 2.1
        plants.append(cargo_body("Plant%d" % (i + 1), (px, y0 + 0.35, pz), (0.8, 0.7, 0.8), "PlantPot", kind="cylinder", mass=35,
                                 children=[obj("Leaves", (0, 0.5, 0), None, (1.0, 1.6, 1.0), [mesh("tree", "Tree")])]))
    groups.append(obj("Plants", children=plants, active=False))
    milk = []
    for i in range(6):
        mx, mz = (-0.5 if i % 2 else 0.5), -2.6 + (i // 2) * 1.2
        milk.append(cargo_body("MilkCan%d" % (i + 1), (mx, y0 + 0.45, mz), (0.55, 0.9, 0.55), "MilkCan", kind="cylinder", mass=30))
    groups.append(obj("MilkComponents", children=milk, active=False))
    stones = []
    for i in range(4):
        sx, sz = (-0.5 if i % 2 else 0.5), -2.3 + (i // 2) * 2.0
        stones.append(cargo_body("Stone%d" % (i + 1), (sx, y0 + 0.4, sz), (0.85, 0.8, 0.9), "Rock", kind="rock", mass=120))
    groups.append(obj("Stones", children=stones, active=False))

    wheels = []
    sprays = []
    for name, (x, z) in (("WheelFL", (-1.05, 2.1)), ("WheelFR", (1.05, 2.1)), ("WheelRL", (-1.05, -2.1)), ("WheelRR", (1.05, -2.1))):
        wheels.append(obj(name, (x, -0.45, z), None, (0.45, 1.0, 1.0), [mesh("wheel", "Tyre")]))
        # What the wheel throws up: WheelEffects moves it to the tyre's contact and sets its kind.
        sprays.append(obj("Spray" + name[5:], (x, -0.95, z), None, None,
                          [{"type": "ParticleEffect", "kind": "wheelDust", "rate": 0.0, "area": [0.5, 0.2, 0.5]}]))
    sprays.append(obj("TyreMarks", None, None, None, [{"type": "TyreMarks", "fadeSeconds": 20, "width": 0.4}]))

    body = [
        obj("Chassis", (0, 0.25, 0), None, (2.3, 0.7, 6.6), [mesh("box", "TruckChassis")]),
        obj("Cab", (0, 1.5, 2.3), None, (2.3, 1.8, 2.0), [mesh("box", "TruckMat")]),
        obj("Windscreen", (0, 1.9, 3.31), None, (2.0, 0.8, 0.04), [mesh("box", "Glass", shadows=False)]),
        obj("RailL", (-1.1, RAIL_Y, -0.95), None, (0.12, RAIL_HEIGHT, 4.5), [mesh("box", "TruckMat")]),
        obj("RailR", (1.1, RAIL_Y, -0.95), None, (0.12, RAIL_HEIGHT, 4.5), [mesh("box", "TruckMat")]),
        obj("Tailgate", (0, TAILGATE_Y, -3.2), None, (2.3, TAILGATE_HEIGHT, 0.12), [mesh("box", "TruckMat")]),
    ]
    # Lamps: headlights and tail lamps always there (the headlights' beam burns after dusk only),
    # brake and reversing lamps shown by VehicleLights from the pedals, their glow on the road
    # behind after dusk. The tail lamps cast no light of their own: every lamp costs each lit pixel
    # on software GL, and the brake glow is what a driver behind needs to see.
    def lamp(name, pos, size, material):
        return obj(name, pos, None, size, [mesh("box", material, shadows=False)])

    def light(name, pos, rot, kind, intensity, colour, reach, angle=None):
        c = {"type": "Light", "kind": kind, "intensity": intensity, "color": list(colour), "range": reach}
        if angle is not None:
            c["spotAngle"] = angle
        c.update({"shadows": False, "onlyInDark": True})
        return obj(name, pos, rot, None, [c])

    beam = (1.0, 0.95, 0.82)
    lamps = [
        obj("Headlights", children=[
            lamp("LampL", (-0.78, 0.85, 3.31), (0.44, 0.24, 0.04), "Headlamp"),
            lamp("LampR", (0.78, 0.85, 3.31), (0.44, 0.24, 0.04), "Headlamp"),
            # One beam for both lamps: from the driver's seat two cones this close read as one, and
            # every lamp costs each lit pixel on software GL.
            light("Beam", (0, 0.85, 3.45), (5, 0, 0), "spot", 1.5, beam, 40, 64)]),
        obj("TailLamps", children=[
            lamp("LampL", (-0.85, 0.35, -3.31), (0.36, 0.18, 0.04), "TailLamp"),
            lamp("LampR", (0.85, 0.35, -3.31), (0.36, 0.18, 0.04), "TailLamp")]),
        obj("BrakeLamps", active=False, children=[
            lamp("LampL", (-0.85, 0.35, -3.33), (0.36, 0.18, 0.04), "BrakeLamp"),
            lamp("LampR", (0.85, 0.35, -3.33), (0.36, 0.18, 0.04), "BrakeLamp"),
            light("Glow", (0, 0.4, -3.8), None, "point", 0.7, (1.0, 0.08, 0.04), 6)]),
        obj("ReverseLamps", active=False, children=[
            lamp("LampL", (-0.45, 0.35, -3.33), (0.2, 0.14, 0.04), "ReverseLamp"),
            lamp("LampR", (0.45, 0.35, -3.33), (0.2, 0.14, 0.04), "ReverseLamp"),
            light("Beam", (0, 0.4, -3.5), (12, 180, 0), "spot", 1.3, (1.0, 1.0, 1.0), 16, 80)]),
    ]
    camera = obj("CameraRig", (0, 0, 0), children=[
        obj("MainCamera", (0, 5.0, -12.5), (14, 0, 0), None, [{"type": "Camera", "fieldOfView": 60},
                                                              {"type": "ChaseCamera", "target": "/Truck", "distance": 12.5, "height": 5.0, "smoothing": 5.0}]),
    ])
    weather = [
        obj("Rain", (0, 10, 0), None, None, [{"type": "ParticleEffect", "kind": "rain", "rate": 1.0, "area": [50, 20, 50]}], active=False),
        obj("Snow", (0, 10, 0), None, None, [{"type": "ParticleEffect", "kind": "snow", "rate": 1.0, "area": [50, 20, 50]}], active=False),
    ]
    return obj("Truck", (0, RIDE_HEIGHT, 0), None, None, [
        {"type": "RigidBody", "mass": 3000, "linearDamping": 0.0, "angularDamping": 0.3},
        box_collider((2.3, 0.7, 6.6), (0, 0.25, 0)),
        box_collider((2.3, 1.8, 2.0), (0, 1.5, 2.3)),
        box_collider((0.12, RAIL_HEIGHT, 4.5), (-1.1, RAIL_Y, -0.95)),
        box_collider((0.12, RAIL_HEIGHT, 4.5), (1.1, RAIL_Y, -0.95)),
        box_collider((2.3, TAILGATE_HEIGHT, 0.12), (0, TAILGATE_Y, -3.2)),
        # A loaded truck: see docs/TRUCK.md for what these figures give on the road.
        {"type": "VehicleController", "engineTorque": 450, "idleRpm": 700, "peakTorqueRpm": 1400, "maxRpm": 2600,
         "gearRatios": [3.2, 2.0, 1.4, 1.0], "reverseRatio": 4.5, "finalDrive": 5.44, "shiftUpRpm": 2300,
         "shiftDownRpm": 1100, "shiftSeconds": 0.35, "brakeForce": 21000, "dragArea": 4.0, "maxSteer": 32,
         "steerSpeed": 40, "steerFadeKmh": 24, "wheelRadius": 0.5, "suspensionRest": 0.45, "suspensionStiffness": 22,
         "suspensionDamping": 3.0, "friction": 1.6, "rollInfluence": 0.45, "wheelBase": 4.2, "trackWidth": 2.1,
         "wheelHeight": 0, "wadingDepth": 1.1, "playerControlled": True,
         "wheels": ["/Truck/WheelFL", "/Truck/WheelFR", "/Truck/WheelRL", "/Truck/WheelRR"]},
        {"type": "VehicleLights", "brakeLamps": "/Truck/BrakeLamps", "reverseLamps": "/Truck/ReverseLamps"},
        {"type": "WheelEffects", "frontLeft": "/Truck/SprayFL", "frontRight": "/Truck/SprayFR", "rearLeft": "/Truck/SprayRL",
         "rearRight": "/Truck/SprayRR", "marks": "/Truck/TyreMarks", "skidSlip": 2.5, "markStep": 0.6},
    ], children=body + wheels + sprays + lamps + groups + weather + [camera], tag="Player")


# --- guidance and start points ------------------------------------------------------------------

def arrow(name, at):
    x, y, z, h = at
    return obj(name, (x, max(y, 0.0) + 7.0, z), (0, h, 0), (3, 1, 4), [mesh("arrow", "ArrowMat", shadows=False)], active=False)


def in_frame(p, o):
    """A world point in the frame of object `o` (a root object: position, yaw, scale)."""
    px, py, pz = o["position"]
    h = math.radians(o.get("rotation", [0, 0, 0])[1])
    sx, sy, sz = o.get("scale", [1, 1, 1])
    dx, dy, dz = p[0] - px, p[1] - py, p[2] - pz
    return ((dx * math.cos(h) - dz * math.sin(h)) / sx, dy / sy, (dx * math.sin(h) + dz * math.cos(h)) / sz)


def guidance(levels, open_ground):
    """The guidance arrows, arrowlvl1 … arrowlvl15: each over the finish of its level. An arrow of
    a level without a level object stands over the finish of the level whose arrow that level shows
    (level 12: level 2's), or, with no finish either, on the start road (level 11). The finish of a
    level without a level object (level 12's, which level 2 shares) and its route over the open
    ground hang under the arrow it shows."""
    arrows = []
    for n in range(1, 16):
        e = BY_NO.get(n)
        if e and e["row"]:
            spot = levels[e["row"]["levelObject"]].finish
        elif e and e["arrow"] != n:
            spot = levels[BY_NO[e["arrow"]]["row"]["levelObject"]].finish
        else:
            spot = (0.0, 0.0, 30.0, 0.0)  # a level that cannot be chosen: its arrow stands on the start road
        a = arrow("arrowlvl%d" % n, spot)
        for m, line in open_ground.items():
            if BY_NO[m]["arrow"] != n:
                continue
            # The finish belongs to the arrow: shown by it (levels 2 and 12 only), not by a level
            # object. It is tall enough to catch the truck on level 2's road and on the bare
            # ground of level 12.
            a["children"] = [obj("SharedFinish", (0, -7.0, 0), None, (1 / 3, 1, 1 / 4), [
                box_collider((8, 9, 6), (0, 0.5, 0), trigger=True),
                {"type": GENERAL, "levelcompletedPanel": "/LevelUI/LevelCompletePanel", "hzStop": 0},
            ], children=[
                obj("PostL", (-4.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
                obj("PostR", (4.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
                obj("Banner", (0, 4.8, 0), None, (9.2, 0.9, 0.2), [mesh("box", "FinishBanner", shadows=False)]),
            ]),
                # Level 12's route over the open ground; level 2's own road line wins on level 2.
                # Its points are in the arrow's frame, which is moved, turned and scaled.
                road_line_obj([in_frame(p, a) + (p[3],) for p in line], 8.0, fallback=True)]
            # The arrow is scaled; its child undoes that so the finish keeps true sizes.
        arrows.append(a)
    refs = {"arrowlvl%d" % n: "/Guidance/arrowlvl%d" % n for n in range(1, 16)}
    comp = {"type": "GetArrowPosition"}
    comp.update(refs)
    return obj("Guidance", comps=[comp], children=arrows)


def start_points(levels):
    """The points tagged "pos1" … "pos14": where a level whose row moves the truck to point N
    starts (level 8 at "pos9", level 9 at "pos8"), the others at the start marker."""
    starts = {}
    for e in LEVELS:
        if e["row"] and e["row"]["startPoint"]:
            assert e["row"]["startPoint"] not in starts, "two levels start at pos%d" % e["row"]["startPoint"]
            starts[e["row"]["startPoint"]] = levels[e["row"]["levelObject"]].start
    pts = []
    for n in range(1, 15):
        x, y, z, h = starts.get(n, (0.0, RIDE_HEIGHT, 0.0, 0.0))
        pts.append(obj("pos%d" % n, (x, y, z), (0, h, 0), tag="pos%d" % n))
    pts.append(obj("poslevel15", (0, RIDE_HEIGHT, 0), tag="poslevel15"))
    return obj("StartPoints", children=pts)


def finish_kinds(o):
    """The finish components in an object and its children."""
    kinds = {c["type"] for c in o.get("components", []) if c["type"] in UNLOCKS_UP_TO}
    for child in o.get("children", []):
        kinds |= finish_kinds(child)
    return kinds


def catalogue(pars, dark):
    """The level catalogue the game reads: the entries above with the par time, the level the
    finish unlocks and whether the level is driven in the dark."""
    return [{"level": e["level"], "selectable": e["selectable"], "needsUnlock": e["needsUnlock"], "row": e["row"],
             "arrow": e["arrow"], "brief": e["brief"], "par": pars.get(e["level"]), "finish": e["finish"],
             "unlocks": unlocks(e), "dark": dark(e["level"])} for e in LEVELS]


def dump_catalogue(rows):
    lines = (",\n").join("  " + json.dumps(r, ensure_ascii=False) for r in rows)
    return ('{"about": "Generated by make_levels.py from its level list: change a level there.",\n'
            ' "levels": [\n%s\n ]}' % lines)


def dump(value, indent=0):
    """JSON with one object per line group: components and short lists stay on one line."""
    pad = " " * indent
    if isinstance(value, dict) and ("children" in value or "components" in value):
        parts = []
        for k, v in value.items():
            if k == "children":
                kids = (",\n").join(pad + "  " + dump(c, indent + 2) for c in v)
                parts.append('"children": [\n%s\n%s]' % (kids, pad))
            elif k == "components":
                comps = (",\n").join(pad + "    " + json.dumps(c) for c in v)
                parts.append('"components": [\n%s\n%s  ]' % (comps, pad))
            else:
                parts.append("%s: %s" % (json.dumps(k), json.dumps(v)))
        return "{" + (",\n" + pad + " ").join(parts) + "}"
    return json.dumps(value)


def find_heights_tool():
    if os.environ.get("LONGHAUL_TERRAIN_HEIGHTS"):
        return os.environ["LONGHAUL_TERRAIN_HEIGHTS"]
    root = os.path.dirname(PREFABS)
    found = sorted(glob.glob(os.path.join(os.path.dirname(root), "build", "*", "terrain_heights")), key=os.path.getmtime)
    if not found:
        raise SystemExit("make_levels.py: no terrain_heights program: build the game first (./run or ./test), "
                         "or give --heights-tool PATH")
    return found[-1]


def main():
    ap = argparse.ArgumentParser(description="Builds the gameplay scene's content files.")
    ap.add_argument("--heights-tool", help="the engine's terrain_heights program")
    ap.add_argument("--out", help="folder to write into instead of assets/prefabs")
    args = ap.parse_args()
    load_heights(args.heights_tool or find_heights_tool())
    out = args.out or PREFABS
    os.makedirs(os.path.join(out, "levels"), exist_ok=True)
    levels = build_levels()
    # The route of a level without a level object (level 12): the start road, then the open
    # ground to the finish of the level whose arrow it shows.
    open_ground = {}
    for e in LEVELS:
        if not e["row"] and e["finish"]:
            shares = levels[BY_NO[e["arrow"]]["row"]["levelObject"]]
            open_ground[e["level"]] = level12_route(shares.finish)
    assert list(open_ground) == [12], "only level 12 drives over open ground"
    lengths, pars, reliefs = {}, {}, {}
    for e in LEVELS:
        n = e["level"]
        if e["row"]:
            lv = levels[e["row"]["levelObject"]]
            start = lv.start if hasattr(lv, "start") else (0.0, RIDE_HEIGHT, 0.0)
            # The line of a level on the shared start begins on the start road, at its end.
            start_xz = (start[0], start[2]) if hasattr(lv, "start") else BASE_END
            assert bool(e["row"]["startPoint"]) == hasattr(lv, "start"), "level %d: its row and its layout differ on where it starts" % n
            line = lv.driven_line()
            lengths[n] = check_level(lv.name, line, lv.routes[0].width, start_xz, lv.finish, lv.hazards, lv.scenery,
                                     min(rt.min_radius for rt in lv.routes if rt.min_radius) if any(rt.min_radius for rt in lv.routes) else None)
            check_ground(lv)
            reliefs[n] = relief(line) + ground_span(lv.ground)
        elif n in open_ground:
            line = open_ground[n]
            shares = levels[BY_NO[e["arrow"]]["row"]["levelObject"]]
            lengths[n] = check_level("level %d" % n, line, 8.0, (0.0, 0.0), shares.finish, [], [], None, drop_at=BASE_END)
        else:
            continue
        pars[n] = par_time(line)
        print("level %2d: %4.0f m of road line, par %d s" % (n, lengths[n], pars[n]))
    guide = guidance(levels, open_ground)
    # Each level's finish is the one its catalogue entry names: in its level object or at the
    # arrow it shows.
    arrows = {a["name"]: a for a in guide["children"]}
    for e in LEVELS:
        kinds = finish_kinds(arrows["arrowlvl%d" % e["arrow"]]) if e["arrow"] else set()
        if e["row"]:
            kinds |= finish_kinds(levels[e["row"]["levelObject"]].json())
        if kinds != ({e["finish"]} if e["finish"] else set()):
            raise SystemExit("make_levels.py: level %d: its layout has the finish %s, its catalogue entry %s"
                             % (e["level"], sorted(kinds) or "none", e["finish"]))

    def write(rel, data):
        path = os.path.join(out, rel)
        with open(path, "w") as f:
            f.write(dump(data))
            f.write("\n")

    look = shared_look()
    for i, lv in enumerate(levels):
        assert lv.index == i, lv.name
        data = lv.json()
        data["active"] = True
        write("levels/level%02d.json" % i, data)
        if lv.ground is not None:
            groundlib.write(lv.ground, os.path.join(out, "levels", "ground%02d.png" % i),
                            os.path.join(out, "levels", "look%02d.png" % i), look)
    write("truck.json", truck())
    write("world_guidance.json", guide)
    write("world_startpoints.json", start_points(levels))
    with open(os.path.join(out, "levels", "catalogue.json"), "w") as f:
        f.write(dump_catalogue(catalogue(pars, is_dark)))
        f.write("\n")
    with open(os.path.join(out, "levels", "layout.txt"), "w") as f:
        f.write("# Generated by make_levels.py: where each level ends (x y z heading)\n")
        for lv in levels:
            if lv.finish:
                f.write("%s %s\n" % (lv.name, " ".join("%.1f" % v for v in lv.finish)))
        f.write("# The relief along each level's road line: lowest and highest point (m), the longest climb (m)\n"
                "# and the steepest slope on it; the lowest and highest ground within 60 m of its roads; the par time (s)\n")
        for n in sorted(reliefs):
            lo, hi, climb_m, steep, glo, ghi = reliefs[n]
            f.write("# level %2d: road %6.1f %6.1f  climb %5.1f m at up to %2.0f %%  ground %6.1f %6.1f  par %d s\n"
                    % (n, lo, hi, climb_m, 100 * steep, glo, ghi, pars[n]))


if __name__ == "__main__":
    main()
