/*
 * Keeps one audio object across scene loads, picks the background music from the name of the
 * loaded scene, and lowers it while the level-finish channel plays. OnCreate drops a duplicate or
 * applies the stored volumes; OnStart then publishes the instance and subscribes to scene loads,
 * and OnUpdate handles the lowering. The volume fields are the shared state: a caller changes them
 * first, then calls a volume method to push them to the channels. Most playing methods treat an
 * unset channel as a content error.
 */
#include "audio/AudioManager.h"

#include "platform/core/ContentError.h"
#include "platform/engine/Engine.h"
#include "safety/PrefKeys.h"

using platform::At;

platform::RunStatic<platform::Ref<AudioManager>> AudioManager::instance;

platform::AudioChannel& AudioManager::Channel(const platform::Ref<platform::AudioChannel>& channel, const char* name) {
    return *platform::Require(channel.Get(), std::string("AudioManager.") + name + " (audio channel)");
}

// Every channel except the music. ApplyStoredVolumes has its own list of the same ten because it
// tolerates unset ones, so a new effect channel belongs in both.
std::vector<platform::AudioChannel*> AudioManager::EffectChannels() const {
    // Resolved before any change, so an unset channel leaves all of them as they were.
    return {&Channel(btnClickSrc, "btnClickSrc"),
            &Channel(settingClickSrc, "settingClickSrc"),
            &Channel(dropSrc, "dropSrc"),
            &Channel(revealSrc, "revealSrc"),
            &Channel(levelFinishSrc, "levelFinishSrc"),
            &Channel(particleSrc1, "particleSrc1"),
            &Channel(particleSrc2, "particleSrc2"),
            &Channel(specialSrc1, "specialSrc1"),
            &Channel(specialSrc2, "specialSrc2"),
            &Channel(LoopSnd, "LoopSnd")};
}

void AudioManager::OnCreate() {
    platform::Engine& engine = GetEngine();
    // Runs before the duplicate check, so the first copy is still there to be found when a later
    // scene brings its own. That makes two objects tagged Audio, which is why the limit below is 2
    // and not 1.
    engine.KeepAcrossLoads(&Object());
    // The copy from an earlier scene stays; this newer one goes.
    if (engine.FindAllWithTag("Audio").size() >= 2) {
        engine.Destroy(&Object());
        return;
    }
    // Before the first frame, when a channel that plays on start begins.
    ApplyStoredVolumes();
}

// A volume that was never stored counts as 1, full volume. Unset channels are skipped here, unlike
// in VolumeControl.
void AudioManager::ApplyStoredVolumes() {
    platform::PrefStore& prefs = GetEngine().Prefs();
    BGMvolume = prefs.GetFloat(PrefKeys::kMusicVolume, 1.0f);
    soundVolume = prefs.GetFloat(PrefKeys::kSoundVolume, 1.0f);
    if (platform::AudioChannel* music = bgmSrc.Get()) music->volume = MusicVolume();
    for (const platform::Ref<platform::AudioChannel>* effect :
         {&btnClickSrc, &settingClickSrc, &dropSrc, &revealSrc, &levelFinishSrc, &particleSrc1, &particleSrc2,
          &specialSrc1, &specialSrc2, &LoopSnd})
        if (platform::AudioChannel* c = effect->Get()) c->volume = soundVolume;
}

void AudioManager::OnStart() {
    // Set at start rather than at creation, so PlayEffect does nothing until the first manager has
    // started.
    instance = this;
    isBGMPlaying = true;
    isSoundPlaying = true;
    // With no scene lists the music changes only when something calls ChangeBGM.
    if (BGMScenes.empty()) return;
    GetEngine().Director().SubscribeLoaded(
        [this](platform::Scene& scene, platform::LoadMode mode) {
            // A scene loaded in another mode leaves the music as it is.
            if (mode == platform::LoadMode::Single) FollowScene(scene.Name());
        },
        this);
}

namespace {

// `pattern` with '*' matching any run of characters, against the whole of `name`.
bool Matches(std::string_view pattern, std::string_view name) {
    // Splits at the first star: the text before it must open the name, and the rest is tried
    // recursively at each later position. For "Level*Boss" and "Level2Boss", "Boss" fails at
    // position 5 and matches at 6.
    size_t star = pattern.find('*');
    if (star == std::string_view::npos) return pattern == name;
    std::string_view head = pattern.substr(0, star);
    if (name.substr(0, head.size()) != head) return false;
    std::string_view rest = pattern.substr(star + 1);
    // The end position is included so that a star can match nothing: "Menu*" accepts "Menu" by
    // comparing two empty strings at position 4.
    for (size_t from = head.size(); from <= name.size(); ++from)
        if (Matches(rest, name.substr(from))) return true;
    return false;
}

}  // namespace

