#!/usr/bin/env python3
"""Writes content/cities/city00.json .. city11.json: five wiggly loops per city sized for 20 to
40 s laps, their stations and tap targets, buildings beside the lines, water and parks.
Deterministic: the same files every run."""
import json, math, random, sys, os

SAMPLES = 8
X_MIN, X_MAX, Z_MIN, Z_MAX = -57.0, 57.0, -82.0, 74.0

def smooth(ctrl):
    n = len(ctrl); out = []
    for i in range(n):
        p0, p1, p2, p3 = ctrl[(i - 1) % n], ctrl[i], ctrl[(i + 1) % n], ctrl[(i + 2) % n]
        for k in range(SAMPLES):
            t = k / SAMPLES; t2 = t * t; t3 = t2 * t
            pt = []
            for a in range(2):
                pt.append(0.5 * (2 * p1[a] + (-p0[a] + p2[a]) * t + (2 * p0[a] - 5 * p1[a] + 4 * p2[a] - p3[a]) * t2
                                 + (-p0[a] + 3 * p1[a] - 3 * p2[a] + p3[a]) * t3))
            out.append(pt)
    return out

def length(loop):
    return sum(math.dist(loop[i], loop[(i + 1) % len(loop)]) for i in range(len(loop)))

def loop_points(rng, cx, cz, ax, az, n, lobes, wig, phase, rot):
    pts = []
    for k in range(n):
        th = 2 * math.pi * k / n
        r = 1 + wig * math.sin(lobes * th + phase)
        x, z = ax * r * math.cos(th), az * r * math.sin(th)
        c, s = math.cos(rot), math.sin(rot)
        pts.append([cx + x * c - z * s, cz + x * s + z * c])
    return pts

def fit_line(rng, target):
    for _ in range(40000):
        n = rng.randint(10, 14)
        lobes = rng.choice([2, 3, 4])
        wig = rng.uniform(0.06, 0.2)
        ax, az = rng.uniform(30, 55), rng.uniform(40, 75)
        cx, cz = rng.uniform(-10, 10), rng.uniform(-14, 8)
        pts = loop_points(rng, cx, cz, ax, az, n, lobes, wig, rng.uniform(0, 6.28), rng.uniform(-0.3, 0.3))
        L = length(smooth(pts))
        s = target / L
        pts = [[cx + (p[0] - cx) * s, cz + (p[1] - cz) * s] for p in pts]
        sm = smooth(pts)
        if all(X_MIN <= p[0] <= X_MAX and Z_MIN <= p[1] <= Z_MAX for p in sm):
            return pts, sm
    raise RuntimeError("no loop fits")

def dist_to_loops(x, z, loops):
    return min(math.dist((x, z), p) for lp in loops for p in lp)

NAMES = ["Meridian", "Ambergate", "Lotus Bay", "Harborline", "Verdant Hill", "Clockmoor",
         "Nova Spire", "Sunarch", "Kremlinsk", "Beaconport", "Twinreach", "Alpenfall"]
GROUNDS = ["#E9E4D8", "#F1E3CF", "#F3E1E6", "#DCEBEA", "#E6E1F0", "#DDEBDD",
           "#D9DEEC", "#F4E7C6", "#F0DCDD", "#DDE6EE", "#E2E8EF", "#E3EADF"]
WATER = ["#8CC8E8", "#86C3E0", "#93C9EA", "#6FB7D9", "#8FC2E6", "#7FC0D8",
         "#7FA8DE", "#8DC4E4", "#8FBBDC", "#6DB0DC", "#86BDE4", "#83BFD6"]
PARK = ["#A9D68D", "#B5D98C", "#A6D3A0", "#9DD0A2", "#B0D69A", "#95C98A",
        "#A2C9A8", "#BDD88A", "#A8D197", "#98CFA0", "#A5D2A4", "#9CCB8E"]
BUILD = ["#8E9BB3", "#B48A6A", "#A8798E", "#6F9CA6", "#8C7FB0", "#7FA07F",
         "#7483B0", "#B89A5E", "#A87A7A", "#6F8FAE", "#8596AE", "#869E7C"]
TOPS = ["#B9C7E6", "#F2C49B", "#F0B7CB", "#9ED8DD", "#C9B8F0", "#B7E0B0",
        "#AFC0F2", "#F5D58E", "#F2B6B0", "#A8CDEB", "#BFD3EA", "#C8DDB0"]
ACCENT = ["#E8533F", "#E98B2A", "#D64B7F", "#1E9AA8", "#7E57C2", "#2E9E6A",
          "#3F51B5", "#F2A900", "#C2185B", "#0288D1", "#00897B", "#558B2F"]
LINE_COLOURS = ["#E53935", "#1E88E5", "#43A047", "#FB8C00", "#8E24AA", "#00ACC1",
                "#F4511E", "#3949AB", "#C0CA33", "#D81B60", "#6D4C41", "#FDD835"]
