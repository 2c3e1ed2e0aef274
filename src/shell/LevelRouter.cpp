/*
 * Turns the chosen level number and this router's `column` into a scene load. Route loads the
 * screen only when the row exists, is playable and names a scene in the build list. Otherwise it
 * asks for the fallback scene first and then throws a ContentError worded for the check that
 * failed.
 */
#include "shell/LevelRouter.h"

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "shell/LevelTable.h"
#include "shell/MenuManager.h"

namespace {

// An unknown column also ends up here, because LevelRow::Screen gives it an empty name; the text
// then lists the valid ones.
std::string ColumnWords(const std::string& column) {
    if (column == "first") return "first screen";
    if (column == "board") return "decoration board";
    if (column == "done") return "done screen";
    return "screen \"" + column + "\" (the columns are first, board, done)";
}

}  // namespace

void LevelRouter::Route() {
    platform::Engine& engine = GetEngine();
    const int level = MenuManager::LevelNo.Get();
    const LevelRow* row = LevelTable::Current->Find(level);
    const std::string screen = row != nullptr ? row->Screen(column) : std::string();
    if (row != nullptr && row->playable && !screen.empty() && engine.Scenes().IndexOf(screen) >= 0) {
        engine.LoadScene(screen);
        return;
    }
    // Back first, so a reported fault still leaves the child somewhere to play.
    if (!fallbackScene.empty()) engine.LoadScene(fallbackScene);
    const std::string which = "LevelRouter: level " + std::to_string(level);
    // A level without a row has an empty screen too, so past this throw `row` is not null.
    if (screen.empty())
        throw platform::ContentError(which + " has no " + ColumnWords(column) + " in the level table (" +
                                     std::to_string(LevelTable::Current->Rows().size()) + " levels)");
    const std::string starts = column == "first" ? " starts with" : "'s " + ColumnWords(column) + " is";
    // The scene itself can be loaded here, so the fault lies in another part of the row. A scene
    // absent from the build list is named by the last throw instead, playable row or not.
    if (!row->playable && engine.Scenes().IndexOf(screen) >= 0)
        throw platform::ContentError(which + " has a fault in its row of the level table (reported at start-up)");
    throw platform::ContentError(which + starts + " scene '" + screen + "', which is not in the build list");
}

void LevelRouter::Bind(platform::ClassBuilder<LevelRouter>& b) {
    b.Field("column", &LevelRouter::column);
    b.Field("fallbackScene", &LevelRouter::fallbackScene);
    b.Method("Route", &LevelRouter::Route);
}

PLATFORM_COMPILE_CLASS(LevelRouter);
