# SPDX-License-Identifier: GPL-3.0-or-later
"""Builds Nuvi, the kitten, from nothing in headless Blender and saves it as a glTF binary.

    blender -b --factory-startup -P tools/make_nuvi_model.py -- assets/models/nuvi.glb

Blender axes: x is the kitten's left, -y its front, z up; the exporter turns this into glTF's
y-up with the kitten facing +z. Every part is a smooth primitive (ellipsoids, lathes, tubes, a
torus) skinned to one armature; the seven clips are baked frame by frame from small pose formulas,
with a two-bone leg solver so the feet stay planted.
"""

import math
import os
import sys

import bmesh
import bpy
from mathutils import Euler, Matrix, Quaternion, Vector

FPS = 30
WALK_SPEED = 1.75  # units per second the game moves the kitten while it walks
WALK_CYCLE = 0.4  # seconds per full stride of all four legs
WALK_CYCLES = 3  # strides per walk clip

# ---------------------------------------------------------------------------------------------
# Palette (sRGB hex, roughness); the exporter writes base colours as linear values.

MATERIALS = {
    "Fur": ("f7d9b6", 0.8),
    "Belly": ("fff5df", 0.8),
    "Paw": ("fff1da", 0.8),
    "Ear": ("d9b4df", 0.8),
    "Ear_Inner": ("f9c6ce", 0.8),
    "Eye": ("384e56", 0.35),
    "Eye_Highlight": ("ffffff", 0.3),
    "Blush": ("efb5b5", 0.8),
    "Nose": ("c68799", 0.6),
    "Mouth": ("875b70", 0.8),
    "Whisker": ("b99891", 0.8),
    "Muzzle": ("fff5df", 0.8),
    "Tail": ("e4c5e3", 0.8),
    "Tail_Tip": ("fff1da", 0.8),
    "Scarf_Custom": ("78c5b1", 0.8),
    "Crown": ("f5c64f", 0.45),
    "Crown_Gem": ("ef8fb4", 0.35),
    "Bow": ("f49ab9", 0.7),
    "Bow_Knot": ("e77fa3", 0.7),
}


def srgb_to_linear(c):
    return c / 12.92 if c <= 0.04045 else ((c + 0.055) / 1.055) ** 2.4


def linear_rgba(hex_colour):
    rgb = [int(hex_colour[i : i + 2], 16) / 255.0 for i in (0, 2, 4)]
    return tuple(srgb_to_linear(c) for c in rgb) + (1.0,)


def make_materials():
    made = {}
    for name, (hex_colour, roughness) in MATERIALS.items():
        mat = bpy.data.materials.new(name)
        mat.use_nodes = True
        bsdf = mat.node_tree.nodes["Principled BSDF"]
        bsdf.inputs["Base Color"].default_value = linear_rgba(hex_colour)
        bsdf.inputs["Roughness"].default_value = roughness
        mat.diffuse_color = linear_rgba(hex_colour)
        mat.roughness = roughness
        mat.use_backface_culling = True  # every part is a closed surface
        made[name] = mat
    return made


# ---------------------------------------------------------------------------------------------
# Proportions. A big round head (about half the height), a small round body, short legs.

HEAD_C = Vector((0.0, -0.40, 1.18))
HEAD_R = Vector((0.64, 0.52, 0.48))
BODY_C = Vector((0.0, 0.06, 0.50))
BODY_R = Vector((0.42, 0.50, 0.37))

LEG_X = 0.22
FRONT_Y = -0.28
BACK_Y = 0.30
HIP_Z = 0.48
FOOT_Z = 0.07  # height of the paw centre; the paw's sole touches z = 0
KNEE_OFFSET = 0.09

TAIL_POINTS = [
    Vector((0.0, 0.46, 0.50)),
    Vector((0.0, 0.72, 0.55)),
    Vector((0.0, 0.90, 0.73)),
    Vector((0.0, 0.95, 0.97)),
    Vector((0.0, 0.92, 1.14)),
]

EYE_X = 0.27
EYE_Z = 1.19
EYE_R = Vector((0.125, 0.07, 0.15))
MUZZLE_Z = 1.03
EYE_CLOSE_TILT = 0.4

EAR_X = 0.37
EAR_HEIGHT = 0.50
EAR_RADIUS = 0.2


def head_surface(x, z, inset=0.0):
    """Point on the front of the head at (x, z), pushed inwards by inset, and its normal."""
    u = x / HEAD_R.x
    w = (z - HEAD_C.z) / HEAD_R.z
    v = math.sqrt(max(0.0, 1.0 - u * u - w * w))
    point = Vector((x, HEAD_C.y - HEAD_R.y * v, z))
    normal = Vector((u / HEAD_R.x, -v / HEAD_R.y, w / HEAD_R.z)).normalized()
    return point - normal * inset, normal


def head_top(x, y_offset=0.0):
    u = x / HEAD_R.x
    w = y_offset / HEAD_R.y
    return HEAD_C.z + HEAD_R.z * math.sqrt(max(0.0, 1.0 - u * u - w * w))


def facing_frame(normal, up=Vector((0, 0, 1))):
    """Rotation whose -y axis points along normal, keeping +z as close to up as possible."""
    y_axis = -normal.normalized()
    z_axis = (up - up.dot(y_axis) * y_axis).normalized()
    x_axis = y_axis.cross(z_axis)
    return Matrix((x_axis, y_axis, z_axis)).transposed()


def rot(x=0.0, y=0.0, z=0.0):
    return Euler((x, y, z), "XYZ").to_matrix()


# ---------------------------------------------------------------------------------------------
# Mesh primitives: each returns (vertices, faces); faces are tuples of vertex indices.


def ellipsoid(centre, radii, rotation=None, segments=24, rings=14):
    rotation = rotation or Matrix.Identity(3)
    verts = [Vector((0, 0, -1))]
    for r in range(1, rings):
        phi = math.pi * r / rings - math.pi / 2
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            verts.append(Vector((math.cos(phi) * math.cos(theta), math.cos(phi) * math.sin(theta), math.sin(phi))))
    verts.append(Vector((0, 0, 1)))
    verts = [centre + rotation @ Vector((v.x * radii.x, v.y * radii.y, v.z * radii.z)) for v in verts]
    faces = []
    top = len(verts) - 1
    for s in range(segments):
        faces.append((0, 1 + (s + 1) % segments, 1 + s))
    for r in range(rings - 2):
        a = 1 + r * segments
        b = a + segments
        for s in range(segments):
            s2 = (s + 1) % segments
            faces.append((a + s, a + s2, b + s2, b + s))
    last = 1 + (rings - 2) * segments
    for s in range(segments):
        faces.append((last + s, last + (s + 1) % segments, top))
    return verts, faces


