// The Companion module: one connection per VistaplexRemote (a main and a backup PC, or several
// rooms, are several connections). Companion runs this file as a child process and speaks to it
// over Node's IPC channel.
import { InstanceBase, InstanceStatus, runEntrypoint } from '@companion-module/base';

import { ShowBoard } from './board.js';
import { VistaplexClient } from './client.js';
import { actionDefinitions, feedbackDefinitions, presetDefinitions } from './definitions.js';

export class VistaplexInstance extends InstanceBase {
  async init(config, _isFirstInit, secrets) {
    this.board = new ShowBoard();
    this.setActionDefinitions(actionDefinitions(this.board, (command, row, index) => this.run(command, row, index)));
    this.setFeedbackDefinitions(feedbackDefinitions(this.board));
    this.publishRows();
    this.connect(config, secrets);
  }

  async configUpdated(config, secrets) {
    this.client?.stop();
    this.connect(config, secrets);
  }

  async destroy() {
    this.client?.stop();
  }

  getConfigFields() {
    return [
      { type: 'static-text', id: 'info', width: 12, label: 'Vistaplex Remote',
        value: 'The PC that runs Vistaplex Remote. In its window, press "Add a controller" and paste the key it shows below.' },
      { type: 'textinput', id: 'host', label: 'Address of the PC', width: 8, default: '127.0.0.1' },
      { type: 'number', id: 'port', label: 'Port', width: 4, default: 8780, min: 1, max: 65535 },
      { type: 'secret-text', id: 'key', label: 'API key', width: 12, default: '' },
    ];
  }

  connect(config, secrets) {
    const key = secrets?.key ?? '';
    if (!config.host || !key) {
      this.updateStatus(InstanceStatus.BadConfig, 'Address and API key are needed');
      return;
    }
    this.updateStatus(InstanceStatus.Connecting);
    this.client = new VistaplexClient({ host: config.host, port: config.port, key });
    this.client.on('connected', () => {
      this.board.setConnected(true);
      this.updateStatus(InstanceStatus.Ok);
      this.checkFeedbacks('connection_lost', 'row_ended');
    });
    this.client.on('disconnected', (reason) => {
      this.board.setConnected(false);
      if (reason === 'unauthorized') this.updateStatus(InstanceStatus.AuthenticationFailure, 'The API key was refused');
      else this.updateStatus(InstanceStatus.ConnectionFailure, `Connection lost (${reason})`);
      this.checkFeedbacks('connection_lost', 'row_ended');
    });
    this.client.on('shows', (answer) => {
      const previous = [...this.board.rows.keys()];
      if (this.board.update(answer)) this.publishRows();
      this.setVariableValues(this.board.variableValues(previous));
      if (this.board.message) this.updateStatus(InstanceStatus.UnknownWarning, this.board.message);
      else this.updateStatus(InstanceStatus.Ok);
      this.checkFeedbacks();
    });
    this.client.start();
  }

  // The variables and presets follow the rows that run.
  publishRows() {
    this.setVariableDefinitions(this.board.variableDefinitions());
    this.setVariableValues(this.board.variableValues());
    this.setPresetDefinitions(presetDefinitions([...this.board.rows.keys()], this.label));
  }

  async run(command, row, index) {
    const outcome = await this.client?.command(command, row, index);
    if (!outcome) throw new Error('Not connected: address and API key are needed');
    if (!outcome.ok) {
      this.log('warn', `${command} ${row}: ${outcome.status} ${outcome.message}`);
      throw new Error(outcome.message || `Vistaplex answered ${outcome.status}`);
    }
  }
}

runEntrypoint(VistaplexInstance, []);
