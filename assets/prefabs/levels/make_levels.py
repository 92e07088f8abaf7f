#!/usr/bin/env python3
"""Builds the gameplay scene's content files from the level layouts below.

Writes prefabs/truck.json, prefabs/levels/levelNN.json (one per entry of LevelManager.levels),
prefabs/world_guidance.json (the guidance arrows, and the finish that levels 2 and 12 share) and
prefabs/world_startpoints.json. Run it from anywhere after changing a layout:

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

HERE = os.path.dirname(os.path.abspath(__file__))
PREFABS = os.path.dirname(HERE)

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

# The truck stands this high above the road it rests on (wheel radius + spring at rest - sag).
RIDE_HEIGHT = 0.87

_heights = None  # the engine's height grid (0..amplitude), row-major along z then x


def load_heights(tool):
    global _heights
    out = subprocess.run([tool, "hills", str(TERRAIN_RESOLUTION), repr(TERRAIN_AMPLITUDE), str(TERRAIN_SEED)],
                         check=True, capture_output=True, text=True).stdout
    grid = json.loads(out)
    assert grid["resolution"] == TERRAIN_RESOLUTION and len(grid["heights"]) == TERRAIN_RESOLUTION ** 2
    _heights = grid["heights"]


def ground(x, z):
    """Height of the ground at a world point: the engine's grid, tiled, read as the engine reads it."""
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
SURFACES = {"Road": "asphalt", "DirtRoad": "dirt", "Concrete": "concrete", "Wood": "wood",
            "Water": "water", "Ice": "ice", "Mud": "mud", "Sand": "sand"}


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
        self.lines = [[(x, y, z)]]  # the centre line on the road's top, one list per unbroken stretch
        level.routes.append(self)

    def line_to(self, x, y, z):
        px, py, pz = self.lines[-1][-1]
        n = max(1, int(math.hypot(x - px, z - pz) / 5))
        for i in range(1, n + 1):
            self.lines[-1].append((px + (x - px) * i / n, py + (y - py) * i / n, pz + (z - pz) * i / n))

    def sample_to(self, x, z, heading):
        px, pz, _ = self.samples[-1]
        n = max(1, int(math.hypot(x - px, z - pz) / 5))
        for i in range(1, n + 1):
            self.samples.append((px + (x - px) * i / n, pz + (z - pz) * i / n, heading))

    def at(self, ahead=0.0, side=0.0, up=0.0):
        f, s = fwd(self.heading), right(self.heading)
        return (self.x + f[0] * ahead + s[0] * side, self.y + up, self.z + f[1] * ahead + s[1] * side)

    def mark(self, name):
        self.marks[name] = (self.x, self.y, self.z, self.heading)

    def slab(self, cx, cz, heading, length, width=None, top=None, material=None, name=None, shoulders=True):
        width = width or self.width
        top = self.y if top is None else top
        f, s = fwd(heading), right(heading)
        low = top
        for a in (-0.5, 0.0, 0.5):
            for b in (-0.5, 0.5):
                low = min(low, ground(cx + f[0] * a * length + s[0] * b * width, cz + f[1] * a * length + s[1] * b * width))
        bottom = low - 0.6
        thick = top - bottom
        self.count += 1
        material = material or self.material
        self.level.add(obj(name or "Road%02d" % self.count, (cx, top - thick / 2, cz), (0, heading, 0), (width, thick, length),
                           [mesh("box", material), box_collider(surface=self.surface or SURFACES.get(material))]))
        if shoulders:
            self.shoulders(cx, cz, heading, length, width, top)

    def shoulders(self, cx, cz, heading, length, width, top):
        """Each edge of a road piece meets the ground: a grass verge sloping down to it where the
        road runs near the ground, a low rail where it stands high above it."""
        f, s = fwd(heading), right(heading)
        for side, tag in ((-1, "L"), (1, "R")):
            ex, ez = cx + s[0] * side * width / 2, cz + s[1] * side * width / 2
            low = min(ground(ex + f[0] * a * length, ez + f[1] * a * length) for a in (-0.5, 0.0, 0.5))
            drop = top - low
            if drop < 0.05:
                continue
            if drop > VERGE_MAX_DROP:
                rx, rz = ex - s[0] * side * 0.2, ez - s[1] * side * 0.2
                self.level.add(obj("EdgeRail%02d%s" % (self.count, tag), (rx, top + 0.45, rz), (0, heading, 0), (0.4, 0.9, length),
                                   [mesh("box", "Barrier"), box_collider()]))
                continue
            w = drop * VERGE_RUN
            vx, vz = ex + s[0] * side * w / 2, ez + s[1] * side * w / 2
            self.level.add(obj("Verge%02d%s" % (self.count, tag), (vx, top - drop / 2, vz), (0, heading - side * 90, 0), (length, drop, w),
                               [mesh("ramp", "Verge"), {"type": "MeshCollider", "mesh": "ramp", "surface": "grass"}]))

    def straight(self, length, overlap=0.3):
        f = fwd(self.heading)
        self.slab(self.x + f[0] * length / 2, self.z + f[1] * length / 2, self.heading, length + overlap)
        self.x += f[0] * length
        self.z += f[1] * length
        self.sample_to(self.x, self.z, self.heading)
        self.line_to(self.x, self.y, self.z)

    def turn(self, angle, radius, steps=None):
        steps = steps or max(3, int(abs(angle) / 12))
        d = angle / steps
        for _ in range(steps):
            mid = self.heading + d / 2
            chord = 2 * radius * math.sin(math.radians(abs(d)) / 2)
            f = fwd(mid)
            extra = self.width * math.tan(math.radians(abs(d)) / 2) + 0.3
            self.slab(self.x + f[0] * chord / 2, self.z + f[1] * chord / 2, mid, chord + extra)
            self.x += f[0] * chord
            self.z += f[1] * chord
            self.sample_to(self.x, self.z, mid)
            self.line_to(self.x, self.y, self.z)
            self.heading += d

    def ramp(self, length, rise):
        """A slope of `rise` metres over `length`, on a slab that carries the lower level on."""
        base = min(self.y, self.y + rise)
        f = fwd(self.heading)
        cx, cz = self.x + f[0] * length / 2, self.z + f[1] * length / 2
        self.slab(cx, cz, self.heading, length + 0.3, top=base, shoulders=False)
        heading = self.heading if rise > 0 else self.heading + 180
        self.count += 1
        self.level.add(obj("Ramp%02d" % self.count, (cx, base + abs(rise) / 2, cz), (0, heading, 0), (self.width, abs(rise), length),
                           [mesh("ramp", self.material), {"type": "MeshCollider", "mesh": "ramp"}]))
        # A ramp climbs above the road: low rails along both edges, on its slope.
        pitch = -math.degrees(math.atan2(abs(rise), length))
        rs = right(heading)
        for side, tag in ((-1, "L"), (1, "R")):
            off = side * (self.width / 2 - 0.2)
            self.level.add(obj("EdgeRail%02d%s" % (self.count, tag), (cx + rs[0] * off, base + abs(rise) / 2 + 0.45, cz + rs[1] * off),
                               (pitch, heading, 0), (0.4, 0.9, math.hypot(length, rise)), [mesh("box", "Barrier"), box_collider()]))
        self.x += f[0] * length
        self.z += f[1] * length
        self.sample_to(self.x, self.z, self.heading)
        self.y += rise
        self.line_to(self.x, self.y, self.z)

    def skip(self, length):
        f = fwd(self.heading)
        self.x += f[0] * length
        self.z += f[1] * length
        self.samples.append((self.x, self.z, self.heading))
        self.lines.append([(self.x, self.y, self.z)])

    def finish_here(self):
        self.level.end = (self.x, self.z, self.heading)


