#!/usr/bin/env python3
"""Writes the twelve city files of Loopline, city00.json .. city11.json, in the content format
that src/scenes/CityContent.h reads.

Each city has five closed metro lines drawn as rounded metro-map loops that cross each other,
station points on the lines' control points, tap targets along every line, water and parks, and
buildings in the free ground beside the lines. The lines' sides lie on a grid, and no side runs
along a side of another line on the same grid line, so that no two lines lie on top of each other;
lines on neighbouring grid lines run side by side like the lines of a metro map.

The output is deterministic: every random choice comes from a generator seeded by the city's own
seed, and only random() is used, whose sequence is stable across Python versions.

Usage: scripts/make_cities.py OUTPUT_FOLDER [CITY_NUMBER ...]
(the folder is named on purpose, so that a run never writes over content/cities by accident)
"""
import json
import math
import os
import random
import sys

SAMPLES = 8                      # smoothing samples per control segment, as the game draws them
BASE_SPEED = 15.0
MIN_LEN, MAX_LEN = 300.0, 600.0  # a lap of 20 to 40 s at the base speed
GOOD_LEN = (310.0, 440.0)        # what the generator keeps to, inside those limits
# The ground the lines may use: the view is 108 x 192 units around the origin, and the HUD panels
# cover its top and bottom. Lines may pass under the top panel for a while; stations and
# buildings stay where they can be seen.
LINE_BOX = (-50.0, 50.0, -59.0, 75.0)
STATION_BOX = (-48.0, 48.0, -54.0, 58.0)
BUILD_BOX = (-51.0, 51.0, -56.0, 60.0)
GRID = 4.5                       # the grid of the straight sides: roads 4 wide just fit between
GRID_X = [-47.25 + GRID * k for k in range(22)]  # -47.25 .. 47.25
GRID_Z = [-56.0 + GRID * k for k in range(29)]   # -56 .. 70
OUTER_X, OUTER_Z = 8, 9           # how many grid lines from each edge hold outer sides
END_GAP = 2.0                    # sides on one grid line must leave at least this between them
MAX_POINTS = 14                  # control points of a line
CORNER = 11.0                    # how far a rounded corner reaches along its sides
NEAR = 3.0                       # two roads whose centres are closer than this touch
ALONGSIDE = 0.08                 # the share of a line that may run touching another
ROAD_CLEAR = 3.2                 # building edge to line centre: road half width plus a margin


# ---------------------------------------------------------------------------------------------
# Geometry


def catmull_rom_closed(pts, samples=SAMPLES):
    """Uniform Catmull-Rom through every control point of a closed loop."""
    n = len(pts)
    out = []
    for i in range(n):
        p0, p1, p2, p3 = pts[(i - 1) % n], pts[i], pts[(i + 1) % n], pts[(i + 2) % n]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * t
                       + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2
                       + (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in range(2)))
    return out


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def loop_length(poly):
    return sum(dist(poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))


def cumulative(poly):
    acc = [0.0]
    for i in range(1, len(poly)):
        acc.append(acc[-1] + dist(poly[i - 1], poly[i]))
    return acc


def point_along(poly, acc, d):
    """The point at distance d along a closed polyline whose cumulative lengths (closing point
    included) are acc."""
    d %= acc[-1]
    lo, hi = 0, len(poly) - 1
    while lo < hi:
        mid = (lo + hi + 1) // 2
        if acc[mid] <= d:
            lo = mid
        else:
            hi = mid - 1
    a, b = poly[lo], poly[(lo + 1) % len(poly)]
    t = (d - acc[lo]) / max(1e-9, acc[lo + 1] - acc[lo])
    return (a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t)


def densify(poly, step=1.0):
    out = []
    for i in range(len(poly)):
        a, b = poly[i], poly[(i + 1) % len(poly)]
        n = max(1, int(math.ceil(dist(a, b) / step)))
        for k in range(n):
            t = k / n
            out.append((a[0] + (b[0] - a[0]) * t, a[1] + (b[1] - a[1]) * t))
    return out


def seg_cross(a, b, c, d):
    def orient(p, q, r):
        return (q[0] - p[0]) * (r[1] - p[1]) - (q[1] - p[1]) * (r[0] - p[0])
    o1, o2, o3, o4 = orient(a, b, c), orient(a, b, d), orient(c, d, a), orient(c, d, b)
    return (o1 > 0) != (o2 > 0) and (o3 > 0) != (o4 > 0)


def crossings(pa, pb):
    count = 0
    for i in range(len(pa)):
        a, b = pa[i], pa[(i + 1) % len(pa)]
        for j in range(len(pb)):
            if seg_cross(a, b, pb[j], pb[(j + 1) % len(pb)]):
                count += 1
    return count


def self_crossings(p):
    n = len(p)
    return sum(1 for i in range(n) for j in range(i + 2, n)
               if not (i == 0 and j == n - 1)
               and seg_cross(p[i], p[(i + 1) % n], p[j], p[(j + 1) % n]))


