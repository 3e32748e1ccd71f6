// What the module knows of the shows, as the event stream last told it: the rows with their
// slide, count, title and mode, whether the program is reachable, and what variables and
// feedbacks make of that.
export const MODES = ['running', 'black', 'white', 'paused', 'ended'];

export class ShowBoard {
  constructor() {
    this.rows = new Map();  // row number -> { slide, slides, title, mode }
    this.connected = false;
    this.message = '';      // why the program has no shows to tell (no host, add-in not loaded)
  }

  // A "shows" event's data: {ok:true, rows:[...]} or {ok:false, message}. True when the set of
  // rows changed (the variable definitions then change too).
  update(answer) {
    const before = [...this.rows.keys()].join(',');
    this.rows = new Map();
    this.message = answer.ok ? '' : String(answer.message ?? '');
    if (answer.ok)
      for (const row of answer.rows)
        this.rows.set(row.row, { slide: row.slide, slides: row.slides, title: row.title, mode: row.mode });
    return [...this.rows.keys()].join(',') !== before;
  }

  setConnected(connected) {
    this.connected = connected;
  }

  mode(row) {
    return this.rows.get(row)?.mode ?? 'ended';
  }

  // Black, white and pause buttons switch: on when the row is not in that mode (for row 0, when
  // not every row is).
  switchOn(row, mode) {
    if (row !== 0) return this.mode(row) !== mode;
    return this.rows.size === 0 || [...this.rows.values()].some((each) => each.mode !== mode);
  }

  variableDefinitions() {
    const definitions = [{ variableId: 'rows', name: 'Number of rows (shows running)' }];
    for (const row of this.rows.keys())
      definitions.push(
        { variableId: `row_${row}_slide`, name: `Row ${row}: slide` },
        { variableId: `row_${row}_count`, name: `Row ${row}: number of slides` },
        { variableId: `row_${row}_title`, name: `Row ${row}: title` },
        { variableId: `row_${row}_mode`, name: `Row ${row}: mode (running, black, white, paused, ended)` },
      );
    return definitions;
  }

  // The values; rows that went away since `previous` read as ended and empty.
  variableValues(previous = []) {
    const values = { rows: this.rows.size };
    for (const gone of previous)
      if (!this.rows.has(gone)) Object.assign(values, { [`row_${gone}_slide`]: undefined, [`row_${gone}_count`]: undefined,
        [`row_${gone}_title`]: undefined, [`row_${gone}_mode`]: 'ended' });
    for (const [row, show] of this.rows)
      Object.assign(values, { [`row_${row}_slide`]: show.slide, [`row_${row}_count`]: show.slides,
        [`row_${row}_title`]: show.title, [`row_${row}_mode`]: show.mode });
    return values;
  }
}
