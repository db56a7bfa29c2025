// The base of the process-wide managers that live as static objects of the library: constructing
// the one object publishes its address in `_singleton`, destroying it at exit clears it.
#pragma once

template <class T>
class Singleton {
public:
    // Reads as a T* (`_singleton->init()`, `if (_singleton)`). It keeps the base's address and turns it
    // into a T* only when read, because while the base is being built the object is not a T yet.
    class Pointer {
    public:
        constexpr Pointer() = default;
        T* get() const { return static_cast<T*>(_base); }
        T* operator->() const { return get(); }
        T& operator*() const { return *get(); }
        operator T*() const { return get(); }  // NOLINT(google-explicit-constructor): reads like a pointer

    private:
        friend class Singleton;
        Singleton* _base = nullptr;
    };

    static Pointer _singleton;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() { _singleton._base = this; }
    virtual ~Singleton() { _singleton._base = nullptr; }
};

template <class T>
typename Singleton<T>::Pointer Singleton<T>::_singleton;
