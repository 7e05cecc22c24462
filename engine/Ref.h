#pragma once
// Intrusive reference counting with an autorelease pool. Factories return
// autoreleased objects: whoever keeps one (a parent, the director, an action)
// retains it; the pool releases the factory's reference at the end of the
// frame, so an object nobody kept is destroyed then.
#include <utility>
#include <vector>

namespace eng {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;

    void retain() { ++refs_; }
    void release();          // destroys the object when the count reaches 0
    Ref* autorelease();      // adds it to the pool; returns this
    int referenceCount() const { return refs_; }

protected:
    Ref() = default;
    virtual ~Ref() = default;

private:
    int refs_ = 1;
};

class AutoreleasePool {
public:
    static void add(Ref* r);
    static void drain();     // releases every object added since the last drain
    static std::size_t size();
};

// Owning handle for engine objects held outside the scene graph.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    RefPtr& operator=(RefPtr o) { std::swap(p_, o.p_); return *this; }
    ~RefPtr() { if (p_) p_->release(); }
    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace eng