class Level:
    def __init__(self, index, name):
        self.index = index
        self.name = name
        self.children = []
        self.finish = None  # world point of the finish, for the guidance arrow
        self.end = None     # (x, z, heading) where the road ends
        self.routes = []
        self.hazards = []  # (x, z, size x, size z, heading) of water, ice, mud and sand

    def add(self, o):
        self.children.append(o)
        return o

    def json(self):
        # The road's centre lines, for putting a truck back on the road (docs/ROADS.md).
        lines = []
        for rt in self.routes:
            for pts in rt.lines:
                if len(pts) >= 2:
                    lines.append(obj("CentreLine%02d" % (len(lines) + 1), comps=[
                        {"type": "RoadLine", "points": [vec(*p) for p in pts], "width": r(rt.width)}]))
        return obj(self.name, children=self.children + lines)


# --- scenery and zones --------------------------------------------------------------------------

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
    for hx, hz, sx, sz, h in level.hazards:
        a = math.radians(h)
        dx, dz = x - hx, z - hz
        across = dx * math.cos(a) - dz * math.sin(a)
        along = dx * math.sin(a) + dz * math.cos(a)
        if abs(across) < sx / 2 + margin and abs(along) < sz / 2 + margin:
            return False
    return True


def trees(level, route, every, seed, name, sides=(1, -1), first=1, last=None):
    """Trees and rocks along a route, every `every` samples, kept clear of the level's roads."""
    n = 0
    samples = route.samples[first:last]
    for i in range(0, len(samples), every):
        sx, sz, h = samples[i]
        for side in sides:
            jitter = ((seed * 7919 + n * 104729) % 1000) / 1000.0
            off = side * (9 + 7 * jitter)
            s = right(h)
            x, z = sx + s[0] * off, sz + s[1] * off
            n += 1
            if not clear_of_roads(level, x, z, 4.5) or not clear_of_hazards(level, x, z, 2.0):
                continue
            if (n + seed) % 4:
                ht = 5 + 4 * jitter
                # The trunk collides, the canopy does not.
                level.add(obj("%s%02d" % (name, n), (x, ground(x, z), z), None, (1.2 * ht / 6, ht, 1.2 * ht / 6),
                              [mesh("tree", "Tree"), box_collider((0.3, 0.5, 0.3), (0, 0.25, 0))]))
            else:
                sc = 1.5 + 2 * jitter
                level.add(obj("%s%02d" % (name, n), (x, ground(x, z) + sc * 0.3, z), (0, 40 * n, 0), (sc, sc * 0.7, sc),
                              [mesh("rock", "Rock"), box_collider((0.8, 0.8, 0.8))]))


