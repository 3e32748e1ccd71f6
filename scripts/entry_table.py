"""The one reader of the entry-point tables (library/exports.tsv, addin/entrypoints.tsv): a row a
line, five tab-separated fields (name, result, arguments as "kind name, ...", group, summary) and
the table's own further columns, if it has any; blank lines and lines starting with "#" are
skipped, and "-" stands for no arguments. A kind or result the generator does not know, or a row
of another number of fields, stops the build with the row's name."""
import sys


def read_table(path, argument_kinds, result_kinds, extra_columns=()):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            fields = line.split("\t")
            if len(fields) != 5 + len(extra_columns):
                sys.exit(f"{fields[0]}: {len(fields)} fields, not {5 + len(extra_columns)}")
            name, result, args, group, summary = fields[:5]
            arglist = [a.strip().split(" ", 1) for a in args.split(",") if a.strip() and a.strip() != "-"]
            for kind, _ in arglist:
                if kind not in argument_kinds:
                    sys.exit(f"{name}: unknown argument type {kind}")
            if result not in result_kinds:
                sys.exit(f"{name}: unknown result {result}")
            row = dict(name=name, result=result, args=arglist, group=group, summary=summary)
            row.update(zip(extra_columns, fields[5:]))
            rows.append(row)
    return rows
