/*
 * Reaches the page's KitchenWeb object through EM_JS functions that pass strings as UTF-8
 * pointers. A string coming back is allocated with _malloc on the JavaScript side, so
 * BrowserStorage copies it and then frees it. A null pointer means "no value" from a read and "no
 * error" from a write.
 */
#include "platform/web/Browser.h"

#include <emscripten.h>

#include <cstdlib>

// clang-format off
EM_JS(char*, kw_storage_get, (const char* key), {
    var v = KitchenWeb.storageGet(UTF8ToString(key));
    if (v === null) return 0;
    var n = lengthBytesUTF8(v) + 1;
    var p = _malloc(n);
    stringToUTF8(v, p, n);
    return p;
});
// Null when stored, else the browser's reason (to be freed).
EM_JS(char*, kw_storage_set, (const char* key, const char* value), {
    var why = KitchenWeb.storageSet(UTF8ToString(key), UTF8ToString(value));
    if (why === null) return 0;
    var n = lengthBytesUTF8(why) + 1;
    var p = _malloc(n);
    stringToUTF8(why, p, n);
    return p;
});
EM_JS(void, kw_storage_remove, (const char* key), { KitchenWeb.storageRemove(UTF8ToString(key)); });
EM_JS(void, kw_open_url, (const char* url), { KitchenWeb.openUrl(UTF8ToString(url)); });
EM_JS(double, kw_now, (), { return performance.now(); });
EM_JS(void, kw_leave, (), { KitchenWeb.leave(); });
// clang-format on

namespace platform::web {

namespace {

class BrowserStorage final : public KeyValueStorage {
public:
    std::optional<std::string> Get(const std::string& key) override {
        char* v = kw_storage_get(key.c_str());
        // A stored empty value is not null: it arrives as a one-byte buffer holding just the
        // terminator, and so becomes an empty string rather than nullopt.
        if (v == nullptr) return std::nullopt;
        std::string s(v);
        std::free(v);
        return s;
    }
    bool Set(const std::string& key, std::string_view value, std::string& error) override {
        // A string_view need not end in a zero byte, which UTF8ToString relies on to find the end,
        // so the value is copied first.
        std::string copy(value);
        char* why = kw_storage_set(key.c_str(), copy.c_str());
        if (why == nullptr) return true;
        error = why;
        std::free(why);
        return false;
    }
    void Remove(const std::string& key) override { kw_storage_remove(key.c_str()); }
};

}  // namespace

std::shared_ptr<KeyValueStorage> LocalStorage() { return std::make_shared<BrowserStorage>(); }
void OpenUrl(const std::string& url) { kw_open_url(url.c_str()); }
double NowMs() { return kw_now(); }
void LeavePage() { kw_leave(); }

}  // namespace platform::web
