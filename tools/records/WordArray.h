// A document's words in one buffer with a gap at the last edit, so that typing
// and deleting move only the words between two edits, not the whole tail.
// Indexing and iteration see the words in order, as in a vector; the records
// themselves are stored and copied unchanged, in memory meant for large arrays.
#pragma once

#include <algorithm>
#include <compare>
#include <cstddef>
#include <initializer_list>
#include <iterator>
#include <stdexcept>
#include <vector>

#include "platform/memory/large_buffer.h"
#include "tools/records/WordRecords.h"

class WordArray {
  public:
    template <bool Const>
    class Iter {
      public:
        using iterator_category = std::random_access_iterator_tag;
        using value_type = aWordInfo;
        using difference_type = std::ptrdiff_t;
        using reference = std::conditional_t<Const, const aWordInfo&, aWordInfo&>;
        using pointer = std::conditional_t<Const, const aWordInfo*, aWordInfo*>;
        using Owner = std::conditional_t<Const, const WordArray, WordArray>;

        Iter() = default;
        Iter(Owner* a, std::ptrdiff_t i) : a_(a), i_(i) {}
        operator Iter<true>() const { return {a_, i_}; }

        reference operator*() const { return (*a_)[static_cast<size_t>(i_)]; }
        pointer operator->() const { return &**this; }
        reference operator[](difference_type n) const { return *(*this + n); }
        Iter& operator++() { return ++i_, *this; }
        Iter& operator--() { return --i_, *this; }
        Iter operator++(int) { return {a_, i_++}; }
        Iter operator--(int) { return {a_, i_--}; }
        Iter& operator+=(difference_type n) { return i_ += n, *this; }
        Iter& operator-=(difference_type n) { return i_ -= n, *this; }
        friend Iter operator+(Iter it, difference_type n) { return it += n; }
        friend Iter operator+(difference_type n, Iter it) { return it += n; }
        friend Iter operator-(Iter it, difference_type n) { return it -= n; }
        friend difference_type operator-(const Iter& a, const Iter& b) { return a.i_ - b.i_; }
        friend bool operator==(const Iter& a, const Iter& b) { return a.i_ == b.i_; }
        friend auto operator<=>(const Iter& a, const Iter& b) { return a.i_ <=> b.i_; }
        std::ptrdiff_t index() const { return i_; }

      private:
        Owner* a_ = nullptr;
        std::ptrdiff_t i_ = 0;
    };
    using iterator = Iter<false>;
    using const_iterator = Iter<true>;
    using value_type = aWordInfo;
    using size_type = size_t;

    WordArray() = default;
    WordArray(const std::vector<aWordInfo>& words) : WordArray(words.begin(), words.end()) {}
    WordArray(std::initializer_list<aWordInfo> words) : WordArray(words.begin(), words.end()) {}
    template <typename It>
    WordArray(It first, It last) : buf_(first, last), gapAt_(buf_.size()) {}

    size_t size() const { return buf_.size() - gap_; }
    bool empty() const { return size() == 0; }
    aWordInfo& operator[](size_t i) { return buf_[i < gapAt_ ? i : i + gap_]; }
    const aWordInfo& operator[](size_t i) const { return buf_[i < gapAt_ ? i : i + gap_]; }
    aWordInfo& at(size_t i) { return (*this)[checked(i)]; }
    const aWordInfo& at(size_t i) const { return (*this)[checked(i)]; }
    aWordInfo& front() { return (*this)[0]; }
    aWordInfo& back() { return (*this)[size() - 1]; }
    const aWordInfo& front() const { return (*this)[0]; }
    const aWordInfo& back() const { return (*this)[size() - 1]; }

    iterator begin() { return {this, 0}; }
    iterator end() { return {this, static_cast<std::ptrdiff_t>(size())}; }
    const_iterator begin() const { return {this, 0}; }
    const_iterator end() const { return {this, static_cast<std::ptrdiff_t>(size())}; }

