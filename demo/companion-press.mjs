// The demo's AV desk step: starts VistaplexRemote on a free port and runs the Companion module
// as Companion runs a connection to it; a button press of "Next" on row 2 moves that show, and
// the feedback comes back: the row's slide variable and the "row on slide" feedback of the
// button. Prints what it did; exits non-zero when the press or its feedback did not happen.
//
//   node demo/companion-press.mjs
import { ModuleHost } from '../integrations/companion/dev/module-host.js';
import { freePort, Remote } from '../tests/browser/lib/windows.mjs';

const remote = new Remote(await freePort());
const companion = new ModuleHost('stage');
let failed = false;
try {
  await remote.start();
  const key = remote.makeKey('Stage desk');
  console.log(`    VistaplexRemote --port ${remote.port}; Companion connection "stage" to 127.0.0.1:${remote.port} with the key of the window's "Add a controller"`);
  await companion.start();
  await companion.init({ host: '127.0.0.1', port: remote.port }, { key });
  await companion.waitFor(() => companion.variables().row_2_slide !== undefined, 'row 2 on the desk');
  const slide = companion.variables().row_2_slide;
  console.log(`    the desk shows row 2 on slide ${slide} of ${companion.variables().row_2_count}: "${companion.variables().row_2_title}"`);
  await companion.watchFeedbacks({ next: { feedbackId: 'row_slide', options: { row: 2, slide: slide + 1 } } });
  const pressed = await companion.press('next', { row: 2 });
  console.log(`    button "Next, row 2" pressed -> ${pressed.success ? 'ok' : `failed: ${pressed.payload}`}`);
  await companion.waitFor(() => companion.variables().row_2_slide === slide + 1 && companion.feedbacks().next === true,
    'the feedback of the press');
  console.log(`    feedback: $(stage:row_2_slide) = ${companion.variables().row_2_slide}, "row 2 on slide ${slide + 1}" lit`);
  failed = !pressed.success;
} catch (error) {
  console.log(`    ${error.message}`);
  failed = true;
} finally {
  await companion.stop();
  await remote.stop();
}
process.exit(failed ? 1 : 0);
