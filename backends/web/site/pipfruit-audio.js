// The game's sound on Web Audio: each file of the pack decoded once, effects
// as buffer sources (gain, stereo pan, pitch as playback rate), the music one
// looping source that pauses where it is. While the browser holds sound back
// (no gesture yet) the music waits to start and the last few one-shot
// effects wait too (the title's voice): they play once sound is let out, if
// asked for a short while before; older ones have had their moment.
'use strict';

const pipfruitAudio = (() => {
  const Context = window.AudioContext || window.webkitAudioContext;
  let context = null;
  const buffers = new Map();   // path -> Promise<AudioBuffer | null>
  const effects = new Map();   // id -> {source, stopped}
  const music = {path: '', loop: true, volume: 1, paused: false, source: null, gain: null,
                 startedAt: 0, offset: 0, token: 0};

  function ctx() {
    if (!context && Context) {
      try { context = new Context(); } catch (e) { context = null; }
    }
    return context;
  }
  function running() { const c = ctx(); return !!c && c.state === 'running'; }

  // A file that cannot be read is silent, and read again when asked for again.
  function buffer(path) {
    if (!buffers.has(path)) {
      let bytes;
      try {
        bytes = Module.FS.readFile(path);
      } catch (e) {
        return Promise.resolve(null);
      }
      buffers.set(path, ctx().decodeAudioData(bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength))
        .catch(() => null));
    }
    return buffers.get(path);
  }

  const kHeldEffects = 3, kHeldSeconds = 8;
  let held = [];  // one-shot effects asked for while sound was held back
  function playHeld() {
    const now = performance.now() / 1000;
    const due = held.filter((h) => now - h.at <= kHeldSeconds);
    held = [];
    for (const h of due) playEffect(...h.args);
  }

  function playEffect(id, path, loop, pitch, pan, gain) {
    if (!running()) {
      if (!loop) held = [...held, {at: performance.now() / 1000, args: [id, path, loop, pitch, pan, gain]}].slice(-kHeldEffects);
      return;
    }
    const entry = {source: null, stopped: false, pending: true};
    effects.set(id, entry);
    buffer(path).then((decoded) => {
      entry.pending = false;
      if (!decoded || entry.stopped || effects.get(id) !== entry) { effects.delete(id); return; }
      const c = ctx();
      const source = c.createBufferSource();
      source.buffer = decoded;
      source.loop = loop;
      source.playbackRate.value = pitch > 0 ? pitch : 1;
      const volume = c.createGain();
      volume.gain.value = Math.max(0, gain);
      let last = volume;
      source.connect(volume);
      if (c.createStereoPanner) {
        const panner = c.createStereoPanner();
        panner.pan.value = Math.max(-1, Math.min(1, pan));
        volume.connect(panner);
        last = panner;
      }
      last.connect(c.destination);
      source.onended = () => { if (effects.get(id) === entry) effects.delete(id); };
      entry.source = source;
      source.start();
    });
  }
  function stopEffect(id) {
    held = held.filter((h) => h.args[0] !== id);
    const entry = effects.get(id);
    if (!entry) return;
    entry.stopped = true;
    effects.delete(id);
    if (entry.source) { try { entry.source.stop(); } catch (e) {} }
  }
  function stopAllEffects() {
    held = [];
    for (const id of [...effects.keys()]) stopEffect(id);
  }
  function isEffectPlaying(id) { return effects.has(id); }

  function stopMusicSource() {
    if (music.source) {
      music.source.onended = null;
      try { music.source.stop(); } catch (e) {}
      music.source = null;
    }
  }
  function startMusic() {
    const c = ctx();
    if (!c || !music.path || music.paused) return;
    const token = ++music.token;
    buffer(music.path).then((decoded) => {
      if (!decoded || token !== music.token || music.paused) return;
      stopMusicSource();
      music.gain = music.gain || c.createGain();
      music.gain.gain.value = music.volume;
      music.gain.connect(c.destination);
      const source = c.createBufferSource();
      source.buffer = decoded;
      source.loop = music.loop;
      source.connect(music.gain);
      const offset = music.offset % decoded.duration;
      music.startedAt = c.currentTime - offset;
      source.start(0, offset);
      music.source = source;
    });
  }
  function playMusic(path, loop) {
    stopMusicSource();
    Object.assign(music, {path, loop, paused: false, offset: 0});
    startMusic();
  }
  function pauseMusic() {
    if (music.paused || !music.path) return;
    const c = ctx();
    if (music.source && c) music.offset = c.currentTime - music.startedAt;
    music.paused = true;
    ++music.token;
    stopMusicSource();
  }
  function resumeMusic() {
    if (!music.paused) return;
    music.paused = false;
    startMusic();
  }
  function setMusicVolume(volume) {
    music.volume = Math.max(0, Math.min(1, volume));
    if (music.gain) music.gain.gain.value = music.volume;
  }
  // From a gesture: the browser lets sound start now.
  function unlock() {
    const c = ctx();
    if (c && c.state !== 'running') c.resume().then(playHeld).catch(() => {});
  }
  function needsGesture() { const c = ctx(); return !!c && c.state !== 'running'; }

  return {playEffect, stopEffect, stopAllEffects, isEffectPlaying, playMusic, pauseMusic,
          resumeMusic, setMusicVolume, unlock, needsGesture};
})();
