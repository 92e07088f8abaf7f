# SPDX-License-Identifier: MIT
"""A level's own ground, shaped round its roads, for the level generator (make_levels.py).

The shared terrain is the same gentle hills everywhere; each level lays its own piece of ground over
it (a GroundPatch in the level object) and the shared tiles give way under it. The piece is a grid
of heights, CELL metres apart, over a rectangle whose edges lie on the shared terrain's grid lines;
along those edges, and for EDGE metres in from them, it is the shared ground, so no seam shows.

Inside, the ground is built in this order:

1. the relief: the shared ground lifted to the height of the roads nearby (a smooth spread of their
   heights) plus the level's own features (hills, valley walls, a ridge, a pass's mountainside, a
   quarry's pit), faded out towards the edges;
2. the roads laid into it: under a road and its shoulder the ground lies just under the road's top;
   beyond, it may rise or fall from there no steeper than the level's cut and fill slopes, so where
   the relief stands higher the road runs in a cutting, where it lies lower on an embankment, and
   both are ground;
3. the hazards sunk into it with their shores: water, sand, mud and ice lie in a hollow whose rim
   stands above their surface, with a round shore line inside their rectangle;
4. the places the layout levels: under buildings, the start road's verges, the beds under bridges.

The ground is written as two PNG files (see engine/scene/GroundPatch.h): the heights as 16-bit grey,
the look as RGBA (the weights of the level's three ground layers, and how wet the ground is). The
generator reads the ground back from the written grid, cut into triangles as the engine cuts it, to
check the roads and hazards against it.
"""

import math
import struct
import zlib

CELL = 25.0 / 12  # metres between samples: the shared terrain's samples (6.25 m) are every third
ALIGN = 25.0  # patch edges lie on multiples of this, which the shared grid's lines meet at every detail
EDGE = 30.0  # metres in from the edge over which the patch turns into the shared ground
NEAR = 42.0  # metres from a road's middle within which its cutting or embankment is shaped
# Metres beyond a road's edge over which the ground stays just under the road's top: a cutting's
# slope starts further out than an embankment's, so no slope of the ground's triangles reaches up
# over the road's edge.
SHOULDER = 1.6
CUT_SHOULDER = 3.2
UNDER_ROAD = 0.03  # how far the ground lies under a road's top
KERB = 0.3  # the most a road's top may stand off the ground beside it
CREST = 4.5  # metres out from a hazard's shore line over which its bank stands at its rim


def smoothstep(a, b, x):
    if a == b:
        return 1.0 if x >= b else 0.0
    t = min(1.0, max(0.0, (x - a) / (b - a)))
    return t * t * (3 - 2 * t)


class Road:
    """A road's middle as (x, y, z) points at its top, and its half width; the pieces of one road
    share a `group`."""

    def __init__(self, points, half, group=0):
        self.points = points
        self.half = half
        self.group = group


class Feature:
    """Part of a level's relief: a function of (x, z, d), d the distance to the nearest road's
    middle, that adds metres to the ground."""

    def __init__(self, fn):
        self.fn = fn


def hills(amplitude, wavelength, seed):
    """Rolling hills of about `amplitude` metres either way, `wavelength` metres from top to top."""
    rnd = [math.sin(seed * 12.9898 + i * 78.233) * 43758.5453 % 1.0 for i in range(9)]
    waves = []
    for i in range(3):
        a = rnd[i * 3] * math.pi
        k = 2 * math.pi / (wavelength * (0.7 + 0.6 * rnd[i * 3 + 1]))
        waves.append((math.cos(a) * k, math.sin(a) * k, rnd[i * 3 + 2] * 2 * math.pi, 1.0 / (i + 1)))
    norm = sum(w[3] for w in waves)

    def fn(x, z, d):
        return amplitude * sum(w[3] * math.sin(w[0] * x + w[1] * z + w[2]) for w in waves) / norm

    return Feature(fn)


def walls(height, start, end):
    """Ground rising `height` metres (falling, when negative: a ridge) from `start` to `end` metres
    off the road: the sides of a valley the road runs along."""
    return Feature(lambda x, z, d: height * smoothstep(start, end, d))


