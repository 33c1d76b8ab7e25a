#!/usr/bin/env python3
"""Writes the four maps as data/maps/<name>.json.

Every map is a list of boxes (y up, metres; ground tops at y = 0 unless raised) with the
surface material the bullets read, plus spawn points, team groups, flag bases, the play
area and the overview camera. Run from the repository root; the script checks that every
spawn point stands on a surface and has room around it before writing.
"""

import json
import math
import os

LOW_COVER = 1.0     # crouch behind it
HIGH_COVER = 2.4    # stand behind it
STEP_RISE = 0.2     # below the character's step offset of 0.3
STEP_RUN = 0.3
SPAWN_CLEARANCE = 2.0  # the spawn offset of up to 1 m plus the capsule's radius, and a margin


def r(v):
    return round(v, 3)


class Map:
    def __init__(self, name, half_x, half_z):
        self.name = name
        self.half_x, self.half_z = half_x, half_z
        self.blocks = []
        self.spawns = []
        self.groups = {"RGF": [], "Marines": []}
        self.flags = {}

    # --- geometry

    def box(self, x, bottom, z, sx, sy, sz, surface=None, yaw=0.0, pitch=0.0):
        block = {"position": [r(x), r(bottom + sy / 2), r(z)], "size": [r(sx), r(sy), r(sz)]}
        if yaw or pitch:
            block["rotation"] = [r(pitch), r(yaw), 0]
        if surface:
            block["surface"] = surface
        self.blocks.append(block)

    def slab(self, x0, z0, x1, z1, top=0.0, thickness=1.0, surface="Concrete"):
        self.box((x0 + x1) / 2, top - thickness, (z0 + z1) / 2, abs(x1 - x0), thickness, abs(z1 - z0), surface)

    def wall(self, x0, z0, x1, z1, height, thickness=0.4, bottom=0.0, surface="Concrete"):
        """An axis-aligned wall from (x0, z0) to (x1, z1)."""
        sx = abs(x1 - x0) if x0 != x1 else thickness
        sz = abs(z1 - z0) if z0 != z1 else thickness
        self.box((x0 + x1) / 2, bottom, (z0 + z1) / 2, sx, height, sz, surface)

    def perimeter(self, height=10.0):
        hx, hz = self.half_x, self.half_z
        self.wall(-hx, -hz, hx, -hz, height, 1.0)
        self.wall(-hx, hz, hx, hz, height, 1.0)
        self.wall(-hx, -hz, -hx, hz, height, 1.0)
        self.wall(hx, -hz, hx, hz, height, 1.0)

    def building(self, x, z, sx, sz, height, surface="Concrete"):
        self.box(x, 0, z, sx, height, sz, surface)

    def stairs(self, x, z, width, steps, direction, bottom=0.0, surface="Concrete"):
        """Solid steps rising along `direction` ('+x', '-x', '+z', '-z'); (x, z) is the
        middle of the foot of the first step."""
        dx, dz = {"+x": (1, 0), "-x": (-1, 0), "+z": (0, 1), "-z": (0, -1)}[direction]
        for i in range(steps):
            along = (i + 0.5) * STEP_RUN
            height = (i + 1) * STEP_RISE
            sx, sz = (STEP_RUN, width) if dx else (width, STEP_RUN)
            self.box(x + dx * along, bottom, z + dz * along, sx, height, sz, surface)
        return steps * STEP_RUN

    def ramp(self, x, z, length, width, rise, direction, bottom=0.0, surface="Concrete", thickness=0.4):
        """A tilted board whose top runs from (x, bottom, z) up to `rise` higher, `length`
        further along `direction`."""
        yaw = {"+z": 0.0, "+x": 90.0, "-z": 180.0, "-x": -90.0}[direction]
        slope = math.atan2(rise, length)
        # Middle of the top face, then down by half the thickness along the face normal.
        local_y = bottom + rise / 2 - math.cos(slope) * thickness / 2
        local_z = length / 2 + math.sin(slope) * thickness / 2
        psi = math.radians(yaw)
        cx, cz = x + local_z * math.sin(psi), z + local_z * math.cos(psi)
        span = math.hypot(length, rise)
        self.blocks.append({
            "position": [r(cx), r(local_y), r(cz)],
            "size": [r(width), r(thickness), r(span)],
            "rotation": [r(-math.degrees(slope)), r(yaw), 0],
            "surface": surface,
        })

    # --- props

    def crate(self, x, z, size=1.2, bottom=0.0, surface="Wood"):
        self.box(x, bottom, z, size, size, size, surface)

    def boxes(self, x, z, bottom=0.0):
        self.box(x, bottom, z, 0.8, 0.6, 0.6, "Cardboard")
        self.box(x + 0.1, bottom + 0.6, z, 0.6, 0.5, 0.5, "Cardboard")

    def barrier(self, x, z, length=3.0, axis="x"):
        sx, sz = (length, 0.6) if axis == "x" else (0.6, length)
        self.box(x, 0, z, sx, LOW_COVER, sz, "Concrete")

    def car(self, x, z, axis="x", bottom=0.0):
        sx, sz = (4.4, 1.8) if axis == "x" else (1.8, 4.4)
        self.box(x, bottom, z, sx, 1.5, sz, "Metal")

    def container(self, x, z, axis="x", bottom=0.0):
        sx, sz = (6.1, 2.44) if axis == "x" else (2.44, 6.1)
        self.box(x, bottom, z, sx, 2.6, sz, "Metal")

    def dumpster(self, x, z):
        self.box(x, 0, z, 2.0, 1.3, 1.2, "Metal")

    def hedge(self, x, z, sx, sz):
        self.box(x, 0, z, sx, 1.2, sz)  # untagged

    # --- match data

    def spawn(self, team, x, z, y=0.0):
        self.groups[team].append(len(self.spawns))
        self.spawns.append([r(x), r(y), r(z)])

    def to_json(self, spawn_distance, camera, play_area_height=60.0, inset=2.0):
        return {
            "name": self.name,
            "spawnDistance": {"minimum": spawn_distance[0], "maximum": spawn_distance[1]},
            "playArea": {"center": [0, play_area_height / 2 - 5, 0],
                          "size": [2 * (self.half_x - inset), play_area_height, 2 * (self.half_z - inset)]},
            "overviewCamera": camera,
            "flagBases": [{"team": team, "position": pos} for team, pos in self.flags.items()],
            "spawnPoints": self.spawns,
            "spawnGroups": [{"team": team, "points": points} for team, points in self.groups.items()],
            "blocks": self.blocks,
        }


