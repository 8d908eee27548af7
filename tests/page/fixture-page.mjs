// The built host page with two small studio documents in place of the real editions. Each
// implements the studio api over a plain work record, so that the host page's staging,
// autosave, recovery and history can be tested on their own, quickly and with work of any size.
//
//   node tests/page/fixture-page.mjs DIST-INDEX OUT [--work | --drive | --kept-zip | --menu | --layers]
//
// writes the page for the desktop program's window tests; --work makes its studio do scripted
// work (see scriptedWork); --drive, --kept-zip, --menu and --layers keep the real studio and
// drive it (see studioDriver). The random sizes and moments of --work and --drive come from a
// seeded generator: the seed is printed, and PLINKWELL_DRIVER_SEED=N replays a run.
import { readFileSync, writeFileSync } from 'node:fs';
import { fileURLToPath } from 'node:url';

// A small seeded generator (mulberry32), written out beside each page script that uses it,
// since those are sent to the page as source text.
function seededRandom(seed) {
  let a = seed >>> 0;
  return () => {
    a = (a + 0x6d2b79f5) >>> 0;
    let t = Math.imul(a ^ (a >>> 15), 1 | a);
    t = (t + Math.imul(t ^ (t >>> 7), 61 | t)) ^ t;
    return ((t ^ (t >>> 14)) >>> 0) / 4294967296;
  };
}

