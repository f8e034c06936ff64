// The page as an app: after one visit it opens and plays with no network at all (its service
// worker keeps the build's files), a new build replaces that copy once the page's offer to reload
// is taken, every address of the page is relative (it is served here from a folder of its own,
// with a space in its name), the manifest makes it installable, and the app's badge counts the
// gems that wait, where the browser has a badge.
//
//   cd tests/web && LOOPLINE_WEB_DIR=../../build-web node --test offline.test.mjs
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {copyFileSync, mkdirSync, mkdtempSync, readdirSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {tmpdir} from 'node:os';
import {dirname, extname, join} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {lookOfCity} from './citylook.mjs';
import {boostFirstTrainByTouch, builtPage, command, HANG_GUARD_MS, inPhoneContext, launchBrowser, pageFrames, serveFolder, waitReady, watchErrors} from './harness.mjs';
import {decodePng} from './png.mjs';

const {WEB_DIR, CONTENT_DIR, skip} = builtPage();
const here = dirname(fileURLToPath(import.meta.url));
const WORKER_MAKER = join(here, '..', '..', 'web', 'service-worker.cmake');
const city = JSON.parse(readFileSync(join(CONTENT_DIR, 'cities', 'city00.json'), 'utf8'));
const START = '?clock=2026-01-31T08:00:00&seed=1';
const CASE_MS = 4 * HANG_GUARD_MS;
// The folder the page is served from, below the server's root.
const FOLDER = 'games/loop line/';
// Headless Chromium composites the page in software on the browser's own thread: with the
// phone's canvas of three pixels a point drawn every frame, it has no time left for a worker's
// update, which then never starts. A phone composites on its GPU.
const ONE_PIXEL_PER_POINT = {
    deviceScaleFactor: 1
};
// The cache a worker fills, as sw.js names it.
const KEY_OF_WORKER = /^const CACHE = '(loopline-[0-9a-f]{16})';$/m;
const PAGE_FILES = new Set(['.html', '.js', '.wasm', '.data', '.webmanifest', '.png']);

let browser, site;

// A copy of the built page (its files, not the build's) in FOLDER of a new server root, served:
// resolves to { dir, url, requests, close }, `url` the page's folder, `requests` every path asked.
async function servedCopy() {
    const root = mkdtempSync(join(site, 'root-'));
    const dir = join(root, ...FOLDER.split('/'));
    mkdirSync(dir, {recursive: true});
    for (const entry of readdirSync(WEB_DIR, {withFileTypes: true}))
        if (entry.isFile() && PAGE_FILES.has(extname(entry.name)))
            copyFileSync(join(WEB_DIR, entry.name), join(dir, entry.name));
    const requests = [];
    const server = await serveFolder(root, requests);
    return {dir, url: `${server.url}${encodeURI(FOLDER)}`, requests, close: server.close};
}

// Runs `body(context, open, served)` in a fresh phone context (PHONE with `overrides`) on a
// servedCopy of its own; `open(query)` opens the game there. Every page opened must log no error.
async function onServedCopy(body, overrides = {}) {
    const served = await servedCopy();
    try {
        await inPhoneContext(
            browser,
            (context, open) => body(context, (query = START) => open(served.url, query), served),
            overrides);
    } finally {
        await served.close();
    }
}

// Waits until the page's service worker is active, its files cached; resolves to the names of
// the origin's caches and the addresses each holds.
async function offlineCopy(page) {
    return page.evaluate(async () => {
        await navigator.serviceWorker.ready;
        const out = {};
        for (const name of await caches.keys())
            out[name] = (await (await caches.open(name)).keys()).map((r) => r.url);
        return out;
    });
}

async function reloaded(page) {
    const errors = watchErrors(page);
    await page.reload({waitUntil: 'load'});
    await waitReady(page, errors);
    return errors;
}

describe('the page as an app', {skip}, () => {
    before(async () => {
        site = mkdtempSync(join(tmpdir(), 'loopline-offline-'));
        browser = await launchBrowser();
    });
    after(async () => {
        if (browser) await browser.close();
        if (site) rmSync(site, {recursive: true, force: true});
    });

    it('plays with no network after one visit', {timeout: CASE_MS}, async () => {
        await onServedCopy(async (context, open, served) => {
            const {page} = await open();
            const copy = await offlineCopy(page);
            const names = Object.keys(copy);
            assert.equal(names.length, 1, `one cache: ${names}`);
            assert.match(names[0], /^loopline-[0-9a-f]{16}$/);

            // Every address the page asked for is in its folder, and all but the worker's
            // own script are in the copy.
            const folder = new URL(served.url).pathname;
            const outside = served.requests.filter((path) => !path.startsWith(folder));
            assert.deepEqual(outside, [], 'the page asks for nothing outside its folder');
            const cached = new Set(copy[names[0]].map((u) => new URL(u).pathname));
            const missing = served.requests.map((path) => new URL(path, served.url).pathname)
                                .filter((path) => !path.endsWith('/sw.js') && !cached.has(path));
            assert.deepEqual(missing, [], 'the copy holds every file the page loaded');

            // No network at all: the context offline and the server gone.
            await served.close();
            await context.setOffline(true);
            noErrorsAfterReload(page, await reloaded(page));
            assert.equal(await page.evaluate(() => navigator.onLine), false);
            const canvas = page.locator('canvas#game');
            const {report, faults} = lookOfCity(decodePng(await canvas.screenshot()), city);
            assert.deepEqual(faults, [], `the city drawn offline: ${JSON.stringify(report)}`);
            await boostFirstTrainByTouch(page);
        });
    });

    it('replaces its copy with a new build once the offer to reload is taken', {timeout: CASE_MS},
       async () => {
           await onServedCopy(async (context, open, served) => {
               const {page} = await open();
               const [oldCache] = Object.keys(await offlineCopy(page));
               const offer = page.locator('#update');
               assert.equal(await offer.isVisible(), false, 'no offer on the first visit');

               // The next build: another manifest, and the worker made again as the build
               // makes it.
               const manifestFile = join(served.dir, 'manifest.webmanifest');
               const manifest = JSON.parse(readFileSync(manifestFile, 'utf8'));
               manifest.description = 'The next build.';
               writeFileSync(manifestFile, JSON.stringify(manifest));
               execFileSync('cmake', [`-DDIR=${served.dir}`, '-P', WORKER_MAKER]);
               const worker = readFileSync(join(served.dir, 'sw.js'), 'utf8');
               const newCache = KEY_OF_WORKER.exec(worker)[1];
               assert.notEqual(newCache, oldCache, 'the new build has a key of its own');

               // A visit finds it: the old build still runs the page, which offers the new.
               noErrorsAfterReload(page, await reloaded(page));
               await offer.waitFor({state: 'visible'});
               assert.match(await offer.innerText(), /new version/);
               assert.equal(await command(page, 'frames 1'), '', 'the game plays meanwhile');

               const errors = watchErrors(page);
               const load = page.waitForEvent('load');
               await offer.locator('button').tap();
               await load;
               await waitReady(page, errors);
               noErrorsAfterReload(page, errors);
               assert.deepEqual(
                   Object.keys(await offlineCopy(page)), [newCache], 'the old copy is gone');
               assert.equal(await offer.isVisible(), false, 'no offer from the new build');

               await served.close();
               await context.setOffline(true);
               const offline =
                   await page.evaluate(() => fetch('manifest.webmanifest').then((r) => r.json()));
               assert.equal(offline.description, 'The next build.');
           }, ONE_PIXEL_PER_POINT);
       });

    it('is installable: the manifest as Chromium reads it, its icons and screenshots',
       {timeout: CASE_MS}, async () => {
           await onServedCopy(async (context, open, served) => {
               const {page} = await open();
               await offlineCopy(page);
               const cdp = await context.newCDPSession(page);
               // A test's context is a private window, which no browser installs from;
               // nothing else may stand in the way.
               const {installabilityErrors} = await cdp.send('Page.getInstallabilityErrors');
               assert.deepEqual(
                   installabilityErrors.map((e) => e.errorId).filter((id) => id !== 'in-incognito'),
                   [], 'what keeps the page from being installed');
               const {errors, manifest} = await cdp.send('Page.getAppManifest');
               assert.deepEqual(errors, [], 'the manifest parses');
               assert.match(manifest.display, /standalone/i);
               assert.match(manifest.orientation, /portrait/i);
               const themeColour = await page.getAttribute('meta[name=theme-color]', 'content');
               const raw = JSON.parse(readFileSync(join(served.dir, 'manifest.webmanifest')));
               assert.equal(raw.theme_color, themeColour, 'the page\'s theme colour');
               assert.match(raw.background_color, /^#[0-9a-f]{6}$/i);
               assert.ok(manifest.startUrl.startsWith(served.url), manifest.startUrl);

               // Each picture the manifest names is in the page's folder at its size.
               const pictures = [
                   ...manifest.icons.map((i) => ({...i, kind: 'icon'})),
                   ...manifest.screenshots.map((s) => ({...s.image, kind: 'screenshot'})),
               ];
               const size = (p) => p.sizes.split('x').map(Number);
               const largest = Math.max(...manifest.icons.map((i) => size(i)[0]));
               assert.ok(largest >= 512, `an icon of 512 px, the largest ${largest}`);
               assert.ok(manifest.screenshots.length > 0, 'screenshots');
               for (const p of pictures) {
                   assert.ok(p.url.startsWith(served.url), `${p.kind} ${p.url} in the folder`);
                   const png = decodePng(Buffer.from(await (await fetch(p.url)).arrayBuffer()));
                   assert.deepEqual([png.width, png.height], size(p), `${p.kind} ${p.url}`);
               }
           });
       });

    // Gems wait once a gem train one second from its stop arrives; the map's buttons take them.
    // Each row: whether the browser has a badge.
    for (const badge of [true, false]) {
        it(`${badge ? 'counts the waiting gems on the app badge' : 'plays without an app badge'}`,
           {timeout: CASE_MS}, async () => {
               await onServedCopy(async (context, open, served) => {
                   await context.addInitScript((keep) => {
                       window.badgeCalls = [];
                       if (!keep) {
                           delete Navigator.prototype.setAppBadge;
                           delete Navigator.prototype.clearAppBadge;
                           return;
                       }
                       // The browser's own badge, each call also written down.
                       for (const name of ['setAppBadge', 'clearAppBadge']) {
                           const real = Navigator.prototype[name];
                           Navigator.prototype[name] = function(...args) {
                               window.badgeCalls.push([name, ...args]);
                               return real.apply(this, args);
                           };
                       }
                   }, badge);
                   const {page} = await open();
                   for (const line
                            of ['set Level int 20', 'set UnlockedCity1 int 1',
                                'set GemTrainUnlocked int 1', 'set StopNum int 0',
                                'set ElapsedSeconds float 899', 'scene Game', 'wait 2'])
                       await command(page, line);
                   await pageFrames(page, 2);
                   const waiting = await page.evaluate(() => window.badgeCalls.slice());
                   assert.match(await command(page, 'prefs GemsReady'), /\tint\t1$/m);
                   await command(page, 'scene WorldMap');
                   await command(page, 'press CollectButton');
                   await command(page, 'press GemsCollectBut');
                   await pageFrames(page, 2);
                   assert.match(await command(page, 'prefs Gems'), /^Gems\tint\t10$/m);
                   const calls = await page.evaluate(() => window.badgeCalls);
                   if (badge) {
                       // Cleared at the start, 10 gems at the first stop, cleared once taken.
                       assert.deepEqual(
                           waiting, [['clearAppBadge'], ['setAppBadge', 10]], 'gems wait');
                       assert.deepEqual(calls.slice(waiting.length), [['clearAppBadge']]);
                   } else {
                       assert.deepEqual(calls, []);
                       assert.equal(await page.evaluate(() => 'setAppBadge' in navigator), false);
                   }
               });
           });
    }
});

// A page reloaded must log no error either: what `reloaded` watched, checked at once.
function noErrorsAfterReload(page, errors) {
    assert.deepEqual(errors, [], `the page logged errors after a reload (${page.url()})`);
}
