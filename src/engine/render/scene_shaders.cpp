// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/render/scene_shaders.hpp"

namespace engine::shaders {

namespace {

// Assembles the GLSL text for three pairs of programs: lit, depth-only and edge smoothing. The lit
// and depth sources begin with the header built here, which hands them the C++ array limits, and
// both vertex stages then take the same skinning text, so they agree on attribute locations and on
// where a vertex lands. The smoothing pair stands apart and carries its own version line. Each
// call returns a new string, keeps no state and touches no GL object. Uniform, attribute and
// varying names inside the text are the contract with the code that links and feeds the programs.
std::string header(bool skinned) {
    // Must stay the very first characters: GLSL wants the version before any other statement, and
    // es_form swaps in the ES header only when the source starts with exactly this line.
    std::string h = "#version 330 core\n";
    // Sizes the joint block: 128 matrices of 64 bytes are 8192 bytes, within the 16384 that GL 3.3
    // guarantees for a uniform block. More than 256 joints would pass that guarantee.
    h += "#define MAX_JOINTS " + std::to_string(MAX_JOINTS) + "\n";
    // The lit fragment loop runs up to u_light_count without clamping it, so the count set there
    // must not exceed this limit.
    h += "#define MAX_LIGHTS " + std::to_string(MAX_LIGHTS) + "\n";
    // Tested with #ifdef, so defining it as 0 would still switch skinning on. Left out,
    // skin_matrix() is the identity and the program has no Joints block to bind.
    if (skinned) h += "#define SKINNED 1\n";
    return h;
}

// Shared by both passes: the vertex in the mesh's own space after skinning.
const char* SKINNING = R"(
// The depth-only pre-pass and the lit pass must put every vertex at the very same depth.
invariant gl_Position;
layout(location = 0) in vec3 a_position;
layout(location = 1) in vec3 a_normal;
layout(location = 4) in mat4 i_model;
#ifdef SKINNED
layout(location = 2) in uvec4 a_joints;
layout(location = 3) in vec4 a_weights;
layout(std140) uniform Joints { mat4 u_joints[MAX_JOINTS]; };
mat4 skin_matrix() {
    return a_weights.x * u_joints[a_joints.x] + a_weights.y * u_joints[a_joints.y] +
           a_weights.z * u_joints[a_joints.z] + a_weights.w * u_joints[a_joints.w];
}
#else
mat4 skin_matrix() { return mat4(1.0); }
#endif
)";

}  // namespace

// The shadow push is 0.35 times the offset where the surface faces the light and 1.35 times where
// it is edge-on; LOOKUP_REACH in the still layer counts on that 1.35. Roughness 0.5 gives a
// shininess of 2^6 = 64 and a highlight scale of 72 / 25 = 2.88.
std::string lit_vertex(bool skinned) {
    // The header goes first because the skinning text uses its defines. Matrix attributes take one
    // location per column: i_model fills 4 to 7 and i_normal_matrix 8 to 10, so 13 is the next
    // free one.
    return header(skinned) + SKINNING + R"(
layout(location = 8) in mat3 i_normal_matrix;
layout(location = 11) in vec4 i_albedo;
layout(location = 12) in vec4 i_material;

uniform mat4 u_view_projection;
uniform mat4 u_shadow_matrix;      // world to shadow-map texture space
uniform float u_shadow_normal_offset;
uniform vec3 u_shadow_light_dir;   // towards the shadowing light

out vec3 v_normal;
out vec3 v_shadow;
flat out vec4 v_albedo;  // rgb, and 1 where no shadow is to fall
flat out vec4 v_material;  // shininess, specular, unshaded, highlight scale

void main() {
    mat4 skin = skin_matrix();
    vec4 world = i_model * (skin * vec4(a_position, 1.0));
    vec3 n = normalize(i_normal_matrix * (mat3(skin) * a_normal));
    // Push the shadow lookup out along the normal, more where the light grazes the surface,
    // so lit faces do not shadow themselves.
    float grazing = 1.0 - clamp(dot(n, u_shadow_light_dir), 0.0, 1.0);
    vec3 lookup = world.xyz + n * u_shadow_normal_offset * (0.35 + grazing);
    v_shadow = (u_shadow_matrix * vec4(lookup, 1.0)).xyz;
    v_normal = n;
    v_albedo = vec4(i_albedo.rgb, i_material.w);
    // Blinn-Phong lobe: smooth surfaces get a tight, bright highlight, rough ones a broad faint
    // one. Worked out once per vertex rather than once per pixel.
    float roughness = clamp(i_material.x, 0.02, 1.0);
    float shininess = exp2(10.0 * (1.0 - roughness) + 1.0);
    v_material = vec4(shininess, i_material.y, i_material.z, (shininess + 8.0) / 25.0);
    gl_Position = u_view_projection * world;
}
)";
}