LINE_NAMES = ["Red", "Blue", "Green", "Orange", "Violet", "Teal", "Coral", "Indigo",
              "Lime", "Rose", "Cocoa", "Sun"]
KINDS = ["Tower", "Stadium", "Dome", "Wheel", "Lighthouse", "Castle", "Arch", "Spire"]
ATTRACTION_NAMES = {"Tower": "Sky Tower", "Stadium": "City Stadium", "Dome": "Grand Dome",
                    "Wheel": "Big Wheel", "Lighthouse": "Old Lighthouse", "Castle": "Castle Hill",
                    "Arch": "Victory Arch", "Spire": "Glass Spire"}

def city(cid):
    rng = random.Random(1000 + cid)
    counts = rng.sample(range(4, 11), 5)
    colour_idx = rng.sample(range(len(LINE_COLOURS)), 5)
    reversed_tracks = set(rng.sample(range(5), rng.choice([1, 2])))
    lines, loops = [], []
    for t in range(5):
        target = rng.uniform(310, 430)
        pts, sm = fit_line(rng, target)
        n = len(pts)
        s = counts[t]
        start = rng.randrange(n)
        idx = sorted({int(round((start + i * n / s))) % n for i in range(s)})
        while len(idx) < s:
            idx = sorted(set(idx) | {rng.randrange(n)})
        taps = [[round(pts[i][0], 2), round(pts[i][1], 2), 5.0, 5.0] for i in range(0, n, 3)]
        ci = colour_idx[t]
        lines.append({"name": LINE_NAMES[ci] + " Line", "color": LINE_COLOURS[ci],
                      "reversed": t in reversed_tracks,
                      "points": [[round(p[0], 2), round(p[1], 2)] for p in pts],
                      "stations": idx, "tapTargets": taps})
        loops.append(sm)
    buildings, placed = [], []
    kinds = rng.sample(KINDS, rng.randint(2, 4))
    tries = 0
    while len(buildings) < 16 and tries < 20000:
        tries += 1
        attraction = len(buildings) % 5 == 3 and kinds
        w = rng.uniform(9, 12) if attraction else rng.uniform(5, 9)
        d = rng.uniform(9, 12) if attraction else rng.uniform(5, 9)
        x, z = rng.uniform(X_MIN + 4, X_MAX - 4), rng.uniform(Z_MIN + 4, Z_MAX - 6)
        if dist_to_loops(x, z, loops) < max(w, d) / 2 + 3.5:
            continue
        if any(abs(x - px) < (w + pw) / 2 + 1.5 and abs(z - pz) < (d + pd) / 2 + 1.5 for px, pz, pw, pd in placed):
            continue
        placed.append((x, z, w, d))
        b = {"footprint": [round(x, 2), round(z, 2), round(w, 2), round(d, 2)],
             "height": round(rng.uniform(14, 24) if attraction else rng.uniform(4, 14), 1)}
        if attraction:
            k = kinds.pop()
            b.update({"tag": "Attraction", "kind": k, "name": ATTRACTION_NAMES[k]})
        buildings.append(b)
    assert len(buildings) >= 12 and 2 <= sum(1 for b in buildings if "tag" in b) <= 4, (cid, len(buildings))
    water = []
    side = rng.choice(["left", "right", "bottom"])
    if side == "left":
        water.append([[-60, -100], [-46, -100], [-40, -30], [-47, 20], [-42, 100], [-60, 100]])
    elif side == "right":
        water.append([[60, -100], [45, -100], [41, -10], [47, 40], [43, 100], [60, 100]])
    else:
        water.append([[-60, -100], [60, -100], [60, -84], [10, -80], [-30, -86], [-60, -80]])
    parks = []
    for _ in range(2):
        px, pz, r = rng.uniform(-35, 35), rng.uniform(-50, 60), rng.uniform(6, 10)
        parks.append([[round(px + r * math.cos(a * math.pi / 4), 2), round(pz + r * 0.8 * math.sin(a * math.pi / 4), 2)] for a in range(8)])
    return {"id": cid, "name": NAMES[cid],
            "palette": {"ground": GROUNDS[cid], "water": WATER[cid], "park": PARK[cid],
                        "building": BUILD[cid], "buildingTop": TOPS[cid], "accent": ACCENT[cid]},
            "water": water, "parks": parks, "lines": lines, "buildings": buildings}

def main():
    out = sys.argv[1] if len(sys.argv) > 1 else "content/cities"
    os.makedirs(out, exist_ok=True)
    for cid in range(12):
        with open(os.path.join(out, "city%02d.json" % cid), "w") as f:
            json.dump(city(cid), f, indent=1)
            f.write("\n")

if __name__ == "__main__":
    main()
