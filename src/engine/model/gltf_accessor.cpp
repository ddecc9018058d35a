// SPDX-License-Identifier: GPL-3.0-or-later
#include "engine/model/gltf_accessor.hpp"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace engine::gltf {

namespace {

// Copies the bytes out with memcpy because an accessor's element may start at an address that is
// not aligned for T. The caller must have made sure that sizeof(T) bytes are there.
template <class T>
T load(const unsigned char* p) {
    T v;
    std::memcpy(&v, p, sizeof v);
    return v;
}

// Widens one stored number to double, which holds each of these types exactly. Only the 8 and 16
// bit integers heed `normalize`; floats, doubles and 32 bit integers come back as stored.
double component(const unsigned char* p, int type, bool normalize) {
    switch (type) {
        case TINYGLTF_COMPONENT_TYPE_FLOAT:
            return load<float>(p);
        case TINYGLTF_COMPONENT_TYPE_DOUBLE:
            return load<double>(p);
        case TINYGLTF_COMPONENT_TYPE_BYTE: {
            double v = load<int8_t>(p);
            // A signed byte goes down to -128, and -128 / 127 is about -1.008, so the result is
            // held at -1. The 16 bit case below does the same for -32768.
            return normalize ? std::max(v / 127.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_BYTE: {
            double v = load<uint8_t>(p);
            return normalize ? v / 255.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_SHORT: {
            double v = load<int16_t>(p);
            return normalize ? std::max(v / 32767.0, -1.0) : v;
        }
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_SHORT: {
            double v = load<uint16_t>(p);
            return normalize ? v / 65535.0 : v;
        }
        case TINYGLTF_COMPONENT_TYPE_INT:
            return load<int32_t>(p);
        case TINYGLTF_COMPONENT_TYPE_UNSIGNED_INT:
            return load<uint32_t>(p);
    }
    // Not reached through read_accessor, which refuses a component type whose size is unknown
    // before it reads a number.
    return 0.0;
}

}  // namespace

// Checks the accessor, then its view, then its buffer, and reads only when all three agree. `out`
// is emptied first, so a failed call never leaves the numbers of an earlier one in it.
bool read_accessor(const tinygltf::Model& model, int index, bool normalize, std::vector<double>& out,
                   int& components, std::string& error) {
    out.clear();
    if (index < 0 || static_cast<size_t>(index) >= model.accessors.size()) {
        error = "accessor " + std::to_string(index) + " does not exist";
        return false;
    }
    const tinygltf::Accessor& acc = model.accessors[static_cast<size_t>(index)];
    components = tinygltf::GetNumComponentsInType(static_cast<uint32_t>(acc.type));
    const int size = tinygltf::GetComponentSizeInBytes(static_cast<uint32_t>(acc.componentType));
    if (components <= 0 || size <= 0) {
        error = "accessor " + std::to_string(index) + " has an unknown type";
        return false;
    }
    const bool norm = normalize || acc.normalized;
    if (acc.bufferView < 0) {  // all zeros, as the format says; bounded so bad data cannot ask for gigabytes
        if (acc.count > (size_t{1} << 24)) {
            error = "accessor " + std::to_string(index) + " is too long";
            return false;
        }
        out.assign(acc.count * static_cast<size_t>(components), 0.0);
        return true;
    }
    if (static_cast<size_t>(acc.bufferView) >= model.bufferViews.size()) {
        error = "accessor " + std::to_string(index) + " names a missing buffer view";
        return false;
    }
    const tinygltf::BufferView& view = model.bufferViews[static_cast<size_t>(acc.bufferView)];
    if (view.buffer < 0 || static_cast<size_t>(view.buffer) >= model.buffers.size()) {
        error = "buffer view " + std::to_string(acc.bufferView) + " names a missing buffer";
        return false;
    }
    const std::vector<unsigned char>& data = model.buffers[static_cast<size_t>(view.buffer)].data;
    // A view that gives no stride has tightly packed elements, and ByteStride then gives the
    // element's own size. It is negative for a stride the format does not allow, which becomes 0
    // here and fails the check below.
    const int stride_bytes = acc.ByteStride(view);
    const size_t stride = stride_bytes > 0 ? static_cast<size_t>(stride_bytes) : 0;
    const size_t element = static_cast<size_t>(components) * static_cast<size_t>(size);
    // Written so that no sum can wrap around: every term is bounded by the view's length first.
    const bool fits =
        stride > 0 && view.byteLength <= data.size() && view.byteOffset <= data.size() - view.byteLength &&
        acc.byteOffset <= view.byteLength && element <= view.byteLength - acc.byteOffset &&
        (acc.count == 0 || acc.count - 1 <= (view.byteLength - acc.byteOffset - element) / stride);
    // The last element needs only its own bytes, not a whole stride. A 24-byte view of packed
    // float VEC3s (element and stride 12) allows count - 1 up to (24 - 0 - 12) / 12 = 1, so two
    // elements pass and three are refused.
    if (!fits) {
        error = "accessor " + std::to_string(index) + " reaches past its buffer";
        return false;
    }
    out.assign(acc.count * static_cast<size_t>(components), 0.0);
    const unsigned char* base = data.data() + view.byteOffset + acc.byteOffset;
    // Elements are `stride` bytes apart in the buffer, perhaps with other attributes between them,
    // but lie packed in `out`: component c of element i is at i * components + c.
    for (size_t i = 0; i < acc.count; ++i) {
        const unsigned char* p = base + i * stride;
        for (int c = 0; c < components; ++c)
            out[i * static_cast<size_t>(components) + static_cast<size_t>(c)] =
                component(p + c * size, acc.componentType, norm);
    }
    return true;
}

}  // namespace engine::gltf
