/*
 * Fills the engine's class registry with the game's component types, one template call per type
 * and no condition around any of them, so each start gets the same set. StartGame runs it before
 * the content is loaded and before the first scene is asked for. The calls pass types, not name
 * strings: a class renamed elsewhere fails to build here, while a dropped line still compiles.
 * Nothing is kept in this file; the result lives in the registry that the caller passes in.
 */
#include "game/GameClasses.h"

#include "audio/AudioControl.h"
#include "audio/AudioManager.h"
#include "audio/BgMusic.h"
#include "audio/BgMute.h"
#include "audio/CommonVars.h"
#include "audio/MuteSound.h"
#include "audio/SettingBtn.h"
#include "audio/SettingPanel.h"
#include "audio/SettingsManager.h"
#include "decoration/BoardHint.h"
#include "decoration/Decorations.h"
#include "decoration/DecorationsVariants.h"
#include "framework/ads/AdHandlerDebugger.h"
#include "framework/analytics/AnalyticsBehaviour.h"
#include "framework/loading/HouseAdsSceneSwitch.h"
#include "framework/loading/LoadingScreen.h"
#include "framework/notifications/NotificationBridge.h"
#include "helpers/HintReturn.h"
#include "helpers/LockedItem.h"
#include "mediation/BannerActivate.h"
#include "mediation/Tovo_MediationHandler.h"
#include "mediation/VHandler.h"
#include "mediation/VideoAdHandler.h"
#include "mediation/VideoAdHandlerUpdates.h"
#include "platform/core/Reflection.h"
#include "safety/AdPacing.h"
#include "safety/LinkOut.h"
#include "safety/ParentalGate.h"
#include "safety/PlayTimeLimit.h"
#include "shell/AutomaticSceneSwitch.h"
#include "shell/CustomButton.h"
#include "shell/DishFriend.h"
#include "shell/ExitPanel.h"
#include "shell/FinishedStars.h"
#include "shell/FlowerParticle.h"
#include "shell/GrownUpsCorner.h"
#include "shell/LevelButtons.h"
#include "shell/LevelComplete.h"
#include "shell/LevelFinale.h"
#include "shell/LevelRouter.h"
#include "shell/LoadingScreen.h"
#include "shell/LockShake.h"
#include "shell/MenuManager.h"
#include "shell/MenuPages.h"
#include "shell/MenuRewardAD.h"
#include "shell/MoreGames.h"
#include "shell/PreloadAds.h"
#include "shell/RewardManager.h"
#include "shell/SwitchScene.h"
#include "shell/SwitchSceneOld.h"
#include "shell/TouchAnswer.h"
#include "shell/Wobble.h"
#include "stations/BananaFritters.h"
#include "stations/CheeseSticks.h"
#include "stations/ChickenPotPie.h"
#include "stations/ChocolateBiscuits.h"
#include "stations/ChocolateCake.h"
#include "stations/HotDog.h"
#include "stations/HotDogLevel3.h"
#include "stations/IceCream.h"
#include "stations/Ingredient.h"
#include "stations/LemonCakeOwen.h"
#include "stations/MaxicanTacos.h"
#include "stations/NewMixingManager.h"
#include "stations/NewMixingManagerVariants.h"
#include "stations/Pumpkin.h"
#include "stations/ScreenStart.h"
#include "stations/TomatoCut.h"

