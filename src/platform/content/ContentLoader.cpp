/*
 * Reads a content folder of JSON manifests into the engine's Resources and its scene list. LoadAll
 * runs the loaders in a fixed order; they check keys and types strictly and register what they
 * read. A fault inside an entry is thrown as an EntryError carrying an offset, caught close to the
 * entry, animation or list it belongs to, and turned into a log line by Report. Report also counts
 * the problems, and LoadAll judges success by comparing that count before and after. Loading goes
 * on past a bad entry, so one run can show many problems.
 */
#include "platform/content/ContentLoader.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>

#include "platform/core/DebugLog.h"
#include "platform/core/JsonSupport.h"
#include "platform/core/ObjectHost.h"
#include "platform/core/Resources.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"

namespace platform {
namespace {

namespace fs = std::filesystem;
using json::JValue;
using json::Str;

bool ReadWhole(const std::string& path, std::string& text, std::string& why) {
    // Binary mode keeps the bytes as stored, so offsets into the text match the file.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        // errno is read at once, before another library call can overwrite it.
        why = std::strerror(errno);
        return false;
    }
    std::ostringstream all;
    // An empty file still gives empty text and true here; judging the content is left to the
    // parser.
    all << in.rdbuf();
    text = std::move(all).str();
    return true;
}

// A problem inside one entry of a manifest: where it is and what is wrong.
struct EntryError {
    // An offset into the manifest text, not a line number; the catching code passes it to
    // LineColumn when it builds the message.
    size_t offset;
    std::string what;
};

std::string Quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Checks that every key of `object` is one of `allowed`.
void CheckKeys(const json::Text& text, const JValue& object, std::initializer_list<std::string_view> allowed) {
    // Stops at the first unknown key. Being strict matters because many keys are optional: a
    // misspelt "lenght" would otherwise pass unnoticed and leave the default length in place.
    for (const auto& m : object.GetObject())
        if (std::find(allowed.begin(), allowed.end(), Str(m.name)) == allowed.end()) {
            std::string list;
            for (auto a : allowed) list += (list.empty() ? "" : ", ") + std::string(a);
            throw EntryError{text.OffsetOf(m.name), "unknown key " + Quoted(Str(m.name)) + " (allowed: " + list + ")"};
        }
}

// Null means the key is absent. A key whose value is JSON null still gives a pointer, so callers
// test the type as well.
const JValue* Member(const JValue& object, const char* key) {
    auto it = object.FindMember(key);
    return it == object.MemberEnd() ? nullptr : &it->value;
}

// Paths in a manifest are relative to the manifest, not to the working directory:
// "content/sprites/sprites.json" with "../shared/a.png" gives "content/shared/a.png". An absolute
// path replaces the folder altogether.
std::string NextToFile(const std::string& manifest, std::string_view file) {
    return (fs::path(manifest).parent_path() / fs::path(std::string(file))).lexically_normal().string();
}

// The Position returned for an unknown name is only a filler, so the caller must look at `ok`
// before using the result.
AnimationClip::Track TrackOf(std::string_view name, bool& ok) {
    using T = AnimationClip::Track;
    ok = true;
    if (name == "position") return T::Position;
    if (name == "rotationZ") return T::RotationZ;
    if (name == "scale") return T::Scale;
    if (name == "alpha") return T::Alpha;
    if (name == "sprite") return T::Sprite;
    ok = false;
    return T::Position;
}

}  // namespace

// Anything that should make a load count as failed has to pass through here, since the callers
// compare _problems rather than collect results.
void ContentLoader::Report(std::string line) {
    ++_problems;
    _engine.Log().Write("Content: " + std::move(line));
}

bool ContentLoader::LoadAll(const std::string& contentDir) {
    // The counter is not reset between loads, so only its growth matters: 3 before and 3 after is
    // a success, even though earlier loads had problems.
    int before = _problems;
    fs::path root(contentDir);
    // Sprites come before animations because ReadKey looks sprite names up while it reads. The
    // results of the single steps can be dropped, as their failures are already counted, and a
    // failed step does not hold back the later ones.
    LoadSprites((root / "sprites" / "sprites.json").string());
    LoadClips((root / "sounds" / "clips.json").string());
    LoadAnimations((root / "animations").string());
    LoadTemplates((root / "templates").string());
    LoadBuildList((root / "scenes" / "build_list.json").string());
    return _problems == before;
}

