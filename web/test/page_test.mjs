// The page in headless Chromium, served on 127.0.0.1: its trace is the desktop golden, its
// pictures at frames 15, 90 and 100 (a subtitle) are the native runner's headless pictures within
// the window tests' tolerance, a click on the harbour's door brings the ad and a click on the ad
// the cellar, a game saved there is in the browser's storage for the next visit, Escape brings
// the pause menu (its words, its saved games' thumbnails) over the dimmed game, a line being
// spoken shows and a key or a click skips it, and the hover label, the cursor and the
// keyboard's focus ring show over the scene.
//
//   node --experimental-websocket web/test/page_test.mjs --site DIR --golden FILE --native RUNNER --work DIR
import { spawnSync } from 'node:child_process';
import { existsSync } from 'node:fs';
import { mkdir, readFile, rm, writeFile } from 'node:fs/promises';
import { join } from 'node:path';
import { parseArgs } from 'node:util';

import { launch } from './browser.mjs';
import { serve } from './serve.mjs';

const { values: options } = parseArgs({
  options: { site: { type: 'string' }, golden: { type: 'string' }, native: { type: 'string' },
             work: { type: 'string' } },
});
for (const name of ['site', 'golden', 'native', 'work'])
  if (!options[name]) {
    console.error(`page_test: --${name} is required`);
    process.exit(2);
  }
if (!existsSync(options.native)) {
  console.error(`page_test: no native runner at ${options.native}: build the default preset first`);
  process.exit(2);
}

const work = options.work;
await rm(work, { recursive: true, force: true });
await mkdir(work, { recursive: true });

// The native runner's headless pictures, as the window tests take them: after 15 frames, the
// interstitial's full-screen button over the harbour; after 90, the lighthouse with the keeper,
// the crate, the chest, the parrot, the lamp and the examine button; after 100, the keeper's line
// at the logbook as a subtitle, the parrot in the inventory bar.
const pictureFrames = [15, 90, 100];
const extra = {};
for (const frames of pictureFrames) {
  const picture = join(work, `native-${frames}.png`);
  const native = spawnSync(options.native, ['play', '--quiet', '--frames', String(frames), '--screenshot', picture,
                                            '--save-dir', join(work, 'native-saves')],
                           { env: { ...process.env, SDL_VIDEODRIVER: 'dummy', SDL_AUDIODRIVER: 'dummy',
                                    XDG_CONFIG_HOME: join(work, 'native-config') },
                             encoding: 'utf8' });
  if (native.status !== 0) {
    console.error(`page_test: the native runner failed (${native.status}):\n${native.stderr}`);
    process.exit(1);
  }
  extra[`/test/native-${frames}.png`] = picture;
}

const { server, port } = await serve(options.site, { extra });
const site = `http://127.0.0.1:${port}/`;
const browser = await launch(join(work, 'profile'));