def lathe(profile, base, rotation, depth=1.0, segments=20):
    """Surface of revolution around local +z from (radius, height) pairs, bottom to top.
    Radius 0 at either end becomes a single pole. depth squashes the local y axis."""
    verts, faces, rings = [], [], []
    for radius, height in profile:
        if radius <= 1e-6:
            rings.append([len(verts)])
            verts.append(Vector((0, 0, height)))
            continue
        ring = []
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            ring.append(len(verts))
            verts.append(Vector((radius * math.cos(theta), radius * math.sin(theta) * depth, height)))
        rings.append(ring)
    for lower, upper in zip(rings, rings[1:]):
        if len(lower) == 1:
            for s in range(segments):
                faces.append((lower[0], upper[(s + 1) % segments], upper[s]))
        elif len(upper) == 1:
            for s in range(segments):
                faces.append((lower[s], lower[(s + 1) % segments], upper[0]))
        else:
            for s in range(segments):
                s2 = (s + 1) % segments
                faces.append((lower[s], lower[s2], upper[s2], upper[s]))
    return [base + rotation @ v for v in verts], faces


def smooth_path(points, samples_per_span=6):
    """Catmull-Rom curve through points."""
    pts = [points[0] * 2 - points[1]] + list(points) + [points[-1] * 2 - points[-2]]
    out = []
    for i in range(1, len(pts) - 2):
        p0, p1, p2, p3 = pts[i - 1], pts[i], pts[i + 1], pts[i + 2]
        for k in range(samples_per_span):
            t = k / samples_per_span
            out.append(
                0.5
                * (
                    2 * p1
                    + (-p0 + p2) * t
                    + (2 * p0 - 5 * p1 + 4 * p2 - p3) * t * t
                    + (-p0 + 3 * p1 - 3 * p2 + p3) * t * t * t
                )
            )
    out.append(points[-1].copy())
    return out


def tube(path, radii, segments=12, cap_start=True, cap_end=True, flatten=1.0):
    """Tube along path with one radius per path point, rounded caps; returns rings of faces too
    so callers can colour parts of it."""
    n = len(path)
    tangents = []
    for i in range(n):
        a = path[max(i - 1, 0)]
        b = path[min(i + 1, n - 1)]
        tangents.append((b - a).normalized())
    # parallel transport frame
    ref = Vector((1, 0, 0)) if abs(tangents[0].x) < 0.9 else Vector((0, 1, 0))
    normal = (ref - ref.dot(tangents[0]) * tangents[0]).normalized()
    frames = []
    for i, t in enumerate(tangents):
        if i > 0:
            normal = (normal - normal.dot(t) * t).normalized()
        frames.append((normal.copy(), t.cross(normal).normalized()))
    verts, faces, ring_of_face = [], [], []
    for i in range(n):
        nx, ny = frames[i]
        for s in range(segments):
            theta = 2 * math.pi * s / segments
            verts.append(path[i] + (nx * math.cos(theta) + ny * math.sin(theta) * flatten) * radii[i])
    for i in range(n - 1):
        a = i * segments
        b = a + segments
        for s in range(segments):
            s2 = (s + 1) % segments
            faces.append((a + s, a + s2, b + s2, b + s))
            ring_of_face.append(i)
    if cap_start:
        pole = len(verts)
        verts.append(path[0] - tangents[0] * radii[0] * 0.7)
        for s in range(segments):
            faces.append((pole, (s + 1) % segments, s))
            ring_of_face.append(0)
    if cap_end:
        pole = len(verts)
        verts.append(path[-1] + tangents[-1] * radii[-1] * 0.8)
        a = (n - 1) * segments
        for s in range(segments):
            faces.append((a + s, a + (s + 1) % segments, pole))
            ring_of_face.append(n - 1)
    return verts, faces, ring_of_face


def torus(centre, rotation, major_x, major_y, minor, segments=40, sides=12):
    verts, faces = [], []
    for i in range(segments):
        a = 2 * math.pi * i / segments
        c = Vector((math.cos(a) * major_x, math.sin(a) * major_y, 0))
        out = Vector((math.cos(a) * major_y, math.sin(a) * major_x, 0)).normalized()
        for j in range(sides):
            b = 2 * math.pi * j / sides
            verts.append(centre + rotation @ (c + out * math.cos(b) * minor + Vector((0, 0, math.sin(b) * minor))))
    for i in range(segments):
        i2 = (i + 1) % segments
        for j in range(sides):
            j2 = (j + 1) % sides
            faces.append((i * sides + j, i2 * sides + j, i2 * sides + j2, i * sides + j2))
    return verts, faces


# ---------------------------------------------------------------------------------------------
# Parts: geometry, one material per face, and the bones that move it.


class Part:
    def __init__(self, verts, faces, material, bones, face_materials=None):
        self.verts = verts
        self.faces = faces
        self.material = material
        self.face_materials = face_materials  # optional material name per face
        self.bones = bones if isinstance(bones, (list, tuple)) else [bones]


def segment_distance(p, a, b):
    ab = b - a
    t = max(0.0, min(1.0, (p - a).dot(ab) / ab.length_squared))
    return (p - (a + ab * t)).length


def vertex_weights(part, bone_segments):
    """Weights from the distance to each candidate bone, at most four, summing to one."""
    if len(part.bones) == 1:
        return [[(part.bones[0], 1.0)] for _ in part.verts]
    result = []
    for v in part.verts:
        ws = []
        for name in part.bones:
            a, b = bone_segments[name]
            d = segment_distance(v, a, b)
            ws.append((name, 1.0 / (d + 0.03) ** 4))
        ws.sort(key=lambda nw: -nw[1])
        ws = ws[:4]
        total = sum(w for _, w in ws)
        ws = [(n, w / total) for n, w in ws if w / total > 0.01]
        total = sum(w for _, w in ws)
        result.append([(n, w / total) for n, w in ws])
    return result


