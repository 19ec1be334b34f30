// Little-endian binary fields of the document files: a reader that refuses to
// read past the end of its bytes, and a writer that appends.
#pragma once

#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <string>
#include <string_view>
#include <type_traits>

#include "tools/files/DocFileError.h"

// The unsigned integer of n bytes, through which fields are assembled.
template <std::size_t N>
using UnsignedOfSize =
    std::conditional_t<N == 8, uint64_t,
                       std::conditional_t<N == 4, uint32_t, std::conditional_t<N == 2, uint16_t, uint8_t>>>;

class ByteReader {
  public:
    explicit ByteReader(std::string_view bytes) : bytes_(bytes) {}

    std::size_t left() const { return bytes_.size() - pos_; }

    // The next n bytes; throws DocFileError when fewer are left.
    std::string_view take(std::size_t n) {
        if (n > left()) throw DocFileError("文件不完整或已损坏。");
        std::string_view out = bytes_.substr(pos_, n);
        pos_ += n;
        return out;
    }

    template <class T>
    requires std::is_arithmetic_v<T>
    void field(T& value) {
        using Bits = UnsignedOfSize<sizeof(T)>;
        std::string_view raw = take(sizeof(T));
        Bits bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i)
            bits |= static_cast<Bits>(static_cast<Bits>(static_cast<unsigned char>(raw[i])) << (8 * i));
        value = std::bit_cast<T>(bits);
    }

    template <std::size_t N>
    void field(std::array<uint8_t, N>& bytes) {
        std::memcpy(bytes.data(), take(N).data(), N);
    }

    // Bytes a layout leaves unused.
    void pad(std::size_t n) { take(n); }

  private:
    std::string_view bytes_;
    std::size_t pos_ = 0;
};

class ByteWriter {
  public:
    template <class T>
    requires std::is_arithmetic_v<T>
    void field(T value) {
        using Bits = UnsignedOfSize<sizeof(T)>;
        Bits bits = std::bit_cast<Bits>(value);
        for (std::size_t i = 0; i < sizeof(T); ++i)
            out_.push_back(static_cast<char>((bits >> (8 * i)) & 0xFF));
    }

    template <std::size_t N>
    void field(const std::array<uint8_t, N>& bytes) {
        out_.append(reinterpret_cast<const char*>(bytes.data()), N);
    }

    // Unused bytes of a layout, written as zeros.
    void pad(std::size_t n) { out_.append(n, '\0'); }

    void append(std::string_view bytes) { out_.append(bytes); }
    void reserve(std::size_t n) { out_.reserve(n); }
    const std::string& bytes() const { return out_; }

  private:
    std::string out_;
};