# --- checks


def aabb(block):
    (x, y, z), (sx, sy, sz) = block["position"], block["size"]
    pitch, yaw, _ = block.get("rotation", [0, 0, 0])
    if not pitch and not yaw:
        return (x - sx / 2, y - sy / 2, z - sz / 2), (x + sx / 2, y + sy / 2, z + sz / 2)
    corners = []
    p, q = math.radians(pitch), math.radians(yaw)
    for cx in (-sx / 2, sx / 2):
        for cy in (-sy / 2, sy / 2):
            for cz in (-sz / 2, sz / 2):
                y1, z1 = cy * math.cos(p) - cz * math.sin(p), cy * math.sin(p) + cz * math.cos(p)
                x2, z2 = cx * math.cos(q) + z1 * math.sin(q), -cx * math.sin(q) + z1 * math.cos(q)
                corners.append((x + x2, y + y1, z + z2))
    return tuple(min(c[i] for c in corners) for i in range(3)), tuple(max(c[i] for c in corners) for i in range(3))


def check_standing_room(m, point, what):
    x, y, z = point
    lo_box = (x - SPAWN_CLEARANCE, y + 0.05, z - SPAWN_CLEARANCE)
    hi_box = (x + SPAWN_CLEARANCE, y + 2.3, z + SPAWN_CLEARANCE)
    ground = False
    for i, block in enumerate(m.blocks):
        lo, hi = aabb(block)
        if all(lo[k] < hi_box[k] and hi[k] > lo_box[k] for k in range(3)):
            raise SystemExit(f"{m.name}: {what} {point} is crowded by blocks[{i}] {block}")
        if lo[0] <= x <= hi[0] and lo[2] <= z <= hi[2] and y - 0.3 <= hi[1] <= y + 0.001:
            ground = True
    if not ground:
        raise SystemExit(f"{m.name}: {what} {point} has no ground under it")


