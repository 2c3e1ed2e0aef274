// The recipe variants of the mixing station. Each is its own component class with the whole
// behaviour of NewMixingManager; only the steps named here differ.
#pragma once

#include <string>
#include <vector>

#include "stations/NewMixingManager.h"

// No differences: separate classes so that each recipe scene names its own station.
class NewMixingManagerLava : public NewMixingManager {};
class NewMixingManagerChocolateBiscuits : public NewMixingManager {};
class NewMixingManagerCheeseStick : public NewMixingManager {};
class NewMixingManagerPumpkinSoup : public NewMixingManager {};

// A plain ingredient always plays loop 0, also with pour time 0; never the drop sound.
class NewMixingManagerHummusPasta : public NewMixingManager {
public:
    NewMixingManagerHummusPasta() { _plainAlwaysLoops = true; }
};

// As NewMixingManagerHummusPasta; the hand also disappears as soon as an item is pressed.
class NewMixingManagerLemon : public NewMixingManager {
public:
    NewMixingManagerLemon() {
        _plainAlwaysLoops = true;
        _hideHandOnPress = true;
    }
};

// Stations that can stand on a machine: a mixing ingredient plays loop 2 there, else loop 1.
class MachineMixingManager : public NewMixingManager {
public:
    static void Bind(platform::ClassBuilder<MachineMixingManager>& b);
    bool IsMachine = false;

protected:
    int MixLoopClip() const override { return IsMachine ? 2 : 1; }
};

class NewMixingManagerIceCream : public MachineMixingManager {};
class NewMixingManagerMexican : public MachineMixingManager {};

// Also fades SingleObjInvis out while the dish fades in during the loader phase.
class NewMixingManagerPotPie : public MachineMixingManager {
public:
    static void Bind(platform::ClassBuilder<NewMixingManagerPotPie>& b);
    platform::Ref<platform::SceneObject> SingleObjInvis;  // optional image

protected:
    void CheckLoaderExtras() const override;
    void BeforeLoaderShown() override;
};

// Serves several steps of one recipe, told apart by LevelName (exact match):
//   "Step2": item 2 shows FryPart while it pours; item 0 shows LoaderPart.
//   "Step6": item 0 shows LoaderPart; mixing item 11 starts the loader bar growing over 9 s.
class NewMixingManagerSweetandSourChicken : public NewMixingManager {
public:
    static void Bind(platform::ClassBuilder<NewMixingManagerSweetandSourChicken>& b);
    platform::Ref<platform::SceneObject> FryPart;
    std::string LevelName;

protected:
    void CheckDropExtras(bool mixing) const override;
    void AfterMixFade() override;
    void AfterPourSound() override;
    void CheckNextStepExtras() const override;
    void AfterMixStep() override;

private:
    bool FriesNow() const { return LevelName == "Step2" && CurrentId() == 2; }
};

// Loop clips chosen per item: PlaySndVal[i] for a mixing or a timed plain ingredient (a plain
// one with an Ingredient pours with its kind's loop instead); an instant plain ingredient still
// plays the drop sound.
class NewMixingManager1 : public NewMixingManager {
public:
    static void Bind(platform::ClassBuilder<NewMixingManager1>& b);
    std::vector<int> PlaySndVal;

protected:
    int MixLoopClip() const override { return platform::At(PlaySndVal, CurrentId(), "PlaySndVal"); }
    int PlainLoopClip() const override { return platform::At(PlaySndVal, CurrentId(), "PlaySndVal"); }
};

PLATFORM_EXTERN_CLASS(NewMixingManagerLava);
PLATFORM_EXTERN_CLASS(NewMixingManagerChocolateBiscuits);
PLATFORM_EXTERN_CLASS(NewMixingManagerCheeseStick);
PLATFORM_EXTERN_CLASS(NewMixingManagerPumpkinSoup);
PLATFORM_EXTERN_CLASS(NewMixingManagerHummusPasta);
PLATFORM_EXTERN_CLASS(NewMixingManagerLemon);
PLATFORM_EXTERN_CLASS(NewMixingManagerIceCream);
PLATFORM_EXTERN_CLASS(NewMixingManagerMexican);
PLATFORM_EXTERN_CLASS(NewMixingManagerPotPie);
PLATFORM_EXTERN_CLASS(NewMixingManagerSweetandSourChicken);
PLATFORM_EXTERN_CLASS(NewMixingManager1);