// The studio side of the fixture. `window.fixture` is the test's handle: the live work, the
// api calls the host made, and the bridge calls a user action would make.
function fixtureStudio(lang) {
  const options = window.parent.fixtureOptions ?? {};
  const bridge = window.parent.__vqRetroLocale;
  const blank = () => ({
    version: 1,
    page: 'make',
    scroll: 0,
    counter: 0,
    note: '',
    theme: 'slate',
    fields: { volume: 0.5, kind: 'jump' },
    studio: { layers: [] },
    undo: [],
    redo: [],
    randomPast: [],
    randomFuture: [],
    candidatePast: [],
    candidateFuture: [],
    shelf: [],
    keepSerial: 0,
    favorite: null,
    sounds: [],
  });
  const historyLists = ['undo', 'redo', 'randomPast', 'randomFuture', 'candidatePast', 'candidateFuture'];
  const fixture = {
    lang,
    work: blank(),
    calls: [],
    warnings: [],
    timeline: null,
    busy: false,
    shown: null,
    // What a user action does: change the work, then ask for an autosave.
    edit(patch) {
      Object.assign(fixture.work, patch);
      bridge.schedule(window);
    },
    log(text, checkpoint = false) {
      bridge.log(window, text, checkpoint);
    },
    rewind(id) {
      bridge.rewind(window, id);
    },
    change(edition) {
      bridge.change(window, edition);
    },
    packs: 0,
  };
  window.fixture = fixture;
  // Pool elements used only by histories carry `history: true`; trimming with pruning drops them.
  const packState = (work, keepHistory, withShelves) => {
    const state = JSON.parse(JSON.stringify(work));
    const pool = state.sounds;
    delete state.sounds;
    if (!keepHistory) for (const member of historyLists) state[member] = [];
    if (!withShelves) {
      delete state.shelf;
      delete state.keepSerial;
      state.favorite = -1;
    }
    return { state, pool: keepHistory ? pool : pool.filter((sound) => !sound.history) };
  };
  const api = {
    capture() {
      fixture.calls.push('capture');
      return fixture.work;
    },
    restore(state) {
      fixture.calls.push('restore');
      if (options.restoreFails?.includes(lang) || !state || state.version !== 1) throw new Error('Invalid session');
      fixture.work = state;
      return state.scroll ?? 0;
    },
    pack(keepHistory, force, withShelves) {
      if (withShelves) fixture.packs += 1;
      fixture.calls.push(`pack ${keepHistory} ${force} ${withShelves}`);
      if (!force && fixture.work.counter === 0) return null;
      return packState(fixture.work, keepHistory, withShelves);
    },
    unpack(packet) {
      fixture.calls.push('unpack');
      if (!packet || !Array.isArray(packet.pool) || packet.pool.length > 96 || packet.state?.version !== 1)
        throw new Error('Unsupported recovery record');
      if (packet.state.badRecipe) throw new Error('Invalid sound: pool[0].p.n');
      return { ...packet.state, sounds: packet.pool };
    },
    timeline(rows, canReturn) {
      fixture.timeline = { rows, canReturn };
    },
    show(scrollY, switching) {
      fixture.shown = { scrollY, switching };
    },
    halt() {
      fixture.calls.push('halt');
    },
    warning(kind) {
      fixture.warnings.push(kind);
      // The desktop run sees each kind of warning once, as a report.
      if (options.work && fixture.warnings.indexOf(kind) === fixture.warnings.length - 1) report(`warning-${kind}`);
    },
    failed() {
      fixture.calls.push('failed');
    },
    timelineFailed() {
      fixture.calls.push('timelineFailed');
    },
    busy() {
      return fixture.busy;
    },
    latest() {
      return `latest ${lang}`;
    },
    focusTimeline() {
      fixture.calls.push('focusTimeline');
    },
    robotPatrolReady() {
      fixture.calls.push('robotPatrolReady');
    },
  };
  api.pack.trim = (packet, emptyHistories, prunePool) => {
    fixture.calls.push('trim');
    const copy = JSON.parse(JSON.stringify(packet));
    if (emptyHistories) for (const member of historyLists) copy.state[member] = [];
    if (prunePool) copy.pool = copy.pool.filter((sound) => !sound.history);
    return copy;
  };
  // How the desktop run learns what happened: a small file saved through the document's own
  // link (while the dialog waits, the bridge takes no calls).
  function report(event) {
    const text = JSON.stringify({ event, counter: fixture.work.counter, lang });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = `report-${event}.json`;
    document.body.append(link);
    link.click();
    link.remove();
  }
  if (!options.neverReady?.includes(lang)) bridge.ready(window, api);
  if (options.work) scriptedWork(fixture, bridge);

  // The desktop reliability run: report how this start went through a download, restore an
  // offered record, then keep working with an autosave request every few dozen milliseconds.
  function scriptedWork(fixture, bridge) {
    const random = seededRandom(options.seed);
    const restored = fixture.calls.includes('restore');
    const dialog = window.parent.document.querySelector('#recovery-dialog[open]');
    if (restored) report('restored');
    else if (dialog) {
      report('offered');
      setTimeout(() => window.parent.document.getElementById('recovery-restore').click(), 800);
      return;
    } else report('fresh');
    // What is on screen for the kill test to read: the counter of the work shown, and the
    // counter of the last edit after which the autosave's 140 ms have passed without another
    // edit (the work autosave must have saved by now), each as 20 cells of white and black.
    let lastEditAt = performance.now();
    let due = fixture.work.counter;
    const step = () => {
      const now = performance.now();
      if (now - lastEditAt >= 140) due = fixture.work.counter;
      fixture.edit({ counter: fixture.work.counter + 1, note: 'w'.repeat(2000 + Math.floor(random() * 20000)) });
      lastEditAt = now;
      setTimeout(step, 40 + random() * 360);
    };
    setTimeout(step, 300);
    const strip = document.createElement('canvas');
    strip.width = 200;
    strip.height = 20;
    strip.style.cssText = 'position:fixed;left:0;top:0;width:200px;height:20px';
    document.body.append(strip);
    const pen = strip.getContext('2d');
    const paint = () => {
      if (performance.now() - lastEditAt >= 140) due = fixture.work.counter;
      [due, fixture.work.counter].forEach((value, row) => {
        for (let bit = 0; bit < 20; bit++) {
          pen.fillStyle = (value >> bit) & 1 ? '#ffffff' : '#000000';
          pen.fillRect(bit * 10, row * 10, 10, 10);
        }
      });
      requestAnimationFrame(paint);
    };
    requestAnimationFrame(paint);
  }
}

function fixtureDocument(lang) {
  return (
    `<!doctype html><html lang="${lang}"><head><meta charset="utf-8"><title>fixture</title></head>` +
    `<body><p id="edition">${lang}</p><script>${seededRandom}\n(${fixtureStudio})(${JSON.stringify(lang)})</script></body></html>`
  );
}