def build_object(name, parts, materials, armature, bone_segments):
    verts, faces, face_mats, weights = [], [], [], []
    for part in parts:
        offset = len(verts)
        verts.extend(part.verts)
        faces.extend(tuple(i + offset for i in f) for f in part.faces)
        if part.face_materials:
            face_mats.extend(part.face_materials)
        else:
            face_mats.extend([part.material] * len(part.faces))
        weights.extend(vertex_weights(part, bone_segments))
    mesh = bpy.data.meshes.new(name)
    mesh.from_pydata([tuple(v) for v in verts], [], faces)
    slot_names = []
    for m in face_mats:
        if m not in slot_names:
            slot_names.append(m)
    for m in slot_names:
        mesh.materials.append(materials[m])
    mesh.polygons.foreach_set("material_index", [slot_names.index(m) for m in face_mats])
    mesh.polygons.foreach_set("use_smooth", [True] * len(faces))
    mesh.validate()
    bm = bmesh.new()
    bm.from_mesh(mesh)
    bmesh.ops.recalc_face_normals(bm, faces=bm.faces)
    bm.to_mesh(mesh)
    bm.free()
    mesh.update()
    obj = bpy.data.objects.new(name, mesh)
    bpy.context.scene.collection.objects.link(obj)
    obj.parent = armature
    groups = {}
    for i, vw in enumerate(weights):
        for bone, w in vw:
            if bone not in groups:
                groups[bone] = obj.vertex_groups.new(name=bone)
            groups[bone].add([i], w, "REPLACE")
    mod = obj.modifiers.new("Armature", "ARMATURE")
    mod.object = armature
    return obj


# ---------------------------------------------------------------------------------------------
# Skeleton


def leg_names():
    return ["FL", "FR", "BL", "BR"]


def leg_rest(leg):
    side = 1.0 if leg[1] == "L" else -1.0
    front = leg[0] == "F"
    y = FRONT_Y if front else BACK_Y
    # front elbows point back, hind knees forward
    knee_dir = 1.0 if front else -1.0
    hip = Vector((side * LEG_X, y, HIP_Z))
    knee = Vector((side * LEG_X, y + knee_dir * KNEE_OFFSET, (HIP_Z + FOOT_Z) / 2))
    foot = Vector((side * LEG_X, y, FOOT_Z))
    return hip, knee, foot, knee_dir


def ear_frame(side):
    """Ears lean outwards and a little forwards."""
    return rot(x=0.10, y=side * 0.32)


def ear_rest(side):
    base = Vector((side * EAR_X, HEAD_C.y + 0.04, head_top(EAR_X, 0.04) - 0.09))
    return base, ear_frame(side) @ Vector((0, 0, 1))


def eye_centre(side):
    point, normal = head_surface(side * EYE_X, EYE_Z, inset=0.035)
    return point, normal


def bone_table():
    bones = [
        ("Root", Vector((0, 0, 0)), Vector((0, 0, 0.3)), None),
        ("Hips", Vector((0, 0.24, 0.50)), Vector((0, -0.02, 0.52)), "Root"),
        ("Spine", Vector((0, -0.02, 0.52)), Vector((0, -0.30, 0.58)), "Hips"),
        ("Neck", Vector((0, -0.30, 0.60)), Vector((0, -0.36, 0.84)), "Spine"),
        ("Head", Vector((0, -0.36, 0.84)), Vector((0, -0.36, 1.50)), "Neck"),
    ]
    for side, tag in ((1, "L"), (-1, "R")):
        base, axis = ear_rest(side)
        bones.append(("Ear." + tag, base, base + axis * EAR_HEIGHT, "Head"))
        # The eye bone runs up along the face, leaning outwards, so squashing it closes the eye
        # to a slit that droops at the outer corner: a sleepy look, not a frown, from above.
        centre, normal = eye_centre(side)
        up = Vector((side * math.sin(EYE_CLOSE_TILT), 0, math.cos(EYE_CLOSE_TILT)))
        bones.append(("Eye." + tag, centre, centre + facing_frame(normal) @ up * 0.12, "Head"))
        # the highlights ride on their own bone so a closed eye can drop its shine
        bones.append(("Eye_Shine." + tag, centre, centre - normal * 0.1, "Eye." + tag))
    parent = "Hips"
    for i in range(3):
        bones.append(("Tail%d" % (i + 1), TAIL_POINTS[i], TAIL_POINTS[i + 1], parent))
        parent = "Tail%d" % (i + 1)
    for leg in leg_names():
        hip, knee, foot, _ = leg_rest(leg)
        body = "Spine" if leg[0] == "F" else "Hips"
        bones.append((leg + "_Upper", hip, knee, body))
        bones.append((leg + "_Lower", knee, foot, leg + "_Upper"))
        bones.append((leg + "_Paw", foot, foot + Vector((0, -0.12, 0)), leg + "_Lower"))
    return bones


def build_armature():
    data = bpy.data.armatures.new("Nuvi_Rig")
    arm = bpy.data.objects.new("Nuvi", data)
    bpy.context.scene.collection.objects.link(arm)
    bpy.context.view_layer.objects.active = arm
    arm.select_set(True)
    bpy.ops.object.mode_set(mode="EDIT")
    table = bone_table()
    for name, head, tail, parent in table:
        eb = data.edit_bones.new(name)
        eb.head = head
        eb.tail = tail
        eb.roll = 0.0
        eb.use_connect = False
        if parent:
            eb.parent = data.edit_bones[parent]
    bpy.ops.object.mode_set(mode="OBJECT")
    for pb in arm.pose.bones:
        pb.rotation_mode = "QUATERNION"
    segments = {name: (head, tail) for name, head, tail, _ in table}
    return arm, segments


# ---------------------------------------------------------------------------------------------
# The kitten's parts


