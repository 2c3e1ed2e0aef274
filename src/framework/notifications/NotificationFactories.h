// The notification services of the program, by description.
#pragma once

#include <string>

#include "framework/common/DefaultFactoryBase.h"
#include "framework/notifications/INotificationService.h"

namespace Brindle::Notifications::Api {

class LocalNotificationFactory final : public Common::Impl::DefaultFactoryBase<ILocalNotification> {
public:
    // Registered, in order: NullLocalNotificationService.
    LocalNotificationFactory();
    std::string GetNullIdentifier() const override { return _null; }

private:
    std::string _null;
};

class RemoteNotificationFactory final : public Common::Impl::DefaultFactoryBase<IRemoteNotification> {
public:
    // Registered, in order: NullRemoteNotificationService.
    RemoteNotificationFactory();
    std::string GetNullIdentifier() const override { return _null; }

private:
    std::string _null;
};

}  // namespace Brindle::Notifications::Api
