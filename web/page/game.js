// The page's half of the game (page.cpp is the other): draws each frame's quads, its GUI pass
// (buttons, panels, texts, pictures) and what the window shows the player over them (the hover
// label and cursor, subtitles, the inventory bar's tab, the keyboard's focus ring, a gamepad's
// cursor) on the canvas as the window draws them, plays the frame's sound through Web Audio, and
// hands the pointer, touches and keys to the session as timeline events; the game decides. The address chooses the run:
// ?frames=N ends it after N frames (frames=timeline: when the timeline ends, as the runner does);
// ?timeline=none plays without the slice's timeline.
'use strict';

(function () {
  const canvas = document.getElementById('game');
  const status = document.getElementById('status');
  const tracePanel = document.getElementById('trace');
  const traceText = tracePanel.querySelector('pre');
  const context = canvas.getContext('2d');
  const params = new URLSearchParams(location.search);
  // Where the save system and the preference store write: kept in the browser's storage. A file
  // written there reaches the storage when the game syncs it, as the save system does each save.
  const storedFolder = '/home/web_user/.config/tidewater';
  const noTimeline = '/tmp/no-timeline.txt';
  const step = 1000 / 60;
  const soundRate = 22050;

  const args = [];
  if (params.has('frames')) args.push('--frames', params.get('frames'));
  if (params.get('timeline') === 'none') args.push('--timeline', noTimeline);

  // What a test or a person can read of the run.
  const state = {
    trace: [],       // every line of the trace, as the runner prints it
    frame: -1,       // the last frame drawn
    items: [],       // its quads, with the objects' names
    buttons: [],     // its GUI buttons
    gui: [],         // all its GUI pass drew, back to front: buttons, panels, labels, images
    paused: false,   // the pause menu is up
    subtitles: [],   // the lines shown as subtitles
    label: '',       // the hover label shown
    soundPeak: 0,    // the loudest sample the game has played
    done: false,     // the run has ended
    exitCode: null,
  };
  window.tidewater = state;

  // Input since the last frame, as timeline events.
  let input = [];
  function send(line) {
    // Moves in a row come to the one where the pointer ended.
    if (line.startsWith('move ') && input.length && input[input.length - 1].startsWith('move ')) input.pop();
    input.push(line);
  }
  let pointer = { x: -1, y: -1 };
  let pressedButton = null;

  // The game's pixels under a point of the page: the picture is contained in the canvas's box,
  // letterboxed when the box is not the game's shape (the canvas filling a screen).
  function gamePoint(event) {
    const r = canvas.getBoundingClientRect();
    const scale = Math.min(r.width / canvas.width, r.height / canvas.height);
    const left = r.left + (r.width - canvas.width * scale) / 2, top = r.top + (r.height - canvas.height * scale) / 2;
    return { x: Math.trunc((event.clientX - left) / scale), y: Math.trunc((event.clientY - top) / scale) };
  }
  function contains(b, x, y) { return x >= b.x && y >= b.y && x < b.x + b.w && y < b.y + b.h; }
  function buttonAt(x, y) {
    let found = null;
    for (const b of state.buttons) if (contains(b, x, y)) found = b;  // the last drawn is in front
    return found;
  }

  canvas.addEventListener('pointerdown', (event) => {
    startSound();
    canvas.focus();
    if (!event.isPrimary) return;
    // The right button puts back the inventory item held, as in the window.
    if (event.button === 2) {
      const at = gamePoint(event);
      send(`press ${at.x} ${at.y} right`);
      event.preventDefault();
      return;
    }
    if (event.button !== 0) return;
    canvas.setPointerCapture(event.pointerId);
    pointer = gamePoint(event);
    pressedButton = buttonAt(pointer.x, pointer.y);
    if (event.pointerType === 'touch') send('touch 1');
    send(`press ${pointer.x} ${pointer.y}`);
    event.preventDefault();
  });
  canvas.addEventListener('pointermove', (event) => {
    if (!event.isPrimary) return;
    pointer = gamePoint(event);
    send(`move ${pointer.x} ${pointer.y}`);
  });
  function release(event) {
    if (!event.isPrimary || (event.type === 'pointerup' && event.button !== 0)) return;
    pointer = gamePoint(event);
    pressedButton = null;
    send('release');
    if (event.pointerType === 'touch') send('touch 0');
  }
  canvas.addEventListener('pointerup', release);
  canvas.addEventListener('pointercancel', release);
  canvas.addEventListener('contextmenu', (event) => event.preventDefault());

  // The keyboard as in the window; the game (page_keys.cpp) says what each key does there:
  // Escape pauses, Tab and the arrows move the focus or pick a menu's button, Enter or Space uses
  // or clicks it, Left and Right held pan, "." skips a line, F5 saves to slot 1 and F9 loads it,
  // F11 or Alt+Enter fills the screen. F1 shows the trace.
  const gameKeys = new Set(['Escape', 'Tab', 'ArrowDown', 'ArrowUp', 'ArrowLeft', 'ArrowRight', 'Enter', 'Space', '.',
                            'F5', 'F9', 'F11']);
  function sendKey(event, down) {
    const key = event.key === ' ' ? 'Space' : event.key;
    if (!gameKeys.has(key)) return false;
    const flag = (on) => (on ? 1 : 0);
    send(`key ${key} ${down ? 'down' : 'up'} ${flag(event.shiftKey)} ${flag(event.altKey)} ${flag(down && event.repeat)}`);
    return true;
  }
  window.addEventListener('keydown', (event) => {
    startSound();
    if (event.key === 'F1') {
      tracePanel.hidden = !tracePanel.hidden;
      showTrace();
    } else if (!sendKey(event, true)) {
      return;
    }
    event.preventDefault();
  });
  window.addEventListener('keyup', (event) => {
    if (sendKey(event, false)) event.preventDefault();
  });

  // The browser's first gamepad (in its standard layout) as the session's gamepad: plugged in,
  // its buttons and sticks each a timeline "gamepad" event, as a timeline plays a pad, so the
  // publisher's joypad layer reads it and the game picks menus and moves its cursor by it.
  const padButtons = ['A', 'B', 'X', 'Y', 'LeftBumper', 'RightBumper', 'LeftTrigger', 'RightTrigger', null,
                      'Command', null, null, 'DpadNorth', 'DpadSouth', 'DpadWest', 'DpadEast'];
  const padAxes = ['LeftStickX', 'LeftStickY', 'RightStickX', 'RightStickY'];
  let pad = null;  // what was sent of it: { index, buttons, axes }
  function readGamepad() {
    const pads = navigator.getGamepads ? Array.from(navigator.getGamepads() || []) : [];
    const now = pads.find((p) => p && p.connected && (!pad || p.index === pad.index)) ||
                pads.find((p) => p && p.connected);
    if (!now) {
      if (pad) send('gamepad detach');
      pad = null;
      return;
    }
    if (!pad || pad.index !== now.index) {
      if (pad) send('gamepad detach');
      send('gamepad attach');
      pad = { index: now.index, buttons: padButtons.map(() => false), axes: padAxes.map(() => 0) };
    }
    padButtons.forEach((name, i) => {
      const down = !!(now.buttons[i] && now.buttons[i].pressed);
      if (!name || down === pad.buttons[i]) return;
      pad.buttons[i] = down;
      send(`gamepad ${down ? 'press' : 'release'} ${name}`);
    });
    padAxes.forEach((name, i) => {
      // Steps of a hundredth, and a still stick at rest: its noise is not a move.
      let value = Math.round((now.axes[i] || 0) * 100) / 100;
      if (Math.abs(value) < 0.08) value = 0;
      if (value === pad.axes[i]) return;
      pad.axes[i] = value;
      send(`gamepad axis ${name} ${value}`);
    });
  }

  // The options' fullscreen, which the page follows as the window does. The browser leaving
  // fullscreen on its own (its Escape) is the player switching it off.
  let fullscreenAsked = false;
  function followFullscreen(on) {
    if (on === fullscreenAsked) return;
    fullscreenAsked = on;
    if (on && !document.fullscreenElement && canvas.requestFullscreen) canvas.requestFullscreen().catch(() => {});
    if (!on && document.fullscreenElement && document.exitFullscreen) document.exitFullscreen().catch(() => {});
  }
  document.addEventListener('fullscreenchange', () => {
    if (!document.fullscreenElement && fullscreenAsked) send('fullscreen');
  });

  // Sound: each frame's mix, queued right after the last; a browser plays nothing before the
  // player's first click or key.
  let audio = null;
  let soundAt = 0;
  function startSound() {
    if (!audio && window.AudioContext) audio = new AudioContext();
    if (audio && audio.state === 'suspended') audio.resume();
  }
  function playSound(samples) {
    for (let i = 0; i < samples.length; ++i) state.soundPeak = Math.max(state.soundPeak, Math.abs(samples[i]));
    if (!audio || audio.state !== 'running' || samples.length === 0) return;
    const now = audio.currentTime;
    // A stalled page must not build up seconds of delay.
    if (soundAt < now + 0.02 || soundAt > now + 0.25) soundAt = now + 0.05;
    let silent = true;
    for (let i = 0; i < samples.length && silent; ++i) silent = samples[i] === 0;
    if (!silent) {
      const buffer = audio.createBuffer(1, samples.length, soundRate);
      buffer.copyToChannel(samples, 0);
      const source = audio.createBufferSource();
      source.buffer = buffer;
      source.connect(audio.destination);
      source.start(soundAt);
    }
    soundAt += samples.length / soundRate;
  }

  // Pictures: each texture copied out of the game's memory once per revision, and once per tint
  // it is drawn with (the window's renderer multiplies each pixel by the tint).
  const textures = new Map();
  let drawnFrames = 0;
  function byte(unit) { return Math.round(Math.min(1, Math.max(0, unit)) * 255); }
  function pictureOf(item, heap) {
    let entry = textures.get(item.texture);
    if (!entry || entry.revision !== item.revision) {
      const picture = document.createElement('canvas');
      picture.width = item.tw;
      picture.height = item.th;
      const pixels = new Uint8ClampedArray(heap.buffer, item.pixels, item.tw * item.th * 4).slice();
      picture.getContext('2d').putImageData(new ImageData(pixels, item.tw, item.th), 0, 0);
      entry = { revision: item.revision, picture, pixels, tinted: new Map(), seen: 0 };
      textures.set(item.texture, entry);
    }
    entry.seen = drawnFrames;
    const [r, g, b] = [byte(item.c[0]), byte(item.c[1]), byte(item.c[2])];
    if (r === 255 && g === 255 && b === 255) return entry.picture;
    const key = `${r},${g},${b}`;
    let tinted = entry.tinted.get(key);
    if (!tinted) {
      tinted = document.createElement('canvas');
      tinted.width = item.tw;
      tinted.height = item.th;
      const out = new Uint8ClampedArray(entry.pixels);
      for (let i = 0; i < out.length; i += 4) {
        out[i] = out[i] * r / 255;
        out[i + 1] = out[i + 1] * g / 255;
        out[i + 2] = out[i + 2] * b / 255;
      }
      tinted.getContext('2d').putImageData(new ImageData(out, item.tw, item.th), 0, 0);
      entry.tinted.set(key, tinted);
    }
    return tinted;
  }

  function drawItem(item, heap) {
    context.save();
    context.globalAlpha = byte(item.c[3]) / 255;
    context.translate(item.x + item.w / 2, item.y + item.h / 2);
    if (item.angle) context.rotate(item.angle * Math.PI / 180);
    context.scale(item.flipX ? -1 : 1, item.flipY ? -1 : 1);
    if (item.texture !== undefined) {
      context.drawImage(pictureOf(item, heap), -item.w / 2, -item.h / 2, item.w, item.h);
    } else {
      context.fillStyle = `rgb(${byte(item.c[0])},${byte(item.c[1])},${byte(item.c[2])})`;
      context.fillRect(-item.w / 2, -item.h / 2, item.w, item.h);
    }
    context.restore();
  }

  function roundedRect(x, y, w, h, radius) {
    context.beginPath();
    context.moveTo(x + radius, y);
    context.arcTo(x + w, y, x + w, y + h, radius);
    context.arcTo(x + w, y + h, x, y + h, radius);
    context.arcTo(x, y + h, x, y, radius);
    context.arcTo(x, y, x + w, y, radius);
    context.closePath();
  }

  // A button as the window draws one: an opaque rounded panel, lighter under the pointer and
  // while pressed, outlined in gold when the keyboard or a pad has picked it, its caption's
  // lines in a block centred on it.
  function drawButton(b, picked) {
    if (b.caption.startsWith('Orvana Ad: ')) {
      drawInterstitial(b);
      return;
    }
    const hovered = contains(b, pointer.x, pointer.y);
    const pressed = pressedButton && pressedButton.x === b.x && pressedButton.y === b.y &&
                    pressedButton.w === b.w && pressedButton.h === b.h;
    let fill = 'rgb(28,44,70)';
    if (hovered) fill = 'rgb(48,76,118)';
    if (pressed) fill = 'rgb(70,110,160)';
    context.save();
    roundedRect(b.x, b.y, b.w, b.h, 6);
    context.fillStyle = fill;
    context.fill();
    context.save();
    // The outline runs through the middle of the edge pixels, as the window's GUI strokes it,
    // whose anti-aliasing leaves a thin line at about half its colour.
    roundedRect(b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1, 6);
    context.lineWidth = picked ? 2.5 : 1;
    context.globalAlpha = picked ? 1 : 0.55;
    context.strokeStyle = picked ? 'rgb(255,210,90)' : 'rgb(150,180,220)';
    context.stroke();
    context.restore();
    roundedRect(b.x, b.y, b.w, b.h, 6);
    context.clip();
    context.font = '13px monospace';
    context.textBaseline = 'top';
    context.fillStyle = 'rgb(240,240,240)';
    const lines = b.caption.split('\n');
    const width = Math.max(...lines.map((line) => context.measureText(line).width));
    const lineHeight = 13;
    const x = b.x + (b.w - width) / 2, y = b.y + (b.h - lines.length * lineHeight) / 2;
    lines.forEach((line, i) => context.fillText(line, x, y + i * lineHeight));
    context.restore();
  }

  // A menu's panel: one over the whole screen dims the game behind the menu; any other is the
  // menu's own, opaque and outlined.
  function drawPanel(p) {
    context.save();
    if (p.x <= 0 && p.y <= 0 && p.w >= canvas.width && p.h >= canvas.height) {
      context.fillStyle = 'rgba(6,8,14,0.667)';
      context.fillRect(p.x, p.y, p.w, p.h);
    } else {
      roundedRect(p.x, p.y, p.w, p.h, 8);
      context.fillStyle = 'rgb(18,26,42)';
      context.fill();
      roundedRect(p.x + 0.5, p.y + 0.5, p.w - 1, p.h - 1, 8);
      context.lineWidth = 1.5;
      context.strokeStyle = 'rgb(150,180,220)';
      context.stroke();
    }
    context.restore();
  }

  // Text that is no button, centred in its box; with a fill, over a bar filled that far (a
  // volume slider's value).
  function drawLabel(l) {
    context.save();
    if (l.fill !== undefined) {
      const part = Math.min(1, Math.max(0, l.fill));
      roundedRect(l.x, l.y, l.w, l.h, 4);
      context.fillStyle = 'rgb(12,16,26)';
      context.fill();
      if (part > 0) {
        roundedRect(l.x, l.y, Math.max(8, l.w * part), l.h, 4);
        context.fillStyle = 'rgb(70,110,160)';
        context.fill();
      }
      roundedRect(l.x + 0.5, l.y + 0.5, l.w - 1, l.h - 1, 4);
      context.lineWidth = 1;
      context.strokeStyle = 'rgb(150,180,220)';
      context.stroke();
    }
    context.beginPath();
    context.rect(l.x, l.y, l.w, l.h);
    context.clip();
    context.font = '13px monospace';
    context.textBaseline = 'middle';
    context.textAlign = 'center';
    context.fillStyle = 'rgb(240,240,240)';
    context.fillText(l.text, l.x + l.w / 2, l.y + l.h / 2);
    context.restore();
  }

  // A picture (a saved game's thumbnail), scaled into its box and outlined.
  function drawImage(i, heap) {
    context.save();
    if (i.texture !== undefined) context.drawImage(pictureOf({ ...i, c: [1, 1, 1, 1] }, heap), i.x, i.y, i.w, i.h);
    context.lineWidth = 1;
    context.strokeStyle = 'rgb(150,180,220)';
    context.strokeRect(i.x + 0.5, i.y + 0.5, i.w - 1, i.h - 1);
    context.restore();
  }

  // The GUI pass in the order it drew, and the button picked by its place among the buttons.
  function drawGui(frame, heap) {
    let button = 0;
    for (const piece of frame.gui) {
      if (piece.kind === 'button') drawButton({ ...piece, caption: piece.text }, button++ === frame.picked);
      else if (piece.kind === 'panel') drawPanel(piece);
      else if (piece.kind === 'label') drawLabel(piece);
      else if (piece.kind === 'image') drawImage(piece, heap);
    }
  }

  // Text with a dark rounded box behind it, the box's top left at (x - 8, y - 5).
  function boxedText(lines, size, x, y, colour) {
    const width = Math.max(...lines.map((line) => context.measureText(line).width));
    roundedRect(x - 8, y - 5, width + 16, lines.length * size + 10, 5);
    context.fillStyle = 'rgba(12,16,26,0.82)';
    context.fill();
    context.fillStyle = colour;
    lines.forEach((line, i) => context.fillText(line, x, y + i * size));
  }
  // A text broken at spaces into lines no wider than `wrap`.
  function wrapped(text, wrap) {
    const lines = [];
    let line = '';
    for (const word of text.split(' ')) {
      const longer = line ? `${line} ${word}` : word;
      if (line && context.measureText(longer).width > wrap) {
        lines.push(line);
        line = word;
      } else {
        line = longer;
      }
    }
    lines.push(line);
    return lines;
  }

  // What the window shows the player over the scene and the menus (page.cpp says what): the
  // closed inventory bar's tab caption, the subtitles low on the screen above the dialogue
  // options, the label of what the pointer is over beside it, the keyboard's focus ring and the
  // gamepad's cursor.
  const labelSize = 20, subtitleSize = 24;
  // The window's GUI font is a monospace one whose letters are 7/13 of its size wide; the
  // browser's monospace is 0.6 of its size: a text here is as long as the window's.
  const fontOf = (size) => `${(size * 7 / 13 / 0.6).toFixed(2)}px monospace`;
  function drawInterface(frame) {
    context.save();
    context.textBaseline = 'top';
    if (frame.inventoryTab) {
      const [x, y, w, h] = frame.inventoryTab;
      context.font = fontOf(16);
      context.textAlign = 'center';
      context.fillStyle = 'rgb(235,235,235)';
      context.fillText('Inventory', x + w / 2, y + (h - 16) / 2);
      context.textAlign = 'left';
    }
    if (frame.subtitles.length) {
      const screenH = canvas.height, screenW = canvas.width;
      let bottom = screenH - 32;
      for (const b of frame.gui)
        if (b.kind === 'button' && b.y > screenH / 2 && b.y - 16 < bottom) bottom = b.y - 16;
      context.font = fontOf(subtitleSize);
      for (let i = frame.subtitles.length - 1; i >= 0; --i) {
        const lines = wrapped(frame.subtitles[i], screenW * 0.7);
        const width = Math.max(...lines.map((line) => context.measureText(line).width));
        const top = bottom - lines.length * subtitleSize;
        boxedText(lines, subtitleSize, (screenW - width) / 2, top, 'rgb(255,244,200)');
        bottom = top - 18;
      }
    }
    if (frame.label) {
      context.font = fontOf(labelSize);
      const width = context.measureText(frame.label).width;
      const [px, py] = frame.pointer;
      let x = Math.min(Math.max(px + 18, 8), Math.max(8, canvas.width - width - 8));
      let y = py - labelSize - 14;
      if (y < 8) y = py + 28;
      boxedText([frame.label], labelSize, x, y, 'rgb(245,245,245)');
    }
    if (frame.focus) {
      // A light ring on a dark one, so it shows on sky and on stone alike.
      const [x, y, w, h] = frame.focus;
      roundedRect(x - 6, y - 6, w + 12, h + 12, 8);
      context.lineWidth = 6;
      context.strokeStyle = 'rgba(20,24,36,0.86)';
      context.stroke();
      context.lineWidth = 3;
      context.strokeStyle = 'rgb(255,226,120)';
      context.stroke();
      if (frame.focusLabel) {
        // Named as the pointer's label names what it is over: above the ring, or below it at
        // the top of the screen, kept on the screen sideways.
        context.font = fontOf(13);
        const width = context.measureText(frame.focusLabel).width;
        let lx = Math.min(Math.max(x - 6, 8), Math.max(8, canvas.width - width - 8));
        let ly = y - 6 - 13 - 14;
        if (ly < 8) ly = y + h + 6 + 10;
        boxedText([frame.focusLabel], 13, lx, ly, 'rgb(245,245,245)');
      }
    }
    if (frame.padCursor) {
      // An arrow whose tip is the point the pad presses at.
      const [x, y] = frame.padCursor;
      context.beginPath();
      context.moveTo(x, y);
      context.lineTo(x, y + 26);
      context.lineTo(x + 7, y + 20);
      context.lineTo(x + 18, y + 18);
      context.closePath();
      context.fillStyle = 'rgb(255,255,255)';
      context.fill();
      context.lineWidth = 2;
      context.strokeStyle = 'rgb(10,10,16)';
      context.stroke();
    }
    context.restore();
    // The hand over what a click there uses, as the window's cursor.
    const cursor = frame.hand ? 'pointer' : 'default';
    if (canvas.style.cursor !== cursor) canvas.style.cursor = cursor;
  }

  // The desktop's ad as the window draws it: the button's panel with a centred title (the tag
  // is the publisher's, not the player's) and, in its top right corner, the count down to the
  // close control and then the control itself, after three seconds' frames.
  const closeAfterFrames = 180;
  let adFrames = 0;
  function drawInterstitial(b) {
    const hovered = contains(b, pointer.x, pointer.y);
    context.save();
    roundedRect(b.x, b.y, b.w, b.h, 6);
    context.fillStyle = hovered ? 'rgb(34,52,82)' : 'rgb(28,44,70)';
    context.fill();
    roundedRect(b.x + 0.5, b.y + 0.5, b.w - 1, b.h - 1, 6);
    context.lineWidth = 1;
    context.globalAlpha = 0.55;
    context.strokeStyle = 'rgb(150,180,220)';
    context.stroke();
    context.globalAlpha = 1;
    context.font = '26px monospace';
    context.textBaseline = 'middle';
    context.textAlign = 'center';
    context.fillStyle = 'rgb(240,240,240)';
    context.fillText('Advertisement', b.x + b.w / 2, b.y + b.h / 2);
    const radius = 12, cx = b.x + b.w - radius - 10, cy = b.y + radius + 10;
    context.beginPath();
    context.arc(cx, cy, radius, 0, 2 * Math.PI);
    if (adFrames < closeAfterFrames) {
      context.strokeStyle = 'rgb(110,130,160)';
      context.lineWidth = 1.5;
      context.stroke();
      context.font = '13px monospace';
      context.fillStyle = 'rgb(110,130,160)';
      context.fillText(String(Math.floor((closeAfterFrames - adFrames + 59) / 60)), cx, cy);
    } else {
      context.fillStyle = 'rgb(240,240,240)';
      context.fill();
      const arm = radius / 2;
      context.strokeStyle = 'rgb(28,44,70)';
      context.lineWidth = 2.5;
      context.beginPath();
      context.moveTo(cx - arm, cy - arm);
      context.lineTo(cx + arm, cy + arm);
      context.moveTo(cx - arm, cy + arm);
      context.lineTo(cx + arm, cy - arm);
      context.stroke();
    }
    context.restore();
  }

  function present(text, samples, heap) {
    const frame = JSON.parse(text);
    ++drawnFrames;
    if (canvas.width !== frame.width || canvas.height !== frame.height) {
      canvas.width = frame.width;
      canvas.height = frame.height;
    }
    context.imageSmoothingEnabled = false;
    context.fillStyle = 'rgb(16,20,28)';
    context.fillRect(0, 0, canvas.width, canvas.height);
    for (const item of frame.items) drawItem(item, heap);
    state.gui = frame.gui.map(({ kind, x, y, w, h, text, fill }) => ({ kind, x, y, w, h, text, fill }));
    state.buttons = frame.gui.filter((p) => p.kind === 'button')
                             .map(({ x, y, w, h, text }) => ({ x, y, w, h, caption: text }));
    drawGui(frame, heap);
    drawInterface(frame);
    followFullscreen(!!frame.fullscreen);
    state.paused = frame.paused;
    state.subtitles = frame.subtitles;
    state.label = frame.label || '';
    adFrames = state.buttons.some((b) => b.caption.startsWith('Orvana Ad: ')) ? adFrames + 1 : 0;
    state.frame = frame.frame;
    state.items = frame.items.map(({ name, x, y, w, h }) => ({ name, x, y, w, h }));
    // A scene change lets go of the pictures the new scenes do not show.
    for (const [id, entry] of textures) if (drawnFrames - entry.seen > 120) textures.delete(id);
    playSound(samples);
  }

  // Frames keep the game's own pace (sixty a second) whatever the display's rate.
  let due = 0;
  function nextPicture() {
    return new Promise((resolve) => {
      const wait = (now) => {
        if (due === 0 || now - due > 10 * step) due = now;
        if (now + 1 < due) return requestAnimationFrame(wait);
        due += step;
        resolve();
      };
      requestAnimationFrame(wait);
    });
  }

  function showTrace() {
    if (tracePanel.hidden) return;
    traceText.textContent = state.trace.slice(-40).join('\n');
    tracePanel.scrollTop = tracePanel.scrollHeight;  // the newest lines in view
  }

  window.Module = {
    arguments: args,
    canvas,
    noInitialRun: false,
    print(line) {
      state.trace.push(line);
      showTrace();
    },
    printErr(line) { console.warn(line); },
    preRun: [() => {
      FS.writeFile(noTimeline, '');
      FS.mkdirTree(storedFolder);
      FS.mount(IDBFS, {}, storedFolder);
      addRunDependency('saved games');
      FS.syncfs(true, (error) => {
        if (error) console.warn('The saved games in the browser could not be read:', error);
        removeRunDependency('saved games');
      });
    }],
    onRuntimeInitialized() { status.textContent = 'Playing. Click the canvas to hear the sound.'; },
    tidewater: {
      present,
      nextPicture,
      takeInput() {
        readGamepad();
        const text = input.join('\n');
        input = [];
        return text;
      },
      finished(code) {
        state.exitCode = code;
        state.done = true;
        status.textContent = code === 0 ? 'The run has ended. Reload the page to play again.'
                                        : `The run stopped (exit code ${code}).`;
      },
    },
  };
})();
