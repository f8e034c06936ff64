// What the browser tests share: a static server for the built page on 127.0.0.1, headless
// Chromium driven by playwright-core at a phone's size, the page's console errors, and the page's
// own hooks (window.loopline) called with a bound on every wait.
import {createReadStream, existsSync, statSync} from 'node:fs';
import {createServer} from 'node:http';
import {dirname, extname, join, normalize, resolve, sep} from 'node:path';
import {fileURLToPath} from 'node:url';
import {chromium} from 'playwright-core';

// The longest any single step may take before the test calls it hung. Generous: the machine
// may be building the rest of the game at the same time.
export const HANG_GUARD_MS = 20000;

const MIME = {
    '.html': 'text/html; charset=utf-8',
    '.js': 'text/javascript; charset=utf-8',
    '.mjs': 'text/javascript; charset=utf-8',
    '.wasm': 'application/wasm',  // compileStreaming refuses any other type
    '.data': 'application/octet-stream',
    '.json': 'application/json; charset=utf-8',
    '.webmanifest': 'application/manifest+json',
    '.png': 'image/png',
    '.svg': 'image/svg+xml',
    '.ico': 'image/x-icon',
    '.css': 'text/css; charset=utf-8',
    '.txt': 'text/plain; charset=utf-8',
};

// The built page and the content it packs: the page in LOOPLINE_WEB_DIR, else
// LOOPLINE_WEB_DIR_DEFAULT (ctest's), else build-web/ of the source tree. Without it (no
// index.html there) a test file's cases are skipped (`skip` says why), unless
// LOOPLINE_WEB_REQUIRED=1 (as `make test` sets it), when that is a failure.
export function builtPage() {
    const here = dirname(fileURLToPath(import.meta.url));
    const WEB_DIR = resolve(
        process.env.LOOPLINE_WEB_DIR || process.env.LOOPLINE_WEB_DIR_DEFAULT ||
        join(here, '..', '..', 'build-web'));
    const CONTENT_DIR =
        resolve(process.env.LOOPLINE_CONTENT_DIR || join(here, '..', '..', 'content'));
    if (existsSync(join(WEB_DIR, 'index.html'))) return {WEB_DIR, CONTENT_DIR, skip: false};
    const why = `no page in ${WEB_DIR} (make web builds it)`;
    if (process.env.LOOPLINE_WEB_REQUIRED === '1') throw new Error(why);
    console.log(`BrowserTest skipped: ${why}`);
    return {WEB_DIR, CONTENT_DIR, skip: 'no page built'};
}

export function mimeType(file) {
    return MIME[extname(file).toLowerCase()] || 'application/octet-stream';
}

// Serves the files under `root` on 127.0.0.1 at a free port. Resolves to { url, close }, `url`
// ending in '/'. Only GET and HEAD, nothing outside `root`, nothing cached, so a reload in a test
// asks again. `requests`, when given, gets the path of every request.
export function serveFolder(root, requests = null) {
    const base = resolve(root);
    const server = createServer((req, res) => {
        if (requests) requests.push(req.url);
        if (req.method !== 'GET' && req.method !== 'HEAD') {
            res.writeHead(405, {Allow: 'GET, HEAD'}).end();
            return;
        }
        let path;
        try {
            path = decodeURIComponent(new URL(req.url, 'http://127.0.0.1').pathname);
        } catch {
            res.writeHead(400).end();
            return;
        }
        if (path.endsWith('/')) path += 'index.html';
        const file = normalize(join(base, path));
        if (file !== base && !file.startsWith(base + sep)) {
            res.writeHead(403).end();
            return;
        }
        let stat;
        try {
            stat = statSync(file);
        } catch {
            stat = null;
        }
        if (!stat || !stat.isFile()) {
            res.writeHead(404, {'Content-Type': 'text/plain'}).end('not found');
            return;
        }
        res.writeHead(200, {
            'Content-Type': mimeType(file),
            'Content-Length': stat.size,
            'Cache-Control': 'no-store',
        });
        if (req.method === 'HEAD') {
            res.end();
            return;
        }
        createReadStream(file).on('error', () => res.destroy()).pipe(res);
    });
    // A client that stops talking must not keep the server (and the test) alive.
    server.requestTimeout = HANG_GUARD_MS;
    server.headersTimeout = HANG_GUARD_MS;
    return new Promise((ok, fail) => {
        server.once('error', fail);
        server.listen(0, '127.0.0.1', () => {
            const {port} = server.address();
            ok({
                url: `http://127.0.0.1:${port}/`,
                close: () => new Promise((done) => {
                    server.closeAllConnections();
                    server.close(() => done());
                }),
            });
        });
    });
}