def check(m):
    for i, point in enumerate(m.spawns):
        check_standing_room(m, point, f"spawnPoints[{i}]")
    for team, point in m.flags.items():
        check_standing_room(m, point, f"flag base {team}")


# --- the maps


def urban():
    """Streets between city blocks: a 3 by 3 grid of blocks of buildings, with a
    courtyard in the middle block, alleys, parked cars and a loading dock."""
    m = Map("Urban", 80, 80)
    m.slab(-80, -80, 80, 80)
    m.perimeter()
    centres = (-52, 0, 52)
    for bx in centres:
        for bz in centres:
            m.slab(bx - 20, bz - 20, bx + 20, bz + 20, top=0.15, thickness=0.15)  # kerbed pavement
            if (bx, bz) == (0, 0):
                continue
            seed = (bx * 7 + bz * 3) % 5
            if seed % 2 == 0:
                m.building(bx - 9, bz - 9, 16, 16, 12 + seed * 4)
                m.building(bx + 9, bz - 9, 16, 16, 8 + seed * 2, "Metal" if seed == 4 else "Concrete")
                m.building(bx - 9, bz + 9, 16, 16, 18)
                m.building(bx + 9, bz + 9, 16, 16, 10 + seed * 3)
            else:
                m.building(bx, bz - 8, 34, 16, 14 + seed * 3)
                m.building(bx - 9, bz + 9, 16, 14, 9)
                m.building(bx + 9, bz + 9, 16, 14, 22)
    # Middle block: a courtyard with a low shop whose roof is reached by stairs, and cover.
    m.building(-8, -8, 14, 10, 3.0)
    m.stairs(-3.5, 1.2, 2.0, 14, "-z", bottom=0.15)  # up to the shop's roof
    for x0, z0, x1, z1 in ((-15, -13, -1, -13), (-15, -13, -15, -3), (-1, -13, -1, -3)):
        m.wall(x0, z0, x1, z1, LOW_COVER, 0.3, bottom=3.0)  # roof parapet
    m.building(9, 9, 8, 8, 6.0, "Wood")
    for x, z in ((3, -8), (-9, 9), (15, -3)):
        m.crate(x, z)
    m.boxes(4, 12)
    m.hedge(-6, 4, 6, 1)
    m.barrier(6, 2, 4, "z")
    # Loading dock with a ramp, and a container left in the street.
    m.box(10, 0, -12, 8, 1.2, 6, "Concrete")
    m.ramp(10, -1, 8, 3, 1.05, "-z", bottom=0.15)
    m.container(38, -28, "x")
    # Street furniture: cars, dumpsters, barriers, crates, kept off the spawn spots.
    for x, z, axis in ((-44, -26, "x"), (-10, 27, "x"), (20, -26, "x"), (46, 29, "x"), (-27, -44, "z"),
                       (28, 10, "z"), (-29, 45, "z"), (29, -52, "z"), (-75, -40, "z"), (75, 40, "z")):
        m.car(x, z, axis)
    for x, z in ((-40, 24), (40, -24), (-60, -24), (60, 24), (-22, 70), (22, -70)):
        m.dumpster(x, z)
    for x, z, axis in ((-26, 10, "z"), (26, -10, "z"), (-10, -26, "x"), (10, 26, "x"), (-60, 27, "x"), (60, -27, "x")):
        m.barrier(x, z, 3.0, axis)
    for x, z in ((-72, 10), (72, -10), (-36, -72), (36, 72)):
        m.crate(x, z)
        m.boxes(x + 2, z + 1.5)
    # RGF in the west, Marines in the east.
    for x, z in ((-75, -60), (-75, -20), (-75, 20), (-75, 60), (-26, -60), (-26, 60), (-52, -26), (-52, 26)):
        m.spawn("RGF", x, z)
        m.spawn("Marines", -x, -z)
    m.flags = {"RGF": [-75.0, 0.0, 0.0], "Marines": [75.0, 0.0, 0.0]}
    check(m)
    return m.to_json((60, 180), {"position": [-70, 55, -70], "pitch": 35, "yaw": 45})