def building(level, x, z, heading, size, name, material="Building"):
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


def water(level, name, x, z, sx, sz, heading=0.0, material="Water", top=-0.4, component=None, extra=None):
    """A low solid slab (pond, sand pit, sea) whose top is `top`; a failure component if given."""
    low = min(ground(x + a * sx, z + b * sz) for a in (-0.5, 0, 0.5) for b in (-0.5, 0, 0.5))
    bottom = min(low - 0.5, top - 0.5)
    comps = [mesh("box", material, shadows=False), box_collider(surface=SURFACES.get(material))]
    level.hazards.append((x, z, sx, sz, heading))
    if component:
        comps.append(component)
    o = obj(name, (x, (top + bottom) / 2, z), (0, heading, 0), (sx, top - bottom, sz), comps)
    if extra:
        o.update(extra)
    level.add(o)
    return o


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


def level01():
    # Day, wooden logs, the light off: a short clear road with two easy bends and a pond beside
    # the first bend for logs that slide off.
    lv = Level(1, "Level01")
    rt = Route(lv, *BASE_END, 0)
    rt.straight(45)
    rt.mark("bend1")
    rt.turn(50, 35)
    rt.mark("bend1end")
    rt.straight(30)
    rt.turn(-50, 35)
    rt.straight(25)
    finish_zone(lv, rt, ahead=-4)
    # The pond lies outside the exit of the first bend, where logs that slide off a truck taken
    # through it too fast come down.
    x, y, z, h = rt.marks["bend1end"]
    p = Route(lv, x, z, h).at(17, -13.3)
    water(lv, "Pond", p[0], p[2], 9, 20, heading=h, component=cargo_fail())
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    trees(lv, rt, 2, 1, "Tree")
    building(lv, end[0] + 14, end[2] + 6, rt.heading, (10, 6, 8), "Farmhouse")
    return lv


