# SPDX-License-Identifier: GPL-3.0-or-later
"""Renders contact sheets of the exported kitten model, one row per clip, from the game's camera
direction (front-right, above, orthographic), to check the look and the loops by eye.

    blender -b --factory-startup -P tools/preview_nuvi_model.py -- assets/models/nuvi.glb /tmp/nuvi_preview

Writes <out>/<clip>.png (a row of poses through the clip) and <out>/sheet.png (every clip).
It re-imports the .glb, so what it shows is what the game loads.
"""

import math
import os
import sys

import bpy
import numpy
from mathutils import Vector

# Debian 12's numpy dropped the alias Blender's glTF importer still uses.
if not hasattr(numpy, "bool"):
    numpy.bool = bool

FPS = 30
SIZE = int(os.environ.get("NUVI_PREVIEW_SIZE", "360"))
POSES_PER_CLIP = int(os.environ.get("NUVI_PREVIEW_POSES", "5"))
CAMERA_DIRECTION = Vector((12.0, -28.0, 23.0)).normalized()  # glTF (12, 23, 28) in Blender axes
if os.environ.get("NUVI_PREVIEW_VIEW") == "side":
    CAMERA_DIRECTION = Vector((1.0, -0.25, 0.12)).normalized()


def setup_scene():
    bpy.ops.wm.read_factory_settings(use_empty=True)
    scene = bpy.context.scene
    scene.render.fps = FPS
    scene.render.engine = "CYCLES"
    scene.cycles.device = "CPU"
    scene.cycles.samples = 48
    scene.cycles.use_denoising = False
    scene.render.resolution_x = SIZE
    scene.render.resolution_y = SIZE
    scene.render.film_transparent = False
    scene.view_settings.view_transform = "Standard"
    world = bpy.data.worlds.new("World")
    world.use_nodes = True
    world.node_tree.nodes["Background"].inputs["Color"].default_value = (0.75, 0.78, 0.85, 1)
    world.node_tree.nodes["Background"].inputs["Strength"].default_value = 0.45
    scene.world = world

    cam_data = bpy.data.cameras.new("Camera")
    cam_data.type = "ORTHO"
    cam_data.ortho_scale = 3.0
    cam = bpy.data.objects.new("Camera", cam_data)
    scene.collection.objects.link(cam)
    target = Vector((0, -0.1, 0.95))
    cam.location = target + CAMERA_DIRECTION * 12
    cam.rotation_euler = (-CAMERA_DIRECTION).to_track_quat("-Z", "Y").to_euler()
    scene.camera = cam

    sun_data = bpy.data.lights.new("Sun", "SUN")
    sun_data.energy = 2.2
    sun_data.angle = math.radians(8)
    sun = bpy.data.objects.new("Sun", sun_data)
    sun.rotation_euler = (math.radians(40), math.radians(15), math.radians(25))
    scene.collection.objects.link(sun)

    bpy.ops.mesh.primitive_plane_add(size=8)
    floor = bpy.context.active_object
    mat = bpy.data.materials.new("Floor")
    mat.use_nodes = True
    mat.node_tree.nodes["Principled BSDF"].inputs["Base Color"].default_value = (0.62, 0.52, 0.42, 1)
    floor.data.materials.append(mat)


def import_model(path):
    bpy.ops.import_scene.gltf(filepath=path)
    arm = next(o for o in bpy.data.objects if o.type == "ARMATURE")
    ad = arm.animation_data or arm.animation_data_create()
    for track in ad.nla_tracks:
        track.mute = True
    return arm


def find_action(name):
    for action in bpy.data.actions:
        if action.name == name or action.name.startswith(name + "_"):
            return action
    raise SystemExit("no clip " + name)


def show_accessory(which):
    for obj in bpy.data.objects:
        if "Accessory_" in obj.name:
            obj.hide_render = which is None or which not in obj.name


def render(path):
    bpy.context.scene.render.filepath = path
    bpy.ops.render.render(write_still=True)


def load_pixels(path):
    img = bpy.data.images.load(path)
    px = numpy.empty(img.size[0] * img.size[1] * 4, dtype=numpy.float32)
    img.pixels.foreach_get(px)
    w, h = img.size
    bpy.data.images.remove(img)
    return px.reshape(h, w, 4)


def save_pixels(pixels, path):
    h, w, _ = pixels.shape
    img = bpy.data.images.new("sheet", w, h, alpha=True)
    img.pixels.foreach_set(pixels.ravel())
    img.filepath_raw = path
    img.file_format = "PNG"
    img.save()
    bpy.data.images.remove(img)


def main():
    argv = sys.argv[sys.argv.index("--") + 1 :] if "--" in sys.argv else []
    model = argv[0] if argv else "assets/models/nuvi.glb"
    out = argv[1] if len(argv) > 1 else "/tmp/nuvi_preview"
    clips = argv[2].split(",") if len(argv) > 2 else ["idle", "walk", "sleep", "eat", "happy", "groom", "stretch"]
    os.makedirs(out, exist_ok=True)
    setup_scene()
    arm = import_model(os.path.abspath(model))
    rows = []
    for index, clip in enumerate(clips):
        action = find_action(clip)
        arm.animation_data.action = action
        start, end = action.frame_range
        frames = [start + (end - start) * i / POSES_PER_CLIP for i in range(POSES_PER_CLIP)]
        forced = os.environ.get("NUVI_PREVIEW_ACCESSORY")
        show_accessory(forced if forced else ("Crown", "Bow", None)[index % 3])
        tiles = []
        for i, frame in enumerate(frames):
            bpy.context.scene.frame_set(int(frame), subframe=frame - int(frame))
            tile = os.path.join(out, "_%s_%d.png" % (clip, i))
            render(tile)
            tiles.append(load_pixels(tile))
            os.remove(tile)
        row = numpy.concatenate(tiles, axis=1)
        save_pixels(row, os.path.join(out, clip + ".png"))
        rows.append(row)
        print("preview:", clip, "frames", [round(f, 1) for f in frames])
    save_pixels(numpy.concatenate(rows[::-1], axis=0), os.path.join(out, "sheet.png"))


if __name__ == "__main__":
    main()
