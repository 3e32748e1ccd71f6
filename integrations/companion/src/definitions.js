// The module's actions, feedbacks and presets, made from the client and the board so that tests
// call them as Companion does.
import { combineRgb } from '@companion-module/base';

const rowOption = {
  type: 'number',
  label: 'Row (0: every show)',
  id: 'row',
  default: 1,
  min: 0,
  max: 2147483647,
};

const switchOption = {
  type: 'dropdown',
  label: 'Switch',
  id: 'switch',
  default: 'toggle',
  choices: [
    { id: 'toggle', label: 'Toggle' },
    { id: 'on', label: 'On' },
    { id: 'off', label: 'Off' },
  ],
};

// Whole rows only: Companion's number fields can be typed past their limits.
function rowOf(options) {
  const row = Number(options.row);
  if (!Number.isInteger(row) || row < 0) throw new Error(`row ${options.row} is not 0 or more`);
  return row;
}

// `run(command, row, index)` sends a command and reports its outcome.
export function actionDefinitions(board, run) {
  const move = (name, command) => ({
    name,
    options: [rowOption],
    callback: async ({ options }) => run(command, rowOf(options)),
  });
  // Black, white and pause switch on or off; "toggle" asks the board which one.
  const switching = (name, mode, onCommand, offCommand) => ({
    name,
    options: [rowOption, switchOption],
    callback: async ({ options }) => {
      const row = rowOf(options);
      const on = options.switch === 'toggle' ? board.switchOn(row, mode) : options.switch === 'on';
      return run(on ? onCommand : offCommand, row);
    },
  });
  return {
    next: move('Next slide', 'next'),
    previous: move('Previous slide', 'previous'),
    first: move('First slide', 'first'),
    last: move('Last slide', 'last'),
    lastviewed: move('Last viewed slide', 'lastviewed'),
    goto: {
      name: 'Go to slide',
      options: [rowOption, { type: 'number', label: 'Slide', id: 'slide', default: 1, min: 1, max: 2147483647 }],
      callback: async ({ options }) => {
        const slide = Number(options.slide);
        if (!Number.isInteger(slide) || slide < 1) throw new Error(`slide ${options.slide} is not 1 or more`);
        return run('slideindex', rowOf(options), slide);
      },
    },
    black: switching('Black screen', 'black', 'black', 'normal'),
    white: switching('White screen', 'white', 'white', 'normal'),
    pause: switching('Pause', 'paused', 'pause', 'resume'),
    resume: move('Resume (normal show)', 'resume'),
    normal: move('Normal show (end black or white)', 'normal'),
    end_session: { name: 'End session (every show)', options: [], callback: async () => run('endsession', 0) },
  };
}

export function feedbackDefinitions(board) {
  return {
    row_mode: {
      type: 'boolean',
      name: 'Row in a mode (black, white, paused, running)',
      defaultStyle: { bgcolor: combineRgb(0, 0, 0), color: combineRgb(255, 255, 255) },
      options: [
        { ...rowOption, min: 1, label: 'Row' },
        { type: 'dropdown', label: 'Mode', id: 'mode', default: 'black',
          choices: ['black', 'white', 'paused', 'running'].map((mode) => ({ id: mode, label: mode })) },
      ],
      callback: ({ options }) => board.rows.has(Number(options.row)) && board.mode(Number(options.row)) === options.mode,
    },
    row_slide: {
      type: 'boolean',
      name: 'Row on slide',
      defaultStyle: { bgcolor: combineRgb(0, 153, 0), color: combineRgb(255, 255, 255) },
      options: [{ ...rowOption, min: 1, label: 'Row' }, { type: 'number', label: 'Slide', id: 'slide', default: 1, min: 1, max: 2147483647 }],
      callback: ({ options }) => board.rows.get(Number(options.row))?.slide === Number(options.slide),
    },
    row_ended: {
      type: 'boolean',
      name: 'Row ended (or not running)',
      defaultStyle: { bgcolor: combineRgb(80, 80, 80), color: combineRgb(160, 160, 160) },
      options: [{ ...rowOption, min: 1, label: 'Row' }],
      callback: ({ options }) => board.connected && board.mode(Number(options.row)) === 'ended',
    },
    connection_lost: {
      type: 'boolean',
      name: 'Connection to Vistaplex lost',
      defaultStyle: { bgcolor: combineRgb(204, 0, 0), color: combineRgb(255, 255, 255) },
      options: [],
      callback: () => !board.connected,
    },
  };
}

const WHITE = combineRgb(255, 255, 255);
const BLACK = combineRgb(0, 0, 0);
const DARK = combineRgb(32, 32, 32);

function button(category, name, text, actionId, options, feedbacks = []) {
  return {
    type: 'button',
    category,
    name,
    style: { text, size: 'auto', color: WHITE, bgcolor: DARK },
    steps: [{ down: [{ actionId, options }], up: [] }],
    feedbacks,
  };
}

// A page per row with the usual keys, and one for every show. `label` is the connection's label,
// which names its variables.
export function presetDefinitions(rows, label) {
  const presets = {};
  const lost = { feedbackId: 'connection_lost', options: {}, style: { bgcolor: combineRgb(204, 0, 0) } };
  for (const row of rows) {
    const category = `Row ${row}`;
    const variable = (name) => `$(${label}:row_${row}_${name})`;
    const mode = (name, bgcolor, color) => ({ feedbackId: 'row_mode', options: { row, mode: name }, style: { bgcolor, color } });
    presets[`row_${row}_previous`] = button(category, 'Previous', `◀\\n${row}`, 'previous', { row }, [lost]);
    presets[`row_${row}_next`] = button(category, 'Next', `▶\\n${row}`, 'next', { row }, [lost]);
    presets[`row_${row}_first`] = button(category, 'First', `⏮\\n${row}`, 'first', { row }, [lost]);
    presets[`row_${row}_last`] = button(category, 'Last', `⏭\\n${row}`, 'last', { row }, [lost]);
    presets[`row_${row}_black`] = button(category, 'Black', `Black\\n${row}`, 'black', { row, switch: 'toggle' },
      [mode('black', BLACK, WHITE), lost]);
    presets[`row_${row}_white`] = button(category, 'White', `White\\n${row}`, 'white', { row, switch: 'toggle' },
      [mode('white', WHITE, BLACK), lost]);
    presets[`row_${row}_pause`] = button(category, 'Pause', `Pause\\n${row}`, 'pause', { row, switch: 'toggle' },
      [mode('paused', combineRgb(204, 136, 0), WHITE), lost]);
    presets[`row_${row}_status`] = button(category, 'Slide and title', `${variable('slide')}/${variable('count')}\\n${variable('title')}`,
      'lastviewed', { row }, [{ feedbackId: 'row_ended', options: { row }, style: { bgcolor: combineRgb(80, 80, 80) } }, lost]);
  }
  const every = 'Every show';
  presets.all_next = button(every, 'Next (every show)', '▶\\nall', 'next', { row: 0 }, [lost]);
  presets.all_previous = button(every, 'Previous (every show)', '◀\\nall', 'previous', { row: 0 }, [lost]);
  presets.all_black = button(every, 'Black (every show)', 'Black\\nall', 'black', { row: 0, switch: 'toggle' }, [lost]);
  presets.end_session = button(every, 'End session', 'End\\nsession', 'end_session', {}, [lost]);
  return presets;
}