def level02():
    # Day, dust, water bottles: a dirt track through a dry valley with a sand pit beside the long
    # bend. Its finish stands with the guidance arrow of level 2 (see the guidance prefab), which
    # level 12 shares.
    lv = Level(2, "Level02")
    rt = Route(lv, *BASE_END, 0, material="DirtRoad")
    rt.straight(40)
    rt.turn(-45, 40)
    rt.mark("bend")
    rt.straight(50)
    rt.turn(45, 40)
    rt.straight(35)
    lv.finish = (rt.x, RIDE_HEIGHT, rt.z, rt.heading)
    rt.finish_here()
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    x, y, z, h = rt.marks["bend"]
    p = Route(lv, x, z, h).at(20, 11)
    water(lv, "SandPit", p[0], p[2], 9, 26, heading=h, material="Sand", top=-0.3, component=cargo_fail())
    for i in range(4):
        rx, _, rz = Route(lv, x, z, h).at(i * 15, -14 - (i % 2) * 5)
        lv.add(obj("Boulder%d" % i, (rx, ground(rx, rz) + 0.8, rz), (0, 33 * i, 0), (3, 2, 3), [mesh("rock", "Rock"), box_collider((0.8, 0.8, 0.8))]))
    return lv


def level03():
    # Day, fruit stand: a winding farm road marked out by a checkpoint chain; a signpost at the
    # start turns to the checkpoint to reach next.
    lv = Level(3, "Level03")
    rt = Route(lv, *BASE_END, 0)
    cps = []

    def checkpoint(n):
        p = rt.at(0, 0, RIDE_HEIGHT)
        cps.append("/Levels/Level03/Checkpoint%d" % n)
        lv.add(obj("Checkpoint%d" % n, p, (0, rt.heading, 0), None,
                   [box_collider((rt.width, 5, 3), (0, 1.5, 0), trigger=True), {"type": "Checkpoint"}],
                   children=[obj("Ring", (0, 2.5, 0), (90, 0, 0), (rt.width + 1, 0.2, 6), [mesh("cylinder", "CheckpointMat", shadows=False)])]))

    rt.straight(30)
    checkpoint(1)
    rt.straight(10)
    rt.turn(70, 30)
    rt.straight(20)
    checkpoint(2)
    rt.straight(10)
    rt.turn(-90, 28)
    rt.straight(15)
    checkpoint(3)
    rt.straight(20)
    rt.turn(40, 40)
    rt.straight(25)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    sign = (6.5, 0, 24)
    lv.add(obj("SignPole", (sign[0], 1.5, sign[2]), None, (0.3, 3, 0.3), [mesh("cylinder", "FinishPost"), box_collider()]))
    lv.add(obj("Signpost", (sign[0], 3.6, sign[2]), None, (1.2, 1, 2.4),
               [mesh("arrow", "ArrowMat", shadows=False), {"type": "LookAtTargetController", "Target": None, "smooth": True, "damping": 6}]))
    lv.add(obj("CheckpointChain", (0, 0, 0), None, None,
               [{"type": "CheckpointController", "CheckpointsList": cps, "Arrow": "/Levels/Level03/Signpost"}]))
    trees(lv, rt, 2, 3, "Orchard")
    return lv


