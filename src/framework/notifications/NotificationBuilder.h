// NotificationBuilder: fills one notification. Every Build returns that same object, so later
// builder calls still change a notification already built.
#pragma once

#include <memory>
#include <string>

#include "framework/notifications/Notification.h"

namespace Brindle::Notifications::Api {

class NotificationBuilder {
public:
    NotificationBuilder& SetTitle(std::string title);
    NotificationBuilder& SetText(std::string text);
    // Creates UserData on first use. A key already present fails with DuplicateKeyError and
    // leaves the first entry as it was.
    NotificationBuilder& AddUserData(const std::string& key, std::string value);
    std::shared_ptr<Notification> Build() const { return _notification; }

private:
    std::shared_ptr<Notification> _notification = std::make_shared<Notification>();
};

}  // namespace Brindle::Notifications::Api
