// Caller's blocks and expected slot contents shared by the adapter tests.
#pragma once

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

namespace adapter_test {

// A caller's block with guard bytes after it, pre-filled so that every byte
// the adapter writes or leaves shows.
class Block {
public:
    explicit Block(size_t size, char fill = 'x') : size_(size), bytes_(size + kGuard, fill) {
        std::memset(bytes_.data() + size_, kGuardByte, kGuard);
    }
    char* data() { return bytes_.data(); }
    std::string slot(size_t offset, int row, size_t width) const {
        return bytes(offset + row * width, width);
    }
    std::string bytes(size_t offset, size_t n) const {
        return std::string(bytes_.data() + offset, n);
    }
    bool guardIntact() const { return bytes(size_, kGuard) == std::string(kGuard, kGuardByte); }
    // The first row in from..to-1 of the column at offset whose slot is not
    // expected, or -1 when every one is.
    int firstRowNot(size_t offset, size_t width, int from, int to,
                    const std::string& expected) const {
        for (int row = from; row < to; ++row)
            if (slot(offset, row, width) != expected) return row;
        return -1;
    }
    int32_t int32At(size_t offset, int row) const {
        int32_t v;
        std::memcpy(&v, bytes_.data() + offset + row * 4, 4);
        return v;
    }
    uint32_t bitsAt(size_t offset, int row) const {
        uint32_t v;
        std::memcpy(&v, bytes_.data() + offset + row * 4, 4);
        return v;
    }

private:
    static constexpr size_t kGuard = 64;
    static constexpr char kGuardByte = '\x5A';
    size_t size_;
    std::vector<char> bytes_;
};

inline std::string Padded(const std::string& text, size_t width) {
    return text + std::string(width - text.size(), ' ');
}

inline std::string Blanks(size_t width) { return std::string(width, ' '); }

// What a slot holds after a refused status: a NUL, then the caller's bytes.
inline std::string Cleared(size_t width, char fill = 'x') {
    return std::string(1, '\0') + std::string(width - 1, fill);
}

inline std::string Repeat(char c, size_t n) { return std::string(n, c); }

} // namespace adapter_test