def garage_block(lv, x, z, heading, name="Garage"):
    """A garage building open towards -z of its own frame (the road side)."""
    f, s = fwd(heading), right(heading)

    def local(a, b):  # a ahead, b to the right
        return (x + f[0] * a + s[0] * b, z + f[1] * a + s[1] * b)

    parts = [("WallL", (-4.0, 0), (0.5, 5, 12)), ("WallR", (4.0, 0), (0.5, 5, 12)), ("WallBack", (0, 6.0), (8.5, 5, 0.5))]
    for part, (b, a), size in parts:
        px, pz = local(a, b)
        lv.add(obj("%s%s" % (name, part), (px, 2.5, pz), (0, heading, 0), size, [mesh("box", "Building"), box_collider()]))
    px, pz = local(0, 0)
    lv.add(obj(name + "Roof", (px, 5.2, pz), (0, heading, 0), (8.6, 0.4, 12.4), [mesh("box", "Roof")]))
    px, pz = local(0, 0)
    lv.add(obj(name + "Floor", (px, -0.5, pz), (0, heading, 0), (8, 1, 12), [mesh("box", "Concrete"), box_collider()]))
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


def level04():
    # Day, snow, the trolley: a crashed car waits on the road; push it into the garage at the end.
    lv = Level(4, "Level04")
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(15)
    rt.turn(30, 50)
    rt.straight(12)
    rt.mark("car")
    rt.straight(50)
    x, y, z, h = rt.marks["car"]
    # The car stands on the straight run to the garage, so pushing it keeps it on the road.
    c = Route(lv, x, z, h)
    lv.add(car("CrashedCar", "CrashedCar", c.at(6, 0, 0.82), h))
    marker(lv, "PushApproach", c, -2)
    # Barriers narrow the road towards the garage door so the car goes in straight.
    barrier(lv, rt, -22, -3.6, 20, "FunnelL")
    barrier(lv, rt, -22, 3.6, 20, "FunnelR")
    rt.finish_here()
    gx, gy, gz = rt.at(6)
    local = garage_block(lv, gx, gz, rt.heading)
    tx, tz = local(1.0, 0)
    lv.add(obj("GarageZone", (tx, 1.2, tz), (0, rt.heading, 0), None,
               [box_collider((6.5, 3, 5), trigger=True),
                {"type": "Garagegetcrashedcar", "garagecar": "/Levels/Level04/GarageCar", "maincam": "/Truck/CameraRig/MainCamera",
                 "garagecam": "/Levels/Level04/GarageCam", "helicontrols": None,
                 "levelcompletepanel": ["/LevelUI/LevelCompletePanel", "/LevelUI/LevelCompleteBanner"]}]))
    cx, cz = local(3.0, 0)
    lv.add(car("GarageCar", "Untagged", (cx, 0.8, cz), rt.heading, active=False, body=False, paint="RepairedPaint"))
    camx, camz = local(-9, 3.5)
    lv.add(obj("GarageCam", (camx, 3.2, camz), (12, rt.heading - 15, 0), None, [{"type": "Camera", "depth": 1}], active=False))
    lv.finish = (tx, 1.2, tz, rt.heading)
    trees(lv, rt, 2, 4, "Pine")
    return lv


def level05():
    # Evening, rain, plants: the road climbs onto a causeway across a river; only the narrow
    # bridge on the right carries the truck over. A truck that drops into the river is lost.
    lv = Level(5, "Level05")
    rt = Route(lv, *BASE_END, 0)
    rt.straight(20)
    rt.ramp(24, 3)
    rt.straight(18)
    marker(lv, "RiverApproach", rt, 0, -2.0)  # 12 m before the river, left of the bridge
    marker(lv, "BridgeApproach", rt, 0, 1.75)  # 12 m before the river, lined up with the bridge
    rt.straight(12)
    gap = 6.0
    rt.mark("river")
    x, y, z, h = rt.x, rt.y, rt.z, rt.heading
    rt.skip(gap)
    rt.straight(18)
    rt.ramp(24, -3)
    rt.straight(25)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    # The bridge: 4.5 m wide on the right-hand side of the 8 m road.
    b = Route(lv, x, z, h, y=3)
    bx, _, bz = b.at(gap / 2, 1.75)
    lv.add(obj("Bridge", (bx, 2.75, bz), (0, h, 0), (4.5, 0.5, gap + 1.0), [mesh("box", "Wood"), box_collider()]))
    # The river: its bed and both banks inside the gap belong to the failure object.
    rx, _, rz = b.at(gap / 2, 0)
    river_len = 80.0
    lv.add(obj("River", (rx, 0.0, rz), (0, h, 0), None, [
        box_collider((river_len, 1.0, gap), (0, -0.5, 0)),
        box_collider((8.0, 3.0, 0.3), (0, 1.5, -gap / 2 + 0.15)),
        box_collider((8.0, 3.0, 0.3), (0, 1.5, gap / 2 - 0.15)),
        {"type": "getrucklevelfail", "levelFailPanel": "/LevelUI/LevelFailPanel", "timer": 0},
    ], children=[obj("WaterSurface", (0, -0.3, 0), None, (river_len, 0.6, gap), [mesh("box", "Water", shadows=False)])]))
    for i in range(5):
        tx, _, tz = b.at(gap / 2 + (i - 2) * 1.2, 12 + i * 3)
        lv.add(obj("Reed%d" % i, (tx, ground(tx, tz) + 1, tz), None, (0.8, 2, 0.8), [mesh("tree", "Tree")]))
    return lv


