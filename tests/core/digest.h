// A 64-bit digest of bytes (FNV-1a), for results that must agree bit for bit
// across builds and settings.
#pragma once

#include <cstddef>
#include <cstdint>

namespace Testing {

struct Digest {
    std::uint64_t Hash = 1469598103934665603u;
    void Add(const void* Data, std::size_t Size)
    {
        const auto* Bytes = static_cast<const unsigned char*>(Data);
        for (std::size_t K = 0; K < Size; ++K)
            Hash = (Hash ^ Bytes[K]) * 1099511628211u;
    }
};

} // namespace Testing