def bump(cx, cz, radius, height):
    """A round hill (or, when negative, a hollow) of `height` metres at (cx, cz)."""

    def fn(x, z, d):
        r = math.hypot(x - cx, z - cz) / radius
        return height * (0.5 + 0.5 * math.cos(math.pi * r)) if r < 1 else 0.0

    return Feature(fn)


class Hollow:
    """A failure object's hollow: a rectangle (centre, size across and along a heading) whose
    surface lies at `level(x, z)`; the ground under it is cut `depth` metres below the surface
    (down to `deepest` at most), the shore line inside the rectangle is round (straight along a
    quay, with `straight`), and a bank `rim` metres above the surface stands round it."""

    def __init__(self, name, x, z, sx, sz, heading, level, depth, rim=0.5, shore=6.0, wet=True, straight=False):
        self.name, self.x, self.z, self.sx, self.sz, self.heading = name, x, z, sx, sz, heading
        self.level, self.depth, self.rim, self.shore, self.wet, self.straight = level, depth, rim, shore, wet, straight

    def local(self, x, z):
        a = math.radians(self.heading)
        dx, dz = x - self.x, z - self.z
        return dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)

    def inside(self, x, z):
        """How far inside the shore line a point lies, in metres (negative: outside it)."""
        u, v = self.local(x, z)
        if self.straight:
            return min(self.sx / 2 - abs(u), self.sz / 2 - abs(v))
        # A rounded rectangle a little inside the hazard's own: its corners lie under the banks.
        hx, hz = self.sx / 2 - 1.5, self.sz / 2 - 1.5
        r = min(hx, hz) * 0.6
        qx, qz = abs(u) - (hx - r), abs(v) - (hz - r)
        outside = math.hypot(max(qx, 0), max(qz, 0)) + min(max(qx, qz), 0) - r
        wobble = 0.5 * math.sin(u * 0.9 + v * 0.4 + self.x) * math.sin(v * 0.7 - u * 0.3)
        return -(outside + wobble)


class Pad:
    """Level ground under a building or a yard: (centre, size, heading) at height `y`, blended over
    `blend` metres round it."""

    def __init__(self, x, z, sx, sz, heading, y, blend=4.0):
        self.x, self.z, self.sx, self.sz, self.heading, self.y, self.blend = x, z, sx, sz, heading, y, blend

    def weight(self, x, z):
        a = math.radians(self.heading)
        dx, dz = x - self.x, z - self.z
        u, v = dx * math.cos(a) - dz * math.sin(a), dx * math.sin(a) + dz * math.cos(a)
        out = max(abs(u) - self.sx / 2, abs(v) - self.sz / 2, 0.0)
        return 1.0 - smoothstep(0.0, self.blend, out)


class Cut:
    """A trench across the ground, along a heading, `width` metres wide at the bottom (`bed`) and
    `length` metres long: a river's or a creek's bed under a bridge. Its banks rise at `bank`."""

    def __init__(self, x, z, width, length, heading, bed, bank=1.0, road=None):
        self.x, self.z, self.width, self.length, self.heading, self.bed, self.bank = x, z, width, length, heading, bed, bank
        self.road = bed if road is None else road  # the height of the road it crosses under

    def limit(self, x, z):
        a = math.radians(self.heading)
        dx, dz = x - self.x, z - self.z
        across = abs(dx * math.sin(a) + dz * math.cos(a))  # across the trench (along the road)
        along = abs(dx * math.cos(a) - dz * math.sin(a))
        if along > self.length / 2:
            return None
        return self.bed + max(0.0, across - self.width / 2) / self.bank


