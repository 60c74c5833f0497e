#!/usr/bin/env python3
"""Makes the page in FOLDER an installable web app that starts offline: writes its web app
manifest (vantrel.webmanifest: the name from the page's <title>, its background colour from the
page's style, full screen, sideways), copies the program's icon at the sizes the manifest names
from the icon theme's tree the package installs (ICONS/hicolor/NxN/apps/vantrel.png), and writes
its service worker (sw.js, from web/sw.js) with the build's cache name, "vantrel-VERSION-" and a
digest of all the page's files, and the SHA-256 of each.

    web/make-app.py VERSION ICONS FOLDER      (scripts/web.sh runs it)
"""
import hashlib
import json
import os
import re
import shutil
import sys

PAGE = 'vantrel.html'
MANIFEST = 'vantrel.webmanifest'
ICON_SIZES = (192, 512)  # px a side: what browsers ask of an installable page
PROGRAM_FILES = ('vantrel.js', 'vantrel.wasm', 'vantrel.wasm.gz', 'vantrel.data')
BUILD_MARKER = '/* BUILD */ null'


def page_facts(page):
    """The page's name and background colour, as its own <title> and style give them."""
    title = re.search(r'<title>([^<]+)</title>', page)
    colour = re.search(r'\bhtml\s*\{[^}]*\bbackground:\s*(#[0-9a-fA-F]{6})', page)
    if not title or not colour:
        sys.exit('make-app.py: the page lacks its <title> or its html { background: #RRGGBB }')
    return title.group(1).strip(), colour.group(1).lower()


def icon_name(size):
    return 'vantrel-%d.png' % size


def manifest(name, colour):
    return {
        'name': name,
        'short_name': name,
        'start_url': './',
        'scope': './',
        'display': 'fullscreen',
        'orientation': 'landscape',
        'background_color': colour,
        'theme_color': colour,
        'icons': [{'src': icon_name(size), 'sizes': '%dx%d' % (size, size), 'type': 'image/png'}
                  for size in ICON_SIZES],
    }


def digest(path):
    with open(path, 'rb') as f:
        return hashlib.sha256(f.read()).hexdigest()


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: web/make-app.py VERSION ICONS FOLDER')
    version, icons, folder = sys.argv[1:]
    with open(os.path.join(folder, PAGE), encoding='utf-8') as f:
        name, colour = page_facts(f.read())
    for size in ICON_SIZES:
        shutil.copyfile(os.path.join(icons, 'hicolor', '%dx%d' % (size, size), 'apps', 'vantrel.png'),
                        os.path.join(folder, icon_name(size)))
    with open(os.path.join(folder, MANIFEST), 'w', encoding='utf-8') as f:
        json.dump(manifest(name, colour), f, indent=2)
        f.write('\n')

    files = [PAGE, *PROGRAM_FILES, MANIFEST, *(icon_name(size) for size in ICON_SIZES)]
    hashes = {file: digest(os.path.join(folder, file)) for file in files}
    whole = hashlib.sha256(''.join(hashes[file] for file in files).encode()).hexdigest()
    build = {'cache': 'vantrel-%s-%s' % (version, whole[:12]), 'files': hashes}
    with open(os.path.join(os.path.dirname(os.path.abspath(__file__)), 'sw.js'), encoding='utf-8') as f:
        worker = f.read()
    if worker.count(BUILD_MARKER) != 1:
        sys.exit('make-app.py: web/sw.js must hold %s once' % BUILD_MARKER)
    with open(os.path.join(folder, 'sw.js'), 'w', encoding='utf-8') as f:
        f.write(worker.replace(BUILD_MARKER, json.dumps(build, indent=2)))
    print(build['cache'])


if __name__ == '__main__':
    main()
