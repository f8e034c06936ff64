// The browser version on a phone-sized page with a full city (every line open, five trains on
// each), left alone: how busy the page's main thread is (the browser's own task time over ten
// seconds, as the DevTools protocol counts it), while played and once at rest, and the canvas
// calls into JavaScript per animation frame at rest. Figures only.
//   node tests/web/canvas/restbusy.mjs BUILD_WEB_DIR [REST_SECONDS]
// REST_SECONDS (31 unless given) is how long the page is left before the measure at rest.
import {readFileSync} from 'node:fs';
import {dirname, join} from 'node:path';
import {fileURLToPath} from 'node:url';

import {fullCity, launchBrowser, openGame, phoneContext, serveFolder} from '../harness.mjs';

const here = dirname(fileURLToPath(import.meta.url));
const city = JSON.parse(
    readFileSync(join(here, '..', '..', '..', 'content', 'cities', 'city00.json'), 'utf8'));
const restSeconds = Number(process.argv[3] || 31);
const server = await serveFolder(process.argv[2]);
const browser = await launchBrowser();
const sleep = (ms) => new Promise((done) => setTimeout(done, ms));

// The share of `seconds` of real time the main thread spent on tasks (and of that, running
// script: the game's own frames), and the canvas calls and animation frames in that time.
async function busy(page, cdp, seconds) {
    const taskSeconds = async () => {
        const {metrics} = await cdp.send('Performance.getMetrics');
        const value = (name) => metrics.find((m) => m.name === name).value;
        return {task: value('TaskDuration'), script: value('ScriptDuration')};
    };
    const counts = () => page.evaluate(() => ({
        calls: Module._loopline_canvas_calls(),
        ticks: window.looplineTicks || 0,
    }));
    const t0 = await taskSeconds(), c0 = await counts(), started = Date.now();
    await sleep(seconds * 1000);
    const t1 = await taskSeconds(), c1 = await counts();
    const wall = (Date.now() - started) / 1000;
    return {
        share: (t1.task - t0.task) / wall,
        script: (t1.script - t0.script) / wall,
        calls: c1.calls - c0.calls,
        ticks: c1.ticks - c0.ticks,
        wall,
    };
}

try {
    const context = await phoneContext(browser);
    const {page, errors} = await openGame(context, server.url, '?clock=2026-01-31T08:00:00&seed=7');
    // The animation frames the page is given, counted beside the game's own.
    await page.evaluate(() => {
        const tick = () => {
            window.looplineTicks = (window.looplineTicks || 0) + 1;
            requestAnimationFrame(tick);
        };
        requestAnimationFrame(tick);
    });
    await fullCity(page, city);
    const cdp = await context.newCDPSession(page);
    await cdp.send('Performance.enable');
    const played = await busy(page, cdp, 10);
    await sleep(Math.max(0, restSeconds - 10) * 1000);
    const rest = await busy(page, cdp, 10);
    const size = await page.evaluate(() => {
        const c = document.getElementById('game');
        return `${c.width}x${c.height}`;
    });
    const line = (name, m) =>
        `${name}: main thread busy ${(100 * m.share).toFixed(1)} % over ${m.wall.toFixed(1)} s ` +
        `(script ${(100 * m.script).toFixed(1)} %), ` +
        `${(m.calls / Math.max(1, m.ticks)).toFixed(0)} canvas calls per animation frame`;
    console.log(`canvas ${size}`);
    console.log(line('played (first 10 s)', played));
    console.log(line(`at rest (after ${restSeconds} s)`, rest));
    for (const e of errors) console.log('page error:', e);
} finally {
    await browser.close();
    await server.close();
}