// Entry i of BGMScenes holds space-separated patterns for BGMClips[i]. The first entry that
// matches wins: with "Menu Shop*" before "Shop2", the scene Shop2 gets piece 0. Returns -1 when
// nothing matches.
int AudioManager::PieceOfScene(std::string_view scene) const {
    for (size_t i = 0; i < BGMScenes.size(); ++i) {
        std::string_view list = BGMScenes[i];
        while (!list.empty()) {
            // The last pattern has no space after it, so end is npos: substr then takes all that
            // remains, and the loop must break before end + 1 wraps to 0. Doubled spaces give
            // empty patterns, which are skipped.
            size_t end = list.find(' ');
            std::string_view pattern = list.substr(0, end);
            if (!pattern.empty() && Matches(pattern, scene)) return static_cast<int>(i);
            if (end == std::string_view::npos) break;
            list.remove_prefix(end + 1);
        }
    }
    return -1;
}

void AudioManager::FollowScene(const std::string& scene) {
    int piece = PieceOfScene(scene);
    // A scene that no pattern names keeps the current music.
    if (piece < 0) return;
    const platform::AudioClip* clip = At(BGMClips, piece, "AudioManager.BGMClips");
    platform::AudioChannel& music = Channel(bgmSrc, "bgmSrc");
    // Scenes that share a piece let it run on without a restart, and paused music stays paused.
    // The same clip, once stopped, starts again.
    if (music.clip == clip && (music.IsClipPlaying() || music.IsPaused())) return;
    ChangeBGM(piece);
}

void AudioManager::OnUpdate() {
    // The music steps back under the fanfare, and comes back when it ends.
    platform::AudioChannel* fanfare = levelFinishSrc.Get();
    platform::AudioChannel* music = bgmSrc.Get();
    if (fanfare == nullptr || music == nullptr) return;
    bool playing = fanfare->IsClipPlaying();
    // A front end that sleeps while nothing moves wakes to bring the music back.
    if (playing) GetEngine().RequestFrame();
    // The volume is written only when the fanfare starts or ends, so a volume set in between is
    // not overwritten each frame.
    if (playing == _ducked) return;
    _ducked = playing;
    // With BGMvolume 0.8 and duckVolume 0.5 the music drops to 0.4, then returns to 0.8.
    music->volume = playing ? BGMvolume * duckVolume : BGMvolume;
}

// Callable from anywhere without a manager at hand: no instance, no drop channel or an unknown
// clip name means silence, not an error.
void AudioManager::PlayEffect(const std::string& clip) {
    AudioManager* audio = instance.Get().Get();
    if (audio == nullptr) return;
    platform::AudioChannel* channel = audio->dropSrc.Get();
    const platform::AudioClip* found = audio->GetEngine().GetResources().FindClip(clip);
    if (channel != nullptr && found != nullptr) channel->PlayOneShot(found);
}

void AudioManager::BGMVolumeControl() { Channel(bgmSrc, "bgmSrc").volume = MusicVolume(); }

void AudioManager::SoundVolumeControl() {
    for (platform::AudioChannel* c : EffectChannels()) c->volume = soundVolume;
}

void AudioManager::VolumeControl() {
    BGMVolumeControl();
    SoundVolumeControl();
}

// The clip is looked up before the channel is touched, so a bad index leaves the current music
// playing. Loop is forced on, whatever the channel had before.
void AudioManager::ChangeBGM(int n) {
    const platform::AudioClip* clip = At(BGMClips, n, "AudioManager.BGMClips");
    platform::AudioChannel& music = Channel(bgmSrc, "bgmSrc");
    music.clip = clip;
    music.loop = true;
    music.Play();
}

void AudioManager::PlayBGM() { Channel(bgmSrc, "bgmSrc").Play(); }

void AudioManager::PauseBGM() { Channel(bgmSrc, "bgmSrc").Pause(); }

void AudioManager::PlayBtnClickSnd(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    Channel(btnClickSrc, "btnClickSrc").PlayOneShot(clip);
}

void AudioManager::PlayAtOnce(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    platform::AudioChannel& special = Channel(specialSrc1, "specialSrc1");
    // A request made while the channel is busy is dropped, not queued. PlayAtOnce1 has no such
    // test, so its sounds can overlap.
    if (special.IsPlaying()) return;
    special.PlayOneShot(clip);
}

void AudioManager::PlayAtOnce1(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    Channel(specialSrc2, "specialSrc2").PlayOneShot(clip);
}

// Sets the channel's clip instead of using a one-shot, so a new particle sound replaces the
// previous one on this channel. The second particle channel is separate, so both can sound
// together.
void AudioManager::PlayParticle1Snd(int n) {
    const platform::AudioClip* clip = At(particleClips, n, "AudioManager.particleClips");
    platform::AudioChannel& channel = Channel(particleSrc1, "particleSrc1");
    channel.clip = clip;
    channel.Play();
}

void AudioManager::PlayParticle2Snd(int n) {
    const platform::AudioClip* clip = At(particleClips, n, "AudioManager.particleClips");
    platform::AudioChannel& channel = Channel(particleSrc2, "particleSrc2");
    channel.clip = clip;
    channel.Play();
}