const trace = 'window.tidewater.trace.join("\\n") + "\\n"';
// Where an object was drawn in the last frame, in the page's pixels (its centre).
const centreOf = (name) => `(() => {
  const item = window.tidewater && window.tidewater.items.find((i) => i.name === ${JSON.stringify(name)});
  if (!item) return null;
  const r = document.getElementById('game').getBoundingClientRect();
  const sx = r.width / 1280, sy = r.height / 720;
  return { x: r.left + (item.x + item.w / 2) * sx, y: r.top + (item.y + item.h / 2) * sy };
})()`;
const buttonCentre = (prefix) => `(() => {
  const b = window.tidewater && window.tidewater.buttons.find((b) => b.caption.startsWith(${JSON.stringify(prefix)}));
  if (!b) return null;
  const r = document.getElementById('game').getBoundingClientRect();
  const sx = r.width / 1280, sy = r.height / 720;
  return { x: r.left + (b.x + b.w / 2) * sx, y: r.top + (b.y + b.h / 2) * sy };
})()`;
// How many pixels of the canvas's middle are light (a caption's text), as the window tests count.
const lightInTheMiddle = `(() => {
  const game = document.getElementById('game');
  const pixels = game.getContext('2d').getImageData(game.width / 2 - 200, game.height / 2 - 30, 400, 60).data;
  let light = 0;
  for (let i = 0; i < pixels.length; i += 4) if (pixels[i] > 200 && pixels[i + 1] > 200 && pixels[i + 2] > 200) ++light;
  return light;
})()`;
// How many pixels of a box of the canvas (in the game's pixels) pass a test of their colour.
const countIn = (box, test) => `(() => {
  const [x, y, w, h] = ${JSON.stringify(box)};
  const pixels = document.getElementById('game').getContext('2d').getImageData(x, y, w, h).data;
  const test = ${test};
  let n = 0;
  for (let i = 0; i < pixels.length; i += 4) if (test(pixels[i], pixels[i + 1], pixels[i + 2])) ++n;
  return n;
})()`;
const light = '(r, g, b) => r > 200 && g > 200 && b > 150';
// The mean of a box's channels, from 0 to 255.
const brightnessOf = (box) => `(() => {
  const [x, y, w, h] = ${JSON.stringify(box)};
  const pixels = document.getElementById('game').getContext('2d').getImageData(x, y, w, h).data;
  let sum = 0;
  for (let i = 0; i < pixels.length; i += 4) sum += pixels[i] + pixels[i + 1] + pixels[i + 2];
  return sum / (pixels.length / 4 * 3);
})()`;
// The box of the last frame's GUI piece of a kind whose text starts so, in the game's pixels.
const pieceBox = (kind, start) => `(() => {
  const p = window.tidewater && window.tidewater.gui.find((p) => p.kind === ${JSON.stringify(kind)} &&
    (p.text || '').startsWith(${JSON.stringify(start)}));
  return p ? [p.x, p.y, p.w, p.h] : null;
})()`;
// A point of the game's screen in the page's pixels.
const onPage = (x, y) => `(() => {
  const r = document.getElementById('game').getBoundingClientRect();
  return { x: r.left + ${x} * r.width / 1280, y: r.top + ${y} * r.height / 720 };
})()`;
// Waits for the page to draw a few frames more.
const framesOn = async (page, count) => {
  const now = await page.evaluate('window.tidewater.frame');
  await page.until(`window.tidewater.frame >= ${now + count}`, `${count} frames more`);
};
// The subtitles' place, low on the screen, and the strip above it, as the window tests look.
const subtitleBox = [400, 650, 480, 50], aboveSubtitles = [400, 600, 480, 50];

// The share of pixels of the canvas that differ from a picture by more than 24 in a channel.
const compareWith = (address) => `(async () => {
  const image = new Image();
  image.src = ${JSON.stringify(address)};
  await image.decode();
  const game = document.getElementById('game');
  const scratch = document.createElement('canvas');
  scratch.width = image.width;
  scratch.height = image.height;
  const context = scratch.getContext('2d');
  context.drawImage(image, 0, 0);
  const want = context.getImageData(0, 0, image.width, image.height).data;
  const have = game.getContext('2d').getImageData(0, 0, game.width, game.height).data;
  let differing = 0;
  for (let i = 0; i < want.length && i < have.length; i += 4)
    for (let c = 0; c < 3; ++c)
      if (Math.abs(want[i + c] - have[i + c]) > 24) { ++differing; break; }
  return { differing, total: image.width * image.height, size: [image.width, image.height, game.width, game.height] };
})()`;

// The loudest sample of an 8- or 16-bit PCM WAV file, from 0 to 1.
function loudestOf(wav) {
  let bits = 0, loudest = 0;
  for (let at = 12; at + 8 <= wav.length;) {
    const id = wav.toString('ascii', at, at + 4), size = wav.readUInt32LE(at + 4);
    if (id === 'fmt ') bits = wav.readUInt16LE(at + 22);
    if (id === 'data')
      for (let i = at + 8; i < at + 8 + size; i += bits / 8)
        loudest = Math.max(loudest, bits === 8 ? Math.abs(wav[i] - 128) / 128 : Math.abs(wav.readInt16LE(i)) / 32768);
    at += 8 + size + (size & 1);
  }
  return loudest;
}

function check(condition, what) {
  if (!condition) throw new Error(what);
}

function firstDifference(expected, actual) {
  const a = expected.split('\n'), b = actual.split('\n');
  for (let i = 0; i < Math.max(a.length, b.length); ++i)
    if (a[i] !== b[i]) return `line ${i + 1}:\n  golden: ${a[i]}\n  page:   ${b[i]}`;
  return 'the same lines';
}

