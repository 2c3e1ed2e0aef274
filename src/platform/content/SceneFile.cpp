// Scene-file entry points: read a file or a text into a scene, or a template's object. Any
// problem stops the read, removes what was built and names the file, line:column, object
// path, component class and field. The reader itself is in SceneReader.cpp,
// SceneBindings.cpp and SceneTemplates.cpp.
#include "platform/content/SceneFile.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "platform/content/SceneReader.h"
#include "platform/core/DebugLog.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform::scenefile {
namespace {

using namespace detail;

// Removes what a failed read built; those objects never ran a hook.
void Discard(ObjectHost& engine, const Reader& reader) {
    for (SceneObject* obj : reader.Created()) engine.DiscardBuilt(*obj);
}

bool ReadFile(const std::string& path, std::string& text, std::string& error) {
    std::FILE* f = std::fopen(path.c_str(), "rb");
    if (f == nullptr) {
        error = path + ": cannot open the file (" + std::strerror(errno) + ")";
        return false;
    }
    // Reserve the size up front so the text is not copied as it grows.
    if (std::fseek(f, 0, SEEK_END) == 0) {
        long size = std::ftell(f);
        if (size > 0) text.reserve(static_cast<size_t>(size));
        std::rewind(f);
    }
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) text.append(buf, n);
    bool failed = std::ferror(f) != 0;
    std::fclose(f);
    if (failed) error = path + ": cannot read the file";
    return !failed;
}

// Parses `text`, lets `build` create its objects and sets their fields. On a problem `error`
// names `sourceName` and the place, and whatever was built is removed; false then.
template <class Build>
bool ReadWith(ObjectHost& engine, Scene& scene, std::string_view text, const std::string& sourceName, const char* scope,
              std::string& error, Build build) {
    json::Text doc;
    std::string syntax;
    if (!doc.Parse(text, syntax)) {
        error = sourceName + ":" + syntax;
        return false;
    }
    Reader reader(engine, scene, doc, scope);
    try {
        build(reader, doc);
        reader.SetFields();
        return true;
    } catch (const ReadError& e) {
        error = reader.Where(e.offset, sourceName) + ": " + e.message;
    } catch (const std::exception& e) {
        error = sourceName + ": " + e.what();
    }
    Discard(engine, reader);
    return false;
}

}  // namespace

bool Read(ObjectHost& engine, Scene& scene, const std::string& path, std::string& error) {
    std::string text;
    if (!ReadFile(path, text, error)) return false;
    return ReadText(engine, scene, text, path, error);
}

bool ReadText(ObjectHost& engine, Scene& scene, std::string_view text, const std::string& sourceName,
              std::string& error) {
    return ReadWith(engine, scene, text, sourceName, "scene", error, [](Reader& reader, const json::Text& doc) {
        const JValue& root = doc.Root();
        if (!root.IsObject()) throw ReadError{doc.PlaceOf(root, 0), "a scene file is an object {\"objects\": [...]}"};
        for (const auto& m : root.GetObject()) {
            if (Str(m.name) != "objects")
                throw ReadError{doc.OffsetOf(m.name), "unknown key " + Quoted(Str(m.name)) + " (a scene has objects)"};
            if (!m.value.IsArray())
                throw ReadError{doc.PlaceOf(m.value, doc.OffsetOf(m.name)),
                                "\"objects\" must be an array, not " + json::Describe(m.value)};
            int i = 0;
            for (const auto& obj : m.value.GetArray()) reader.BuildObject(obj, nullptr, {}, i++, doc.OffsetOf(m.name));
        }
    });
}

SceneObject* ReadObject(ObjectHost& engine, Scene& scene, SceneObject* parent, std::string_view text,
                        const std::string& sourceName, std::string& error) {
    SceneObject* built = nullptr;
    bool ok = ReadWith(engine, scene, text, sourceName, "template", error, [&](Reader& reader, const json::Text& doc) {
        const JValue& root = doc.Root();
        if (root.IsObject() && !root.HasMember("name") && root.HasMember("objects"))
            throw ReadError{doc.PlaceOf(root, 0), "a template of several objects is instanced from scene files only"};
        built = &reader.BuildObject(root, parent, {}, -1, 0);
    });
    return ok ? built : nullptr;
}

}  // namespace platform::scenefile