def point_seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dz * dz
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / l2))
    return math.hypot(p[0] - a[0] - dx * t, p[1] - a[1] - dz * t)


def dist_to_loop(p, poly):
    return min(point_seg_dist(p, poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly)))


def point_box_dist(p, box):
    x, z, w, d = box
    return math.hypot(max(abs(p[0] - x) - w / 2, 0.0), max(abs(p[1] - z) - d / 2, 0.0))


def inside(p, poly):
    x, z = p
    hit = False
    for i in range(len(poly)):
        (x1, z1), (x2, z2) = poly[i], poly[(i + 1) % len(poly)]
        if (z1 > z) != (z2 > z) and x < x1 + (z - z1) * (x2 - x1) / (z2 - z1):
            hit = not hit
    return hit


def rotate(p, deg):
    a = math.radians(deg)
    c, s = math.cos(a), math.sin(a)
    return (p[0] * c - p[1] * s, p[0] * s + p[1] * c)


def in_box(poly, box):
    x0, x1, z0, z1 = box
    return all(x0 <= p[0] <= x1 and z0 <= p[1] <= z1 for p in poly)


def r1(v):
    return round(v, 1)


def pick(rng, items):
    return items[int(rng.random() * len(items))]


# ---------------------------------------------------------------------------------------------
# Line shapes


def unit_corners(family, u):
    """Corners of a straight-sided shape inside the square [-1, 1]; u holds six numbers in
    [0, 1) that set the shape's notches and cuts."""
    def at(i, lo, hi):
        return lo + (hi - lo) * u[i]
    if family == "rect":
        return [(-1, -1), (1, -1), (1, 1), (-1, 1)]
    if family == "lshape":  # one corner cut away
        k, m = at(0, -0.3, 0.4), at(1, -0.3, 0.4)
        return [(-1, -1), (1, -1), (1, k), (m, k), (m, 1), (-1, 1)]
    if family == "hexcut":  # two opposite corners cut on the slant
        s = at(0, 0.3, 0.6)
        return [(-1, -1), (1 - s, -1), (1, -1 + s), (1, 1), (-1 + s, 1), (-1, 1 - s)]
    if family == "octagon":  # every corner cut on the slant
        s, t = at(0, 0.3, 0.6), at(1, 0.3, 0.6)
        return [(-1 + s, -1), (1 - t, -1), (1, -1 + t), (1, 1 - s), (1 - s, 1), (-1 + t, 1),
                (-1, 1 - t), (-1, -1 + s)]
    if family == "stepped":  # a bent rectangle: both long sides jog sideways halfway
        j, k = at(0, 0.35, 0.7), at(1, -0.3, 0.3)
        return [(-1, -1), (1 - j, -1), (1 - j, k), (1, k), (1, 1), (-1 + j, 1), (-1 + j, k),
                (-1, k)]
    if family == "ushape":  # a notch cut into one side
        a, b, v = at(0, -0.5, 0.0), at(1, 0.1, 0.5), at(2, -0.3, 0.3)
        return [(-1, -1), (1, -1), (1, 1), (b, 1), (b, v), (a, v), (a, 1), (-1, 1)]
    if family == "hshape":  # notches cut into two opposite sides
        a, b, v = at(0, -0.6, -0.1), at(1, 0.1, 0.6), at(2, 0.0, 0.5)
        c, d, w = at(3, -0.6, -0.1), at(4, 0.1, 0.6), at(5, -0.5, 0.0)
        return [(-1, -1), (c, -1), (c, w), (d, w), (d, -1), (1, -1), (1, 1), (b, 1), (b, v),
                (a, v), (a, 1), (-1, 1)]
    if family == "tshape":  # a wide bar over a narrower stem
        a, b, k = at(0, -0.6, -0.2), at(1, 0.2, 0.6), at(2, -0.1, 0.4)
        return [(-1, 1), (1, 1), (1, k), (b, k), (b, -1), (a, -1), (a, k), (-1, k)]
    raise ValueError(family)


def stretch(pts, box):
    """Stretches the points to fill the box (x0, x1, z0, z1)."""
    xs, zs = [p[0] for p in pts], [p[1] for p in pts]
    x0, x1, z0, z1 = box
    return [(x0 + (p[0] - min(xs)) / (max(xs) - min(xs)) * (x1 - x0),
             z0 + (p[1] - min(zs)) / (max(zs) - min(zs)) * (z1 - z0)) for p in pts]


def nearest(values, v):
    return min(values, key=lambda g: abs(g - v))


def straight_sides(poly):
    """The sides of a corner polygon, each as its two ends."""
    return [(poly[i], poly[(i + 1) % len(poly)]) for i in range(len(poly))]