namespace {

// Reads and parses a manifest whose root is an object; reports and returns false otherwise.
template <class ReportFn>
bool OpenManifest(const std::string& path, const char* kind, std::string& source, json::Text& text, ReportFn report) {
    // Three gates in order: readable, valid JSON, object at the root. Callers use GetObject and
    // member lookup straight away, which the last gate makes possible.
    std::string why;
    if (!ReadWhole(path, source, why)) {
        report(std::string("cannot read the ") + kind + " " + path + " (" + why + ")");
        return false;
    }
    if (!text.Parse(source, why)) {
        report(std::string("the ") + kind + " is damaged: " + path + ":" + why);
        return false;
    }
    if (!text.Root().IsObject()) {
        report(std::string("the ") + kind + " is damaged: " + path + ":1:1: expected an object, got " +
               json::Describe(text.Root()));
        return false;
    }
    return true;
}

// Walks a manifest of named entries {"<name>": {...}, ...}: `load(text, name, entry, at)` gets
// each entry that is an object (`at`: the place of its name). An EntryError it throws, or an
// entry that is not an object, is reported against that entry, which is skipped.
template <class ReportFn, class LoadFn>
void ForEachEntry(const std::string& manifest, const char* kind, const char* entryKind, const char* shape,
                  ReportFn report, LoadFn load) {
    std::string source;
    json::Text text;
    if (!OpenManifest(manifest, kind, source, text, report)) return;
    for (const auto& m : text.Root().GetObject()) {
        std::string_view name = Str(m.name);
        size_t at = text.OffsetOf(m.name);
        // The try block sits inside the loop, so a throw ends one entry and the walk moves on to
        // the next.
        try {
            if (!m.value.IsObject())
                throw EntryError{at, std::string("expected ") + shape + ", got " + json::Describe(m.value)};
            load(text, name, m.value, at);
        } catch (const EntryError& err) {
            report(manifest + ":" + text.LineColumn(err.offset) + ": " + entryKind + " " + Quoted(name) + ": " +
                   err.what);
        }
    }
}

}  // namespace

bool ContentLoader::LoadSprites(const std::string& manifest) {
    int before = _problems;
    // The sprite is added on the last line, after all the checks that throw, so a rejected entry
    // leaves nothing behind in Resources.
    auto sprite = [&](const json::Text& text, std::string_view name, const JValue& e, size_t at) {
        CheckKeys(text, e, {"file", "size", "color"});
        Vec2 size{1, 1};
        Color tint;
        std::string file;
        // The size is optional and stays 1 by 1 when left out; only a size that is present but
        // malformed is an error.
        if (const JValue* s = Member(e, "size"); s && !json::ReadVec2(*s, size))
            throw EntryError{text.PlaceOf(*s, at), "\"size\" must be [w, h]"};
        if (const JValue* c = Member(e, "color")) {
            std::string why;
            if (!json::ReadColor(*c, tint, why)) throw EntryError{text.PlaceOf(*c, at), why};
        }
        const JValue* f = Member(e, "file");
        if (f != nullptr) {
            if (!f->IsString()) throw EntryError{at, "\"file\" must be a string"};
            file = NextToFile(manifest, Str(*f));
            // A missing file is reported but not thrown: the sprite is still registered, so
            // animations naming it resolve, while LoadSprites returns false.
            if (!fs::exists(file))
                Report(manifest + ":" + text.LineColumn(text.OffsetOf(*f)) + ": sprite " + Quoted(name) +
                       ": the file " + file + " does not exist (a placeholder is drawn instead)");
        } else if (Member(e, "color") == nullptr) {
            // Reached only without a "file". A colour alone is enough, and a file may come with a
            // colour, which is then passed on as its tint.
            throw EntryError{at, "a sprite has a \"file\" or a \"color\""};
        }
        _engine.GetResources().AddSprite(std::string(name), size, std::move(file), tint);
    };
    ForEachEntry(
        manifest, "sprites manifest", "sprite", "{\"file\", \"size\"} or {\"color\", \"size\"}",
        [&](std::string l) { Report(std::move(l)); }, sprite);
    return _problems == before;
}

