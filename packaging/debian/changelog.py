#!/usr/bin/env python3
"""The Debian changelog from the metainfo's releases (their English notes).

Usage: changelog.py <metainfo.xml> <maintainer>
"""
import email.utils
import sys
import textwrap
import xml.etree.ElementTree as ET
from datetime import datetime, timezone

LANG = "{http://www.w3.org/XML/1998/namespace}lang"


def notes(release):
    """The release's English paragraphs and list items, one text each."""
    description = release.find("description")
    if description is None:
        return []
    texts = []
    for element in description.iter():
        if element.tag in ("p", "li") and LANG not in element.attrib:
            texts.append(" ".join("".join(element.itertext()).split()))
    return texts


def main():
    metainfo, maintainer = sys.argv[1], sys.argv[2]
    component = ET.parse(metainfo).getroot()
    entries = []
    for release in component.iter("release"):
        version = release.get("version")
        day = datetime.strptime(release.get("date"), "%Y-%m-%d").replace(tzinfo=timezone.utc)
        lines = [f"tindlewick ({version}) unstable; urgency=medium", ""]
        for text in notes(release) or [f"Release {version}."]:
            lines += textwrap.wrap(text, 78, initial_indent="  * ", subsequent_indent="    ")
        lines += ["", f" -- {maintainer}  {email.utils.format_datetime(day)}"]
        entries.append("\n".join(lines) + "\n")
    if not entries:
        sys.exit(f"{metainfo}: no release")
    sys.stdout.write("\n".join(entries))


if __name__ == "__main__":
    main()