// Each case opens the page at its address and runs its checks against it.
const cases = [
  {
    name: 'the page plays the slice to the desktop golden trace',
    address: '?frames=timeline',
    async run(page) {
      await page.until('window.tidewater && window.tidewater.done', 'the run to end');
      check(await page.evaluate('window.tidewater.exitCode') === 0, 'the run ended with a failure');
      const golden = await readFile(options.golden, 'utf8');
      const actual = await page.evaluate(trace);
      if (actual !== golden) {
        await writeFile(join(work, 'page-trace.txt'), actual);
        throw new Error(`the page's trace differs from ${options.golden} at ${firstDifference(golden, actual)}\n` +
                        `  (the whole trace: ${join(work, 'page-trace.txt')})`);
      }
      // The keeper's spoken line reached the page's sound at the host's volumes, which are full
      // again by then (the desktop back-end restores them as the ad ends): its loudest sample is
      // the clip's loudest.
      const expected = loudestOf(await readFile(new URL('../../src/play/slice/sounds/keeper_lamp.wav', import.meta.url)));
      const peak = await page.evaluate('window.tidewater.soundPeak');
      check(Math.abs(peak - expected) < 1e-3, `the loudest sound played is ${peak}, not ${expected}`);
      // The game it saved at frame 362 is in the browser's storage for the next case.
    },
  },
  {
    name: 'a game saved in an earlier visit loads from the browser\'s storage (F9)',
    address: '?timeline=none',
    async run(page) {
      await page.until('window.tidewater && window.tidewater.frame >= 2', 'the first frames');
      await page.key('F9', 'F9', 120);
      const loaded = await page.until(`(${trace}).match(/ save +loaded slot 1 \\(save_1\\.json\\)/)`,
                                      'the load of slot 1', 20);
      check(loaded, 'slot 1 did not load');
    },
  },
  // The harbour's door and then the ad's button, used with the mouse, or with a finger and then
  // the keyboard (Tab picks the ad's button, Enter clicks it).
  ...[
    { by: 'a click on the door and on the ad', door: (page, at) => page.click(at.x, at.y),
      ad: (page, at) => page.click(at.x, at.y) },
    { by: 'a tap on the door, then Tab and Enter on the ad', door: (page, at) => page.tap(at.x, at.y),
      ad: async (page) => {
        await page.key('Tab', 'Tab', 9);
        await page.key('Enter', 'Enter', 13);
      } },
  ].map(({ by, door, ad }) => ({
    name: `${by}: the harbour's door brings the ad, and the ad the cellar`,
    address: '?timeline=none',
    async run(page) {
      await door(page, await page.until(centreOf('ExitDoor'), 'the harbour\'s door to be drawn'));
      await page.until(`(${trace}).includes('facade     ShowAd("{orvana:ad.changescene}", callback)')`, 'the ad');
      const button = await page.until(buttonCentre('Orvana Ad: {orvana:ad.changescene}'), 'the ad\'s button');
      check(!(await page.evaluate(`(${trace}).includes('Cellar opened')`)), 'the cellar opened before the ad was over');
      await ad(page, button);
      await page.until(`(${trace}).match(/ scene +Cellar opened alone; the active scene is Cellar/)`, 'the cellar');
      await page.until(`!${buttonCentre('Orvana Ad:')}`, 'the ad to go');
    },
  })),
  ...pictureFrames.map((frames) => ({
    name: `its picture at frame ${frames} is the native headless picture`,
    address: `?frames=${frames}`,
    async run(page) {
      await page.until('window.tidewater && window.tidewater.done', 'the run to end');
      const { differing, total, size } = await page.evaluate(compareWith(`/test/native-${frames}.png`));
      check(size[0] === size[2] && size[1] === size[3], `the canvas is ${size[2]}x${size[3]}, the picture ${size[0]}x${size[1]}`);
      check(differing <= total / 100, `${differing} of ${total} pixels differ from the native picture`);
      // The interstitial's caption is drawn: a few light pixels would pass the comparison alone.
      if (frames === 15) check(await page.evaluate(lightInTheMiddle) > 300, 'the ad\'s caption is not drawn');
      // The keeper's line, light on a dark box, centred low on the screen; nothing of it above.
      if (frames === 100) {
        const text = await page.evaluate(countIn(subtitleBox, light));
        check(text > 300, `the subtitle is not drawn (${text} light pixels where it shows)`);
        check(await page.evaluate(countIn(aboveSubtitles, light)) === 0, 'light pixels above the subtitle');
      }
    },
  })),
  {
    name: 'Escape brings the pause menu over the dimmed game; its load screen shows a saved game\'s thumbnail; ' +
          'Escape goes back and closes it',
    address: '?timeline=none',
    async run(page) {
      await page.until('window.tidewater && window.tidewater.frame >= 2', 'the first frames');
      // The sky above the harbour, away from where the menu's panel is drawn.
      const sky = [20, 20, 300, 150];
      const before = await page.evaluate(brightnessOf(sky));
      await page.key('F5', 'F5', 116);
      await page.until(`(${trace}).match(/ save +saved slot 1 /)`, 'the save of slot 1');
      await page.key('Escape', 'Escape', 27);
      await page.until(`(${trace}).includes('pause: the game is paused')`, 'the pause');
      const title = await page.until(pieceBox('label', 'Paused'), 'the pause menu\'s title');
      await framesOn(page, 2);
      const dimmed = await page.evaluate(brightnessOf(sky));
      check(dimmed < before * 0.5, `the game behind the menu is not dimmed (${before} before, ${dimmed} now)`);
      check(await page.evaluate(countIn(title, light)) > 40, 'the menu\'s title "Paused" is not drawn');
      for (const word of ['Resume', 'Save', 'Load', 'Options', 'Quit']) {
        const box = await page.evaluate(pieceBox('button', word));
        check(box && await page.evaluate(countIn(box, light)) > 20, `the menu's button "${word}" is not drawn`);
      }
      // The menu picks its first button; Down picks the next, Enter clicks: Load.
      await page.key('ArrowDown', 'ArrowDown', 40);
      await page.key('ArrowDown', 'ArrowDown', 40);
      await page.key('Enter', 'Enter', 13);
      await page.until(pieceBox('label', 'Load a game'), 'the load screen');
      const thumbnail = await page.until(`(() => {
        const p = window.tidewater.gui.find((p) => p.kind === 'image');
        return p ? [p.x + 2, p.y + 2, p.w - 4, p.h - 4] : null;
      })()`, 'the thumbnail of slot 1');
      await framesOn(page, 2);
      // A picture of the harbour: nothing of it is the panel's own colour (18, 26, 42).
      const panelColour = '(r, g, b) => Math.abs(r - 18) < 6 && Math.abs(g - 26) < 6 && Math.abs(b - 42) < 6';
      const inPanelColour = await page.evaluate(countIn(thumbnail, panelColour));
      check(inPanelColour < thumbnail[2] * thumbnail[3] / 10, `the thumbnail is not drawn (${inPanelColour} pixels of the panel's colour)`);
      check(await page.evaluate(countIn(thumbnail, light)) < thumbnail[2] * thumbnail[3] / 2, 'the thumbnail is blank');
      await page.key('Escape', 'Escape', 27);
      await page.until(pieceBox('label', 'Paused'), 'the first screen again');
      await page.key('Escape', 'Escape', 27);
      await page.until('!window.tidewater.paused', 'the menu to close');
      await framesOn(page, 2);
      const after = await page.evaluate(brightnessOf(sky));
      check(Math.abs(after - before) < 8, `the game is still dimmed after the menu closed (${before} before, ${after} now)`);
    },
  },
  // The keeper's line at the logbook (frame 90 of the slice's timeline) shows until a key or a
  // click on the scene skips it.
  ...[
    { by: 'the "." key', skip: (page) => page.key('.', 'Period', 190) },
    { by: 'a click on the scene', skip: async (page) => {
      const at = await page.evaluate(onPage(640, 200));
      await page.click(at.x, at.y);
    } },
  ].map(({ by, skip }) => ({
    name: `a line being spoken shows as a subtitle until ${by} skips it`,
    address: '',
    async run(page) {
      await page.until('window.tidewater && window.tidewater.subtitles.length && window.tidewater.frame >= 92',
                       'the keeper\'s line');
      check(await page.evaluate(countIn(subtitleBox, light)) > 300, 'the subtitle is not drawn while the line is spoken');
      await skip(page);
      await page.until(`(${trace}).match(/ input +skip$/m)`, 'the skip');
      await page.until('!window.tidewater.subtitles.length', 'the line to end');
      await framesOn(page, 2);
      check(await page.evaluate(countIn(subtitleBox, light)) === 0, 'the subtitle is still drawn after the skip');
      check(!(await page.evaluate(`(${trace}).match(/ input +press 640 200$/m)`)), 'the skipping click reached the scene');
    },
  })),
  {
    name: 'over the harbour\'s door the label names it and the cursor is a hand; Tab rings what it focuses',
    address: '?timeline=none',
    async run(page) {
      const door = await page.until(centreOf('ExitDoor'), 'the harbour\'s door to be drawn');
      // The label's dark box just above and right of the pointer (in the game's pixels), over
      // the pale sky at the horizon.
      const item = await page.evaluate('window.tidewater.items.find((i) => i.name === "ExitDoor")');
      const px = item.x + item.w / 2, py = item.y + item.h / 2;
      const labelBox = [Math.round(px + 12), Math.round(py - 36), 160, 20];
      const dark = '(r, g, b) => r < 70 && g < 70 && b < 80';
      const darkBefore = await page.evaluate(countIn(labelBox, dark));
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: door.x, y: door.y });
      await page.until('window.tidewater.label', 'the hover label');
      await framesOn(page, 2);
      check(await page.evaluate('document.getElementById("game").style.cursor') === 'pointer',
            'the cursor is not the hand over the door');
      const darkOver = await page.evaluate(countIn(labelBox, dark));
      check(darkOver > darkBefore + 1000, `the hover label is not drawn beside the pointer (${darkOver} dark pixels, ${darkBefore} before)`);
      // Away over the empty sky: no label, the arrow.
      const sky = await page.evaluate(onPage(1200, 40));
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: sky.x, y: sky.y });
      await page.until('!window.tidewater.label', 'the label to go');
      await framesOn(page, 2);
      check(await page.evaluate('document.getElementById("game").style.cursor') === 'default',
            'the cursor is still the hand over the sky');
      const darkAfter = await page.evaluate(countIn(labelBox, dark));
      check(darkAfter === darkBefore, `the hover label is still drawn (${darkAfter} dark pixels, ${darkBefore} before)`);
      // The keyboard's focus: a gold ring round what it focuses.
      const gold = '(r, g, b) => r > 230 && g > 200 && g < 240 && b > 90 && b < 150';
      const ringBefore = await page.evaluate(countIn([0, 0, 1280, 720], gold));
      await page.key('Tab', 'Tab', 9);
      await page.until(`(${trace}).match(/ input +focus: /)`, 'the focus');
      await framesOn(page, 2);
      const ring = await page.evaluate(countIn([0, 0, 1280, 720], gold)) - ringBefore;
      check(ring > 200, `no ring round what the keyboard focuses (${ring} gold pixels more)`);
    },
  },
  {
    name: 'F11 fills the screen with the game, letterboxed, where the pointer still finds the door; F11 again ' +
          'puts it back',
    address: '?timeline=none',
    async run(page) {
      await page.until(centreOf('ExitDoor'), 'the harbour\'s door to be drawn');
      await page.key('F11', 'F11', 122);
      await page.until('document.fullscreenElement === document.getElementById("game")', 'the game to fill the screen');
      // The door's middle on the screen, the picture contained in it.
      const door = await page.evaluate(`(() => {
        const item = window.tidewater.items.find((i) => i.name === 'ExitDoor');
        const r = document.getElementById('game').getBoundingClientRect();
        const scale = Math.min(r.width / 1280, r.height / 720);
        const x0 = r.left + (r.width - 1280 * scale) / 2, y0 = r.top + (r.height - 720 * scale) / 2;
        return { x: x0 + (item.x + item.w / 2) * scale, y: y0 + (item.y + item.h / 2) * scale, x0, y0, scale,
                 shape: r.width / r.height };
      })()`);
      check(Math.abs(door.shape - 16 / 9) > 0.05, 'the screen is the game\'s shape: nothing is letterboxed');
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: door.x, y: door.y });
      const label = await page.until('window.tidewater.label', 'the hover label in fullscreen');
      check(label === 'Exit door', `the pointer over the door is over "${label}"`);
      // Near the picture's bottom left corner, where a pointer read as if the picture filled the
      // screen would be far off: the game hears it where it is drawn.
      await page.send('Input.dispatchMouseEvent', { type: 'mouseMoved', x: door.x0 + 100.5 * door.scale,
                                                     y: door.y0 + 700.5 * door.scale });
      const moved = await page.until(`(${trace}).match(/ input +move (\\d+) (\\d+)\\n(?![^]* input +move )/)`, 'the move');
      check(Math.abs(moved[1] - 100) <= 1 && Math.abs(moved[2] - 700) <= 1,
            `the pointer at 100,700 of the picture reached the game at ${moved[1]},${moved[2]}`);
      await page.key('F11', 'F11', 122);
      await page.until('!document.fullscreenElement', 'the game to leave fullscreen');
      check((await page.evaluate(trace)).match(/ input +fullscreen$/mg).length === 2, 'F11 did not enter the session twice');
    },
  },
  {
    name: 'a browser\'s gamepad is the game\'s: its stick moves the cursor drawn over the scene, Start pauses, ' +
          'the d-pad picks and B backs out',
    address: '?timeline=none',
    async run(page) {
      await page.until('window.tidewater && window.tidewater.frame >= 2', 'the first frames');
      // A pad in the browser's standard layout, which the test moves as a player would.
      await page.evaluate(`(() => {
        const pad = { index: 0, connected: true, mapping: 'standard', axes: [0, 0, 0, 0],
                      buttons: Array.from({ length: 17 }, () => ({ pressed: false, value: 0 })) };
        window.testPad = pad;
        Object.defineProperty(navigator, 'getGamepads', { value: () => [pad], configurable: true });
      })()`);
      const padDoes = async (what, seen, how) => {
        await page.evaluate(what);
        await page.until(`(${trace}).includes(${JSON.stringify(seen)})`, how);
      };
      await page.until(`(${trace}).includes('input      gamepad attach')`, 'the pad to be plugged in');
      // The cursor: a white arrow whose tip moves with the stick; none before.
      const white = '(r, g, b) => r > 250 && g > 250 && b > 250';
      const cursorArea = [600, 300, 400, 300];
      const whiteBefore = await page.evaluate(countIn(cursorArea, white));
      await padDoes('window.testPad.axes[0] = 0.8', 'gamepad axis LeftStickX 0.8', 'the stick');
      await framesOn(page, 10);
      await padDoes('window.testPad.axes[0] = 0', 'gamepad axis LeftStickX 0', 'the stick let go');
      await framesOn(page, 2);
      const whiteNow = await page.evaluate(countIn(cursorArea, white));
      check(whiteNow > whiteBefore + 100, `no gamepad cursor is drawn (${whiteNow} white pixels, ${whiteBefore} before)`);
      await padDoes('window.testPad.buttons[9].pressed = true', 'gamepad press Command', 'Start');
      await page.evaluate('window.testPad.buttons[9].pressed = false');
      await page.until(`(${trace}).includes('pause: the game is paused')`, 'the pause');
      await page.until(pieceBox('label', 'Paused'), 'the pause menu');
      await padDoes('window.testPad.buttons[13].pressed = true', 'gamepad press DpadSouth', 'the d-pad');
      await page.evaluate('window.testPad.buttons[13].pressed = false');
      await page.until(`(${trace}).includes('choose: picks [Save]')`, 'the d-pad\'s pick');
      await padDoes('window.testPad.buttons[1].pressed = true', 'gamepad press B', 'B');
      await page.evaluate('window.testPad.buttons[1].pressed = false');
      await page.until('!window.tidewater.paused', 'the menu to close');
    },
  },
];

let passed = 0, failed = 0;
try {
  for (const test of cases) {
    const page = await browser.open(site + test.address);
    try {
      await test.run(page);
      ++passed;
      console.log(`ok      ${test.name}`);
    } catch (error) {
      ++failed;
      console.log(`FAILED  ${test.name}\n  ${error.message}`);
    } finally {
      await page.close();
    }
  }
} finally {
  await browser.close();
  server.close();
}
console.log(`${passed} passed, ${failed} failed`);
process.exit(failed ? 1 : 0);