export const CHROMIUM = process.env.LOOPLINE_CHROMIUM || '/usr/bin/chromium';

// Debian's Chromium, headless; playwright-core never downloads a browser of its own.
export async function launchBrowser() {
    if (!existsSync(CHROMIUM))
        throw new Error(`no browser at ${CHROMIUM} (apt-get install chromium)`);
    return chromium.launch({
        executablePath: CHROMIUM,
        headless: true,
        timeout: HANG_GUARD_MS,
    });
}

// A phone held upright: 390 x 844 CSS pixels at three device pixels each, touch and no mouse.
// Every context starts with an empty localStorage.
export const PHONE = {
    viewport: {width: 390, height: 844},
    deviceScaleFactor: 3,
    isMobile: true,
    hasTouch: true,
};

export async function phoneContext(browser, overrides = {}) {
    const context = await browser.newContext({...PHONE, ...overrides});
    context.setDefaultTimeout(HANG_GUARD_MS);
    context.setDefaultNavigationTimeout(HANG_GUARD_MS);
    return context;
}

// Runs `body(context, open)` in a fresh phone context (PHONE with `overrides`): `open(url, query)`
// opens the game at `url` in a new page of it. Every page opened must log no error, whatever the
// case checked.
export async function inPhoneContext(browser, body, overrides = {}) {
    const context = await phoneContext(browser, overrides);
    const logs = [];
    const open = async (url, query) => {
        const game = await openGame(context, url, query);
        logs.push(game.errors);
        return game;
    };
    try {
        try {
            await body(context, open);
        } catch (err) {
            throw withErrors(err, logs.flat());
        }
        if (logs.flat().length)
            throw new Error(`the page logged errors: ${logs.flat().join(' | ')}`);
    } finally {
        await context.close();
    }
}

// Collects what the page reports as errors: console messages of type "error" (a failed load of
// one of its files shows there too) and uncaught exceptions.
export function watchErrors(page) {
    const errors = [];
    page.on('console', (msg) => {
        if (msg.type() !== 'error') return;
        const where = msg.location() && msg.location().url;
        errors.push(`console: ${msg.text()}${where ? ` (${where})` : ''}`);
    });
    page.on('pageerror', (err) => errors.push(`page error: ${err.message}`));
    page.on('crash', () => errors.push('the page crashed'));
    return errors;
}

function withGuard(promise, what, ms = HANG_GUARD_MS) {
    let timer;
    const guard = new Promise((_, fail) => {
        timer = setTimeout(() => fail(new Error(`${what}: nothing after ${ms} ms`)), ms);
    });
    return Promise.race([promise, guard]).finally(() => clearTimeout(timer));
}

// Opens the game in a new page of `context` and waits for its first frame. Resolves to
// { page, errors, firstFrameMs }.
export async function openGame(context, baseUrl, query = '') {
    const page = await context.newPage();
    const errors = watchErrors(page);
    try {
        await page.goto(`${baseUrl}index.html${query}`, {waitUntil: 'load'});
        const ready = await waitReady(page, errors);
        return {page, errors, firstFrameMs: ready && ready.firstFrameMs};
    } catch (err) {
        throw withErrors(err, errors);
    }
}

