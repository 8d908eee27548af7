// A small host page for the studio api: it stages the built editions (dist/studio.*.html) in
// frames as the real host page does, keeps the api each hands over in `ready`, restores a
// deep copy of a captured state there, and retires the old frame. The language switch
// (`change`) captures and carries the work the same way. Tests reach the api through
// `window.host` on the page.
import { readFileSync } from 'node:fs';
import { join } from 'node:path';
import { dist } from './harness.mjs';

const editions = () => ({
  ja: readFileSync(join(dist, 'studio.ja.html'), 'utf8'),
  en: readFileSync(join(dist, 'studio.en.html'), 'utf8'),
});

/** Runs in the page: the bridge and `host.stage(edition, state)`. */
function installHost(documents) {
  const host = {
    documents,
    current: null,
    changes: [],
    failures: [],
    stage(edition, state) {
      return new Promise((resolve, reject) => {
        const frame = document.createElement('iframe');
        frame.style.cssText = 'width:1200px;height:760px;border:0';
        frame.staged = { edition, state, resolve, reject };
        frame.srcdoc = host.documents[edition];
        document.body.append(frame);
      });
    },
    ready(source, api) {
      const frame = [...document.querySelectorAll('iframe')].find((f) => f.contentWindow === source);
      if (!frame?.staged) return;
      const { edition, state, resolve, reject } = frame.staged;
      frame.staged = null;
      let scrollY = 0;
      try {
        if (state !== undefined) scrollY = api.restore(state);
      } catch (error) {
        frame.remove();
        host.failures.push(String(error?.message ?? error));
        reject(error);
        return;
      }
      const previous = host.current;
      host.current = { frame, api, edition };
      if (previous) {
        previous.api.halt();
        previous.frame.remove();
      }
      api.show(scrollY, previous !== null && state !== undefined);
      resolve(edition);
    },
    /** Deep copy of the shown document's capture, as the host page keeps it. */
    capture: () => structuredClone(host.current.api.capture()),
  };
  window.host = host;
  window.__vqRetroLocale = {
    download: () => false,
    log() {},
    rewind() {},
    schedule() {},
    change(source, edition) {
      if (source !== host.current?.frame.contentWindow || edition === host.current.edition) return;
      host.changes.push(
        host.stage(edition, structuredClone(host.current.api.capture())).catch(() => host.current.api.failed()),
      );
    },
    ready: (source, api) => host.ready(source, api),
  };
}

/** Opens the test host with `edition` shown; answers {context, page, frame()} where `frame()`
 *  is the shown document's frame (it changes with every staging). */
export async function openSessionHost(browser, edition = 'en') {
  const context = await browser.newContext({ viewport: { width: 1240, height: 800 } });
  const page = await context.newPage();
  const errors = [];
  page.on('pageerror', (error) => errors.push(error.message));
  await page.setContent('<!doctype html><html><head><meta charset="utf-8"></head><body></body></html>');
  await page.evaluate(installHost, editions());
  await page.evaluate((e) => window.host.stage(e), edition);
  const frame = async () => {
    const handle = await page.evaluateHandle(() => window.host.current.frame);
    const content = await handle.asElement().contentFrame();
    await content.waitForSelector('#cards .candidate', { state: 'attached' });
    return content;
  };
  await frame();
  return { context, page, frame, errors };
}

/** Stages `edition` with `state` (a record in the page, by expression) and waits until shown. */
export async function restoreInto(page, edition, stateExpression) {
  return page.evaluate(([e, expression]) => window.host.stage(e, (0, eval)(expression)), [edition, stateExpression]);
}

/** The shown document's capture as comparable JSON: sample buffers as their length and a
 *  checksum, so equal sounds compare equal and any changed sample shows. */
export function comparableCapture(page) {
  return page.evaluate(() => {
    const digest = (samples) => {
      let h = 2166136261;
      const bytes = new Uint8Array(samples.buffer, samples.byteOffset, samples.byteLength);
      for (let i = 0; i < bytes.length; i++) h = Math.imul(h ^ bytes[i], 16777619) >>> 0;
      return `${samples.constructor.name}:${samples.length}:${h.toString(16)}`;
    };
    const record = window.host.current.api.capture();
    return JSON.parse(JSON.stringify(record, (_key, value) => (ArrayBuffer.isView(value) ? digest(value) : value)));
  });
}

/** Some work: a purpose with one of its patterns, a typed description, three sets, three
 *  kept sounds with the middle one as the variation source, a changed pitch, the Compare &
 *  Edit workspace. */
export async function makeWork(frame) {
  await frame.selectOption('#kind', 'coin');
  await frame.selectOption('#pattern-mode', '5');
  await frame.selectOption('#word-input-mode', 'sentence');
  await frame.fill('#sentence-input', 'a heavy door slams twice');
  await frame.click('#generate');
  await frame.click('#generate');
  await frame.click('[data-workspace="review"]');
  for (const index of [0, 1, 2]) {
    await frame.locator(`#cards .candidate >> nth=${index} >> .card-actions button:has-text("Keep")`).click();
  }
  await frame.locator('#pinned .candidate >> nth=1 >> button.basis').click();
  await frame.evaluate(() => {
    const pitch = document.getElementById('pitch');
    pitch.value = '3';
    pitch.dispatchEvent(new Event('input', { bubbles: true }));
  });
}