// Drives the real studio from the host page. For the desktop reliability run (task "work"):
// reports how each start went, restores an offered record, then makes new candidate sets at
// random moments; the set shown is the work a test can compare with the stored record. For
// task "kept-zip": keeps the three candidates and downloads the kept sounds' ZIP once. For task
// "menu": reports where the purpose menu is in the window and the rows it holds, headings
// included, for the test to open it. For task "layers": shows twelve layers in Layer and
// reports which lanes and mix controls lie outside the view, whether the ruler spans the
// lanes' time column, whether a lane's switch keeps the focus, and whether Play is drawn on
// top with the page scrolled to its end.
function studioDriver(task, random) {
  const report = (event, frameDocument, more = {}) => {
    const set = frameDocument?.querySelector('#dock-set-no')?.textContent ?? '';
    const text = JSON.stringify({ event, set, ...more });
    const link = document.createElement('a');
    link.href = URL.createObjectURL(new Blob([text], { type: 'application/json' }));
    link.download = `report-${event}.json`;
    document.body.append(link);
    link.click();
    link.remove();
  };
  const shown = () => {
    const frame = document.querySelector('#studio-host iframe:not(.staged)');
    const inner = frame?.contentDocument;
    return inner?.querySelector('#cards .candidate') ? { frame, inner } : null;
  };
  const work = (inner) => {
    const step = () => {
      inner.getElementById('generate')?.click();
      setTimeout(step, 150 + random() * 600);
    };
    setTimeout(step, 300);
  };
  const wait = (test, then) => {
    const found = test();
    if (found) then(found);
    else setTimeout(() => wait(test, then), 50);
  };
  const layers = (inner) => {
    const view = inner.defaultView;
    inner.querySelector('[data-workspace="studio"]').click();
    const count = inner.getElementById('studio-random-count');
    count.value = '12';
    count.dispatchEvent(new Event('change', { bubbles: true }));
    inner.getElementById('studio-random').click();
    // The mix bar is held below the top bar once the page has measured the bar (its first frame).
    const laidOut = () =>
      inner.querySelectorAll('#studio-layers .layer').length === 12 &&
      inner.documentElement.style.getPropertyValue('--dock-height') !== '';
    wait(laidOut, () => {
      view.scrollTo(0, 0);
      const outside = (selector) =>
        [...inner.querySelectorAll(selector)]
          .filter((node) => {
            const r = node.getBoundingClientRect();
            return r.width === 0 || r.top < 0 || r.left < 0 || r.bottom > view.innerHeight || r.right > view.innerWidth;
          })
          .map((node) => node.id || node.dataset.layer || node.className);
      const controls = [
        '#studio-play',
        '#studio-publish',
        '#studio-format',
        '#studio-gain',
        '#studio-peak',
        '#studio-undo',
        '#studio-redo',
        '#studio-wave',
        '#studio-ruler',
      ];
      const ruler = inner.getElementById('studio-ruler').getBoundingClientRect();
      const misaligned = [...inner.querySelectorAll('#studio-layers .layer-strip')].filter((strip) => {
        const r = strip.getBoundingClientRect();
        return Math.abs(r.left - ruler.left) > 1 || Math.abs(r.right - ruler.right) > 1;
      }).length;
      const lane = inner.querySelectorAll('#studio-layers .layer')[1];
      lane.querySelector('[data-focus="lock"]').focus();
      lane.querySelector('[data-focus="lock"]').click();
      const active = inner.activeElement;
      const focus = {
        layer: active.closest('article')?.dataset.layer === lane.dataset.layer,
        control: active.dataset.focus ?? null,
      };
      view.scrollTo(0, inner.documentElement.scrollHeight);
      const play = inner.getElementById('studio-play').getBoundingClientRect();
      const hit = inner.elementFromPoint(play.left + play.width / 2, play.top + play.height / 2);
      const onTop = hit?.closest('#studio-play')
        ? true
        : `${hit?.tagName}.${hit?.className} at ${Math.round(play.top)} of ${view.innerHeight}, scrolled ${view.scrollY}`;
      view.scrollTo(0, 0);
      report('layers', inner, {
        viewport: [view.innerWidth, view.innerHeight],
        lanes: inner.querySelectorAll('#studio-layers .layer').length,
        outside: [...outside('#studio-layers .layer'), ...controls.flatMap(outside)],
        misaligned,
        focus,
        playOnTop: onTop,
      });
    });
  };
  wait(shown, ({ frame, inner }) => {
    if (task === 'kept-zip') {
      for (const slot of [0, 1, 2]) inner.querySelector(`.make-row[data-slot="${slot}"] .make-keep`)?.click();
      inner.getElementById('shelf-zip')?.click();
      return;
    }
    if (task === 'menu') {
      const menu = inner.getElementById('kind');
      menu.scrollIntoView({ block: 'center' });
      const at = menu.getBoundingClientRect();
      const offset = frame.getBoundingClientRect();
      const rows = [...menu.children].flatMap((node) =>
        node.tagName === 'OPTGROUP' ? [node.label, ...[...node.children].map((o) => o.label)] : [node.label],
      );
      report('menu', inner, { x: offset.left + at.left + at.width / 2, y: offset.top + at.top + at.height / 2, rows });
      return;
    }
    if (task === 'layers') {
      layers(inner);
      return;
    }
    if (!document.querySelector('#recovery-dialog[open]')) {
      report('fresh', inner);
      work(inner);
      return;
    }
    report('offered', inner);
    setTimeout(() => {
      document.getElementById('recovery-restore').click();
      wait(
        () => {
          const next = shown();
          return next && next.frame !== frame ? next : null;
        },
        (restored) => {
          report('restored', restored.inner);
          work(restored.inner);
        },
      );
    }, 800);
  });
}

