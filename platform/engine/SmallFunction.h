// A callable kept inside the object when it fits in `Capacity` bytes: the engine's callbacks that
// are made during a frame (actions' calls, skeleton listeners, timers) hold their captures without
// asking the heap. It copies and calls like std::function; a callable too large, or one whose move
// may throw, goes to the heap as std::function would put it.
#pragma once

#include <cstddef>
#include <functional>
#include <new>
#include <type_traits>
#include <utility>

namespace engine {

template <class Signature, std::size_t Capacity = 48>
class SmallFunction;

template <class R, class... Args, std::size_t Capacity>
class SmallFunction<R(Args...), Capacity> {
public:
    // Bytes of capture kept inside.
    static constexpr std::size_t kCapacity = Capacity;

    SmallFunction() noexcept = default;
    SmallFunction(std::nullptr_t) noexcept {}

    template <class F, class Plain = std::decay_t<F>,
              class = std::enable_if_t<!std::is_same_v<Plain, SmallFunction> &&
                                       std::is_invocable_r_v<R, Plain&, Args...>>>
    SmallFunction(F&& callable) {
        // An empty function (std::function, another SmallFunction) or a null pointer gives an
        // empty one, so that testing it tells the truth.
        if constexpr (std::is_constructible_v<bool, Plain&>) {
            if (!static_cast<bool>(callable)) return;
        }
        if constexpr (fitsInside<Plain>()) {
            ::new (static_cast<void*>(_storage)) Plain(std::forward<F>(callable));
            _ops = &kInsideOps<Plain>;
        } else {
            *reinterpret_cast<Plain**>(_storage) = new Plain(std::forward<F>(callable));
            _ops = &kOutsideOps<Plain>;
        }
    }

    SmallFunction(const SmallFunction& other) {
        if (other._ops) {
            other._ops->copy(other._storage, _storage);
            _ops = other._ops;
        }
    }
    SmallFunction(SmallFunction&& other) noexcept {
        if (other._ops) {
            other._ops->move(other._storage, _storage);
            _ops = other._ops;
            other._ops = nullptr;
        }
    }
    ~SmallFunction() { reset(); }

    SmallFunction& operator=(const SmallFunction& other) {
        if (this != &other) {
            SmallFunction copy(other);
            *this = std::move(copy);
        }
        return *this;
    }
    SmallFunction& operator=(SmallFunction&& other) noexcept {
        if (this != &other) {
            reset();
            if (other._ops) {
                other._ops->move(other._storage, _storage);
                _ops = other._ops;
                other._ops = nullptr;
            }
        }
        return *this;
    }
    SmallFunction& operator=(std::nullptr_t) noexcept {
        reset();
        return *this;
    }
    template <class F, class = std::enable_if_t<!std::is_same_v<std::decay_t<F>, SmallFunction>>>
    SmallFunction& operator=(F&& callable) {
        *this = SmallFunction(std::forward<F>(callable));
        return *this;
    }

    explicit operator bool() const noexcept { return _ops != nullptr; }

    // Calls the callable; calling an empty one throws std::bad_function_call, as std::function does.
    R operator()(Args... args) const {
        if (!_ops) throw std::bad_function_call();
        return _ops->invoke(const_cast<unsigned char*>(_storage), std::forward<Args>(args)...);
    }

    // Whether a callable of type F is kept inside (no allocation).
    template <class F>
    static constexpr bool fitsInside() {
        return sizeof(F) <= Capacity && alignof(F) <= alignof(std::max_align_t) &&
               std::is_nothrow_move_constructible_v<F>;
    }

private:
    struct Ops {
        R (*invoke)(void* storage, Args&&... args);
        void (*copy)(const void* from, void* to);
        void (*move)(void* from, void* to) noexcept;  // leaves `from` destroyed
        void (*destroy)(void* storage) noexcept;
    };

    template <class F>
    static constexpr Ops kInsideOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(*static_cast<F*>(storage), std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { ::new (to) F(*static_cast<const F*>(from)); },
        [](void* from, void* to) noexcept {
            ::new (to) F(std::move(*static_cast<F*>(from)));
            static_cast<F*>(from)->~F();
        },
        [](void* storage) noexcept { static_cast<F*>(storage)->~F(); },
    };

    template <class F>
    static constexpr Ops kOutsideOps = {
        [](void* storage, Args&&... args) -> R {
            return std::invoke(**static_cast<F**>(storage), std::forward<Args>(args)...);
        },
        [](const void* from, void* to) { *static_cast<F**>(to) = new F(**static_cast<F* const*>(from)); },
        [](void* from, void* to) noexcept { *static_cast<F**>(to) = *static_cast<F**>(from); },
        [](void* storage) noexcept { delete *static_cast<F**>(storage); },
    };

    void reset() noexcept {
        if (_ops) {
            const Ops* ops = _ops;
            _ops = nullptr;
            ops->destroy(_storage);
        }
    }

    static_assert(Capacity >= sizeof(void*), "room for at least a pointer to a callable kept outside");
    alignas(std::max_align_t) unsigned char _storage[Capacity];
    const Ops* _ops = nullptr;
};

}  // namespace engine