// Only the shadowing light is cut by visibility; a point outside the shadow map counts as lit. The
// other lights wrap: at a right angle they still give 0.4 / 1.4 = 0.29, reaching zero at a cosine
// of -0.4. Colour is clamped before encode_srgb because its square roots need non-negative input.
std::string lit_fragment() {
    // Nothing here depends on skinning, so one fragment source links with either vertex variant.
    // Its inputs must match the outputs of lit_vertex in name and type.
    return header(false) + R"(
in vec3 v_normal;
in vec3 v_shadow;
flat in vec4 v_albedo;  // rgb, and 1 where no shadow is to fall
flat in vec4 v_material;  // shininess, specular, unshaded, highlight scale

uniform sampler2DShadow u_shadow_map;
uniform bool u_has_shadow;
uniform vec2 u_shadow_texel;
uniform int u_shadow_light;        // 0 when the first light casts the shadow, -1 for none
uniform int u_light_count;
uniform vec3 u_light_dir[MAX_LIGHTS];    // towards each light
uniform vec3 u_light_color[MAX_LIGHTS];  // linear, scaled
uniform vec3 u_ambient_sky;        // ambient on faces looking up
uniform vec3 u_ambient_ground;     // ambient on faces looking down
uniform vec3 u_light_half[MAX_LIGHTS];   // halfway between each light and the viewer
uniform float u_exposure;
uniform vec3 u_balance;            // white balance of the light, per channel

out vec4 frag_color;

// Two bilinear 2×2 comparisons half a texel either side: a soft edge about two texels wide.
// Each lookup is costly on a software rasterizer, so the softness comes from the map's texel
// size rather than from many taps. Written out, not looped: a loop over a constant array turns
// into slow gathers there.
float tap(vec2 offset) {
    return textureLod(u_shadow_map, vec3(v_shadow.xy + offset * u_shadow_texel, v_shadow.z), 0.0);
}

float sun_visibility() {
    if (!u_has_shadow) return 1.0;
    if (v_shadow.z >= 1.0 || any(lessThan(v_shadow.xy, vec2(0.0))) || any(greaterThan(v_shadow.xy, vec2(1.0))))
        return 1.0;
    return (tap(vec2(-0.5, -0.25)) + tap(vec2(0.5, 0.25))) * 0.5;
}

// The sRGB curve from three square roots instead of a power: within a quarter of an 8-bit step
// of the exact curve, and a power is the dearest thing in this shader on a software rasterizer.
vec3 encode_srgb(vec3 c) {
    vec3 low = c * 12.92;
    vec3 s1 = sqrt(c), s2 = sqrt(s1), s3 = sqrt(s2);
    vec3 high = 0.662002687 * s1 + 0.684122060 * s2 - 0.323583601 * s3 - 0.0225411470 * c;
    return mix(high, low, vec3(lessThanEqual(c, vec3(0.0031308))));
}

// The highlight's lobe for light `i`.
float glint(vec3 n, int i, float shininess) {
    return pow(max(dot(n, u_light_half[i]), 0.0), shininess);
}

void main() {
    vec3 albedo = v_albedo.rgb;
    vec3 n = normalize(v_normal);
    float shininess = v_material.x;
    float specular = v_material.y;
    float lobe_norm = v_material.w;

    vec3 diffuse = mix(u_ambient_ground, u_ambient_sky, n.y * 0.5 + 0.5);
    vec3 highlight = vec3(0.0);
    // The light that casts the shadow always comes first. It is lit outside the loop: a software
    // rasterizer runs a loop's body for every light with the others masked off, so a shadow lookup
    // inside the loop would be paid once per light.
    int fills_from = 0;
    if (u_shadow_light == 0) {
        vec3 l = u_light_dir[0];
        float ndl = dot(n, l);
        float lit = max(ndl, 0.0);
        float visibility = lit > 0.0 && v_albedo.w < 0.5 ? sun_visibility() : 1.0;
        diffuse += u_light_color[0] * lit * visibility;
        if (ndl > 0.0) {
            float g = glint(n, 0, shininess) * lobe_norm * specular;
            highlight += u_light_color[0] * g * ndl * visibility;
        }
        fills_from = 1;
    }
    for (int i = fills_from; i < u_light_count; ++i) {
        vec3 l = u_light_dir[i];
        float ndl = dot(n, l);
        diffuse += u_light_color[i] * max((ndl + 0.4) / 1.4, 0.0);  // wrapped: fill light reaches round the sides
        if (ndl > 0.0) {
            float g = glint(n, i, shininess) * lobe_norm * specular;
            highlight += u_light_color[i] * g * ndl;
        }
    }
    vec3 color = (albedo * diffuse + highlight) * u_balance * u_exposure;
    // Unshaded surfaces show their colour as it is. Chosen here rather than returned early: a
    // software rasterizer works out both ways for every pixel anyway, and the colour curve below
    // is then applied once.
    if (v_material.z > 0.5) color = albedo;
    frag_color = vec4(encode_srgb(clamp(color, 0.0, 1.0)), 1.0);
}
)";
}

