/*
 * The constructor saves the old value before changing the variable and the destructor puts it
 * back, so nested objects for one variable unwind correctly.
 */
#pragma once

#include <cstdlib>
#include <optional>
#include <string>

// Sets an environment variable, or removes it with nullopt, until the end of the scope.
class EnvironmentVariable final {
public:
    EnvironmentVariable(const char* variable, const std::optional<std::string>& value)
        : name(variable) {
        if (const char* old = std::getenv(variable))
            before = old;
        if (value)
            setenv(variable, value->c_str(), 1);
        else
            unsetenv(variable);
    }
    ~EnvironmentVariable() {
        // A variable that was unset before is removed again, not left empty.
        if (before)
            setenv(name, before->c_str(), 1);
        else
            unsetenv(name);
    }
    EnvironmentVariable(const EnvironmentVariable&) = delete;
    EnvironmentVariable& operator=(const EnvironmentVariable&) = delete;

private:
    // Only the pointer is kept: the string must outlive this object.
    const char* name;
    std::optional<std::string> before;
};