class Ground:
    """The ground of one level: build() shapes it, then heights() and look() give the grid."""

    def __init__(self, name, shared, layers, extent, cut_slope=0.4, fill_slope=0.4, lift=1.0):
        self.name = name
        self.shared = shared  # (x, z) -> the shared terrain's height there
        self.layers = layers  # "greenery", "snow" or "built": which textures the three layers are
        x0, z0, x1, z1 = extent
        self.x0 = math.floor(x0 / ALIGN) * ALIGN
        self.z0 = math.floor(z0 / ALIGN) * ALIGN
        self.x1 = math.ceil(x1 / ALIGN) * ALIGN
        self.z1 = math.ceil(z1 / ALIGN) * ALIGN
        self.cols = int(round((self.x1 - self.x0) / CELL)) + 1
        self.rows = int(round((self.z1 - self.z0) / CELL)) + 1
        self.cut_slope, self.fill_slope = cut_slope, fill_slope
        self.lift = lift  # how much of the way the land is raised to its roads' heights
        self.roads = []
        self.features = []
        self.hollows = []
        self.pads = []
        self.cuts = []
        self.floors = []  # (x0, z0, x1, z1, y, min-or-max): the start road's verges, a quay
        self.h = None
        self.info = None

    # --- what the layout adds ---
    def road(self, road):
        self.roads.append(road)

    def add(self, feature):
        self.features.append(feature)

    def hollow(self, h):
        self.hollows.append(h)
        return h

    def pad(self, p):
        self.pads.append(p)

    def trench(self, c):
        self.cuts.append(c)

    def at_least(self, x0, z0, x1, z1, surface, road=None):
        """Ground at least as high as `surface(x, z)` over a rectangle (it covers what lies there),
        but for what other roads than `road` shape."""
        self.floors.append((x0, z0, x1, z1, surface, self.roads.index(road) if road in self.roads else -1))

    # --- grid helpers ---
    def xz(self, i, j):
        return self.x0 + i * CELL, self.z0 + j * CELL

    def cells_near(self, x0, z0, x1, z1):
        i0 = max(0, int(math.floor((x0 - self.x0) / CELL)))
        i1 = min(self.cols - 1, int(math.ceil((x1 - self.x0) / CELL)))
        j0 = max(0, int(math.floor((z0 - self.z0) / CELL)))
        j1 = min(self.rows - 1, int(math.ceil((z1 - self.z0) / CELL)))
        return i0, i1, j0, j1

    # --- shaping ---
    def build(self):
        cols, rows = self.cols, self.rows
        n = cols * rows
        shared = [0.0] * n
        edge = [0.0] * n
        for j in range(rows):
            for i in range(cols):
                x, z = self.xz(i, j)
                k = j * cols + i
                shared[k] = self.shared(x, z)
                inset = min(x - self.x0, self.x1 - x, z - self.z0, self.z1 - z)
                edge[k] = smoothstep(0.0, EDGE, inset)
        # The roads near each sample: distance beyond the edge, the road's top and its distance.
        near_e = [1e9] * n
        near_top = [0.0] * n
        near_d = [1e9] * n
        near_road = [-1] * n
        for index, rd in enumerate(self.roads):
            pts = rd.points
            for a, b in zip(pts, pts[1:]):
                seg = math.hypot(b[0] - a[0], b[2] - a[2])
                if seg < 1e-6:
                    continue
                i0, i1, j0, j1 = self.cells_near(min(a[0], b[0]) - NEAR, min(a[2], b[2]) - NEAR,
                                                 max(a[0], b[0]) + NEAR, max(a[2], b[2]) + NEAR)
                ux, uz = (b[0] - a[0]) / seg, (b[2] - a[2]) / seg
                for j in range(j0, j1 + 1):
                    z = self.z0 + j * CELL
                    row = j * cols
                    for i in range(i0, i1 + 1):
                        x = self.x0 + i * CELL
                        t = (x - a[0]) * ux + (z - a[2]) * uz
                        t = 0.0 if t < 0 else seg if t > seg else t
                        px, pz = a[0] + ux * t, a[2] + uz * t
                        d = math.hypot(x - px, z - pz)
                        e = d - rd.half
                        k = row + i
                        if e < near_e[k]:
                            near_e[k] = e
                            near_d[k] = d
                            near_road[k] = index
                            near_top[k] = a[1] + (b[1] - a[1]) * (t / seg)
        # Where a road bends up (the foot of a climb), the ground's straight triangles between two
        # samples would stand over it: the samples there are lowered by as much as the road bends.
        bent = list(near_top)
        for j in range(1, rows - 1):
            for i in range(1, cols - 1):
                k = j * cols + i
                if near_e[k] > CUT_SHOULDER + 2 * CELL:
                    continue
                around = [k - 1, k + 1, k - cols, k + cols, k - cols - 1, k - cols + 1, k + cols - 1, k + cols + 1]
                if any(near_road[a] < 0 or self.roads[near_road[a]].group != self.roads[near_road[k]].group for a in around):
                    continue
                lap = sum(near_top[a] for a in around) / 8 - near_top[k]
                if lap > 0:
                    bent[k] = near_top[k] - 1.8 * lap
        near_top = bent
        # The roads' heights spread over the land round them, on a coarse grid.
        spread = self.spread()
        h = [0.0] * n
        for j in range(rows):
            for i in range(cols):
                k = j * cols + i
                x, z = self.xz(i, j)
                d = near_d[k] if near_d[k] < 1e8 else self.far_distance(x, z)
                lift = (spread(x, z) - shared[k]) * self.lift
                for f in self.features:
                    lift += f.fn(x, z, d)
                h[k] = shared[k] + edge[k] * lift
        # The roads laid into it: the nearest road's shoulder, then its cut and fill slopes.
        for k in range(n):
            e = near_e[k]
            if e > NEAR:
                continue
            top = near_top[k] - UNDER_ROAD
            lo = top - max(0.0, e - SHOULDER) * self.fill_slope
            hi = top + max(0.0, e - CUT_SHOULDER) * self.cut_slope
            h[k] = lo if h[k] < lo else hi if h[k] > hi else h[k]
        # Levelled places, beds under bridges, floors the ground must cover.
        for p in self.pads:
            r = max(p.sx, p.sz) / 2 + p.blend + 1
            y = p.y
            if y is None:  # level at the height the ground has at its middle
                ci = min(max(int(round((p.x - self.x0) / CELL)), 0), cols - 1)
                cj = min(max(int(round((p.z - self.z0) / CELL)), 0), rows - 1)
                y = h[cj * cols + ci]
            i0, i1, j0, j1 = self.cells_near(p.x - r, p.z - r, p.x + r, p.z + r)
            for j in range(j0, j1 + 1):
                for i in range(i0, i1 + 1):
                    x, z = self.xz(i, j)
                    w = p.weight(x, z)
                    if w > 0:
                        k = j * cols + i
                        h[k] += (y - h[k]) * w
        for c in self.cuts:
            r = math.hypot(c.width, c.length) / 2 + 12
            i0, i1, j0, j1 = self.cells_near(c.x - r, c.z - r, c.x + r, c.z + r)
            for j in range(j0, j1 + 1):
                for i in range(i0, i1 + 1):
                    x, z = self.xz(i, j)
                    lim = c.limit(x, z)
                    k = j * cols + i
                    # Not under another road that passes by at another height.
                    if lim is not None and h[k] > lim and (near_e[k] > NEAR or abs(near_top[k] - c.road) < 1.2):
                        h[k] = lim
        for x0, z0, x1, z1, surface, under in self.floors:
            i0, i1, j0, j1 = self.cells_near(x0, z0, x1, z1)
            for j in range(j0, j1 + 1):
                for i in range(i0, i1 + 1):
                    x, z = self.xz(i, j)
                    k = j * cols + i
                    # Only where no other road's shoulder or slope is nearer.
                    if x0 <= x <= x1 and z0 <= z <= z1 and (near_road[k] in (-1, under) or near_e[k] > CUT_SHOULDER + 1):
                        h[k] = max(h[k], surface(x, z))
        # The hazards sunk into it: a round shore line, the bed inside, a bank outside.
        wet = [0.0] * n
        for hz in self.hollows:
            r = math.hypot(hz.sx, hz.sz) / 2 + CREST + 12
            i0, i1, j0, j1 = self.cells_near(hz.x - r, hz.z - r, hz.x + r, hz.z + r)
            for j in range(j0, j1 + 1):
                for i in range(i0, i1 + 1):
                    x, z = self.xz(i, j)
                    k = j * cols + i
                    inside = hz.inside(x, z)
                    surface = hz.level(x, z)
                    if inside > 0:
                        # The bed: from just under the surface at the shore line down to its
                        # deepest 3 m in.
                        bed = surface - 0.12 - (hz.depth - 0.12) * smoothstep(0, 3.0, inside)
                        h[k] = min(h[k], bed)
                        if hz.wet:
                            wet[k] = max(wet[k], 0.6 + 0.4 * smoothstep(0, 4.0, inside))
                    elif -inside < CREST + 10:
                        out = -inside
                        # The bank: up from the shore line to the rim, then down to the land.
                        floor = surface + 0.12 + (hz.rim - 0.12) * smoothstep(0, 2.0, out) - \
                            max(0.0, out - CREST) * 0.35
                        h[k] = max(h[k], floor)
                        if hz.wet:
                            wet[k] = max(wet[k], 0.45 * (1 - smoothstep(0, 3.0, out)))
        self.h = h
        self.wet = wet
        self.info = (near_e, near_top)
        return self

    def spread(self):
        """The roads' heights spread over the land: a weighted mean of the road points' heights
        (weights falling off over about 60 m) on a 12.5 m grid, read bilinearly; far from any road,
        the shared ground's own height."""
        step = 12.5
        pts = [p for rd in self.roads for p in rd.points[::2]]
        nx = int(math.ceil((self.x1 - self.x0) / step)) + 1
        nz = int(math.ceil((self.z1 - self.z0) / step)) + 1
        grid = []
        far = []
        sigma2 = 2 * 55.0 ** 2
        for b in range(nz):
            z = self.z0 + b * step
            for a in range(nx):
                x = self.x0 + a * step
                wsum, hsum, dmin = 0.02, 0.02 * self.shared(x, z), 1e9
                for p in pts:
                    d2 = (p[0] - x) ** 2 + (p[2] - z) ** 2
                    if d2 < dmin:
                        dmin = d2
                    if d2 < 4 * sigma2:
                        w = math.exp(-d2 / sigma2)
                        wsum += w
                        hsum += w * p[1]
                grid.append(hsum / wsum)
                far.append(math.sqrt(dmin))
        self._far = (far, nx, nz, step)

        def at(x, z):
            fx = min(max((x - self.x0) / step, 0.0), nx - 1.0001)
            fz = min(max((z - self.z0) / step, 0.0), nz - 1.0001)
            a, b = int(fx), int(fz)
            tx, tz = fx - a, fz - b
            g = grid
            return ((g[b * nx + a] * (1 - tx) + g[b * nx + a + 1] * tx) * (1 - tz) +
                    (g[(b + 1) * nx + a] * (1 - tx) + g[(b + 1) * nx + a + 1] * tx) * tz)

        return at

    def far_distance(self, x, z):
        far, nx, nz, step = self._far
        fx = min(max((x - self.x0) / step, 0.0), nx - 1.0001)
        fz = min(max((z - self.z0) / step, 0.0), nz - 1.0001)
        a, b = int(fx), int(fz)
        tx, tz = fx - a, fz - b
        return ((far[b * nx + a] * (1 - tx) + far[b * nx + a + 1] * tx) * (1 - tz) +
                (far[(b + 1) * nx + a] * (1 - tx) + far[(b + 1) * nx + a + 1] * tx) * tz)

    # --- the written grid, read back ---
    def quantised(self):
        """The heights as written: (low, range, 16-bit values)."""
        low = math.floor(min(self.h) - 0.5)
        high = math.ceil(max(self.h) + 0.5)
        span = max(high - low, 1.0)
        q = [int(round((v - low) / span * 65535)) for v in self.h]
        return low, span, q

    def finish(self):
        """Keeps the heights as the engine will read them back from the file, and the grid's edges
        exactly on the shared ground."""
        cols, rows = self.cols, self.rows
        for j in range(rows):
            for i in range(cols):
                if i in (0, cols - 1) or j in (0, rows - 1):
                    x, z = self.xz(i, j)
                    self.h[j * cols + i] = self.shared(x, z)
        low, span, q = self.quantised()
        self.low, self.span, self.q = low, span, q
        self.h = [low + v / 65535 * span for v in q]

    def at(self, x, z):
        """The ground's height at a world point, as the engine's triangles have it; the shared
        ground outside the patch."""
        if not (self.x0 <= x <= self.x1 and self.z0 <= z <= self.z1):
            return self.shared(x, z)
        fx = (x - self.x0) / CELL
        fz = (z - self.z0) / CELL
        c = min(int(fx), self.cols - 2)
        r = min(int(fz), self.rows - 2)
        tx, tz = fx - c, fz - r
        h = self.h
        cols = self.cols
        h10, h01 = h[r * cols + c + 1], h[(r + 1) * cols + c]
        if tx + tz <= 1:
            h00 = h[r * cols + c]
            return h00 + (h10 - h00) * tx + (h01 - h00) * tz
        h11 = h[(r + 1) * cols + c + 1]
        return h11 + (h01 - h11) * (1 - tx) + (h10 - h11) * (1 - tz)

    def slope_at(self, i, j):
        h, cols, rows = self.h, self.cols, self.rows

        def g(a, b):
            return h[min(max(b, 0), rows - 1) * cols + min(max(a, 0), cols - 1)]

        sx = (g(i + 1, j) - g(i - 1, j)) / (CELL * (min(i + 1, cols - 1) - max(i - 1, 0)))
        sz = (g(i, j + 1) - g(i, j - 1)) / (CELL * (min(j + 1, rows - 1) - max(j - 1, 0)))
        return math.hypot(sx, sz)

    def look_bytes(self, shared_look):
        """RGBA per sample: the level's three layers weighed by slope, closeness to a road and
        wetness; near the edges the shared terrain's own weights, so no seam shows."""
        cols, rows = self.cols, self.rows
        near_e, _ = self.info
        out = bytearray(cols * rows * 4)
        for j in range(rows):
            for i in range(cols):
                k = j * cols + i
                x, z = self.xz(i, j)
                slope = self.slope_at(i, j)
                e = near_e[k]
                wet = self.wet[k]
                w = self.weights(x, z, slope, e, wet)
                inset = min(x - self.x0, self.x1 - x, z - self.z0, self.z1 - z)
                blend = smoothstep(0.0, EDGE, inset)
                if blend < 1:
                    s = shared_look(x, z)
                    w = [a * blend + b * (1 - blend) for a, b in zip(w, s)]
                total = sum(w[:3]) or 1.0
                r8 = int(round(255 * w[0] / total))
                g8 = int(round(255 * w[1] / total))
                b8 = max(0, 255 - r8 - g8)
                out[k * 4:k * 4 + 4] = bytes((r8, g8, b8, int(round(255 * min(1.0, max(0.0, wet * blend))))))
        return out

    def weights(self, x, z, slope, e, wet):
        """Weights of the three layers at a sample."""
        patch = 0.5 + 0.5 * math.sin(x * 0.071 + math.sin(z * 0.05) * 2.0) * math.sin(z * 0.063 - x * 0.02)
        steep = smoothstep(0.28, 0.6, slope)
        worn = 1.0 - smoothstep(0.0, 2.5, e - 1.0) if e < 1e8 else 0.0
        if self.layers == "snow":  # Snow, SnowIce, Rock
            rock = max(smoothstep(0.45, 0.8, slope), 0.0)
            packed = max(worn * 0.8, smoothstep(0.25, 0.45, slope) * 0.5, wet)
            return [1.0, packed * 1.6, rock * 3.0]
        if self.layers == "built":  # Dirt, Rock, GrassDark
            return [1.0 + worn, steep * 3.0, (1 - steep) * patch * 0.8 * (1 - worn)]
        if self.layers == "dry":  # greenery textures on dry ground: Grass, GrassDark, Dirt
            return [0.15 * patch, 0.35 + 0.4 * steep, 1.2 + worn + wet]
        # Grass, GrassDark, Dirt
        return [1.0, 0.25 + patch * 0.9 + steep, steep * 1.6 + worn * 1.4 + wet * 2.0]


def png(path, width, height, rows_bytes, colour_type, bit_depth):
    """Writes a PNG from its rows of raw pixel bytes (no filter), deterministically."""
    raw = b"".join(b"\0" + r for r in rows_bytes)

    def chunk(kind, data):
        c = struct.pack(">I", len(data)) + kind + data
        return c + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    ihdr = struct.pack(">IIBBBBB", width, height, bit_depth, colour_type, 0, 0, 0)
    data = b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", ihdr) + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b"")
    with open(path, "wb") as f:
        f.write(data)


def write(ground, heights_path, look_path, shared_look):
    cols, rows = ground.cols, ground.rows
    q = ground.q
    png(heights_path, cols, rows, [struct.pack(">%dH" % cols, *q[j * cols:(j + 1) * cols]) for j in range(rows)], 0, 16)
    look = ground.look_bytes(shared_look)
    png(look_path, cols, rows, [bytes(look[j * cols * 4:(j + 1) * cols * 4]) for j in range(rows)], 6, 8)