    // The words after the gap are the buffer's tail, so growing and cutting
    // at the end leave the gap where it is.
    void push_back(const aWordInfo& w) { buf_.push_back(w); }
    void reserve(size_t n) { buf_.reserve(n + gap_); }
    // How many words fit before the buffer must move.
    size_t capacity() const { return buf_.capacity() - gap_; }
    void clear() { *this = WordArray(); }
    void resize(size_t n) {
        if (n >= gapAt_) {
            buf_.resize(n + gap_);
        } else {
            buf_.resize(n);
            gapAt_ = n;
            gap_ = 0;
        }
    }
    template <typename It>
    void assign(It first, It last) {
        *this = WordArray(first, last);
    }

    iterator insert(const_iterator pos, size_t n, const aWordInfo& w) {
        const aWordInfo word = w;  // it may be one of the words that move
        const size_t at = openGap(pos, n);
        std::fill_n(buf_.begin() + static_cast<std::ptrdiff_t>(at), n, word);
        return closeGap(at, n);
    }
    iterator insert(const_iterator pos, const aWordInfo& w) { return insert(pos, 1, w); }
    template <typename It>
    iterator insert(const_iterator pos, It first, It last) {
        const std::vector<aWordInfo> words(first, last);  // the source may be this array
        const size_t at = openGap(pos, words.size());
        std::copy(words.begin(), words.end(), buf_.begin() + static_cast<std::ptrdiff_t>(at));
        return closeGap(at, words.size());
    }
    iterator erase(const_iterator first, const_iterator last) {
        const auto at = static_cast<size_t>(first.index());
        moveGap(at);
        gap_ += static_cast<size_t>(last - first);
        return {this, first.index()};
    }

    iterator erase(const_iterator pos) { return erase(pos, pos + 1); }

    friend bool operator==(const WordArray& a, const WordArray& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end());
    }

  private:
    size_t checked(size_t i) const {
        if (i >= size()) throw std::out_of_range("word index outside the document");
        return i;
    }

    // Moves the gap to stand before the word at.
    void moveGap(size_t at) {
        if (gap_ == 0) {
            gapAt_ = at;
            return;
        }
        const auto b = buf_.begin();
        const auto g = static_cast<std::ptrdiff_t>(gap_);
        const auto from = static_cast<std::ptrdiff_t>(gapAt_);
        const auto to = static_cast<std::ptrdiff_t>(at);
        if (to < from)
            std::copy_backward(b + to, b + from, b + from + g);
        else
            std::copy(b + from + g, b + to + g, b + from);
        gapAt_ = at;
    }

    // Makes the gap at least n words long and puts it at pos; returns where
    // the n new words go in the buffer.
    size_t openGap(const_iterator pos, size_t n) {
        const auto at = static_cast<size_t>(pos.index());
        if (gap_ < n) {
            // Room for many more edits, in proportion to the document. Each
            // word is written once into the new buffer, the gap only zeroed.
            const size_t grown = n + buf_.size() / 16 + 64;
            moveGap(at);
            const auto b = buf_.begin();
            const auto split = static_cast<std::ptrdiff_t>(at);
            Buffer fresh;
            fresh.reserve(buf_.size() - gap_ + grown);
            fresh.insert(fresh.end(), b, b + split);
            fresh.resize(at + grown);
            fresh.insert(fresh.end(), b + split + static_cast<std::ptrdiff_t>(gap_), buf_.end());
            buf_ = std::move(fresh);
            gap_ = grown;
        }
        moveGap(at);
        return at;
    }

    iterator closeGap(size_t at, size_t n) {
        gapAt_ += n;
        gap_ -= n;
        return {this, static_cast<std::ptrdiff_t>(at)};
    }

    using Buffer = std::vector<aWordInfo, plat::LargeAllocator<aWordInfo>>;
    Buffer buf_;
    size_t gapAt_ = 0;  // the gap's start: words before it stand at their index
    size_t gap_ = 0;    // its length: words after it stand this much further on
};