// The header only forward-declares ClassRegistry, so the calls below need its full definition from
// the includes above. A new component takes two edits in this file, the include that declares it
// and its own Register line; the include alone registers nothing.
void RegisterGameClasses(platform::ClassRegistry& classes) {
    // Sound and settings.
    classes.Register<AudioManager>();
    classes.Register<SettingsManager>();
    classes.Register<AudioControl>();
    classes.Register<SettingPanel>();
    classes.Register<SettingBtn>();
    classes.Register<BgMusic>();
    classes.Register<BgMute>();
    classes.Register<MuteSound>();
    classes.Register<CommonVars>();
    // Ad mediation.
    classes.Register<Tovo_MediationHandler>();
    classes.Register<BannerActivate>();
    classes.Register<VideoAdHandler>();
    classes.Register<VHandler>();
    classes.Register<VideoAdHandlerUpdates>();
    // Child safety: ad pacing and the parental gate.
    classes.Register<AdPacing>();
    // Registering the type makes no gate. PlayGateSessions reaches the gate through the static
    // ParentalGate::Instance and returns zeros while that is null, so a scene holding one has to
    // be loaded first.
    classes.Register<ParentalGate>();
    classes.Register<LinkOut>();
    classes.Register<PlayTimeLimit>();
    classes.Register<GrownUpsCorner>();
    // GrownUpsButton and GatedButton, like TapProp and ReplayLevel below, have no header of their
    // own name among the includes. Their declarations arrive through another header, so check
    // these lines before removing an include that looks unused.
    classes.Register<GrownUpsButton>();
    classes.Register<GatedButton>();
    // Level menu, progression, scene switching and menu reward rows.
    classes.Register<MenuManager>();
    classes.Register<LevelComplete>();
    classes.Register<HintReturn>();
    classes.Register<TapProp>();
    classes.Register<TouchAnswer>();
    classes.Register<Wobble>();
    classes.Register<LockShake>();
    classes.Register<LockedItem>();
    classes.Register<FinishedStars>();
    classes.Register<MenuPages>();
    classes.Register<LevelButtons>();
    classes.Register<LevelFinale>();
    classes.Register<DishFriend>();
    classes.Register<ReplayLevel>();
    classes.Register<LevelRouter>();
    // Unqualified, SwitchScene and the two names after it mean the global classes. The framework
    // has its own class for each of these three names, registered further down by full path; they
    // are distinct types, so one line does not stand in for the other.
    classes.Register<SwitchScene>();
    classes.Register<LoadingScreen>();
    classes.Register<AutomaticSceneSwitch>();
    classes.Register<SwitchSceneOld>();
    classes.Register<MenuRewardAD>();
    classes.Register<RewardManager>();
    // Menu widgets: exit panel, more games, pulsing button, flowers, ad preloads.
    classes.Register<ExitPanel>();
    classes.Register<MoreGamesManager>();
    classes.Register<MoreGamesBtn>();
    classes.Register<CustomButton>();
    classes.Register<FlowerParticle>();
    classes.Register<PreloadInterstitialAd>();
    classes.Register<PreloadRewardedVideoAd>();
    // Mixing station and its recipe variants.
    classes.Register<NewMixingManager>();
    // Each call carries exactly one type. The line for NewMixingManager names that class alone,
    // which is why the variants are listed one by one.
    classes.Register<NewMixingManagerLava>();
    classes.Register<NewMixingManagerChocolateBiscuits>();
    classes.Register<NewMixingManagerCheeseStick>();
    classes.Register<NewMixingManagerPumpkinSoup>();
    classes.Register<NewMixingManagerHummusPasta>();
    classes.Register<NewMixingManagerLemon>();
    classes.Register<NewMixingManagerIceCream>();
    classes.Register<NewMixingManagerMexican>();
    classes.Register<NewMixingManagerPotPie>();
    classes.Register<NewMixingManagerSweetandSourChicken>();
    classes.Register<NewMixingManager1>();
    classes.Register<Ingredient>();
    // The framework's components: loading screen, house-ads scene switch (beside the game's
    // classes of the same simple names), ad debugger, analytics session.
    classes.Register<Brindle::LoadingScreen::Impl::LoadingScreen>();
    // The full path is what tells this class from the global SwitchScene above. A using-directive
    // for Brindle::HouseAds::Api would make the plain name ambiguous and break the earlier line.
    classes.Register<Brindle::HouseAds::Api::SwitchScene>();
    classes.Register<Brindle::HouseAds::Api::AutomaticSceneSwitch>();
    classes.Register<Brindle::Ads::Debugging::AdHandlerDebugger>();
    classes.Register<Brindle::Analytics::Api::AnalyticsBehaviourSession>();
    // Notification bridge, toggle and analytics relay.
    classes.Register<Brindle::Notifications::Api::NotificationBridgeBase>();
    classes.Register<Brindle::Notifications::UI::NotificationToggleButton>();
    classes.Register<Brindle::Notifications::Api::NotificationToAnalytics>();
    // Baking step controllers.
    classes.Register<ChocolateBiscuits>();
    // A recipe name can recur across groups as separate types. ChocolateBiscuits, for example, is
    // a class of its own here, and also appears in NewMixingManagerChocolateBiscuits and
    // DecorationsChocolateBiscuits, so a change to one recipe may touch three groups.
    classes.Register<LemonCakeOwen>();
    classes.Register<ChocolateCake>();
    classes.Register<Pumpkin>();
    classes.Register<ScreenStart>();
    // Knife stations.
    classes.Register<TomatoCut>();
    classes.Register<CheeseSticks>();
    classes.Register<IceCream>();
    // HotDogLevel3 is a separate type and is registered with the next group.
    classes.Register<HotDog>();
    // Frying, topping and plating step controllers.
    classes.Register<BananaFritters>();
    classes.Register<MaxicanTacos>();
    classes.Register<ChickenPotPie>();
    classes.Register<HotDogLevel3>();
    // Decoration boards.
    classes.Register<Decorations>();
    classes.Register<BoardHint>();
    classes.Register<DecorationsChocolateBiscuits>();
    classes.Register<DecorationsCheeseStick>();
    classes.Register<DecorationsHotDog>();
    classes.Register<DecorationsIceCream>();
    classes.Register<DecorationsLemon>();
    classes.Register<DecorationsMexican>();
    classes.Register<DecorationsPotPie>();
    classes.Register<DecorationsPumpkinSoup>();
    classes.Register<DecorationsSweetandSourChicken>();
    // Control goes back to StartGame after this call, and only then are the content and the first
    // scene loaded, with the whole list in place.
    classes.Register<DecorationsOnion>();
}