def sides_clash(sa, sb):
    """How much of the sides of one line runs along sides of the other: nearly parallel, less
    than a grid step apart, overlapping or nearly meeting. 0 when the lines keep clear."""
    total = 0.0
    for a0, a1 in sa:
        la = dist(a0, a1)
        ux, uz = (a1[0] - a0[0]) / la, (a1[1] - a0[1]) / la
        for b0, b1 in sb:
            lb = dist(b0, b1)
            vx, vz = (b1[0] - b0[0]) / lb, (b1[1] - b0[1]) / lb
            if abs(ux * vx + uz * vz) < 0.96:
                continue
            if abs((b0[0] - a0[0]) * -uz + (b0[1] - a0[1]) * ux) >= GRID - 0.01:
                continue
            s0 = (b0[0] - a0[0]) * ux + (b0[1] - a0[1]) * uz
            s1 = (b1[0] - a0[0]) * ux + (b1[1] - a0[1]) * uz
            overlap = min(la, max(s0, s1)) - max(0.0, min(s0, s1))
            if overlap > -END_GAP:
                total += overlap + END_GAP
    return total


def round_corners(poly, count):
    """Control points for a polygon with rounded corners: one on the middle of each corner's arc
    and the rest spread evenly along the sides. Evenly spaced control points keep the uniform
    smoothing from bulging out where short and long spans meet."""
    n = len(poly)
    outline, anchors = [], []
    for i in range(n):
        prev, v, nxt = poly[i - 1], poly[i], poly[(i + 1) % n]
        e1, e2 = dist(prev, v), dist(v, nxt)
        trim = min(CORNER, 0.4 * e1, 0.4 * e2)
        a = (v[0] + (prev[0] - v[0]) * trim / e1, v[1] + (prev[1] - v[1]) * trim / e1)
        b = (v[0] + (nxt[0] - v[0]) * trim / e2, v[1] + (nxt[1] - v[1]) * trim / e2)
        for k in range(9):  # the corner as a quadratic curve from a to b, bent towards v
            t = k / 8
            outline.append(tuple((1 - t) ** 2 * a[c] + 2 * t * (1 - t) * v[c] + t * t * b[c]
                                 for c in range(2)))
            if k == 4:
                anchors.append(len(outline) - 1)
    acc = cumulative(outline + [outline[0]])
    total = acc[-1]
    spans = [(acc[anchors[(i + 1) % n]] - acc[anchors[i]]) % total for i in range(n)]
    extra = [0] * n
    for _ in range(max(0, count - n)):
        per = [spans[i] / (extra[i] + 1) for i in range(n)]
        extra[per.index(max(per))] += 1
    out = []
    for i in range(n):
        for k in range(extra[i] + 1):
            out.append(point_along(outline, acc, acc[anchors[i]] + spans[i] * k / (extra[i] + 1)))
    return out