def downtown():
    """A square in the city centre: a fountain, planters, kiosks, a stage and a raised
    terrace inside a ring road, with tall buildings around."""
    m = Map("Downtown", 70, 70)
    m.slab(-70, -70, 70, 70)
    m.perimeter(12)
    m.slab(-30, -30, 30, 30, top=0.15, thickness=0.15)  # the square's paving
    # Fountain: a low basin with a column.
    for x0, z0, x1, z1 in ((-4, -4, 4, -4), (-4, 4, 4, 4), (-4, -4, -4, 4), (4, -4, 4, 4)):
        m.wall(x0, z0, x1, z1, 0.8, 0.5, bottom=0.15)
    m.box(0, 0.15, 0, 2, 3, 2, "Concrete")
    # Planters and benches as low cover, kiosks as high cover.
    for x, z in ((-12, -12), (12, -12), (-12, 12), (12, 12), (-20, 0), (20, 0), (0, -20)):
        m.box(x, 0.15, z, 3, LOW_COVER, 1.2, "Concrete")
    for x, z in ((-8, -18), (8, -18), (-18, 8), (18, -8)):
        m.box(x, 0.15, z, 2, 0.5, 0.6, "Wood")
    for x, z in ((-22, -22), (22, -22), (-22, 14), (22, 14)):
        m.box(x, 0.15, z, 3, 2.6, 2.5, "Wood")
    m.boxes(-19, -22)
    m.boxes(19, -21)
    # Stage on the south side with stairs at both ends.
    m.box(0, 0.15, -26, 12, 0.85, 5, "Wood")
    m.stairs(-7.2, -26, 2.0, 4, "+x", bottom=0.15, surface="Wood")
    m.stairs(7.2, -26, 2.0, 4, "-x", bottom=0.15, surface="Wood")
    m.box(0, 1.0, -28, 12, HIGH_COVER, 0.3, "Wood")  # back wall of the stage
    # Raised terrace on the north side: stairs in the middle, ramps at the ends.
    m.box(0, 0.15, 25, 60, 1.0, 10, "Concrete")
    m.stairs(0, 18.5, 8, 5, "+z", bottom=0.15)
    m.ramp(-24, 12, 8, 4, 1.0, "+z", bottom=0.15)
    m.ramp(24, 12, 8, 4, 1.0, "+z", bottom=0.15)
    m.wall(-30, 29.8, 30, 29.8, LOW_COVER, 0.4, bottom=1.15)
    # Ring road with cars, a bus shelter and barriers.
    for x, z, axis in ((-36, -26, "z"), (36, 24, "z"), (-10, -36, "x"), (14, 36, "x"), (36, -40, "z"), (-40, 36, "x")):
        m.car(x, z, axis)
    m.box(-36, 0, 10, 1.5, 2.6, 5, "Metal")  # bus shelter, closed on the back
    for x, z, axis in ((36, 8, "z"), (-24, -36, "x"), (24, -36, "x"), (10, 38, "x")):
        m.barrier(x, z, 3.0, axis)
    # Buildings around the ring road, with alleys between them.
    for i, offset in enumerate((-52, -20, 14, 48)):
        width = 26 if i in (1, 2) else 30
        m.building(offset, -57, width, 24, 20 + i * 6)
        m.building(-offset, 57, width, 24, 32 - i * 4)
        m.building(-57, -offset, 24, width, 16 + i * 5, "Metal" if i == 3 else "Concrete")
        m.building(57, offset, 24, width, 26 + (i % 2) * 10)
    for x, z in ((-44, -44), (44, 44)):
        m.dumpster(x, z)
    for x, z in ((-38, -2), (-36, -32), (-32, 38), (-2, -38), (-38, 28), (-28, -38), (-38, -16), (-16, 38)):
        m.spawn("RGF", x, z)
        m.spawn("Marines", -x, -z)
    m.flags = {"RGF": [-38.0, 0.0, 18.0], "Marines": [38.0, 0.0, -18.0]}
    check(m)
    return m.to_json((50, 160), {"position": [0, 45, -62], "pitch": 40, "yaw": 0})


