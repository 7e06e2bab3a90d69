#pragma once

#include <algorithm>
#include <boost/container/small_vector.hpp>
#include <cstddef>
#include <vector>

namespace engine {

// A vector that holds a reference on every element it contains (T derives
// from Ref). Null pointers are not stored.
template <class T>
class RefVector {
public:
    using iterator = typename std::vector<T*>::iterator;
    using const_iterator = typename std::vector<T*>::const_iterator;

    RefVector() = default;
    RefVector(const RefVector& other) : items_(other.items_) { retainAll(); }
    RefVector(RefVector&& other) noexcept : items_(std::move(other.items_)) {
        other.items_.clear();
    }
    RefVector& operator=(const RefVector& other) {
        if (this != &other) {
            RefVector copy(other);
            swap(copy);
        }
        return *this;
    }
    RefVector& operator=(RefVector&& other) noexcept {
        if (this != &other) {
            clear();
            items_.swap(other.items_);
        }
        return *this;
    }
    ~RefVector() { clear(); }

    void pushBack(T* object) {
        if (!object) return;
        object->retain();
        items_.push_back(object);
    }
    void pushBack(const RefVector& other) {
        for (T* object : other.items_) pushBack(object);
    }
    void insert(size_t index, T* object) {
        if (!object) return;
        object->retain();
        items_.insert(items_.begin() + static_cast<std::ptrdiff_t>(std::min(index, items_.size())),
                      object);
    }
    // Removes the element at `index` (ignored when out of range).
    void erase(size_t index) {
        if (index >= items_.size()) return;
        T* object = items_[index];
        items_.erase(items_.begin() + static_cast<std::ptrdiff_t>(index));
        object->release();
    }
    // Removes the first occurrence of `object`, or every one when removeAll.
    void eraseObject(T* object, bool removeAll = false) {
        for (size_t i = 0; i < items_.size();) {
            if (items_[i] == object) {
                erase(i);
                if (!removeAll) return;
            } else {
                ++i;
            }
        }
    }
    // Removes every element `drop` accepts, in one pass that keeps the others' order; each
    // removed one is released after the list is whole again.
    template <class Drop>
    void eraseIf(Drop drop) {
        // A board's worth of chips is held without the heap.
        boost::container::small_vector<T*, 256> gone;
        size_t kept = 0;
        for (T* object : items_) {
            if (drop(object)) {
                gone.push_back(object);
            } else {
                items_[kept++] = object;
            }
        }
        items_.resize(kept);
        for (T* object : gone) object->release();
    }
    void popBack() {
        if (!items_.empty()) erase(items_.size() - 1);
    }
    void clear() {
        std::vector<T*> old;
        old.swap(items_);
        for (T* object : old) object->release();
    }
    // Empties the vector and keeps its room for the next fill; each element is released after
    // the vector is empty.
    void clearKeepingRoom() {
        eraseIf([](T*) { return true; });
    }
    void swap(RefVector& other) noexcept { items_.swap(other.items_); }
    void reserve(size_t capacity) { items_.reserve(capacity); }

    T* at(size_t index) const { return index < items_.size() ? items_[index] : nullptr; }
    T* front() const { return items_.empty() ? nullptr : items_.front(); }
    T* back() const { return items_.empty() ? nullptr : items_.back(); }
    size_t size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    bool contains(const T* object) const {
        return std::find(items_.begin(), items_.end(), object) != items_.end();
    }
    // Index of the first occurrence, or size() when absent.
    size_t getIndex(const T* object) const {
        return static_cast<size_t>(std::find(items_.begin(), items_.end(), object) -
                                   items_.begin());
    }

    iterator begin() { return items_.begin(); }
    iterator end() { return items_.end(); }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }

    // Reorders without touching the references.
    template <class Compare>
    void stableSort(Compare compare) {
        std::stable_sort(items_.begin(), items_.end(), compare);
    }

    const std::vector<T*>& data() const { return items_; }

private:
    void retainAll() {
        for (T* object : items_) object->retain();
    }

    std::vector<T*> items_;
};

}  // namespace engine
