/*
 * Sets up the local and the remote factory, each with a class list holding a single null service.
 * The null identifier is the key of that same class.
 */
#include "framework/notifications/NotificationFactories.h"

#include "framework/notifications/NullNotificationServices.h"

namespace Brindle::Notifications::Api {

using Common::Api::ClassKey;
using Common::Api::ClassList;
using Common::Api::ServiceClass;

LocalNotificationFactory::LocalNotificationFactory()
    : DefaultFactoryBase(ClassList<ILocalNotification>{
          ServiceClass<ILocalNotification>::Of<NullLocalNotificationService>(),
      }) {
    // Must name a class from the list above, or the null identifier would point to something this
    // factory does not register.
    _null = ClassKey<NullLocalNotificationService>();
}

RemoteNotificationFactory::RemoteNotificationFactory()
    : DefaultFactoryBase(ClassList<IRemoteNotification>{
          ServiceClass<IRemoteNotification>::Of<NullRemoteNotificationService>(),
      }) {
    _null = ClassKey<NullRemoteNotificationService>();
}

}  // namespace Brindle::Notifications::Api
