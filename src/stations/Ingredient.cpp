/*
 * Turns the kind text on a table item into a pour clip, rejects an unknown kind at creation, and
 * gives callers null both for a missing component and for a kind without a clip.
 */
#include "stations/Ingredient.h"

#include "audio/SoundClips.h"
#include "platform/core/ContentError.h"
#include "platform/core/SceneObject.h"

const char* Ingredient::PourClip() const { return sound_clip::PourClipOf(kind); }

const char* PourClipOfItem(const platform::SceneObject& item) {
    const Ingredient* ingredient = item.GetComponent<Ingredient>();
    return ingredient != nullptr ? ingredient->PourClip() : nullptr;
}

void Ingredient::OnCreate() {
    if (PourClip() != nullptr) return;
    std::string kinds;
    // The list in the message is built from kPourKinds, so it follows that table.
    for (const sound_clip::PourKind& k : sound_clip::kPourKinds)
        kinds += std::string(kinds.empty() ? "" : ", ") + k.kind;
    throw platform::ContentError("Ingredient.kind of '" + Object().Name() + "' is \"" + kind +
                                 "\", not a kind of pour (" + kinds + ")");
}

void Ingredient::Bind(platform::ClassBuilder<Ingredient>& b) { b.Field("kind", &Ingredient::kind); }

PLATFORM_COMPILE_CLASS(Ingredient);
