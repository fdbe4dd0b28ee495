#pragma once

// The 64-bit hashes that the keys of values are made of: of one word, and of one more hash into a
// running key. Inline: the reading of a catalogue hashes words by the million.
#include <cstdint>
#include <cstring>
#include <string_view>

inline std::uint32_t Rotate(std::uint32_t x, int by) {
    return (x << by) | (x >> (32 - by));
}

inline std::uint32_t Finish32(std::uint32_t x) {
    x ^= x >> 16;
    x *= 0x85EBCA6Bu;
    x ^= x >> 13;
    x *= 0xC2B2AE35u;
    return x ^ (x >> 16);
}

// Two 32-bit lanes, four bytes at a time: words are hashed by the million on 32-bit machines.
inline std::uint64_t HashWord(std::string_view word) {
    std::uint32_t a = 0x9E3779B9u ^ static_cast<std::uint32_t>(word.size());
    std::uint32_t b = 0x7F4A7C15u + static_cast<std::uint32_t>(word.size());
    std::size_t i = 0;
    for (; i + 4 <= word.size(); i += 4) {
        std::uint32_t chunk;
        std::memcpy(&chunk, word.data() + i, 4);
        a = Rotate(a ^ (chunk * 0xCC9E2D51u), 13) * 5 + 0xE6546B64u;
        b = Rotate(b + chunk * 0x1B873593u, 17) * 0x85EBCA6Bu;
    }
    std::uint32_t rest = 0;
    std::memcpy(&rest, word.data() + i, word.size() - i);
    a ^= rest * 0xCC9E2D51u;
    b += rest * 0x1B873593u;
    return (static_cast<std::uint64_t>(Finish32(a)) << 32) | Finish32(b ^ a);
}

// One more hash into a running key, order mattering.
inline std::uint64_t Combine(std::uint64_t hash, std::uint64_t next) {
    const auto low = static_cast<std::uint32_t>(next),
               high = static_cast<std::uint32_t>(next >> 32);
    const std::uint32_t a = Finish32(static_cast<std::uint32_t>(hash) + low * 0xCC9E2D51u + high);
    const std::uint32_t b =
        Finish32(static_cast<std::uint32_t>(hash >> 32) ^ (high * 0x1B873593u + a));
    return (static_cast<std::uint64_t>(b) << 32) | a;
}
