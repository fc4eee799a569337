#pragma once
// Object layers (GameObject::layer, 0..31), the masks queries take and which layers collide.
#include <array>
#include <cstdint>

namespace rl {

constexpr int MaxLayers = 32;
constexpr std::uint32_t AllLayers = 0xFFFFFFFFu;

constexpr bool isValidLayer(int layer) {
    return layer >= 0 && layer < MaxLayers;
}
// Zero for a layer out of range, so such an object matches no mask.
constexpr std::uint32_t layerBit(int layer) {
    return isValidLayer(layer) ? 1u << layer : 0u;
}

// Symmetric 32x32 matrix; every pair collides until told otherwise.
class LayerMatrix {
public:
    LayerMatrix() { rows_.fill(AllLayers); }

    void set(int a, int b, bool collide) {
        if (!isValidLayer(a) || !isValidLayer(b)) return;
        if (collide) {
            rows_[a] |= layerBit(b);
            rows_[b] |= layerBit(a);
        } else {
            rows_[a] &= ~layerBit(b);
            rows_[b] &= ~layerBit(a);
        }
    }
    bool collides(int a, int b) const { return (mask(a) & layerBit(b)) != 0; }
    // The layers `layer` collides with, as a query mask.
    std::uint32_t mask(int layer) const { return isValidLayer(layer) ? rows_[layer] : 0u; }

private:
    std::array<std::uint32_t, MaxLayers> rows_;
};

} // namespace rl
