/*
 * Writes straight into the one notification the builder holds, and returns the builder from each
 * call so that calls can be chained.
 */
#include "framework/notifications/NotificationBuilder.h"

#include <utility>

#include "framework/common/Errors.h"

namespace Brindle::Notifications::Api {

NotificationBuilder& NotificationBuilder::SetTitle(std::string title) {
    _notification->Title = std::move(title);
    return *this;
}

NotificationBuilder& NotificationBuilder::SetText(std::string text) {
    _notification->Text = std::move(text);
    return *this;
}

NotificationBuilder& NotificationBuilder::AddUserData(const std::string& key, std::string value) {
    auto& userData = _notification->UserData;
    if (!userData) userData.emplace();
    // emplace reports through `second` whether the key was new; assigning with operator[] would
    // silently replace the earlier value.
    if (!userData->emplace(key, std::move(value)).second) throw Common::Api::DuplicateKeyError(key);
    return *this;
}

}  // namespace Brindle::Notifications::Api
