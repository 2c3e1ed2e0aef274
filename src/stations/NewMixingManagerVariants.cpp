/*
 * Supplies the recipe-specific steps that a few mixing stations add to NewMixingManager, which
 * holds the common behaviour. The Check methods are const and only resolve the scene objects a
 * step will use; the Before and After methods then change the scene. A Check method and its
 * partner must therefore keep testing the same level and item. The Bind functions chain to their
 * base's table before adding their own fields, and the macros at the end register the concrete
 * classes.
 */
#include "stations/NewMixingManagerVariants.h"

#include "helpers/ExtensionMethods.h"

namespace {

constexpr float kSingleFadeSeconds = 4;
constexpr float kStep6BarSeconds = 9;
constexpr int kStep6LoaderItem = 11;

}  // namespace

// --- NewMixingManagerPotPie ---------------------------------------------------------------------

void NewMixingManagerPotPie::CheckLoaderExtras() const {
    // SingleObjInvis is optional: unset, it is skipped here and in BeforeLoaderShown. When set it
    // must carry an image, because the fade from 1 to 0 works on one.
    if (platform::SceneObject* single = SingleObjInvis.Get()) station_kit::NeedImage(*single, "SingleObjInvis");
}

void NewMixingManagerPotPie::BeforeLoaderShown() {
    if (SingleObjInvis) ExtensionMethods::FadeTo(SingleObjInvis, 1, 0, kSingleFadeSeconds);
}

// --- NewMixingManagerSweetandSourChicken -------------------------------------------------------

void NewMixingManagerSweetandSourChicken::CheckDropExtras(bool mixing) const {
    // The same level and item test as AfterMixFade, which uses both objects without checking them.
    // Widening one test alone would let the fade step reach an unset field.
    if (mixing && LevelName == "Step6" && CurrentId() == kStep6LoaderItem) {
        station_kit::Need(*this, Loader);
        station_kit::Need(*this, LoaderBar);
    }
    if (FriesNow()) station_kit::Need(*this, FryPart);
}

void NewMixingManagerSweetandSourChicken::AfterMixFade() {
    if (LevelName != "Step6" || CurrentId() != kStep6LoaderItem) return;
    Loader->SetActive(true);
    // No completion: the bar grows from where it stands.
    ExtensionMethods::scaleTo(LoaderBar, 1, 1, 1, kStep6BarSeconds);
}

void NewMixingManagerSweetandSourChicken::AfterPourSound() {
    if (LevelName == "Step2") {
        // FryPart needs no test here because CheckDropExtras resolves it under the same condition,
        // FriesNow. LoaderPart is not resolved there, so it is tested at each use and skipped when
        // unset.
        if (CurrentId() == 2) FryPart->SetActive(true);
        if (CurrentId() == 0 && LoaderPart) LoaderPart->SetActive(true);
    }
    if (LevelName == "Step6" && CurrentId() == 0 && LoaderPart) LoaderPart->SetActive(true);
}

void NewMixingManagerSweetandSourChicken::CheckNextStepExtras() const {
    if (FriesNow()) station_kit::Need(*this, FryPart);
}

void NewMixingManagerSweetandSourChicken::AfterMixStep() {
    if (FriesNow()) FryPart->SetActive(false);
}

void MachineMixingManager::Bind(platform::ClassBuilder<MachineMixingManager>& b) {
    b.Inherit<NewMixingManager>();
    b.Field("IsMachine", &MachineMixingManager::IsMachine);
}

void NewMixingManagerPotPie::Bind(platform::ClassBuilder<NewMixingManagerPotPie>& b) {
    b.Inherit<MachineMixingManager>();
    b.Field("SingleObjInvis", &NewMixingManagerPotPie::SingleObjInvis);
}

void NewMixingManagerSweetandSourChicken::Bind(platform::ClassBuilder<NewMixingManagerSweetandSourChicken>& b) {
    // Inherits straight from NewMixingManager, so IsMachine is not among this station's fields.
    b.Inherit<NewMixingManager>();
    b.Field("FryPart", &NewMixingManagerSweetandSourChicken::FryPart);
    b.Field("LevelName", &NewMixingManagerSweetandSourChicken::LevelName);
}

void NewMixingManager1::Bind(platform::ClassBuilder<NewMixingManager1>& b) {
    b.Inherit<NewMixingManager>();
    // The list is indexed by CurrentId, so item 3 reads the fourth entry.
    b.Field("PlaySndVal", &NewMixingManager1::PlaySndVal);
}

PLATFORM_COMPILE_CLASS(NewMixingManagerLava);
PLATFORM_COMPILE_CLASS(NewMixingManagerChocolateBiscuits);
PLATFORM_COMPILE_CLASS(NewMixingManagerCheeseStick);
PLATFORM_COMPILE_CLASS(NewMixingManagerPumpkinSoup);
PLATFORM_COMPILE_CLASS(NewMixingManagerHummusPasta);
PLATFORM_COMPILE_CLASS(NewMixingManagerLemon);
PLATFORM_COMPILE_CLASS(NewMixingManagerIceCream);
PLATFORM_COMPILE_CLASS(NewMixingManagerMexican);
PLATFORM_COMPILE_CLASS(NewMixingManagerPotPie);
PLATFORM_COMPILE_CLASS(NewMixingManagerSweetandSourChicken);
PLATFORM_COMPILE_CLASS(NewMixingManager1);