/** The host page `index` with the fixture studio in place of both editions. `options` become
 *  the fixture's options (`window.fixtureOptions`) when given. */
export function fixtureHostPage(index, options = null) {
  const documents = JSON.stringify({ ja: fixtureDocument('ja'), en: fixtureDocument('en') }).replace(/</g, '\\u003c');
  // The editions travel in several data blocks; the fixture's fit in the first.
  const blocks = /<script type="application\/json" class="studio-documents">[^]*?<\/script>/g;
  let first = true;
  let page = index.replace(blocks, () => {
    if (!first) return '';
    first = false;
    return `<script type="application/json" class="studio-documents">${documents}</script>`;
  });
  if (first) throw new Error('the host page has no studio documents block');
  if (options)
    page = page.replace('<head>', `<head><script>window.fixtureOptions = ${JSON.stringify(options)};</script>`);
  return page;
}

/** The host page `index` with its own studio, driven by `studioDriver` at `task`, with random
 *  moments drawn from `seed`. */
export function drivenHostPage(index, task = 'work', seed = 0) {
  const driver = `() => (${studioDriver})(${JSON.stringify(task)}, (${seededRandom})(${seed >>> 0}))`;
  return index.replace('<head>', `<head><script>document.addEventListener('DOMContentLoaded', ${driver});</script>`);
}

if (process.argv[1] === fileURLToPath(import.meta.url)) {
  const [input, output, flag] = process.argv.slice(2);
  const index = readFileSync(input, 'utf8');
  const given = process.env.PLINKWELL_DRIVER_SEED;
  const seed = given ? Number(given) >>> 0 : Math.floor(Math.random() * 2 ** 32);
  // The window tests show this line with a failure's output, so the failing run can be replayed.
  if (flag === '--drive' || flag === '--work')
    console.log(`fixture-page: driver seed ${seed} (replay with PLINKWELL_DRIVER_SEED=${seed})`);
  const page =
    flag === '--drive'
      ? drivenHostPage(index, 'work', seed)
      : flag === '--kept-zip' || flag === '--menu' || flag === '--layers'
        ? drivenHostPage(index, flag.slice(2))
        : fixtureHostPage(index, flag === '--work' ? { work: true, seed } : null);
  writeFileSync(output, page);
}