def capital():
    """The government quarter: two wide avenues crossing at a monument, with large
    buildings on raised terraces, colonnades and grand stairs."""
    m = Map("Capital", 100, 100)
    m.slab(-100, -100, 100, 100)
    m.perimeter(12)
    # Monument: a stepped plinth on all sides and an obelisk.
    for i in range(5):
        side = 16 - 1.2 * i
        m.box(0, 0, 0, side, STEP_RISE * (i + 1), side, "Concrete")
    m.box(0, 1.0, 0, 3, 20, 3, "Concrete")
    # Four government buildings, each on a terrace with grand stairs and a colonnade.
    for sx in (-1, 1):
        for sz in (-1, 1):
            cx, cz = sx * 58, sz * 58
            front = cz - sz * 24  # terrace edge facing the east-west avenue
            m.box(cx, 0, cz - sz * 4, 64, 1.6, 40, "Concrete")          # terrace
            m.building(cx, cz + sz * 4, 56, 24, 22 + (sx + 1) * 3)      # main hall
            m.stairs(cx, front - sz * 2.4, 20, 8, "-z" if sz < 0 else "+z")
            for k in range(8):
                px = cx - 24.5 + k * 7
                if abs(px - cx) > 10.5:
                    m.box(px, 1.6, cz - sz * 20, 1.2, 8, 1.2, "Concrete")  # columns
            m.box(cx, 9.6, cz - sz * 18, 56, 1.0, 6, "Concrete")         # portico roof
            m.ramp(cx + sx * 27, front - sz * 12.8, 12.8, 3, 1.6, "+z" if sz > 0 else "-z")
            m.wall(cx - 24, front, cx - 10, front, 1.0, 0.4, bottom=1.6)   # balustrades
            m.wall(cx + 10, front, cx + 24, front, 1.0, 0.4, bottom=1.6)
    # Low walls and hedges along the avenues, checkpoints and parked trucks.
    for x in (-70, -40, 40, 70):
        m.wall(x - 8, -16, x + 8, -16, LOW_COVER, 0.5)
        m.wall(x - 8, 16, x + 8, 16, LOW_COVER, 0.5)
    for z in (-70, -40, 40, 70):
        m.hedge(-16, z, 1.0, 12)
        m.hedge(16, z, 1.0, 12)
    for x, z in ((-30, -6), (30, 6)):
        m.box(x, 0, z, 2.5, 2.6, 2.5, "Metal")  # checkpoint booth
        m.barrier(x, z + (4 if x < 0 else -4), 4, "x")
    for x, z, axis in ((-55, 8, "x"), (55, -8, "x"), (8, -60, "z"), (-8, 60, "z")):
        m.box(x, 0, z, 8 if axis == "x" else 2.5, 3.0, 2.5 if axis == "x" else 8, "Metal")  # trucks
    for x, z in ((-20, 10), (20, -10), (10, 22), (-10, -22)):
        m.box(x, 0, z, 2.5, 1.1, 1.0)  # sandbags, untagged
    m.crate(-88, 12)
    m.crate(88, -12)
    for x, z in ((-90, -8), (-90, 8), (-75, 0), (-65, -8), (-60, 22), (-80, 24), (-30, 22), (-45, -22)):
        m.spawn("RGF", x, z)
        m.spawn("Marines", -x, -z)
    m.flags = {"RGF": [-85.0, 0.0, 0.0], "Marines": [85.0, 0.0, 0.0]}
    check(m)
    return m.to_json((65, 200), {"position": [-80, 70, -80], "pitch": 38, "yaw": 45})