bool ContentLoader::LoadClips(const std::string& manifest) {
    int before = _problems;
    auto clip = [&](const json::Text& text, std::string_view name, const JValue& e, size_t at) {
        CheckKeys(text, e, {"file", "length", "stream"});
        const JValue* f = Member(e, "file");
        if (f == nullptr || !f->IsString()) throw EntryError{at, "a clip needs \"file\": a path"};
        float length = 1;
        if (const JValue* l = Member(e, "length")) {
            // The type is tested before GetDouble reads the number. A length of 0 is refused along
            // with negative ones; leaving the key out gives 1 second.
            if (!l->IsNumber() || l->GetDouble() <= 0)
                throw EntryError{at, "\"length\" must be a number of seconds above 0"};
            length = static_cast<float>(l->GetDouble());
        }
        bool stream = false;
        if (const JValue* st = Member(e, "stream")) {
            if (!st->IsBool()) throw EntryError{at, "\"stream\" must be true or false"};
            stream = st->GetBool();
        }
        std::string file = NextToFile(manifest, Str(*f));
        // As with sprites, a missing file counts as a problem but the clip is still added.
        if (!fs::exists(file))
            Report(manifest + ":" + text.LineColumn(text.OffsetOf(*f)) + ": clip " + Quoted(name) + ": the file " +
                   file + " does not exist (it plays silence)");
        // AddClip takes no stream flag, so it is set through the reference it returns.
        _engine.GetResources().AddClip(std::string(name), length, std::move(file)).stream = stream;
    };
    ForEachEntry(
        manifest, "clips manifest", "clip", "{\"file\", \"length\", \"stream\"}",
        [&](std::string l) { Report(std::move(l)); }, clip);
    return _problems == before;
}

namespace {

// An animation file, read in three steps: the clip's own keys, each curve, each key of a
// curve. Each throws EntryError at the place of the first fault.
void ReadClipHeader(const json::Text& text, const JValue& root, AnimationClip& clip) {
    CheckKeys(text, root, {"name", "length", "loop", "curves"});
    size_t at = text.PlaceOf(root, 0);
    // The name is optional: it replaces the one LoadAnimation took from the file name, and faults
    // found after this point are reported under the new name.
    if (const JValue* n = Member(root, "name")) {
        if (!n->IsString()) throw EntryError{at, "\"name\" must be a string"};
        clip.name = std::string(Str(*n));
    }
    if (const JValue* l = Member(root, "length")) {
        if (!l->IsNumber() || l->GetDouble() <= 0) throw EntryError{at, "\"length\" must be a number above 0"};
        clip.length = static_cast<float>(l->GetDouble());
    }
    if (const JValue* l = Member(root, "loop")) {
        if (!l->IsBool()) throw EntryError{at, "\"loop\" must be true or false"};
        clip.loop = l->GetBool();
    }
}

AnimationClip::Key ReadKey(const json::Text& text, const JValue& kv, AnimationClip::Track track, size_t at,
                           const Resources& resources) {
    // Most messages below point at the key as a whole through this place; an unknown sprite points
    // at the name itself.
    size_t kat = text.PlaceOf(kv, at);
    if (!kv.IsObject()) throw EntryError{kat, "a key is {\"time\", \"value\"}"};
    CheckKeys(text, kv, {"time", "value"});
    AnimationClip::Key key;
    const JValue* t = Member(kv, "time");
    const JValue* v = Member(kv, "value");
    if (t == nullptr || !t->IsNumber()) throw EntryError{kat, "a key needs \"time\": a number"};
    if (v == nullptr) throw EntryError{kat, "a key needs \"value\""};
    key.time = static_cast<float>(t->GetDouble());
    using T = AnimationClip::Track;
    // The track decides what shape the value must have. Vectors fill key.value, single numbers go
    // into key.value.x alone, and sprite keys use key.sprite and leave key.value at its default.
    switch (track) {
        case T::Position:
        case T::Scale:
            if (!json::ReadVec3(*v, key.value)) throw EntryError{kat, "the value must be [x, y, z]"};
            break;
        case T::RotationZ:
        case T::Alpha:
            if (!v->IsNumber()) throw EntryError{kat, "the value must be a number"};
            key.value.x = static_cast<float>(v->GetDouble());
            break;
        case T::Sprite:
            if (!v->IsString()) throw EntryError{kat, "the value must be a sprite name"};
            // The name is resolved now and the key keeps the pointer, so the sprite has to be
            // registered before the animation is read and must outlive the clip.
            key.sprite = resources.FindSprite(Str(*v));
            if (key.sprite == nullptr) throw EntryError{text.OffsetOf(*v), "no sprite " + Quoted(Str(*v))};
            break;
    }
    return key;
}

AnimationClip::Curve ReadCurve(const json::Text& text, const JValue& cv, size_t at, const Resources& resources) {
    size_t cat = text.PlaceOf(cv, at);
    if (!cv.IsObject()) throw EntryError{cat, "a curve is {\"track\", \"path\", \"keys\"}"};
    CheckKeys(text, cv, {"track", "path", "keys"});
    AnimationClip::Curve curve;
    const JValue* track = Member(cv, "track");
    // One flag covers a missing track, a track that is not a string and an unknown name, so all
    // three give the same message. It points at the track value when there is one, otherwise at
    // the curve.
    bool ok = track != nullptr && track->IsString();
    if (ok) curve.track = TrackOf(Str(*track), ok);
    if (!ok)
        throw EntryError{track ? text.PlaceOf(*track, cat) : cat,
                         "\"track\" is one of position, rotationZ, scale, alpha, sprite"};
    if (const JValue* p = Member(cv, "path")) {
        if (!p->IsString()) throw EntryError{cat, "\"path\" must be a string"};
        curve.path = std::string(Str(*p));
    }
    const JValue* keys = Member(cv, "keys");
    if (keys == nullptr || !keys->IsArray()) throw EntryError{cat, "a curve needs \"keys\": an array"};
    for (const auto& kv : keys->GetArray()) {
        AnimationClip::Key key = ReadKey(text, kv, curve.track, cat, resources);
        // Keeps the keys in time order. Equal times pass, so 0, 0.5, 0.5, 1 is accepted, while 0.4
        // after 0.5 is refused. The empty test guards back() for the first key.
        if (!curve.keys.empty() && key.time < curve.keys.back().time)
            throw EntryError{text.PlaceOf(kv, cat), "key times must not go down"};
        curve.keys.push_back(key);
    }
    return curve;
}

}  // namespace