def kitten_parts():
    parts = []
    # body and chest patch
    v, f = ellipsoid(BODY_C, BODY_R, segments=24, rings=14)
    parts.append(Part(v, f, "Fur", ["Hips", "Spine"]))
    v, f = ellipsoid(Vector((0, -0.22, 0.43)), Vector((0.30, 0.22, 0.28)), segments=18, rings=10)
    parts.append(Part(v, f, "Belly", ["Hips", "Spine"]))

    # legs and paws
    for leg in leg_names():
        hip, knee, foot, _ = leg_rest(leg)
        path = smooth_path([hip + Vector((0, 0, 0.04)), knee, foot], samples_per_span=4)
        radii = [0.105 - 0.02 * i / (len(path) - 1) for i in range(len(path))]
        v, f, _ = tube(path, radii, segments=12)
        parts.append(Part(v, f, "Fur", [leg + "_Upper", leg + "_Lower"]))
        v, f = ellipsoid(foot + Vector((0, -0.025, 0)), Vector((0.10, 0.125, 0.07)), segments=12, rings=8)
        parts.append(Part(v, f, "Paw", leg + "_Paw"))

    # tail: lilac with a cream tip
    path = smooth_path(TAIL_POINTS, samples_per_span=6)
    radii = [0.088 - 0.012 * i / (len(path) - 1) for i in range(len(path))]
    v, f, ring = tube(path, radii, segments=14)
    tip_from = int(len(path) * 0.78)
    mats = ["Tail_Tip" if r >= tip_from else "Tail" for r in ring]
    parts.append(Part(v, f, "Tail", ["Hips", "Tail1", "Tail2", "Tail3"], face_materials=mats))

    # head
    v, f = ellipsoid(HEAD_C, HEAD_R, segments=34, rings=20)
    parts.append(Part(v, f, "Fur", "Head"))

    # ears: lilac outside, pink inside
    profile = [(1.0, 0.0), (0.97, 0.15), (0.86, 0.35), (0.66, 0.58), (0.40, 0.80), (0.16, 0.94), (0.0, 1.0)]
    for side, tag in ((1, "L"), (-1, "R")):
        base, _ = ear_rest(side)
        frame = ear_frame(side)
        outer = [(r * EAR_RADIUS, h * EAR_HEIGHT) for r, h in profile]
        v, f = lathe(outer, base, frame, depth=0.5, segments=18)
        parts.append(Part(v, f, "Ear", "Ear." + tag))
        inner = [(r * EAR_RADIUS * 0.62, h * EAR_HEIGHT * 0.74) for r, h in profile]
        inner_base = base + frame @ Vector((0, -0.052, 0.10))
        v, f = lathe(inner, inner_base, frame, depth=0.32, segments=16)
        parts.append(Part(v, f, "Ear_Inner", "Ear." + tag))

    # eyes with two highlights each, on their own bones so they can blink
    for side, tag in ((1, "L"), (-1, "R")):
        centre, normal = eye_centre(side)
        frame = facing_frame(normal)
        v, f = ellipsoid(centre, EYE_R, frame, segments=18, rings=12)
        parts.append(Part(v, f, "Eye", "Eye." + tag))
        for (ox, oz), radius in (((-0.042, 0.052), Vector((0.036, 0.014, 0.032))), ((0.040, -0.055), Vector((0.017, 0.01, 0.016)))):
            depth = EYE_R.y * math.sqrt(max(0.0, 1 - (ox / EYE_R.x) ** 2 - (oz / EYE_R.z) ** 2))
            pos = centre + frame @ Vector((ox, -depth + 0.004, oz))
            v, f = ellipsoid(pos, radius, frame, segments=8, rings=6)
            parts.append(Part(v, f, "Eye_Highlight", "Eye_Shine." + tag))

    # muzzle, nose, mouth
    muzzles = []
    for side in (1, -1):
        point, _ = head_surface(side * 0.085, MUZZLE_Z, inset=0.035)
        radius = Vector((0.115, 0.075, 0.08))
        muzzles.append((point, radius))
        v, f = ellipsoid(point, radius, segments=14, rings=8)
        parts.append(Part(v, f, "Muzzle", "Head"))

    def muzzle_front(x, z):
        best = None
        for c, r in muzzles:
            q = 1 - ((x - c.x) / r.x) ** 2 - ((z - c.z) / r.z) ** 2
            if q > 0:
                y = c.y - r.y * math.sqrt(q)
                best = y if best is None else min(best, y)
        if best is None:
            best, _ = head_surface(x, z)
            best = best.y
        return best

    nose_z = MUZZLE_Z + 0.06
    v, f = ellipsoid(Vector((0, muzzle_front(0, nose_z) + 0.012, nose_z)), Vector((0.058, 0.04, 0.036)), segments=12, rings=8)
    parts.append(Part(v, f, "Nose", "Head"))
    path = []
    for i in range(13):
        x = -0.07 + 0.14 * i / 12
        z = MUZZLE_Z + 0.013 - 0.03 * abs(math.sin(math.pi * x / 0.07))
        path.append(Vector((x, muzzle_front(x, z) - 0.005, z)))
    v, f, _ = tube(path, [0.011] * len(path), segments=6)
    parts.append(Part(v, f, "Mouth", "Head"))
    stem_top = Vector((0, muzzle_front(0, MUZZLE_Z + 0.045) - 0.004, MUZZLE_Z + 0.045))
    v, f, _ = tube([stem_top, path[6]], [0.011, 0.011], segments=6)
    parts.append(Part(v, f, "Mouth", "Head"))

    # blush
    for side in (1, -1):
        point, normal = head_surface(side * 0.44, MUZZLE_Z + 0.04, inset=0.008)
        v, f = ellipsoid(point, Vector((0.085, 0.012, 0.05)), facing_frame(normal), segments=12, rings=6)
        parts.append(Part(v, f, "Blush", "Head"))

    # whiskers, two a side, sticking out past the cheeks
    for side in (1, -1):
        for z0, z1 in ((MUZZLE_Z + 0.01, MUZZLE_Z + 0.04), (MUZZLE_Z - 0.03, MUZZLE_Z - 0.06)):
            start, _ = head_surface(side * 0.42, z0)
            start.y -= 0.015
            end = Vector((side * 0.70, start.y + 0.14, z1))
            mid = start.lerp(end, 0.5) + Vector((0, -0.012, 0.008))
            v, f, _ = tube([start, mid, end], [0.009, 0.008, 0.006], segments=5)
            parts.append(Part(v, f, "Whisker", "Head"))
    return parts


def scarf_parts():
    parts = []
    centre = Vector((0, -0.31, 0.80))
    frame = rot(x=0.45)
    v, f = torus(centre, frame, 0.36, 0.28, 0.095, segments=32, sides=10)
    parts.append(Part(v, f, "Scarf_Custom", "Neck"))
    knot = centre + frame @ Vector((0.15, -0.27, -0.01))
    v, f = ellipsoid(knot, Vector((0.075, 0.06, 0.07)), segments=14, rings=10)
    parts.append(Part(v, f, "Scarf_Custom", "Neck"))
    for angle, length in ((0.3, 0.24), (-0.15, 0.2)):
        tail_frame = rot(x=0.35, y=angle)
        end = knot + tail_frame @ Vector((0, -0.02, -length))
        path = smooth_path([knot, knot.lerp(end, 0.5) + Vector((0, -0.02, 0)), end], samples_per_span=3)
        v, f, _ = tube(path, [0.055, 0.06, 0.065, 0.066, 0.062, 0.055, 0.04][: len(path)], segments=10, flatten=0.45)
        parts.append(Part(v, f, "Scarf_Custom", "Neck"))
    return parts


