#include "shell/SavedGame.h"

#include "audio/AudioManager.h"
#include "audio/SettingPanel.h"
#include "audio/SettingsManager.h"
#include "mediation/Tovo_MediationHandler.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"
#include "shell/FinishedStars.h"
#include "shell/MenuManager.h"
#include "shell/MenuPages.h"
#include "shell/RewardRow.h"

void SavedGame::DeleteAll(platform::Engine& engine, const platform::Component* caller) {
    platform::PrefStore& prefs = engine.Prefs();
    prefs.DeleteAll();
    // Without the seed a missing "BGMVolume" shows the music button as off while the music
    // plays at full volume.
    Tovo_MediationHandler::SeedFirstRunVolumes(prefs);

    for (MenuManager* menu : engine.FindComponents<MenuManager>())
        engine.Guard("MenuManager reload", [menu] { menu->ReloadUnlocks(); });
    // The buttons were put back into their scene state: a "coming soon" level must not open.
    for (MenuPages* pages : engine.FindComponents<MenuPages>())
        engine.Guard("MenuPages reload", [pages] { pages->Reapply(); });
    for (FinishedStars* stars : engine.FindComponents<FinishedStars>())
        engine.Guard("FinishedStars reload", [stars] { stars->Reload(); });
    for (RewardRow* row : engine.FindComponents<RewardRow>())
        if (row != caller) engine.Guard("reward row reload", [row] { row->ReloadStoredRow(); });
    for (SettingsManager* settings : engine.FindComponents<SettingsManager>())
        engine.Guard("SettingsManager.VolumeControl after a reset", [settings] { settings->VolumeControl(); });
    for (SettingPanel* panel : engine.FindComponents<SettingPanel>())
        engine.Guard("SettingPanel.CheckSliderStatus after a reset", [panel] { panel->CheckSliderStatus(); });
    // The sound manager of a scene applies the stored volumes to the audio manager only once
    // it has found it; until then the audio manager would keep the old ones.
    if (AudioManager* audio = AudioManager::instance.Get().Get()) audio->ApplyStoredVolumes();
}
