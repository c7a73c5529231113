#pragma once
// Little-endian reading and writing over byte buffers. The reader never
// reads outside its buffer: every read says whether the bytes were there.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

// Little-endian values at a place in a buffer the caller has checked.
inline int16_t LoadLe16(const uint8_t* b) { return static_cast<int16_t>(b[0] | (b[1] << 8)); }
inline int32_t LoadLe32(const uint8_t* b)
{
    const uint32_t u = static_cast<uint32_t>(b[0]) | (static_cast<uint32_t>(b[1]) << 8) |
                       (static_cast<uint32_t>(b[2]) << 16) | (static_cast<uint32_t>(b[3]) << 24);
    return static_cast<int32_t>(u);
}
inline void StoreLe16(uint8_t* b, int16_t v)
{
    const auto u = static_cast<uint16_t>(v);
    b[0] = static_cast<uint8_t>(u & 0xFF);
    b[1] = static_cast<uint8_t>(u >> 8);
}
inline void StoreLe32(uint8_t* b, int32_t v)
{
    const auto u = static_cast<uint32_t>(v);
    for (int i = 0; i < 4; ++i) b[i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
}

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    size_t Size() const { return bytes_.size(); }
    size_t Position() const { return pos_; }
    size_t Remaining() const { return pos_ <= bytes_.size() ? bytes_.size() - pos_ : 0; }
    bool Has(size_t count) const { return count <= Remaining(); }

    // Moves to an absolute byte offset; false (and no move) when it lies
    // beyond the end. The end itself is a valid position.
    bool Seek(int64_t offset)
    {
        if (offset < 0 || static_cast<uint64_t>(offset) > bytes_.size()) return false;
        pos_ = static_cast<size_t>(offset);
        return true;
    }
    bool Skip(size_t count)
    {
        if (!Has(count)) return false;
        pos_ += count;
        return true;
    }

    bool ReadU8(uint8_t& v)
    {
        if (!Has(1)) return false;
        v = bytes_[pos_++];
        return true;
    }
    bool ReadI16(int16_t& v)
    {
        if (!Has(2)) return false;
        v = LoadLe16(&bytes_[pos_]);
        pos_ += 2;
        return true;
    }
    bool ReadI32(int32_t& v)
    {
        if (!Has(4)) return false;
        v = LoadLe32(&bytes_[pos_]);
        pos_ += 4;
        return true;
    }
    bool ReadF32(float& v)
    {
        int32_t bits = 0;
        if (!ReadI32(bits)) return false;
        std::memcpy(&v, &bits, sizeof v);
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    size_t pos_ = 0;
};

// Appends little-endian values; used by the file writers.
class ByteWriter {
public:
    void U8(uint8_t v) { bytes_.push_back(v); }
    void I16(int16_t v)
    {
        bytes_.resize(bytes_.size() + 2);
        StoreLe16(&bytes_[bytes_.size() - 2], v);
    }
    void I32(int32_t v)
    {
        bytes_.resize(bytes_.size() + 4);
        StoreLe32(&bytes_[bytes_.size() - 4], v);
    }
    void F32(float v)
    {
        int32_t bits = 0;
        std::memcpy(&bits, &v, sizeof v);
        I32(bits);
    }
    void Bytes(std::span<const uint8_t> b) { bytes_.insert(bytes_.end(), b.begin(), b.end()); }
    void Zeros(size_t count) { bytes_.insert(bytes_.end(), count, 0); }
    // Overwrites a 16-bit value written earlier (for directories filled in
    // once the positions are known).
    void PatchI16(size_t offset, int16_t v) { StoreLe16(&bytes_[offset], v); }
    void PatchI32(size_t offset, int32_t v) { StoreLe32(&bytes_[offset], v); }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
