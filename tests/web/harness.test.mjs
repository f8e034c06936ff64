// The browser test's own parts, on small pages of their own: the static server (the types the
// browser insists on, nothing outside its folder), the watch over the page's errors (a case that
// cannot see an error cannot fail on one), and the checks of the city's look (a blank or flat
// canvas must fail them; the desktop game's own city screen must pass).
import assert from 'node:assert/strict';
import {execFileSync} from 'node:child_process';
import {existsSync, mkdirSync, mkdtempSync, readFileSync, rmSync, writeFileSync} from 'node:fs';
import {request} from 'node:http';
import {tmpdir} from 'node:os';
import {dirname, join, resolve} from 'node:path';
import {after, before, describe, it} from 'node:test';
import {fileURLToPath} from 'node:url';

import {lookOfCity} from './citylook.mjs';
import {launchBrowser, phoneContext, serveFolder, watchErrors} from './harness.mjs';
import {decodePng, parseHex} from './png.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const CONTENT_DIR = resolve(process.env.LOOPLINE_CONTENT_DIR || join(here, '..', '..', 'content'));
const city = JSON.parse(readFileSync(join(CONTENT_DIR, 'cities', 'city00.json'), 'utf8'));

// The smallest WebAssembly module there is: its header alone.
const EMPTY_WASM = Buffer.from([0x00, 0x61, 0x73, 0x6d, 0x01, 0x00, 0x00, 0x00]);

// A GET of `path` sent as written (no normalising of "..", as a browser would do).
function rawGet(url, path) {
    const {hostname, port} = new URL(url);
    return new Promise((ok, fail) => {
        const req = request({hostname, port, path, method: 'GET', timeout: 5000}, (res) => {
            res.resume();
            res.on('end', () => ok({status: res.statusCode, type: res.headers['content-type']}));
        });
        req.on('timeout', () => req.destroy(new Error(`GET ${path}: no answer`)));
        req.on('error', fail);
        req.end();
    });
}

describe('the static server', () => {
    let folder, server;
    before(async () => {
        // The site in a folder of the temporary one, beside a file it must not give away.
        folder = mkdtempSync(join(tmpdir(), 'loopline-serve-'));
        const site = join(folder, 'site');
        mkdirSync(site);
        writeFileSync(join(folder, 'secret.txt'), 'not served');
        writeFileSync(join(site, 'index.html'), '<!doctype html><title>t</title>');
        writeFileSync(join(site, 'game.wasm'), EMPTY_WASM);
        writeFileSync(join(site, 'game.js'), '1;');
        writeFileSync(join(site, 'game.data'), 'x');
        writeFileSync(join(site, 'manifest.webmanifest'), '{}');
        server = await serveFolder(site);
    });
    after(async () => {
        await server.close();
        rmSync(folder, {recursive: true, force: true});
    });

    it('serves on the loopback address only', () => {
        assert.match(server.url, /^http:\/\/127\.0\.0\.1:\d+\/$/);
    });

    const rows = [
        {path: '/', status: 200, type: /^text\/html/},
        {path: '/index.html', status: 200, type: /^text\/html/},
        {path: '/game.wasm', status: 200, type: /^application\/wasm$/},
        {path: '/game.js', status: 200, type: /^text\/javascript/},
        {path: '/game.data', status: 200, type: /^application\/octet-stream$/},
        {path: '/manifest.webmanifest', status: 200, type: /^application\/manifest\+json$/},
        {path: '/missing.js', status: 404},
        {path: '/../secret.txt', status: 404},  // the URL's own ".." stays inside
        {path: '/..%2fsecret.txt', status: 403},
        {path: '/%2e%2e%2f%2e%2e%2fsecret.txt', status: 403},
        {path: '/%E0%A4%A', status: 400},
    ];
    for (const row of rows)
        it(`answers ${row.path} with ${row.status}`, async () => {
            const res = await rawGet(server.url, row.path);
            assert.equal(res.status, row.status);
            if (row.type) assert.match(res.type, row.type);
        });
});

