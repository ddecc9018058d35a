// SPDX-License-Identifier: GPL-3.0-or-later
// The glTF reader's code, which the desktop takes from Debian's shared library: in the browser it
// is compiled in, with the image decoder it reads embedded pictures with.
#define TINYGLTF_IMPLEMENTATION
#define STB_IMAGE_IMPLEMENTATION
#define TINYGLTF_NO_EXTERNAL_IMAGE
#include <tiny_gltf.h>
