// The base of the process-wide managers that live as static objects of the library: constructing
// the one object publishes its address in `_singleton`, destroying it at exit clears it.
#pragma once

template <class T>
class Singleton {
public:
    static T* _singleton;

    Singleton(const Singleton&) = delete;
    Singleton& operator=(const Singleton&) = delete;

protected:
    Singleton() { _singleton = static_cast<T*>(this); }
    virtual ~Singleton() { _singleton = nullptr; }
};

template <class T>
T* Singleton<T>::_singleton = nullptr;
