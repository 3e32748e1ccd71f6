"""The one reader of the entry-point tables (library/exports.tsv, addin/entrypoints.tsv): a row a
line, five tab-separated fields (name, result, arguments as "kind name, ...", group, summary);
blank lines and lines starting with "#" are skipped, and "-" stands for no arguments. A kind or
result the generator does not know stops the build with the row's name."""
import sys


def read_table(path, argument_kinds, result_kinds):
    rows = []
    with open(path, encoding="utf-8") as f:
        for line in f:
            line = line.rstrip("\n")
            if not line or line.startswith("#"):
                continue
            name, result, args, group, summary = line.split("\t")
            arglist = [a.strip().split(" ", 1) for a in args.split(",") if a.strip() and a.strip() != "-"]
            for kind, _ in arglist:
                if kind not in argument_kinds:
                    sys.exit(f"{name}: unknown argument type {kind}")
            if result not in result_kinds:
                sys.exit(f"{name}: unknown result {result}")
            rows.append(dict(name=name, result=result, args=arglist, group=group, summary=summary))
    return rows
