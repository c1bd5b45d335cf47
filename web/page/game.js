// The page's half of the game (page.cpp is the other): draws each frame's quads and GUI buttons
// on the canvas as the window draws them, plays the frame's sound through Web Audio, and hands
// the pointer, touches and keys to the session as timeline events. The address chooses the run:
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
  let focus = -1;

  function gamePoint(event) {
    const r = canvas.getBoundingClientRect();
    return { x: Math.trunc((event.clientX - r.left) * canvas.width / r.width),
             y: Math.trunc((event.clientY - r.top) * canvas.height / r.height) };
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
    if (!event.isPrimary || event.button !== 0) return;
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

  // The keyboard as in the window: arrows and Tab pick a GUI button, Enter or Space clicks it,
  // F5 saves to slot 1 and F9 loads it, F1 shows the trace.
  window.addEventListener('keydown', (event) => {
    startSound();
    const count = state.buttons.length;
    const move = (by) => {
      focus = count === 0 ? -1 : (focus < 0 ? (by > 0 ? 0 : count - 1) : (((focus + by) % count) + count) % count);
    };
    switch (event.key) {
      case 'F1': tracePanel.hidden = !tracePanel.hidden; showTrace(); break;
      case 'F5': send('save 1'); break;
      case 'F9': send('load 1'); break;
      case 'ArrowDown': case 'ArrowRight': move(1); break;
      case 'ArrowUp': case 'ArrowLeft': move(-1); break;
      case 'Tab': move(event.shiftKey ? -1 : 1); break;
      case 'Enter': case ' ': {
        const b = focus >= 0 && focus < count ? state.buttons[focus] : null;
        if (!b) return;
        const x = Math.trunc(b.x + b.w / 2), y = Math.trunc(b.y + b.h / 2);
        send(`press ${x} ${y}`);
        send('release');
        break;
      }
      default: return;
    }
    event.preventDefault();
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

  // A button as the window draws one: a rounded panel, lighter under the pointer and while
  // pressed, outlined in gold when the keyboard has picked it, its caption's lines in a block
  // centred on it.
  function drawButton(b, index) {
    const hovered = contains(b, pointer.x, pointer.y);
    const pressed = pressedButton && pressedButton.x === b.x && pressedButton.y === b.y &&
                    pressedButton.w === b.w && pressedButton.h === b.h;
    const picked = index === focus;
    let fill = 'rgba(28,44,70,0.92)';
    if (hovered) fill = 'rgba(48,76,118,0.96)';
    if (pressed) fill = 'rgba(70,110,160,0.98)';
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
    state.buttons = frame.buttons;
    if (focus >= state.buttons.length) focus = state.buttons.length ? 0 : -1;
    state.buttons.forEach(drawButton);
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