def crown_parts():
    parts = []
    base = Vector((0.0, HEAD_C.y - 0.02, head_top(0.0, -0.02) - 0.035))
    frame = rot(x=0.14, y=0.12)
    radius, thickness, points, n = 0.15, 0.018, 5, 30
    low, high = 0.075, 0.165
    verts, faces = [], []
    for i in range(n):
        a = 2 * math.pi * i / n - math.pi / 2
        tri = 1 - abs(((i * points / n) % 1.0) * 2 - 1)
        top = low + (high - low) * tri
        c, s = math.cos(a), math.sin(a)
        for r, z in ((radius, 0.0), (radius, top), (radius - thickness, top), (radius - thickness, 0.0)):
            verts.append(base + frame @ Vector((c * r, s * r, z)))
    for i in range(n):
        i2 = (i + 1) % n
        for k in range(4):
            k2 = (k + 1) % 4
            faces.append((i * 4 + k, i2 * 4 + k, i2 * 4 + k2, i * 4 + k2))
    parts.append(Part(verts, faces, "Crown", "Head"))
    for p in range(points):
        a = 2 * math.pi * p / points - math.pi / 2
        tip = base + frame @ Vector((math.cos(a) * (radius - thickness / 2), math.sin(a) * (radius - thickness / 2), high + 0.004))
        v, f = ellipsoid(tip, Vector((0.022, 0.022, 0.022)), segments=8, rings=5)
        parts.append(Part(v, f, "Crown", "Head"))
    gem = base + frame @ Vector((0, -radius - 0.004, 0.045))
    v, f = ellipsoid(gem, Vector((0.032, 0.016, 0.032)), frame, segments=12, rings=8)
    parts.append(Part(v, f, "Crown_Gem", "Head"))
    return parts


def bow_parts():
    """A pink ribbon bow in front of the left ear: two puffy loops, a knot and two short tails."""
    parts = []
    point, normal = head_surface(0.38, 1.50, inset=-0.025)
    frame = facing_frame(normal, up=Vector((0, 1, 0.6))) @ rot(y=-0.3)
    size = 1.3
    v, f = ellipsoid(point, Vector((0.045, 0.04, 0.045)) * size, frame, segments=12, rings=8)
    parts.append(Part(v, f, "Bow_Knot", "Head"))
    loop = [(0.025, 0.0), (0.05, 0.03), (0.075, 0.07), (0.078, 0.10), (0.06, 0.13), (0.03, 0.148), (0.0, 0.152)]
    tail = [(0.018, 0.0), (0.026, 0.04), (0.03, 0.08), (0.022, 0.105), (0.0, 0.112)]
    loop = [(r * size, h * size) for r, h in loop]
    tail = [(r * size, h * size) for r, h in tail]
    for side in (1, -1):
        # lathe axis (+z) turned to point sideways and a little up along the head
        loop_frame = frame @ rot(y=side * 1.25) @ rot(x=-0.1)
        v, f = lathe(loop, point, loop_frame, depth=0.5, segments=14)
        parts.append(Part(v, f, "Bow", "Head"))
        tail_frame = frame @ rot(y=math.pi - side * 0.45)
        v, f = lathe(tail, point + frame @ Vector((side * 0.02, 0.01, -0.025)), tail_frame, depth=0.45, segments=10)
        parts.append(Part(v, f, "Bow", "Head"))
    return parts


# ---------------------------------------------------------------------------------------------
# Posing: each bone gets a rotation and offset in armature axes, relative to its parent; the legs
# are solved to reach foot targets. The baked keys are the equivalent bone-local values.


class BonePose:
    def __init__(self):
        self.rot = Quaternion()
        self.loc = Vector((0, 0, 0))
        self.scale = Vector((1, 1, 1))


class Pose(dict):
    def __missing__(self, key):
        value = BonePose()
        self[key] = value
        return value

    def turn(self, bone, x=0.0, y=0.0, z=0.0):
        self[bone].rot = self[bone].rot @ Euler((x, y, z), "XYZ").to_quaternion()

    def move(self, bone, x=0.0, y=0.0, z=0.0):
        self[bone].loc = self[bone].loc + Vector((x, y, z))

    def scale(self, bone, x=1.0, y=1.0, z=1.0):
        s = self[bone].scale
        self[bone].scale = Vector((s.x * x, s.y * y, s.z * z))


class Rig:
    def __init__(self, arm):
        self.arm = arm
        self.names = [b.name for b in arm.data.bones]
        self.parent = {b.name: (b.parent.name if b.parent else None) for b in arm.data.bones}
        self.rest_rot = {b.name: b.matrix_local.to_3x3().normalized() for b in arm.data.bones}
        self.rest_head = {b.name: b.head_local.copy() for b in arm.data.bones}
        self.rest_tail = {b.name: b.tail_local.copy() for b in arm.data.bones}

    def fk(self, pose):
        rots, heads = {}, {}
        for name in self.names:  # parents come before children
            bp = pose.get(name) or BonePose()
            parent = self.parent[name]
            if parent is None:
                rots[name] = bp.rot.copy()
                heads[name] = self.rest_head[name] + bp.loc
            else:
                pr = rots[parent]
                rots[name] = pr @ bp.rot
                heads[name] = heads[parent] + pr @ (self.rest_head[name] - self.rest_head[parent] + bp.loc)
        return rots, heads

    def point(self, state, bone, rest_point):
        rots, heads = state
        return heads[bone] + rots[bone] @ (rest_point - self.rest_head[bone])

    def solve_leg(self, pose, leg, target, paw_turn=None):
        """Two-bone solve so the paw centre lands on target (or as near as the leg reaches)."""
        upper, lower, paw = leg + "_Upper", leg + "_Lower", leg + "_Paw"
        for b in (upper, lower, paw):
            pose[b].rot = Quaternion()
        rots, heads = self.fk(pose)
        body_rot = rots[self.parent[upper]]
        hip = heads[upper]
        l1 = (self.rest_tail[upper] - self.rest_head[upper]).length
        l2 = (self.rest_tail[lower] - self.rest_head[lower]).length
        d = target - hip
        dist = max(abs(l1 - l2) + 1e-3, min(d.length, l1 + l2 - 1e-4))
        dn = d.normalized()
        _, _, _, knee_dir = leg_rest(leg)
        bend = body_rot @ Vector((0, knee_dir, 0))
        bend = (bend - bend.dot(dn) * dn).normalized()
        cos_a = (l1 * l1 + dist * dist - l2 * l2) / (2 * l1 * dist)
        a = math.acos(max(-1.0, min(1.0, cos_a)))
        knee = hip + dn * (l1 * math.cos(a)) + bend * (l1 * math.sin(a))
        foot = hip + dn * dist
        rest_up = (self.rest_tail[upper] - self.rest_head[upper]).normalized()
        q1 = rest_up.rotation_difference(body_rot.inverted() @ (knee - hip).normalized())
        pose[upper].rot = q1
        upper_rot = body_rot @ q1
        rest_low = (self.rest_tail[lower] - self.rest_head[lower]).normalized()
        q2 = rest_low.rotation_difference(upper_rot.inverted() @ (foot - knee).normalized())
        pose[lower].rot = q2
        world_paw = Euler(paw_turn or (0, 0, 0), "XYZ").to_quaternion()
        pose[paw].rot = (upper_rot @ q2).inverted() @ world_paw

    def local_keys(self, pose):
        """Bone-local location, rotation and scale for every bone."""
        keys = {}
        for name in self.names:
            bp = pose.get(name) or BonePose()
            r = self.rest_rot[name]
            ri = r.inverted()
            q = (ri @ bp.rot.to_matrix() @ r).to_quaternion()
            if q.w < 0:
                q.negate()
            loc = ri @ bp.loc
            scale = []
            for i in range(3):
                column = Vector((r[0][i], r[1][i], r[2][i]))
                axis = max(range(3), key=lambda j: abs(column[j]))
                scale.append(bp.scale[axis])
            keys[name] = (loc, q, Vector(scale))
        return keys