def overpass():
    """An elevated road over a street: the deck crosses the street on pillars, with ramps
    down at both ends and stairs from the street; warehouses line the street."""
    m = Map("Overpass", 90, 90)
    m.slab(-90, -90, 90, 90)
    m.perimeter(12)
    deck = 7.0
    m.slab(-8, -55, 8, 55, top=deck, thickness=1.0)  # the deck
    for z in range(-45, 46, 15):
        for x in (-6, 6):
            m.box(x, 0, z, 1.5, deck - 1.0, 1.5, "Concrete")  # pillars
    m.ramp(0, 55, 28, 16, -deck, "+z", bottom=deck)   # down to the north
    m.ramp(0, -55, 28, 16, -deck, "-z", bottom=deck)  # down to the south
    # Guard rails, open where the stairs arrive.
    for x in (-7.8, 7.8):
        m.wall(x, -55, x, -20, LOW_COVER, 0.4, bottom=deck)
        m.wall(x, 20, x, 55, LOW_COVER, 0.4, bottom=deck)
    m.wall(-7.8, -16, -7.8, 16, LOW_COVER, 0.4, bottom=deck)
    m.wall(7.8, -16, 7.8, 16, LOW_COVER, 0.4, bottom=deck)
    # Stairs from the street up to landings at the deck's edges.
    run = m.stairs(10, 30.5, 2.5, 35, "-z")
    m.slab(8, 30.5 - run - 3.5, 11.25, 30.5 - run, top=deck, thickness=0.5)
    run = m.stairs(-10, -30.5, 2.5, 35, "+z")
    m.slab(-11.25, -30.5 + run, -8, -30.5 + run + 3.5, top=deck, thickness=0.5)
    # Cars on the deck, jersey barriers as low cover.
    for x, z, axis in ((-3.5, -30, "z"), (3.5, 10, "z"), (-3.5, 36, "z")):
        m.car(x, z, axis, bottom=deck)
    for z in (-10, 26):
        m.box(0, deck, z, 0.6, LOW_COVER, 4, "Concrete")
    # The street below, with sidewalks, cars and barriers.
    m.slab(-90, -16, 90, -12, top=0.15, thickness=0.15)
    m.slab(-90, 12, 90, 16, top=0.15, thickness=0.15)
    for x, z in ((-40, -6), (25, 6), (-20, 7), (55, -7)):
        m.car(x, z, "x")
    for x in (-60, 40):
        m.barrier(x, 0, 4, "z")
    # Warehouses, containers and crates on both sides.
    for x in (-70, -40, 40, 70):
        m.building(x, -36, 22, 36, 10 + abs(x) / 10, "Metal")
        m.building(x, 36, 22, 36, 12, "Concrete")
    for x, z, axis in ((-22, -30, "z"), (-22, 30, "z"), (22, -40, "z"), (22, 26, "z")):
        m.container(x, z, axis)
    m.container(-22, -30, "z", bottom=2.6)
    for x, z in ((-18, -22), (18, 22), (-55, -8)):
        m.crate(x, z)
        m.boxes(x + 2, z)
    # RGF in the south, Marines in the north; some on the deck.
    for x, z, y in ((-80, -5, 0), (-60, -8, 0), (-30, -60, 0), (-50, -70, 0), (-15, -76, 0),
                    (20, -80, 0), (0, -45, deck), (0, -20, deck)):
        m.spawn("RGF", x, z, y)
        m.spawn("Marines", -x, -z, y)
    m.flags = {"RGF": [0.0, deck, -50.0], "Marines": [0.0, deck, 50.0]}
    check(m)
    return m.to_json((60, 200), {"position": [-60, 40, -60], "pitch": 30, "yaw": 45})


def write(path, data):
    """One block, spawn point or group per line: readable and small diffs."""
    lines = ["{"]
    items = list(data.items())
    for i, (key, value) in enumerate(items):
        comma = "," if i + 1 < len(items) else ""
        if isinstance(value, list) and value:
            lines.append(f'  "{key}": [')
            lines += [f"    {json.dumps(v)}{',' if j + 1 < len(value) else ''}" for j, v in enumerate(value)]
            lines.append(f"  ]{comma}")
        else:
            lines.append(f'  "{key}": {json.dumps(value)}{comma}')
    lines.append("}")
    with open(path, "w") as f:
        f.write("\n".join(lines) + "\n")


def main():
    os.makedirs("data/maps", exist_ok=True)
    for build in (urban, downtown, capital, overpass):
        data = build()
        write(f"data/maps/{data['name'].lower()}.json", data)
        print(f"{data['name']}: {len(data['blocks'])} blocks, {len(data['spawnPoints'])} spawn points")


if __name__ == "__main__":
    main()
