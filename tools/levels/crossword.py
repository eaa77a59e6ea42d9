"""Crossword layout: words cross only on equal letters and never touch side by side."""

MAX_ROWS = 11
MAX_COLS = 10

H, V = "H", "V"


def cells_of(row, col, word, direction):
    if direction == H:
        return [(row, col + i) for i in range(len(word))]
    return [(row + i, col) for i in range(len(word))]


def runs(grid):
    """Every maximal horizontal and vertical run of two or more letters: (row, col, text, dir)."""
    found = []
    if not grid:
        return found
    for direction in (H, V):
        for (r, c) in sorted(grid):
            prev = (r, c - 1) if direction == H else (r - 1, c)
            if prev in grid:
                continue
            text = []
            rr, cc = r, c
            while (rr, cc) in grid:
                text.append(grid[(rr, cc)])
                if direction == H:
                    cc += 1
                else:
                    rr += 1
            if len(text) >= 2:
                found.append((r, c, "".join(text), direction))
    return found


def valid_board(words):
    """words: list of (row, col, word, dir). True when the grid reads back exactly these words,
    every shared cell agrees, and all words hang together."""
    grid = {}
    for (r, c, w, d) in words:
        for (cell, ch) in zip(cells_of(r, c, w, d), w):
            if grid.get(cell, ch) != ch:
                return False
            grid[cell] = ch
    if sorted(runs(grid)) != sorted(words):
        return False
    # Connected through shared cells.
    owners = {}
    for i, (r, c, w, d) in enumerate(words):
        for cell in cells_of(r, c, w, d):
            owners.setdefault(cell, []).append(i)
    seen = {0}
    stack = [0]
    while stack:
        i = stack.pop()
        r, c, w, d = words[i]
        for cell in cells_of(r, c, w, d):
            for j in owners[cell]:
                if j not in seen:
                    seen.add(j)
                    stack.append(j)
    return len(seen) == len(words)


class Layout:
    def __init__(self):
        self.grid = {}  # (row, col) -> letter
        self.dirs = {}  # (row, col) -> set of directions of the words through it
        self.words = []  # (row, col, word, dir)
        self.crossings = 0

    def bounds(self):
        rows = [r for (r, _) in self.grid]
        cols = [c for (_, c) in self.grid]
        return min(rows), max(rows), min(cols), max(cols)

    def size_with(self, cells):
        rows = [r for (r, _) in self.grid] + [r for (r, _) in cells]
        cols = [c for (_, c) in self.grid] + [c for (_, c) in cells]
        return max(rows) - min(rows) + 1, max(cols) - min(cols) + 1

    def place(self, row, col, word, direction):
        crossed = 0
        for cell, ch in zip(cells_of(row, col, word, direction), word):
            if cell in self.grid:
                crossed += 1
            self.grid[cell] = ch
            self.dirs.setdefault(cell, set()).add(direction)
        self.crossings += crossed
        self.words.append((row, col, word, direction))

    def fits(self, row, col, word, direction):
        """None when the word cannot go there; otherwise the number of cells it shares."""
        cells = cells_of(row, col, word, direction)
        dr, dc = (0, 1) if direction == H else (1, 0)
        before = (row - dr, col - dc)
        after = (cells[-1][0] + dr, cells[-1][1] + dc)
        if before in self.grid or after in self.grid:
            return None
        shared = 0
        for (r, c), ch in zip(cells, word):
            if (r, c) in self.grid:
                if self.grid[(r, c)] != ch or direction in self.dirs[(r, c)]:
                    return None
                shared += 1
            else:
                side = [(r + dc, c + dr), (r - dc, c - dr)]
                if any(s in self.grid for s in side):
                    return None
        if shared == 0 or shared == len(word):
            return None
        return shared

    def placements(self, word, max_rows, max_cols):
        """Every legal place for word: (shared, rows, cols, row, col, dir), sorted."""
        options = set()
        for (r, c), ch in sorted(self.grid.items()):
            if len(self.dirs[(r, c)]) == 2:
                continue
            direction = V if H in self.dirs[(r, c)] else H
            for i, wc in enumerate(word):
                if wc != ch:
                    continue
                row, col = (r, c - i) if direction == H else (r - i, c)
                shared = self.fits(row, col, word, direction)
                if shared is None:
                    continue
                rows, cols = self.size_with(cells_of(row, col, word, direction))
                if rows > max_rows or cols > max_cols:
                    continue
                options.add((shared, rows, cols, row, col, direction))
        return sorted(options)

    def normalised(self):
        top, _, left, _ = self.bounds()
        return [(r - top, c - left, w, d) for (r, c, w, d) in self.words]


def build(words, rng, max_rows, max_cols, first_direction=H):
    """Greedy layout of words in the given order; words that find no place are skipped.
    Returns the Layout."""
    layout = Layout()
    layout.place(0, 0, words[0], first_direction)
    for word in words[1:]:
        options = layout.placements(word, max_rows, max_cols)
        if not options:
            continue
        # Prefer more crossings, then the smaller board; keep some variety among equals.
        def key(o):
            shared, rows, cols = o[0], o[1], o[2]
            return (-shared, rows * cols, max(rows, cols))

        options.sort(key=key)
        best = key(options[0])
        near = [o for o in options if key(o)[0] == best[0] and key(o)[1] <= best[1] + 2]
        shared, rows, cols, row, col, direction = near[rng.randrange(len(near))]
        layout.place(row, col, word, direction)
    return layout
