// The framework's error types. Each carries a fixed text the callers may show or match.
#pragma once

#include <stdexcept>
#include <string>

namespace Brindle::Common::Api {

// A required argument was not given; ParamName() names it.
class ArgumentNullError : public std::invalid_argument {
public:
    explicit ArgumentNullError(const std::string& paramName)
        : std::invalid_argument("Value cannot be null. Parameter name: " + paramName), _paramName(paramName) {}
    const std::string& ParamName() const { return _paramName; }

private:
    std::string _paramName;
};

// An argument that cannot be used; thrown nested over the failure that caused it.
class ArgumentError : public std::invalid_argument {
public:
    using std::invalid_argument::invalid_argument;
};

// A key that is not in a table.
class KeyNotFoundError : public std::out_of_range {
public:
    using std::out_of_range::out_of_range;
};

// A key added to a table that already holds it.
class DuplicateKeyError : public std::invalid_argument {
public:
    explicit DuplicateKeyError(const std::string& key)
        : std::invalid_argument("An item with the same key has already been added. Key: " + key) {}
};

// A table entry that has nothing to create.
class NullReferenceError : public std::logic_error {
public:
    using std::logic_error::logic_error;
};

// No constructor of a registered class takes the given parameters.
class MissingConstructorError : public std::invalid_argument {
public:
    explicit MissingConstructorError(const std::string& className)
        : std::invalid_argument("Constructor on type '" + className + "' not found.") {}
};

}  // namespace Brindle::Common::Api
