#!/usr/bin/env python3
"""Writes the page template that em++ fills in: web/shell.html with the page's
script, the embedded faces as base64 @font-face rules, and the faces'
licences, from Debian's font packages, in a comment at the top."""
import base64
import pathlib
import sys

FONTS = "/usr/share/fonts/truetype"
# family, file, weight, style: the faces the layouts use and their stand-ins.
FACES = [
    ("DejaVu Sans", "dejavu/DejaVuSans.ttf", "normal", "normal"),
    ("DejaVu Sans", "dejavu/DejaVuSans-Bold.ttf", "bold", "normal"),
    ("DejaVu Sans", "dejavu/DejaVuSans-BoldOblique.ttf", "bold", "italic"),
    ("Liberation Sans", "liberation/LiberationSans-Regular.ttf", "normal", "normal"),
    ("Liberation Sans", "liberation/LiberationSans-Bold.ttf", "bold", "normal"),
    ("Liberation Sans Narrow", "liberation/LiberationSansNarrow-Regular.ttf", "normal", "normal"),
    ("Liberation Sans Narrow", "liberation/LiberationSansNarrow-Bold.ttf", "bold", "normal"),
]
LICENCES = [
    ("DejaVu Sans (Debian's fonts-dejavu-core, and fonts-dejavu-extra for its bold "
     "oblique): the Bitstream Vera Fonts licence; the DejaVu changes are in the public "
     "domain.",
     "/usr/share/doc/fonts-dejavu-core/copyright"),
    ("Liberation Sans and Liberation Sans Narrow (Debian's fonts-liberation): "
     "the SIL Open Font License 1.1.",
     "/usr/share/doc/fonts-liberation/copyright"),
]


def main(shell, script, out):
    rules = []
    for family, file, weight, style in FACES:
        data = base64.b64encode(pathlib.Path(FONTS, file).read_bytes()).decode("ascii")
        rules.append(
            f'@font-face {{ font-family: "{family}"; font-weight: {weight}; '
            f'font-style: {style}; src: url(data:font/ttf;base64,{data}) format("truetype"); }}')
    notes = ["The faces embedded below are unmodified copies of these files:"]
    notes += [f"  {pathlib.Path(FONTS, file)}" for _, file, _, _ in FACES]
    for name, path in LICENCES:
        text = pathlib.Path(path).read_text(encoding="utf-8")
        notes += ["", name, "", text.replace("--", "- -").rstrip()]
    page = pathlib.Path(shell).read_text(encoding="utf-8")
    page = page.replace("@LICENCES@", "\n".join(notes))
    page = page.replace("@FONTS@", "\n".join(rules))
    page = page.replace("@PAGE_JS@", pathlib.Path(script).read_text(encoding="utf-8").rstrip())
    pathlib.Path(out).write_text(page, encoding="utf-8")


if __name__ == "__main__":
    main(*sys.argv[1:])
