// Opens the sample page in headless Chromium at real time (the screenshot's virtual time stops
// the page's clock) and prints what it measured, and any error the page logged.
//   node timing.mjs http://127.0.0.1:PORT/index.html
import {chromium} from 'playwright-core';

const browser = await chromium.launch({
    executablePath: process.env.LOOPLINE_CHROMIUM || '/usr/bin/chromium',
    headless: true,
});
try {
    const page = await browser.newPage({viewport: {width: 960, height: 1400}});
    const errors = [];
    page.on('console', m => { if (m.type() === 'error') errors.push(m.text()); });
    page.on('pageerror', e => errors.push(String(e)));
    await page.goto(process.argv[2]);
    await page.waitForFunction(() => document.title === 'done', null, {timeout: 60000});
    process.stdout.write(await page.textContent('#timing'));
    for (const e of errors) console.log('page error:', e);
    process.exitCode = errors.length ? 1 : 0;
} finally {
    await browser.close();
}
