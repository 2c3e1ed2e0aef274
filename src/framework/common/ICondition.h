// Contracts of conditions, commands and builders.
#pragma once

#include <memory>

namespace Brindle::Common::Api {

// A yes/no question asked afresh on every Check.
class ICondition {
public:
    virtual ~ICondition() = default;
    virtual bool Check() const = 0;
};

// An action that can be taken back.
class ICommand {
public:
    virtual ~ICommand() = default;
    virtual void Execute() = 0;
    virtual void Undo() = 0;
};

// IBuilder<> marks a builder; IBuilder<T> builds a T.
template <class T = void>
class IBuilder;

template <>
class IBuilder<void> {
public:
    virtual ~IBuilder() = default;
};

template <class T>
class IBuilder : public IBuilder<void> {
public:
    virtual std::shared_ptr<T> Build() = 0;
};

}  // namespace Brindle::Common::Api
