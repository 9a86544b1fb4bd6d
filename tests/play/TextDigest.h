#pragma once

#include <cstdint>
#include <string>

// A 64-bit FNV-1a digest, in hexadecimal: what the driver says it saves and what the kill test finds
// on disk are compared by it.
class TextDigest final {
public:
    static std::string of(const std::string& text) {
        std::uint64_t hash = 14695981039346656037ull;
        for (unsigned char c : text) {
            hash ^= c;
            hash *= 1099511628211ull;
        }
        static constexpr char digits[] = "0123456789abcdef";
        std::string hex(16, '0');
        for (int i = 15; i >= 0; --i, hash >>= 4)
            hex[static_cast<std::size_t>(i)] = digits[hash & 15];
        return hex;
    }
};
