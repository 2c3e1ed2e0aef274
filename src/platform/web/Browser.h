// Browser: the page's small services for the front end: its storage as the preference store,
// links out, the clock, and leaving the page.
#pragma once

#include <memory>
#include <string>

#include "platform/web/KeyValueFileSystem.h"

namespace platform::web {

// The page's localStorage (nothing is kept when the browser refuses storage: saves fail and
// say why, as a full disk would).
std::shared_ptr<KeyValueStorage> LocalStorage();
// Opens `url` in a new tab (the game asks only after the parental gate).
void OpenUrl(const std::string& url);
// Milliseconds since the page started loading (performance.now).
double NowMs();
// The exit panel's door: the page goes back to where it came from.
void LeavePage();

}  // namespace platform::web