describe('the watch over a page in the browser', () => {
    let folder, server, browser, context;
    before(async () => {
        folder = mkdtempSync(join(tmpdir(), 'loopline-pages-'));
        writeFileSync(join(folder, 'game.wasm'), EMPTY_WASM);
        // Each declares an icon: without one the browser asks for /favicon.ico, whose 404 would
        // be one more console error, sooner or later.
        const icon = '<link rel="icon" href="data:,">';
        const page = (body) =>
            `<!doctype html><meta charset="utf-8">${icon}<body><script>${body}</script>`;
        writeFileSync(join(folder, 'quiet.html'), page(`
      console.log('a line'); console.warn('a warning');
      WebAssembly.compileStreaming(fetch('game.wasm')).then(() => { document.title = 'compiled'; });`));
        writeFileSync(join(folder, 'logs.html'), page(`console.error('the store is broken');`));
        writeFileSync(
            join(folder, 'throws.html'),
            page(`setTimeout(() => { throw new Error('late fault'); });`));
        writeFileSync(join(folder, 'loads.html'), `<!doctype html>${icon}<script src="gone.js"></script>`);
        server = await serveFolder(folder);
        browser = await launchBrowser();
    });
    after(async () => {
        if (browser) await browser.close();
        if (server) await server.close();
        rmSync(folder, {recursive: true, force: true});
    });
    before(async () => {
        context = await phoneContext(browser);
    });

    it('is a phone: 390 x 844 CSS pixels, three device pixels each, touch', async () => {
        const page = await context.newPage();
        await page.goto(`${server.url}quiet.html`);
        const seen = await page.evaluate(() => ({
                                             ratio: devicePixelRatio,
                                             touch: navigator.maxTouchPoints > 0,
                                             width: screen.width,
                                             height: screen.height,
                                         }));
        assert.deepEqual(seen, {ratio: 3, touch: true, width: 390, height: 844});
        await page.close();
    });

    const rows = [
        {page: 'quiet.html', errors: []},
        {
            page: 'logs.html',
            errors: [/^console: the store is broken \(http:.*\/logs\.html:?\d*\)$/]
        },
        {page: 'throws.html', errors: [/^page error: late fault$/]},
        {page: 'loads.html', errors: [/^console: Failed to load resource.*404.*\/gone\.js\)$/]},
    ];
    for (const row of rows)
        it(`sees ${row.errors.length ? 'the error' : 'no error'} of ${row.page}`, async () => {
            const page = await context.newPage();
            const errors = watchErrors(page);
            await page.goto(`${server.url}${row.page}`, {waitUntil: 'load'});
            if (row.page === 'quiet.html')  // the wasm compiled, so its type was right
                await page.waitForFunction(() => document.title === 'compiled');
            // The late ones have had their turn once the page has drawn two frames.
            await page.evaluate(
                () => new Promise((r) => requestAnimationFrame(() => requestAnimationFrame(r))));
            assert.equal(errors.length, row.errors.length, errors.join('; '));
            row.errors.forEach((re, i) => assert.match(errors[i], re));
            await page.close();
        });
});

describe('the checks of the city on the screen', () => {
    const flat = (w, h, rgb) => {
        const rgba = new Uint8Array(w * h * 4);
        for (let i = 0; i < w * h; ++i) rgba.set([...rgb, 255], i * 4);
        return {width: w, height: h, rgba};
    };
    const rows = [
        {name: 'a blank canvas', image: flat(90, 160, [0, 0, 0])},
        {name: 'a white canvas', image: flat(90, 160, [255, 255, 255])},
        {name: 'the ground\'s colour alone', image: flat(90, 160, parseHex(city.palette.ground))},
    ];
    for (const row of rows)
        it(`fail on ${row.name}`, () => {
            assert.notDeepEqual(lookOfCity(row.image, city).faults, []);
        });

    // The desktop game's city screen, from the build's own binary when the test is given it, at
    // 9:16 and at a taller phone's shape.
    const binary = process.env.LOOPLINE_DESKTOP_BINARY;
    for (const size of ['390x693', '390x844'])
    it(`pass on the desktop game's city screen at ${size}`,
       {skip: binary && existsSync(binary) ? false : 'no desktop binary given'}, () => {
           const work = mkdtempSync(join(tmpdir(), 'loopline-desktop-'));
           try {
               const shot = join(work, 'city.png');
               execFileSync(
                   binary,
                   [
                       '--headless', '--screenshot', shot, '--size', size, '--data-dir',
                       join(work, 'data'), '--content-dir', CONTENT_DIR, '--clock',
                       '2026-01-31T08:00:00'
                   ],
                   {timeout: 60000, stdio: 'pipe'});
               const {report, faults} = lookOfCity(decodePng(readFileSync(shot)), city);
               assert.deepEqual(faults, [], JSON.stringify(report));
           } finally {
               rmSync(work, {recursive: true, force: true});
           }
       });
});