// Waits for the game of a page just loaded (or reloaded) to draw its first frame, and resolves
// to what loopline.ready gives. An uncaught error or a crash on the way (or already among the
// errors `seen` by watchErrors) ends the wait at once: such a page never starts.
export async function waitReady(page, seen = []) {
    const early = seen.find((e) => e.startsWith('page error') || e === 'the page crashed');
    if (early) throw new Error(`the page broke before its first frame: ${early}`);
    let stop;
    const broken = new Promise((_, fail) => {
        stop = (what) => fail(new Error(`the page broke before its first frame: ${what}`));
    });
    const onError = (err) => stop(err.message);
    const onCrash = () => stop('it crashed');
    page.on('pageerror', onError);
    page.on('crash', onCrash);
    try {
        return await Promise.race([
            (async () => {
                await page.waitForFunction(() => window.loopline && window.loopline.ready);
                return withGuard(page.evaluate(() => window.loopline.ready), 'loopline.ready');
            })(),
            broken,
        ]);
    } finally {
        page.off('pageerror', onError);
        page.off('crash', onCrash);
    }
}

// `err`, its message followed by what the page logged as errors, which often says why.
export function withErrors(err, errors) {
    if (errors.length) err.message += `\n(the page logged: ${errors.join(' | ')})`;
    return err;
}

// Runs one line of the game's script language on the running game and returns what it printed,
// without the final line break. A line the game refuses throws with the game's message.
export async function command(page, line, guardMs = HANG_GUARD_MS) {
    const out = await withGuard(
        page.evaluate((l) => window.loopline.command(l), line), `command "${line}"`, guardMs);
    if (typeof out !== 'string') throw new Error(`command "${line}" returned ${typeof out}`);
    return out.replace(/\n$/, '');
}

// Where the object NAME is on the page in CSS pixels, or null when it is hidden or unknown.
// Makes the running game a full city of `city` (a content file's JSON): every line open with
// five trains and all its stations, past the first-time guide; then runs 40 s of the game, so
// that every train is on its line with its carriages.
export async function fullCity(page, city) {
    await command(page, `set TracksAmountInCity0 int ${city.lines.length}`);
    for (const [i, line] of city.lines.entries()) {
        await command(page, `set TrainsAmount${i} int 5`);
        await command(page, `set StationsAmount${i} int ${line.stations.length}`);
    }
    await command(page, 'set TutorPassed int 1');
    await command(page, 'scene Game');
    await command(page, 'wait 40', 3 * HANG_GUARD_MS);
}

// A touch on the first line's train of a new game speeds it up: its glow shows, and goes again
// after the boost's 1.7 s of the game.
export async function boostFirstTrainByTouch(page) {
    const train = 'City0Train0', glow = `${train}/BoostEffect`;
    await untilPrinted(page, `shown ${train}`, shownAs(train, 'shown'), 'the first train runs');
    const before = await command(page, `shown ${glow}`);
    if (!shownAs(glow, 'hidden').test(before))
        throw new Error(`a boost before the touch: ${before}`);
    const at = await tapObject(page, train);
    await untilPrinted(
        page, `shown ${glow}`, shownAs(glow, 'shown'),
        `the touch at ${at.x},${at.y} boosts the train`);
    await command(page, 'wait 2');
    const after = await command(page, `shown ${glow}`);
    if (!shownAs(glow, 'hidden').test(after)) throw new Error(`the boost does not end: ${after}`);
}

// What `shown NAME` prints for an object shown or hidden.
export function shownAs(name, state) { return new RegExp(`^${name}: ${state}$`); }

export async function pointOf(page, name) {
    return page.evaluate((n) => window.loopline.point(n), name);
}

// A real touch on the object NAME, where the page says it is.
export async function tapObject(page, name) {
    const at = await pointOf(page, name);
    if (!at) throw new Error(`${name} is not on the page`);
    await page.touchscreen.tap(at.x, at.y);
    return at;
}