def level06():
    # Evening, snow, milk: an icy road along a frozen lake; milk cans that slide off end on the ice.
    lv = Level(6, "Level06")
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(35)
    rt.turn(-80, 30)
    rt.mark("lake")
    rt.straight(40)
    rt.turn(80, 30)
    rt.straight(30)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    x, y, z, h = rt.marks["lake"]
    p = Route(lv, x, z, h).at(20, 14)
    water(lv, "FrozenLake", p[0], p[2], 18, 34, heading=h, material="Ice", top=-0.35, component=cargo_fail())
    trees(lv, rt, 1, 6, "Pine")
    return lv


def level07():
    # Night, rain, fruit stand (levels[8]): past a burning depot whose smoke drifts over the road.
    lv = Level(8, "Level07")
    rt = Route(lv, *BASE_END, 0)
    rt.straight(30)
    rt.turn(35, 45)
    rt.mark("smoke")
    rt.straight(40)
    rt.turn(-35, 45)
    rt.straight(30)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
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


def level08():
    # Night, plants (levels[9]): starts at the point tagged "pos9" on a road of its own west of
    # the start marker, which this level hides.
    lv = Level(9, "Level08")
    rt = Route(lv, -110.0, -20.0, 20)
    lv.start = rt.at(0, 0, RIDE_HEIGHT) + (rt.heading,)
    rt.straight(35)
    rt.turn(-40, 40)
    rt.straight(35)
    rt.turn(60, 30)
    rt.straight(35)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    s = Route(lv, -110.0, -20.0, 20)
    x, _, z = s.at(-6)
    s.slab(x, z, 20, 14, name="StartPad")
    trees(lv, rt, 2, 7, "Tree")
    return lv


def level09():
    # Night, dust, milk (levels[10]): starts at the point tagged "pos8" east of the start marker,
    # runs down to a pier; a carrier passes the pier end. Drive onto its deck: the truck is held
    # there, the carrier stops and the level is won.
    lv = Level(10, "Level09")
    sx, sz = 95.0, -30.0
    rt = Route(lv, sx, sz, 0, material="DirtRoad")
    lv.start = rt.at(0, 0, RIDE_HEIGHT) + (rt.heading,)
    pad = Route(lv, sx, sz, 0, material="DirtRoad")
    pad.slab(sx, sz - 6, 0, 14, name="StartPad")
    rt.straight(30)
    rt.turn(-30, 40)
    rt.turn(30, 40)
    rt.material = "Concrete"
    rt.mark("pier")
    marker(lv, "PierApproach", rt, 12)
    rt.straight(30)  # the pier
    px, py, pz, ph = rt.x, rt.y, rt.z, rt.heading
    # The sea: cargo that falls in is lost.
    sea = Route(lv, px, pz, ph)
    cx, _, cz = sea.at(30, 0)
    water(lv, "Sea", cx, cz, 160, 60, heading=ph, material="Water", top=-0.6, component=cargo_fail())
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
        bx, _, bz = Route(lv, px, pz, ph).at(-10 - i * 9, -12)
        building(lv, bx, bz, 0, (6, 4 + i, 6), "Shed%d" % i)
    return lv


