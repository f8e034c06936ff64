#!/usr/bin/env python3
"""Writes the world map of Loopline, map.json, in the content format that
src/scenes/WorldMapContent.h reads.

The map is a long strip of land seen from above, 216 units across (the width of the screen), that
the player scrolls up and down. Its twelve cities stand on it from the near end to the far end,
one on the left, the next on the right; a road joins each city to the next, and two straits cut
across the land between them, so that the roads cross the sea on bridges and ships have water to
sail. Every city has its trees and its landmarks (the same ones, in the same order, as the city's
own attractions in scripts/make_cities.py) around its marker, clear of the roads and of the city's
button, which the game lays over the ground above each marker.

The output is deterministic: every random choice comes from a generator seeded by a fixed seed,
and only random() is used, whose sequence is stable across Python versions.

Usage: scripts/make_map.py OUTPUT_FOLDER
(the folder is named on purpose, so that a run never writes over content/ by accident)
"""
import json
import math
import os
import random
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from make_cities import CITIES  # noqa: E402  (the attractions of each city, in reveal order)

SEED = 6021
HALF_WIDTH = 108.0               # the screen shows x from -108 to 108
NEAR, FAR = -20.0, 1500.0        # the map's depth range
LENS = 172.8                     # the camera stands this far below the city it shows
VIEW_HALF = 192.0                # half the screen's height in units
CITY_X = 38.0                    # cities alternate left and right of the middle
FIRST_Z, STEP = 110.0, 100.0
STRAITS = [(3, 490.0), (7, 930.0)]   # after city k, a strait centred at depth z
STRAIT_HALF = 12.0
STRAIT_GAP = 40.0                # the extra depth a strait takes between its two cities
# The game's button over each city: centred this far above the marker and this far out towards
# the city's own side of the map, this big (in units).
BUTTON_UP, BUTTON_OUT, BUTTON_HALF_W, BUTTON_HALF_D = 40.0, 6.0, 31.0, 22.0
TREES_PER_CITY = 8
PLAZA = 12.0                     # the city's own houses take this radius about its marker
ROAD_CLEAR = 6.0                 # trees and landmarks stand this far from a road's middle
COAST_CLEAR = 6.0                # and the coast this far from anything of a city
SAMPLES = 8                      # road smoothing, as the game does it

PALETTE = {"sea": "#8CC4DE", "shallows": "#B3DCEC", "land": "#EEE8D6", "beach": "#F7EDCB",
           "forest": "#BCD9A4", "road": "#E6DDCB", "roadEdge": "#A89F8C",
           "tree": "#6DAE5E", "pine": "#4A8A5B"}


# ---------------------------------------------------------------------------------------------
# Geometry


def dist(a, b):
    return math.hypot(a[0] - b[0], a[1] - b[1])


def catmull_rom_open(pts, samples=SAMPLES):
    """Uniform Catmull-Rom through every control point of an open path, ends repeated."""
    n = len(pts)
    out = []
    for i in range(n - 1):
        p0, p1, p2, p3 = pts[max(i - 1, 0)], pts[i], pts[i + 1], pts[min(i + 2, n - 1)]
        for k in range(samples):
            t = k / samples
            t2, t3 = t * t, t * t * t
            out.append(tuple(
                0.5 * (2 * p1[c] + (-p0[c] + p2[c]) * t
                       + (2 * p0[c] - 5 * p1[c] + 4 * p2[c] - p3[c]) * t2
                       + (-p0[c] + 3 * p1[c] - 3 * p2[c] + p3[c]) * t3) for c in range(2)))
    out.append(tuple(pts[-1]))
    return out


def point_seg_dist(p, a, b):
    dx, dz = b[0] - a[0], b[1] - a[1]
    l2 = dx * dx + dz * dz
    t = 0 if l2 == 0 else max(0.0, min(1.0, ((p[0] - a[0]) * dx + (p[1] - a[1]) * dz) / l2))
    return math.hypot(p[0] - a[0] - dx * t, p[1] - a[1] - dz * t)


def dist_to_polyline(p, line):
    return min(point_seg_dist(p, line[i], line[i + 1]) for i in range(len(line) - 1))


def r1(v):
    return round(v, 1)


# ---------------------------------------------------------------------------------------------
# Layout


def city_depths():
    zs, z = [], FIRST_Z
    for k in range(12):
        zs.append(z)
        z += STEP + (STRAIT_GAP if any(k == after for after, _ in STRAITS) else 0)
    return zs


