// FactoryBase: the table and creation by key, common to every factory.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "framework/common/Errors.h"
#include "framework/common/IFactory.h"
#include "framework/common/TypeNames.h"

namespace Brindle::Common::Impl {

template <class T>
class FactoryBase : public Api::IFactory<T> {
public:
    const Api::TypeTable<T>& Types() const override { return _types; }

    std::shared_ptr<T> Get(std::optional<std::string_view> description, const Api::Parameters& objects) override {
        if (!description) throw Api::ArgumentNullError("description");
        const auto& type = GetTypeToCreate(*description);
        if (!type.create) throw Api::NullReferenceError("type");
        return type.create(objects);
    }

protected:
    // Fills the table from `classes` (see LoadTypes). Two classes whose lower-cased simple
    // names coincide fail with DuplicateKeyError, and the factory is not constructed.
    explicit FactoryBase(const Api::ClassList<T>& classes) { LoadTypes(classes); }

    // The class filed under the lower-cased `id`; KeyNotFoundError "id : " + that key if none.
    const Api::ServiceClass<T>& GetTypeToCreate(std::string_view id) const {
        std::string key = Api::ToLower(id);
        const auto* type = _types.Find(key);
        if (type == nullptr) throw Api::KeyNotFoundError("id : " + key);
        return *type;
    }

private:
    // Starts an empty table and passes the registered classes to GetTypes.
    void LoadTypes(const Api::ClassList<T>& classes) {
        _types = {};
        GetTypes(classes);
    }
    // Every class of the list qualifies: ServiceClass::Of has already checked at compile time
    // that it implements T and is concrete. Not virtual, because a base constructor cannot
    // reach an override; a factory chooses its classes by the list it passes instead.
    void GetTypes(const Api::ClassList<T>& typesInThisAssembly) {
        for (const auto& type : typesInThisAssembly) _types.Add(Api::ToLower(type.name), type);
    }

    Api::TypeTable<T> _types;
};

}  // namespace Brindle::Common::Impl
