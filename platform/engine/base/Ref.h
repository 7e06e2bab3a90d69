#pragma once

#include <atomic>
#include <cstddef>
#include <new>

namespace engine {

class Ref;

namespace detail {
// What weak references to one object share: the object while it lives, null from the moment
// its last reference goes. The object holds one count, each weak reference another.
struct WeakLink {
    Ref* target;
    unsigned int holders;
};
}  // namespace detail

// Intrusive reference counting. An object starts with one reference, owned by
// whoever created it; release() at zero deletes it. autorelease() hands that
// reference to the autorelease pool, which lets go of it at the end of the
// frame unless someone retained the object in between.
class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain();
    void release();
    Ref* autorelease();

    // Engine objects live in the small-object pool (SmallObjectPool), packed
    // by size. Builds with AddressSanitizer give each object its own heap
    // allocation instead, so a use after release is still caught.
    static void* operator new(std::size_t size);
    static void* operator new(std::size_t size, const std::nothrow_t&) noexcept;
    static void operator delete(void* pointer, std::size_t size) noexcept;
    static void operator delete(void* pointer, std::size_t size, const std::nothrow_t&) noexcept;

    unsigned int getReferenceCount() const { return referenceCount_; }

    // The link a WeakRef follows; made on first use. Main thread only, like the counts.
    detail::WeakLink* weakLink();

    // Engine objects alive in the process right now, for leak checks over long runs.
    static long liveCount() { return live_.load(std::memory_order_relaxed); }

protected:
    Ref() { live_.fetch_add(1, std::memory_order_relaxed); }

private:
    void cutWeakLink();

    unsigned int referenceCount_ = 1;
    detail::WeakLink* weakLink_ = nullptr;
    static std::atomic<long> live_;
};

// Releases `ref` when it is set; handy in destructors and setters.
inline void safeRelease(Ref* ref) {
    if (ref) ref->release();
}

inline void safeRetain(Ref* ref) {
    if (ref) ref->retain();
}

}  // namespace engine
