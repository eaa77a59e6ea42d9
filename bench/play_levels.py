#!/usr/bin/env python3
"""Writes a script that plays COUNT consecutive levels from FIRST (6 or later: the lessons of
levels 1 to 5 are not answered), for measuring a long run's memory:

    bench/play_levels.py 6 250 > levels.script

Each level gets one wrong word first (so no perfect-clearance page), then its board words; a
theme's last level goes through the theme claim and theme change pages. Store FIRST as the level
in the data directory before the run (README.md shows how)."""
import glob
import itertools
import json
import os
import sys

RESOURCES = os.path.join(os.path.dirname(os.path.abspath(__file__)), '..', 'assets', 'Resources')


def main():
    first, count = int(sys.argv[1]), int(sys.argv[2])
    levels = {}
    for path in glob.glob(os.path.join(RESOURCES, 'section_*.json')):
        with open(path, encoding='utf-8') as f:
            for section in json.load(f)['Sections']:
                for level_set in section['Sets']:
                    for level in level_set['Levels']:
                        levels[int(level['l'])] = level
    with open(os.path.join(RESOURCES, 'gamedataenglish.json'), encoding='utf-8') as f:
        themes = json.load(f)
    theme_ends, total = set(), 0
    for section in themes['S']:
        for theme in section['T']:
            total += int(theme['c'])
            theme_ends.add(total)
    lines = ['wait 0.5', 'tap Canvas/StartPanel/PlayButton']
    for n in range(first, first + count):
        level = levels[n]
        words = [w.split(',')[2] for w in level['w'].split('|')]
        known = set(words) | {w for w in level['o'].split(',') if w}
        wrong = next(''.join(p) for p in itertools.permutations(level['x']) if ''.join(p) not in known)
        lines += ['wait 1.5', 'swipe ' + wrong]
        for word in words:
            lines += ['wait 1.2', 'swipe ' + word]
        if n in theme_ends:
            lines += ['wait 6.8', 'tap Canvas/EndPanel/Page/ThemeClaim/ClaimButton', 'wait 2',
                      'tap Canvas/EndPanel/ThemeChange/ContinueButton']
        else:
            lines += ['wait 7.5', 'tap Canvas/EndPanel/Page/NextLevelButton']
    lines.append('wait 2')
    print('\n'.join(lines))


if __name__ == '__main__':
    main()