def city_markers(rng):
    markers = []
    for k, z in enumerate(city_depths()):
        side = -1 if k % 2 == 0 else 1
        markers.append((r1(side * CITY_X + (rng.random() - 0.5) * 8), r1(z)))
    return markers


def road_points(a, b):
    s = 1 if b[0] > a[0] else -1
    # Out of the city towards the middle and a little up, below the city's button, then up to
    # the next city, which it enters from below: the line zigzags through the cities.
    return [list(a), [r1(a[0] + s * 28), r1(a[1] + 10)], [r1(b[0] - s * 28), r1(b[1] - 10)],
            list(b)]


def button_offset(marker):
    return [BUTTON_OUT * (1 if marker[0] > 0 else -1), BUTTON_UP]


def under_button(p, marker):
    dx, dz = button_offset(marker)
    return (abs(p[0] - marker[0] - dx) < BUTTON_HALF_W + 3
            and abs(p[1] - marker[1] - dz) < BUTTON_HALF_D + 3)


def in_strait(p, margin):
    return any(abs(p[1] - z) < STRAIT_HALF + margin for _, z in STRAITS)


def free_spot(p, marker, markers, roads, taken, gap, half=0.0):
    """Whether a thing reaching `half` from p stands clear of the buttons, the city's square,
    the roads and the things already placed."""
    if abs(p[0]) > HALF_WIDTH - 22 or in_strait(p, 6 + half):
        return False
    if any(under_button(p, m) for m in markers):
        return False
    if dist(p, marker) < PLAZA + 2 + half:
        return False
    if any(dist_to_polyline(p, r) < ROAD_CLEAR + half for r in roads):
        return False
    return all(dist(p, q) >= gap for q in taken)


def landmarks_for(city, marker, markers, roads, rng):
    out, taken = [], []
    for name_kind in city["attractions"]:
        kind, name = name_kind
        w = r1(7.5 + rng.random() * 3)
        for _ in range(600):
            a = rng.random() * 2 * math.pi
            r = PLAZA + 6 + rng.random() * 14
            p = (marker[0] + math.cos(a) * r, marker[1] + math.sin(a) * r * 0.8)
            if free_spot(p, marker, markers, roads, taken, w + 5, w / 2):
                break
        else:
            raise SystemExit("no room for %s in %s" % (name, city["name"]))
        taken.append(p)
        out.append({"name": name, "kind": kind, "at": [r1(p[0]), r1(p[1])],
                    "size": [w, r1(w * (0.8 + rng.random() * 0.3))],
                    "height": r1(8 + rng.random() * 6)})
    return out, taken


def trees_for(marker, markers, roads, landmarks, rng):
    trees, taken = [], list(landmarks)
    for i in range(TREES_PER_CITY):
        for _ in range(600):
            a = rng.random() * 2 * math.pi
            r = PLAZA + 10 + rng.random() * 22
            p = (marker[0] + math.cos(a) * r, marker[1] + math.sin(a) * r * 0.9)
            if free_spot(p, marker, markers, roads, taken, 6.5):
                break
        else:
            raise SystemExit("no room for tree %d near %s" % (i, marker))
        taken.append(p)
        trees.append({"at": [r1(p[0]), r1(p[1])], "size": r1(2.4 + rng.random() * 1.4),
                      "pine": rng.random() < 0.4})
    # Popped one by one from the city outwards.
    trees.sort(key=lambda t: dist(t["at"], marker))
    return trees


# ---------------------------------------------------------------------------------------------
# Land and sea


def wiggle(z, phases):
    return sum(a * math.sin(z / w + ph) for (a, w), ph in zip(((3.0, 37.0), (2.0, 17.0),
                                                               (1.2, 7.0)), phases))


def coast_x(z, side, things, phases, bays):
    """The coast's distance from the middle at depth z on one side (-1 left, 1 right): near the
    screen's edge, deeper in where a bay is, and never nearer than COAST_CLEAR to the things of
    the cities on that side."""
    reach = HALF_WIDTH - 10 + wiggle(z, phases)
    for zc, depth, width in bays:
        reach -= depth * math.exp(-((z - zc) / width) ** 2)
    for p in things:
        if p[0] * side > 0 and abs(p[1] - z) < 14:
            reach = max(reach, abs(p[0]) + COAST_CLEAR)
    return min(reach, HALF_WIDTH + 6)