def wave(p, cycles=1.0, phase=0.0):
    return math.sin(2 * math.pi * (p * cycles + phase))


def pulse(p, centre, width):
    d = abs(p - centre)
    d = min(d, 1 - d)
    return 0.5 + 0.5 * math.cos(math.pi * d / width) if d < width else 0.0


def smoothstep(x):
    x = max(0.0, min(1.0, x))
    return x * x * (3 - 2 * x)


def rest_foot(leg, dy=0.0, dx=0.0, dz=0.0):
    _, _, foot, _ = leg_rest(leg)
    return foot + Vector((dx, dy, dz))


def blink(pose, amount):
    shine = 1.0 - smoothstep((amount - 0.5) / 0.35) * 0.99
    for tag in ("L", "R"):
        pose.scale("Eye." + tag, z=max(0.08, 1 - amount))
        pose.scale("Eye_Shine." + tag, shine, shine, shine)


def tail_sway(pose, p, cycles, amount, lift=0.0):
    for i, bone in enumerate(("Tail1", "Tail2", "Tail3")):
        pose.turn(bone, x=lift * (1.0 if i == 0 else 0.4), z=amount * (0.8 + 0.3 * i) * wave(p, cycles, -0.12 * i))


def plant_feet(rig, pose, targets=None, paw_turns=None):
    targets = targets or {}
    paw_turns = paw_turns or {}
    for leg in leg_names():
        rig.solve_leg(pose, leg, targets.get(leg, rest_foot(leg)), paw_turns.get(leg))


def pose_idle(rig, p):
    pose = Pose()
    breath = wave(p, 2)
    pose.scale("Root", x=1 - 0.004 * breath, y=1 - 0.004 * breath, z=1 + 0.012 * breath)
    pose.turn("Spine", x=-0.02 * breath)
    pose.turn("Head", x=0.03 * wave(p, 2, 0.25), y=0.06 * wave(p), z=0.08 * wave(p, 1, 0.15))
    tail_sway(pose, p, 2, 0.22, lift=0.05)
    pose.turn("Ear.L", y=0.25 * pulse(p, 0.35, 0.04))
    pose.turn("Ear.R", y=-0.2 * pulse(p, 0.85, 0.035))
    blink(pose, pulse(p, 0.62, 0.028))
    plant_feet(rig, pose)
    return pose


def pose_walk(rig, p):
    pose = Pose()
    c = (p * WALK_CYCLES) % 1.0
    reach = WALK_SPEED * WALK_CYCLE * 0.5 / 2  # half the distance a foot travels while planted
    pose.move("Root", z=-0.022 * (0.5 + 0.5 * math.cos(4 * math.pi * c)))
    pose.turn("Hips", y=0.05 * wave(c), z=0.04 * wave(c))
    pose.turn("Spine", z=-0.06 * wave(c))
    pose.turn("Neck", x=-0.04)
    pose.turn("Head", x=0.03 * math.cos(4 * math.pi * c), y=-0.04 * wave(c), z=0.03 * wave(c))
    pose.turn("Ear.L", x=0.07 * math.cos(4 * math.pi * c + 0.6))
    pose.turn("Ear.R", x=0.07 * math.cos(4 * math.pi * c + 0.6))
    tail_sway(pose, c, 1, 0.16, lift=0.25)
    blink(pose, pulse(p, 0.5, 0.04))
    targets, turns = {}, {}
    for leg, phase in (("FL", 0.0), ("BR", 0.0), ("FR", 0.5), ("BL", 0.5)):
        u = (c + phase) % 1.0
        if u < 0.5:  # planted: the ground runs backwards under the kitten at walking speed
            s = u / 0.5
            targets[leg] = rest_foot(leg, dy=-reach + 2 * reach * s)
        else:  # swinging forward with a lift
            s = (u - 0.5) / 0.5
            y = reach - 2 * reach * (0.5 - 0.5 * math.cos(math.pi * s))
            targets[leg] = rest_foot(leg, dy=y, dz=0.10 * math.sin(math.pi * s))
            turns[leg] = (0.45 * math.sin(math.pi * s), 0, 0)
    plant_feet(rig, pose, targets, turns)
    return pose