void AudioManager::PlayLoopSnd(int n) {
    const platform::AudioClip* clip = At(clips, n, "AudioManager.clips");
    platform::AudioChannel& loop = Channel(LoopSnd, "LoopSnd");
    loop.clip = clip;
    loop.Play();
    loop.loop = true;
}

// Like PlayLoopSnd, but by resource name. An unknown name returns before the channel is resolved,
// so a running loop continues.
void AudioManager::PlayLoopClip(const std::string& clip) {
    const platform::AudioClip* found = GetEngine().GetResources().FindClip(clip);
    if (found == nullptr) return;
    platform::AudioChannel& loop = Channel(LoopSnd, "LoopSnd");
    loop.clip = found;
    loop.Play();
    loop.loop = true;
}

void AudioManager::StopLoopSnd() { Channel(LoopSnd, "LoopSnd").Stop(); }

// Stops the second particle channel only; the first plays on.
void AudioManager::StopPartSounds() { Channel(particleSrc2, "particleSrc2").Stop(); }

// Leaves the music, the LoopSnd loop and the setting, drop, reveal and level-finish channels
// running. All five are resolved before the first stop, so an unset one stops nothing.
void AudioManager::StopSounds() {
    platform::AudioChannel* stopped[] = {&Channel(btnClickSrc, "btnClickSrc"), &Channel(particleSrc1, "particleSrc1"),
                                         &Channel(particleSrc2, "particleSrc2"), &Channel(specialSrc1, "specialSrc1"),
                                         &Channel(specialSrc2, "specialSrc2")};
    for (platform::AudioChannel* c : stopped) c->Stop();
}

// A nonzero n flips the music on or off; 0 only reapplies and returns the current state. It works
// through mute, so volume and the playing flag stay independent. The channel is resolved before
// the flip, so an error leaves the flag unchanged.
bool AudioManager::BGMControl(int n) {
    platform::AudioChannel& music = Channel(bgmSrc, "bgmSrc");
    if (n != 0) isBGMPlaying = !isBGMPlaying;
    music.mute = !isBGMPlaying;
    return isBGMPlaying;
}

// Same rule as BGMControl, for all ten effect channels.
bool AudioManager::SoundControl(int n) {
    std::vector<platform::AudioChannel*> effects = EffectChannels();
    if (n != 0) isSoundPlaying = !isSoundPlaying;
    for (platform::AudioChannel* c : effects) c->mute = !isSoundPlaying;
    return isSoundPlaying;
}

void AudioManager::Bind(platform::ClassBuilder<AudioManager>& b) {
    b.Field("bgmSrc", &AudioManager::bgmSrc);
    b.Field("btnClickSrc", &AudioManager::btnClickSrc);
    b.Field("settingClickSrc", &AudioManager::settingClickSrc);
    b.Field("revealSrc", &AudioManager::revealSrc);
    b.Field("dropSrc", &AudioManager::dropSrc);
    b.Field("levelFinishSrc", &AudioManager::levelFinishSrc);
    b.Field("particleSrc1", &AudioManager::particleSrc1);
    b.Field("particleSrc2", &AudioManager::particleSrc2);
    b.Field("specialSrc1", &AudioManager::specialSrc1);
    b.Field("specialSrc2", &AudioManager::specialSrc2);
    b.Field("LoopSnd", &AudioManager::LoopSnd);
    b.Field("BGMClips", &AudioManager::BGMClips);
    b.Field("BGMScenes", &AudioManager::BGMScenes);
    b.Field("duckVolume", &AudioManager::duckVolume);
    b.Field("clips", &AudioManager::clips);
    b.Field("particleClips", &AudioManager::particleClips);
    b.Field("BGMvolume", &AudioManager::BGMvolume);
    b.Field("soundVolume", &AudioManager::soundVolume);
    b.Method("BGMVolumeControl", &AudioManager::BGMVolumeControl);
    b.Method("SoundVolumeControl", &AudioManager::SoundVolumeControl);
    b.Method("VolumeControl", &AudioManager::VolumeControl);
    b.Method("ChangeBGM", &AudioManager::ChangeBGM);
    b.Method("PlayBGM", &AudioManager::PlayBGM);
    b.Method("PauseBGM", &AudioManager::PauseBGM);
    b.Method("PlayBtnClickSnd", &AudioManager::PlayBtnClickSnd);
    b.Method("PlayAtOnce", &AudioManager::PlayAtOnce);
    b.Method("PlayAtOnce1", &AudioManager::PlayAtOnce1);
    b.Method("PlayParticle1Snd", &AudioManager::PlayParticle1Snd);
    b.Method("PlayParticle2Snd", &AudioManager::PlayParticle2Snd);
    b.Method("PlayLoopSnd", &AudioManager::PlayLoopSnd);
    b.Method("StopLoopSnd", &AudioManager::StopLoopSnd);
    b.Method("StopPartSounds", &AudioManager::StopPartSounds);
    b.Method("StopSounds", &AudioManager::StopSounds);
    b.Method("BGMControl", &AudioManager::BGMControl);
    b.Method("SoundControl", &AudioManager::SoundControl);
}

PLATFORM_COMPILE_CLASS(AudioManager);
