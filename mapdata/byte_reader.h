#pragma once
// Little-endian reading and writing over byte buffers. The reader never
// reads outside its buffer: every read says whether the bytes were there.

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <span>
#include <vector>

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
        v = static_cast<int16_t>(bytes_[pos_] | (bytes_[pos_ + 1] << 8));
        pos_ += 2;
        return true;
    }
    bool ReadI32(int32_t& v)
    {
        if (!Has(4)) return false;
        const uint32_t u = static_cast<uint32_t>(bytes_[pos_]) | (static_cast<uint32_t>(bytes_[pos_ + 1]) << 8) |
                           (static_cast<uint32_t>(bytes_[pos_ + 2]) << 16) |
                           (static_cast<uint32_t>(bytes_[pos_ + 3]) << 24);
        v = static_cast<int32_t>(u);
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
        const auto u = static_cast<uint16_t>(v);
        bytes_.push_back(static_cast<uint8_t>(u & 0xFF));
        bytes_.push_back(static_cast<uint8_t>(u >> 8));
    }
    void I32(int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int shift = 0; shift < 32; shift += 8) bytes_.push_back(static_cast<uint8_t>((u >> shift) & 0xFF));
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
    void PatchI16(size_t offset, int16_t v)
    {
        const auto u = static_cast<uint16_t>(v);
        bytes_[offset] = static_cast<uint8_t>(u & 0xFF);
        bytes_[offset + 1] = static_cast<uint8_t>(u >> 8);
    }
    void PatchI32(size_t offset, int32_t v)
    {
        const auto u = static_cast<uint32_t>(v);
        for (int i = 0; i < 4; ++i) bytes_[offset + i] = static_cast<uint8_t>((u >> (8 * i)) & 0xFF);
    }
    size_t Size() const { return bytes_.size(); }
    std::vector<uint8_t> Take() { return std::move(bytes_); }

private:
    std::vector<uint8_t> bytes_;
};