// Resolves once what `line` prints matches `pattern` (a RegExp), asking again at each of the
// page's frames, so that a frame still to come (the one that takes a tap) can run first.
export async function untilPrinted(page, line, pattern, what) {
    // Asked from here, one page frame apart (the page's predicate of waitForFunction would take
    // a promise for a yes).
    const deadline = Date.now() + HANG_GUARD_MS;
    let last;
    for (;;) {
        last = await command(page, line);
        if (pattern.test(last)) return last;
        if (Date.now() > deadline) break;
        await pageFrames(page, 1);
    }
    throw new Error(`${what}: "${line}" still prints "${last}" after ${HANG_GUARD_MS} ms`);
}

// The stored keys of the game in the page's localStorage, with the "loopline:" prefix taken off.
export async function storedKeys(page) {
    return page.evaluate(() => {
        const out = {};
        for (let i = 0; i < localStorage.length; ++i) {
            const key = localStorage.key(i);
            if (key.startsWith('loopline:'))
                out[key.slice('loopline:'.length)] = localStorage.getItem(key);
        }
        return out;
    });
}

// The game's keys in the localStorage of `baseUrl`'s origin as the context holds it, with no page
// of that origin open (the prefix taken off as above).
export async function storageOf(context, baseUrl) {
    const origin = new URL(baseUrl).origin;
    const state = await context.storageState();
    const entry = state.origins.find((o) => o.origin === origin);
    const out = {};
    for (const {name, value} of entry ? entry.localStorage : [])
        if (name.startsWith('loopline:')) out[name.slice('loopline:'.length)] = value;
    return out;
}

// Hides or shows the page as a phone's home button does, through the page's own
// visibilitychange listeners. Headless Chromium keeps every page visible (another tab in front or
// a minimised window changes nothing there), so document.visibilityState and document.hidden are
// set over on the page before the event. Resolves to { from, to }: the page's Date.now() just
// before and just after the listeners ran.
export async function setPageVisibility(page, state) {
    if (state !== 'hidden' && state !== 'visible') throw new Error(`no visibility "${state}"`);
    return withGuard(page.evaluate((s) => {
        for (const [name, value] of [['visibilityState', s], ['hidden', s === 'hidden']])
            Object.defineProperty(document, name, {configurable: true, get: () => value});
        const from = Date.now();
        document.dispatchEvent(new Event('visibilitychange'));
        return {from, to: Date.now()};
    }, state), `the page ${state}`);
}

// Resolves after `n` of the page's animation frames: real frames of the running game.
export async function pageFrames(page, n) {
    await withGuard(
        page.evaluate(
            (count) => new Promise((done) => {
                let frames = 0;
                const next = () => (++frames >= count ? done() : requestAnimationFrame(next));
                requestAnimationFrame(next);
            }),
            n),
        `${n} frames`);
}

// Fills the page's localStorage to its quota with keys of `prefix` + N that are not the game's:
// halving strings until even one character is refused, then the first of them grown the same way,
// so that not one more character fits. Resolves to { keys, chars } of what it wrote; throws
// when the storage refuses with anything but a QuotaExceededError.
export async function fillStorage(page, prefix) {
    return withGuard(page.evaluate((p) => {
        const fits = (key, value) => {
            try {
                localStorage.setItem(key, value);
                return true;
            } catch (err) {
                if (err.name !== 'QuotaExceededError') throw err;
                return false;
            }
        };
        let keys = 0, chars = 0;
        for (let size = 1 << 20; size >= 1;) {
            if (fits(`${p}${keys}`, 'x'.repeat(size))) {
                ++keys;
                chars += size;
            } else {
                size >>= 1;
            }
        }
        if (keys === 0) throw new Error('localStorage took nothing');
        const first = `${p}0`;
        for (let size = 1 << 10; size >= 1;) {
            if (fits(first, localStorage.getItem(first) + 'x'.repeat(size)))
                chars += size;
            else
                size >>= 1;
        }
        return {keys, chars};
    }, prefix), 'filling localStorage');
}

// Removes the page's localStorage keys that start with `prefix`; resolves to how many.
export async function removeKeys(page, prefix) {
    return page.evaluate((p) => {
        const keys = Object.keys(localStorage).filter((k) => k.startsWith(p));
        for (const k of keys) localStorage.removeItem(k);
        return keys.length;
    }, prefix);
}
