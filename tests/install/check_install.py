#!/usr/bin/env python3
"""The installed library works: installs the build into a scratch prefix,
builds tests/install/tiny.c against it with pkg-config (shared and static
library) and with the CMake package (find_package(quillo), target
quillo::quillo), and runs each on the sample document: the output must be
the command line's Markdown of it followed by its title line, and an RTF
file must be refused with status 1 (not a Word document).

Usage: check_install.py --build DIR --quillo PATH --sample DOC
"""
import argparse
import os
import subprocess
import sys
import tempfile

HERE = os.path.dirname(os.path.abspath(__file__))


def run(command, **kwargs):
    return subprocess.run(command, check=True, capture_output=True, **kwargs)


def pkg_config(prefix, *flags):
    env = dict(os.environ)
    env["PKG_CONFIG_PATH"] = ":".join(
        os.path.join(root, d) for root, dirs, _ in os.walk(prefix) for d in dirs if d == "pkgconfig")
    return run(["pkg-config", *flags, "quillo"], env=env).stdout.decode().split()


def check(name, program, sample, expected, libdir, scratch):
    env = dict(os.environ, LD_LIBRARY_PATH=libdir)
    got = subprocess.run([program, sample], capture_output=True, env=env)
    ok = got.returncode == 0 and got.stdout == expected
    rtf = os.path.join(scratch, "a.rtf")
    with open(rtf, "wb") as f:
        f.write(b"{\\rtf1 text}")
    refused = subprocess.run([program, rtf], capture_output=True, env=env)
    ok = ok and refused.returncode == 1 and refused.stderr == b"tiny: not a Word document (it is RTF)\n"
    print(f"{'ok  ' if ok else 'FAIL'} {name}")
    if not ok:
        print(f"  status {got.returncode}, stderr {got.stderr[-300:]!r}; RTF: {refused.returncode} {refused.stderr!r}")
    return ok


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", required=True)
    parser.add_argument("--quillo", required=True)
    parser.add_argument("--sample", required=True)
    args = parser.parse_args()
    with tempfile.TemporaryDirectory(prefix="quillo-install-") as scratch:
        prefix = os.path.join(scratch, "prefix")
        run(["cmake", "--install", args.build, "--prefix", prefix])
        expected = run([args.quillo, "-f", "markdown", args.sample, "-"], env=dict(os.environ, LC_ALL="C")).stdout
        title = run([args.quillo, "-f", "markdown", "-m", args.sample, "-"]).stdout
        title_line = next((l for l in title.split(b"\n") if l.startswith(b"title: ")), b"title: ")
        expected += title_line.replace(b'"', b"") + b"\n"
        libdir = os.path.dirname(next(os.path.join(root, f) for root, _, files in os.walk(prefix)
                                      for f in files if f == "libquillo.a"))
        ok = True
        shared = os.path.join(scratch, "tiny_shared")
        run(["cc", "-o", shared, os.path.join(HERE, "tiny.c"), *pkg_config(prefix, "--cflags", "--libs")])
        ok &= check("pkg-config, shared library", shared, args.sample, expected, libdir, scratch)
        static = os.path.join(scratch, "tiny_static")
        run(["cc", "-static-libgcc", "-o", static, os.path.join(HERE, "tiny.c"),
             *pkg_config(prefix, "--cflags"), os.path.join(libdir, "libquillo.a"),
             *[f for f in pkg_config(prefix, "--libs", "--static") if f != "-lquillo"]])
        ok &= check("pkg-config, static library", static, args.sample, expected, "", scratch)
        project = os.path.join(scratch, "project")
        run(["cmake", "-S", HERE, "-B", project, f"-DCMAKE_PREFIX_PATH={prefix}"])
        run(["cmake", "--build", project])
        ok &= check("CMake package quillo::quillo", os.path.join(project, "tiny"), args.sample, expected,
                    libdir, scratch)
    return 0 if ok else 1


if __name__ == "__main__":
    sys.exit(main())
