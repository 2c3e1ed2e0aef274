/*
 * Fills the tables of the two loading factories and stores the key of each one's null class.
 * Registration order matters, because the tables are walked in that order. The keys come from
 * ClassKey, so they are lower case, as in "nullsceneloader".
 */
#include "framework/loading/LoadingFactories.h"

#include "framework/loading/LoadingScreen.h"
#include "framework/loading/NullLoadingScreen.h"
#include "framework/loading/SceneLoaders.h"

using Brindle::Common::Api::ClassKey;
using Brindle::Common::Api::ClassList;
using Brindle::Common::Api::Parameters;
using Brindle::Common::Api::ServiceClass;
using Brindle::LoadingScreen::Api::ILoadingScreen;
using Brindle::LoadingScreen::Api::ISceneLoader;
using Brindle::LoadingScreen::Api::NullLoadingScreen;
using Brindle::LoadingScreen::Api::NullSceneLoader;
using Brindle::LoadingScreen::Api::SceneLoader;

namespace {

// The scene component's entry: it qualifies for the table, but lives only on a scene object.
ServiceClass<ILoadingScreen> SceneComponentEntry() {
    using Brindle::LoadingScreen::Impl::LoadingScreen;
    // Repeats the base-class check that ServiceClass::Of would make, since this entry is built by
    // hand.
    static_assert(std::is_base_of_v<ILoadingScreen, LoadingScreen>);
    // The creator returns an empty pointer whatever the parameters, where one made by Of would
    // construct the class or throw MissingConstructorError.
    return ServiceClass<ILoadingScreen>{Brindle::Common::Api::SimpleTypeName(typeid(LoadingScreen)),
                                        [](const Parameters&) { return std::shared_ptr<ILoadingScreen>(); }};
}

}  // namespace

SceneLoaderFactory::SceneLoaderFactory()
    : DefaultFactoryBase(ClassList<ISceneLoader>{
          ServiceClass<ISceneLoader>::Of<NullSceneLoader>(),
          ServiceClass<ISceneLoader>::Of<SceneLoader>(),
      }) {
    _nullSceneLoader = ClassKey<NullSceneLoader>();
}

LoadingScreenFactory::LoadingScreenFactory()
    : DefaultFactoryBase(ClassList<ILoadingScreen>{
          SceneComponentEntry(),
          ServiceClass<ILoadingScreen>::Of<NullLoadingScreen>(),
      }) {
    _nullLoadingScreen = ClassKey<NullLoadingScreen>();
}
