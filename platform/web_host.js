// The page's side of the web back end (web_host.cpp): the canvas, the page's
// keyboard and mouse events as host events, the waits that give the browser
// its thread, Web Audio, and the program's files in the browser's persistent
// storage.  An Emscripten JS library (tools/web/web.cmake links it).
//
// The page may bring its own elements (tools/web/shell.html): a canvas
// #zk-screen inside #zk-stage, the bar #zk-bar with its buttons #zk-break
// (Ctrl-Break for keyboards without Pause), #zk-full (full screen), #zk-keys
// (the on-screen keyboard again) and the digits #zk-digits, #zk-sound (the
// note that sound starts with the first click or key), #zk-away (shown while
// the game does not have the keyboard) and Module.zkPage (what the page says
// about storage).  Without them a canvas is made and the rest goes unsaid.

var LibraryZkWeb = {
  $ZkWeb__deps: ['$callUserCallback', '$FS', '$IDBFS', '$Asyncify'],
  $ZkWeb__postset: 'addOnPreRun(function() { ZkWeb.startFiles(); });',
  $ZkWeb: {
    // ---- host events -------------------------------------------------
    // HostEventType of host_events.hpp.
    KeyDown: 0, KeyUp: 1, MouseMove: 2, ButtonDown: 3, ButtonUp: 4, Quit: 5,
    // Modifier bits of host_events.hpp.
    ModShiftLeft: 1, ModShiftRight: 2, ModCtrl: 4, ModAlt: 8,
    ModScrollLock: 16, ModNumLock: 32, ModCapsLock: 64,

    // The page's key names (KeyboardEvent.code) as USB HID usages, the
    // numbers the platform's keyboard map takes.
    hidUsage: (function() {
      var t = {};
      var letters = 'ABCDEFGHIJKLMNOPQRSTUVWXYZ';
      for (var i = 0; i < 26; ++i) t['Key' + letters[i]] = 4 + i;
      for (var i = 1; i <= 9; ++i) t['Digit' + i] = 29 + i;
      t['Digit0'] = 39;
      for (var i = 1; i <= 12; ++i) t['F' + i] = 57 + i;
      for (var i = 1; i <= 9; ++i) t['Numpad' + i] = 88 + i;
      var named = {
        Enter: 40, Escape: 41, Backspace: 42, Tab: 43, Space: 44, Minus: 45, Equal: 46,
        BracketLeft: 47, BracketRight: 48, Backslash: 49, Semicolon: 51, Quote: 52, Backquote: 53,
        Comma: 54, Period: 55, Slash: 56, CapsLock: 57, PrintScreen: 70, ScrollLock: 71, Pause: 72,
        Insert: 73, Home: 74, PageUp: 75, Delete: 76, End: 77, PageDown: 78, ArrowRight: 79,
        ArrowLeft: 80, ArrowDown: 81, ArrowUp: 82, NumLock: 83, NumpadDivide: 84,
        NumpadMultiply: 85, NumpadSubtract: 86, NumpadAdd: 87, NumpadEnter: 88, Numpad0: 98,
        NumpadDecimal: 99, IntlBackslash: 100, ContextMenu: 101, ControlLeft: 224, ShiftLeft: 225,
        AltLeft: 226, MetaLeft: 227, ControlRight: 228, ShiftRight: 229, AltRight: 230, MetaRight: 231
      };
      for (var k in named) t[k] = named[k];
      return t;
    })(),

    events: [],          // [type, code, repeat, mods, x, y, button]
    // How often the program waited for events, slept, or only let the
    // browser draw, and the milliseconds it asked to wait; how often it
    // presented a changed picture and how many pixels that converted; how
    // often the canvas was drawn and how many of its pixels; how often the
    // audio output was suspended and resumed (measurements).
    counts: {waits: 0, sleeps: 0, yields: 0, waitMs: 0, presented: 0, pixels: 0, draws: 0, drawnPixels: 0,
             rests: 0, resumes: 0},
    mouseX: 0, mouseY: 0,  // screen pixels
    buttonsDown: [false, false, false],
    keysDown: {},        // code -> HID usage, to release them when focus goes
    shiftLeft: false, shiftRight: false,

    push: function(type, code, repeat, mods, button) {
      var last = ZkWeb.events.length ? ZkWeb.events[ZkWeb.events.length - 1] : null;
      if (type === ZkWeb.MouseMove && last && last[0] === ZkWeb.MouseMove) {
        last[4] = ZkWeb.mouseX;  // one motion stands for several
        last[5] = ZkWeb.mouseY;
      } else {
        ZkWeb.events.push([type, code, repeat ? 1 : 0, mods, ZkWeb.mouseX, ZkWeb.mouseY, button]);
      }
      ZkWeb.wake();
    },

    // ---- giving the browser its thread ---------------------------------
    // A message to ourselves runs after what the browser has queued (input,
    // drawing) without the minimum delay of a timer.
    soon: [],
    channel: null,
    runSoon: function(f) {
      if (!ZkWeb.channel) {
        ZkWeb.channel = new MessageChannel();
        ZkWeb.channel.port1.onmessage = function() {
          var g = ZkWeb.soon.shift();
          if (g) g();
        };
      }
      ZkWeb.soon.push(f);
      ZkWeb.channel.port2.postMessage(0);
    },
    waker: null,  // the suspended wait, while the program waits for events
    wake: function() {
      var w = ZkWeb.waker;
      if (w) {
        ZkWeb.waker = null;
        ZkWeb.runSoon(w);
      }
    },
    // True when the program is suspended in a wait while the page calls into
    // it (the audio output's fill): a wait there cannot suspend it again and
    // returns at once.
    suspended: function() {
      if (Asyncify.currData && Asyncify.state === Asyncify.State.Normal) {
        ZkWeb.counts.nested = (ZkWeb.counts.nested || 0) + 1;
        return true;
      }
      return false;
    },
    // Resumes the program through the runtime, which ends it properly when
    // it calls exit().
    resumer: function(wakeUp) {
      var done = false;
      return function() {
        if (done) return;
        done = true;
        callUserCallback(wakeUp);
      };
    },

    // ---- the screen ----------------------------------------------------
    started: false,
    stage: null, canvas: null, ctx: null,
    page: null, pageCtx: null, image: null,   // the screen, one pixel per pixel
    width: 0, height: 0, aspect: true,
    hasFrame: false, drawPending: false,
    framesShown: 0, firstFrameMs: -1,
    title: 'zk',

    // Scaling.  The picture keeps 4:3 when the screen had 4:3 pixels (aspect
    // on; else its pixels are square).  Where the picture fits at its own
    // size (640 x 480 page pixels) it is enlarged by the largest whole
    // number of device pixels per picture pixel that fits, so that every
    // pixel of it is a square of device pixels; where it does not (a phone,
    // a small window) it fills the stage, 4:3 kept.  Either way the canvas
    // has a pixel per device pixel, filled by nearest-pixel sampling, and
    // lies on whole device pixels: edges stay sharp at every size.  In
    // portrait the picture is at the top and the stage only as tall as the
    // picture, so that the page's buttons come right below it; else it is
    // centred.
    pictureSize: function(sw, sh, dpr) {
      var pw = ZkWeb.width, ph = ZkWeb.aspect ? ZkWeb.width * 3 / 4 : ZkWeb.height;
      var dw, dh;
      if (sw >= pw && sh >= ph) {
        var s = Math.max(1, Math.floor(Math.min(sw * dpr / pw, sh * dpr / ph) + 1e-6));
        dw = pw * s;
        dh = ph * s;
      } else {
        var w = Math.min(sw, sh * pw / ph);
        dw = Math.max(1, Math.floor(w * dpr + 1e-6));
        dh = Math.max(1, Math.floor(dw * ph / pw + 1e-6));
      }
      return {dw: dw, dh: dh, w: dw / dpr, h: dh / dpr};
    },
    portrait: false,
    fitCanvas: function() {
      if (!ZkWeb.width) return;
      var stage = ZkWeb.stage;
      var dpr = window.devicePixelRatio || 1;
      var portrait = stage.id === 'zk-stage' && window.innerHeight > window.innerWidth;
      if (portrait !== ZkWeb.portrait) {
        ZkWeb.portrait = portrait;
        document.body.classList.toggle('zk-portrait', portrait);
        if (!portrait) stage.style.height = '';
      }
      var sw = stage.clientWidth, sh = stage.clientHeight;
      if (portrait) {
        // What the page shows besides the stage: its bar, its notes.
        var below = 0;
        for (var el = document.body.firstElementChild; el; el = el.nextElementSibling) {
          if (el !== stage && el.tagName !== 'SCRIPT') below += el.offsetHeight;
        }
        sh = Math.max(1, window.innerHeight - below);
      }
      var size = ZkWeb.pictureSize(sw, sh, dpr);
      if (portrait) {
        stage.style.height = size.h + 'px';
        sh = size.h;
      }
      // Whole device pixels from the page's corner.
      var box = stage.getBoundingClientRect();
      var snap = function(v) { return Math.round(v * dpr) / dpr; };
      var left = snap(box.left + (sw - size.w) / 2) - box.left;
      var top = snap(box.top + (portrait ? 0 : (sh - size.h) / 2)) - box.top;
      var st = ZkWeb.canvas.style;
      st.position = 'absolute';
      st.left = left + 'px';
      st.top = top + 'px';
      st.width = size.w + 'px';
      st.height = size.h + 'px';
      st.imageRendering = 'pixelated';
      var away = document.getElementById('zk-away');
      if (away) {
        away.style.left = left + 'px';
        away.style.top = top + 'px';
        away.style.width = size.w + 'px';
        away.style.height = size.h + 'px';
      }
      if (ZkWeb.canvas.width !== size.dw || ZkWeb.canvas.height !== size.dh) {
        ZkWeb.canvas.width = size.dw;
        ZkWeb.canvas.height = size.dh;
        ZkWeb.ctx = ZkWeb.canvas.getContext('2d');
      }
      ZkWeb.render();
    },

    // Draws the shown page into the canvas once per frame of the browser,
    // however often it changed in between: only the part that changed (the
    // union of the rectangles presented since the last frame, in screen
    // pixels: x0, y0 inclusive, x1, y1 exclusive), or all of it when the
    // canvas was laid out anew (no rectangle).  Each canvas pixel takes the
    // screen pixel under its centre (xOf, yOf), scaled here rather than by
    // the canvas, so that a part comes out exactly as the whole would: the
    // canvas pixels of the screen pixels that changed, and one more around.
    dirty: null,         // {x0, y0, x1, y1}, or null for the whole canvas
    xOf: null, yOf: null,
    render: function(rect) {
      if (!ZkWeb.hasFrame) return;
      if (!rect) {
        ZkWeb.dirty = null;
      } else if (!ZkWeb.drawPending || ZkWeb.dirty) {
        var d = ZkWeb.dirty;
        ZkWeb.dirty = !d ? rect : {x0: Math.min(d.x0, rect.x0), y0: Math.min(d.y0, rect.y0),
                                   x1: Math.max(d.x1, rect.x1), y1: Math.max(d.y1, rect.y1)};
      }
      if (ZkWeb.drawPending) return;
      ZkWeb.drawPending = true;
      requestAnimationFrame(function() {
        ZkWeb.drawPending = false;
        var d = ZkWeb.dirty;
        ZkWeb.dirty = null;
        if (!ZkWeb.hasFrame) return;
        ZkWeb.draw(d);
      });
    },
    draw: function(d) {
      var cw = ZkWeb.canvas.width, ch = ZkWeb.canvas.height, w = ZkWeb.width, h = ZkWeb.height;
      var map = function(n, size) {
        var m = new Int32Array(n);
        for (var i = 0; i < n; ++i) m[i] = Math.min(size - 1, Math.floor((i + 0.5) * size / n));
        return m;
      };
      if (!ZkWeb.xOf || ZkWeb.xOf.length !== cw || ZkWeb.xOfSize !== w) {
        ZkWeb.xOf = map(cw, w);
        ZkWeb.xOfSize = w;
      }
      if (!ZkWeb.yOf || ZkWeb.yOf.length !== ch || ZkWeb.yOfSize !== h) {
        ZkWeb.yOf = map(ch, h);
        ZkWeb.yOfSize = h;
      }
      var x0 = 0, y0 = 0, x1 = cw, y1 = ch;
      if (d) {
        var sx = cw / w, sy = ch / h;
        x0 = Math.max(0, Math.floor(d.x0 * sx) - 1);
        x1 = Math.min(cw, Math.ceil(d.x1 * sx) + 1);
        y0 = Math.max(0, Math.floor(d.y0 * sy) - 1);
        y1 = Math.min(ch, Math.ceil(d.y1 * sy) + 1);
      }
      if (x1 <= x0 || y1 <= y0) return;
      var part = ZkWeb.ctx.createImageData(x1 - x0, y1 - y0);
      var out = new Uint32Array(part.data.buffer);
      var src = new Uint32Array(ZkWeb.image.data.buffer);
      var xOf = ZkWeb.xOf, yOf = ZkWeb.yOf, k = 0;
      for (var y = y0; y < y1; ++y) {
        var row = yOf[y] * w;
        for (var x = x0; x < x1; ++x) out[k++] = src[row + xOf[x]];
      }
      ZkWeb.ctx.putImageData(part, x0, y0);
      ZkWeb.counts.draws++;
      ZkWeb.counts.drawnPixels += (x1 - x0) * (y1 - y0);
    },

    // A point of the page (client coordinates) as a screen pixel; points
    // beside the picture count as its nearest edge.
    toScreen: function(clientX, clientY) {
      var box = ZkWeb.canvas.getBoundingClientRect();
      var x = Math.floor((clientX - box.left) * ZkWeb.width / Math.max(box.width, 1));
      var y = Math.floor((clientY - box.top) * ZkWeb.height / Math.max(box.height, 1));
      ZkWeb.mouseX = Math.min(Math.max(x, 0), ZkWeb.width - 1);
      ZkWeb.mouseY = Math.min(Math.max(y, 0), ZkWeb.height - 1);
    },

    // ---- keyboard --------------------------------------------------------
    mods: function(e) {
      if (!e.shiftKey) {
        ZkWeb.shiftLeft = ZkWeb.shiftRight = false;
      }
      var m = 0;
      if (ZkWeb.shiftLeft) m |= ZkWeb.ModShiftLeft;
      if (ZkWeb.shiftRight) m |= ZkWeb.ModShiftRight;
      if (e.shiftKey && !ZkWeb.shiftLeft && !ZkWeb.shiftRight) m |= ZkWeb.ModShiftLeft;
      if (e.ctrlKey) m |= ZkWeb.ModCtrl;
      if (e.altKey) m |= ZkWeb.ModAlt;
      if (e.getModifierState) {
        if (e.getModifierState('ScrollLock')) m |= ZkWeb.ModScrollLock;
        if (e.getModifierState('NumLock')) m |= ZkWeb.ModNumLock;
        if (e.getModifierState('CapsLock')) m |= ZkWeb.ModCapsLock;
      }
      return m;
    },

    onKey: function(e) {
      var down = e.type === 'keydown';
      ZkWeb.startSound();
      if (e.code === 'ShiftLeft') ZkWeb.shiftLeft = down;
      if (e.code === 'ShiftRight') ZkWeb.shiftRight = down;
      // What the desktop window keeps for itself: Alt+Enter (full screen)
      // and F12 (a screenshot).
      if ((e.code === 'Enter' || e.code === 'NumpadEnter') && e.altKey) {
        e.preventDefault();
        if (down && !e.repeat) ZkWeb.toggleFullscreen();
        return;
      }
      if (e.code === 'F12') {
        e.preventDefault();
        if (down && !e.repeat) ZkWeb.screenshot();
        return;
      }
      var usage = ZkWeb.hidUsage[e.code];
      // An on-screen keyboard names few keys by their place: its Enter and
      // Backspace by their meaning only.
      if (usage === undefined && (e.key === 'Enter' || e.key === 'Backspace')) usage = ZkWeb.hidUsage[e.key];
      if (usage === undefined) return;
      // The page keeps every key the game knows while the screen has focus
      // (F1..F10, F5, Backspace, Tab, the cursor keys, Ctrl+letters, ...).
      e.preventDefault();
      if (down) {
        ZkWeb.keysDown[e.code] = usage;
      } else {
        delete ZkWeb.keysDown[e.code];
      }
      ZkWeb.push(down ? ZkWeb.KeyDown : ZkWeb.KeyUp, usage, down && e.repeat, ZkWeb.mods(e), 0);
    },

    // Keys and buttons held when the page loses focus are let go, as the
    // desktop window does.
    onBlur: function() {
      for (var code in ZkWeb.keysDown) {
        ZkWeb.push(ZkWeb.KeyUp, ZkWeb.keysDown[code], false, 0, 0);
      }
      ZkWeb.keysDown = {};
      ZkWeb.shiftLeft = ZkWeb.shiftRight = false;
      for (var b = 0; b < 3; ++b) {
        if (ZkWeb.buttonsDown[b]) {
          ZkWeb.buttonsDown[b] = false;
          ZkWeb.push(ZkWeb.ButtonUp, 0, false, 0, b);
        }
      }
    },

    // Ctrl-Break from the page's button: Ctrl held, Pause pressed and let go.
    ctrlBreak: function() {
      ZkWeb.startSound();
      var ctrl = ZkWeb.ModCtrl;
      ZkWeb.push(ZkWeb.KeyDown, ZkWeb.hidUsage['ControlLeft'], false, ctrl, 0);
      ZkWeb.push(ZkWeb.KeyDown, ZkWeb.hidUsage['Pause'], false, ctrl, 0);
      ZkWeb.push(ZkWeb.KeyUp, ZkWeb.hidUsage['Pause'], false, ctrl, 0);
      ZkWeb.push(ZkWeb.KeyUp, ZkWeb.hidUsage['ControlLeft'], false, 0, 0);
    },

    // ---- mouse -------------------------------------------------------------
    // DOM buttons 0 left, 1 middle, 2 right; the host's 0 left, 1 right,
    // 2 middle.
    buttonOf: function(domButton) {
      return domButton === 0 ? 0 : domButton === 2 ? 1 : domButton === 1 ? 2 : -1;
    },
    anyButton: function() {
      return ZkWeb.buttonsDown[0] || ZkWeb.buttonsDown[1] || ZkWeb.buttonsDown[2];
    },
    onMouseDown: function(e) {
      var b = ZkWeb.buttonOf(e.button);
      e.preventDefault();  // no text selection, no middle-button scrolling
      ZkWeb.focusGame();
      ZkWeb.startSound();
      if (b < 0) return;
      ZkWeb.toScreen(e.clientX, e.clientY);
      ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
      ZkWeb.buttonsDown[b] = true;
      ZkWeb.push(ZkWeb.ButtonDown, 0, false, 0, b);
    },
    // Motion over the screen, and anywhere while a button is held (the
    // desktop window captures the mouse the same way).
    onMouseMove: function(e) {
      if (!ZkWeb.stage.contains(e.target) && !ZkWeb.anyButton()) return;
      var x = ZkWeb.mouseX, y = ZkWeb.mouseY;
      ZkWeb.toScreen(e.clientX, e.clientY);
      if (x !== ZkWeb.mouseX || y !== ZkWeb.mouseY) {
        ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
      }
    },
    onMouseUp: function(e) {
      var b = ZkWeb.buttonOf(e.button);
      if (b < 0 || !ZkWeb.buttonsDown[b]) return;
      ZkWeb.toScreen(e.clientX, e.clientY);
      ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
      ZkWeb.buttonsDown[b] = false;
      ZkWeb.push(ZkWeb.ButtonUp, 0, false, 0, b);
    },

    // ---- touch ---------------------------------------------------------------
    // One finger is the mouse: a tap is a click of the left button where it
    // lifts; held still for half a second it presses the right button (a drag
    // of a card, a tile or a box follows the finger until it lifts); a finger
    // that slides before then moves the pointer only.  The page itself never
    // scrolls or zooms under the game, and further fingers are ignored.
    kLongPressMs: 500,
    kTouchSlop: 10,      // CSS pixels a finger may stray and still tap or hold
    touch: null,         // the finger in use: {id, x, y, held, strayed, timer}
    touchSeen: false,    // the player has touched the page: offer on-screen keys
    findTouch: function(e) {
      if (!ZkWeb.touch) return null;
      for (var i = 0; i < e.changedTouches.length; ++i) {
        if (e.changedTouches[i].identifier === ZkWeb.touch.id) return e.changedTouches[i];
      }
      return null;
    },
    onTouchStart: function(e) {
      e.preventDefault();
      if (!ZkWeb.touchSeen) {
        ZkWeb.touchSeen = true;
        ZkWeb.showTextEntry();
      }
      if (ZkWeb.touch) return;
      var t = e.changedTouches[0];
      var f = {id: t.identifier, x: t.clientX, y: t.clientY, held: false, strayed: false, timer: 0};
      ZkWeb.touch = f;
      ZkWeb.toScreen(t.clientX, t.clientY);
      ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
      f.timer = setTimeout(function() {
        if (ZkWeb.touch !== f || f.strayed) return;
        f.held = true;
        ZkWeb.buttonsDown[1] = true;
        ZkWeb.push(ZkWeb.ButtonDown, 0, false, 0, 1);
        if (navigator.vibrate) navigator.vibrate(15);
      }, ZkWeb.kLongPressMs);
    },
    onTouchMove: function(e) {
      e.preventDefault();
      var t = ZkWeb.findTouch(e);
      if (!t) return;
      var f = ZkWeb.touch;
      if (Math.abs(t.clientX - f.x) > ZkWeb.kTouchSlop || Math.abs(t.clientY - f.y) > ZkWeb.kTouchSlop) {
        f.strayed = true;
      }
      var x = ZkWeb.mouseX, y = ZkWeb.mouseY;
      ZkWeb.toScreen(t.clientX, t.clientY);
      if (x !== ZkWeb.mouseX || y !== ZkWeb.mouseY) ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
    },
    onTouchEnd: function(e) {
      e.preventDefault();
      var t = ZkWeb.findTouch(e);
      if (!t) return;
      var f = ZkWeb.touch;
      ZkWeb.touch = null;
      clearTimeout(f.timer);
      ZkWeb.toScreen(t.clientX, t.clientY);
      ZkWeb.push(ZkWeb.MouseMove, 0, false, 0, 0);
      if (f.held) {
        ZkWeb.buttonsDown[1] = false;
        ZkWeb.push(ZkWeb.ButtonUp, 0, false, 0, 1);
      } else if (!f.strayed && e.type === 'touchend') {
        ZkWeb.push(ZkWeb.ButtonDown, 0, false, 0, 0);
        ZkWeb.push(ZkWeb.ButtonUp, 0, false, 0, 0);
      }
      // In the player's gesture, where a browser lets a page start its sound
      // and open the on-screen keyboard.
      ZkWeb.startSound();
      ZkWeb.focusGame();
    },

    // ---- typing without a keyboard ----------------------------------------------
    // While a prompt of the game takes typed text, a touch device's own
    // keyboard types into a hidden text field (#zk-type) that has the focus;
    // what it types reaches the game as the keys of a PC keyboard.  Where
    // only digits are taken, the page's bar offers digits instead (#zk-digits).
    TextNone: 0, TextText: 1, TextDigits: 2,  // TextEntry of host.hpp
    textWanted: 0,
    typeField: null,
    typed: '',           // what the field held after the last change
    // The PC keyboard's key and Shift for a character (a US keyboard):
    // [code, shift], or nothing.
    keyOfChar: function(ch) {
      if (ch === ' ') return ['Space', false];
      var upper = ch.toUpperCase();
      if (upper >= 'A' && upper <= 'Z' && upper.length === 1) return ['Key' + upper, ch === upper];
      if (ch >= '0' && ch <= '9') return ['Digit' + ch, false];
      var shiftedDigits = ')!@#$%^&*(';
      var i = shiftedDigits.indexOf(ch);
      if (i >= 0) return ['Digit' + i, true];
      var codes = ['Minus', 'Equal', 'BracketLeft', 'BracketRight', 'Backslash', 'Semicolon', 'Quote', 'Backquote',
                   'Comma', 'Period', 'Slash'];
      i = '-=[]\\;\'`,./'.indexOf(ch);
      if (i >= 0) return [codes[i], false];
      i = '_+{}|:"~<>?'.indexOf(ch);
      if (i >= 0) return [codes[i], true];
      return null;
    },
    // A key pressed and let go, as a keyboard would.
    tapKey: function(code, shift) {
      var usage = ZkWeb.hidUsage[code];
      if (usage === undefined) return;
      var mods = shift ? ZkWeb.ModShiftLeft : 0;
      ZkWeb.push(ZkWeb.KeyDown, usage, false, mods, 0);
      ZkWeb.push(ZkWeb.KeyUp, usage, false, mods, 0);
    },
    typeText: function(text) {
      for (var i = 0; i < text.length; ++i) {
        var k = ZkWeb.keyOfChar(text[i]);
        if (k) ZkWeb.tapKey(k[0], k[1]);
      }
    },
    // What changed in the field since the last look: the characters rubbed
    // out and the ones written (a keyboard that suggests words rewrites them
    // while the word is composed).
    onTypeInput: function(e) {
      var f = ZkWeb.typeField, was = ZkWeb.typed, now = f.value;
      var same = 0;
      while (same < was.length && same < now.length && was[same] === now[same]) ++same;
      for (var i = same; i < was.length; ++i) ZkWeb.tapKey('Backspace', false);
      ZkWeb.typeText(now.slice(same));
      ZkWeb.typed = now;
      if (!e.isComposing) ZkWeb.clearTypeField();
    },
    // The field keeps a space, so that Backspace always has something to rub
    // out (a keyboard sends nothing for it in an empty field).
    clearTypeField: function() {
      ZkWeb.typeField.value = ' ';
      ZkWeb.typed = ' ';
    },
    onTypeKey: function(e) {
      // Keys that the field's input event brings: an on-screen keyboard's
      // characters (no key named) and a word being composed.
      if (e.isComposing || e.keyCode === 229) return;
      if (ZkWeb.hidUsage[e.code] === undefined && e.key !== 'Enter' && e.key !== 'Backspace') return;
      ZkWeb.onKey(e);
    },
    // Where the on-screen keyboard is wanted: a text prompt is open and the
    // player uses a touch screen.
    typingByTouch: function() {
      return ZkWeb.textWanted === ZkWeb.TextText && ZkWeb.touchSeen && ZkWeb.typeField;
    },
    showTextEntry: function() {
      var touch = ZkWeb.touchSeen;
      var digits = document.getElementById('zk-digits');
      if (digits) digits.hidden = !(touch && ZkWeb.textWanted === ZkWeb.TextDigits);
      var keys = document.getElementById('zk-keys');
      if (keys) keys.hidden = !ZkWeb.typingByTouch();
      if (ZkWeb.typingByTouch()) {
        if (document.activeElement !== ZkWeb.typeField) ZkWeb.focusGame();
      } else if (document.activeElement === ZkWeb.typeField) {
        ZkWeb.focusGame();  // the on-screen keyboard goes away
      }
      ZkWeb.fitCanvas();
    },
    startTyping: function() {
      var f = document.getElementById('zk-type');
      if (!f) return;
      ZkWeb.typeField = f;
      ZkWeb.clearTypeField();
      f.addEventListener('keydown', ZkWeb.onTypeKey);
      f.addEventListener('keyup', ZkWeb.onTypeKey);
      f.addEventListener('input', ZkWeb.onTypeInput);
      f.addEventListener('compositionend', function() { ZkWeb.clearTypeField(); });
      f.addEventListener('blur', ZkWeb.onBlur);
      var digits = document.getElementById('zk-digits');
      if (digits) {
        digits.addEventListener('click', function(e) {
          var code = e.target && e.target.getAttribute && e.target.getAttribute('data-key');
          if (code) ZkWeb.tapKey(code, false);
        });
      }
      // The keyboard again, after the player put it away.
      var keys = document.getElementById('zk-keys');
      if (keys) {
        keys.addEventListener('click', function() {
          ZkWeb.typeField.blur();
          ZkWeb.typeField.focus({preventScroll: true});
        });
      }
    },

    // ---- who has the keyboard ------------------------------------------------------
    // The game's keys go to the canvas, or to the hidden field while the
    // on-screen keyboard types.  The page's own buttons give the keyboard
    // back to the game; while something else has it (another window, the
    // page's link) the picture is dimmed with "click to play" over it.
    gameElement: function() {
      return ZkWeb.typingByTouch() ? ZkWeb.typeField : ZkWeb.canvas;
    },
    focusGame: function() {
      var el = ZkWeb.gameElement();
      if (document.activeElement !== el) el.focus({preventScroll: true});
    },
    gameHasKeys: function() {
      var a = document.activeElement;
      return document.hasFocus() && (a === ZkWeb.canvas || (a && a === ZkWeb.typeField));
    },
    showKeyboardOwner: function() {
      var away = document.getElementById('zk-away');
      if (!away) return;
      var hide = ZkWeb.gameHasKeys() || !ZkWeb.hasFrame || ZkWeb.canvas.hidden || ABORT || runtimeExited;
      var words = away.firstElementChild || away;
      words.textContent = ZkWeb.touchSeen ? 'Tap to play' : 'Click to play';
      if (away.hidden !== hide) away.hidden = hide;
    },
    startFocus: function() {
      // A moment later: focus moves in two steps (away, then to the new one).
      var look = function() { setTimeout(ZkWeb.showKeyboardOwner, 0); };
      document.addEventListener('focusin', look);
      document.addEventListener('focusout', look);
      window.addEventListener('focus', look);
      window.addEventListener('blur', look);
      var bar = document.getElementById('zk-bar');
      if (bar) {
        // The bar's buttons never keep the keyboard: pressed, they leave it
        // where it is; used from the keyboard, they give it back.
        bar.addEventListener('mousedown', function(e) {
          if (e.target.closest && e.target.closest('button')) e.preventDefault();
        });
        bar.addEventListener('click', function(e) {
          if (e.target.closest && e.target.closest('button')) ZkWeb.focusGame();
        });
      }
      var full = document.getElementById('zk-full');
      if (full) full.addEventListener('click', ZkWeb.toggleFullscreen);
    },

    // ---- page furniture ------------------------------------------------------
    toggleFullscreen: function() {
      var doc = document;
      if (doc.fullscreenElement) {
        doc.exitFullscreen();
      } else if (ZkWeb.stage.requestFullscreen) {
        // Full screen, Escape is the game's too (held down, it leaves).
        ZkWeb.stage.requestFullscreen().then(function() {
          if (navigator.keyboard && navigator.keyboard.lock) navigator.keyboard.lock(['Escape']).catch(function() {});
        }, function() {});
      }
    },

    stamp: function() {
      var d = new Date();
      var two = function(n) { return (n < 10 ? '0' : '') + n; };
      return '' + d.getFullYear() + two(d.getMonth() + 1) + two(d.getDate()) + '-' +
             two(d.getHours()) + two(d.getMinutes()) + two(d.getSeconds());
    },

    download: function(name, blob) {
      var a = document.createElement('a');
      a.href = URL.createObjectURL(blob);
      a.download = name;
      document.body.appendChild(a);
      a.click();
      a.remove();
      setTimeout(function() { URL.revokeObjectURL(a.href); }, 60000);
    },

    // F12: the shown page, pixel for pixel, as a PNG file.
    screenshot: function() {
      if (!ZkWeb.hasFrame) return;
      ZkWeb.page.toBlob(function(blob) {
        if (blob) ZkWeb.download(ZkWeb.title + '-' + ZkWeb.stamp() + '.png', blob);
      }, 'image/png');
    },

    start: function(title) {
      if (typeof document === 'undefined') return false;
      if (ZkWeb.started) return true;
      ZkWeb.started = true;
      ZkWeb.title = title;
      ZkWeb.stage = document.getElementById('zk-stage') || document.body;
      ZkWeb.canvas = document.getElementById('zk-screen');
      if (!ZkWeb.canvas) {
        ZkWeb.canvas = document.createElement('canvas');
        ZkWeb.stage.appendChild(ZkWeb.canvas);
      }
      var c = ZkWeb.canvas;
      c.tabIndex = 0;
      ZkWeb.ctx = c.getContext('2d');
      ZkWeb.page = document.createElement('canvas');
      c.addEventListener('keydown', ZkWeb.onKey);
      c.addEventListener('keyup', ZkWeb.onKey);
      c.addEventListener('blur', ZkWeb.onBlur);
      ZkWeb.stage.addEventListener('mousedown', ZkWeb.onMouseDown);
      ZkWeb.stage.addEventListener('touchstart', ZkWeb.onTouchStart, {passive: false});
      ZkWeb.stage.addEventListener('touchmove', ZkWeb.onTouchMove, {passive: false});
      ZkWeb.stage.addEventListener('touchend', ZkWeb.onTouchEnd, {passive: false});
      ZkWeb.stage.addEventListener('touchcancel', ZkWeb.onTouchEnd, {passive: false});
      ZkWeb.stage.addEventListener('contextmenu', function(e) { e.preventDefault(); });
      window.addEventListener('mousemove', ZkWeb.onMouseMove);
      window.addEventListener('mouseup', ZkWeb.onMouseUp);
      window.addEventListener('resize', ZkWeb.fitCanvas);
      document.addEventListener('fullscreenchange', ZkWeb.fitCanvas);
      if (typeof ResizeObserver !== 'undefined') {
        var resized = new ResizeObserver(function() { ZkWeb.fitCanvas(); });
        resized.observe(ZkWeb.stage);
        var bar = document.getElementById('zk-bar');
        if (bar) resized.observe(bar);
      }
      var brk = document.getElementById('zk-break');
      if (brk) brk.addEventListener('click', ZkWeb.ctrlBreak);
      var exp = document.getElementById('zk-export');
      if (exp) exp.addEventListener('click', function() { ZkWeb.exportStorage(); });
      var imp = document.getElementById('zk-import');
      if (imp) imp.addEventListener('click', ZkWeb.importFromPage);
      ZkWeb.startTyping();
      ZkWeb.startFocus();
      // The first click or key anywhere on the page may start the sound.
      window.addEventListener('mousedown', ZkWeb.startSound, true);
      window.addEventListener('keydown', ZkWeb.startSound, true);
      c.focus();
      Module['zk'] = {
        page: ZkWeb.page,
        frames: function() { return ZkWeb.framesShown; },
        firstFrameMs: function() { return ZkWeb.firstFrameMs; },
        filesSaved: function() { return !ZkWeb.syncing && !ZkWeb.syncAgain && !ZkWeb.changed; },
        counts: ZkWeb.counts,
        sound: ZkWeb.sound,
        soundState: function() {
          return !ZkWeb.audio ? 'none' : ZkWeb.resting ? 'resting' : ZkWeb.audio.state;
        },
        // The audio output's node: 'worklet', 'script' or 'none'.
        audioNode: function() { return !ZkWeb.node ? 'none' : ZkWeb.worklet ? 'worklet' : 'script'; },
        textWanted: function() { return ZkWeb.textWanted; },
        ctrlBreak: ZkWeb.ctrlBreak
      };
      return true;
    },

    // ---- sound -------------------------------------------------------------
    // The audio output: the context, and its node, an audio worklet's
    // (worklet true) or, where the browser has no worklets (or the page is
    // not served from a secure origin), a script processor node.  Either
    // asks the program for a block of kAudioFrames samples at a time, one
    // block ahead of what it plays: the script processor node on the page's
    // thread, the worklet by a message as it starts to play a block (its
    // processor runs on the audio thread and only copies the blocks out).
    // The samples are the same either way.
    audio: null, node: null, worklet: false, audioBuffer: 0,
    kAudioFrames: 2048,
    sound: {buffers: 0, peak: 0},  // buffers played, loudest sample (tests)
    // The output suspended by the program while nothing sounds (it then
    // costs nothing); resumed when the program has a sound to play.
    resting: false,
    // The worklet's processor: plays the blocks it is sent, and asks for
    // the next one whenever less than a block is left; silence while it
    // waits for one.  Told to drop what it holds, it asks again from
    // nothing (the output rests: what it held is silence).
    workletSource: [
      'registerProcessor("zk-speaker", class extends AudioWorkletProcessor {',
      '  constructor(options) {',
      '    super();',
      '    this.frames = options.processorOptions.frames;',
      '    this.blocks = [];',
      '    this.at = 0;',
      '    this.left = 0;',
      '    this.asked = false;',
      '    this.port.onmessage = (e) => {',
      '      if (e.data === "drop") {',
      '        this.blocks = [];',
      '        this.at = 0;',
      '        this.left = 0;',
      '      } else {',
      '        this.blocks.push(e.data);',
      '        this.left += e.data.length;',
      '      }',
      '      this.asked = false;',
      '    };',
      '  }',
      '  process(inputs, outputs) {',
      '    const out = outputs[0][0];',
      '    let i = 0;',
      '    while (i < out.length && this.blocks.length) {',
      '      const b = this.blocks[0];',
      '      const n = Math.min(out.length - i, b.length - this.at);',
      '      out.set(b.subarray(this.at, this.at + n), i);',
      '      i += n;',
      '      this.at += n;',
      '      this.left -= n;',
      '      if (this.at === b.length) {',
      '        this.blocks.shift();',
      '        this.at = 0;',
      '      }',
      '    }',
      '    if (i < out.length) out.fill(0, i);',
      '    if (!this.asked && this.left < this.frames) {',
      '      this.asked = true;',
      '      this.port.postMessage(this.frames);',
      '    }',
      '    return true;',
      '  }',
      '});'
    ],
    // A block of samples from the program into `out` (Float32Array).
    fillAudio: function(out) {
      if (ABORT || runtimeExited) {
        out.fill(0);
        return;
      }
      Module['_zk_web_fill_audio'](out.length);
      var samples = HEAP16.subarray(ZkWeb.audioBuffer >> 1, (ZkWeb.audioBuffer >> 1) + out.length);
      var peak = 0;
      for (var i = 0; i < out.length; ++i) {
        out[i] = samples[i] / 32768;
        peak = Math.max(peak, Math.abs(samples[i]));
      }
      ZkWeb.sound.buffers++;
      ZkWeb.sound.peak = Math.max(ZkWeb.sound.peak, peak);
    },
    // The worklet asks for the next block.  A block whose fill told the
    // output to rest (silence) is not sent; the worklet drops what it holds.
    onWorkletAsks: function(frames) {
      var node = ZkWeb.node;
      if (!ZkWeb.worklet || !node) return;
      var out = new Float32Array(frames);
      ZkWeb.fillAudio(out);
      if (ZkWeb.resting) {
        node.port.postMessage('drop');
      } else {
        node.port.postMessage(out, [out.buffer]);
      }
    },
    // Browsers let a page sound only after the player clicked or typed.
    startSound: function() {
      if (ZkWeb.audio && !ZkWeb.resting && ZkWeb.audio.state !== 'running' && ZkWeb.audio.state !== 'closed') {
        ZkWeb.audio.resume().then(ZkWeb.showSoundState, function() {});
      }
    },
    showSoundState: function() {
      var note = document.getElementById('zk-sound');
      if (note && ZkWeb.audio) note.hidden = ZkWeb.resting || ZkWeb.audio.state === 'running';
    },

    // ---- files ---------------------------------------------------------------
    // The programs keep their settings, logs and saved games in the current
    // directory: here a folder in the browser's persistent storage
    // (IndexedDB), shared by both games of the site, loaded before the
    // program starts and saved whenever a file in it changes.
    dir: '/zank-kestrin',
    syncing: false, syncAgain: false, changed: false,

    // When the storage cannot be opened (a private window, storage turned
    // off for the site) the page says so and the program starts only when
    // the player chooses to play without it (Module.zkPage.storageFailed).
    noStorage: false,
    startFiles: function() {
      if (typeof window === 'undefined') return;  // not in a browser
      FS.mkdir(ZkWeb.dir);
      FS.mount(IDBFS, {}, ZkWeb.dir);
      addRunDependency('zk-files');
      FS.syncfs(true, function(failure) {
        if (!failure) {
          ZkWeb.filesReady();
          return;
        }
        console.warn('the browser\'s storage could not be opened:', failure);
        ZkWeb.noStorage = true;
        var page = Module['zkPage'];
        if (page && page.storageFailed) page.storageFailed(ZkWeb.filesReady); else ZkWeb.filesReady();
      });
    },
    filesReady: function() {
      ZkWeb.placeShippedFiles();
      FS.chdir(ZkWeb.dir);
      ZkWeb.watchFiles();
      window.addEventListener('pagehide', ZkWeb.saveFiles);
      document.addEventListener('visibilitychange', function() {
        if (document.visibilityState === 'hidden') ZkWeb.saveFiles();
      });
      removeRunDependency('zk-files');
    },

    // Files shipped with the page (/shipped, from the build's data package)
    // go into the folder when missing or different: "Zank.Doc".  A swap file
    // left by a page closed while it ran is temporary and goes.
    placeShippedFiles: function() {
      var shipped = '/shipped';
      if (FS.analyzePath(shipped).exists) {
        FS.readdir(shipped).forEach(function(name) {
          if (name === '.' || name === '..') return;
          var data = FS.readFile(shipped + '/' + name);
          var target = ZkWeb.dir + '/' + name;
          var old = FS.analyzePath(target).exists ? FS.readFile(target) : null;
          var same = old && old.length === data.length && old.every(function(v, i) { return v === data[i]; });
          if (!same) {
            FS.writeFile(target, data);
            ZkWeb.changed = true;
          }
        });
      }
      var swap = ZkWeb.dir + '/VIRTRAM.$$$';
      if (FS.analyzePath(swap).exists) {
        FS.unlink(swap);
        ZkWeb.changed = true;
      }
      if (ZkWeb.changed) ZkWeb.saveFiles();
    },

    // Every change to the folder (a write, a new or removed file, a
    // rename) is saved a moment later; the swap file alone is no reason.
    isKept: function(path) {
      if (typeof path !== 'string') return false;
      var full = path.charAt(0) === '/' ? path : FS.cwd() + '/' + path;
      return full.indexOf(ZkWeb.dir + '/') === 0 && full.slice(-11) !== 'VIRTRAM.$$$';
    },
    watchFiles: function() {
      var byPath = ['unlink', 'rmdir', 'mkdir', 'truncate', 'utime', 'mknod'];
      byPath.forEach(function(name) {
        var f = FS[name];
        FS[name] = function(path) {
          var r = f.apply(this, arguments);
          if (ZkWeb.isKept(path)) ZkWeb.fileChanged();
          return r;
        };
      });
      var rename = FS.rename;
      FS.rename = function(from, to) {
        var r = rename.apply(this, arguments);
        if (ZkWeb.isKept(from) || ZkWeb.isKept(to)) ZkWeb.fileChanged();
        return r;
      };
      ['write', 'ftruncate'].forEach(function(name) {
        var f = FS[name];
        FS[name] = function(stream) {
          var r = f.apply(this, arguments);
          var s = typeof stream === 'number' ? FS.getStream(stream) : stream;
          if (s && ZkWeb.isKept(s.path)) ZkWeb.fileChanged();
          return r;
        };
      });
    },
    fileChanged: function() {
      if (ZkWeb.changed) return;
      ZkWeb.changed = true;
      setTimeout(ZkWeb.saveFiles, 0);
    },
    // ---- files in and out ------------------------------------------------------
    // The player takes the storage out as one zip archive and brings saved
    // games (a single file, or those of such an archive) and the other files
    // of an archive back in.  Every file brought in goes through the
    // program's check (kestrin checks a saved game as its Load does); a
    // refused one is not written, and one that would replace a different file
    // of the same name is written only when the player says so.
    crcTable: null,
    crc32: function(bytes) {
      if (!ZkWeb.crcTable) {
        ZkWeb.crcTable = new Uint32Array(256);
        for (var n = 0; n < 256; ++n) {
          var c = n;
          for (var k = 0; k < 8; ++k) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
          ZkWeb.crcTable[n] = c >>> 0;
        }
      }
      var crc = 0xFFFFFFFF;
      for (var i = 0; i < bytes.length; ++i) crc = ZkWeb.crcTable[(crc ^ bytes[i]) & 0xFF] ^ (crc >>> 8);
      return (crc ^ 0xFFFFFFFF) >>> 0;
    },

    // A zip archive of the files ({name, data}), stored uncompressed.
    zip: function(files) {
      var parts = [], central = [], offset = 0;
      var enc = new TextEncoder();
      files.forEach(function(f) {
        var name = enc.encode(f.name), crc = ZkWeb.crc32(f.data);
        var head = new DataView(new ArrayBuffer(30));
        head.setUint32(0, 0x04034b50, true);
        head.setUint16(4, 20, true);
        head.setUint32(14, crc, true);
        head.setUint32(18, f.data.length, true);
        head.setUint32(22, f.data.length, true);
        head.setUint16(26, name.length, true);
        var entry = new DataView(new ArrayBuffer(46));
        entry.setUint32(0, 0x02014b50, true);
        entry.setUint16(4, 20, true);
        entry.setUint16(6, 20, true);
        entry.setUint32(16, crc, true);
        entry.setUint32(20, f.data.length, true);
        entry.setUint32(24, f.data.length, true);
        entry.setUint16(28, name.length, true);
        entry.setUint32(42, offset, true);
        parts.push(new Uint8Array(head.buffer), name, f.data);
        central.push(new Uint8Array(entry.buffer), name);
        offset += 30 + name.length + f.data.length;
      });
      var size = central.reduce(function(n, p) { return n + p.length; }, 0);
      var end = new DataView(new ArrayBuffer(22));
      end.setUint32(0, 0x06054b50, true);
      end.setUint16(8, files.length, true);
      end.setUint16(10, files.length, true);
      end.setUint32(12, size, true);
      end.setUint32(16, offset, true);
      return new Blob(parts.concat(central, [new Uint8Array(end.buffer)]), {type: 'application/zip'});
    },

    // The files of a zip archive ({name, data}; stored or deflated), or null
    // when the bytes are no zip archive this page can read.
    unzip: async function(bytes) {
      var view = new DataView(bytes.buffer, bytes.byteOffset, bytes.length);
      var end = -1;
      for (var i = bytes.length - 22; i >= 0 && i >= bytes.length - 22 - 65535; --i) {
        if (view.getUint32(i, true) === 0x06054b50) { end = i; break; }
      }
      if (end < 0) return null;
      var count = view.getUint16(end + 10, true), at = view.getUint32(end + 16, true);
      var files = [], dec = new TextDecoder();
      for (var n = 0; n < count; ++n) {
        if (at + 46 > bytes.length || view.getUint32(at, true) !== 0x02014b50) return null;
        var method = view.getUint16(at + 10, true), crc = view.getUint32(at + 16, true);
        var packed = view.getUint32(at + 20, true), size = view.getUint32(at + 24, true);
        var nameLength = view.getUint16(at + 28, true), extra = view.getUint16(at + 30, true);
        var comment = view.getUint16(at + 32, true), local = view.getUint32(at + 42, true);
        var name = dec.decode(bytes.subarray(at + 46, at + 46 + nameLength));
        at += 46 + nameLength + extra + comment;
        if (local + 30 > bytes.length || view.getUint32(local, true) !== 0x04034b50) return null;
        var start = local + 30 + view.getUint16(local + 26, true) + view.getUint16(local + 28, true);
        var body = bytes.subarray(start, start + packed);
        if (body.length !== packed || /\/$/.test(name)) continue;  // cut short, or a folder
        var data = null;
        if (method === 0) {
          data = body.slice();
        } else if (method === 8 && typeof DecompressionStream !== 'undefined') {
          try {
            var stream = new Blob([body]).stream().pipeThrough(new DecompressionStream('deflate-raw'));
            data = new Uint8Array(await new Response(stream).arrayBuffer());
          } catch (e) {
            data = null;
          }
        }
        if (data && data.length === size && ZkWeb.crc32(data) === crc) {
          files.push({name: name, data: data});
        } else {
          files.push({name: name, data: null});  // unreadable: refused
        }
      }
      return files;
    },

    // The storage's files a player would keep: not the swap file, not a
    // file half written.
    storedFiles: function() {
      var files = [];
      FS.readdir(ZkWeb.dir).forEach(function(name) {
        var path = ZkWeb.dir + '/' + name;
        if (name === '.' || name === '..' || !ZkWeb.isKept(path) || /\.writing$/.test(name)) return;
        if (FS.isFile(FS.stat(path).mode)) files.push({name: name, data: FS.readFile(path)});
      });
      return files;
    },
    exportStorage: function() {
      ZkWeb.download('zank-kestrin-saved-games-' + ZkWeb.stamp() + '.zip', ZkWeb.zip(ZkWeb.storedFiles()));
    },

    // A name the storage and the programs' file window take: the name
    // without its folders, letters, digits, "_" and "-" (any other character
    // becomes "_"), at most 8 of them, then the extension's first 3; a name
    // without an extension is a saved game (".sav", as Save adds it).
    storageName: function(name) {
      name = name.replace(/^.*[\/\\]/, '');
      var dot = name.lastIndexOf('.');
      var base = (dot > 0 ? name.slice(0, dot) : name).replace(/[^A-Za-z0-9_-]/g, '_').slice(0, 8);
      var ext = dot > 0 ? name.slice(dot + 1).replace(/[^A-Za-z0-9_$-]/g, '_').slice(0, 3) : 'sav';
      return (base || 'IMPORTED') + '.' + (ext || 'sav');
    },
    // The program's ImportVerdict (0 take, 1 refuse, 2 not known).
    check: function(name, data) {
      if (!Module['_zk_web_check_import'] || ABORT || runtimeExited) return 2;
      var nameBytes = new TextEncoder().encode(name + '\0');
      var p = Module['_malloc'](nameBytes.length + data.length + 1);
      HEAPU8.set(nameBytes, p);
      HEAPU8.set(data, p + nameBytes.length);
      var verdict = Module['_zk_web_check_import'](p, p + nameBytes.length, data.length);
      Module['_free'](p);
      return verdict;
    },
    same: function(a, b) {
      return a.length === b.length && a.every(function(v, i) { return v === b[i]; });
    },

    // Brings the chosen files (File objects) in; the summary of it.
    importFiles: async function(chosen) {
      var summary = {chosen: chosen.length > 0, taken: [], refused: [], kept: []};
      var files = [];
      for (var i = 0; i < chosen.length; ++i) {
        var bytes = new Uint8Array(await chosen[i].arrayBuffer());
        var inside = /\.zip$/i.test(chosen[i].name) ? await ZkWeb.unzip(bytes) : null;
        if (inside) files = files.concat(inside);
        else files.push({name: chosen[i].name, data: bytes});
      }
      files.forEach(function(f) {
        var name = ZkWeb.storageName(f.name);
        // Files the page itself places or removes are not brought in.
        if (/^VIRTRAM\.\$\$\$$/i.test(name) || FS.analyzePath('/shipped/' + name).exists) return;
        var verdict = f.data ? ZkWeb.check(name, f.data) : 1;
        if (verdict === 1 || (verdict === 2 && /\.sav$/i.test(name))) {
          summary.refused.push(f.name);
          return;
        }
        var path = ZkWeb.dir + '/' + name;
        if (FS.analyzePath(path).exists) {
          var old = FS.readFile(path);
          if (!ZkWeb.same(old, f.data) &&
              !window.confirm('"' + name + '" is in the saved games already and differs from the file ' +
                              'brought in (' + f.name + ').  Replace it?')) {
            summary.kept.push(name);
            return;
          }
        }
        FS.writeFile(path, f.data);
        summary.taken.push(name);
      });
      return summary;
    },
    summaryText: function(s) {
      var parts = [];
      if (s.taken.length) parts.push('brought in: ' + s.taken.join(', '));
      if (s.refused.length) {
        parts.push('refused (not a saved game this page can check and load): ' + s.refused.join(', '));
      }
      if (s.kept.length) parts.push('left as they were: ' + s.kept.join(', '));
      return parts.length ? parts.join('; ') : 'nothing brought in';
    },

    // The browser's file chooser; `done` gets the files (none when the
    // player cancelled).
    chooseFiles: function(done) {
      var input = document.createElement('input');
      input.type = 'file';
      input.multiple = true;
      input.accept = '.sav,.zip,application/zip';
      var finished = false;
      var finish = function(files) {
        if (finished) return;
        finished = true;
        input.remove();
        done(files);
      };
      input.addEventListener('change', function() { finish(Array.from(input.files || [])); });
      input.addEventListener('cancel', function() { finish([]); });
      input.hidden = true;
      document.body.appendChild(input);
      input.click();
    },
    // The page's Import button.
    importFromPage: function() {
      ZkWeb.chooseFiles(async function(files) {
        if (!files.length) return;
        ZkWeb.showFilesNote(ZkWeb.summaryText(await ZkWeb.importFiles(files)));
      });
    },
    showFilesNote: function(text) {
      var note = document.getElementById('zk-files-note');
      if (!note) return;
      note.textContent = text;
      note.hidden = false;
    },

    saveFiles: function() {
      if (ZkWeb.noStorage) {
        ZkWeb.changed = false;
        return;
      }
      if (ZkWeb.syncing) {
        ZkWeb.syncAgain = true;
        return;
      }
      ZkWeb.syncing = true;
      ZkWeb.changed = false;
      FS.syncfs(false, function(failure) {
        if (failure) {
          console.warn('the files could not be saved in the browser:', failure);
          var page = Module['zkPage'];
          if (page && page.note) page.note('The browser did not keep the last changes to the settings and saved games.');
        }
        ZkWeb.syncing = false;
        if (ZkWeb.syncAgain || ZkWeb.changed) {
          ZkWeb.syncAgain = false;
          ZkWeb.saveFiles();
        }
      });
    }
  },

  zk_web_start__deps: ['$ZkWeb'],
  zk_web_start: function(title) {
    return ZkWeb.start(UTF8ToString(title)) ? 1 : 0;
  },

  zk_web_open_window__deps: ['$ZkWeb'],
  zk_web_open_window: function(width, height, aspect) {
    ZkWeb.width = width;
    ZkWeb.height = height;
    ZkWeb.aspect = aspect !== 0;
    ZkWeb.page.width = width;
    ZkWeb.page.height = height;
    ZkWeb.pageCtx = ZkWeb.page.getContext('2d');
    ZkWeb.image = ZkWeb.pageCtx.createImageData(width, height);
    ZkWeb.hasFrame = false;
    ZkWeb.canvas.hidden = false;
    ZkWeb.fitCanvas();
  },

  zk_web_close_window__deps: ['$ZkWeb'],
  zk_web_close_window: function() {
    if (!ZkWeb.canvas) return;
    ZkWeb.hasFrame = false;
    ZkWeb.canvas.hidden = true;
    ZkWeb.showKeyboardOwner();
  },

  zk_web_show_frame__deps: ['$ZkWeb'],
  // The frame differs from the one shown before only in the rectangle
  // (x, y, w, h): only its pixels are converted and put into the page.
  zk_web_show_frame: function(argb, width, height, x, y, w, h) {
    if (width !== ZkWeb.width || height !== ZkWeb.height) return;
    x = Math.max(0, x); y = Math.max(0, y);
    w = Math.min(w, width - x); h = Math.min(h, height - y);
    if (w <= 0 || h <= 0) return;
    var src = HEAPU32.subarray(argb >> 2, (argb >> 2) + width * height);
    var dst = new Uint32Array(ZkWeb.image.data.buffer);
    // 0xAARRGGBB to the bytes R, G, B, A.
    for (var row = y; row < y + h; ++row) {
      for (var i = row * width + x, end = i + w; i < end; ++i) {
        var v = src[i];
        dst[i] = 0xFF000000 | ((v & 0xFF) << 16) | (v & 0xFF00) | ((v >>> 16) & 0xFF);
      }
    }
    ZkWeb.pageCtx.putImageData(ZkWeb.image, 0, 0, x, y, w, h);
    ZkWeb.counts.presented++;
    ZkWeb.counts.pixels += w * h;
    ZkWeb.hasFrame = true;
    ZkWeb.render({x0: x, y0: y, x1: x + w, y1: y + h});
    if (ZkWeb.framesShown++ === 0) {
      ZkWeb.firstFrameMs = performance.now();
      ZkWeb.showKeyboardOwner();
    }
  },

  zk_web_next_event__deps: ['$ZkWeb'],
  zk_web_next_event: function(out) {
    var e = ZkWeb.events.shift();
    if (!e) return 0;
    for (var i = 0; i < 7; ++i) HEAP32[(out >> 2) + i] = e[i];
    return 1;
  },

  // Waits until a page event arrives or ms pass.
  zk_web_wait__deps: ['$ZkWeb', '$Asyncify'],
  zk_web_wait: function(ms) {
    // (Called again when the program resumes: counted in the callback.)
    if (ZkWeb.suspended()) return;
    return Asyncify.handleSleep(function(wakeUp) {
      ZkWeb.counts.waits++;
      ZkWeb.counts.waitMs += ms;
      var resume = ZkWeb.resumer(wakeUp);
      if (ZkWeb.events.length) {
        ZkWeb.runSoon(resume);
        return;
      }
      var timer = setTimeout(function() {
        ZkWeb.waker = null;
        resume();
      }, ms);
      ZkWeb.waker = function() {
        clearTimeout(timer);
        resume();
      };
    });
  },

  // Waits ms (0: just lets the browser draw and take input).  A timer set
  // from a timer waits at least 4 ms, which would stretch the short pauses
  // of an animation; one set from the page's own message does not.
  zk_web_sleep__deps: ['$ZkWeb', '$Asyncify'],
  zk_web_sleep: function(ms) {
    if (ZkWeb.suspended()) return;
    return Asyncify.handleSleep(function(wakeUp) {
      if (ms <= 0) ZkWeb.counts.yields++; else ZkWeb.counts.sleeps++;
      var resume = ZkWeb.resumer(wakeUp);
      var end = performance.now() + ms;
      ZkWeb.runSoon(ms <= 0 ? resume : function() { setTimeout(resume, end - performance.now()); });
    });
  },

  zk_web_pointer_take_over__deps: ['$ZkWeb'],
  zk_web_pointer_take_over: function() {
    if (ZkWeb.canvas) ZkWeb.canvas.style.cursor = 'none';
  },

  zk_web_text_entry__deps: ['$ZkWeb'],
  zk_web_text_entry: function(wanted) {
    ZkWeb.textWanted = wanted;
    if (ZkWeb.started) ZkWeb.showTextEntry();
  },

  zk_web_open_audio__deps: ['$ZkWeb'],
  zk_web_open_audio: function(buffer, capacity) {
    var AC = typeof window !== 'undefined' && (window.AudioContext || window.webkitAudioContext);
    if (!AC) return 0;
    var frames = ZkWeb.kAudioFrames;
    if (capacity < frames) return 0;
    try {
      ZkWeb.audio = new AC();
    } catch (e) {
      ZkWeb.audio = null;
      return 0;
    }
    ZkWeb.audioBuffer = buffer;
    var audio = ZkWeb.audio;
    // The worklet's processor once its module is loaded (a moment; the
    // program's first sounds wait in its queue meanwhile), else the script
    // processor node at once.
    var useScriptNode = function() {
      if (ZkWeb.audio !== audio || ZkWeb.node) return;
      try {
        ZkWeb.node = audio.createScriptProcessor(frames, 0, 1);
      } catch (e) {
        return;
      }
      ZkWeb.node.onaudioprocess = function(ev) {
        ZkWeb.fillAudio(ev.outputBuffer.getChannelData(0));
      };
      ZkWeb.node.connect(audio.destination);
    };
    if (audio.audioWorklet && typeof AudioWorkletNode !== 'undefined') {
      var url = URL.createObjectURL(new Blob([ZkWeb.workletSource.join('\n')], {type: 'text/javascript'}));
      audio.audioWorklet.addModule(url).then(function() {
        URL.revokeObjectURL(url);
        if (ZkWeb.audio !== audio) return;
        var node = new AudioWorkletNode(audio, 'zk-speaker',
                                        {numberOfInputs: 0, numberOfOutputs: 1, outputChannelCount: [1],
                                         processorOptions: {frames: frames}});
        node.port.onmessage = function(ev) { ZkWeb.onWorkletAsks(ev.data); };
        node.connect(audio.destination);
        ZkWeb.node = node;
        ZkWeb.worklet = true;
      }, function() {
        URL.revokeObjectURL(url);
        useScriptNode();
      });
    } else {
      useScriptNode();
    }
    audio.onstatechange = ZkWeb.showSoundState;
    ZkWeb.showSoundState();
    if (navigator.userActivation && navigator.userActivation.hasBeenActive) ZkWeb.startSound();
    return audio.sampleRate;
  },

  zk_web_rest_audio__deps: ['$ZkWeb'],
  zk_web_rest_audio: function() {
    if (!ZkWeb.audio || ZkWeb.resting) return;
    ZkWeb.resting = true;
    ZkWeb.counts.rests++;
    ZkWeb.audio.suspend().catch(function() {});
  },

  zk_web_resume_audio__deps: ['$ZkWeb'],
  zk_web_resume_audio: function() {
    if (!ZkWeb.audio || !ZkWeb.resting) return;
    ZkWeb.resting = false;
    ZkWeb.counts.resumes++;
    ZkWeb.audio.resume().then(ZkWeb.showSoundState, function() {});
  },

  zk_web_close_audio__deps: ['$ZkWeb'],
  zk_web_close_audio: function() {
    if (!ZkWeb.audio) return;
    if (ZkWeb.node) {
      ZkWeb.node.disconnect();
      if (ZkWeb.worklet) ZkWeb.node.port.onmessage = null; else ZkWeb.node.onaudioprocess = null;
    }
    ZkWeb.audio.close();
    ZkWeb.audio = null;
    ZkWeb.resting = false;
    ZkWeb.node = null;
    ZkWeb.worklet = false;
    ZkWeb.showSoundState();
  },

  zk_web_export_storage__deps: ['$ZkWeb'],
  zk_web_export_storage: function() {
    ZkWeb.exportStorage();
  },

  // Waits until the player has chosen files and they are brought in.
  zk_web_import_files__deps: ['$ZkWeb', '$Asyncify'],
  zk_web_import_files: function(counts, name, nameSize) {
    if (ZkWeb.suspended()) return;
    return Asyncify.handleSleep(function(wakeUp) {
      var resume = ZkWeb.resumer(wakeUp);
      ZkWeb.chooseFiles(async function(files) {
        var s = await ZkWeb.importFiles(files);
        if (s.chosen) ZkWeb.showFilesNote(ZkWeb.summaryText(s));
        HEAP32[(counts >> 2)] = s.taken.length;
        HEAP32[(counts >> 2) + 1] = s.refused.length;
        HEAP32[(counts >> 2) + 2] = s.kept.length;
        HEAP32[(counts >> 2) + 3] = s.chosen ? 1 : 0;
        stringToUTF8(s.taken.length ? s.taken[0] : '', name, nameSize);
        ZkWeb.runSoon(resume);
      });
    });
  },

  zk_web_download__deps: ['$ZkWeb'],
  zk_web_download: function(name, bytes, size) {
    var data = HEAPU8.slice(bytes, bytes + size);
    ZkWeb.download(UTF8ToString(name), new Blob([data], {type: 'application/octet-stream'}));
  }
};

mergeInto(LibraryManager.library, LibraryZkWeb);
