// Program-lifetime statics. A static field of the game that models state of one program run
// (an Instance reference, a level number, callback slots) is declared as RunStatic<T>. Every
// RunStatic registers a reset with one registry; a new Engine resets them all, so each test
// starts from a fresh run.
#pragma once

#include <functional>
#include <utility>
#include <vector>

namespace platform {

class ProgramStatics {
public:
    // Adds a reset function; called once per RunStatic at static initialisation.
    static void Add(std::function<void()> reset) { Resets().push_back(std::move(reset)); }
    // Puts every registered static back to its initial value.
    static void ResetAll() {
        for (auto& reset : Resets()) reset();
    }

private:
    static std::vector<std::function<void()>>& Resets() {
        static std::vector<std::function<void()>> resets;
        return resets;
    }
};

template <class T>
class RunStatic {
public:
    RunStatic() : RunStatic(T{}) {}
    explicit RunStatic(T initial) : _initial(initial), _value(initial) {
        ProgramStatics::Add([this] { _value = _initial; });
    }
    RunStatic(const RunStatic&) = delete;
    RunStatic& operator=(const RunStatic&) = delete;

    RunStatic& operator=(T value) {
        _value = std::move(value);
        return *this;
    }
    operator T&() { return _value; }
    operator const T&() const { return _value; }
    T& Get() { return _value; }
    const T& Get() const { return _value; }
    T* operator->() { return &_value; }
    const T* operator->() const { return &_value; }

private:
    T _initial;
    T _value;
};

}  // namespace platform