def pose_sleep(rig, p):
    pose = Pose()
    breath = wave(p, 1)
    pose.move("Root", z=-0.23)
    pose.scale("Root", x=1 + 0.008 * breath, y=1 + 0.004 * breath, z=1 + 0.022 * breath)
    pose.turn("Hips", z=0.12)
    pose.turn("Spine", x=0.16, z=0.18)
    pose.turn("Neck", x=0.10, z=0.10)
    pose.turn("Head", x=-0.02 + 0.02 * breath, y=0.30, z=0.22)
    pose.turn("Ear.L", x=-0.2, y=0.15)
    pose.turn("Ear.R", x=-0.2, y=-0.15)
    # the tail wraps round the camera side towards the front paws
    pose.turn("Tail1", x=-0.5, z=-0.9)
    pose.turn("Tail2", x=-0.8, z=-1.1 - 0.03 * breath)
    pose.turn("Tail3", x=-0.3, z=-1.0 - 0.06 * wave(p, 1, 0.2))
    blink(pose, 1.0)
    state = rig.fk(pose)
    targets = {}
    for leg in leg_names():
        hip = state[1][leg + "_Upper"]
        body = state[0][rig.parent[leg + "_Upper"]]
        offset = Vector((0, -0.16, 0)) if leg[0] == "F" else Vector((0.06 if leg[1] == "L" else -0.06, -0.02, 0))
        t = hip + body @ offset
        targets[leg] = Vector((t.x, t.y, FOOT_Z))
    plant_feet(rig, pose, targets, {"FL": (0, 0, 0.2), "FR": (0, 0, 0.2)})
    return pose


def pose_eat(rig, p):
    pose = Pose()
    nod = 0.5 - 0.5 * math.cos(2 * math.pi * 2 * p)
    pose.move("Root", z=-0.04)
    pose.turn("Hips", x=0.04)
    pose.turn("Spine", x=0.10)
    pose.turn("Neck", x=0.04 + 0.05 * nod)
    pose.turn("Head", x=0.04 + 0.15 * nod, y=0.03 * wave(p))
    pose.turn("Ear.L", x=0.04 * nod)
    pose.turn("Ear.R", x=0.04 * nod)
    tail_sway(pose, p, 1, 0.18, lift=0.1)
    blink(pose, 0.25 * nod)
    plant_feet(rig, pose, {"FL": rest_foot("FL", dy=-0.04), "FR": rest_foot("FR", dy=-0.04)})
    return pose


def pose_happy(rig, p):
    pose = Pose()
    u = (2 * p) % 1.0
    air = max(0.0, math.sin(math.pi * (u - 0.18) / 0.64)) if 0.18 <= u <= 0.82 else 0.0
    height = 0.26 * air
    squash = pulse(u, 0.0, 0.16)
    pose.move("Root", z=height)
    pose.scale("Root", x=1 + 0.05 * squash, y=1 + 0.05 * squash, z=1 - 0.11 * squash + 0.04 * air)
    pose.turn("Spine", x=-0.06 * air)
    pose.turn("Head", x=-0.12 - 0.05 * air, y=0.12 * wave(p, 2, 0.1))
    pose.turn("Ear.L", y=0.12 * air)
    pose.turn("Ear.R", y=-0.12 * air)
    pose.turn("Tail1", x=0.6)
    pose.turn("Tail2", x=0.15)
    for i, bone in enumerate(("Tail1", "Tail2", "Tail3")):
        pose.turn(bone, z=0.35 * wave(p, 4, -0.1 * i))
    blink(pose, 0.2 * squash)
    lift = max(0.0, height - 0.03)
    targets = {leg: rest_foot(leg, dz=lift) for leg in leg_names()}
    turns = {leg: (0.3 * air, 0, 0) for leg in leg_names()}
    plant_feet(rig, pose, targets, turns)
    return pose


def pose_groom(rig, p):
    """Sitting up, licking the front paw on the camera side (the kitten's left)."""
    pose = Pose()
    lick = wave(p, 3)
    pose.move("Root", z=-0.10)
    pose.turn("Hips", x=-0.32)
    pose.turn("Spine", x=-0.12, z=0.05)
    pose.turn("Neck", x=0.22, z=0.10)
    pose.turn("Head", x=0.18 + 0.06 * lick, y=0.12, z=0.22)
    pose.turn("Ear.L", x=-0.1)
    pose.turn("Ear.R", x=-0.1)
    pose.turn("Tail1", x=-0.45, z=-0.5)
    pose.turn("Tail2", x=-0.5, z=-0.5 - 0.08 * wave(p))
    pose.turn("Tail3", x=-0.2, z=-0.4 - 0.12 * wave(p, 1, -0.1))
    blink(pose, 0.55 + 0.3 * (0.5 + 0.5 * lick))
    state = rig.fk(pose)
    muzzle = rig.point(state, "Head", Vector((0.07, HEAD_C.y - HEAD_R.y - 0.06, 0.93)))
    shoulder = state[1]["FR_Upper"]
    targets = {
        "FR": Vector((shoulder.x, shoulder.y - 0.06, FOOT_Z)),
        "FL": muzzle + Vector((0, 0, 0.04 * lick)),
    }
    plant_feet(rig, pose, targets, {"FL": (-1.2 - 0.2 * lick, 0, 0.3)})
    return pose


def pose_stretch(rig, p):
    pose = Pose()
    if p < 0.3:
        s = smoothstep(p / 0.3)
    elif p < 0.7:
        s = 1.0
    else:
        s = smoothstep((1 - p) / 0.3)
    shiver = 0.012 * wave(p, 12) * s
    pose.move("Root", z=0.04 * s)
    pose.turn("Hips", x=0.42 * s + shiver)
    pose.turn("Spine", x=0.10 * s)
    pose.turn("Neck", x=-0.55 * s)
    pose.turn("Head", x=-0.32 * s, y=0.05 * s)
    pose.turn("Ear.L", x=-0.3 * s, y=0.1 * s)
    pose.turn("Ear.R", x=-0.3 * s, y=-0.1 * s)
    pose.turn("Tail1", x=0.8 * s)
    pose.turn("Tail2", x=0.15 * s, z=0.25 * wave(p, 3) * s)
    pose.turn("Tail3", z=0.3 * wave(p, 3, -0.1) * s)
    blink(pose, 0.9 * smoothstep((s - 0.4) / 0.6))
    targets = {"FL": rest_foot("FL", dy=-0.32 * s), "FR": rest_foot("FR", dy=-0.32 * s)}
    plant_feet(rig, pose, targets)
    return pose


CLIPS = [
    ("idle", 90, pose_idle),
    ("walk", round(WALK_CYCLE * WALK_CYCLES * FPS), pose_walk),
    ("sleep", 90, pose_sleep),
    ("eat", 48, pose_eat),
    ("happy", 36, pose_happy),
    ("groom", 60, pose_groom),
    ("stretch", 75, pose_stretch),
]


