#pragma once

// Gives a variable a value for as long as the guard lives and puts back the value it had on
// every way out, exceptions included: the engine's busy and in-callback flags.
template <typename T> class ScopedValue {
public:
    ScopedValue(T& variable, T value) : m_variable(variable), m_saved(variable) {
        m_variable = value;
    }
    ~ScopedValue() { m_variable = m_saved; }
    ScopedValue(const ScopedValue&) = delete;
    ScopedValue& operator=(const ScopedValue&) = delete;

private:
    T& m_variable;
    T m_saved;
};