def land_masses(things, rng):
    phases = {s: [rng.random() * 6.28 for _ in range(3)] for s in (-1, 1)}
    bays = {-1: [], 1: []}
    depths = city_depths()
    for k in range(11):
        # A bay beside the road between two cities, on the side the next city leaves free.
        side = -1 if k % 2 == 1 else 1
        zc = (depths[k] + depths[k + 1]) / 2 + 22
        if not in_strait((0, zc), 26):
            bays[side].append((zc, 22 + rng.random() * 14, 12 + rng.random() * 6))
    edges = [NEAR + 24] + [e for _, z in STRAITS for e in (z - STRAIT_HALF, z + STRAIT_HALF)] \
        + [FAR - 60]
    edge_phases = [[rng.random() * 6.28 for _ in range(3)] for _ in edges]
    masses = []
    for m in range(len(edges) // 2):
        z0, z1 = edges[2 * m], edges[2 * m + 1]
        steps = max(2, int((z1 - z0) / 8))
        left = [(-coast_x(z0 + (z1 - z0) * i / steps, -1, things, phases[-1], bays[-1]),
                 z0 + (z1 - z0) * i / steps) for i in range(steps + 1)]
        right = [(coast_x(z1 - (z1 - z0) * i / steps, 1, things, phases[1], bays[1]),
                  z1 - (z1 - z0) * i / steps) for i in range(steps + 1)]
        # Across the top from the left coast to the right one, and back along the bottom.
        x0, x1 = left[-1][0], right[0][0]
        top = [(x0 + (x1 - x0) * i / 12, z1 + wiggle(i * 9.0, edge_phases[2 * m + 1]) * 0.6)
               for i in range(1, 12)]
        x0, x1 = right[-1][0], left[0][0]
        bottom = [(x0 + (x1 - x0) * i / 12, z0 + wiggle(i * 9.0, edge_phases[2 * m]) * 0.6)
                  for i in range(1, 12)]
        poly = left + top + right + bottom
        masses.append([[r1(x), r1(z)] for x, z in poly])
    return masses


def blob(centre, rx, rz, rng, n=10):
    poly = []
    for i in range(n):
        a = 2 * math.pi * i / n
        r = 0.8 + rng.random() * 0.35
        poly.append([r1(centre[0] + math.cos(a) * rx * r), r1(centre[1] + math.sin(a) * rz * r)])
    return poly


def open_country(p, reach, markers, roads, things):
    """Whether a blob of this reach about p keeps clear of the cities, roads and coasts."""
    if abs(p[0]) > HALF_WIDTH - 22 - reach or in_strait(p, reach + 10):
        return False
    if p[1] < NEAR + 60 + reach or p[1] > FAR - 80 - reach:
        return False
    if any(dist(p, q) < reach + 8 for q in things):
        return False
    if any(under_button(p, m) or dist(p, m) < reach + 30 for m in markers):
        return False
    return all(dist_to_polyline(p, r) > reach + 8 for r in roads)


def inside(p, poly):
    x, z = p
    hit = False
    for i in range(len(poly)):
        (x1, z1), (x2, z2) = poly[i], poly[(i + 1) % len(poly)]
        if (z1 > z) != (z2 > z) and x < x1 + (z - z1) * (x2 - x1) / (z2 - z1):
            hit = not hit
    return hit


def scenery(markers, roads, things, land, rng):
    """Woods and small lakes in the open country between the cities."""
    woods, lakes, taken = [], [], []
    for _ in range(2400):
        p = ((rng.random() * 2 - 1) * (HALF_WIDTH - 20), NEAR + rng.random() * (FAR - NEAR))
        lake = rng.random() < 0.2 and len(lakes) < 8
        rx, rz = (7 + rng.random() * 5, 5 + rng.random() * 3) if lake else \
            (9 + rng.random() * 7, 7 + rng.random() * 5)
        reach = max(rx, rz)
        if not open_country(p, reach, markers, roads, things + taken):
            continue
        if any(dist(p, q) < reach + 22 for q in taken):
            continue
        shape = blob(p, rx, rz, rng)
        # On the land, with the beach all round.
        ring = [(x + dx, z + dz) for x, z in shape for dx, dz in ((6, 0), (-6, 0), (0, 6), (0, -6))]
        if not all(any(inside(q, poly) for poly in land) for q in ring):
            continue
        taken.append(p)
        (lakes if lake else woods).append(shape)
    return woods, lakes


def sea_routes():
    routes = []
    for _, z in STRAITS:
        routes.append([[-130.0, r1(z - 4)], [-40.0, r1(z - 5)], [40.0, r1(z - 3)],
                       [130.0, r1(z - 4)]])
        routes.append([[130.0, r1(z + 4)], [40.0, r1(z + 5)], [-40.0, r1(z + 3)],
                       [-130.0, r1(z + 4)]])
    for side in (-1, 1):
        routes.append([[side * 103.0, -40.0], [side * 104.0, 500.0], [side * 103.0, 1000.0],
                       [side * 104.0, 1540.0]])
    routes.append([[-130.0, 1468.0], [0.0, 1472.0], [130.0, 1468.0]])
    return routes


# ---------------------------------------------------------------------------------------------
# Output


def build():
    rng = random.Random(SEED)
    markers = city_markers(rng)
    road_controls = [road_points(markers[k], markers[k + 1]) for k in range(11)]
    roads = [catmull_rom_open(r) for r in road_controls]
    cities, things = [], []
    for k, city in enumerate(CITIES):
        landmarks, spots = landmarks_for(city, markers[k], markers, roads, rng)
        trees = trees_for(markers[k], markers, roads, spots, rng)
        cities.append({"id": k, "at": list(markers[k]), "button": button_offset(markers[k]),
                       "trees": trees, "landmarks": landmarks})
        things += [markers[k]] + spots + [tuple(t["at"]) for t in trees]
        m = markers[k]
        bx, bz = button_offset(m)
        things += [(m[0] + bx + dx * BUTTON_HALF_W, m[1] + bz) for dx in (-1, 1)]
    for r in roads:
        things += r
    land = land_masses(things, rng)
    woods, lakes = scenery(markers, roads, things, land, rng)
    return {
        "bounds": {"left": -HALF_WIDTH, "right": HALF_WIDTH, "near": NEAR, "far": FAR},
        "palette": PALETTE,
        "camera": {"maxDepth": r1(FAR - LENS - VIEW_HALF)},
        "flightHeight": 24.0,
        "land": land,
        "forests": woods,
        "lakes": lakes,
        "cities": cities,
        "roads": [{"from": k, "to": k + 1, "points": road_controls[k]} for k in range(11)],
        "seaRoutes": sea_routes(),
    }


def dump(data):
    """JSON with one line per polygon, city part or road, so that diffs stay readable."""
    def compact(v):
        return json.dumps(v, separators=(", ", ": "))

    def rows(items, indent="    "):
        return ",".join("\n" + indent + compact(i) for i in items)

    out = ["{", '  "bounds": %s,' % compact(data["bounds"]),
           '  "palette": %s,' % compact(data["palette"]),
           '  "camera": %s,' % compact(data["camera"]),
           '  "flightHeight": %s,' % compact(data["flightHeight"]),
           '  "land": [%s],' % rows(data["land"]),
           '  "lakes": [%s],' % rows(data["lakes"]),
           '  "forests": [%s],' % rows(data["forests"]),
           '  "cities": [']
    for k, c in enumerate(data["cities"]):
        out += ["    {",
                '      "id": %d, "at": %s, "button": %s,' % (c["id"], compact(c["at"]),
                                                           compact(c["button"])),
                '      "landmarks": [%s],' % rows(c["landmarks"], "        "),
                '      "trees": [%s]' % rows(c["trees"], "        "),
                "    }" + ("," if k < len(data["cities"]) - 1 else "")]
    out += ["  ],", '  "roads": [%s],' % rows(data["roads"]),
            '  "seaRoutes": [%s]' % rows(data["seaRoutes"]), "}"]
    return "\n".join(out) + "\n"


def main():
    if len(sys.argv) != 2:
        sys.exit(__doc__)
    folder = sys.argv[1]
    os.makedirs(folder, exist_ok=True)
    data = build()
    path = os.path.join(folder, "map.json")
    with open(path, "w") as f:
        f.write(dump(data))
    print("%s: %d land masses, %d lakes, %d woods, %d trees, %d landmarks, %d sea routes" % (
        path, len(data["land"]), len(data["lakes"]), len(data["forests"]),
        sum(len(c["trees"]) for c in data["cities"]),
        sum(len(c["landmarks"]) for c in data["cities"]), len(data["seaRoutes"])))


if __name__ == "__main__":
    main()