def level10():
    # Night, rain, wooden logs, the light off (levels[11]): over two humps and past a mud hole.
    lv = Level(11, "Level10")
    rt = Route(lv, *BASE_END, 0)
    rt.straight(25)
    rt.ramp(14, 1.5)
    rt.straight(8)
    rt.ramp(14, -1.5)
    rt.straight(15)
    rt.mark("mud")
    rt.turn(45, 40)
    rt.straight(25)
    rt.ramp(14, 1.5)
    rt.straight(8)
    rt.ramp(14, -1.5)
    rt.straight(25)
    finish_zone(lv, rt, ahead=-4)
    end = rt.at(6)
    lv.add(obj("EndWall", (end[0], 0.6, end[2]), (0, rt.heading, 0), (10, 1.2, 0.6), [mesh("box", "Barrier"), box_collider()]))
    x, y, z, h = rt.marks["mud"]
    p = Route(lv, x, z, h).at(15, -11)
    water(lv, "MudHole", p[0], p[2], 9, 24, heading=h + 20, material="Mud", top=-0.35, component=cargo_fail())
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
            steps = max(3, int(abs(angle) / 12))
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


def level13(dest):
    # Night, snow, fruit stand (levels[12]): the long way round, west and back east, to where level
    # 4's garage stands; a garage of its own stands there, turned to this road (the guidance arrow
    # is level 4's).
    lv = Level(12, "Level13")
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(10)
    rt.turn(-45, 30)
    rt.straight(15)
    rt.turn(45, 30)
    rt.straight(10)
    rt.turn(60, 30)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-6)
    gx, _, gz = rt.at(6)
    garage_block(lv, gx, gz, rt.heading)
    trees(lv, rt, 1, 9, "Pine")
    return lv


def level14(dest):
    # Evening, snow, plants (levels[13]): ends where level 6 ends (level 6's arrow guides it).
    lv = Level(13, "Level14")
    rt = Route(lv, *BASE_END, 0, surface="snow")
    rt.straight(20)
    rt.turn(-60, 40)
    rt.straight(40)
    rt.turn(60, 40)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-4)
    trees(lv, rt, 2, 10, "Pine")
    return lv


def level15(dest):
    # Night, dust, stones (levels[14]): a quarry run ending where level 8 ends; the ground keeps
    # the scene's own textures.
    lv = Level(14, "Level15")
    rt = Route(lv, *BASE_END, 0, material="DirtRoad")
    rt.straight(30)
    rt.turn(-90, 30)
    rt.straight(30)
    head_to(rt, dest[0], dest[1])
    finish_zone(lv, rt, ahead=-4)
    for i in range(6):
        x, _, z = Route(lv, 0, 18, 0).at(10 + i * 8, 12 + (i % 2) * 4)
        lv.add(obj("Quarry%d" % i, (x, ground(x, z) + 1, z), (0, 50 * i, 0), (4, 2.5, 4), [mesh("rock", "Rock"), box_collider()]))
    return lv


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
    for name, (x, z) in (("WheelFL", (-1.05, 2.1)), ("WheelFR", (1.05, 2.1)), ("WheelRL", (-1.05, -2.1)), ("WheelRR", (1.05, -2.1))):
        wheels.append(obj(name, (x, -0.45, z), None, (0.45, 1.0, 1.0), [mesh("wheel", "Tyre")]))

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
            light("Glow", (0, 0.4, -3.8), None, "point", 1.6, (1.0, 0.08, 0.04), 7)]),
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
         "wheelHeight": 0, "wadingDepth": 1.1, "playerControlled": True},
        {"type": "VehicleLights", "brakeLamps": "/Truck/BrakeLamps", "reverseLamps": "/Truck/ReverseLamps"},
    ], children=body + wheels + lamps + groups + weather + [camera], tag="Player")


# --- guidance and start points ------------------------------------------------------------------

