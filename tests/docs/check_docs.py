"""The README and the pages of docs/ as a reader meets them.

Every relative link (and picture) of README.md and docs/*.md points to a
file that exists; every command in a fenced block of README.md runs from the
build tree with status 0, and prints what the README shows under it:

  ```sh       each line a command (the set-up commands, which install,
              configure, build or start the menu, are not run)
  ```console  lines "$ COMMAND" run, the lines up to the next "$ " are its
              output, compared exactly
  ```python   a doctest session, run against the module of the build tree

The manual page the build writes, props.1, has the program's help and a
section for each of its commands.

Run as: check_docs.py SOURCE_DIR BUILD_DIR [--no-python]
"""

import doctest
import os
import re
import subprocess
import sys
import tempfile

SETUP_WORDS = ("install-deps.sh", "cmake ", "ctest ", "build/bin/driver")
LINK = re.compile(r"!?\[[^\]]*\]\(([^)\s]+)\)")


def fenced_blocks(text):
    """(info string, lines) of every fenced block."""
    blocks, info, lines = [], None, []
    for line in text.split("\n"):
        if line.startswith("```"):
            if info is None:
                info, lines = line[3:].strip(), []
            else:
                blocks.append((info, lines))
                info = None
        elif info is not None:
            lines.append(line)
    return blocks


def prose(text):
    """The text outside fenced blocks and inline code."""
    out, inside = [], False
    for line in text.split("\n"):
        if line.startswith("```"):
            inside = not inside
        elif not inside:
            out.append(re.sub(r"`[^`]*`", "", line))
    return "\n".join(out)


def check_links(source, failures):
    pages = [os.path.join(source, "README.md")]
    docs = os.path.join(source, "docs")
    pages += sorted(os.path.join(docs, f) for f in os.listdir(docs) if f.endswith(".md"))
    for page in pages:
        for target in LINK.findall(prose(open(page, encoding="utf-8").read())):
            if re.match(r"[a-z]+:", target) or target.startswith("#"):
                continue
            path = os.path.normpath(os.path.join(os.path.dirname(page), target.split("#")[0]))
            if not os.path.exists(path):
                failures.append(f"{os.path.relpath(page, source)}: link to {target}: no such file")
    return len(pages)


def run(command, cwd, env):
    return subprocess.run(["bash", "-c", command], cwd=cwd, env=env, capture_output=True, text=True, timeout=300)


def check_commands(source, build, python, failures):
    env = dict(os.environ)
    env["PATH"] = os.path.join(build, "bin") + os.pathsep + env.get("PATH", "")
    env["PYTHONPATH"] = os.path.join(build, "python")
    env["COLUMNS"] = "80"
    readme = open(os.path.join(source, "README.md"), encoding="utf-8").read()
    ran = 0
    # Commands run in a copy-free scratch folder beside the sources: files
    # they write (a chart) land there, the sources' files are read by path.
    with tempfile.TemporaryDirectory() as scratch:
        os.symlink(os.path.join(source, "docs"), os.path.join(scratch, "docs"))
        for info, lines in fenced_blocks(readme):
            if info == "sh":
                for line in lines:
                    if not line.strip() or line.lstrip().startswith("#"):
                        continue
                    if any(w in line for w in SETUP_WORDS):
                        continue
                    r = run(line, scratch, env)
                    ran += 1
                    if r.returncode != 0:
                        failures.append(f"README: `{line}` exited {r.returncode}: {r.stderr.strip()}")
            elif info == "console":
                i = 0
                while i < len(lines):
                    if not lines[i].startswith("$ "):
                        i += 1
                        continue
                    command = lines[i][2:]
                    j = i + 1
                    while j < len(lines) and not lines[j].startswith("$ "):
                        j += 1
                    expected = "\n".join(lines[i + 1:j]).rstrip("\n")
                    r = run(command, scratch, env)
                    ran += 1
                    if r.returncode != 0:
                        failures.append(f"README: `{command}` exited {r.returncode}: {r.stderr.strip()}")
                    elif r.stdout.rstrip("\n") != expected:
                        failures.append(f"README: `{command}` printed\n{r.stdout}instead of\n{expected}")
                    i = j
            elif info == "python" and python:
                script = "\n".join(lines)
                test = doctest.DocTestParser().get_doctest(script, {}, "README", "README.md", 0)
                sys.path.insert(0, os.path.join(build, "python"))
                runner = doctest.DocTestRunner(optionflags=doctest.NORMALIZE_WHITESPACE)
                result = runner.run(test, out=lambda s: failures.append("README python block:\n" + s))
                sys.path.pop(0)
                ran += result.attempted
    return ran


def check_man_page(build, failures):
    path = os.path.join(build, "props.1")
    if not os.path.exists(path):
        failures.append("no manual page props.1 in the build tree")
        return
    page = open(path, encoding="utf-8").read()
    for section in (".SH NAME", ".SH SYNOPSIS", ".SH DESCRIPTION", '.SH "PROPS CHART"'):
        if section not in page:
            failures.append(f"props.1 has no {section}")


def main(argv):
    source, build = os.path.abspath(argv[1]), os.path.abspath(argv[2])
    python = "--no-python" not in argv
    failures = []
    pages = check_links(source, failures)
    ran = check_commands(source, build, python, failures)
    check_man_page(build, failures)
    for f in failures:
        print(f)
    print(f"{pages} pages' links checked, {ran} README commands run, {len(failures)} failures")
    if ran == 0:
        print("no command of the README was run")
        return 1
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
