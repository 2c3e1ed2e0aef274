// Object templates built by code, and the form of a template path.
#include "platform/core/ContentError.h"
#include "platform/core/Resources.h"

namespace platform {

bool Resources::IsTemplatePath(std::string_view path) {
    if (path.empty() || path.find('\\') != std::string_view::npos) return false;
    size_t start = 0;
    // Checks one part per turn: "Singleton/Board" gives "Singleton" from 0, then "Board" from 10.
    // After a trailing slash `start` equals the length, where substr still yields an empty part,
    // so "A/" is refused.
    while (true) {
        size_t slash = path.find('/', start);
        std::string_view part =
            path.substr(start, slash == std::string_view::npos ? std::string_view::npos : slash - start);
        if (part.empty() || part == "." || part == "..") return false;
        if (slash == std::string_view::npos) return true;
        start = slash + 1;
    }
}

void Resources::AddTemplate(std::string path, TemplateBuilder build) {
    // Both checks come before the table is touched, so a throw leaves an earlier template of that
    // path in place.
    if (!IsTemplatePath(path)) throw ContentError("'" + path + "' is not a template path (names joined by '/')");
    if (!build) throw ContentError("template '" + path + "' has no builder");
    _templates[std::move(path)] = Template{{}, {}, std::move(build)};
}

}  // namespace platform