bool ContentLoader::LoadAnimation(const std::string& file) {
    std::string source;
    json::Text text;
    if (!OpenManifest(file, "animation", source, text, [&](std::string l) { Report(std::move(l)); })) return false;
    const JValue& root = text.Root();
    // The clip is built locally and stored only once the whole file has been read, so a fault in
    // any curve leaves Resources without a half-filled animation.
    AnimationClip clip;
    // The default name is the file name without folder or extension: "animations/spin.json"
    // becomes "spin". It is set before the header is read so that error messages have a name to
    // show.
    clip.name = fs::path(file).stem().string();
    try {
        ReadClipHeader(text, root, clip);
        size_t at = text.PlaceOf(root, 0);
        const JValue* curves = Member(root, "curves");
        if (curves == nullptr || !curves->IsArray()) throw EntryError{at, "an animation needs \"curves\": an array"};
        for (const auto& cv : curves->GetArray())
            clip.curves.push_back(ReadCurve(text, cv, at, _engine.GetResources()));
    } catch (const EntryError& err) {
        Report(file + ":" + text.LineColumn(err.offset) + ": animation " + Quoted(clip.name) + ": " + err.what);
        return false;
    }
    // The slot is requested by name first, because the move on the next line empties the local
    // clip.
    AnimationClip& stored = _engine.GetResources().AddAnimation(clip.name);
    stored = std::move(clip);
    return true;
}

namespace {
// The *.json files under `folder` in name order; empty when the folder does not exist.
std::vector<fs::path> JsonFiles(const std::string& folder, bool recursive) {
    std::vector<fs::path> files;
    std::error_code ec;
    // A missing folder is not a problem: the loaders then have nothing to walk and report success.
    // The error_code form keeps this test from throwing.
    if (!fs::is_directory(folder, ec)) return files;
    auto add = [&](const fs::directory_entry& e) {
        if (e.is_regular_file() && e.path().extension() == ".json") files.push_back(e.path());
    };
    if (recursive)
        for (const auto& e : fs::recursive_directory_iterator(folder, ec)) add(e);
    else
        for (const auto& e : fs::directory_iterator(folder, ec)) add(e);
    // Directory iteration has no defined order; sorting makes the load order and the log the same
    // from run to run.
    std::sort(files.begin(), files.end());
    return files;
}
}  // namespace