// Keeps the same grouping as lit_vertex, model times (skin times position). Invariance holds only
// for matching expressions and inputs, so regrouping one of them alone could shift depths by a
// rounding step.
std::string depth_vertex(bool skinned) {
    return header(skinned) + SKINNING + R"(
uniform mat4 u_light_view_projection;
void main() {
    vec4 world = i_model * (skin_matrix() * vec4(a_position, 1.0));
    gl_Position = u_light_view_projection * world;
}
)";
}

// Depth is written by the fixed pipeline, so the body stays empty and no colour output is needed.
std::string depth_fragment() {
    return header(false) + R"(
void main() {}
)";
}

// Draw three vertices, with no attributes: IDs 0, 1 and 2 land at (-1,-1), (3,-1) and (-1,3),
// which covers the view without a diagonal seam.
std::string smooth_vertex() {
    return R"(#version 330 core
void main() {
    // One triangle over the whole view.
    vec2 corner = vec2(float((gl_VertexID << 1) & 2), float(gl_VertexID & 2));
    gl_Position = vec4(corner * 2.0 - 1.0, 0.0, 1.0);
}
)";
}

// The contrast threshold is 12% of the brightest luma, with the 0.03 floor taking over below 0.25.
// For a vertical edge, dark left and bright right, dir is (0,-2), reduce 0.0625 and scale 16; -32
// clamps to -8, so the reads fall 8 / 6 = 1.33 texels either side. Without reduce, that scale
// would divide by zero.
std::string smooth_fragment() {
    // gl_FragCoord serves directly as the texel index, so the pass must cover the frame one to one
    // from its origin, with u_texel as one over the frame's size.
    return R"(#version 330 core
uniform sampler2D u_frame;
uniform vec2 u_texel;
out vec4 frag_color;

float luma(vec3 c) { return dot(c, vec3(0.299, 0.587, 0.114)); }

void main() {
    vec2 uv = gl_FragCoord.xy * u_texel;
    // Plain texel reads for the neighbourhood (cheaper than filtered ones); filtered reads only
    // along an edge.
    ivec2 p = ivec2(gl_FragCoord.xy);
    ivec2 last = textureSize(u_frame, 0) - 1;
    vec3 m = texelFetch(u_frame, p, 0).rgb;
    float l_nw = luma(texelFetch(u_frame, clamp(p + ivec2(-1, -1), ivec2(0), last), 0).rgb);
    float l_ne = luma(texelFetch(u_frame, clamp(p + ivec2(1, -1), ivec2(0), last), 0).rgb);
    float l_sw = luma(texelFetch(u_frame, clamp(p + ivec2(-1, 1), ivec2(0), last), 0).rgb);
    float l_se = luma(texelFetch(u_frame, clamp(p + ivec2(1, 1), ivec2(0), last), 0).rgb);
    float l_m = luma(m);
    float l_min = min(l_m, min(min(l_nw, l_ne), min(l_sw, l_se)));
    float l_max = max(l_m, max(max(l_nw, l_ne), max(l_sw, l_se)));
    if (l_max - l_min < max(0.03, l_max * 0.12)) {
        frag_color = vec4(m, 1.0);
        return;
    }
    // Blend along the edge: across the luma gradient, a few texels at most.
    vec2 dir = vec2(-((l_nw + l_ne) - (l_sw + l_se)), (l_nw + l_sw) - (l_ne + l_se));
    float reduce = max((l_nw + l_ne + l_sw + l_se) * (0.25 / 8.0), 1.0 / 128.0);
    float scale = 1.0 / (min(abs(dir.x), abs(dir.y)) + reduce);
    dir = clamp(dir * scale, vec2(-8.0), vec2(8.0)) * u_texel;
    // Two filtered reads a third of the way along either side (the outer pair of the full
    // method costs more than it adds at this size).
    vec3 a = 0.5 * (textureLod(u_frame, uv + dir * (1.0 / 3.0 - 0.5), 0.0).rgb +
                    textureLod(u_frame, uv + dir * (2.0 / 3.0 - 0.5), 0.0).rgb);
    frag_color = vec4(a, 1.0);
}
)";
}

}  // namespace engine::shaders
