// Runs the module as Companion runs a connection: its entry point forked with the environment
// Companion gives it, spoken to over Node's IPC channel with the messages of
// @companion-module/base's host API. For the tests and the demo; not part of the module package.
import { fork } from 'node:child_process';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const moduleRoot = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const sleep = (ms) => new Promise((resolve) => setTimeout(resolve, ms));

export class ModuleHost {
  constructor(label = 'vistaplex') {
    this.label = label;
    this.calls = [];  // what the module told the host: { name, payload }
    this.pending = new Map();
    this.nextId = 1;
  }

  start() {
    this.child = fork(path.join(moduleRoot, 'src', 'main.js'), [], {
      env: { ...process.env, MODULE_MANIFEST: path.join(moduleRoot, 'companion', 'manifest.json'), CONNECTION_ID: this.label,
        VERIFICATION_TOKEN: 'host' },
      stdio: ['ignore', 'ignore', 'inherit', 'ipc'],
    });
    this.child.on('message', (message) => {
      if (message.direction === 'response') {
        this.pending.get(message.callbackId)?.(message);
        this.pending.delete(message.callbackId);
        return;
      }
      this.calls.push({ name: message.name, payload: message.payload ? JSON.parse(message.payload) : undefined });
      if (message.callbackId)
        this.child.send({ direction: 'response', callbackId: message.callbackId, success: true, payload: JSON.stringify({}) });
    });
    return this.waitFor(() => this.calls.some((c) => c.name === 'register'), 'the module to register');
  }

  // A call to the module; its response { success, payload }.
  call(name, payload) {
    return new Promise((resolve) => {
      const id = this.nextId++;
      this.pending.set(id, resolve);
      this.child.send({ direction: 'call', name, payload: JSON.stringify(payload), callbackId: id });
    });
  }

  init(config, secrets) {
    return this.call('init', { label: this.label, isFirstInit: false, config, secrets, lastUpgradeIndex: -1 });
  }

  // A button press: the action with its options.
  press(actionId, options, controlId = 'bank:1:1') {
    return this.call('executeAction', { action: { id: `${controlId}-${actionId}`, controlId, actionId, options } });
  }

  // Feedbacks on buttons: id -> { feedbackId, options }.
  watchFeedbacks(feedbacks) {
    const instances = {};
    for (const [id, { feedbackId, options }] of Object.entries(feedbacks))
      instances[id] = { id, controlId: `control-${id}`, feedbackId, options, isInverted: false };
    return this.call('updateFeedbacks', { feedbacks: instances });
  }

  // The variables' values and the feedbacks' values as the module last set them.
  variables() {
    return Object.fromEntries(this.calls.filter((c) => c.name === 'setVariableValues' || c.name === 'setVariableDefinitions')
      .flatMap((c) => c.payload.newValues ?? []).map((v) => [v.id, v.value]));
  }

  feedbacks() {
    return Object.fromEntries(this.calls.filter((c) => c.name === 'updateFeedbackValues')
      .flatMap((c) => c.payload.values).map((v) => [v.id, v.value]));
  }

  latest(name) {
    return this.calls.filter((c) => c.name === name).at(-1)?.payload;
  }

  async waitFor(condition, what, timeoutMs = 30000) {
    const end = Date.now() + timeoutMs;
    while (!condition()) {
      if (Date.now() > end) throw new Error(`timed out waiting for ${what}`);
      await sleep(50);
    }
  }

  async stop() {
    if (!this.child || this.child.exitCode !== null) return;
    await Promise.race([this.call('destroy', {}), sleep(5000)]);
    this.child.kill();
  }
}
