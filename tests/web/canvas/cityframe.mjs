// The browser version on a phone-sized page with a full city (every line open, five trains on
// each), for what the drawing costs there: the page's median frame (logic and drawing) and the
// calls into JavaScript the canvas makes per frame.
// With a file name after the folder, the canvas is also saved there as a PNG at the end, for
// laying beside the desktop game's headless screenshot of the same city (the trains stand
// elsewhere: the page's time is real).
//   node tests/web/canvas/cityframe.mjs BUILD_WEB_DIR [SHOT.png]
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {fullCity, launchBrowser, openGame, pageFrames, phoneContext, serveFolder} from '../harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const city = JSON.parse(
    readFileSync(join(here, '..', '..', '..', 'content', 'cities', 'city00.json'), 'utf8'));
const server = await serveFolder(process.argv[2]);
const browser = await launchBrowser();
try {
    const context = await phoneContext(browser);
    const {page, errors} = await openGame(context, server.url, '?clock=2026-01-31T08:00:00&seed=7');
    await fullCity(page, city);
    await pageFrames(page, 360);
    const calls = () => page.evaluate(() => Module._loopline_canvas_calls());
    const before = await calls();
    await pageFrames(page, 120);
    const perFrame = ((await calls()) - before) / 120;
    const ms = await page.evaluate(() => window.loopline.frameMs());
    const size = await page.evaluate(() => {
        const c = document.getElementById('game');
        return `${c.width}x${c.height}`;
    });
    console.log(`canvas ${size}: median frame ${ms.toFixed(2)} ms (logic + drawing), ` +
                `${perFrame.toFixed(0)} canvas calls into JavaScript per frame`);
    if (process.argv[3]) await page.locator('#game').screenshot({path: process.argv[3]});
    for (const e of errors) console.log('page error:', e);
} finally {
    await browser.close();
    await server.close();
}
