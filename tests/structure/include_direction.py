#!/usr/bin/env python3
"""Fails when a file under src/ includes a layer its own may not see, or when game or content code
includes a library only the engine's backends and platform/ may see. CONVENTIONS.md describes
the layers; the table below is the one it states, and the two change together.

Usage: include_direction.py [source root]   (default: the repository's src/)
"""
import pathlib
import re
import sys

# Which top folders each layer may include with a quoted "layer/..." path.
ALLOWED = {
    "engine": {"engine"},
    "platform": {"platform", "engine"},
    "game": {"game", "platform", "engine"},
    "content": {"content", "game", "engine"},
    "app": {"app", "content", "game", "platform", "engine"},
}

# Headers of the libraries behind the engine's backends and platform/: windowing, GL, physics,
# audio, fonts, the save store, image files, X11.
BACKEND_HEADER = re.compile(
    r"^(SDL|SDL2/|GL/|epoxy/|bt[A-Z]|Bullet|LinearMath/|AL/|ft2build|freetype|sqlite3|stb_|vorbis/|ogg/|X11/)")
BACKEND_FREE = {"game", "content"}

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
SOURCE_SUFFIXES = {".h", ".hpp", ".cpp", ".cc", ".inl"}


def reaches(edges: dict[str, dict[str, str]], start: str, goal: str) -> bool:
    seen, todo = set(), [start]
    while todo:
        folder = todo.pop()
        if folder == goal:
            return True
        if folder not in seen:
            seen.add(folder)
            todo.extend(edges.get(folder, {}))
    return False


def check(src_root: pathlib.Path) -> list[str]:
    problems = []
    # game folder -> included game folder -> the first place that includes it
    game_edges: dict[str, dict[str, str]] = {}
    for path in sorted(src_root.rglob("*")):
        if path.suffix not in SOURCE_SUFFIXES or not path.is_file():
            continue
        layer = path.relative_to(src_root).parts[0]
        if layer not in ALLOWED:
            problems.append(f"{path}: is in no known layer ({layer}/)")
            continue
        for number, line in enumerate(path.read_text(encoding="utf-8").splitlines(), start=1):
            match = INCLUDE.match(line)
            if not match:
                continue
            quote, target = match.groups()
            where = f"{path}:{number}"
            if quote == '"':
                top = target.split("/", 1)[0]
                if "/" not in target or top not in ALLOWED:
                    problems.append(f"{where}: include \"{target}\" without its layer folder")
                elif top not in ALLOWED[layer]:
                    problems.append(f"{where}: {layer}/ may not include {top}/ (\"{target}\")")
                elif layer == "game" and top == "game":
                    parts = path.relative_to(src_root).parts
                    own, other = parts[1] if len(parts) > 2 else "", target.split("/")[1]
                    if own and own != other:
                        game_edges.setdefault(own, {}).setdefault(other, where)
            elif layer in BACKEND_FREE and BACKEND_HEADER.match(target):
                problems.append(f"{where}: {layer}/ includes the backend header <{target}>; "
                                "use the engine's own types")
    for own, others in sorted(game_edges.items()):
        for other, where in sorted(others.items()):
            # No two folders of game/ include each other, directly or around a loop.
            if reaches(game_edges, other, own):
                problems.append(f"{where}: game/{own}/ includes game/{other}/, which includes game/{own}/ "
                                "again; move what both need to the lower side")
    return problems


def main() -> int:
    root = pathlib.Path(sys.argv[1]) if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2] / "src"
    if not root.is_dir():
        print(f"{root}: no such folder", file=sys.stderr)
        return 2
    problems = check(root)
    for problem in problems:
        print(problem, file=sys.stderr)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
