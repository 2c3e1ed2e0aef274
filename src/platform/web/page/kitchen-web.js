// The page's side of the browser build: the canvas (filling the screen, the game letterboxed
// in it), sprites and text drawn by the browser, pointer, back navigation and Escape, Web
// Audio voices, localStorage. kitchen.js calls KitchenWeb's functions (see the EM_JS lines of
// src/platform/web/*.cpp); the page loads this file first.
//
// [SECTION] Canvas and letterbox
// [SECTION] Sprites and text
// [SECTION] Preparing a screen
// [SECTION] Input
// [SECTION] Sound
// [SECTION] Storage, links, leaving, tests
'use strict';

var Module = {
  print: function (line) { console.log(line); },
  printErr: function (line) { console.warn(line); },
};

var KitchenWeb = (function () {
  var canvas = document.getElementById('game');
  var ctx = canvas.getContext('2d');
  var logical = { w: 1280, h: 720 };
  var view = { scale: 1, x: 0, y: 0, dpr: 1 };  // logical pixels -> canvas pixels
  var frames = 0;

  // [SECTION] Canvas and letterbox ---------------------------------------------------------------

  function resize() {
    view.dpr = window.devicePixelRatio || 1;
    var w = Math.max(1, Math.round(window.innerWidth * view.dpr));
    var h = Math.max(1, Math.round(window.innerHeight * view.dpr));
    if (canvas.width !== w || canvas.height !== h) {
      canvas.width = w;
      canvas.height = h;
    }
    view.scale = Math.min(w / logical.w, h / logical.h);
    view.x = (w - logical.w * view.scale) / 2;
    view.y = (h - logical.h * view.scale) / 2;
  }
  // The game sleeps while nothing moves: what it must answer wakes it.
  function wake() { if (typeof _kitchen_wake === 'function') _kitchen_wake(); }
  window.addEventListener('resize', function () {
    resize();
    wake();
  });

  function colour(r, g, b) {
    return 'rgb(' + Math.round(r * 255) + ',' + Math.round(g * 255) + ',' + Math.round(b * 255) + ')';
  }

  // Turns the drawing `angle` degrees clockwise about (x + cx, y + cy); true when it did.
  function turn(x, y, angle, cx, cy) {
    if (!angle) return false;
    ctx.save();
    ctx.translate(x + cx, y + cy);
    ctx.rotate(angle * Math.PI / 180);
    ctx.translate(-(x + cx), -(y + cy));
    return true;
  }

  function viewKey() {
    resize();
    return canvas.width * 100000 + canvas.height;
  }

  function begin(w, h, r, g, b) {
    frames++;
    if (w !== logical.w || h !== logical.h) {
      logical.w = w;
      logical.h = h;
    }
    resize();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalAlpha = 1;
    ctx.fillStyle = '#000';
    ctx.fillRect(0, 0, canvas.width, canvas.height);
    ctx.setTransform(view.scale, 0, 0, view.scale, view.x, view.y);
    ctx.fillStyle = colour(r, g, b);
    ctx.fillRect(0, 0, w, h);
  }

  function rect(x, y, w, h, angle, cx, cy, r, g, b, a) {
    var turned = turn(x, y, angle, cx, cy);
    ctx.globalAlpha = Math.min(1, a);
    ctx.fillStyle = colour(r, g, b);
    ctx.fillRect(x, y, w, h);
    if (turned) ctx.restore();
  }

  function frame(x, y, w, h, r, g, b, a) {
    ctx.globalAlpha = Math.min(1, a);
    ctx.strokeStyle = colour(r, g, b);
    ctx.lineWidth = 1;
    ctx.strokeRect(x + 0.5, y + 0.5, w - 1, h - 1);
  }

  function cross(x, y, w, h) {
    var m = w * 0.25;
    ctx.globalAlpha = 1;
    ctx.strokeStyle = 'rgb(40,40,48)';
    ctx.lineWidth = 5;
    ctx.beginPath();
    ctx.moveTo(x + m, y + m);
    ctx.lineTo(x + w - m, y + h - m);
    ctx.moveTo(x + w - m, y + m);
    ctx.lineTo(x + m, y + h - m);
    ctx.stroke();
  }

  // [SECTION] Sprites and text -------------------------------------------------------------------

  // A sprite file is decoded once by the browser; it is rasterised for the size it is drawn at
  // on this screen (canvas pixels), a raster serving the sizes within kGrowth of its own (a sprite
  // drawn clearly bigger or smaller gets another one); the last kRastersKept are kept.
  var kGrowth = 1.25, kMaxRaster = 2048, kRastersKept = 4;
  var sprites = {};
  var pendingSprites = 0;

  function loadSprite(file) {
    var s = { img: null, ready: false, failed: false, rasters: [], jobs: null };
    sprites[file] = s;
    var data;
    try {
      data = FS.readFile(file);
    } catch (e) {
      s.failed = true;
      console.warn('Renderer: cannot load the sprite file ' + file + ' (' + e + '); drawn as a checkerboard');
      return s;
    }
    var type = /\.svg$/i.test(file) ? 'image/svg+xml' : /\.png$/i.test(file) ? 'image/png' : 'image/jpeg';
    var url = URL.createObjectURL(new Blob([data], { type: type }));
    var img = new Image();
    pendingSprites++;
    img.onload = function () {
      s.img = img;
      s.ready = true;
      pendingSprites--;
      resumeJobs(s);
    };
    img.onerror = function () {
      s.failed = true;
      pendingSprites--;
      console.warn('Renderer: cannot decode the sprite file ' + file + '; drawn as a checkerboard');
      resumeJobs(s);
    };
    img.src = url;
    return s;
  }

  function rasterSize(p) { return Math.min(kMaxRaster, Math.max(p, 1)); }
  // The kept raster that serves pw x ph, or null.
  function rasterFor(s, pw, ph) {
    pw = rasterSize(pw);
    ph = rasterSize(ph);
    for (var i = 0; i < s.rasters.length; i++) {
      var c = s.rasters[i];
      if (pw <= c.width * kGrowth && c.width <= pw * kGrowth && ph <= c.height * kGrowth && c.height <= ph * kGrowth)
        return c;
    }
    return null;
  }
  function rasterOf(s, pw, ph) {
    var c = rasterFor(s, pw, ph);
    if (c) return c;
    c = document.createElement('canvas');
    c.width = rasterSize(pw);
    c.height = rasterSize(ph);
    c.getContext('2d').drawImage(s.img, 0, 0, c.width, c.height);
    c.tints = {};
    s.rasters.push(c);
    if (s.rasters.length > kRastersKept) s.rasters.shift();
    return c;
  }

  // The raster multiplied by a colour, its transparency kept (the window's colour mod).
  function tinted(raster, r, g, b) {
    var key = r + ',' + g + ',' + b;
    var t = raster.tints[key];
    if (t) return t;
    t = document.createElement('canvas');
    t.width = raster.width;
    t.height = raster.height;
    var c = t.getContext('2d');
    c.drawImage(raster, 0, 0);
    c.globalCompositeOperation = 'multiply';
    c.fillStyle = colour(r, g, b);
    c.fillRect(0, 0, t.width, t.height);
    c.globalCompositeOperation = 'destination-in';
    c.drawImage(raster, 0, 0);
    raster.tints[key] = t;
    return t;
  }

  var checker = null;
  function placeholder() {
    if (checker) return checker;
    checker = document.createElement('canvas');
    checker.width = checker.height = 8;
    var c = checker.getContext('2d');
    for (var i = 0; i < 4; i++)
      for (var j = 0; j < 4; j++) {
        c.fillStyle = (i + j) % 2 ? '#000' : '#f0f';
        c.fillRect(i * 2, j * 2, 2, 2);
      }
    return checker;
  }

  function image(file, x, y, w, h, angle, cx, cy, flip, fill, r, g, b, a) {
    var s = sprites[file] || loadSprite(file);
    if (!s.ready && !s.failed) return 0;
    var src;
    if (s.failed) {
      src = placeholder();
    } else {
      var device = view.scale;
      src = rasterOf(s, Math.ceil(w * device), Math.ceil(h * device));
      if (r < 1 || g < 1 || b < 1) src = tinted(src, r, g, b);
    }
    if (!angle && !flip && fill >= 1) {
      // Unturned: at whole canvas pixels, and at the raster's own size when that is within two
      // pixels of the box (as the window does), so the sprite is not resampled.
      var dx = Math.floor(x * view.scale + view.x), dy = Math.floor(y * view.scale + view.y);
      var dw = Math.round(w * view.scale), dh = Math.round(h * view.scale);
      if (Math.abs(dw - src.width) <= 2 && Math.abs(dh - src.height) <= 2) {
        dx = Math.floor(x * view.scale + view.x + (dw - src.width) / 2);
        dy = Math.floor(y * view.scale + view.y + (dh - src.height) / 2);
        dw = src.width;
        dh = src.height;
      }
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalAlpha = Math.min(1, a);
      ctx.drawImage(src, dx, dy, dw, dh);
      ctx.setTransform(view.scale, 0, 0, view.scale, view.x, view.y);
      return s.failed ? -1 : 1;
    }
    var turned = turn(x, y, angle, cx, cy);
    var flipped = flip !== 0;
    if (flipped) {
      if (!turned) ctx.save();
      ctx.translate(x + w / 2, y + h / 2);
      ctx.scale(flip & 1 ? -1 : 1, flip & 2 ? -1 : 1);
      ctx.translate(-(x + w / 2), -(y + h / 2));
    }
    ctx.globalAlpha = Math.min(1, a);
    if (fill < 1) {
      var sw = Math.max(1, Math.round(src.width * fill));
      ctx.drawImage(src, 0, 0, sw, src.height, x, y, w * fill, h);
    } else {
      ctx.drawImage(src, x, y, w, h);
    }
    if (turned || flipped) ctx.restore();
    return s.failed ? -1 : 1;
  }

  // Text as the window draws it: DejaVu Sans Bold (else the system's bold sans-serif), lines
  // split at '\n' and aligned among themselves; `px` is the glyph height.
  var kLineSkip = 1.164, kAscent = 0.928;
  var measured = {};
  function font(px) { return 'bold ' + px + 'px "DejaVu Sans", Verdana, sans-serif'; }
  function textSize(text, px) {
    var key = px + '|' + text;
    var m = measured[key];
    if (m) return m;
    ctx.font = font(px);
    var lines = text.split('\n'), w = 0;
    for (var i = 0; i < lines.length; i++) w = Math.max(w, ctx.measureText(lines[i]).width);
    m = [Math.ceil(w), Math.ceil(lines.length * px * kLineSkip)];
    measured[key] = m;
    return m;
  }
  function text(t, px, align, x, y, w, h, angle, cx, cy, r, g, b, a) {
    var turned = turn(x, y, angle, cx, cy);
    ctx.globalAlpha = Math.min(1, a);
    ctx.fillStyle = colour(r, g, b);
    ctx.font = font(px);
    ctx.textBaseline = 'alphabetic';
    ctx.textAlign = align === 0 ? 'left' : align === 2 ? 'right' : 'center';
    var ax = align === 0 ? x : align === 2 ? x + w : x + w / 2;
    var lines = t.split('\n');
    for (var i = 0; i < lines.length; i++) ctx.fillText(lines[i], ax, y + px * (kAscent + i * kLineSkip));
    if (turned) ctx.restore();
  }

  // [SECTION] Preparing a screen ----------------------------------------------------------------

  // Before a new screen's first drawing the game hands over its sprites and texts; they are
  // decoded, rasterised at their drawn size and measured here in tasks of their own (none longer
  // than about kSlice ms), so that drawing finds them ready. `prep` sums up those tasks' time.
  var kSlice = 6;
  var jobs = [], awaited = 0, pumping = false;  // awaited: jobs the game waits for
  var prep = { tasks: 0, ms: 0, longest: 0, held: [] };  // held: [scene, ms] a new screen waited
  function screenHeld(scene, ms) { prep.held.push([scene, ms]); }

  function prepareSprite(file, w, h, later) {
    var pw = Math.ceil(w * view.scale), ph = Math.ceil(h * view.scale), s = sprites[file];
    if (s && (s.failed || (s.ready && rasterFor(s, pw, ph)))) return;  // nothing to do
    jobs.push({ file: file, pw: pw, ph: ph, later: later });
    if (!later) awaited++;
    pump();
  }
  function prepareText(t, px) {
    if (measured[px + '|' + t]) return;
    jobs.push({ text: t, px: px });
    awaited++;
    pump();
  }
  function preparing() { return awaited > 0; }
  function pump() {
    if (pumping) return;
    pumping = true;
    setTimeout(work, 0);
  }
  function resumeJobs(s) {
    if (!s.jobs) return;
    jobs = s.jobs.concat(jobs);
    s.jobs = null;
    pump();
  }
  function work() {
    pumping = false;
    var started = performance.now();
    while (jobs.length > 0 && performance.now() - started < kSlice) {
      var j = jobs.shift();
      if (j.text !== undefined) {
        textSize(j.text, j.px);
        awaited--;
        continue;
      }
      var s = sprites[j.file] || loadSprite(j.file);
      if (!s.ready && !s.failed) {
        (s.jobs || (s.jobs = [])).push(j);  // rasterised once decoded
        continue;
      }
      if (s.ready) rasterOf(s, j.pw, j.ph);
      if (!j.later) awaited--;
    }
    var ms = performance.now() - started;
    prep.tasks++;
    prep.ms += ms;
    prep.longest = Math.max(prep.longest, ms);
    if (jobs.length > 0) pump();
  }

  // After the first drawing, every sprite file of the content is decoded in the background, a
  // few at a time, so a sprite that shows up later on a screen is there when it is drawn.
  function spriteFiles() {
    var dir = '/content/sprites';
    try {
      return FS.readdir(dir).filter(function (n) { return /\.(svg|png|jpe?g)$/i.test(n); })
        .map(function (n) { return dir + '/' + n; });
    } catch (e) {
      return [];
    }
  }
  function preloadAll() {
    var files = spriteFiles();
    (function next() {
      var started = performance.now();
      while (files.length > 0 && performance.now() - started < kSlice) {
        var file = files.shift();
        if (!sprites[file]) loadSprite(file);
      }
      var ms = performance.now() - started;
      prep.tasks++;
      prep.ms += ms;
      prep.longest = Math.max(prep.longest, ms);
      if (files.length > 0) setTimeout(next, 20);
    })();
  }

  // [SECTION] Input ------------------------------------------------------------------------------

  var kinds = { pointerdown: 0, pointermove: 1, pointerup: 2, pointercancel: 3 };
  function onPointer(e) {
    e.preventDefault();
    // Some browsers count only the end of a touch as the gesture that may start sound.
    if (e.type === 'pointerup') unlockSound();
    if (e.type === 'pointerdown') {
      unlockSound();
      try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* a pointer that already ended */ }
    }
    if (typeof _kitchen_pointer !== 'function') return;
    var lx = (e.clientX * view.dpr - view.x) / view.scale;
    var ly = (e.clientY * view.dpr - view.y) / view.scale;
    _kitchen_pointer(kinds[e.type], e.pointerId, lx, ly, e.width || 1, e.height || 1);
  }
  for (var k in kinds) canvas.addEventListener(k, onPointer, { passive: false });
  canvas.addEventListener('contextmenu', function (e) { e.preventDefault(); });

  // The browser's back goes to the game's back key: one extra history entry stays ahead of it.
  function back() { if (typeof _kitchen_back === 'function') _kitchen_back(); }
  history.pushState({ kitchen: true }, '');
  window.addEventListener('popstate', function () {
    back();
    history.pushState({ kitchen: true }, '');
  });
  window.addEventListener('keydown', function (e) {
    unlockSound();
    if (e.key === 'Escape' && !e.repeat) {
      e.preventDefault();
      back();
    }
  });

  // [SECTION] Sound ------------------------------------------------------------------------------

  var audio = null;
  var buffers = {};  // file -> AudioBuffer, decoded once
  var voices = {};
  var nextVoice = 1;
  try {
    audio = new (window.AudioContext || window.webkitAudioContext)();
  } catch (e) {
    console.warn('Audio: no Web Audio (' + e + '); the game plays silent');
  }
  // The music is OGG Vorbis, which some browsers (older Safari) cannot play: they play on
  // without it, the effects (WAV) sounding as usual.
  var oggPlays = false;
  try { oggPlays = new Audio().canPlayType('audio/ogg; codecs="vorbis"') !== ''; } catch (e) { /* no media elements */ }
  if (audio && !oggPlays) console.warn('Audio: this browser cannot play OGG Vorbis; the music stays silent');

  function decodeSounds() {
    if (!audio) return;
    var dir = '/content/sounds';
    var names;
    try { names = FS.readdir(dir); } catch (e) { return; }
    names.forEach(function (name) {
      if (!/\.wav$/i.test(name)) return;  // the .ogg music is streamed, not decoded whole
      var file = dir + '/' + name;
      var bytes = FS.readFile(file);
      var copy = bytes.buffer.slice(bytes.byteOffset, bytes.byteOffset + bytes.byteLength);
      audio.decodeAudioData(copy, function (buffer) {
        buffers[file] = buffer;
        for (var id in voices) if (voices[id].file === file) startVoice(voices[id], 0);
      }, function () {
        console.warn('Audio: cannot decode the clip file ' + file + '; it plays silent');
      });
    });
  }

  var streamUrls = {};  // file -> blob URL of a streamed clip
  function startStream(v) {
    if (!audio || audio.state !== 'running' || v.paused || v.playing) return;
    v.playing = true;
    v.el.play().catch(function () { v.playing = false; });
  }

  function startVoice(v, offset) {
    if (v.el) return startStream(v);
    var buffer = buffers[v.file];
    if (!audio || audio.state !== 'running' || !buffer || v.source || v.paused) return;
    var source = audio.createBufferSource();
    source.buffer = buffer;
    source.loop = v.loop;
    source.connect(v.gain);
    source.onended = function () {
      if (v.source === source && !v.loop) delete voices[v.id];
    };
    source.start(0, offset % buffer.duration);
    v.source = source;
    v.startedAt = audio.currentTime - offset;
  }

  function stopSource(v) {
    if (v.el) {
      v.el.pause();
      v.playing = false;
      return;
    }
    if (!v.source) return;
    v.source.onended = null;
    try { v.source.stop(); } catch (e) { /* never started */ }
    v.source.disconnect();
    v.source = null;
  }

  function unlockSound() {
    if (!audio || audio.state === 'running') return;
    audio.resume().then(function () {
      for (var id in voices) startVoice(voices[id], 0);
    });
  }

  function streamVoice(file, loop, volume) {
    if (!oggPlays) return 0;
    for (var id in voices) if (voices[id].el) soundStop(id);  // one music stream, as in the window
    if (!streamUrls[file]) {
      try {
        streamUrls[file] = URL.createObjectURL(new Blob([FS.readFile(file)], { type: 'audio/ogg' }));
      } catch (e) {
        console.warn('Audio: cannot open the clip file ' + file + ' (' + e + '); it plays silent');
        return 0;
      }
    }
    var el = new Audio(streamUrls[file]);
    el.loop = loop;
    el.volume = volume;
    var v = { id: nextVoice++, file: file, loop: loop, el: el, paused: false, playing: false };
    el.onended = function () { if (!v.loop) delete voices[v.id]; };
    voices[v.id] = v;
    startStream(v);
    return v.id;
  }

  function soundPlay(file, loop, volume, stream) {
    if (!audio) return 0;
    if (stream) return streamVoice(file, loop, volume);
    // Before the unlock (or the decoding) a one-shot would sound late, out of place: dropped.
    if (!loop && (audio.state !== 'running' || !buffers[file])) return 0;
    var gain = audio.createGain();
    gain.gain.value = volume;
    gain.connect(audio.destination);
    var v = { id: nextVoice++, file: file, loop: loop, gain: gain, source: null, paused: false, startedAt: 0 };
    voices[v.id] = v;
    startVoice(v, 0);
    return v.id;
  }
  function soundStop(id) {
    var v = voices[id];
    if (!v) return;
    stopSource(v);
    if (v.gain) v.gain.disconnect();
    delete voices[id];
  }
  function soundSet(id, volume, paused) {
    var v = voices[id];
    if (!v) return;
    if (v.el) {
      if (v.el.volume !== volume) v.el.volume = volume;
    } else if (v.gain.gain.value !== volume) {
      v.gain.gain.value = volume;
    }
    if (paused && !v.paused) {
      v.offset = v.source ? audio.currentTime - v.startedAt : 0;
      stopSource(v);
      v.paused = true;
    } else if (!paused && v.paused) {
      v.paused = false;
      startVoice(v, v.offset || 0);
    }
  }
  function soundAlive(id) { return !!voices[id]; }

  // [SECTION] Storage, links, leaving, tests -----------------------------------------------------

  function storageGet(key) {
    try { return window.localStorage.getItem(key); } catch (e) { return null; }
  }
  function storageSet(key, value) {
    try {
      window.localStorage.setItem(key, value);
      return null;
    } catch (e) {
      return 'the browser refused to store it (' + (e && e.name ? e.name : e) + ')';
    }
  }
  function storageRemove(key) {
    try { window.localStorage.removeItem(key); } catch (e) { /* storage switched off */ }
  }

  function openUrl(url) { window.open(url, '_blank', 'noopener'); }
  // Back past the game's own history entry; a page opened with nothing before it (from the home
  // screen) starts the game again rather than standing still.
  function leave() {
    window.close();
    history.go(-2);
    setTimeout(function () { location.reload(); }, 500);
  }

  var status = { firstFrameMs: -1, script: null, shots: {} };
  var wantShots = new URLSearchParams(location.search).has('shots');
  function capture(name) { if (wantShots) status.shots[name] = canvas.toDataURL('image/png'); }
  function preloadSprites(then) {
    spriteFiles().forEach(function (file) { if (!sprites[file]) loadSprite(file); });
    (function wait() { if (pendingSprites > 0) setTimeout(wait, 10); else then(); })();
  }
  function firstFrame(ms) {
    status.firstFrameMs = ms;
    preloadAll();
  }
  var frameTimes = {};  // scene -> { frames, total, max, list } in ms, the first 2000 frames listed
  var stepped = 0;  // frames the game ran
  function frameTime(scene, ms) {
    stepped++;
    var t = frameTimes[scene] || (frameTimes[scene] = { frames: 0, total: 0, max: 0, list: [] });
    t.frames++;
    t.total += ms;
    t.max = Math.max(t.max, ms);
    if (t.list.length < 2000) t.list.push(ms);
  }
  function scriptName() { return new URLSearchParams(location.search).get('script'); }
  function scriptDone(ok, message) { status.script = { ok: ok, message: message }; }

  // For tests and tools: the game's state as scripts name it, and logical pixels as the page's.
  function object(path) { return JSON.parse(Module.ccall('kitchen_object', 'string', ['string'], [path])); }
  function pref(key) { return Module.ccall('kitchen_pref', 'number', ['string'], [key]); }
  function scene() { return Module.ccall('kitchen_scene', 'string', [], []); }
  function toClient(x, y) { return [(x * view.scale + view.x) / view.dpr, (y * view.scale + view.y) / view.dpr]; }

  Module.preRun = [function () { resize(); }];
  Module.onRuntimeInitialized = decodeSounds;

  return {
    begin: begin, viewKey: viewKey, rect: rect, frame: frame, cross: cross, image: image, textSize: textSize, text: text,
    soundPlay: soundPlay, soundStop: soundStop, soundSet: soundSet, soundAlive: soundAlive,
    storageGet: storageGet, storageSet: storageSet, storageRemove: storageRemove, openUrl: openUrl, leave: leave,
    firstFrame: firstFrame, frameTime: frameTime, frameTimes: function () { return frameTimes; }, scriptName: scriptName, scriptDone: scriptDone, status: status,
    object: object, pref: pref, scene: scene, toClient: toClient, capture: capture, preloadSprites: preloadSprites,
    prepareSprite: prepareSprite, prepareText: prepareText, preparing: preparing, screenHeld: screenHeld,
    preparation: function () { return prep; }, stepped: function () { return stepped; },
    frames: function () { return frames; }, pendingSprites: function () { return pendingSprites; },
    audioState: function () { return audio ? audio.state : 'none'; },
    sounding: function () {
      var files = [];
      for (var id in voices) if (voices[id].source || voices[id].playing) files.push(voices[id].file);
      return files;
    },
  };
})();