def arrow(name, at):
    x, y, z, h = at
    return obj(name, (x, max(y, 0.0) + 7.0, z), (0, h, 0), (3, 1, 4), [mesh("arrow", "ArrowMat", shadows=False)], active=False)


def guidance(levels):
    by_no = {1: 1, 2: 2, 3: 3, 4: 4, 5: 5, 6: 6, 7: 8, 8: 9, 9: 10, 10: 11, 13: 12, 14: 13, 15: 14}
    finish = {n: levels[i].finish for n, i in by_no.items()}
    arrows = []
    for n in range(1, 16):
        spot = finish.get(n)
        if n == 11:
            spot = (0.0, 0.0, 30.0, 0.0)  # level 11 cannot be chosen; its arrow stands on the start road
        if n == 12:
            spot = finish[2]  # level 12 shares level 2's destination
        a = arrow("arrowlvl%d" % n, spot)
        if n == 2:
            # The finish of levels 2 and 12 belongs to level 2's arrow: shown by the arrow (levels
            # 2 and 12 only), not by a level object. It is tall enough to catch the truck on level
            # 2's road and on the bare ground of level 12.
            x, y, z, h = finish[2]
            a["children"] = [obj("SharedFinish", (0, -7.0, 0), None, (1 / 3, 1, 1 / 4), [
                box_collider((8, 9, 6), (0, 0.5, 0), trigger=True),
                {"type": "levecompleted", "levelcompletedPanel": "/LevelUI/LevelCompletePanel", "hzStop": 0},
            ], children=[
                obj("PostL", (-4.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
                obj("PostR", (4.4, 2.0, 0), None, (0.4, 6, 0.4), [mesh("box", "FinishPost")]),
                obj("Banner", (0, 4.8, 0), None, (9.2, 0.9, 0.2), [mesh("box", "FinishBanner", shadows=False)]),
            ])]
            # The arrow is scaled; its child undoes that so the finish keeps true sizes.
        arrows.append(a)
    refs = {"arrowlvl%d" % n: "/Guidance/arrowlvl%d" % n for n in range(1, 16)}
    comp = {"type": "GetArrowPosition"}
    comp.update(refs)
    return obj("Guidance", comps=[comp], children=arrows)


def start_points(levels):
    pts = []
    for n in range(1, 15):
        if n == 8:
            x, y, z, h = levels[10].start  # pos8: where level 9 starts
        elif n == 9:
            x, y, z, h = levels[9].start   # pos9: where level 8 starts
        else:
            x, y, z, h = 0.0, RIDE_HEIGHT, 0.0, 0.0
        pts.append(obj("pos%d" % n, (x, y, z), (0, h, 0), tag="pos%d" % n))
    pts.append(obj("poslevel15", (0, RIDE_HEIGHT, 0), tag="poslevel15"))
    return obj("StartPoints", children=pts)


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
    levels = [spare(0), level01(), level02(), level03(), level04(), level05(), level06(), spare(7), level07(), level08(), level09(),
              level10()]
    # Levels 13, 14 and 15 end where levels 4, 6 and 8 end, whose guidance arrows they show.
    levels.append(level13(levels[4].end))
    levels.append(level14(levels[6].end))
    levels.append(level15(levels[9].end))

    def write(rel, data):
        path = os.path.join(out, rel)
        with open(path, "w") as f:
            f.write(dump(data))
            f.write("\n")

    for i, lv in enumerate(levels):
        assert lv.index == i, lv.name
        data = lv.json()
        data["active"] = True
        write("levels/level%02d.json" % i, data)
    write("truck.json", truck())
    write("world_guidance.json", guidance(levels))
    write("world_startpoints.json", start_points(levels))
    with open(os.path.join(out, "levels", "layout.txt"), "w") as f:
        f.write("# Generated by make_levels.py: where each level ends (x y z heading)\n")
        for lv in levels:
            if lv.finish:
                f.write("%s %s\n" % (lv.name, " ".join("%.1f" % v for v in lv.finish)))


if __name__ == "__main__":
    main()
