/*
 * Implements the reference count, the weak link and the allocation of engine objects. When release
 * drops the last reference it cuts the weak link and then deletes the object, whose memory goes
 * back to the pool, or to the global heap under AddressSanitizer.
 */
#include "engine/base/Ref.h"

#include "engine/base/AutoreleasePool.h"
#include "engine/base/Log.h"
#include "engine/base/SmallObjectPool.h"

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_OBJECTS_ON_HEAP 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_OBJECTS_ON_HEAP 1
#endif
#endif

namespace engine {

#ifdef ENGINE_OBJECTS_ON_HEAP

void* Ref::operator new(std::size_t size) {
    return ::operator new(size);
}

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return ::operator new(size, std::nothrow);
}

void Ref::operator delete(void* pointer, std::size_t) noexcept {
    ::operator delete(pointer);
}

void Ref::operator delete(void* pointer, std::size_t, const std::nothrow_t&) noexcept {
    ::operator delete(pointer);
}

#else

void* Ref::operator new(std::size_t size) {
    void* memory = SmallObjectPool::shared().allocate(size);
    // The pool reports exhaustion with nullptr, but this form has to throw, since a plain new
    // expression does not check for null.
    if (!memory) throw std::bad_alloc();
    return memory;
}

void* Ref::operator new(std::size_t size, const std::nothrow_t&) noexcept {
    return SmallObjectPool::shared().allocate(size);
}

// The virtual destructor makes the compiler pass the size of the complete object, which the pool
// needs to find the right size class.
void Ref::operator delete(void* pointer, std::size_t size) noexcept {
    SmallObjectPool::shared().deallocate(pointer, size);
}

void Ref::operator delete(void* pointer, std::size_t size, const std::nothrow_t&) noexcept {
    SmallObjectPool::shared().deallocate(pointer, size);
}

#endif

std::atomic<long> Ref::live_{0};

Ref::~Ref() {
    // Does nothing after release, which has already cut the link; it serves objects destroyed by
    // another route.
    cutWeakLink();
    live_.fetch_sub(1, std::memory_order_relaxed);
}

detail::WeakLink* Ref::weakLink() {
    // The initial count of 1 is the object's own hold, dropped in cutWeakLink.
    if (!weakLink_) weakLink_ = new detail::WeakLink{this, 1};
    return weakLink_;
}

void Ref::cutWeakLink() {
    if (!weakLink_) return;
    weakLink_->target = nullptr;
    // With other holders left, the link outlives the object and shows them a null target.
    if (--weakLink_->holders == 0) delete weakLink_;
    weakLink_ = nullptr;
}

void Ref::retain() {
    ++referenceCount_;
}

void Ref::release() {
    if (referenceCount_ == 0) {
        // Already being deleted: an unbalanced release must not delete twice.
        Log::once("ref-over-release", "Ref::release on an object with no references");
        return;
    }
    if (--referenceCount_ == 0) {
        // Weak references see the object gone before any destructor runs.
        cutWeakLink();
        delete this;
    }
}

Ref* Ref::autorelease() {
    AutoreleasePool::getInstance()->addObject(this);
    return this;
}

}  // namespace engine
