#!/usr/bin/env python3
"""Writes the page's shell file: web/shell.html with the README's controls table put in place of
its <!-- CONTROLS --> line, so that the page and the README show the same controls from one
source. The table is the one whose header row begins "| on the handheld |".

    web/make-shell.py README.md web/shell.html OUT.html
"""
import html
import sys

MARKER = '<!-- CONTROLS -->'
HEADER = '| on the handheld |'


def cells(line):
    return [cell.strip() for cell in line.strip().strip('|').split('|')]


def controls_rows(readme):
    """The header and the rows of the controls table, as lists of cells."""
    lines = readme.splitlines()
    for start, line in enumerate(lines):
        if line.startswith(HEADER):
            break
    else:
        sys.exit('make-shell.py: no controls table in the README (a row beginning "%s")' % HEADER)
    rows = []
    for line in lines[start + 2:]:  # past the header and its |---| line
        if not line.startswith('|'):
            break
        rows.append(cells(line))
    return cells(lines[start]), rows


def table_html(header, rows):
    out = ['<table id="controls-table">', '<thead><tr>']
    out += ['<th scope="col">%s</th>' % html.escape(cell) for cell in header]
    out.append('</tr></thead><tbody>')
    for row in rows:
        out.append('<tr>' + ''.join('<td>%s</td>' % html.escape(cell) for cell in row) + '</tr>')
    out.append('</tbody></table>')
    return '\n'.join(out)


def main():
    if len(sys.argv) != 4:
        sys.exit('usage: web/make-shell.py README.md web/shell.html OUT.html')
    readme_path, shell_path, out_path = sys.argv[1:]
    with open(readme_path, encoding='utf-8') as f:
        header, rows = controls_rows(f.read())
    with open(shell_path, encoding='utf-8') as f:
        shell = f.read()
    if shell.count(MARKER) != 1:
        sys.exit('make-shell.py: %s must hold the line %s once' % (shell_path, MARKER))
    with open(out_path, 'w', encoding='utf-8') as f:
        f.write(shell.replace(MARKER, table_html(header, rows)))


if __name__ == '__main__':
    main()
