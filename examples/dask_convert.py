#!/usr/bin/env python3
"""Converts every .doc file of a folder to Markdown on a dask.distributed
cluster: one task per document, no state shared between tasks, one output
file per input (NAME.md in the output folder), and a summary of what was
converted, refused by kind and failed.

Here the cluster is a LocalCluster of worker processes; give --scheduler
ADDRESS to run the same code on a real cluster (whose workers have the
quillo module and libquillo.so, and see both folders).

Usage: dask_convert.py INPUT_FOLDER OUTPUT_FOLDER [--workers N] [--scheduler ADDRESS]
"""
import argparse
import collections
import os
import sys


def convert_one(path, output_folder):
    """Converts the document at path; (name, outcome, detail), where outcome
    is "converted", "refused" (detail: the kind or reason) or "failed"."""
    import quillo

    name = os.path.basename(path)
    try:
        markdown = quillo.convert(path, format="markdown")
    except quillo.NotWordDocument as refused:
        return name, "refused", refused.kind
    except (quillo.EncryptedDocument, quillo.NoText) as refused:
        return name, "refused", type(refused).__name__
    except (quillo.QuilloError, OSError, MemoryError) as error:
        return name, "failed", str(error)
    stem = name[:-4] if name.lower().endswith(".doc") else name
    with open(os.path.join(output_folder, stem + ".md"), "w", encoding="utf-8", newline="") as out:
        out.write(markdown)
    return name, "converted", ""


def summary(results):
    """The summary lines of the results of convert_one."""
    outcomes = collections.Counter(outcome for _, outcome, _ in results)
    refused = collections.Counter(detail for _, outcome, detail in results if outcome == "refused")
    lines = [f"converted: {outcomes['converted']}",
             f"refused: {outcomes['refused']}" + "".join(f", {kind} {n}" for kind, n in sorted(refused.items())),
             f"failed: {outcomes['failed']}"]
    lines += [f"  {name}: {detail}" for name, outcome, detail in sorted(results) if outcome == "failed"]
    return lines


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("input")
    parser.add_argument("output")
    parser.add_argument("--workers", type=int, default=2)
    parser.add_argument("--scheduler", help="address of a running scheduler (default: a LocalCluster)")
    args = parser.parse_args()
    from dask.distributed import Client, LocalCluster

    os.makedirs(args.output, exist_ok=True)
    paths = sorted(os.path.join(args.input, n) for n in os.listdir(args.input) if n.lower().endswith(".doc"))
    if args.scheduler:
        client = Client(args.scheduler)
    else:
        client = Client(LocalCluster(n_workers=args.workers, threads_per_worker=1, processes=True,
                                     dashboard_address=None))
    with client:
        futures = client.map(convert_one, paths, output_folder=os.path.abspath(args.output), pure=False)
        results = client.gather(futures)
    print("\n".join(summary(results)))
    return 1 if any(outcome == "failed" for _, outcome, _ in results) else 0


if __name__ == "__main__":
    sys.exit(main())
