// ChannelVoices: what a sound back end keeps for each of the engine's AudioChannel components
// (its `Voice`: the sounds it started for it), matched to the channels frame by frame. The
// window's mixer and the page's Web Audio share it.
#pragma once

#include <map>
#include <utility>
#include <vector>

#include "platform/core/Ref.h"

namespace platform {

class AudioChannel;

template <class Voice>
class ChannelVoices {
public:
    // Calls `reconcile(channel, voice)` for each of `channels` with its voice, a fresh one for
    // a channel seen the first time; the voices of channels that are gone are handed to
    // `halt(voice)` and dropped.
    template <class Reconcile, class Halt>
    void Update(const std::vector<AudioChannel*>& channels, Reconcile&& reconcile, Halt&& halt) {
        for (auto& [key, e] : _entries) e.seen = false;
        for (AudioChannel* ch : channels) {
            auto it = _entries.find(ch);
            // A channel whose component died and whose address came back is a new channel.
            if (it != _entries.end() && it->second.source.Get() != ch) {
                halt(it->second.voice);
                _entries.erase(it);
                it = _entries.end();
            }
            if (it == _entries.end()) {
                Entry fresh;
                fresh.source.Reset(ch);
                it = _entries.emplace(ch, std::move(fresh)).first;
            }
            it->second.seen = true;
            reconcile(*ch, it->second.voice);
        }
        for (auto it = _entries.begin(); it != _entries.end();) {
            if (it->second.seen) {
                ++it;
                continue;
            }
            halt(it->second.voice);
            it = _entries.erase(it);
        }
    }

    // Calls `fn(voice)` for every voice kept.
    template <class Fn>
    void ForEach(Fn&& fn) {
        for (auto& [key, e] : _entries) fn(e.voice);
    }
    template <class Fn>
    void ForEach(Fn&& fn) const {
        for (const auto& [key, e] : _entries) fn(e.voice);
    }

private:
    struct Entry {
        Ref<AudioChannel> source;
        Voice voice;
        bool seen = false;
    };
    std::map<const AudioChannel*, Entry> _entries;
};

}  // namespace platform