def bake_clip(rig, name, frames, pose_fn):
    """One action keyed on every frame for every bone; the last frame repeats the first."""
    action = bpy.data.actions.new(name)
    action.id_root = "OBJECT"
    samples = []
    for f in range(frames + 1):
        samples.append(rig.local_keys(pose_fn(rig, (f % frames) / frames)))
    for bone in rig.names:
        for path, size, pick in (("location", 3, 0), ("rotation_quaternion", 4, 1), ("scale", 3, 2)):
            for i in range(size):
                fc = action.fcurves.new('pose.bones["%s"].%s' % (bone, path), index=i, action_group=bone)
                fc.keyframe_points.add(frames + 1)
                co = []
                for f in range(frames + 1):
                    co.extend((float(f), samples[f][bone][pick][i]))
                fc.keyframe_points.foreach_set("co", co)
                for kp in fc.keyframe_points:
                    kp.interpolation = "LINEAR"
                fc.update()
    return action


def bake_clips(arm, rig):
    ad = arm.animation_data_create()
    for name, frames, pose_fn in CLIPS:
        action = bake_clip(rig, name, frames, pose_fn)
        track = ad.nla_tracks.new()
        track.name = name
        strip = track.strips.new(name, 0, action)
        strip.name = name
    ad.action = None


# ---------------------------------------------------------------------------------------------


def clear_scene():
    for obj in list(bpy.data.objects):
        bpy.data.objects.remove(obj, do_unlink=True)
    for coll in (bpy.data.meshes, bpy.data.materials, bpy.data.actions, bpy.data.armatures, bpy.data.cameras, bpy.data.lights):
        for block in list(coll):
            coll.remove(block)


def build_kitten():
    clear_scene()
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.frame_start = 0
    scene.frame_end = 90
    materials = make_materials()
    arm, segments = build_armature()
    build_object("Nuvi_Body", kitten_parts(), materials, arm, segments)
    build_object("Nuvi_Scarf", scarf_parts(), materials, arm, segments)
    build_object("Accessory_Crown", crown_parts(), materials, arm, segments)
    build_object("Accessory_Bow", bow_parts(), materials, arm, segments)
    rig = Rig(arm)
    bake_clips(arm, rig)
    return arm


def export(path):
    os.makedirs(os.path.dirname(os.path.abspath(path)), exist_ok=True)
    bpy.ops.export_scene.gltf(
        filepath=path,
        export_format="GLB",
        export_yup=True,
        export_apply=True,
        export_texcoords=False,
        export_normals=True,
        export_colors=False,
        export_materials="EXPORT",
        export_cameras=False,
        export_lights=False,
        export_skins=True,
        export_all_influences=False,
        export_morph=False,
        export_animations=True,
        export_nla_strips=True,
        export_force_sampling=True,
        export_frame_range=False,
        export_def_bones=False,
        export_optimize_animation_size=True,
        export_current_frame=False,
        export_reset_pose_bones=True,
    )


def compact_glb(path):
    """Shares identical accessors (the exporter writes one per channel, most of them the same
    two-key constants and time lines) and repacks the binary chunk; the scene is unchanged."""
    import json
    import struct

    with open(path, "rb") as fh:
        data = fh.read()
    json_len = struct.unpack_from("<I", data, 12)[0]
    gltf = json.loads(data[20 : 20 + json_len])
    bin_start = 20 + json_len + 8
    binary = data[bin_start : bin_start + struct.unpack_from("<I", data, 20 + json_len)[0]]
    sizes = {5120: 1, 5121: 1, 5122: 2, 5123: 2, 5125: 4, 5126: 4}
    widths = {"SCALAR": 1, "VEC2": 2, "VEC3": 3, "VEC4": 4, "MAT2": 4, "MAT3": 9, "MAT4": 16}
    views = gltf["bufferViews"]
    if any("bufferView" in item for key in ("images",) for item in gltf.get(key, [])):
        return  # only plain geometry and animation is repacked
    kept, remap, by_content, chunks = [], {}, {}, []
    new_views = []
    offset = 0
    for index, acc in enumerate(gltf["accessors"]):
        view = views[acc["bufferView"]]
        element = sizes[acc["componentType"]] * widths[acc["type"]]
        stride = view.get("byteStride", element)
        start = view.get("byteOffset", 0) + acc.get("byteOffset", 0)
        raw = b"".join(binary[start + i * stride : start + i * stride + element] for i in range(acc["count"]))
        key = (acc["componentType"], acc["type"], acc.get("normalized", False), view.get("target"), raw)
        if key in by_content:
            remap[index] = by_content[key]
            continue
        new_acc = dict(acc)
        new_acc.pop("byteOffset", None)
        new_acc["bufferView"] = len(new_views)
        new_view = {"buffer": 0, "byteOffset": offset, "byteLength": len(raw)}
        if "target" in view:
            new_view["target"] = view["target"]
        new_views.append(new_view)
        pad = (-len(raw)) % 4
        chunks.append(raw + b"\0" * pad)
        offset += len(raw) + pad
        by_content[key] = remap[index] = len(kept)
        kept.append(new_acc)
    for mesh in gltf.get("meshes", []):
        for prim in mesh["primitives"]:
            prim["attributes"] = {k: remap[v] for k, v in prim["attributes"].items()}
            if "indices" in prim:
                prim["indices"] = remap[prim["indices"]]
    for skin in gltf.get("skins", []):
        if "inverseBindMatrices" in skin:
            skin["inverseBindMatrices"] = remap[skin["inverseBindMatrices"]]
    for anim in gltf.get("animations", []):
        for sampler in anim["samplers"]:
            sampler["input"] = remap[sampler["input"]]
            sampler["output"] = remap[sampler["output"]]
    gltf["accessors"] = kept
    gltf["bufferViews"] = new_views
    new_bin = b"".join(chunks)
    gltf["buffers"] = [{"byteLength": len(new_bin)}]
    text = json.dumps(gltf, separators=(",", ":")).encode()
    text += b" " * ((-len(text)) % 4)
    total = 12 + 8 + len(text) + 8 + len(new_bin)
    with open(path, "wb") as fh:
        fh.write(struct.pack("<III", 0x46546C67, 2, total))
        fh.write(struct.pack("<II", len(text), 0x4E4F534A) + text)
        fh.write(struct.pack("<II", len(new_bin), 0x004E4942) + new_bin)


def main():
    argv = sys.argv[sys.argv.index("--") + 1 :] if "--" in sys.argv else []
    out = argv[0] if argv else "assets/models/nuvi.glb"
    build_kitten()
    export(out)
    compact_glb(out)
    print("nuvi: wrote", out, os.path.getsize(out), "bytes")


if __name__ == "__main__":
    main()