bool ContentLoader::LoadAnimations(const std::string& folder) {
    bool ok = true;
    // LoadAnimation stands to the left of && so that it runs for each file; the other way round,
    // the first failure would skip the rest.
    for (const auto& file : JsonFiles(folder, false)) ok = LoadAnimation(file.string()) && ok;
    return ok;
}

bool ContentLoader::LoadTemplates(const std::string& folder) {
    int before = _problems;
    // Subfolders are searched too and become part of the key: under "content/templates", the file
    // "content/templates/ui/popup.json" is stored as "ui/popup", with forward slashes on every
    // platform.
    for (const auto& file : JsonFiles(folder, true)) {
        std::string source, why;
        if (!ReadWhole(file.string(), source, why)) {
            Report("cannot read the template " + file.string() + " (" + why + ")");
            continue;
        }
        // By the path under the folder as listed: a linked file keeps its place (fs::relative
        // would follow the link to wherever the file really is).
        std::string key = file.lexically_relative(folder).replace_extension().generic_string();
        Resources& resources = _engine.GetResources();
        resources.AddTemplate(key, std::move(source), file.string());
        // Parsed now, once: a broken template shows at start, and the scene reader finds every
        // template parsed, so what the run keeps does not grow as later screens come in. A
        // broken one is stored even so, so that Instantiate names the real problem.
        const Resources::Template* added = resources.FindTemplate(key);
        auto text = std::make_shared<json::Text>();
        // Parses the stored text, since `source` was moved away above. On failure `parsed` is not
        // assigned, and the loop carries on with the next template.
        if (text->Parse(added->json, why))
            added->parsed = std::move(text);
        else
            Report("the template is damaged: " + file.string() + ":" + why);
    }
    return _problems == before;
}

bool ContentLoader::LoadBuildList(const std::string& file) {
    int before = _problems;
    std::string source;
    json::Text text;
    if (!OpenManifest(file, "scene build list", source, text, [&](std::string l) { Report(std::move(l)); }))
        return false;
    // Two levels of catching: the outer one ends the whole list when its root or its "scenes" key
    // is wrong, the inner one drops a single scene and goes on.
    try {
        const JValue& root = text.Root();
        CheckKeys(text, root, {"scenes"});
        const JValue* scenes = Member(root, "scenes");
        if (scenes == nullptr || !scenes->IsArray())
            throw EntryError{text.PlaceOf(root, 0), "the build list needs \"scenes\": an array"};
        for (const auto& e : scenes->GetArray()) {
            size_t at = text.PlaceOf(e, text.PlaceOf(*scenes, 0));
            try {
                if (!e.IsObject()) throw EntryError{at, "a scene is {\"name\", \"file\"}"};
                CheckKeys(text, e, {"name", "file"});
                const JValue* name = Member(e, "name");
                const JValue* f = Member(e, "file");
                if (name == nullptr || !name->IsString()) throw EntryError{at, "a scene needs \"name\": a string"};
                if (f == nullptr || !f->IsString()) throw EntryError{at, "a scene needs \"file\": a path"};
                // Looks among all scenes registered so far, so the first use of a name wins and a
                // later one is reported and skipped.
                if (_engine.Scenes().IndexOf(Str(*name)) >= 0)
                    throw EntryError{text.OffsetOf(*name), "the scene " + Quoted(Str(*name)) + " is listed twice"};
                std::string path = NextToFile(file, Str(*f));
                // A missing scene file is reported at its path, yet the scene is still added under
                // its name.
                if (!fs::exists(path))
                    Report(file + ":" + text.LineColumn(text.OffsetOf(*f)) + ": scene " + Quoted(Str(*name)) +
                           ": the file " + path + " does not exist");
                _engine.Scenes().AddFile(std::string(Str(*name)), std::move(path));
            } catch (const EntryError& err) {
                Report(file + ":" + text.LineColumn(err.offset) + ": " + err.what);
            }
        }
    } catch (const EntryError& err) {
        Report(file + ":" + text.LineColumn(err.offset) + ": " + err.what);
    }
    return _problems == before;
}

}  // namespace platform