def running_alongside(pa, pb):
    """The share of pa that runs parallel to pb so close that the two roads touch."""
    dense = densify(pb, 2.0)
    grid = {}
    for j, q in enumerate(dense):
        grid.setdefault((int(q[0] // NEAR), int(q[1] // NEAR)), []).append(j)
    near = 0
    for i in range(len(pa)):
        p, q = pa[i], pa[(i + 1) % len(pa)]
        tx, tz = q[0] - p[0], q[1] - p[1]
        tl = math.hypot(tx, tz) or 1.0
        cx, cz = int(p[0] // NEAR), int(p[1] // NEAR)
        found = False
        for key in ((cx + gx, cz + gz) for gx in (-1, 0, 1) for gz in (-1, 0, 1)):
            for j in grid.get(key, ()):
                if found or dist(p, dense[j]) >= NEAR:
                    continue
                u, v = dense[j], dense[(j + 1) % len(dense)]
                ux, uz = v[0] - u[0], v[1] - u[1]
                found = abs(tx * ux + tz * uz) / (tl * (math.hypot(ux, uz) or 1.0)) > 0.85
        near += found
    return near / len(pa)


def snap_to(poly, xs, zs):
    out = [(nearest(xs, p[0]), nearest(zs, p[1])) for p in poly]
    return [p for i, p in enumerate(out) if p != out[i - 1]]


def place_line(family, stations, rng, taken, water):
    """One line whose straight sides each take a grid line that no other line's side is on.
    taken holds the grid lines in use, and the sides placed so far (for the slanted ones)."""
    free_x = [x for x in GRID_X if x not in taken["x"]]
    free_z = [z for z in GRID_Z if z not in taken["z"]]
    # A line's outer sides come from the grid lines near the edges of the ground, its notches
    # from those in the middle, so that outer sides never crowd out the notches of later lines.
    lefts = [x for x in free_x if x < GRID_X[OUTER_X]]
    rights = [x for x in free_x if x > GRID_X[-1 - OUTER_X]]
    bottoms = [z for z in free_z if z < GRID_Z[OUTER_Z]]
    tops = [z for z in free_z if z > GRID_Z[-1 - OUTER_Z]]
    if not (lefts and rights and bottoms and tops):
        return None
    for _ in range(300):
        x0, x1, z0, z1 = pick(rng, lefts), pick(rng, rights), pick(rng, bottoms), pick(rng, tops)
        turn = 90 * int(rng.random() * 4)
        unit = [rotate(p, turn) for p in unit_corners(family, [rng.random() for _ in range(6)])]
        corners = snap_to(stretch(unit, (x0, x1, z0, z1)), free_x, free_z)
        if len(corners) < 4 or self_crossings(corners):
            continue
        sides = straight_sides(corners)
        if any(sides_clash(sides, s) for s in taken["sides"]):
            continue
        pts = [(r1(x), r1(z)) for x, z in round_corners(corners, MAX_POINTS)]
        if rng.random() < 0.5:
            pts = pts[::-1]
        if sum(1 for p in pts if in_box([p], STATION_BOX)) < stations:
            continue  # every station stands where it can be seen
        smooth = catmull_rom_closed(pts)
        if not GOOD_LEN[0] <= loop_length(smooth) <= GOOD_LEN[1] or not in_box(smooth, LINE_BOX):
            continue
        wet = sum(1 for p in smooth[::2] if any(inside(p, w) for w in water)) / len(smooth)
        if wet > 0.06:
            continue
        for (ax, az), (bx, bz) in sides:
            if ax == bx:
                taken["x"].add(ax)
            if az == bz:
                taken["z"].add(az)
        taken["sides"].append(sides)
        return pts, smooth, corners
    return None


def make_lines(city, rng, water):
    """Places the five lines in order (the families that need the biggest boxes come first) until
    every line crosses at least two others and no two run on top of each other."""
    for _ in range(400):
        taken = {"x": set(), "z": set(), "sides": []}
        placed = [None] * 5
        for j in range(5):
            placed[j] = place_line(city["families"][j], city["stations"][j], rng, taken, water)
            if placed[j] is None:
                break
        if any(p is None for p in placed):
            continue
        smooths = [p[1] for p in placed]
        crossed = [sum(1 for k in range(5) if k != j and crossings(smooths[j], smooths[k]))
                   for j in range(5)]
        touching = any(running_alongside(smooths[j], smooths[k]) > ALONGSIDE
                       for j in range(5) for k in range(5) if j != k)
        if min(crossed) >= 2 and not touching:
            return [p[0] for p in placed], smooths
    raise RuntimeError("no line layout for " + city["name"])


def pick_stations(pts, smooth, count, other_smooths):
    """Station indices spread evenly along the loop, away from the other lines' roads and the
    panels."""
    acc = cumulative(smooth + [smooth[0]])
    length = acc[-1]
    pos = [acc[i * SAMPLES] for i in range(len(pts))]
    penalty = [0.0] * len(pts)
    for i, p in enumerate(pts):
        d = min(dist_to_loop(p, o) for o in other_smooths)
        if d < GRID - 0.5:  # on a crossing: the station would sit on the other line's road
            penalty[i] += 1000.0 + (GRID - d) * 100
        if not in_box([p], STATION_BOX):
            penalty[i] += 1e6
    best = None
    for start in range(len(pts)):
        chosen, cost = [], 0.0
        for m in range(count):
            target = (pos[start] + m * length / count) % length

            def score(i):
                d = abs(pos[i] - target)
                return min(d, length - d) + penalty[i]
            i = min((i for i in range(len(pts)) if i not in chosen), key=score)
            chosen.append(i)
            cost += score(i)
        if best is None or cost < best[0]:
            best = (cost, sorted(chosen))
    return best[1]


def tap_targets(smooth, others, half=4.0):
    """Boxes spread along the line where it can be seen, and where no other line passes close
    enough to confuse a tap."""
    acc = cumulative(smooth + [smooth[0]])
    count = max(6, int(acc[-1] // 38))
    for clear in (6.0, 4.5, 0.0):
        out = []
        for m in range(count):
            p = point_along(smooth, acc, (m + 0.5) * acc[-1] / count)
            if in_box([p], STATION_BOX) and all(dist_to_loop(p, o) >= clear for o in others):
                out.append([r1(p[0]), r1(p[1]), half, half])
        if len(out) >= 4:
            return out
    return out


# ---------------------------------------------------------------------------------------------
# Water, parks and buildings


def blob(centre, rx, rz, rng, n=12, wobble=0.15, rot=0.0):
    pts = []
    for i in range(n):
        a = 2 * math.pi * i / n
        k = 1 + wobble * (2 * rng.random() - 1)
        p = rotate((rx * k * math.cos(a), rz * k * math.sin(a)), rot)
        pts.append((r1(centre[0] + p[0]), r1(centre[1] + p[1])))
    return pts


def make_water(area, rng):
    kind = area["kind"]
    if kind == "lake":
        return blob(area["centre"], area["rx"], area["rz"], rng, 14, 0.12, area.get("rot", 0))
    if kind == "coast":  # sea beyond a wavy shore, reaching off screen
        side, depth = area["side"], area["depth"]
        shore = []
        for i in range(11):
            t = i / 10
            w = depth + 3.0 * math.sin(t * math.pi * 2.5 + rng.random()) + 2 * rng.random()
            shore.append({"left": (-54 + w, -100 + 200 * t), "right": (54 - w, 100 - 200 * t),
                          "bottom": (60 - 120 * t, -96 + w), "top": (-60 + 120 * t, 96 - w)}[side])
        far = {"left": [(-60, 100), (-60, -100)], "right": [(60, -100), (60, 100)],
               "bottom": [(-60, -100), (60, -100)], "top": [(60, 100), (-60, 100)]}[side]
        return [(r1(x), r1(z)) for x, z in shore + far]
    if kind == "river":  # a band of water along a gently curving course
        course = [tuple(p) for p in area["course"]]
        dense = []
        for i in range(len(course) - 1):
            a, b = course[i], course[i + 1]
            dense += [(a[0] + (b[0] - a[0]) * k / 4, a[1] + (b[1] - a[1]) * k / 4)
                      for k in range(4)]
        dense.append(course[-1])
        left, right = [], []
        for i, p in enumerate(dense):
            a, b = dense[max(0, i - 1)], dense[min(len(dense) - 1, i + 1)]
            tl = dist(a, b)
            nx, nz = -(b[1] - a[1]) / tl, (b[0] - a[0]) / tl
            w = area["width"] / 2 * (1 + 0.15 * (2 * rng.random() - 1))
            left.append((r1(p[0] + nx * w), r1(p[1] + nz * w)))
            right.append((r1(p[0] - nx * w), r1(p[1] - nz * w)))
        return left + right[::-1]
    raise ValueError(kind)


def box_clear(box, lines_dense, water, parks, taken, gap=1.6):
    x, z, w, d = box
    x0, x1, z0, z1 = BUILD_BOX
    if x - w / 2 < x0 or x + w / 2 > x1 or z - d / 2 < z0 or z + d / 2 > z1:
        return False
    if any(point_box_dist(q, box) < ROAD_CLEAR for line in lines_dense for q in line):
        return False
    corners = [(x + sx * w / 2, z + sz * d / 2) for sx in (-1, 0, 1) for sz in (-1, 0, 1)]
    for area in water + parks:
        if any(inside(c, area) for c in corners) or any(point_box_dist(q, box) < 0.8 for q in area):
            return False
    return all(abs(b[0] - x) >= (b[2] + w) / 2 + gap or abs(b[1] - z) >= (b[3] + d) / 2 + gap
               for b in taken)


def make_parks(count, rng, lines_dense, water, attractions):
    parks = []
    keep_clear = [tuple(a["footprint"]) for a in attractions]
    for _ in range(4000):
        if len(parks) >= count:
            break
        c = (-44 + 88 * rng.random(), -50 + 104 * rng.random())
        p = blob(c, 5 + 6 * rng.random(), 5 + 6 * rng.random(), rng, 10, 0.18, 90 * rng.random())
        if any(inside(q, w) or inside(w[0], p) for w in water for q in p):
            continue
        if any(inside(q, k) or dist(c, k[0]) < 22 for k in parks for q in p):
            continue
        if any(point_box_dist(q, b) < 2.0 for b in keep_clear for q in p):
            continue
        # A park sits in a pocket between lines; a line may clip its edge but not cross it.
        if sum(1 for line in lines_dense for q in line[::3] if inside(q, p)) > 3:
            continue
        parks.append(p)
    return parks


ATTRACTION_SIZE = {"Tower": (7, 7, 42), "Stadium": (15, 11, 9), "Dome": (10, 10, 16),
                   "Wheel": (9, 9, 22), "Lighthouse": (6, 6, 26), "Castle": (12, 10, 15),
                   "Arch": (10, 5, 14), "Spire": (7, 7, 36)}


def place_attractions(city, rng, lines_dense, water):
    """The landmarks first, each in a pocket of ground between the lines (shrunk a little where
    no pocket is big enough)."""
    taken, attractions = [], []
    for kind, name in city["attractions"]:
        w, d, h = ATTRACTION_SIZE[kind]
        if rng.random() < 0.5:
            w, d = d, w
        placed = None
        for scale in (1.0, 0.85, 0.7, 0.55):
            for _ in range(3000):
                box = (r1(-46 + 92 * rng.random()), r1(-50 + 104 * rng.random()),
                       r1(w * scale), r1(d * scale))
                if box_clear(box, lines_dense, water, [], taken, gap=6.0):
                    placed = box
                    break
            if placed:
                break
        if not placed:
            raise RuntimeError("no room for " + name)
        taken.append(placed)
        attractions.append({"footprint": list(placed), "height": float(h), "tag": "Attraction",
                            "kind": kind, "name": name})
    return attractions


def bulk(building):
    """How big a building looks: its footprint times its height."""
    _, _, w, d = building["footprint"]
    return w * d * building["height"]


def make_buildings(city, rng, lines_dense, water, parks, attractions):
    taken = [tuple(a["footprint"]) for a in attractions]
    attractions = list(attractions)
    ordinary = []
    tall = city["tall"]
    for _ in range(20000):
        if len(ordinary) + len(attractions) >= city["buildings"]:
            break
        # Most buildings stand right beside a line, the way a city grows around its stations.
        line = pick(rng, lines_dense)
        q = pick(rng, line)
        w, d = r1(3.5 + 4 * rng.random()), r1(3.5 + 4 * rng.random())
        a = 2 * math.pi * rng.random()
        off = ROAD_CLEAR + 1.0 + max(w, d) / 2 + 4 * rng.random()
        box = (r1(q[0] + off * math.cos(a)), r1(q[1] + off * math.sin(a)), w, d)
        if box_clear(box, lines_dense, water, parks, taken):
            taken.append(box)
            ordinary.append({"footprint": list(box),
                             "height": r1(tall[0] + (tall[1] - tall[0]) * rng.random())})
    if len(ordinary) + len(attractions) < city["buildings"]:
        raise RuntimeError("not enough room for buildings in " + city["name"])
    # The order the city grows in as its upgrades are bought: small buildings first, the big
    # ones later (near the middle first among equals), and the landmarks spread over the growth
    # in the order the city lists them (the world map shows them in that order too).
    ordinary.sort(key=lambda b: (bulk(b), math.hypot(b["footprint"][0], b["footprint"][1])))
    total = len(ordinary) + len(attractions)
    slots = [round((k + 1) * total / (len(attractions) + 1)) - 1 for k in range(len(attractions))]
    return [attractions.pop(0) if i in slots else ordinary.pop(0) for i in range(total)]


# ---------------------------------------------------------------------------------------------
# The cities


def city_file(city):
    rng = random.Random(city["seed"])
    water = [make_water(w, rng) for w in city.get("water", [])]
    lines, smooths = make_lines(city, rng, water)
    lines_dense = [densify(s, 1.0) for s in smooths]
    out_lines = []
    for j in range(5):
        others = [smooths[k] for k in range(5) if k != j]
        out_lines.append({
            "name": city["line_names"][j],
            "color": city["line_colors"][j],
            "reversed": j in city["reversed"],
            "points": [list(p) for p in lines[j]],
            "stations": pick_stations(lines[j], smooths[j], city["stations"][j], others),
            "tapTargets": tap_targets(smooths[j], others),
        })
    attractions = place_attractions(city, rng, lines_dense, water)
    parks = make_parks(city["parks"], rng, lines_dense, water, attractions)
    return {
        "id": city["id"],
        "name": city["name"],
        "palette": city["palette"],
        "water": [[list(p) for p in w] for w in water],
        "parks": [[list(p) for p in k] for k in parks],
        "lines": out_lines,
        "buildings": make_buildings(city, rng, lines_dense, water, parks, attractions),
    }


def palette(ground, water, park, building, top, accent):
    return {"ground": ground, "water": water, "park": park, "building": building,
            "buildingTop": top, "accent": accent}


CITIES = [
    dict(id=0, name="Baywater", seed=1107,
         palette=palette("#EFE8D8", "#9FCDE8", "#BFDCA0", "#D2C4AC", "#E9DFCB", "#E8912D"),
         water=[dict(kind="coast", side="bottom", depth=36)],
         line_names=["Harbour Line", "Lighthouse Line", "Market Line", "Tide Loop", "Chapel Line"],
         line_colors=["#D32F2F", "#1565C0", "#2E7D32", "#7B1FA2", "#C65A00"],
         stations=[5, 4, 6, 8, 7], reversed=[1, 3],
         families=["octagon", "rect", "lshape", "hexcut", "stepped"],
         parks=3, buildings=10, tall=(5, 14),  # the first city: a small town to grow
         attractions=[("Lighthouse", "Old Lighthouse"), ("Wheel", "Pier Wheel")]),
    dict(id=1, name="Millford", seed=2213,
         palette=palette("#E6EADF", "#8EC3E0", "#A9D18E", "#C9CCBE", "#E0E2D8", "#D97C2B"),
         water=[dict(kind="river", width=9, course=[(-70, -30), (-30, -12), (10, 8), (45, 30),
                                                    (70, 40)])],
         line_names=["Mill Line", "Weir Line", "Granary Line", "Towpath Loop", "Foundry Line"],
         line_colors=["#C62828", "#0D47A1", "#6A1B9A", "#00695C", "#B34700"],
         stations=[4, 6, 5, 7, 9], reversed=[2],
         families=["rect", "octagon", "tshape", "ushape", "hexcut"],
         parks=2, buildings=15, tall=(5, 16),
         attractions=[("Castle", "Mill Castle"), ("Arch", "Weir Arch"), ("Tower", "Clock Tower")]),
    dict(id=2, name="Redcliff", seed=3301,
         palette=palette("#F3DFC8", "#8FC9D9", "#C5D69A", "#D9B899", "#EED6BF", "#B5462F"),
         water=[dict(kind="lake", centre=(28, 40), rx=9, rz=7)],
         line_names=["Cliff Line", "Quarry Line", "Canyon Loop", "Ochre Line", "Ridge Line"],
         line_colors=["#8E1B1B", "#1F4E9A", "#2F6B2F", "#6B2C91", "#00707A"],
         stations=[6, 4, 8, 5, 10], reversed=[0, 3],
         families=["hexcut", "lshape", "stepped", "ushape", "octagon"],
         parks=2, buildings=15, tall=(4, 12),
         attractions=[("Arch", "Red Arch"), ("Dome", "Sun Dome"), ("Spire", "Cliff Spire"),
                      ("Stadium", "Canyon Bowl")]),
    dict(id=3, name="Saltmarsh", seed=4409,
         palette=palette("#DFE7EA", "#93BFD6", "#B5D3A8", "#C4CDD1", "#E2E8EA", "#3E8E9E"),
         water=[dict(kind="lake", centre=(-30, 30), rx=8, rz=6, rot=20),
                dict(kind="lake", centre=(32, -30), rx=7, rz=9, rot=-15)],
         line_names=["Reed Line", "Heron Line", "Sluice Line", "Dyke Loop", "Saltpan Line"],
         line_colors=["#B71C1C", "#283593", "#1B5E20", "#8A3B00", "#6A1B9A"],
         stations=[7, 5, 4, 9, 6], reversed=[4],
         families=["rect", "stepped", "octagon", "tshape", "lshape"],
         parks=3, buildings=16, tall=(4, 13),
         attractions=[("Lighthouse", "Marsh Beacon"), ("Tower", "Salt Tower")]),
    dict(id=4, name="Oakridge", seed=5521,
         palette=palette("#DDE9D2", "#8DC2DE", "#9CC97F", "#C7CDB8", "#E4E8D9", "#8C6D2F"),
         water=[],
         line_names=["Acorn Line", "Timber Line", "Ridge Loop", "Glade Line", "Hollow Line"],
         line_colors=["#C62828", "#1A4FA0", "#7B1FA2", "#A14A00", "#00626E"],
         stations=[5, 8, 6, 4, 7], reversed=[0, 2],
         families=["octagon", "hexcut", "lshape", "rect", "ushape"],
         parks=5, buildings=16, tall=(4, 12),
         attractions=[("Stadium", "Oak Park Stadium"), ("Castle", "Ridge Hall"),
                      ("Wheel", "Forest Wheel")]),
    dict(id=5, name="Dunmore", seed=6607,
         palette=palette("#F1E3BF", "#7FC4D4", "#B8CC82", "#DCC79A", "#F2E6C8", "#C0392B"),
         water=[dict(kind="lake", centre=(-6, 8), rx=6, rz=5)],
         line_names=["Oasis Line", "Caravan Line", "Dune Loop", "Palm Line", "Mirage Line"],
         line_colors=["#A31515", "#1746A2", "#1E6B35", "#7A2E8E", "#005F73"],
         stations=[4, 7, 5, 10, 8], reversed=[1],
         families=["stepped", "rect", "octagon", "lshape", "hexcut"],
         parks=2, buildings=17, tall=(4, 10),
         attractions=[("Dome", "Great Dome"), ("Arch", "Desert Gate"), ("Spire", "Minaret Spire"),
                      ("Stadium", "Sand Arena")]),
    dict(id=6, name="Port Elara", seed=7717,
         palette=palette("#F5F2EA", "#86BEDD", "#B9D89B", "#DCD6C9", "#FFFFFF", "#2A7AB0"),
         water=[dict(kind="coast", side="right", depth=5)],
         line_names=["Quay Line", "Olive Line", "Terrace Loop", "Lantern Line", "Cove Line"],
         line_colors=["#C2185B", "#0B4F8A", "#2E7D32", "#B34700", "#512DA8"],
         stations=[6, 9, 4, 7, 5], reversed=[2, 4],
         families=["lshape", "hexcut", "octagon", "rect", "ushape"],
         parks=3, buildings=16, tall=(5, 14),
         attractions=[("Lighthouse", "Cape Light"), ("Castle", "Harbour Fort")]),
    dict(id=7, name="Ambergate", seed=8803,
         palette=palette("#EDDCC8", "#96C3D8", "#C9C58A", "#D5BFA4", "#EEDFCC", "#A0522D"),
         water=[dict(kind="river", width=8, course=[(-20, -100), (-12, -40), (-22, 10), (-8, 60),
                                                    (-14, 100)])],
         line_names=["Amber Line", "Maple Line", "Harvest Loop", "Copper Line", "Bell Line"],
         line_colors=["#B3261E", "#24479E", "#2B6E3A", "#6C2A8C", "#00646E"],
         stations=[8, 4, 6, 5, 9], reversed=[1, 4],
         families=["octagon", "rect", "stepped", "tshape", "lshape"],
         parks=3, buildings=18, tall=(5, 16),
         attractions=[("Tower", "Amber Tower"), ("Dome", "Harvest Hall"), ("Wheel", "Fair Wheel")]),
    dict(id=8, name="Highmoor", seed=9901,
         palette=palette("#1F2536", "#1E3F5A", "#27402F", "#3A4257", "#535C75", "#F5B841"),
         water=[dict(kind="lake", centre=(24, -28), rx=9, rz=6, rot=30)],
         line_names=["Beacon Line", "Moor Line", "Neon Loop", "Starlight Line", "Ember Line"],
         line_colors=["#FF5A5F", "#3FA7FF", "#5FE07A", "#FFD93D", "#C58BFF"],
         stations=[5, 6, 7, 4, 10], reversed=[3],
         families=["hexcut", "lshape", "octagon", "stepped", "hshape"],
         parks=2, buildings=18, tall=(8, 24),
         attractions=[("Spire", "Moor Spire"), ("Stadium", "Night Arena"), ("Tower", "Signal Mast"),
                      ("Wheel", "Neon Wheel")]),
    dict(id=9, name="Glassport", seed=10093,
         palette=palette("#E7EAF0", "#8DB9DB", "#AED2A4", "#C3CAD6", "#F0F3F8", "#2D6CDF"),
         water=[dict(kind="river", width=10, course=[(-70, 20), (-30, 14), (0, 24), (35, 12),
                                                     (70, 18)])],
         line_names=["Crystal Line", "Prism Line", "Harbour Loop", "Lens Line", "Mirror Line"],
         line_colors=["#C0392B", "#1B3F8F", "#1E7B45", "#8E2A8E", "#A04A00"],
         stations=[9, 5, 7, 4, 6], reversed=[0],
         families=["tshape", "hexcut", "octagon", "stepped", "ushape"],
         parks=2, buildings=19, tall=(8, 28),
         attractions=[("Spire", "Glass Spire"), ("Dome", "Prism Dome")]),
    dict(id=10, name="Winterfold", seed=11171,
         palette=palette("#EEF3F7", "#A9CDE6", "#C8DCCB", "#CFD8E0", "#FFFFFF", "#3D7EA6"),
         water=[dict(kind="lake", centre=(-26, -32), rx=10, rz=7, rot=-20)],
         line_names=["Frost Line", "Pine Line", "Glacier Loop", "Aurora Line", "Sled Line"],
         line_colors=["#C62828", "#1A3E8C", "#2E6B3F", "#7A2A9A", "#00606B"],
         stations=[6, 4, 10, 8, 5], reversed=[2, 3],
         families=["octagon", "ushape", "lshape", "hexcut", "rect"],
         parks=3, buildings=19, tall=(6, 20),
         attractions=[("Castle", "Ice Palace"), ("Tower", "Snow Tower"), ("Stadium", "Ice Rink")]),
    dict(id=11, name="Lumenor", seed=12251,
         palette=palette("#1B1830", "#23305A", "#26402F", "#353052", "#524A78", "#FF7AD9"),
         water=[dict(kind="coast", side="left", depth=3)],
         line_names=["Halo Line", "Pulse Line", "Zenith Loop", "Spark Line", "Nova Line"],
         line_colors=["#FF4D6D", "#4CC9F0", "#80ED99", "#FFD166", "#B388FF"],
         stations=[7, 10, 5, 8, 6], reversed=[0, 2],
         families=["stepped", "octagon", "lshape", "hexcut", "tshape"],
         parks=2, buildings=20, tall=(10, 30),
         attractions=[("Tower", "Lumen Tower"), ("Spire", "Zenith Spire"), ("Dome", "Star Dome"),
                      ("Wheel", "Halo Wheel")]),
]


def dump(data):
    """JSON with one line per point list, building or tap target, so that diffs stay readable."""
    def compact(v):
        return json.dumps(v, separators=(", ", ": "))

    out = ["{", '  "id": %d,' % data["id"], '  "name": %s,' % json.dumps(data["name"]),
           '  "palette": %s,' % compact(data["palette"]),
           '  "water": [%s],' % ",".join("\n    " + compact(w) for w in data["water"]),
           '  "parks": [%s],' % ",".join("\n    " + compact(k) for k in data["parks"]),
           '  "lines": [']
    for j, line in enumerate(data["lines"]):
        out += ["    {",
                '      "name": %s, "color": %s, "reversed": %s,' % (
                    json.dumps(line["name"]), json.dumps(line["color"]),
                    "true" if line["reversed"] else "false"),
                '      "points": %s,' % compact(line["points"]),
                '      "stations": %s,' % compact(line["stations"]),
                '      "tapTargets": %s' % compact(line["tapTargets"]),
                "    }" + ("," if j < len(data["lines"]) - 1 else "")]
    buildings = ",".join("\n    " + compact(b) for b in data["buildings"])
    out += ["  ],", '  "buildings": [%s' % buildings, "  ]", "}"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) < 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    only = {int(a) for a in sys.argv[2:]}
    os.makedirs(folder, exist_ok=True)
    for city in CITIES:
        if only and city["id"] not in only:
            continue
        data = city_file(city)
        path = os.path.join(folder, "city%02d.json" % city["id"])
        with open(path, "w") as f:
            f.write(dump(data))
        laps = [loop_length(catmull_rom_closed([tuple(p) for p in line["points"]])) / BASE_SPEED
                for line in data["lines"]]
        print("%s %-11s laps %s s, %d buildings" % (
            os.path.basename(path), data["name"], " ".join("%.1f" % t for t in laps),
            len(data["buildings"])), flush=True)


if __name__ == "__main__":
    main()
